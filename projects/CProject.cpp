#include "CProject.h"

#include "CArchive.h"
#include "CClipart.h"
#include "CDoublePoint.h"
#include "CMultiProject.h"
#include "CPaperStyle1.h"
#include "MessageBox.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <algorithm>
#include <climits>

IMPLEMENT_SERIAL(CProject, CContainer, 0)

namespace {

// WORD 0x7FFF and a DWORD index: anything longer was a whole object.
constexpr ULONGLONG kLongestReferenceTag = 6;

// A letter sheet, the sheet every default print tile fills.
constexpr double kSheetWidth = 8.5;
constexpr double kSheetHeight = 11.0;
// More sheets than this for one page come only from a damaged page size.
constexpr long long kMostPrintTiles = 1000;

const CPaperStyle1& ResetPaperStyle()
{
    static const CPaperStyle1 reset;
    return reset;
}

// One tile of the default printing: where its sheet lies on the page, in
// view pixels, the tile that receives the copies, and the printed project.
struct TileCopy {
    CRect rect;
    CProject* tile = nullptr;
    CProject* project = nullptr;
};

}  // namespace

CProject::CProject()
{
    m_pCurrentPage = this;
    SetPaperStyle(&ResetPaperStyle());
}

CProject::CProject(const CProject& other)
    : CContainer(other), m_strTemplateName(other.m_strTemplateName), m_strTone(other.m_strTone),
      m_strVolumeName(other.m_strVolumeName), m_bPrintCopy(other.m_bPrintCopy)
{
    m_pCurrentPage = this;
    // A design stored without a paper style keeps the copied picture as it is.
    if (!other.m_pPaperStyle)
        return;
    CDoubleRect insets = other.GetInsets();
    SetPaperStyle(other.m_pPaperStyle);
    SetInsets(insets);
}

CProject::~CProject()
{
    delete m_pPaperStyle;
    m_pPaperStyle = nullptr;
}

CPageElement* CProject::Clone() const { return new CProject(*this); }

const CPaperStyle1& CProject::GetEffectivePaperStyle() const
{
    return m_pPaperStyle ? *m_pPaperStyle : ResetPaperStyle();
}

CString CProject::GetPaperDatabaseFile() const { return GetEffectivePaperStyle().m_strDatabaseFile; }

void CProject::SetPaperStyle(const CPaperStyle1* style)
{
    if (!style) {
        delete m_pPaperStyle;
        m_pPaperStyle = nullptr;
        DeleteBackgroundPicture();
        return;
    }
    if (style != m_pPaperStyle) {
        auto* copy = new CPaperStyle1(*style);
        delete m_pPaperStyle;
        m_pPaperStyle = copy;
    }
    CClipart* picture = nullptr;
    if (m_pPaperStyle->m_strName != kNoPaperName) {
        picture = new CClipart(m_pPaperStyle->m_strPicturePath);
        picture->SetFrameRect(m_pPaperStyle->m_rcPage);
    }
    SetBackgroundPicture(picture);
    m_frame = m_pPaperStyle->m_rcPage;
    m_insets = m_pPaperStyle->m_rcMargins;
}

void CProject::DropOrphanCurrentPage()
{
    CProject* page = m_pCurrentPage;
    m_pCurrentPage = this;
    // A page read whole that no page list claimed is still held busy by
    // this project (see ReadCurrentPage), so nobody else can own it.
    if (page && page != this && m_bCurrentPageReadWhole && !page->m_bLoadClaimed)
        delete page;
    m_bCurrentPageReadWhole = FALSE;
}

void CProject::RefuseCurrentPage()
{
    DropOrphanCurrentPage();
    AfxThrowArchiveException(CArchiveException::generic);
}

