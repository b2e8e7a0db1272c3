#pragma once
// The instruction shown before each sheet of a card printed sheet by sheet:
// which side is printed next, and a picture of how to feed the paper.
// "Print" (OK) prints the sheet; Cancel ends the whole print command.

#include "CDialog.h"
#include "PrinterPictureButtons.h"

class CPrintInsertDlg : public CDialog {
public:
    enum { IDD = 162 };
    CPrintInsertDlg(int nSheet, int nOrientation, int bEnvelope, int nFold, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The title and instruction for the sheet, envelope and fold.
    static void ChooseTexts(int nSheet, int bEnvelope, int nFold, CString& title, CString& text);
    // Fills the picture's answers from the "Print" settings for the sheet.
    static void ApplySettings(CPictureButton& picture, int nSheet, int nOrientation, int bEnvelope);

    CPictureButton m_picture;
    CString m_strText;
    CString m_strTitle;
    int m_nSheet;
    int m_nOrientation;
    int m_bEnvelope;
    int m_nFold;

private:
    void OnApply() {}
};
