/*
 * Keeps a list of borrowed pages, shows one at a time inside a tabbed Qt dialog and ends with a
 * result code. Tab clicks, page removal and the first display all go through SetActivePage, which
 * asks the old page for leave before it makes and shows the new one. DoModal and Create both build
 * the widgets with BuildSheet and then call OnInitDialog, so at least one page must be added
 * before either. The buttons, Escape and closing the window arrive as WM_COMMAND and run the
 * handlers mapped in the constructor; OK and Cancel finish in EndDialog.
 */
#include "CPropertySheet.h"
#include "CControls.h"
#include "CUiSeam.h"
#include "CWinApp.h"
#include "CWndWidget.h"
#include "DialogTemplate.h"
#include "ModalOwner.h"
#include "ResourceIds.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// Qt calls reject() for Escape and for the window's close button. Sending it on as a Cancel
// command lets the pages' OnCancel run before the sheet ends; EndDialog then uses done() or
// hide(), so this is not entered again.
class CSheetWidget : public QDialog {
public:
    explicit CSheetWidget(QWidget* parent) : QDialog(parent) {}
    void reject() override
    {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(this)) {
            pWnd->SendMessage(WM_COMMAND, MAKELONG(WORD(IDCANCEL), WORD(BN_CLICKED)), 0);
            return;
        }
        QDialog::reject();
    }
};

struct SheetButton {
    UINT id;
    const char* text;
};
// In order from left to right; LayoutSheet walks the table backwards from the right edge.
const SheetButton kButtons[] = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply Now"}, {UINT(IDHELP), "&Help"}};

} // namespace

// CPropertyPage

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate, nullptr)
{
    // A caption id given by the caller wins over the template's caption; with neither, the caption
    // stays empty.
    if (nIDCaption)
        m_strCaption.LoadString(nIDCaption);
    else if (const CDialogTemplate* t = AfxFindDialogTemplate(nIDTemplate))
        m_strCaption = t->caption;
}

QWidget* CPropertyPage::CreateWidget(QWidget* parent) { return new CWndWidget(this, parent); }

