/*
 * Runs the greeting card rack: a modal property sheet with a page per occasion folder, where the
 * user browses designs as a grid or singly and takes a copy of one. An activated page loads its
 * folder's designs into the shared view services, and its buttons merely point into that set, so
 * they must be cleared before the set is freed. The sheet owns the pages and the scroll position
 * and sends steps to the active page, which reports its selection back for the counter. Pictures
 * are drawn at one zoom kept in the page view, which each change of view has to set again.
 */
#include "CCardRackSheet.h"

#include "CDataExchange.h"
#include "CDoublePoint.h"
#include "CFile.h"
#include "LibraryFolders.h"
#include "CGreetingCardProject.h"
#include "CPageView.h"
#include "CProject.h"
#include "CTemplateFilter.h"
#include "CTextFieldRequest.h"
#include "CUiSeam.h"
#include "CWinApp.h"
#include "CViewServices.h"
#include "DrawUtil.h"
#include "MessageBox.h"
#include "ModalOwner.h"
#include "Profile.h"
#include "ProjectTypeTable.h"
#include "StringTable.h"
#include "WinFile.h"
#include "WinUser.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTabBar>
#include <QThread>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {
constexpr UINT kOccasionTemplate = 317;
// Place number to control id. Places run down each column first, so 0 and 1 are the top and bottom
// of the left column. The ids are not in sequence, which is why PlaceOf searches the table.
constexpr UINT kPlaceIds[8] = {1177, 1015, 1014, 1017, 1018, 1020, 1019, 1021};
constexpr UINT kFrontPicture = 1037;
constexpr UINT kFrontArea = 1178;
constexpr UINT kLibraryBox = 913;
constexpr UINT kToneBox = 912;
constexpr UINT kThumbSwitch = 916;
constexpr UINT kPrevious = 901;
constexpr UINT kNext = 909;
constexpr UINT kGoBack = 917;
constexpr UINT kDelete = 920;
constexpr UINT kScrollBar = 1186;

CString GreetsFolder()
{
    const CString program = g_pPageView != nullptr ? g_pPageView->GetProgramDirectory() : CString(".");
    return program + "\\Template\\Greets";
}

void Repaint(CWnd& button)
{
    // Pages can be driven before their windows exist, so a button without a window is skipped.
    // UpdateWindow then paints at once instead of waiting for the next paint message.
    if (!button.m_hWnd)
        return;
    button.Invalidate();
    button.UpdateWindow();
}

void Show(CWnd& window, BOOL show)
{
    if (window.m_hWnd)
        window.ShowWindow(show ? SW_SHOW : SW_HIDE);
}
} // namespace

CProject* InsidePage(CProject* pDesign)
{
    // The page itself, without going to it: going to a page fills its
    // fields from the working texts, which hold the verses of the design
    // seen before.
    if (pDesign == nullptr)
        return nullptr;
    CProject* inside = pDesign->GetPage(1);
    // A design without a second page shows its current page as the inside.
    return inside != nullptr ? inside : pDesign->GetCurrentPage();
}

BOOL FindFieldText(CProject* pPage, const char* key, CString& text)
{
    if (pPage == nullptr)
        return FALSE;
    // FindElement hands this string to FindByFieldKey as its context, so it must live through the
    // call.
    CString wanted = key;
    CPageElement* element = pPage->FindElement(&FindByFieldKey, &wanted, TRUE);
    // On FALSE the caller's text is left as it was; a caller that needs an empty result has to
    // clear it first.
    if (element == nullptr)
        return FALSE;
    text = element->GetText();
    return TRUE;
}

void CReadOnlyEdit::OnAttached()
{
    CEdit::OnAttached();
    // On the platform the edit box takes the focus in its own press
    // handling, which this box never runs; here the press would give it
    // before any handler is asked.
    if (m_hWnd != nullptr)
        m_hWnd->setFocusPolicy(Qt::NoFocus);
}

// --- the occasion page -----------------------------------------------------------------

COccastionPage::COccastionPage() : CPropertyPage(kOccasionTemplate)
{
    // Seven places lie in the range 1014 to 1021 and the eighth is 1177, so each notification is
    // mapped twice. The range also covers 1016, which is no place; PlaceOf answers -1 for it and
    // the handlers return.
    MapControlRange(BN_CLICKED, 1014, 1021, &COccastionPage::OnPlaceClicked);
    MapControlRange(BN_CLICKED, 1177, 1177, &COccastionPage::OnPlaceClicked);
    MapControlRange(BN_DOUBLECLICKED, 1014, 1021, &COccastionPage::OnPlaceDoubleClicked);
    MapControlRange(BN_DOUBLECLICKED, 1177, 1177, &COccastionPage::OnPlaceDoubleClicked);
}

COccastionPage::COccastionPage(const CString& strCaption, const CString& strFolder) : COccastionPage()
{
    m_strCaption = strCaption;
    m_strFolder = strFolder;
}

int COccastionPage::PlaceOf(UINT nID)
{
    for (int i = 0; i < 8; ++i) {
        if (kPlaceIds[i] == nID)
            return i;
    }
    return -1;
}

BOOL COccastionPage::ThumbMode() { return GetProfileInt("Preference", "Thumb", 1) != 0; }

// Null when the page stands in no rack, so callers test the result before using it.
CCardRackSheet* COccastionPage::Rack() const { return dynamic_cast<CCardRackSheet*>(GetSheet()); }

int COccastionPage::DesignCount() const
{
    // Counts the designs that passed the last load's filter, not those in the database.
    CViewServices* services = GetViewServices();
    return services != nullptr ? services->GetTemplateCount() : 0;
}

CString COccastionPage::DatabasePath() const
{
    CString file;
    GetProjectTypeString(RUNTIME_CLASS(CGreetingCardProject), kProjectTemplateFile, &file);
    // Every occasion folder keeps its designs under the same file name, taken from the greeting
    // card project type.
    return m_strFolder + "\\" + file;
}

void COccastionPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 8; ++i)
        DDX_Control(pDX, int(kPlaceIds[i]), m_places[i]);
    DDX_Control(pDX, kFrontPicture, m_btnFront);
    DDX_Control(pDX, kFrontArea, m_btnArea);
    DDX_Control(pDX, 1038, m_edFront);
    DDX_Control(pDX, 1205, m_edInside);
    DDX_Text(pDX, 1038, m_strFront);
    DDX_Text(pDX, 1205, m_strInside);
}

BOOL COccastionPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_nSelected = 0;
    return TRUE;
}

void COccastionPage::ClearButtons()
{
    // The buttons do not own these pages; they belong to the loaded templates. A pointer left here
    // after FreeTemplates would be followed at the next paint.
    for (CThumbButton& place : m_places)
        place.m_pProject = nullptr;
    m_btnFront.m_pProject = nullptr;
    m_btnArea.m_pProject = nullptr;
}

