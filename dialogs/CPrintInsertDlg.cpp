/*
 * Asks the user to insert a sheet, with a picture of the printer and a text that suit the sheet
 * number, the fold and the envelope flag. The constructor stores these; OnInitDialog then fills
 * the picture from the "Print" settings, picks the title and text and moves them into the
 * controls.
 */
#include "CPrintInsertDlg.h"

#include "CDataExchange.h"
#include "Profile.h"

namespace {
constexpr int IDC_TITLE = 1028;
constexpr int IDC_TEXT = 1152;
constexpr int IDC_PICTURE = 1202;
constexpr int IDC_APPLY = 1125;
constexpr int kPictureWidth = 185;
constexpr int kPictureHeight = 200;

int ProfileInt(const char* entry) { return int(GetProfileInt("Print", entry, 0)); }
} // namespace

CPrintInsertDlg::CPrintInsertDlg(int nSheet, int nOrientation, int bEnvelope, int nFold, CWnd* pParent)
    : CDialog(IDD, pParent), m_nSheet(nSheet), m_nOrientation(nOrientation), m_bEnvelope(bEnvelope), m_nFold(nFold)
{
    MapCommand(IDC_APPLY, &CPrintInsertDlg::OnApply);
}

void CPrintInsertDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PICTURE, m_picture);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
}

void CPrintInsertDlg::ChooseTexts(int nSheet, int bEnvelope, int nFold, CString& title, CString& text)
{
    const char* insertCard = "Insert the card into your printer as shown and click Print.";
    const char* insertPage = "Insert the page into your printer as shown and click Print.";
    title.Empty();
    text.Empty();
    // Folds 2 and 5 speak of a card, 3 and 4 of a page; another fold without an envelope leaves
    // both texts empty. Sheet 1 with fold 2, for example, gives "Printing - Inside of Card".
    const bool cardFold = nFold == 2 || nFold == 5;
    const bool pageFold = nFold == 3 || nFold == 4;
    // The envelope test comes first, so sheet and fold do not matter there.
    if (bEnvelope) {
        title = "Printing - Envelope";
        text = "Insert the envelope into your printer as shown and click Print.";
    } else if (nSheet == 0 && cardFold) {
        title = "Printing - Front of Card";
        text = insertCard;
    } else if (nSheet == 0 && pageFold) {
        title = "Printing - Front of Page";
        text = insertPage;
    } else if (cardFold) {
        title = "Printing - Inside of Card";
        text = insertCard;
    } else if (pageFold) {
        title = "Printing - Back of Page";
        text = insertPage;
    }
}

void CPrintInsertDlg::ApplySettings(CPictureButton& picture, int nSheet, int nOrientation, int bEnvelope)
{
    const int face = ProfileInt("Face");
    const int textFace = ProfileInt("TextFace");
    picture.m_nPaper = ProfileInt("Paper");
    picture.m_nManual = ProfileInt("Manual");
    // The stored face belongs to sheet 0, and later sheets get the other one: with Face 1 and
    // TextFace 0, sheet 0 shows face 1 and sheet 1 shows face 0, both with text direction 1. With
    // Face 0 the text direction is used as stored.
    if (face == 0) {
        picture.m_nFace = nSheet == 0 ? 0 : 1;
        picture.m_nTextFace = textFace;
    } else {
        picture.m_nFace = nSheet == 0 ? face : 0;
        picture.m_nTextFace = textFace == 0 ? 1 : 0;
    }
    picture.m_bEnvelope = bEnvelope;
    picture.m_nOrientation = nOrientation;
    picture.m_bPlainSheet = 0;
}

BOOL CPrintInsertDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ApplySettings(m_picture, m_nSheet, m_nOrientation, m_bEnvelope);
    ChooseTexts(m_nSheet, m_bEnvelope, m_nFold, m_strTitle, m_strText);
    if (m_picture.m_hWnd != nullptr) {
        CRect rect;
        m_picture.GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_picture.MoveWindow(rect.left, rect.top, kPictureWidth, kPictureHeight);
        m_picture.Invalidate();
    }
    m_picture.SetMode(2);
    m_picture.SetSize(kPictureWidth, kPictureHeight);
    m_picture.SetBitmapId(IDB_PRINTER);
    // The texts were chosen after the base class had run, so they need an exchange of their own to
    // reach the controls.
    UpdateData(FALSE);
    return TRUE;
}
