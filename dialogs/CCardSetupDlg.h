#pragma once
// Card Setup: the width and height of the folded card and of its envelope,
// in the unit the user has chosen (4 to 20 inches, 10.16 to 50.8 cm).

#include "CControls.h"
#include "CDialog.h"

class CCardSetupDlg : public CDialog {
public:
    enum { IDD = 345 };
    explicit CCardSetupDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The accepted range in the unit shown (0 inches, else centimetres).
    static void Range(int nUnit, double* pMin, double* pMax);

    CButton m_envelopeBox;
    CButton m_cardBox;
    double m_dCardHeight = 0;
    double m_dCardWidth = 0;
    double m_dEnvHeight = 0;
    double m_dEnvWidth = 0;
};
