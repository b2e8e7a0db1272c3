/*
 * Draws a calendar page as a grid of equal cells, each with a number, and lays coloured bands over
 * some of them. SetLayout copies the rows, columns and header mode from a preset table; Serialize
 * stores those three values and looks the preset up again on loading. Cell geometry is worked out
 * on demand by dividing the frame by the counts, so nothing has to be refreshed when the frame
 * changes. DrawContent paints every cell before DrawHeaders, since the bands overlap the cells'
 * fills.
 */
#include "CCalendarProject.h"

#include "CArchive.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CPaperStyle1.h"
#include "DefaultPaperStyles.h"

#include <cstdio>

IMPLEMENT_SERIAL(CHolderInfo, CText, 0)
IMPLEMENT_SERIAL(CHeaderInfo, CText, 0)
IMPLEMENT_SERIAL(CGridInfo, CObject, 0)
IMPLEMENT_SERIAL(CCalendarProject, CProject, 0)

namespace {

struct CalendarLayout {
    int rows;
    int columns;
    int headerMode;
};

// "Day 1" to "Other 3", in the order of the property page's list.
constexpr CalendarLayout kLayouts[kCalendarLayoutCount] = {
    {12, 1, 5}, {12, 1, 5}, {12, 1, 5}, // Day
    {3, 2, 2},  {3, 2, 2},  {3, 2, 2},  // Week
    {5, 7, 3},                          // Month 1
    {5, 5, 3},  {5, 5, 3},              // Month 2, Month 3
    {4, 3, 5},                          // Year 1
    {3, 4, 3},                          // Year 2
    {1, 12, 2},                         // Year 3
    {5, 7, 3},  {5, 7, 3},  {5, 7, 3},  // Other
};

// The largest grid of any layout, in each direction.
constexpr int kMostRows = 12;
// A preset with more rows or columns than these limits would be refused by IsDrawableGrid and draw
// nothing, so raise them together with the table.
constexpr int kMostColumns = 12;

// A header band covers this share of its cell.
constexpr double kBandShare = 0.15;

// Which cells a header mode bands, and how much of each.
struct HeaderBands {
    BOOL any = TRUE;
    int row = -1;    // -1: every row
    int column = -1; // -1: every column
    // Shares of the cell's width and height, measured from its left and top edges; 1.0 covers that
    // direction fully.
    double fx = 1.0;
    double fy = 1.0;
};

// Modes 2, 3 and 4 give flat bands along the top of the cells, in every row, the first row or the
// last. Modes 5 and 6 give upright bands at the left of the cells in the first or last column.
// Mode 1 gives none. A mode outside 1 to 6, which a file may hold, keeps the defaults, so the band
// covers each cell whole.
HeaderBands BandsFor(int mode, int rows, int columns)
{
    HeaderBands b;
    switch (mode) {
    case 1:
        b.any = FALSE;
        break;
    case 2:
        b.fy = kBandShare;
        break;
    case 3:
        b.row = 0;
        b.fy = kBandShare;
        break;
    case 4:
        b.row = rows - 1;
        b.fy = kBandShare;
        break;
    case 5:
        b.column = 0;
        b.fx = kBandShare;
        break;
    case 6:
        b.column = columns - 1;
        b.fx = kBandShare;
        break;
    default:
        break;
    }
    return b;
}

} // namespace

// --- the attribute infos ---------------------------------------------------------

CHolderInfo::~CHolderInfo() = default;

CHolderInfo& CHolderInfo::operator=(const CHolderInfo& other)
{
    CopyFrom(other);
    return *this;
}

void CHolderInfo::DrawContent(CDrawContext&) {}

CPageElement* CHolderInfo::Clone() const { return new CHolderInfo(*this); }

CHeaderInfo::~CHeaderInfo() = default;

CHeaderInfo& CHeaderInfo::operator=(const CHeaderInfo& other)
{
    CopyFrom(other);
    return *this;
}

