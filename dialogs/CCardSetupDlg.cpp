/*
 * Moves the four card and envelope measurements between the dialog and its members, holding each
 * to one range that follows the view's unit, and words the two box captions to match that unit.
 */
#include "CCardSetupDlg.h"

#include "CDataExchange.h"
#include "CViewServices.h"

namespace {
constexpr int IDC_CARD_BOX = 1221;
constexpr int IDC_CARD_WIDTH = 1214;
constexpr int IDC_CARD_HEIGHT = 1215;
constexpr int IDC_ENV_BOX = 1222;
constexpr int IDC_ENV_WIDTH = 1216;
constexpr int IDC_ENV_HEIGHT = 1217;

// With no view the answer is 0, so the dialog falls back to inches.
int Units()
{
    CViewServices* view = GetViewServices();
    return view != nullptr ? view->GetUnitSetting() : 0;
}
} // namespace

CCardSetupDlg::CCardSetupDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Both ranges are the same lengths: 4 x 2.54 = 10.16 and 20 x 2.54 = 50.8.
void CCardSetupDlg::Range(int nUnit, double* pMin, double* pMax)
{
    *pMin = nUnit == 0 ? 4.0 : 10.16;
    *pMax = nUnit == 0 ? 20.0 : 50.8;
}

void CCardSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ENV_BOX, m_envelopeBox);
    DDX_Control(pDX, IDC_CARD_BOX, m_cardBox);
    double lo = 0;
    double hi = 0;
    Range(Units(), &lo, &hi);
    DDX_Text(pDX, IDC_CARD_HEIGHT, m_dCardHeight);
    // Each check directly follows its own field's transfer, because a failed check returns the
    // focus to the control exchanged last.
    DDV_MinMaxDouble(pDX, m_dCardHeight, lo, hi);
    DDX_Text(pDX, IDC_CARD_WIDTH, m_dCardWidth);
    DDV_MinMaxDouble(pDX, m_dCardWidth, lo, hi);
    DDX_Text(pDX, IDC_ENV_HEIGHT, m_dEnvHeight);
    DDV_MinMaxDouble(pDX, m_dEnvHeight, lo, hi);
    DDX_Text(pDX, IDC_ENV_WIDTH, m_dEnvWidth);
    DDV_MinMaxDouble(pDX, m_dEnvWidth, lo, hi);
}

BOOL CCardSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const bool inches = Units() == 0;
    if (m_cardBox.m_hWnd)
        m_cardBox.SetWindowText(inches ? "Card Size When Folded (Inches)" : "Card Size When Folded (cm)");
    if (m_envelopeBox.m_hWnd)
        m_envelopeBox.SetWindowText(inches ? "Envelope Size (Inches)" : "Envelope Size (cm)");
    return TRUE;
}
