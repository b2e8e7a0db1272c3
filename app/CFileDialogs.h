#pragma once
// The program's file dialogs: the ordinary Open and Save dialog centred on
// the editing view, and the clip-art browser of the new shell, 200 pixels
// wider, with a preview of the selected picture beside the file list.

#include "CCommonDialogs.h"
#include "CElementButton.h"
#include "FileDialogRequest.h"

class CClipart;

class CMyFileDialog : public CFileDialog {
public:
    CMyFileDialog(BOOL bOpen, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                  CWnd* pParent)
        : CFileDialog(bOpen, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParent)
    {
    }
    BOOL OnInitDialog() override;
};

class CPreviewFileDialog : public CFileDialog {
public:
    static constexpr UINT kPreviewId = 1027;

    CPreviewFileDialog(BOOL bOpen, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                       CWnd* pParent);
    ~CPreviewFileDialog() override;

    static UINT PreviewHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdatePreview();

    [[nodiscard]] CClipart* GetPreviewElement() const;
    [[nodiscard]] CElementButton& GetPreviewButton() { return m_btnPreview; }

    // The previewed file, absolute (as CFilename makes it).
    CString m_fnPreview;
    CElementButton m_btnPreview;
    BOOL m_bInitialized = FALSE;
};

