/*
 * Runs the two steps that find out how the printer handles paper. Step 1 copies the state of its
 * radio buttons into a picture of the printer after a click; step 2 offers pictures of the test
 * page and keeps the number of the chosen one in m_nSetup, along with the text direction it
 * implies. Both take their starting values from public members, which therefore have to be set
 * before the dialog opens. The test prints are left to the view, and nothing is printed when there
 * is none.
 */
#include "CPrintConfigDlg.h"

#include "CDataExchange.h"
#include "CViewServices.h"
#include "CWinApp.h"
#include "Profile.h"

namespace {
constexpr int IDC_PAPER_FRONT = 1037;
constexpr int IDC_PAPER_BACK = 1015;
constexpr int IDC_MANUAL_LEFT = 1026;
constexpr int IDC_MANUAL_CENTER = 1193;
constexpr int IDC_MANUAL_RIGHT = 1028;
constexpr int IDC_FACE_UP = 1169;
constexpr int IDC_FACE_DOWN = 1170;
constexpr int IDC_TEXT_RIGHT = 1014;
constexpr int IDC_TEXT_LEFT = 1016;
constexpr int IDC_TEXT_QUESTION = 1217;
constexpr int IDC_TEST_PRINT1 = 1218;
constexpr int IDC_PICTURE = 1202;
constexpr int IDC_HELP_BUTTON = 1155;
constexpr int IDC_TEST_PRINT2 = 1200;
constexpr int kPictureWidth = 185;
constexpr int kPictureHeight = 200;

// The controls of pictures 1 to 9.
constexpr int kPictureIds[9] = {1199, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025};

// How one picture of step 2 looks: whether it is shown, where its tab sits depending on m_nPaper,
// and which text direction it has.
struct PictureLayout {
    bool shown;
    POINT tabFront; // the tab's place when paper is 0
    POINT tabBack;  // and when it is not
    int textFace;   // -1: the dialog's text direction
};

// Pictures 1, 3, 7 and 9 are shown and have a fixed text direction: 0, 1, 1 and 0. ChoosePicture
// repeats these directions, so a change here has to be made there too.
constexpr PictureLayout kLayouts[9] = {
    {true, {19, 1}, {1, 26}, 0},   {false, {10, 1}, {10, 6}, -1}, {true, {19, 1}, {1, 26}, 1},
    {false, {1, 4}, {19, 4}, -1},  {false, {10, 4}, {10, 4}, -1}, {false, {19, 4}, {1, 4}, -1},
    {true, {1, 26}, {19, 1}, 1},   {false, {10, 6}, {10, 1}, -1}, {true, {1, 26}, {19, 1}, 0},
};

void ShowHelp(DWORD context)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(context);
}
} // namespace

// --- step 1 -------------------------------------------------------------------------------------

CPrintConfigDlg::CPrintConfigDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    MapCommand(IDC_PAPER_FRONT, &CPrintConfigDlg::OnPaperFront);
    MapCommand(IDC_PAPER_BACK, &CPrintConfigDlg::OnPaperBack);
    MapCommand(IDC_MANUAL_LEFT, &CPrintConfigDlg::OnManualLeft);
    MapCommand(IDC_MANUAL_CENTER, &CPrintConfigDlg::OnManualCenter);
    MapCommand(IDC_MANUAL_RIGHT, &CPrintConfigDlg::OnManualRight);
    MapCommand(IDC_FACE_UP, &CPrintConfigDlg::OnFaceUp);
    MapCommand(IDC_FACE_DOWN, &CPrintConfigDlg::OnFaceDown);
    MapCommand(IDC_TEXT_RIGHT, &CPrintConfigDlg::OnTextRight);
    MapCommand(IDC_TEXT_LEFT, &CPrintConfigDlg::OnTextLeft);
    MapCommand(IDC_TEST_PRINT1, &CPrintConfigDlg::OnTestPrint1);
    MapCommand(IDC_HELP_BUTTON, &CPrintConfigDlg::OnHelpButton);
}

void CPrintConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXT_RIGHT, m_textRight);
    DDX_Control(pDX, IDC_TEXT_LEFT, m_textLeft);
    DDX_Control(pDX, IDC_TEXT_QUESTION, m_textQuestion);
    DDX_Control(pDX, IDC_PICTURE, m_picture);
    DDX_Radio(pDX, IDC_PAPER_FRONT, m_nPaper);
    DDX_Radio(pDX, IDC_MANUAL_LEFT, m_nManual);
    DDX_Radio(pDX, IDC_FACE_UP, m_nFace);
    DDX_Radio(pDX, IDC_TEXT_RIGHT, m_nTextFace);
}

BOOL CPrintConfigDlg::OnInitDialog()
{
    // An interrupted test print must not leave its flag behind.
    WriteProfileInt("PrintConfig", "TestPrint", 0);
    WriteProfileInt("PrintConfig", "TestPrint1", 0);
    CDialog::OnInitDialog();
    // The picture keeps its own copies. Orientation, envelope and sheet kind are set once here;
    // UpdatePicture later refreshes the other four values.
    m_picture.m_nPaper = m_nPaper;
    m_picture.m_nManual = m_nManual;
    m_picture.m_nFace = m_nFace;
    m_picture.m_nTextFace = m_nTextFace;
    m_picture.m_nOrientation = m_nOrientation;
    m_picture.m_bEnvelope = m_bEnvelope;
    m_picture.m_bPlainSheet = 1;
    // Hidden, yet the two buttons remain the group behind m_nTextFace, so the value set before
    // opening survives the exchanges.
    if (m_textRight.m_hWnd)
        m_textRight.ShowWindow(SW_HIDE);
    if (m_textLeft.m_hWnd)
        m_textLeft.ShowWindow(SW_HIDE);
    if (m_textQuestion.m_hWnd)
        m_textQuestion.ShowWindow(SW_HIDE);
    if (m_picture.m_hWnd) {
        CRect rect;
        m_picture.GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_picture.MoveWindow(rect.left, rect.top, kPictureWidth, kPictureHeight);
    }
    m_picture.SetMode(2);
    m_picture.SetSize(kPictureWidth, kPictureHeight);
    m_picture.SetBitmapId(IDB_PRINTER);
    if (m_picture.m_hWnd)
        m_picture.Invalidate();
    return TRUE;
}