void CProject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CContainer::Serialize(ar);
        ar << m_strTemplateName << m_strTone << m_strVolumeName;
        ar << static_cast<const CObject*>(m_pCurrentPage);
        ar << static_cast<const CObject*>(m_pPaperStyle);
        return;
    }
    delete m_pPaperStyle;
    m_pPaperStyle = nullptr;
    CContainer::Serialize(ar);
    ar >> m_strTemplateName >> m_strTone >> m_strVolumeName;
    ReadCurrentPage(ar);
    try {
        ReadPaperStyle(ar);
    } catch (...) {
        DropOrphanCurrentPage();
        throw;
    }
    // A page is its own current page; a multi-page project checks its own
    // against its page list once that is read.
    if (IsMultiPage())
        return;
    if (!m_pCurrentPage)
        m_pCurrentPage = this;
    if (m_pCurrentPage != this)
        RefuseCurrentPage();
    m_bCurrentPageReadWhole = FALSE;
}

void CProject::ReadCurrentPage(CArchive& ar)
{
    {
        // Busy while it is read: a current page that would hold this project
        // among its elements is refused.
        LoadBusyScope busy(this);
        const ULONGLONG before = ar.GetBytesRemaining();
        m_pCurrentPage = nullptr;
        ar >> m_pCurrentPage;
        m_bCurrentPageReadWhole = before - ar.GetBytesRemaining() > kLongestReferenceTag;
    }
    // A page read whole here belongs to this project until its page list
    // claims it: held busy, no element list read meanwhile can take it
    // (and free it with itself when its read fails).
    if (m_bCurrentPageReadWhole && m_pCurrentPage && m_pCurrentPage != this)
        m_pCurrentPage->m_bLoadBusy = TRUE;
}

void CProject::ClaimCurrentPageSlot(CProject* page)
{
    if (page && page == m_pCurrentPage && m_bCurrentPageReadWhole && page != this)
        page->m_bLoadBusy = FALSE;
    ClaimLoaded(page);
}

void CProject::ReadPaperStyle(CArchive& ar)
{
    // Every project owns its own style: a style arrives whole in the record
    // of its project, so a reference to one read before names a style that
    // another project owns already.
    const ULONGLONG before = ar.GetBytesRemaining();
    CPaperStyle1* style = nullptr;
    ar >> style;
    if (style != nullptr && before - ar.GetBytesRemaining() <= kLongestReferenceTag)
        AfxThrowArchiveException(CArchiveException::generic);
    m_pPaperStyle = style;
}

CDoubleRect CProject::GetPageRect() const { return GetEffectivePaperStyle().m_rcPage; }

CDoubleRect CProject::GetPageExtent() const
{
    const CDoubleRect& page = GetEffectivePaperStyle().m_rcPage;
    return CDoubleRect(0.0, 0.0, ConvertUnits(0, 2, page.right), ConvertUnits(0, 2, page.bottom));
}

CDoublePoint CProject::GetContentScale() const
{
    const CDoubleRect& page = GetEffectivePaperStyle().m_rcPage;
    CDoubleRect content(page.left + m_insets.left, page.top + m_insets.top, page.right - m_insets.right,
                        page.bottom - m_insets.bottom);
    return GetScaleRatio(content, page);
}

CDoublePoint CProject::GetContentOffset() const { return CDoublePoint(m_insets.left, m_insets.top); }

BOOL CProject::IsProjectRoot() const { return !m_pParent && m_bPrintCopy == 0; }

void CProject::ShowOrHideBackground()
{
    CPageElement* picture = GetBackgroundPicture();
    if (!picture)
        return;
    if (GetProfileInt("Preference", "ShowBackground", 1) != 0)
        picture->Show();
    else
        picture->Hide();
}

void CProject::Draw(CDrawContext& ctx)
{
    ShowOrHideBackground();
    CContainer::Draw(ctx);
}

void CProject::DrawClipped(CDrawContext& ctx, const RECT& clip)
{
    ShowOrHideBackground();
    CContainer::DrawClipped(ctx, clip);
}

void CProject::InitNewProject(CNewProjectParams*) {}

CProject* CProject::GetCurrentPage() { return m_pCurrentPage; }

void CProject::SetCurrentPage(CProject*) {}

BOOL CProject::CanChangeTemplate() const { return TRUE; }

int CProject::GetPrinterPaperSize() const { return 1; }

int CProject::GetPrinterOrientation() const { return 1; }

CString CProject::GetTypeName() const { return "Project"; }

void CProject::ApplyPaperStyle(const CPaperStyle1* style) { SetPaperStyle(style); }

