#pragma once
// The common dialogs: file (open and save, with a hook that hears of every
// new selection, for a preview) and colour; font: CFontDialog.h, print:
// CPrintDialog.h. Each runs through the seam first (CUiSeam): a test answers
// with a path, a colour or a button; otherwise the Qt dialog runs. Paths are
// in the Windows form.

#include "CFontDialog.h"
#include "CWnd.h"
#include "GdiTypes.h"

#include <QStringList>
#include "CommDlgFlags.h"

class QFileDialog;


// Notifications of the file dialog to its hook (WM_NOTIFY).
constexpr UINT CDN_FIRST = 0xFFFFFDA7;
constexpr UINT CDN_INITDONE = CDN_FIRST;
constexpr UINT CDN_SELCHANGE = CDN_FIRST - 1;
constexpr UINT CDN_FOLDERCHANGE = CDN_FIRST - 2;
constexpr UINT CDM_GETFILEPATH = WM_USER + 101;

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = 0;
};
struct OFNOTIFY {
    NMHDR hdr;
    struct OPENFILENAME* lpOFN = nullptr;
    LPSTR pszFile = nullptr;
};

using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    void* hInstance = nullptr;
    LPCSTR lpstrFilter = nullptr;
    DWORD nFilterIndex = 1;
    LPSTR lpstrFile = nullptr;  // the chosen path (our buffer)
    DWORD nMaxFile = 260;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    LPCSTR lpstrDefExt = nullptr;
    LPOFNHOOKPROC lpfnHook = nullptr;
};

class CFileDialog : public CWnd {
    DECLARE_DYNAMIC(CFileDialog)
public:
    CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    virtual int DoModal();
    [[nodiscard]] CString GetPathName() const;
    [[nodiscard]] CString GetFileName() const;
    [[nodiscard]] CString GetFileExt() const;
    [[nodiscard]] CString GetFileTitle() const;

    // Called once the dialog's window is up (before the seam answers).
    virtual BOOL OnInitDialog();
    // A new selection in the file list (CDN_SELCHANGE): the hook first.
    virtual void OnFileNameChange();
    virtual void OnLBSelChangedNotify(UINT nIDBox, UINT iCurSel, UINT nCode) {}
    virtual void DoDataExchange(class CDataExchange*) {}
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The path now selected in the dialog (CDM_GETFILEPATH), Windows form.
    [[nodiscard]] CString GetSelectedPath() const { return m_strSelected; }
    // Makes a path the selection, as the user's click on it would.
    void SimulateSelection(LPCSTR lpszPath);
    void EndDialog(int nResult);

    // Qt filter strings of a "Name (*.x)|*.x|...||" filter.
    [[nodiscard]] static QStringList QtFilters(LPCSTR lpszFilter);

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

    CString m_strFilter;
    CString m_strDefExt;
    CString m_strInitialName;
    CString m_strSelected;
    CString m_strResult;
    char m_szFile[260] = {};
    CWnd* m_pParentWnd;
    bool m_bEnded = false;
    int m_nResult = IDCANCEL;
};

struct CHOOSECOLOR {
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;
    DWORD Flags = 0;
};
constexpr DWORD CC_RGBINIT = 0x1;
constexpr DWORD CC_FULLOPEN = 0x2;

class CColorDialog : public CWnd {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    virtual int DoModal();
    [[nodiscard]] COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
    CHOOSECOLOR m_cc;

private:
    CWnd* m_pParentWnd;
};