// Hides the single design's picture, its two verse boxes and their labels.
void COccastionPage::HideSingleDesign()
{
    Show(m_btnFront, FALSE);
    Show(m_edFront, FALSE);
    Show(m_edInside, FALSE);
    if (!m_hWnd)
        return;
    for (UINT label : {1219u, 1220u})
        if (CWnd* w = GetDlgItem(int(label)))
            w->ShowWindow(SW_HIDE);
}

// Works out the zoom at which the button's page fills the button and stores it in the page view.
// By height alone, 96 pixels at 96 per inch for a frame 4 inches high give 0.25. With bBothWays a
// width of 48 pixels for 4 inches gives 0.125, and the smaller value wins so that the page fits
// both ways.
void COccastionPage::SetZoomFrom(CThumbButton& button, BOOL bBothWays)
{
    CPageView* view = g_pPageView;
    if (view == nullptr || button.m_pProject == nullptr || !button.m_hWnd)
        return;
    CRect client;
    button.GetClientRect(&client);
    const CDoubleRect frame = button.m_pProject->GetFrameRect();
    const CSize ppi = view->GetPixelsPerInch();
    // Each of these is a divisor below.
    if (frame.Height() <= 0 || frame.Width() <= 0 || ppi.cx <= 0 || ppi.cy <= 0)
        return;
    // Floating point throughout: a button under an inch still gets a zoom.
    double zoom = double(client.Height()) / double(ppi.cy) / frame.Height();
    if (bBothWays) {
        const double across = double(client.Width()) / (double(ppi.cx) * frame.Width());
        if (across < zoom)
            zoom = across;
    }
    // Kept so that the zoom can be put back after the card preview has set its own.
    m_dThumbZoom = zoom;
    view->SetZoomFactor(zoom);
}

BOOL COccastionPage::OnSetActive()
{
    CPropertyPage::OnSetActive();
    // Must come before the load, since the buttons may still point at designs of an earlier set.
    ClearButtons();
    if (CViewServices* services = GetViewServices())
        services->LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", m_nFold), DatabasePath());
    m_nFirstShown = 0;
    m_nSelected = 0;
    UpdateThumbMode();
    // Needs the loaded designs, whose first page gives the proportions. The zoom after it needs
    // the button sizes set here, so the three steps keep this order.
    LayoutPlaces();
    SetZoomFrom(ThumbMode() ? m_places[0] : m_btnFront, FALSE);
    CCardRackSheet* rack = Rack();
    if (rack != nullptr)
        rack->SetScrollRange(0);
    m_nFirstShown = 0;
    m_nSelected = 0;
    Highlight(0);
    if (rack != nullptr) {
        rack->ShowCounter(0);
        // Each occasion has its own tones, so the list is read again from the folder of the page
        // now active. Before the rack's controls exist this call and ShowCounter do nothing.
        rack->FillToneList(m_strFolder + "\\name.txt");
    }
    return TRUE;
}

// Reloads the same database with a tone in the filter and starts again at the first design. The
// places keep the sizes they have, so the zoom is fitted both ways to hold a page of other
// proportions.
void COccastionPage::SetTone(const CString& strTone)
{
    ClearButtons();
    if (CViewServices* services = GetViewServices()) {
        services->FreeTemplates();
        services->LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), strTone, m_nFold),
                                DatabasePath());
    }
    m_nFirstShown = 0;
    m_nSelected = 0;
    UpdateThumbMode();
    SetZoomFrom(ThumbMode() ? m_places[0] : m_btnFront, TRUE);
}

void COccastionPage::UpdateThumbMode()
{
    ClearButtons();
    // The two landscape folds use a grid of three columns by two rows, the others four by two.
    m_bEightPlaces = (m_nFold == kFoldQuarterLandscape || m_nFold == kFoldHalfLandscape) ? 0 : 1;
    if (ThumbMode()) {
        HideSingleDesign();
        Show(m_btnArea, FALSE);
        const int perScreen = m_bEightPlaces ? 8 : 6;
        // The first design shown must be even, because a column holds two. With eight places and
        // design 9 selected this gives 2 * (9 / 8) = 2, so design 9 stands at place 7.
        m_nFirstShown = 2 * (m_nSelected / perScreen);
        ScrollThumbnails(0);
        // A place outside the grid highlights none.
        const int place = m_nSelected - m_nFirstShown;
        Highlight(place >= 0 && place < 8 ? place : -1);
    } else {
        for (CThumbButton& place : m_places)
            Show(place, FALSE);
        // A single view has one place, so the first design shown and the selected one are the
        // same.
        m_nFirstShown = m_nSelected;
        ScrollThumbnails(0);
    }
}

// Moves the view by nStep designs and points the buttons at what is now in view; a step of 0 just
// refreshes. In the grid a step of 2 moves one column. The selection keeps its place on the
// screen, not its design: with first 2 and selected 5, a step of 2 gives first 4 and selected 7,
// still place 3.
void COccastionPage::ScrollThumbnails(int nStep)
{
    CViewServices* services = GetViewServices();
    const int count = DesignCount();
    const int oldFirst = m_nFirstShown;
    const int oldSelected = m_nSelected;
    m_nFirstShown += nStep;
    if (m_nFirstShown < 0)
        m_nFirstShown = 0;
    if (ThumbMode()) {
        m_bEightPlaces = (m_nFold == kFoldQuarterLandscape || m_nFold == kFoldHalfLandscape) ? 0 : 1;
        for (int place = 0; place < 8; ++place) {
            const int design = m_nFirstShown + place;
            CProject* project = services != nullptr ? services->GetTemplate(design) : nullptr;
            // Places 6 and 7 exist only in the larger grid, and places past the last design are
            // emptied and hidden so that they cannot be clicked.
            if ((place < 6 || m_bEightPlaces) && design < count && project != nullptr) {
                m_places[place].m_pProject = project->GetCurrentPage();
                Show(m_places[place], TRUE);
                Repaint(m_places[place]);
            } else {
                m_places[place].m_pProject = nullptr;
                Show(m_places[place], FALSE);
            }
        }
        m_nSelected = m_nFirstShown + (oldSelected - oldFirst);
        // The kept place may now lie past the last design; the selection then falls back to the
        // first place.
        if (m_nSelected >= count || m_nSelected < 0) {
            m_nSelected = m_nFirstShown;
            Highlight(0);
        }
    } else {
        m_nSelected = m_nFirstShown;
        CProject* design = services != nullptr ? services->GetTemplate(m_nSelected) : nullptr;
        if (design != nullptr) {
            CProject* front = design->GetCurrentPage();
            m_btnFront.m_pProject = front;
            CProject* inside = InsidePage(design);
            FindFieldText(front, "Sentiment1", m_strFront);
            FindFieldText(inside, "Sentiment3", m_strInside);
            // The verses reach the edit boxes through the exchange, which needs the page's window.
            if (m_hWnd)
                UpdateData(FALSE);
            Show(m_btnFront, TRUE);
            Show(m_edFront, TRUE);
            Show(m_edInside, TRUE);
            if (m_hWnd) {
                for (UINT label : {1219u, 1220u})
                    if (CWnd* w = GetDlgItem(int(label)))
                        w->ShowWindow(SW_SHOW);
            }
            Repaint(m_btnFront);
        } else {
            // No design passes the filter: nothing is shown, not even the
            // verses of the design shown before.
            m_btnFront.m_pProject = nullptr;
            m_strFront.Empty();
            m_strInside.Empty();
            if (m_hWnd)
                UpdateData(FALSE);
            HideSingleDesign();
        }
    }
    if (CCardRackSheet* rack = Rack())
        rack->ShowCounter(m_nSelected);
}

