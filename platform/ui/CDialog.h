#pragma once
// Dialogs built from the templates of res/: the controls are made at the
// template's places, converted from dialog units with the base units of the
// template's font ("MS Sans Serif" 8 shows as its mapped face). A modal
// dialog runs through the seam of CUiSeam first, so tests answer it.

#include "CWnd.h"

class CDataExchange;
struct CDialogTemplate;
class QDialog;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // A modeless dialog.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual int DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Help: the context of the dialog's template (HID_BASE_RESOURCE + id).
    virtual void OnHelp();
    void OnClose() override;
    // Text and check changes of the dialog's controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Dialog units to pixels with this dialog's base units.
    void MapDialogRect(LPRECT lpRect) const;
    [[nodiscard]] CSize GetBaseUnits() const { return m_baseUnits; }

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    [[nodiscard]] DWORD GetDefID() const;

    [[nodiscard]] BOOL IsModal() const { return m_bModal; }
    [[nodiscard]] int GetModalResult() const { return m_nModalResult; }
    [[nodiscard]] UINT GetTemplateID() const { return m_nIDTemplate; }

    UINT m_nIDHelp = 0;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // Builds the window and its controls from the template, without showing it.
    BOOL CreateFromTemplate(QWidget* parent);
    // The dialog's caption for the seam and the real window.
    [[nodiscard]] CString GetCaptionForSeam() const;
    // Asks the seam; false when the real dialog must run.
    bool AnswerFromSeam(int& nResult);

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
    const CDialogTemplate* m_pTemplate = nullptr;
    CSize m_baseUnits;
    BOOL m_bModal = FALSE;
    bool m_bEnded = false;
    bool m_bInExec = false;
    int m_nModalResult = -1;
    UINT m_nDefID = IDOK;
};

// The base units of a dialog font (average character width, cell height)
// at the screen's 96 pixels per inch.
[[nodiscard]] CSize AfxGetDialogBaseUnits(const char* lpszFace, int nPoints);
// The Qt font of a dialog font.
class QFont;
[[nodiscard]] QFont AfxDialogFont(const char* lpszFace, int nPoints);
