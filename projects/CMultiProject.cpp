#include "CMultiProject.h"

#include "CArchive.h"
#include "CPageView.h"

#include <algorithm>

IMPLEMENT_SERIAL(CMultiProject, CProject, 0)

namespace {

// The settings section through which field texts travel between pages.
const char* const kWorkingSection = "Temp";

// The smallest record of one array entry: a null reference.
constexpr ULONGLONG kSmallestEntry = 2;

}  // namespace

CMultiProject::CMultiProject() { m_arPages.SetSize(10, 10); }

CMultiProject::CMultiProject(const CMultiProject& other) : CProject(other)
{
    for (int i = 0; i < other.m_nPageCount; ++i) {
        CProject* page = other.PageAt(i);
        if (!page)
            continue;
        m_arPages.SetAtGrow(m_nPageCount, page->Clone());
        ++m_nPageCount;
    }
    if (other.m_pCurrentPage && other.m_pCurrentPage != &other) {
        int current = other.FindPage(other.m_pCurrentPage);
        if (current >= 0)
            SetCurrentPage(PageAt(current));
    }
}

CMultiProject::~CMultiProject() { DeleteAllPages(); }

void CMultiProject::DeleteAllPages()
{
    // Every entry that holds a page is owned, also after a failed load whose
    // count was never read.
    for (int i = 0; i < m_arPages.GetSize(); ++i) {
        delete static_cast<CProject*>(m_arPages.GetAt(i));
        m_arPages.SetAt(i, nullptr);
    }
    m_nPageCount = 0;
}

CPageElement* CMultiProject::Clone() const { return new CMultiProject(*this); }

CProject* CMultiProject::PageAt(int index) const
{
    if (index < 0 || index >= m_nPageCount || index >= m_arPages.GetSize())
        return nullptr;
    return static_cast<CProject*>(m_arPages.GetAt(index));
}

int CMultiProject::FindPage(const CProject* page) const
{
    if (!page)
        return -1;
    for (int i = 0; i < m_nPageCount; ++i) {
        if (PageAt(i) == page)
            return i;
    }
    return -1;
}

BOOL CMultiProject::AddPage(CProject* page)
{
    if (!page || page == this || FindPage(page) >= 0)
        return FALSE;
    m_arPages.SetAtGrow(m_nPageCount, page);
    ++m_nPageCount;
    GoToPage(m_nPageCount - 1);
    return TRUE;
}

void CMultiProject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CProject::Serialize(ar);
        m_arPages.Serialize(ar);
        ar << LONG(m_nPageCount);
        return;
    }
    DeleteAllPages();
    m_arPages.RemoveAll();
    m_pCurrentPage = this;
    CProject::Serialize(ar);
    try {
        ReadPages(ar);
        ReadPageCount(ar);
    } catch (...) {
        DropOrphanCurrentPage();
        throw;
    }
    m_bCurrentPageReadWhole = FALSE;
}

// The count must name exactly the pages of the list, and the current page
// must be one of them (or the project itself while it has none).
void CMultiProject::ReadPageCount(CArchive& ar)
{
    LONG count = 0;
    ar >> count;
    if (count < 0 || count > m_arPages.GetSize())
        RefuseCurrentPage();
    m_nPageCount = count;
    for (int i = 0; i < m_arPages.GetSize(); ++i) {
        bool isPage = m_arPages.GetAt(i) != nullptr;
        if (isPage != (i < count))
            RefuseCurrentPage();
    }
    if (m_nPageCount == 0) {
        if (m_pCurrentPage && m_pCurrentPage != this)
            RefuseCurrentPage();
        m_pCurrentPage = this;
        return;
    }
    if (FindPage(m_pCurrentPage) < 0)
        RefuseCurrentPage();
}

// The array in the class library's object-array form, read slot by slot so
// that every page is claimed as it arrives: a page that belongs elsewhere is
// refused before this project could own it twice.
void CMultiProject::ReadPages(CArchive& ar)
{
    LoadBusyScope busy(this);
    DWORD size = ar.ReadCount();
    ar.CheckRemaining(ULONGLONG(size) * kSmallestEntry);
    m_arPages.SetSize(int(size), 10);
    // Each page claimed is owned from here on, whatever the rest of the file.
    for (DWORD i = 0; i < size; ++i) {
        auto* page = static_cast<CProject*>(ar.ReadObject(RUNTIME_CLASS(CProject)));
        if (!page)
            continue;
        ClaimCurrentPageSlot(page);
        m_arPages.SetAt(int(i), page);
    }
}

