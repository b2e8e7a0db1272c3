/*
 * Edits two shadings of a page element, with one page for each. Both pages follow the same path: a
 * handler copies the shading out of the element, changes one or two fields, stores the whole copy
 * back so that the other fields survive, and repaints. A picked colour takes a longer way, because
 * the popup reports to a static function: the page that waits for it is put in a static pointer
 * before the popup opens and taken out when it closes.
 */
#include "CEffectPage.h"

#include "CDataExchange.h"
#include "CPageElement.h"

IMPLEMENT_DYNCREATE(CEffectPage, CEditPage)
IMPLEMENT_DYNCREATE(CShadePage, CEditPage)

namespace {
// The ids belong to two dialogs, so 1014 can be the end colour on one page and the None button on
// the other. The fourth preset's id does not follow the third's (1081 after 1073), so an id cannot
// be computed from a preset number.
enum : UINT {
    kF1 = 1071,
    kF2 = 1072,
    kF3 = 1073,
    kF4 = 1081,
    kStartColor = 1142,
    kEndColor = 1014,
    kGradesEdit = 1188,
    kGradesLabel = 1201,
    kShadeNone = 1014,
    kShadeCustom = 1015,
    kShadeColor = 1139,
};
constexpr COLORREF kWhite = RGB(255, 255, 255);
} // namespace

// --- Color Fill ---------------------------------------------------------------------

COLORREF CEffectPage::s_clrPicked = 0;
// OpenPopup fills both pointers and OnPopupClosed empties them.
CEffectPage* CEffectPage::s_pPage = nullptr;
CColorButton* CEffectPage::s_pButton = nullptr;

CEffectPage::CEffectPage() : CEditPage(190, 0) { MapEffectCommands(); }

CEffectPage::CEffectPage(CPageElement* pElement) : CEditPage(190, 0)
{
    // The page class has no element pointer of its own; the preview button carries it.
    m_preview.m_pElement = pElement;
    MapEffectCommands();
}

void CEffectPage::MapEffectCommands()
{
    MapCommand(kF1, &CEffectPage::OnF1);
    MapCommand(kF2, &CEffectPage::OnF2);
    MapCommand(kF3, &CEffectPage::OnF3);
    MapCommand(kF4, &CEffectPage::OnF4);
    MapCommand(kStartColor, &CEffectPage::OnStartColor);
    MapCommand(kEndColor, &CEffectPage::OnEndColor);
    MapControl(EN_KILLFOCUS, kGradesEdit, &CEffectPage::OnGradesKillFocus);
}

void CEffectPage::DoDataExchange(CDataExchange* pDX)
{
    CEditPage::DoDataExchange(pDX);
    DDX_Control(pDX, int(kGradesLabel), m_gradesLabel);
    DDX_Control(pDX, int(kGradesEdit), m_gradesEdit);
    DDX_Control(pDX, int(kStartColor), m_startColor);
    DDX_Control(pDX, int(kEndColor), m_endColor);
    DDX_Control(pDX, int(kF4), m_f4);
    DDX_Control(pDX, int(kF3), m_f3);
    DDX_Control(pDX, int(kF2), m_f2);
    DDX_Control(pDX, int(kF1), m_f1);
    // The grades field is hidden and never checked: a band count a file
    // brought from outside the usual range is kept as it is.
    DDX_Text(pDX, int(kGradesEdit), m_nGrades);
}

BOOL CEffectPage::OnInitDialog()
{
    CEditPage::OnInitDialog();
    CCaptionButton* presets[] = {&m_f1, &m_f2, &m_f3, &m_f4};
    const char* faces[][2] = {{"F1U", "F1D"}, {"F2U", "F2D"}, {"F3U", "F3D"}, {"F4U", "F4D"}};
    for (int i = 0; i < 4; ++i) {
        presets[i]->LoadBitmaps(faces[i][0], faces[i][1]);
        presets[i]->SetSize(24, 32);
    }
    // The values must be in place before UpdateData(FALSE) below, which writes m_nGrades into its
    // edit box. Without an element the count stays 0.
    if (CPageElement* element = GetEditedElement()) {
        const CShading fill = element->GetFillShading();
        m_startColor.SetColor(fill.m_clrStart, nullptr);
        m_endColor.SetColor(fill.m_clrEnd, nullptr);
        m_nGrades = int(fill.m_nBands);
    }
    ShowPreset();
    m_gradesLabel.ShowWindow(SW_HIDE);
    m_gradesEdit.ShowWindow(SW_HIDE);
    UpdateData(FALSE);
    return TRUE;
}