// Marks one place and unmarks the others; -1 leaves none marked. Places that lose the mark are
// repainted at once. The single view has one picture, which is marked whatever the argument.
void COccastionPage::Highlight(int nPlace)
{
    if (ThumbMode()) {
        for (int i = 0; i < 8; ++i) {
            if (i != nPlace && m_places[i].m_bHighlight) {
                m_places[i].m_bHighlight = 0;
                Repaint(m_places[i]);
            }
        }
        if (nPlace >= 0 && nPlace < 8)
            m_places[nPlace].m_bHighlight = 1;
    } else {
        m_btnFront.m_bHighlight = 1;
        Repaint(m_btnFront);
    }
    if (CCardRackSheet* rack = Rack())
        rack->ShowCounter(m_nSelected);
}

void COccastionPage::OnPlaceClicked(UINT nID)
{
    const int place = PlaceOf(nID);
    // Rejects ids that are no place and places beyond the last design: with first 4 and 9 designs,
    // place 5 would be design 9, one past the end.
    if (place < 0 || m_nFirstShown + place >= DesignCount())
        return;
    m_nSelected = m_nFirstShown + place;
    Highlight(place);
}

void COccastionPage::OnPlaceDoubleClicked(UINT nID)
{
    const int place = PlaceOf(nID);
    CViewServices* services = GetViewServices();
    if (place < 0 || services == nullptr || m_places[place].m_pProject == nullptr)
        return;
    // The design comes from m_nSelected, not from the place, so this relies on the click before it
    // having gone through OnPlaceClicked.
    CProject* design = services->GetTemplate(m_nSelected);
    if (design == nullptr)
        return;
    CCardPreviewDlg preview(nullptr);
    // The preview reads these fields while it opens, so they are filled before DoModal.
    preview.m_btnClosed.m_pProject = m_places[place].m_pProject;
    preview.m_btnOpen.m_pProject = InsidePage(design);
    preview.m_nDesign = m_nSelected;
    preview.m_nFold = m_nFold;
    preview.DoModal();
    // The preview has changed the shared zoom, and the thumbnails behind it would be drawn at the
    // wrong scale without this.
    if (g_pPageView != nullptr)
        g_pPageView->SetZoomFactor(m_dThumbZoom);
}

// Sizes the grid and the front picture from the proportions of the first design shown; the others
// on the page are taken to have the same. With no design or no window the template's layout stays.
void COccastionPage::LayoutPlaces()
{
    CViewServices* services = GetViewServices();
    CProject* first = services != nullptr ? services->GetTemplate(m_nFirstShown) : nullptr;
    if (first == nullptr || !m_hWnd)
        return;
    CProject* page0 = first->GetPage(0) != nullptr ? first->GetPage(0) : first;
    const CDoubleRect frame = page0->GetFrameRect();
    const double fw = frame.right;
    const double fh = frame.bottom;
    if (fw <= 0 || fh <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    const double cw = client.Width();
    const double ch = client.Height();
    m_bEightPlaces = (m_nFold == kFoldQuarterLandscape || m_nFold == kFoldHalfLandscape) ? 0 : 1;
    int w = 0, h = 0, gx = 10, gy = 0;
    int columns = 4;
    if (m_bEightPlaces) {
        // Five gaps of 10 surround four columns: a client 450 wide gives w = 100, and a frame of 4
        // by 5 gives h = 125. In a height of 300 the three vertical gaps are (300 - 250) / 3, cut
        // to 16.
        w = TruncateToInt((cw - 50) * 0.25);
        h = TruncateToInt(w / fw * fh);
        gy = TruncateToInt((ch - 2.0 * h) / 3);
        // Too tall for the client, so the height rules instead. In a height of 200 the rows get
        // (200 - 30) / 2 = 85, the width becomes 68, and the spare width is shared among five gaps
        // of (450 - 272) / 5, cut to 35.
        if (gy < 10) {
            h = TruncateToInt((ch - 30) * 0.5);
            w = TruncateToInt(h / fh * fw);
            gy = 10;
            gx = TruncateToInt((cw - 4.0 * w) * 0.2);
        }
    } else {
        columns = 3;
        // Four gaps of 10 surround three columns, so a client 340 wide gives places 100 wide.
        w = TruncateToInt((cw - 40) / 3);
        h = TruncateToInt(w / fw * fh);
        gy = TruncateToInt((ch - 2.0 * h) / 3);
    }
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < 2; ++r) {
            const int x = TruncateToInt((c + 1.0) * gx + double(c) * w);
            const int y = TruncateToInt((r + 1.0) * gy + double(r) * h);
            // The index runs down a column before moving right, which is what lets a scroll of two
            // designs shift the grid by exactly one column.
            m_places[2 * c + r].MoveWindow(x, y, w, h, FALSE);
        }
    }
    // The front picture keeps page 0's proportions inside the fitting area.
    CRect area;
    m_btnArea.GetWindowRect(&area);
    ScreenToClient(&area);
    const CDoubleRect page = page0->GetPageRect();
    if (page.Height() <= 0)
        return;
    const double aspect = page.Width() / page.Height();
    int ph = area.Height();
    int pw = TruncateToInt(ph * aspect);
    int px = TruncateToInt(area.left + (area.Width() - double(pw)) / 2);
    int py = area.top;
    // Landscape pages can be wider than the area at full height, and then the width rules. In an
    // area of 200 by 200 an aspect of 1.5 asks for 300, so the picture becomes 200 by 133 and is
    // moved down by 33.
    if (!m_bEightPlaces && pw > area.Width()) {
        pw = area.Width();
        ph = TruncateToInt(pw / aspect);
        px = area.left;
        py = TruncateToInt(area.top + (area.Height() - double(ph)) / 2);
    }
    m_btnFront.MoveWindow(px, py, pw, ph, FALSE);
}