BOOL CProject::GoToPage(int) { return TRUE; }

int CProject::GetPageCount() const { return 1; }

int CProject::GetCurrentPageIndex() const { return 0; }

BOOL CProject::IsMultiPage() const { return FALSE; }

BOOL CProject::DeletePage(CProject*) { return FALSE; }

BOOL CProject::AppendPageCopy(CProject*) { return FALSE; }

BOOL CProject::IsValidPageIndex(int index) const { return index == 0; }

CProject* CProject::GetPage(int) { return this; }

BOOL CProject::CanAddPage() const { return FALSE; }

BOOL CProject::CanRemovePage() const { return FALSE; }

BOOL CProject::CanGoFirstPage() const { return FALSE; }

BOOL CProject::CanStepPages() const { return FALSE; }

BOOL CProject::IsPageRemovalBlocked() const { return FALSE; }

BOOL CProject::UsesPersonalInfo() const { return FALSE; }

BOOL CProject::IsCurrentPage(int index) const { return index == 0; }

void CProject::CompleteCard() {}

void CountPrintTiles(double width, double height, double sheetWidth, double sheetHeight, int* columns, int* rows)
{
    auto count = [](double length, double sheet) {
        long long whole = std::max(0, TruncateToInt(length * 10000.0));
        long long step = std::max(1, TruncateToInt(sheet * 10000.0));
        long long n = whole / step + (whole % step != 0 ? 1 : 0);
        return int(std::max(1LL, n));
    };
    *columns = count(width, sheetWidth);
    *rows = count(height, sheetHeight);
}

int TileCopyCallback(CPageElement* element, void* data)
{
    auto* copy = static_cast<TileCopy*>(data);
    if (element->GetParent() != copy->project)
        return 1;
    CPageElement* clone = element->Clone();
    clone->Offset(CDoublePoint(-ConvertUnits(2, 0, copy->rect.left), -ConvertUnits(2, 0, copy->rect.top)));
    copy->tile->AddElement(clone);
    return 1;
}

CProject* CProject::CreatePrintProject(CPrintParams*)
{
    const CDoubleRect page = GetPageRect();
    const bool landscape = GetPrinterOrientation() == 2;
    const double sheetWidth = landscape ? kSheetHeight : kSheetWidth;
    const double sheetHeight = landscape ? kSheetWidth : kSheetHeight;
    int columns = 1;
    int rows = 1;
    CountPrintTiles(page.Width(), page.Height(), sheetWidth, sheetHeight, &columns, &rows);
    if ((long long)columns * rows > kMostPrintTiles) {
        CString message;
        message.Format("The page asks for %d by %d sheets; at most %d can be printed.", columns, rows,
                       int(kMostPrintTiles));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }

    CProject* result = nullptr;
    if (columns == 1 && rows == 1) {
        result = static_cast<CProject*>(Clone());
    } else {
        auto* tiles = new CMultiProject;
        const double sheetPixelsX = ConvertUnits(0, 2, sheetWidth);
        const double sheetPixelsY = ConvertUnits(0, 2, sheetHeight);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const int x0 = TruncateToInt(ConvertUnits(0, 2, c * sheetWidth));
                const int y0 = TruncateToInt(ConvertUnits(0, 2, r * sheetHeight));
                CPaperStyle1 style;
                if (landscape)
                    style.m_rcPage = CDoubleRect(0.0, 0.0, kSheetHeight, kSheetWidth);
                auto* tile = new CProject;
                tile->SetPaperStyle(&style);
                TileCopy copy;
                copy.rect = CRect(x0, y0, RoundToInt(x0 + sheetPixelsX), RoundToInt(y0 + sheetPixelsY));
                copy.tile = tile;
                copy.project = this;
                ForEachElement(TileCopyCallback, &copy);
                tiles->AddPage(tile);
            }
        }
        tiles->GoToPage(0);
        result = tiles;
    }
    // Pre-printed paper already carries its art: only art marked for
    // printing goes to the printer.
    if (!result->GetEffectivePaperStyle().m_bPrintArt)
        result->DeleteBackgroundPicture();
    return result;
}