// Reads the kind back from the element, so a new kind must be stored before this is called.
void CEffectPage::ShowPreset()
{
    CPageElement* element = GetEditedElement();
    const int kind = element ? int(element->GetFillShading().m_nKind) : 0;
    int pressed = 1;
    // Kinds 2 to 4 press their own button, and everything else, 0 and a missing element included,
    // presses the first. Kind 3 presses index 2, kind 7 index 0. The stored kind is not changed by
    // this.
    if (kind >= 2 && kind <= 4)
        pressed = kind;
    CCaptionButton* presets[] = {&m_f1, &m_f2, &m_f3, &m_f4};
    for (int i = 0; i < 4; ++i) {
        presets[i]->m_bHeldDown = (i + 1 == pressed) ? 1 : 0;
        // m_bHeldDown is set in either case, but only a button with a window can be told to show
        // it.
        if (presets[i]->m_hWnd)
            presets[i]->SetState(presets[i]->m_bHeldDown);
    }
}

// Changes the kind alone, so the colours and the band count survive a walk through the presets.
// ShowPreset has to follow SetFillShading, or the old preset would stay pressed.
void CEffectPage::SetKind(int nKind)
{
    CPageElement* element = GetEditedElement();
    if (element == nullptr)
        return;
    CShading fill = element->GetFillShading();
    fill.m_nKind = nKind;
    element->SetFillShading(fill);
    ShowPreset();
    RepaintPreview(TRUE);
}

void CEffectPage::OnF1() { SetKind(1); }
void CEffectPage::OnF2() { SetKind(2); }
void CEffectPage::OnF3() { SetKind(3); }
void CEffectPage::OnF4() { SetKind(4); }

// The callback gets no page or button, so both are noted here, before ShowPopup, to be ready
// whenever the report comes.
void CEffectPage::OpenPopup(CColorButton& button)
{
    s_pPage = this;
    s_pButton = &button;
    button.ShowPopup(this, &CEffectPage::OnPopupClosed, &s_clrPicked, FALSE);
}

void CEffectPage::OnStartColor() { OpenPopup(m_startColor); }

void CEffectPage::OnEndColor() { OpenPopup(m_endColor); }

void CEffectPage::OnPopupClosed(COLORREF*)
{
    // The pointers are copied and cleared first, so that each early return below leaves nothing
    // behind for the next popup.
    CEffectPage* page = s_pPage;
    CColorButton* button = s_pButton;
    s_pPage = nullptr;
    s_pButton = nullptr;
    // ClosePopup is called only when there is a button, and a false result leaves the element as
    // it was.
    if (page == nullptr || button == nullptr || !button->ClosePopup())
        return;
    CPageElement* element = page->GetEditedElement();
    if (element == nullptr)
        return;
    CShading fill = element->GetFillShading();
    // The button's address tells which colour was picked: the start button sets m_clrStart, the
    // other one m_clrEnd.
    if (button == &page->m_startColor)
        fill.m_clrStart = s_clrPicked;
    else
        fill.m_clrEnd = s_clrPicked;
    button->SetColor(s_clrPicked, nullptr);
    element->SetFillShading(fill);
    page->RepaintPage(FALSE);
}

void CEffectPage::OnGradesKillFocus()
{
    // Text that is no number makes the exchange fail, and the element keeps its old band count.
    if (!UpdateData(TRUE))
        return;
    CPageElement* element = GetEditedElement();
    if (element == nullptr)
        return;
    CShading fill = element->GetFillShading();
    fill.m_nBands = m_nGrades;
    element->SetFillShading(fill);
    RepaintPreview(TRUE);
}