// --- the rack ----------------------------------------------------------------------------

CCardRackSheet::CCardRackSheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    MapControl(CBN_SELCHANGE, kLibraryBox, &CCardRackSheet::OnLibraryChange);
    MapControl(CBN_SELCHANGE, kToneBox, &CCardRackSheet::OnToneChange);
    MapCommand(kThumbSwitch, &CCardRackSheet::OnThumbSwitch);
    MapCommand(IDOK, &CCardRackSheet::OnSelect);
    MapCommand(kGoBack, &CCardRackSheet::OnGoBack);
    MapCommand(kDelete, &CCardRackSheet::OnDelete);
    MapCommand(kPrevious, &CCardRackSheet::OnPrevious);
    MapCommand(kNext, &CCardRackSheet::OnNext);
}

CCardRackSheet::~CCardRackSheet()
{
    // Windows go before the page objects they belong to. After DoModal both calls find little left
    // to do, but they are needed when the rack was filled and never run.
    DestroyRack();
    DeletePages();
    delete m_pChosen;
}

void CCardRackSheet::DestroyRack()
{
    // The pages' windows go first; the tab row goes with the sheet's.
    for (COccastionPage* page : m_owned) {
        // Cleared first, so that no paint during the teardown follows a pointer into the designs.
        page->ClearButtons();
        if (page->m_hWnd)
            page->DestroyWindow();
    }
    m_nActive = -1;
    m_pTabs = nullptr;
    if (m_hWnd)
        DestroyWindow();
}

void CCardRackSheet::DeletePages()
{
    // The sheet's list is emptied before the objects are deleted, so it never holds a deleted
    // page. m_owned also holds pages that a library change took out of the sheet; they are deleted
    // here too.
    while (GetPageCount() > 0)
        RemovePage(GetPageCount() - 1);
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
        delete *it;
    m_owned.clear();
    // Last, when no page is left whose buttons could point at the templates.
    if (CViewServices* services = GetViewServices())
        services->FreeTemplates();
}

void CCardRackSheet::OnDestroy()
{
    // Covers a window that is destroyed without going through DestroyRack.
    for (COccastionPage* page : m_owned)
        page->ClearButtons();
    CPropertySheet::OnDestroy();
}

// Adds a page for each subfolder that has a display name and returns how many were added; 0 tells
// the caller that the library has nothing to show.
int CCardRackSheet::AddPagesOf(const CString& strLibraryFolder)
{
    int added = 0;
    for (const CString& name : LibrarySubFolders(strLibraryFolder)) {
        const CString folder = strLibraryFolder + "\\" + name;
        CString caption;
        if (!ReadDisplayName(folder, caption))
            continue;
        auto* page = new COccastionPage(caption, folder);
        // Copied once, when the page is made, so the sheet's m_nFold must be set before the pages
        // are added.
        page->m_nFold = m_nFold;
        m_owned.push_back(page);
        AddPage(page);
        ++added;
    }
    return added;
}

int CCardRackSheet::AddOccasionPages()
{
    m_nPageCount = 0;
    // The last library chosen, by folder name; OnLibraryChange writes it. The fallback below does
    // not change the stored value.
    const CString library = GetProfileString("Debug", "SKU", "Everyday");
    m_nPageCount = AddPagesOf(GreetsFolder() + "\\" + library);
    if (m_nPageCount == 0) {
        // The chosen library offers nothing: the first one that does.
        for (const CString& name : LibrarySubFolders(GreetsFolder())) {
            if (name == library)
                continue;
            m_nPageCount = AddPagesOf(GreetsFolder() + "\\" + name);
            if (m_nPageCount > 0)
                break;
        }
    }
    return m_nPageCount;
}

COccastionPage* CCardRackSheet::ActiveOccasion() const { return dynamic_cast<COccastionPage*>(GetActivePage()); }

void CCardRackSheet::FillLibraryBox()
{
    if (!m_cboLibrary.m_hWnd)
        return;
    m_cboLibrary.ResetContent();
    const CString sku = GetProfileString("Debug", "SKU", "Everyday");
    int chosen = 0;
    for (const CString& name : LibrarySubFolders(GreetsFolder())) {
        CString display;
        if (!ReadDisplayName(GreetsFolder() + "\\" + name, display))
            continue;
        // The item carries two texts: the display name to be seen and, after the tab, the folder
        // name. The spaces push the folder name to the right, and OnLibraryChange splits the text
        // at the tab.
        const int item = m_cboLibrary.AddString(display + CString(' ', 24) + "\t" + name);
        // A folder matches when its name contains the stored text, and the last match wins. An
        // empty stored text would be found in every name, so it is excluded and item 0 stays
        // chosen.
        if (!sku.IsEmpty() && name.Find(sku) >= 0)
            chosen = item;
    }
    m_cboLibrary.SetCurSel(chosen);
    m_nShownLibrary = chosen;
}