BOOL CPropertyPage::CreatePage(CWnd* pSheet)
{
    // A page keeps its window when the user leaves it, so coming back does not run OnInitDialog
    // again and the controls keep their contents.
    if (m_hWnd)
        return TRUE;
    m_pParentWnd = pSheet;
    if (!CreateFromTemplate(pSheet ? pSheet->m_hWnd : nullptr))
        return FALSE;
    // A page is always a child of its sheet, whatever its template says.
    m_dwStyle = (m_dwStyle & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD;
    // The local copy keeps the flag readable even if OnInitDialog deletes the page. It must be
    // tested before m_hWnd, which is a member of the page.
    std::shared_ptr<bool> alive = m_alive;
    OnInitDialog();
    return *alive && m_hWnd != nullptr;
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }

// UpdateData fetches the controls into the members and fails when a value does not validate; that
// FALSE keeps the page active and the sheet open.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// Nothing is fetched here: OnKillActive has done that already, when the page was left or just
// before the sheet's loop over the pages.
void CPropertyPage::OnOK() { m_bChanged = FALSE; }

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnApply()
{
    // Going through OnOK means that a page which stores its data there does the same for Apply.
    OnOK();
    return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bChanged = bChanged;
    if (m_pSheet) {
        if (CWnd* apply = m_pSheet->GetDlgItem(int(ID_APPLY_NOW)))
            apply->EnableWindow(bChanged);
    }
}

void CPropertyPage::CancelToClose()
{
    // OK keeps its id when it is renamed, so "Close" still runs the sheet's OnOK.
    if (!m_pSheet)
        return;
    if (CWnd* ok = m_pSheet->GetDlgItem(IDOK))
        ok->SetWindowText("Close");
    if (CWnd* cancel = m_pSheet->GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
}

// CPropertySheet

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd), m_nSelectPage(iSelectPage)
{
    MapCommand(IDOK, &CPropertySheet::OnOK);
    MapCommand(IDCANCEL, &CPropertySheet::OnCancel);
    MapCommand(ID_APPLY_NOW, &CPropertySheet::OnApplyNow);
    MapCommand(UINT(IDHELP), &CPropertySheet::OnHelp);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet("", pParentWnd, iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
}

CPropertySheet::~CPropertySheet()
{
    // Pages belong to the caller; their windows go with the sheet's.
    for (CPropertyPage* page : m_pages) {
        // Each page still in the list is used here, so it must outlive the sheet or be removed
        // first. Page windows go before the sheet's own window, which contains them.
        if (page->m_hWnd)
            page->DestroyWindow();
        page->m_pSheet = nullptr;
    }
    if (m_hWnd)
        DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    // A sheet that is already built gets the tab at once; the page's window waits for its
    // activation.
    if (m_pTabs)
        m_pTabs->addTab(pPage->m_strCaption.ToQString());
}

// A page that is not in the list gives -1, which the index version ignores.
void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[size_t(nPage)];
    if (page->m_hWnd)
        page->DestroyWindow();
    page->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
    if (m_pTabs) {
        // Removing a tab can change the current one. Without the blocker that signal would reach
        // SetActivePage while m_nActive still holds an index from before the removal.
        QSignalBlocker block(m_pTabs);
        m_pTabs->removeTab(nPage);
    }
    // With -1 set first, SetActivePage neither takes the new page for the active one nor asks the
    // removed page for leave. The page that slid into the gap is chosen, or the last one: removing
    // index 2 of 3 activates 1.
    if (m_nActive == nPage) {
        m_nActive = -1;
        if (m_hWnd && !m_pages.empty())
            SetActivePage(nPage < GetPageCount() ? nPage : GetPageCount() - 1);
    } else if (m_nActive > nPage) {
        // Keeps the index on the same page: with page 2 active, removing page 0 makes it 1.
        --m_nActive;
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[size_t(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == pPage)
            return int(i);
    }
    return -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    CPropertyPage* next = GetPage(nPage);
    if (!next)
        return FALSE;
    // Without a window the index is only remembered; OnInitDialog activates that page later.
    if (!m_hWnd) {
        m_nSelectPage = UINT(nPage);
        return TRUE;
    }
    if (nPage == m_nActive)
        return TRUE;
    if (CPropertyPage* current = GetActivePage()) {
        if (!current->OnKillActive()) {
            // After a click the tab bar already shows the new tab, so it is set back to the page
            // that refused.
            if (m_pTabs) {
                QSignalBlocker block(m_pTabs);
                m_pTabs->setCurrentIndex(m_nActive);
            }
            return FALSE;
        }
        current->ShowWindow(SW_HIDE);
    }
    if (!next->CreatePage(this))
        return FALSE;
    // Must come before SetPageRect, which places whatever page m_nActive names. The page is placed
    // and told of its activation while still hidden, so it appears in its final state.
    m_nActive = nPage;
    SetPageRect(m_rectPage);
    if (m_pTabs) {
        QSignalBlocker block(m_pTabs);
        m_pTabs->setCurrentIndex(nPage);
    }
    next->OnSetActive();
    next->ShowWindow(SW_SHOW);
    return TRUE;
}

void CPropertySheet::SetPageRect(const CRect& rect)
{
    m_rectPage = rect;
    if (CPropertyPage* page = GetActivePage(); page && page->m_hWnd)
        page->m_hWnd->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT)
{
    m_strCaption = lpszText;
    if (m_hWnd)
        m_hWnd->setWindowTitle(m_strCaption.ToQString());
}

QWidget* CPropertySheet::CreateWidget(QWidget* parent) { return new CSheetWidget(parent); }

BOOL CPropertySheet::BuildSheet(QWidget* parent)
{
    if (m_hWnd || m_pages.empty())
        return FALSE;
    m_dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    QWidget* widget = CreateWidget(parent);
    AttachWidget(widget, 0, m_dwStyle);
    widget->setWindowTitle(m_strCaption.ToQString());
    widget->setFont(AfxDialogFont("MS Sans Serif", 8));
    m_pTabs = new QTabBar(widget);
    m_pTabs->setDrawBase(true);
    for (CPropertyPage* page : m_pages)
        m_pTabs->addTab(page->m_strCaption.ToQString());
    // Connected only after the tabs are in: the first tab added becomes current and would
    // otherwise activate page 0 ahead of the chosen start page.
    QObject::connect(m_pTabs, &QTabBar::currentChanged, widget, [this](int index) { SetActivePage(index); });
    const CSize bu = AfxGetDialogBaseUnits("MS Sans Serif", 8);
    for (const SheetButton& b : kButtons) {
        QWidget* button = AfxCreateControlWidget("BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                                                               (b.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                                 b.text, widget);
        button->setProperty("vm_ctrlid", b.id);
        button->resize((50 * bu.cx + 2) / 4, (14 * bu.cy + 4) / 8);
    }
    if (CWnd* apply = GetDlgItem(int(ID_APPLY_NOW)))
        apply->EnableWindow(FALSE);
    LayoutSheet();
    return TRUE;
}

void CPropertySheet::LayoutSheet()
{
    // The page area fits the largest page template; the tabs sit above it
    // and the buttons below at the right, 7 dialog units from the edges.
    const CSize bu = AfxGetDialogBaseUnits("MS Sans Serif", 8);
    int cx = 0, cy = 0;
    for (CPropertyPage* page : m_pages) {
        // Width and height are taken separately: templates of 200 by 100 and 150 by 180 units give
        // an area of 200 by 180. A page whose template is not found adds nothing.
        if (const CDialogTemplate* t = AfxFindDialogTemplate(page->GetTemplateID())) {
            cx = std::max(cx, (t->cx * bu.cx + 2) / 4);
            cy = std::max(cy, (t->cy * bu.cy + 4) / 8);
        }
    }
    const int margin = (7 * bu.cx + 2) / 4;
    const int tabHeight = m_pTabs->sizeHint().height();
    m_pTabs->setGeometry(margin, margin, cx, tabHeight);
    m_rectPage = CRect(margin, margin + tabHeight, margin + cx, margin + tabHeight + cy);
    // A dialog unit is a quarter of the base width and an eighth of the base height; the added
    // half rounds to nearest. With base units of 6 by 13, 50 by 14 units become 75 by 23 pixels.
    const int buttonH = (14 * bu.cy + 4) / 8;
    const int buttonW = (50 * bu.cx + 2) / 4;
    const int gap = (6 * bu.cx + 2) / 4;
    const int y = m_rectPage.bottom + margin;
    int x = m_rectPage.right;
    // Help ends at the page area's right edge and the others follow to its left. With 75-pixel
    // buttons and a gap of 9, Help starts at right - 75 and Apply Now at right - 159.
    for (auto it = std::rbegin(kButtons); it != std::rend(kButtons); ++it) {
        CWnd* button = GetDlgItem(int(it->id));
        if (!button)
            continue;
        x -= buttonW;
        button->MoveWindow(x, y, buttonW, buttonH);
        x -= gap;
    }
    m_hWnd->resize(m_rectPage.right + margin, y + buttonH + margin);
}

BOOL CPropertySheet::OnInitDialog()
{
    // A start page past the end falls back to the first: 5 with three pages gives 0.
    const int first = int(m_nSelectPage) < GetPageCount() ? int(m_nSelectPage) : 0;
    return SetActivePage(first);
}

int CPropertySheet::DoModal()
{
    m_bModal = true;
    m_bEnded = false;
    m_nResult = IDCANCEL;
    QWidget* parent = AfxSafeOwnerWidget(m_pParentWnd);
    if (!BuildSheet(parent)) {
        m_bModal = false;
        return -1;
    }
    const CModalScope modal(m_hWnd, parent);
    OnInitDialog();
    CenterWindow(m_pParentWnd);
    auto* dialog = static_cast<QDialog*>(m_hWnd);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    CSeamRequest request;
    request.kind = SeamKind::Dialog;
    request.caption = m_strCaption;
    request.pDialog = this;
    int answer = IDCANCEL;
    // Asked once the sheet is on screen, so that an action can work its controls. OnInitDialog may
    // already have ended the sheet, hence the m_bEnded tests.
    if (CUiSeam::Answer(request, answer)) {
        if (!m_bEnded && (answer == IDOK || answer == IDCANCEL))
            SendMessage(WM_COMMAND, MAKELONG(WORD(answer), WORD(BN_CLICKED)), 0);
        // Still open after OK means that a page refused it, so the result is Cancel; an answer
        // other than OK is returned as it is.
        if (!m_bEnded)
            EndDialog(answer == IDOK ? IDCANCEL : answer);
    } else if (!m_bEnded) {
        // Tells EndDialog that there is an event loop to leave.
        m_bInExec = true;
        dialog->exec();
        m_bInExec = false;
    }
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd)
            page->DestroyWindow();
    }
    // The page objects stay in the list, so with these reset the sheet can be run again. The tab
    // bar is a child of the sheet's widget and goes with it.
    m_nActive = -1;
    m_pTabs = nullptr;
    DestroyWindow();
    m_bModal = false;
    return m_nResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    m_pParentWnd = pParentWnd;
    if (!BuildSheet(pParentWnd && pParentWnd->m_hWnd ? pParentWnd->m_hWnd->window() : nullptr))
        return FALSE;
    OnInitDialog();
    if (dwStyle & WS_VISIBLE)
        m_hWnd->show();
    return TRUE;
}

void CPropertySheet::EndDialog(int nEndID)
{
    m_nResult = nEndID;
    m_bEnded = true;
    // Inside exec, done() leaves the loop. A modal sheet outside it, in OnInitDialog or under a
    // seam answer, only has m_bEnded set for DoModal to see. A modeless sheet is hidden and keeps
    // its window.
    if (m_bInExec)
        static_cast<QDialog*>(m_hWnd)->done(nEndID);
    else if (!m_bModal && m_hWnd)
        m_hWnd->hide();
}

void CPropertySheet::OnOK()
{
    if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    // Pages that were never opened have no window and are skipped, so their members keep the
    // caller's values.
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd)
            page->OnOK();
    }
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    // No page is asked for validation, so wrong input cannot hold up a Cancel.
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd)
            page->OnCancel();
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow()
{
    if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd)
            page->OnApply();
    }
    // Stays disabled until a page calls SetModified again.
    if (CWnd* apply = GetDlgItem(int(ID_APPLY_NOW)))
        apply->EnableWindow(FALSE);
}

void CPropertySheet::OnHelp()
{
    if (CPropertyPage* page = GetActivePage())
        page->OnHelp();
}

void CPropertySheet::OnClose() { SendMessage(WM_COMMAND, MAKELONG(WORD(IDCANCEL), WORD(BN_CLICKED)), 0); }