// --- Background ---------------------------------------------------------------------

COLORREF CShadePage::s_clrPicked = 0;
CShadePage* CShadePage::s_pPage = nullptr;

CShadePage::CShadePage() : CEditPage(188, 0) { MapShadeCommands(); }

CShadePage::CShadePage(CPageElement* pElement) : CEditPage(188, 0)
{
    m_preview.m_pElement = pElement;
    MapShadeCommands();
}

void CShadePage::MapShadeCommands()
{
    MapCommand(kShadeNone, &CShadePage::OnNone);
    MapCommand(kShadeCustom, &CShadePage::OnCustom);
    MapCommand(kShadeColor, &CShadePage::OnColor);
}

void CShadePage::DoDataExchange(CDataExchange* pDX)
{
    CEditPage::DoDataExchange(pDX);
    DDX_Control(pDX, int(kShadeColor), m_colorButton);
    DDX_Control(pDX, int(kShadeCustom), m_custom);
    DDX_Control(pDX, int(kShadeNone), m_none);
}

// Sets both buttons together, so that exactly one of them is checked afterwards.
void CShadePage::ShowChecks(BOOL bCustom)
{
    m_custom.SetCheck(bCustom ? 1 : 0);
    m_none.SetCheck(bCustom ? 0 : 1);
}

BOOL CShadePage::OnInitDialog()
{
    CEditPage::OnInitDialog();
    CPageElement* element = GetEditedElement();
    // The stand-alone shading serves a page without an element, so the code below needs no null
    // test.
    const CShading background = element ? element->GetBackgroundShading() : CShading(FALSE);
    // Any kind but 0 counts as custom. For kind 0 the button shows white, whatever colour the
    // element still stores.
    if (background.m_nKind == 0) {
        ShowChecks(FALSE);
        m_colorButton.SetColor(kWhite, nullptr);
    } else {
        ShowChecks(TRUE);
        m_colorButton.SetColor(background.m_clrStart, nullptr);
    }
    return TRUE;
}

void CShadePage::OnNone()
{
    CPageElement* element = GetEditedElement();
    if (element == nullptr)
        return;
    // Only the kind is cleared. m_clrStart stays in the element, which is what lets OnCustom show
    // it again.
    CShading background = element->GetBackgroundShading();
    background.m_nKind = 0;
    element->SetBackgroundShading(background);
    UpdateData(TRUE);
    ShowChecks(FALSE);
    m_colorButton.SetColor(kWhite, nullptr);
    RepaintPage(TRUE);
}

void CShadePage::OnCustom()
{
    CPageElement* element = GetEditedElement();
    if (element == nullptr)
        return;
    CShading background = element->GetBackgroundShading();
    background.m_nKind = 1;
    element->SetBackgroundShading(background);
    UpdateData(TRUE);
    ShowChecks(TRUE);
    // The colour that None hid comes back.
    m_colorButton.SetColor(background.m_clrStart, nullptr);
    RepaintPage(TRUE);
}

void CShadePage::OnColor()
{
    s_pPage = this;
    m_colorButton.ShowPopup(this, &CShadePage::OnPopupClosed, &s_clrPicked, FALSE);
}

// Works like the callback of the other page, but with a single colour button there is only the
// page to remember.
void CShadePage::OnPopupClosed(COLORREF*)
{
    CShadePage* page = s_pPage;
    s_pPage = nullptr;
    if (page == nullptr || !page->m_colorButton.ClosePopup())
        return;
    CPageElement* element = page->GetEditedElement();
    if (element == nullptr)
        return;
    CShading background = element->GetBackgroundShading();
    background.m_clrStart = s_clrPicked;
    // Picking a colour also turns the background on: an element with kind 0 becomes custom, and
    // ShowChecks moves the check mark to match.
    background.m_nKind = 1;
    element->SetBackgroundShading(background);
    page->m_colorButton.SetColor(s_clrPicked, nullptr);
    page->RepaintPage(FALSE);
    page->ShowChecks(TRUE);
}