// Reads the tones of one occasion: a first line that is skipped, a line with the count, then one
// tone to a line. An empty path means the active page's folder. If the file cannot be opened, the
// list keeps what it had.
void CCardRackSheet::FillToneList(const CString& strNamePath)
{
    if (!m_cboTone.m_hWnd)
        return;
    m_nScrollPos = 0;
    CString path = strNamePath;
    if (path.IsEmpty()) {
        COccastionPage* page = ActiveOccasion();
        if (page == nullptr)
            return;
        path = page->m_strFolder + "\\name.txt";
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return;
    ReadLine(&file);
    // Text that is no number counts as 0 and leaves the list empty.
    const int count = std::atoi(ReadLine(&file));
    m_cboTone.ResetContent();
    for (int i = 0; i < count; ++i) {
        // A count larger than the lines there adds only the lines there.
        if (file.GetPosition() >= file.GetLength())
            break;
        m_cboTone.AddString(ReadLine(&file));
    }
    m_cboTone.SetCurSel(0);
    file.Close();
}

int CCardRackSheet::ScrollMaximum() const
{
    CViewServices* services = GetViewServices();
    const int count = services != nullptr ? services->GetTemplateCount() : 0;
    int maximum = 0;
    if (m_bThumbMode)
        maximum = int((count - m_dPerScreen) * 0.5 + 1.0);
    else
        maximum = count - 1;
    // Fewer designs than one screen holds scroll nowhere.
    return maximum < 0 ? 0 : maximum;
}

void CCardRackSheet::SetScrollRange(int nPosition)
{
    // The range depends on the number of loaded designs, so this has to run again after each load
    // or change of view. The values are kept even while the scroll bar has no window.
    m_nScrollMax = ScrollMaximum();
    m_nScrollPos = nPosition;
    if (m_sbDesigns.m_hWnd) {
        m_sbDesigns.SetScrollRange(0, m_nScrollMax);
        m_sbDesigns.SetScrollPos(m_nScrollPos);
    }
}

void CCardRackSheet::SetScrollFromPage()
{
    COccastionPage* page = ActiveOccasion();
    // Two designs to a column: first design 6 is position 3 in the grid, while the single view
    // uses the design number itself.
    const int position = page == nullptr ? 0 : (m_bThumbMode ? page->m_nFirstShown / 2 : page->m_nSelected);
    SetScrollRange(position);
}

void CCardRackSheet::ShowCounter(int nDesign)
{
    if (!m_stCounter.m_hWnd)
        return;
    CViewServices* services = GetViewServices();
    CString text;
    // Designs are numbered from 0 inside and from 1 for the user.
    text.Format("Design %d of %d", nDesign + 1, services != nullptr ? services->GetTemplateCount() : 0);
    m_stCounter.SetWindowText(text);
}

void CCardRackSheet::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)pScrollBar;
    int position = m_nScrollPos;
    switch (nSBCode) {
    // Line and page steps both move by one position.
    case SB_LINEUP: // line left
    case SB_PAGEUP: // page left
        if (position > 0)
            --position;
        break;
    case SB_LINEDOWN: // line right
    case SB_PAGEDOWN: // page right
        if (position < m_nScrollMax)
            ++position;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = int(nPos);
        break;
    case SB_TOP: // the left end
        position = 0;
        break;
    case SB_BOTTOM: // the right end
        position = m_nScrollMax;
        break;
    default:
        break;
    }
    // Tracking and the final release can report the same position; stopping here spares a needless
    // repaint.
    if (position == m_nScrollPos)
        return;
    m_nScrollPos = position;
    if (m_sbDesigns.m_hWnd)
        m_sbDesigns.SetScrollPos(position);
    // The bar gives a target but ScrollThumbnails takes a step, so the present first design is
    // subtracted: position 3 with first design 4 gives 2 * 3 - 4 = 2.
    if (COccastionPage* page = ActiveOccasion())
        page->ScrollThumbnails(m_bThumbMode ? 2 * position - page->m_nFirstShown : position - page->m_nFirstShown);
}

void CCardRackSheet::OnLibraryChange()
{
    const int item = m_cboLibrary.GetCurSel();
    if (item < 0)
        return;
    CString text;
    m_cboLibrary.GetLBText(item, text);
    // The part behind the tab is the folder name that FillLibraryBox put there.
    const CString folder = text.Mid(text.Find('\t') + 1);
    // The new library's occasions join behind the shown ones; a library
    // without any leaves the rack, the box and "SKU" as they were.
    const int shown = GetPageCount();
    if (AddPagesOf(GreetsFolder() + "\\" + folder) == 0) {
        CString wanted = text.Left(text.Find('\t'));
        wanted.TrimRight();
        CString kept;
        if (m_nShownLibrary >= 0 && m_nShownLibrary < m_cboLibrary.GetCount())
            m_cboLibrary.GetLBText(m_nShownLibrary, kept);
        kept = kept.Left(kept.Find('\t'));
        kept.TrimRight();
        // The box already shows the refused library, so the selection is set back before the
        // message appears.
        m_cboLibrary.SetCurSel(m_nShownLibrary);
        CString message;
        message.Format("The card library %s holds no occasions. The cards of %s stay shown.", LPCSTR(wanted),
                       LPCSTR(kept));
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
        return;
    }
    WriteProfileString("Debug", "SKU", folder);
    m_nShownLibrary = item;
    // The number of old pages is also the index of the first new one. Activating it before the old
    // pages go means the sheet is never without an active page, and its activation loads the new
    // designs.
    SetActivePage(shown);
    for (int i = 0; i < shown; ++i) {
        // The index stays 0 because each removal moves the rest forward. The removed page object
        // lives on in m_owned, so its pointers into the former designs are cleared.
        if (auto* old = dynamic_cast<COccastionPage*>(GetPage(0)))
            old->ClearButtons();
        RemovePage(0);
    }
    LayoutRack();
}

void CCardRackSheet::OnToneChange()
{
    COccastionPage* page = ActiveOccasion();
    const int item = m_cboTone.GetCurSel();
    if (page == nullptr || item < 0)
        return;
    CString tone;
    m_cboTone.GetLBText(item, tone);
    page->SetTone(tone);
    // SetTone changed the number of designs and went back to the first, so range, position and
    // counter all follow it.
    SetScrollFromPage();
    ShowCounter(0);
}

void CCardRackSheet::OnThumbSwitch()
{
    m_bThumbMode = m_chkThumbs.GetCheck() != 0 ? 1 : 0;
    // Must be written before UpdateThumbMode, because the pages read the mode from the profile and
    // not from m_bThumbMode.
    WriteProfileInt("Preference", "Thumb", m_bThumbMode);
    if (COccastionPage* page = ActiveOccasion())
        page->UpdateThumbMode();
    SetScrollFromPage();
}

void CCardRackSheet::OnSelect()
{
    COccastionPage* page = ActiveOccasion();
    CViewServices* services = GetViewServices();
    CProject* design = page != nullptr && services != nullptr ? services->GetTemplate(page->m_nSelected) : nullptr;
    if (design == nullptr) {
        MessageBeep(0); // nothing shown to choose
        return;
    }
    delete m_pChosen;
    // A copy is taken because DoModal frees the loaded templates before it returns. The sheet
    // holds the copy and deletes it when another is chosen or the sheet ends.
    m_pChosen = static_cast<CProject*>(design->Clone());
    EndDialog(IDOK);
}

void CCardRackSheet::OnGoBack() { EndDialog(IDCANCEL); }

void CCardRackSheet::OnDelete()
{
    COccastionPage* page = ActiveOccasion();
    CViewServices* services = GetViewServices();
    if (page == nullptr || services == nullptr)
        return;
    CString tone;
    if (m_cboTone.m_hWnd && m_cboTone.GetCurSel() >= 0)
        m_cboTone.GetLBText(m_cboTone.GetCurSel(), tone);
    // Deletion is refused for any other tone, and also when no tone is selected, since the text is
    // then empty.
    if (tone != "All") {
        AfxMessageBox("Deletion of templates is only available when Tone is 'All'.  Please change Tone to 'All'",
                      MB_OK);
        return;
    }
    CProject* design = services->GetTemplate(page->m_nSelected);
    if (design == nullptr) {
        MessageBeep(0);
        return;
    }
    // Name and path are taken as own strings, because the design they come from is freed before
    // they are used.
    const CString name = design->GetName();
    CString question;
    // The resource string is used as a format with one %s; the literal stands in when the resource
    // is missing.
    const char* format = AfxFindStringResource(5005);
    question.Format(format ? format : "Are you sure you want to delete template %s?", LPCSTR(name));
    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Clears the pointers before the templates they lead to are freed.
    page->ClearButtons();
    const CString path = services->GetTemplatePath();
    services->FreeTemplates();
    // Every design of the database, not only the filtered ones, is written
    // back; a database that could not be read is never written over.
    if (services->LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", -1), path).IsEmpty()) {
        EndDialog(IDCANCEL);
        return;
    }
    // Works by name, so designs that share the name are removed together.
    services->RemoveTemplatesNamed(name);
    services->SaveTemplates(path);
    services->FreeTemplates();
    // The templates are freed and the buttons empty, so the rack has nothing left to show and
    // closes without a choice.
    EndDialog(IDCANCEL);
}

