#pragma once
// The printer configuration, two steps: how the printer feeds paper (step 1,
// with Test Print 1), and which picture of the test page matches the second
// printout (step 2, with Test Print 2). The view reads the answers into the
// "Print" settings.

#include "CControls.h"
#include "CDialog.h"
#include "PrinterPictureButtons.h"

class CPrintConfigDlg : public CDialog {
public:
    enum { IDD = 335 };
    explicit CPrintConfigDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CButton m_textRight;
    CButton m_textLeft;
    CStatic m_textQuestion;
    int m_nPaper = 0;
    int m_nManual = 0;
    int m_nFace = 0;
    int m_nTextFace = 0;
    int m_nOrientation = 1;
    int m_bEnvelope = 0;
    CPictureButton m_picture;

private:
    // Takes the dialog's values into the picture and repaints it.
    void UpdatePicture();
    void OnPaperFront() { UpdatePicture(); }
    void OnPaperBack() { UpdatePicture(); }
    void OnManualLeft() { UpdatePicture(); }
    void OnManualCenter() { UpdatePicture(); }
    void OnManualRight() { UpdatePicture(); }
    void OnFaceUp() { UpdatePicture(); }
    void OnFaceDown() { UpdatePicture(); }
    void OnTextRight() { UpdatePicture(); }
    void OnTextLeft() { UpdatePicture(); }
    void OnTestPrint1();
    void OnHelpButton();
};

class CPrintConfig2Dlg : public CDialog {
public:
    enum { IDD = 336 };
    explicit CPrintConfig2Dlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Picture k (1 to 9) becomes the chosen one.
    void ChoosePicture(int k);
    // The shown pictures end inside their group box.
    void KeepPicturesInTheirBox();
    // The button of picture k (1 to 9).
    CPaperIconButton& Picture(int k) { return m_pictures[k - 1]; }

    CPaperIconButton m_pictures[9];
    int m_nPaper = 0;
    int m_nManual = 0;
    int m_nFace = 0;
    int m_nSetup = 0;
    int m_nTextFace = 0;
    int m_nOrientation = 1;

private:
    void OnPicture(UINT nID);
    void OnTestPrint2();
    void OnHelpButton();
};