void CMultiProject::AdjustToContent(BOOL force)
{
    for (int i = 0; i < m_nPageCount; ++i) {
        if (CProject* page = PageAt(i))
            page->AdjustToContent(force);
    }
}

CPageElement* CMultiProject::FindElement(ElementCallback callback, void* data, BOOL fromBottom)
{
    for (int i = 0; i < m_nPageCount; ++i) {
        CProject* page = PageAt(i);
        if (!page)
            continue;
        if (CPageElement* found = page->FindElement(callback, data, fromBottom))
            return found;
    }
    return nullptr;
}

void CMultiProject::InitNewProject(CNewProjectParams*) {}

CProject* CMultiProject::GetCurrentPage() { return m_pCurrentPage; }

void CMultiProject::SetCurrentPage(CProject* page)
{
    int index = FindPage(page);
    if (index >= 0)
        m_pCurrentPage = PageAt(index);
}

CString CMultiProject::GetTypeName() const
{
    // Before its first page the project can only answer for itself.
    if (!m_pCurrentPage || m_pCurrentPage == this)
        return CProject::GetTypeName();
    return m_pCurrentPage->GetTypeName();
}

BOOL CMultiProject::MovesFieldTexts() const
{
    CPageView* view = GetPageView();
    CProject* shown = view != nullptr ? view->GetCurrentPage() : nullptr;
    return shown == nullptr || shown == this || FindPage(shown) >= 0;
}

BOOL CMultiProject::GoToPage(int index)
{
    if (!IsValidPageIndex(index))
        return FALSE;
    const BOOL moves = MovesFieldTexts();
    if (m_pCurrentPage && moves)
        m_pCurrentPage->StoreFieldText(kWorkingSection);
    m_pCurrentPage = PageAt(index);
    if (moves)
        m_pCurrentPage->RefreshFieldText(kWorkingSection);
    return TRUE;
}

int CMultiProject::GetPageCount() const { return m_nPageCount; }

int CMultiProject::GetCurrentPageIndex() const { return FindPage(m_pCurrentPage); }

BOOL CMultiProject::IsMultiPage() const { return TRUE; }

BOOL CMultiProject::DeletePage(CProject* page)
{
    int index = FindPage(page);
    // The only page stays: a project always has a page to show.
    if (index < 0 || m_nPageCount <= 1)
        return FALSE;
    if (MovesFieldTexts())
        page->StoreFieldText(kWorkingSection);
    delete page;
    for (int i = index; i + 1 < m_nPageCount; ++i)
        m_arPages.SetAt(i, m_arPages.GetAt(i + 1));
    --m_nPageCount;
    m_arPages.SetAt(m_nPageCount, nullptr);
    m_pCurrentPage = nullptr;
    GoToPage(std::min(m_nPageCount - 1, index));
    return TRUE;
}

BOOL CMultiProject::AppendPageCopy(CProject* page)
{
    if (!page)
        return FALSE;
    m_arPages.SetAtGrow(m_nPageCount, page->Clone());
    ++m_nPageCount;
    GoToPage(m_nPageCount - 1);
    return TRUE;
}

BOOL CMultiProject::IsValidPageIndex(int index) const { return PageAt(index) != nullptr; }

CProject* CMultiProject::GetPage(int index) { return PageAt(index); }

BOOL CMultiProject::CanAddPage() const { return TRUE; }

BOOL CMultiProject::CanRemovePage() const { return TRUE; }

BOOL CMultiProject::CanGoFirstPage() const { return m_nPageCount > 1; }

BOOL CMultiProject::CanStepPages() const { return m_nPageCount > 1; }

BOOL CMultiProject::IsPageRemovalBlocked() const { return FALSE; }

BOOL CMultiProject::IsCurrentPage(int index) const { return index >= 0 && FindPage(m_pCurrentPage) == index; }