void CPrintConfigDlg::UpdatePicture()
{
    // Reads the four radio groups together, which lets one method serve the handlers of all the
    // options.
    UpdateData(TRUE);
    m_picture.m_nPaper = m_nPaper;
    m_picture.m_nManual = m_nManual;
    m_picture.m_nFace = m_nFace;
    m_picture.m_nTextFace = m_nTextFace;
    if (m_picture.m_hWnd) {
        m_picture.Invalidate();
        m_picture.UpdateWindow();
    }
}

void CPrintConfigDlg::OnTestPrint1()
{
    if (CViewServices* view = GetViewServices())
        view->TestPrintConfig1();
}

void CPrintConfigDlg::OnHelpButton() { ShowHelp(0x2014F); }

// --- step 2 -------------------------------------------------------------------------------------

CPrintConfig2Dlg::CPrintConfig2Dlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // One range per ID, because the IDs are not consecutive (1199, then 1018 to 1025) and
    // OnPicture needs to be told which button was pressed.
    for (int id : kPictureIds)
        MapCommandRange(UINT(id), UINT(id), &CPrintConfig2Dlg::OnPicture);
    MapCommand(IDC_TEST_PRINT2, &CPrintConfig2Dlg::OnTestPrint2);
    MapCommand(IDC_HELP_BUTTON, &CPrintConfig2Dlg::OnHelpButton);
}

void CPrintConfig2Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 9; ++i)
        DDX_Control(pDX, kPictureIds[i], m_pictures[i]);
}

BOOL CPrintConfig2Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < 9; ++i) {
        CPaperIconButton& b = m_pictures[i];
        const PictureLayout& l = kLayouts[i];
        b.SetMode(2);
        b.m_nPaper = m_nPaper;
        b.m_nPicture = i + 1;
        // Picture 1 gets its tab at (19, 1) when m_nPaper is 0 and at (1, 26) otherwise.
        const POINT tab = m_nPaper == 0 ? l.tabFront : l.tabBack;
        b.m_nTabX = tab.x;
        b.m_nTabY = tab.y;
        b.m_nTextFace = l.textFace < 0 ? m_nTextFace : l.textFace;
        // The buttons share the dialog's m_nSetup through this pointer, so a new choice needs just
        // a repaint of the two pictures involved.
        b.m_pChosen = &m_nSetup;
        if (b.m_hWnd)
            b.ShowWindow(l.shown ? SW_SHOW : SW_HIDE);
    }
    KeepPicturesInTheirBox();
    return TRUE;
}

void CPrintConfig2Dlg::KeepPicturesInTheirBox()
{
    // The "Choose Picture" box of the template (dialog units): the lower
    // pictures' places reach past it onto the buttons below, so each picture
    // ends a little inside the box instead (its page is centred in it).
    CRect box(178, 7, 178 + 160, 7 + 132);
    MapDialogRect(&box);
    const int bottom = box.bottom - 4;
    for (CPaperIconButton& b : m_pictures) {
        if (!b.m_hWnd)
            continue;
        CRect rect;
        b.GetWindowRect(&rect);
        ScreenToClient(&rect);
        // Only the bottom edge moves: with the limit at 200, a picture from 100 to 220 becomes 100
        // high. One that starts at or below the limit is left alone, as its height would become
        // zero or negative.
        if (rect.bottom > bottom && bottom > rect.top)
            b.MoveWindow(rect.left, rect.top, rect.Width(), bottom - rect.top, FALSE);
    }
}

void CPrintConfig2Dlg::ChoosePicture(int k)
{
    if (k < 1 || k > 9)
        return;
    const int previous = m_nSetup;
    m_nSetup = 0;
    // m_nSetup may hold 0 for no choice yet, and Picture does not check its index, so the range is
    // tested first.
    if (previous >= 1 && previous <= 9 && Picture(previous).m_hWnd)
        Picture(previous).Invalidate();
    m_nSetup = k;
    // A shown picture settles the text direction as well; the remaining numbers leave m_nTextFace
    // as it was.
    if (k == 1 || k == 9)
        m_nTextFace = 0;
    else if (k == 3 || k == 7)
        m_nTextFace = 1;
    if (Picture(k).m_hWnd)
        Picture(k).Invalidate();
}

void CPrintConfig2Dlg::OnPicture(UINT nID)
{
    for (int i = 0; i < 9; ++i)
        if (UINT(kPictureIds[i]) == nID)
            ChoosePicture(i + 1);
}

void CPrintConfig2Dlg::OnTestPrint2()
{
    if (CViewServices* view = GetViewServices())
        view->TestPrintConfig(FALSE);
}

void CPrintConfig2Dlg::OnHelpButton() { ShowHelp(0x20150); }
