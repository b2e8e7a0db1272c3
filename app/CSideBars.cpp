/*
 * Feeds the side panel's two lists: clip-art pictures from the artwork folder, card backgrounds
 * from a supplier's .sty database. For the cards, a supplier's name picked in the combo is turned
 * back into a file name, LoadSupplier has the main view swap its loaded styles for that file's,
 * and the list is refilled after that. Combo, list and loaded styles thus change together, with
 * m_nLastSupplier telling a real change from a repeated pick.
 */
#include "CSideBars.h"

#include "CMainView.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "WinFile.h"

namespace {

constexpr UINT kSupplierCombo = 32914;
constexpr UINT kOrderCards = 32915;
constexpr UINT kList = 104;

// Null without a view, a current page or a style on that page, so callers test the result.
CPaperStyle1* CurrentPaperStyle()
{
    CProject* page = g_pMainView ? g_pMainView->GetCurrentPage() : nullptr;
    return page ? page->GetPaperStyle() : nullptr;
}

} // namespace

void CClipartBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialogBar::OnShowWindow(bShow, nStatus);
    if (m_list.m_hWnd)
        m_list.FillFromFolder(g_strArtworkDir + "\\clipart", "*f");
}

CPaperBar::CPaperBar()
{
    m_list.SetStyle(TRUE, TRUE);
    MapControl(LBN_SELCHANGE, kList, &CPaperBar::OnListSelChange);
}

void CPaperBar::FillSupplierCombo(BOOL bOnlyKestova)
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(kSupplierCombo));
    if (!g_pMainView || !combo)
        return;
    combo->ResetContent();
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(g_strProgramDir + "\\*.sty", &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const CString name(data.cFileName);
            if (name == "." || name == "..")
                continue;
            CString path = CFilename(name).GetPath();
            path.MakeLower();
            const bool kestova = path.Find("kestova") >= 0;
            // BOOL is an integer, so it is made a bool first: a caller passing 2 would otherwise
            // never equal a true match.
            if (kestova != bool(bOnlyKestova))
                continue;
            combo->AddString(PaperSupplierNameForFile(name, FALSE));
        } while (FindNextFile(find, &data));
        FindClose(find);
    }
    CPaperStyle1* style = CurrentPaperStyle();
    const CString file = style ? style->m_strDatabaseFile : CString();
    // No match gives CB_ERR, which is -1 like the starting value, so the next pick at any index
    // counts as a change.
    m_nLastSupplier = combo->SelectString(-1, PaperSupplierNameForFile(file, FALSE));
    if (style)
        LoadSupplier(file, style->m_nCategory, style->m_nPageIndex);
}

void CPaperBar::LoadSupplier(const CString& file, int nCategory, int nPageIndex)
{
    if (g_pMainView) {
        g_pMainView->FreePaperStyles();
        g_pMainView->LoadPaperStyles(file);
    }
    m_list.FillFromPapers(nCategory, nPageIndex);
    m_list.Invalidate();
    m_list.UpdateWindow();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(kSupplierCombo));
    if (combo)
        combo->SelectString(-1, PaperSupplierNameForFile(file, FALSE));
    CProject* project = g_pMainView ? g_pMainView->GetProject() : nullptr;
    // A greeting card's type name is its fold's: only pre-printed cards are
    // ordered from the supplier.
    const bool preprinted = project && project->GetTypeName() == "Preprinted Card";
    if (CWnd* order = GetDlgItem(kOrderCards))
        order->ShowWindow(preprinted ? SW_SHOW : SW_HIDE);
    if (combo)
        combo->ShowWindow(SW_HIDE);
}

void CPaperBar::OnSupplierChange()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(kSupplierCombo));
    if (!combo)
        return;
    const int selected = combo->GetCurSel();
    // With 2 stored, picking 2 again only repaints, while picking 0 stores 0 and loads that
    // supplier.
    if (selected != CB_ERR && selected != m_nLastSupplier) {
        m_nLastSupplier = selected;
        CString name;
        combo->GetLBText(selected, name);
        CPaperStyle1* style = CurrentPaperStyle();
        // Category and page index carry over from the current page's style to the new supplier;
        // without a style both are 0.
        LoadSupplier(PaperSupplierFileForName(name), style ? style->m_nCategory : 0, style ? style->m_nPageIndex : 0);
    }
    Invalidate();
}

// Showing the bar loads nothing here: after a hide, FillSupplierCombo or LoadSupplier has to run
// to bring the styles back.
void CPaperBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialogBar::OnShowWindow(bShow, nStatus);
    // The paper database lives in memory only while this bar is shown.
    if (!bShow && g_pMainView)
        g_pMainView->FreePaperStyles();
}

void CPaperBar::OnListSelChange()
{
    if (m_list.GetCurSel() != LB_ERR)
        MessageBeep(0);
}