void CCardRackSheet::OnPrevious()
{
    COccastionPage* page = ActiveOccasion();
    // One column back in the grid, one design in the single view.
    if (page != nullptr && page->m_nFirstShown > 0)
        page->ScrollThumbnails(m_bThumbMode ? -2 : -1);
}

void CCardRackSheet::OnNext()
{
    COccastionPage* page = ActiveOccasion();
    if (page == nullptr)
        return;
    const int count = page->DesignCount();
    // In the grid the view moves on while a design stands at the eighth place: with first 0, eight
    // designs still move and seven do not.
    if (m_bThumbMode ? page->m_nFirstShown + 7 < count : page->m_nFirstShown + 1 < count)
        page->ScrollThumbnails(m_bThumbMode ? 2 : 1);
}

void CCardRackSheet::CreateExtraControls()
{
    // A light copy of the sheet's font; its text height sizes the rows.
    LOGFONT lf;
    if (CFont* font = GetFont())
        font->GetLogFont(&lf);
    lf.lfWeight = 300;
    // The font object may hold a font from an earlier call, which has to go before a new one is
    // made.
    m_fontLight.DeleteObject();
    m_fontLight.CreateFontIndirect(&lf);
    int h = 0;
    if (CDC* dc = GetDC()) {
        CFont* old = dc->SelectObject(&m_fontLight);
        TEXTMETRIC tm;
        if (dc->GetTextMetrics(&tm))
            h = int(tm.tmHeight);
        // The old font goes back before the DC is released, since m_fontLight must not stay
        // selected in it.
        dc->SelectObject(old);
        ReleaseDC(dc);
    }
    m_nTextHeight = h;
    CRect outer;
    GetWindowRect(&outer);
    // Takes offsets from the window's outer corner and returns client coordinates, which Create
    // expects. The controls at the left are thus placed against the frame, title bar included.
    auto place = [&](int l, int t, int r, int b) {
        CRect rect(outer.left + l, outer.top + t, outer.left + r, outer.top + b);
        ScreenToClient(&rect);
        return rect;
    };
    m_stLibrary.Create("Card Library:", WS_CHILD | WS_VISIBLE | SS_LEFT, place(10, 60 - h, 110, 60), this);
    // The rectangle's height covers the opened list too, not just the closed box.
    m_cboLibrary.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, place(10, 60, 110, 185), this,
                        kLibraryBox);
    m_stTone.Create("Tone of Card:", WS_CHILD | WS_VISIBLE | SS_LEFT, place(10, 120 - h, 110, 120), this);
    m_cboTone.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, place(10, 120, 110, 245), this,
                     kToneBox);
    m_chkThumbs.Create("Thumbnails", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, place(10, 170, 110, 170 + h), this,
                       kThumbSwitch);
    // Made only when the profile's "DevOnly" is set; otherwise m_btnDelete has no window, which is
    // why the font loop tests each one.
    if (GetProfileInt("Debug", "DevOnly", 0) != 0)
        m_btnDelete.Create("D", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, place(10, 385 - h, 60, 385), this, kDelete);
    CRect client;
    GetClientRect(&client);
    // Centres a row 341 wide: a window 741 wide gives x0 = 200, so the scroll bar runs from 185 to
    // 340 and the counter from 350 to 450.
    const int x0 = int(std::floor((outer.Width() - 341) / 2.0));
    const int b = client.Height();
    // The row's text line is centred on the hidden Cancel button.
    int y = b - 30 - h / 2;
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) {
        CRect r;
        cancel->GetWindowRect(&r);
        ScreenToClient(&r);
        y = r.top + (r.Height() - h) / 2;
    }
    m_sbDesigns.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(x0 - 15, y + 15, x0 + 140, y + 15 + h), this,
                       kScrollBar);
    m_stCounter.Create("", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(x0 + 150, y + 15, x0 + 250, y + 15 + h), this);
    m_btnPrev.Create("<<", WS_CHILD | BS_OWNERDRAW, CRect(x0 + 259, b - 34, x0 + 295, b - 4), this, kPrevious);
    m_btnNext.Create(">>", WS_CHILD | BS_OWNERDRAW, CRect(x0 + 305, b - 34, x0 + 341, b - 4), this, kNext);
    m_btnGoBack.Create("<<", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(15, b - 57, 70, b - 7), this, kGoBack);
    m_btnPrev.LoadBitmaps("PREVUP", "PREVUP");
    m_btnPrev.SetSize(28, 26);
    m_btnNext.LoadBitmaps("NEXTUP", "NEXTUP");
    m_btnNext.SetSize(28, 26);
    // Made but never shown: the scroll bar pages through the designs.
    m_btnPrev.ShowWindow(SW_HIDE);
    m_btnNext.ShowWindow(SW_HIDE);
    m_btnGoBack.SetCaption("Go Back", "GOBACKUP");
    m_btnGoBack.LoadBitmaps("GOBACKUP", "GOBACKUP");
    m_btnGoBack.SetSize(32, 32);
    for (CWnd* w : std::initializer_list<CWnd*>{&m_stLibrary, &m_cboLibrary, &m_stTone, &m_cboTone, &m_chkThumbs,
                                                &m_btnDelete, &m_sbDesigns, &m_stCounter, &m_btnPrev, &m_btnNext,
                                                &m_btnGoBack}) {
        if (w->m_hWnd)
            w->SetFont(&m_fontLight, FALSE);
    }
    m_bThumbMode = GetProfileInt("Preference", "Thumb", 1) != 0 ? 1 : 0;
    m_chkThumbs.SetCheck(m_bThumbMode);
    // The controls exist from here on, and DoModal can fill them.
    m_bControls = true;
}

BOOL CCardRackSheet::OnInitDialog()
{
    // Room for the rack's own column at the left and its row below: the
    // window grows and the page area moves with the tab row before the
    // first page is made, so that page stands where every later one will.
    if (m_hWnd != nullptr) {
        m_hWnd->resize(m_hWnd->width() + 120, m_hWnd->height() + 20);
        CRect page = GetPageRect();
        page.OffsetRect(120, 20);
        SetPageRect(page);
        if (QTabBar* tabs = GetTabControl())
            tabs->move(tabs->x() + 120, tabs->y() + 20);
        LayoutRack();
    }
    // The base call comes last because it makes the first page, which takes its place from the
    // page area set above.
    return CPropertySheet::OnInitDialog();
}