void CHeaderInfo::DrawContent(CDrawContext&) {}

CPageElement* CHeaderInfo::Clone() const { return new CHeaderInfo(*this); }

CGridInfo::~CGridInfo() = default;

CGridInfo& CGridInfo::operator=(const CGridInfo& other)
{
    CopyFrom(other);
    return *this;
}

void CGridInfo::Serialize(CArchive& ar) { CPageElement::Serialize(ar); }

void CGridInfo::DrawContent(CDrawContext&) {}

CPageElement* CGridInfo::Clone() const { return new CGridInfo(*this); }

// --- the calendar ------------------------------------------------------------------

CCalendarProject::CCalendarProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CCalendarProject));
}

// The three infos are default-built and then assigned in the body, so their attributes arrive
// through operator= and CopyFrom, not through their copy constructors. An attribute that CopyFrom
// leaves out would be missing from a cloned calendar.
CCalendarProject::CCalendarProject(const CCalendarProject& other)
    : CProject(other), m_nLayout(other.m_nLayout), m_nHeaderMode(other.m_nHeaderMode),
      m_nRows(other.m_nRows), m_nColumns(other.m_nColumns)
{
    m_holder = other.m_holder;
    m_header = other.m_header;
    m_grid = other.m_grid;
}

CCalendarProject::~CCalendarProject() = default;

CPageElement* CCalendarProject::Clone() const { return new CCalendarProject(*this); }

void CCalendarProject::InitNewProject(CNewProjectParams*) {}

CString CCalendarProject::GetTypeName() const { return "Calendar"; }

void CCalendarProject::Serialize(CArchive& ar)
{
    // This sequence is the stored format: the base project, the three infos, then rows, columns
    // and header mode as LONGs. Loading reads in the same order, so a change to one branch needs
    // the same change in the other.
    CProject::Serialize(ar);
    m_holder.Serialize(ar);
    m_header.Serialize(ar);
    m_grid.Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(m_nRows) << LONG(m_nColumns) << LONG(m_nHeaderMode);
        return;
    }
    LONG rows = 0;
    LONG columns = 0;
    LONG mode = 0;
    ar >> rows >> columns >> mode;
    m_nRows = rows;
    m_nColumns = columns;
    m_nHeaderMode = mode;
    // Presets that share a grid and mode cannot be told apart after loading: index 13 is stored as
    // 5, 7 and 3 and comes back as index 6, the first match.
    m_nLayout = FindLayout(m_nRows, m_nColumns, m_nHeaderMode);
}

int CCalendarProject::FindLayout(int rows, int columns, int headerMode)
{
    for (int i = 0; i < kCalendarLayoutCount; ++i) {
        const CalendarLayout& l = kLayouts[i];
        if (l.rows == rows && l.columns == columns && l.headerMode == headerMode)
            return i;
    }
    return kCalendarOwnLayout;
}

void CCalendarProject::SetLayout(int index)
{
    // The edited copy of a calendar with a grid of its own hands this back:
    // its grid must survive the edit.
    if (index == kCalendarOwnLayout)
        return;
    // Cleared before the range test so that an index outside the table leaves a 0 by 0 grid, which
    // IsDrawableGrid rejects. GetLayout still answers that index, and the header mode keeps its
    // earlier value.
    m_nRows = 0;
    m_nColumns = 0;
    m_nLayout = index;
    if (index < 0 || index >= kCalendarLayoutCount)
        return;
    m_nRows = kLayouts[index].rows;
    m_nColumns = kLayouts[index].columns;
    m_nHeaderMode = kLayouts[index].headerMode;
}

COLORREF CCalendarProject::GetHeaderColor(int, int) const { return m_header.GetFillShading().m_clrStart; }

