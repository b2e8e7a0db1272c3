/*
 * Implements the dialogs that start a new card and report through their EndDialog code and public
 * members. The opening dialog ends with the code of the chosen picture. The two card type dialogs
 * share a base that dresses the buttons listed in kFoldButtons; one builds a project from the
 * pressed button's fold, the other just stores the fold. Whether the view has a page decides if
 * leaving merely closes a dialog or signals an exit. The last dialog shows a question and collects
 * the answer.
 */
#include "CNewCardDialogs.h"

#include "CDataExchange.h"
#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CPageView.h"
#include "CWinApp.h"
#include "WinUser.h"

namespace {
constexpr UINT kNewCardTemplate = 314;
constexpr UINT kCardTypeTemplate = 315;
constexpr UINT kFillInBlankTemplate = 344;
// The back button carries IDCANCEL, so the dialog's standard cancel handling serves it and no
// command is mapped for it.
constexpr UINT kBackId = IDCANCEL;
constexpr UINT kHelpId = 1155;

BOOL ViewHasPage()
{
    return g_pPageView != nullptr && g_pPageView->GetCurrentPage() != nullptr;
}

// Passes one bitmap name for both the normal and the pressed picture. The button must already be
// bound to its window, so callers run the base OnInitDialog first.
void SetUpPicture(CCaptionButton& button, const char* picture, int cx, int cy, const char* caption)
{
    button.LoadBitmaps(picture, picture);
    button.SetSize(cx, cy);
    if (caption != nullptr)
        button.SetCaption(caption, picture);
}
} // namespace

// --- the opening dialog ----------------------------------------------------------------

CNewCardDlg::CNewCardDlg(CWnd* pParent) : CDialog(kNewCardTemplate, pParent)
{
    MapCommand(kNewCardReadyMade, &CNewCardDlg::OnReadyMade);
    MapCommand(kNewCardConstruct, &CNewCardDlg::OnConstruct);
    MapCommand(kNewCardOpenSaved, &CNewCardDlg::OnOpenSaved);
    // Ids are local to a template: 1014 is the exit button here but a fold button in the card type
    // dialogs, where 1017 is the exit.
    MapCommand(1014, &CNewCardDlg::OnExit);
    MapCommand(kHelpId, &CNewCardDlg::OnHelpButton);
}

void CNewCardDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kHelpId, m_btnHelp);
    DDX_Control(pDX, kBackId, m_btnBack);
    DDX_Control(pDX, 1014, m_btnExit);
    DDX_Control(pDX, kNewCardOpenSaved, m_btnOpen);
    DDX_Control(pDX, kNewCardConstruct, m_btnConstruct);
    DDX_Control(pDX, kNewCardReadyMade, m_btnReadyMade);
}

BOOL CNewCardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The label follows the same test as OnExit, so the button's text matches what pressing it
    // does.
    const BOOL hasPage = ViewHasPage();
    if (hasPage)
        m_btnExit.SetWindowText("Close");
    m_btnBack.LoadBitmaps("GOBACKUP", "GOBACKUP");
    m_btnBack.SetSize(32, 32);
    if (hasPage)
        m_btnBack.ShowWindow(SW_HIDE);
    CenterWindow();
    SetUpPicture(m_btnReadyMade, "TEMPLATEBITMAPUP", 165, 198, "Choose From Ready-Made Cards");
    SetUpPicture(m_btnConstruct, "CREATECARDBITMAPUP", 165, 198, "Construct Your Own Card");
    SetUpPicture(m_btnOpen, "OPENCARDUP", 180, 56, "Open Card You Have Saved");
    return TRUE;
}

// With a page in view this ends with IDCANCEL (2), otherwise with kNewCardExit (0), so the caller
// can tell a closed dialog from a wish to leave.
void CNewCardDlg::OnExit()
{
    if (ViewHasPage())
        OnCancel();
    else
        EndDialog(kNewCardExit);
}

void CNewCardDlg::OnHelpButton()
{
    // The help context is 0x20000 plus the template id, here 131072 + 314 = 131386.
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0x20000 + kNewCardTemplate);
}

// --- the card type dialogs -----------------------------------------------------------

const CFoldButtonInfo kFoldButtons[6] = {
    {1176, kFoldQuarterPortrait, "FFPORT", "Quarter Fold Portrait"},
    {1014, kFoldQuarterLandscape, "FFLAND", "Quarter Fold Landscape"},
    {1016, kFoldHalfPortrait, "TRADITIONALPORT", "Half Fold Portrait"},
    {1213, kFoldHalfLandscape, "TRADITIONALLAND", "Half Fold Landscape"},
    {1018, kFoldBlankStock, "BLANKPAPER", "Blank Card Stock"},
    {1015, kFoldPreprinted, "PREPRINTED", "Pre-Printed Card"},
};

CCardTypeBaseDlg::CCardTypeBaseDlg(CWnd* pParent) : CDialog(kCardTypeTemplate, pParent) {}

void CCardTypeBaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1212, m_grpStock);
    DDX_Control(pDX, 1211, m_grpRegular);
    DDX_Control(pDX, 1017, m_btnExit);
    DDX_Control(pDX, 1018, m_btnBlank);
    DDX_Control(pDX, 1213, m_btnHalfLand);
    DDX_Control(pDX, 1016, m_btnHalfPort);
    DDX_Control(pDX, 1015, m_btnPreprinted);
    DDX_Control(pDX, 1176, m_btnQuarterPort);
    DDX_Control(pDX, 1014, m_btnQuarterLand);
    DDX_Control(pDX, kBackId, m_btnBack);
}