// Sets the tab row and the page area to fixed offsets, keeping the page's width and bottom.
// Calling it again gives the same result, so it can run after every change of pages.
void CCardRackSheet::LayoutRack()
{
    QTabBar* tabs = GetTabControl();
    if (tabs == nullptr)
        return;
    const int mx = 7;
    const int my = 7;
    const CRect page = GetPageRect();
    tabs->setGeometry(mx + 120, my, page.Width() + 3, tabs->height());
    // The sheet places every page it activates in its page area.
    SetPageRect(CRect(mx + 121, tabs->height() + my, mx + 121 + page.Width(), page.bottom));
}

int CCardRackSheet::DoModal()
{
    m_dPerScreen = (m_nFold == kFoldQuarterLandscape || m_nFold == kFoldHalfLandscape) ? 6.0 : 8.0;
    m_bThumbMode = GetProfileInt("Preference", "Thumb", 1) != 0 ? 1 : 0;
    // Reset here so that an end left over from an earlier run does not close this one.
    m_bEnded = false;
    m_nResult = kCardRackNoWindow;
    // The rack belongs to the window that opened it and stays above it.
    QWidget* ownerWidget = AfxSafeOwnerWidget(m_pParentWnd);
    CWnd* owner = CWnd::FromHandlePermanent(ownerWidget);
    // Remembered so that an owner which was disabled beforehand is not enabled at the end.
    const BOOL ownerWasEnabled = owner != nullptr && owner->m_hWnd != nullptr && owner->IsWindowEnabled();
    if (!Create(owner, WS_POPUP | WS_CAPTION | WS_SYSMENU)) {
        m_nResult = kCardRackNoWindow;
        return m_nResult;
    }
    // The window exists, so an end without an answer now counts as a cancel and no longer as a
    // failure to open.
    m_nResult = IDCANCEL;
    // Held in an optional so that the scope can be ended at a chosen point, after the owner is
    // enabled again.
    std::optional<CModalScope> modal;
    modal.emplace(m_hWnd, ownerWidget);
    CenterWindow();
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->ShowWindow(SW_HIDE);
    if (CWnd* apply = GetDlgItem(int(ID_APPLY_NOW)))
        apply->ShowWindow(SW_HIDE);
    // Select and Help go 20 pixels below Help's place.
    CWnd* help = GetDlgItem(int(IDHELP));
    CRect helpRect;
    if (help != nullptr) {
        // Read before either button moves, as both are placed from Help's first position.
        help->GetWindowRect(&helpRect);
        ScreenToClient(&helpRect);
    }
    CRect client;
    GetClientRect(&client);
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->SetWindowText("Select");
        CRect r;
        ok->GetWindowRect(&r);
        ScreenToClient(&r);
        const int top = help != nullptr ? helpRect.top + 20 : r.top + 20;
        ok->MoveWindow(client.right - 10 - r.Width(), top, r.Width(), r.Height());
    }
    // In a client 600 wide with both buttons 75 wide, Select spans 515 to 590 and Help 425 to 500.
    if (help != nullptr)
        help->MoveWindow(client.right - helpRect.Width() - 25 - helpRect.Width(), helpRect.top + 20,
                         helpRect.Width(), helpRect.Height());
    // A page activated during creation found no controls to fill, so the lists, the scroll range
    // and the counter are filled now.
    CreateExtraControls();
    FillLibraryBox();
    FillToneList("");
    SetScrollFromPage();
    if (COccastionPage* page = ActiveOccasion())
        ShowCounter(page->m_nSelected);
    if (owner != nullptr && owner->m_hWnd != nullptr && ownerWasEnabled)
        owner->EnableWindow(FALSE);
    LayoutRack();

    CSeamRequest request;
    request.kind = SeamKind::Dialog;
    request.caption = m_strCaption;
    request.pDialog = this;
    int answer = IDCANCEL;
    // A test stands in for the user: the rack is up before it answers.
    if (CUiSeam::Pending() > 0) {
        ShowWindow(SW_SHOWNORMAL);
        m_hWnd->activateWindow();
    }
    if (CUiSeam::Answer(request, answer)) {
        // An answer that ran one of the rack's own handlers has already set the result, and it
        // must not be overwritten.
        if (!m_bEnded)
            m_nResult = answer;
    } else {
        RunMessageLoop(ownerWidget);
    }
    const int result = m_nResult;
    // Ends the windows before their objects. The result was read first, so nothing in the teardown
    // can alter it.
    DestroyRack();
    DeletePages();
    if (owner != nullptr && owner->m_hWnd != nullptr && ownerWasEnabled)
        owner->EnableWindow(TRUE);
    modal.reset(); // the owner has the focus again
    return result;
}

void CCardRackSheet::RunMessageLoop(QWidget* ownerWidget)
{
    // The owner can be deleted while the loop runs; the guarded pointer then turns null instead of
    // dangling.
    const QPointer<QWidget> owner(ownerWidget);
    QEventLoop loop;
    // The level this loop will have once it runs. The idle handler compares against it to
    // recognise loops started on top of the rack.
    const int level = QThread::currentThread()->loopLevel() + 1;
    bool shown = false;
    // The dispatcher is about to wait: nothing is waiting for the rack. A
    // dialog over the rack waits in a loop of its own, which is not the
    // rack's idle time.
    auto idle = [&]() {
        if (QThread::currentThread()->loopLevel() != level)
            return;
        // Ends the loop when the rack has ended, lost its window or been hidden. "shown" is needed
        // because the window is still hidden at the first idle moment, which must not count as
        // closed.
        if (m_bEnded || m_hWnd == nullptr || (shown && !m_hWnd->isVisible())) {
            loop.exit(0);
            return;
        }
        // The owner is told that a dialog is idle, as the platform's own dialog loop does, unless
        // its style declines the message.
        if (CWnd* wnd = owner ? CWnd::FromHandlePermanent(owner.data()) : nullptr;
            wnd != nullptr && (wnd->GetStyle() & DS_NOIDLEMSG) == 0)
            wnd->SendMessage(WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
        // The window appears at the first idle moment, after the messages already waiting have
        // been handled.
        if (!shown && m_hWnd != nullptr) {
            shown = true;
            ShowWindow(SW_SHOWNORMAL);
            m_hWnd->activateWindow();
        }
    };
    QMetaObject::Connection waiting;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        waiting = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, idle);
    // Windows that end the rack outside the loop's notice (a window closed
    // by its owner's end) end the loop too.
    QMetaObject::Connection gone;
    if (m_hWnd != nullptr)
        gone = QObject::connect(m_hWnd, &QObject::destroyed, &loop, [&loop]() { loop.exit(0); });
    const int code = loop.exec();
    // Both handlers refer to locals of this call, so they are cut off before it returns.
    QObject::disconnect(waiting);
    QObject::disconnect(gone);
    if (!m_bEnded && m_hWnd != nullptr) {
        // The application is quitting: the rack ends as Go Back would, and
        // the quit goes on to the loops below.
        m_nResult = IDCANCEL;
        // Queued, so that it runs once this loop has been left and reaches the loops beneath with
        // the same exit code.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [code]() { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    }
}

// --- the card preview --------------------------------------------------------------------

namespace {
// Indexed by m_bClosedShown: the text names what a press will do, so a closed card offers "&Open".
const char* const kSwitchTexts[2] = {"&Close", "&Open"};
} // namespace

CCardPreviewDlg::CCardPreviewDlg(CWnd* pParent) : CDialog(319, pParent)
{
    MapCommand(1017, &CCardPreviewDlg::OnSwitch);
    MapCommand(1178, &CCardPreviewDlg::OnOpenPicture);
    MapCommand(1037, &CCardPreviewDlg::OnClosedPicture);
}

void CCardPreviewDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1017, m_btnSwitch);
    DDX_Control(pDX, 1178, m_btnOpen);
    DDX_Control(pDX, 1037, m_btnClosed);
    DDX_Text(pDX, 1038, m_strFront);
    DDX_Text(pDX, 1205, m_strInside);
}