void CCalendarProject::SetHeaderColor(COLORREF colour, int, int)
{
    // The whole shading is read, changed and written back, so its other settings survive a change
    // of colour.
    CShading shading = m_header.GetFillShading();
    shading.m_clrStart = colour;
    m_header.SetFillShading(shading);
}

COLORREF CCalendarProject::GetHolderColor(int, int) const { return m_holder.GetFillShading().m_clrStart; }

void CCalendarProject::SetHolderColor(COLORREF colour, int, int)
{
    CShading shading = m_holder.GetFillShading();
    shading.m_clrStart = colour;
    m_holder.SetFillShading(shading);
}

COLORREF CCalendarProject::GetDayFontColor(int, int) const { return 0; }

void CCalendarProject::SetDayFontColor(COLORREF, int, int) {}

double CCalendarProject::GetCellWidth(int, int) const
{
    return m_nColumns != 0 ? m_frame.Width() / m_nColumns : 0.0;
}

double CCalendarProject::GetCellHeight(int, int) const
{
    return m_nRows != 0 ? m_frame.Height() / m_nRows : 0.0;
}

CDoublePoint CCalendarProject::GetCellOffset(int, int) const { return CDoublePoint(0.0, 0.0); }

// Positions count from 0, 0 and not from the frame's own corner. Each edge is a multiple of the
// cell size, not a running sum, so neighbours get the same value for a shared edge. In a frame 7
// wide with 7 columns, column 2 runs from 2 to 3.
CDoubleRect CCalendarProject::GetCellRect(int row, int column) const
{
    const double w = GetCellWidth(row, column);
    const double h = GetCellHeight(row, column);
    CDoubleRect cell(column * w, row * h, (column + 1) * w, (row + 1) * h);
    cell.OffsetRect(GetCellOffset(row, column));
    return cell;
}

BOOL CCalendarProject::IsDrawableGrid() const
{
    return m_nRows > 0 && m_nColumns > 0 && m_nRows <= kMostRows && m_nColumns <= kMostColumns;
}

void CCalendarProject::DrawContent(CDrawContext& dc)
{
    CDC* pDC = dc.GetDC();
    // Tested before the loops because the counts may come straight from a file; past this point
    // there are at most 12 by 12, or 144, cells.
    if (!pDC || !IsDrawableGrid())
        return;
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nColumns; ++c) {
            const CPolygonBase cell = dc.MapClosedRect(GetCellRect(r, c));
            dc.SetBrushColor(GetHolderColor(-1, -1));
            dc.DrawPolygon(cell, TRUE);
            char number[16];
            // The number is the cell's index counted row by row from 0: with 7 columns, row 1 and
            // column 2 give 9.
            std::snprintf(number, sizeof(number), "%d", r * m_nColumns + c);
            const CDoublePoint centre = cell.GetCentroid();
            pDC->TextOut(TruncateToInt(centre.x), TruncateToInt(centre.y), number);
        }
    }
    DrawHeaders(dc);
}

void CCalendarProject::DrawHeaders(CDrawContext& dc)
{
    const HeaderBands bands = BandsFor(m_nHeaderMode, m_nRows, m_nColumns);
    if (!bands.any)
        return;
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nColumns; ++c) {
            // A band row or column of -1 lets every one through. Mode 4 in a grid of 5 rows sets
            // row 4, so only the last row is banded.
            if ((bands.row >= 0 && r != bands.row) || (bands.column >= 0 && c != bands.column))
                continue;
            CDoubleRect band = GetCellRect(r, c);
            // Width is read before the right edge moves. In mode 5 a cell 2.0 wide gets a band 0.3
            // wide over its full height.
            band.right = band.left + band.Width() * bands.fx;
            band.bottom = band.top + band.Height() * bands.fy;
            dc.SetBrushColor(GetHeaderColor(-1, -1));
            dc.DrawPolygon(dc.MapClosedRect(band), TRUE);
        }
    }
}

void CCalendarProject::DrawClipped(CDrawContext& dc, const RECT&) { Draw(dc); }