// Returns null for an unknown id, and SetUpButtons then skips that entry. A new row in
// kFoldButtons therefore needs a case here too, or its button gets no picture.
CCaptionButton* CCardTypeBaseDlg::FoldButton(UINT nID)
{
    switch (nID) {
    case 1176: return &m_btnQuarterPort;
    case 1014: return &m_btnQuarterLand;
    case 1016: return &m_btnHalfPort;
    case 1213: return &m_btnHalfLand;
    case 1018: return &m_btnBlank;
    case 1015: return &m_btnPreprinted;
    default: return nullptr;
    }
}

// Needs the controls bound, so it is called after CDialog::OnInitDialog. nButtons counts from the
// start of kFoldButtons and must not exceed its 6 rows.
void CCardTypeBaseDlg::SetUpButtons(int nButtons)
{
    m_btnBack.SetCaption("Go Back", "GOBACKUP");
    m_btnBack.LoadBitmaps("GOBACKUP", "GOBACKUP");
    m_btnBack.SetSize(32, 32);
    CenterWindow();
    for (int i = 0; i < nButtons; ++i) {
        if (CCaptionButton* button = FoldButton(kFoldButtons[i].id))
            SetUpPicture(*button, kFoldButtons[i].picture, 100, 100, kFoldButtons[i].caption);
    }
}

CCardTypeDlg::CCardTypeDlg(CWnd* pParent) : CCardTypeBaseDlg(pParent)
{
    // A range of a single id is used because a range handler receives the pressed id, which lets
    // one OnFold serve all six buttons.
    for (const CFoldButtonInfo& info : kFoldButtons)
        MapCommandRange(info.id, info.id, &CCardTypeDlg::OnFold);
    MapCommand(1017, &CCardTypeDlg::OnExit);
}

BOOL CCardTypeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpButtons(6);
    return TRUE;
}

void CCardTypeDlg::OnFold(UINT nID)
{
    for (const CFoldButtonInfo& info : kFoldButtons) {
        if (info.id != nID)
            continue;
        // A second press before the dialog is gone replaces the first card.
        delete m_pCard;
        // The project is created and initialised before EndDialog, so m_pCard is ready when the
        // caller sees IDOK. For id 1016, for example, the params carry kFoldHalfPortrait. The
        // params object lives only until this handler returns.
        m_pCard = new CGreetingCardProject(0);
        CNewProjectParams params(info.fold);
        m_pCard->InitNewProject(&params);
        EndDialog(IDOK);
        return;
    }
}

void CCardTypeDlg::OnExit()
{
    if (ViewHasPage()) {
        OnCancel();
        return;
    }
    // Without a page, leaving closes the program's main window. The message is posted, not sent,
    // so this handler finishes cancelling the dialog before the main window receives it.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_CLOSE);
    OnCancel();
}

CCardRackTypeDlg::CCardRackTypeDlg(CWnd* pParent) : CCardTypeBaseDlg(pParent)
{
    // Only the first five rows are mapped, which requires the pre-printed card to stay last in
    // kFoldButtons.
    for (int i = 0; i < 5; ++i)
        MapCommandRange(kFoldButtons[i].id, kFoldButtons[i].id, &CCardRackTypeDlg::OnFold);
    // The pre-printed button and the two group boxes get an empty handler, so a click on them has
    // no effect.
    MapCommand(1015, &CCardRackTypeDlg::OnNothing);
    MapCommand(1211, &CCardRackTypeDlg::OnNothing);
    MapCommand(1212, &CCardRackTypeDlg::OnNothing);
    MapCommand(kHelpId, &CCardRackTypeDlg::OnHelpButton);
}

BOOL CCardRackTypeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpButtons(5);
    // The base binds this button as well, but SetUpButtons(5) stopped before its row, so it has no
    // picture and is hidden.
    m_btnPreprinted.ShowWindow(SW_HIDE);
    return TRUE;
}

void CCardRackTypeDlg::OnFold(UINT nID)
{
    for (int i = 0; i < 5; ++i) {
        if (kFoldButtons[i].id == nID) {
            // Stores the row's fold value, not the button id. After a cancel m_nFold keeps the
            // value it had before.
            m_nFold = kFoldButtons[i].fold;
            EndDialog(IDOK);
            return;
        }
    }
}

void CCardRackTypeDlg::OnHelpButton()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0x20000 + kCardTypeTemplate + 0);
}

// --- fill in blank -------------------------------------------------------------------------

CFillInBlankDlg::CFillInBlankDlg(CWnd* pParent) : CDialog(kFillInBlankTemplate, pParent) {}

BOOL CFillInBlankDlg::OnInitDialog()
{
    // This binds m_stQuestion, so the text can be set only afterwards. The caller must fill
    // m_strQuestion before the dialog runs.
    CDialog::OnInitDialog();
    if (!m_strQuestion.IsEmpty())
        m_stQuestion.SetWindowText(m_strQuestion);
    return TRUE;
}

void CFillInBlankDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1209, m_stQuestion);
    // Text the caller puts in m_strAnswer beforehand appears as the initial answer; a saving
    // exchange replaces it with what was typed.
    DDX_Text(pDX, 1210, m_strAnswer);
}