BOOL CCardPreviewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bClosedShown = 1;
    m_btnSwitch.SetWindowText(kSwitchTexts[1]);
    // Set before the first paint, so both pictures are drawn without the stamp path.
    m_btnOpen.m_bUseStamp = 0;
    m_btnClosed.m_bUseStamp = 0;
    // FindFieldText leaves its text alone when the field is missing, so both are emptied first.
    m_strFront.Empty();
    m_strInside.Empty();
    FindFieldText(m_btnClosed.m_pProject, "Sentiment1", m_strFront);
    FindFieldText(m_btnOpen.m_pProject, "Sentiment3", m_strInside);
    CViewServices* services = GetViewServices();
    CProject* design = services != nullptr ? services->GetTemplate(m_nDesign) : nullptr;
    CProject* page0 = design != nullptr ? design->GetPage(0) : nullptr;
    // The height is a divisor below. With an unknown fold or no page the closed picture keeps the
    // template's place and m_dClosedZoom is not worked out.
    if (page0 != nullptr && page0->GetPageRect().Height() > 0 && m_nFold >= 0 && m_nFold <= 5) {
        const CDoubleRect r = page0->GetPageRect();
        CRect o;
        m_btnOpen.GetWindowRect(&o);
        ScreenToClient(&o);
        const int cw = o.Width();
        const int ch = o.Height();
        int h = ch;
        // The closed card is fitted into the open card's place at full height and centred: in 300
        // by 200 a page of 4 by 5 becomes 160 wide and starts 70 from the left.
        int w = TruncateToInt(r.Width() / r.Height() * h);
        int left = TruncateToInt(o.left + (cw - double(w)) * 0.5);
        int top = TruncateToInt(o.top + (ch - double(h)) * 0.5);
        // A landscape page that sticks out on the left is fitted by width instead: in 300 by 200 a
        // page of 8 by 4 would be 400 wide, so it becomes 300 by 150 and moves down 25.
        if ((m_nFold == kFoldQuarterLandscape || m_nFold == kFoldHalfLandscape) && left < o.left) {
            w = cw;
            h = TruncateToInt(w / r.Width() * r.Height());
            left = TruncateToInt(o.left + (cw - double(w)) * 0.5);
            top = TruncateToInt(o.top + (ch - double(h)) * 0.5);
        }
        m_btnClosed.MoveWindow(left, top, w, h, FALSE);
        if (g_pPageView != nullptr) {
            const CSize ppi = g_pPageView->GetPixelsPerInch();
            if (ppi.cy > 0)
                m_dClosedZoom = double(h) / ppi.cy / r.Height();
        }
    }
    StoreZoom();
    // Brings the two verses found above into the edit boxes, which were attached by the first
    // exchange.
    UpdateData(FALSE);
    return TRUE;
}

// Puts the zoom for the card now shown into the page view. Closed and open pictures differ in size
// and share that one value, so this has to follow every change of m_bClosedShown.
void CCardPreviewDlg::StoreZoom()
{
    if (g_pPageView == nullptr)
        return;
    if (m_bClosedShown) {
        if (m_dClosedZoom > 0)
            g_pPageView->SetZoomFactor(m_dClosedZoom);
        return;
    }
    // The open card fills its place as far as its page allows.
    CProject* open = m_btnOpen.m_pProject;
    if (open == nullptr || !m_btnOpen.m_hWnd)
        return;
    const CDoubleRect page = open->GetPageRect();
    const CSize ppi = g_pPageView->GetPixelsPerInch();
    CRect client;
    m_btnOpen.GetClientRect(&client);
    if (page.Width() <= 0 || page.Height() <= 0 || ppi.cx <= 0 || ppi.cy <= 0)
        return;
    // The smaller of the two fits, so the page stays inside its place both ways.
    g_pPageView->SetZoomFactor(std::min(double(client.Width()) / ppi.cx / page.Width(),
                                        double(client.Height()) / ppi.cy / page.Height()));
}

void CCardPreviewDlg::OnSwitch()
{
    m_bClosedShown = m_bClosedShown ? 0 : 1;
    m_btnSwitch.SetWindowText(kSwitchTexts[m_bClosedShown]);
    if (m_bClosedShown) {
        m_btnOpen.ShowWindow(SW_HIDE);
        m_btnClosed.ShowWindow(SW_SHOW);
        StoreZoom();
        return;
    }
    m_btnClosed.ShowWindow(SW_HIDE);
    CViewServices* services = GetViewServices();
    // The page is looked up again by design number, so the open picture follows the templates as
    // they are loaded now.
    if (CProject* design = services != nullptr ? services->GetTemplate(m_nDesign) : nullptr)
        m_btnOpen.m_pProject = InsidePage(design);
    // Stored before the open picture is shown, so that its first paint already has the right
    // scale.
    StoreZoom();
    m_btnOpen.ShowWindow(SW_SHOW);
}

void CCardPreviewDlg::OnOpenPicture()
{
    // With the open card in view the flag is 0, so the flip gives 1 and agrees with the windows
    // shown below.
    m_bClosedShown = m_bClosedShown ? 0 : 1;
    m_btnSwitch.SetWindowText(kSwitchTexts[m_bClosedShown]);
    m_btnOpen.ShowWindow(SW_HIDE);
    m_btnClosed.ShowWindow(SW_SHOW);
    StoreZoom();
}
