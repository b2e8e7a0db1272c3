// The calendar: its fifteen layouts, cell geometry, colours, the archive
// record, copies, and the grid drawn into a memory bitmap.

#include "CBitmap.h"
#include "CCalendarProject.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CPaperStyle1.h"
#include "TextRecordBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// COLORREF keeps red in the lowest byte, then green, then blue, so 0x0000FF is red and not blue.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kRed = 0x0000FF;
// A low resolution keeps the bitmap at 170 x 220 pixels, small enough to count pixel by pixel.
constexpr int kPpi = 20;

std::unique_ptr<CCalendarProject> LoadCalendar(const Bytes& bytes)
{
    // The pointer stays null if the read yields no object, so callers assert on the result. EXPECT
    // is used because the ASSERT macros cannot be used in a function that returns a value. The
    // caller owns the calendar.
    CCalendarProject* loaded = nullptr;
    EXPECT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; }));
    return std::unique_ptr<CCalendarProject>(loaded);
}

// The three integers that end the record: rows, columns, header mode.
void PatchGrid(Bytes& bytes, int rows, int columns, int mode)
{
    // Overwrites the last 12 bytes of a stored calendar, which gives grids that no layout
    // produces. The record must have at least 12 bytes, or the unsigned subtraction wraps round.
    const int values[3] = {rows, columns, mode};
    size_t at = bytes.size() - 12;
    for (int v : values) {
        // Lowest byte first: 7 becomes 07 00 00 00 and -3 becomes FD FF FF FF. The conversion to
        // unsigned gives negative values a well-defined shift.
        for (int i = 0; i < 4; ++i)
            bytes[at++] = BYTE((unsigned(v) >> (8 * i)) & 0xFF);
    }
}

// A white bitmap of the calendar's page at 20 pixels per inch.
class CalendarCanvas {
public:
    // The page is 8.5 x 11 inches, so w is 170 and h is 220.
    CalendarCanvas() : w(int(8.5 * kPpi)), h(11 * kPpi)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        // The bitmap selected before is kept, because it has to go back before the device context
        // is deleted.
        m_pOld = dc.SelectObject(&bitmap);
        // A new bitmap has no defined contents, and the tests take white to mean that nothing was
        // drawn.
        dc.FillSolidRect(0, 0, w, h, kWhite);
    }
    ~CalendarCanvas()
    {
        // The old bitmap goes back first, so ours is no longer selected when its own destructor
        // runs. Then the context can be deleted.
        dc.SelectObject(m_pOld);
        dc.DeleteDC();
    }
    // The destructor restores one selection and deletes one context, so a second object sharing
    // them would undo both twice.
    CalendarCanvas(const CalendarCanvas&) = delete;
    CalendarCanvas& operator=(const CalendarCanvas&) = delete;

    void Draw(CCalendarProject& calendar)
    {
        CDrawContext ctx(&dc);
        ctx.PushTransform();
        // One unit of the calendar is an inch, so this scale makes it 20 pixels, the same factor
        // that At uses to read points back.
        ctx.Scale(CDoublePoint(kPpi, kPpi));
        ctx.DrawElement(&calendar);
        ctx.PopTransform();
    }
    // The pixel at a point of the page given in inches.
    [[nodiscard]] COLORREF At(double x, double y) const
    {
        // The conversion to int cuts towards zero, and the mask keeps just the three colour bytes
        // for comparison.
        return dc.GetPixel(int(x * kPpi), int(y * kPpi)) & 0xFFFFFF;
    }
    [[nodiscard]] int Count(COLORREF c) const
    {
        // Goes over the whole bitmap; each comparison adds 1 when the colour matches and 0 when it
        // does not.
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += (dc.GetPixel(x, y) & 0xFFFFFF) == c;
        return n;
    }
    // Pixels of any other colour than c in the box (pixels).
    [[nodiscard]] int CountOther(COLORREF c, int left, int top, int right, int bottom) const
    {
        // The right and bottom edges are not part of the box, so a box from 12 to 20 is 8 pixels
        // wide.
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += (dc.GetPixel(x, y) & 0xFFFFFF) != c;
        return n;
    }

    int w;
    int h;
    CDC dc;
    CBitmap bitmap;

private:
    CBitmap* m_pOld = nullptr;
};

// Inside cell (r, c): its top band, and a spot in its lower left away from
// the day number.
bool BandAt(const CalendarCanvas& canvas, const CCalendarProject& cal, int r, int c)
{
    // The sample lies at 7 % of the cell's height, halfway across. In a month cell of 44 pixels
    // that is about 3 pixels below the top, so the band has to be at least that deep to be found.
    const CDoubleRect cell = cal.GetCellRect(r, c);
    return canvas.At(cell.left + cell.Width() * 0.5, cell.top + cell.Height() * 0.07) == kRed;
}

COLORREF BodyAt(const CalendarCanvas& canvas, const CCalendarProject& cal, int r, int c)
{
    // At 30 % of the width the sample is left of the centre, where the day number begins, and at
    // 80 % of the height it is well below a top band.
    const CDoubleRect cell = cal.GetCellRect(r, c);
    return canvas.At(cell.left + cell.Width() * 0.3, cell.top + cell.Height() * 0.8);
}

std::unique_ptr<CCalendarProject> ColouredCalendar(int layout)
{
    // Green cells and red bands on a white page let one pixel tell body, band and untouched paper
    // apart.
    auto cal = std::make_unique<CCalendarProject>();
    cal->SetLayout(layout);
    cal->SetHolderColor(kGreen, -1, -1);
    cal->SetHeaderColor(kRed, -1, -1);
    return cal;
}

} // namespace

TEST(Calendar, NewCalendarHasNoCellsAndTheCalendarPaper)
{
    CCalendarProject cal;
    EXPECT_EQ(0, cal.GetRows());
    EXPECT_EQ(0, cal.GetColumns());
    // A new calendar already has header mode 3 although it has no grid; the test of an index
    // outside the layouts relies on this being different from 5.
    EXPECT_EQ(3, cal.GetHeaderMode());
    EXPECT_EQ(kCalendarOwnLayout, cal.GetLayout());
    EXPECT_EQ(COLORREF(0), cal.GetHolderColor(-1, -1));
    EXPECT_EQ(COLORREF(0), cal.GetHeaderColor(-1, -1));
    ASSERT_NE(nullptr, cal.GetPaperStyle());
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), cal.GetPaperStyle()->m_rcPage);
    EXPECT_EQ(3, cal.GetPaperStyle()->m_nCategory);
    EXPECT_EQ(CString("Calendar"), cal.GetTypeName());
    EXPECT_FALSE(cal.CanChangeTemplate());
    // A null argument is accepted, and the calendar still has no child elements afterwards: its
    // cells are not elements.
    cal.InitNewProject(nullptr);
    EXPECT_EQ(0, cal.GetElementCount());
}

TEST(Calendar, EveryLayoutSetsItsGridAndHeaderMode)
{
    // Several layouts share the same three numbers, for example 6, 12, 13 and 14 with 5 x 7 and
    // mode 3. Since only these numbers are stored, such layouts cannot be told apart after
    // loading.
    struct Case {
        int index;
        int rows;
        int columns;
        int mode;
    } cases[] = {
        {0, 12, 1, 5}, {1, 12, 1, 5}, {2, 12, 1, 5}, {3, 3, 2, 2},  {4, 3, 2, 2},
        {5, 3, 2, 2},  {6, 5, 7, 3},  {7, 5, 5, 3},  {8, 5, 5, 3},  {9, 4, 3, 5},
        {10, 3, 4, 3}, {11, 1, 12, 2}, {12, 5, 7, 3}, {13, 5, 7, 3}, {14, 5, 7, 3},
    };
    for (const Case& c : cases) {
        CCalendarProject cal;
        cal.SetLayout(c.index);
        EXPECT_EQ(c.rows, cal.GetRows()) << c.index;
        EXPECT_EQ(c.columns, cal.GetColumns()) << c.index;
        EXPECT_EQ(c.mode, cal.GetHeaderMode()) << c.index;
        EXPECT_EQ(c.index, cal.GetLayout()) << c.index;
    }
}

TEST(Calendar, AnIndexOutsideTheLayoutsLeavesNoCellsAndKeepsTheHeaderMode)
{
    for (int index : {15, 99, -2}) {
        CCalendarProject cal;
        // Layout 0 comes first to set header mode 5. A new calendar has mode 3, so finding 5
        // afterwards shows that the mode was kept and not merely left at its default.
        cal.SetLayout(0);
        cal.SetLayout(index);
        EXPECT_EQ(0, cal.GetRows()) << index;
        EXPECT_EQ(0, cal.GetColumns()) << index;
        EXPECT_EQ(5, cal.GetHeaderMode()) << index;
        // The index is remembered even though no layout belongs to it.
        EXPECT_EQ(index, cal.GetLayout());
    }
}

TEST(Calendar, MonthCellsDivideTheFrame)
{
    CCalendarProject cal;
    cal.SetLayout(6);
    // The cells divide the whole frame, not the area inside the margins: 8.5 / 7 is about 1.214
    // inches wide and 11 / 5 is 2.2 high.
    EXPECT_NEAR(8.5 / 7, cal.GetCellWidth(-1, -1), 1e-12);
    EXPECT_NEAR(2.2, cal.GetCellHeight(-1, -1), 1e-12);
    EXPECT_EQ(CDoublePoint(0, 0), cal.GetCellOffset(-1, -1));
    // Row first, then column, both from zero. Row 2 begins at 2 x 2.2 = 4.4 and column 3 at 3 x
    // 1.214, about 3.643.
    const CDoubleRect cell = cal.GetCellRect(2, 3);
    EXPECT_NEAR(3 * 8.5 / 7, cell.left, 1e-12);
    EXPECT_NEAR(4.4, cell.top, 1e-12);
    EXPECT_NEAR(4 * 8.5 / 7, cell.right, 1e-12);
    EXPECT_NEAR(6.6, cell.bottom, 1e-12);
}

TEST(Calendar, ColoursAndTheDayFont)
{
    CCalendarProject cal;
    // The colour is given for cell (2, 3) and read back for (-1, -1): the calendar has one holder
    // colour, and the cell numbers do not select another. The header colour behaves the same way.
    cal.SetHolderColor(kGreen, 2, 3);
    cal.SetHeaderColor(kRed, -1, -1);
    EXPECT_EQ(kGreen, cal.GetHolderColor(-1, -1));
    EXPECT_EQ(kGreen, cal.GetHolderInfo().GetFillShading().m_clrStart);
    EXPECT_EQ(kRed, cal.GetHeaderColor(5, 5));
    EXPECT_EQ(kRed, cal.GetHeaderInfo().GetFillShading().m_clrStart);
    cal.SetDayFontColor(kRed, -1, -1);
    EXPECT_EQ(COLORREF(0), cal.GetDayFontColor(-1, -1));
}

TEST(Calendar, MonthGridIsDrawnWhereTheCellsSayWithBandsOnTheFirstRow)
{
    // Layout 6 is 5 rows of 7 with header mode 3, which puts bands on the first row.
    auto cal = ColouredCalendar(6);
    CalendarCanvas canvas;
    canvas.Draw(*cal);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            // Comparing with r == 0 checks both directions: a missing band in the first row fails,
            // and so does a band in a later one.
            EXPECT_EQ(r == 0, BandAt(canvas, *cal, r, c)) << r << "," << c;
            EXPECT_EQ(kGreen, BodyAt(canvas, *cal, r, c)) << r << "," << c;
            // The day number is written from the cell's centre.
            const CDoubleRect cell = cal->GetCellRect(r, c);
            // For cell (0, 0) the centre is pixel (12, 22). The box from there to (20, 32) must
            // hold some ink, while the box from (4, 12) to (10, 20), up and left of the centre,
            // must be pure green.
            const int cx = int((cell.left + cell.right) / 2 * kPpi);
            const int cy = int((cell.top + cell.bottom) / 2 * kPpi);
            EXPECT_GT(canvas.CountOther(kGreen, cx, cy, cx + 8, cy + 10), 0) << r << "," << c;
            EXPECT_EQ(0, canvas.CountOther(kGreen, cx - 8, cy - 10, cx - 2, cy - 2)) << r << "," << c;
        }
    }
    // Nothing lies outside the frame.
    EXPECT_EQ(kWhite, canvas.At(8.6, 5));
}

TEST(Calendar, HeaderModesChooseTheBandedCells)
{
    // Year 3: one row of twelve cells, each with a band.
    {
        // Layout 11 has header mode 2. Cells here are about 14 pixels wide and the full 220 high.
        auto cal = ColouredCalendar(11);
        CalendarCanvas canvas;
        canvas.Draw(*cal);
        for (int c = 0; c < 12; ++c)
            EXPECT_TRUE(BandAt(canvas, *cal, 0, c)) << c;
    }
    // Day: the left 15 % of the first column.
    {
        // Layout 0 has header mode 5, where the band runs down the side. The cell is 170 pixels
        // wide, so 15 % is 25.5 pixels: the sample at 7 % (pixel 11) is inside the band and the
        // one at 30 % (pixel 51) is beyond it.
        auto cal = ColouredCalendar(0);
        CalendarCanvas canvas;
        canvas.Draw(*cal);
        for (int r = 0; r < 12; ++r) {
            const CDoubleRect cell = cal->GetCellRect(r, 0);
            EXPECT_EQ(kRed, canvas.At(cell.left + cell.Width() * 0.07, cell.top + cell.Height() * 0.8)) << r;
            EXPECT_EQ(kGreen, canvas.At(cell.left + cell.Width() * 0.3, cell.top + cell.Height() * 0.8)) << r;
        }
    }
}

TEST(Calendar, ACalendarStoredWithHeaderMode4BandsOnlyTheLastRow)
{
    // None of the fifteen layouts uses mode 4, so it has to be written into a stored record. Rows
    // and columns are patched with the values they already have.
    auto cal = ColouredCalendar(6);
    Bytes bytes = StoreObject(cal.get());
    PatchGrid(bytes, 5, 7, 4);
    auto loaded = LoadCalendar(bytes);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(4, loaded->GetHeaderMode());
    CalendarCanvas canvas;
    canvas.Draw(*loaded);
    // Row 4 is the last of five, the reverse of mode 3, which bands row 0.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(r == 4, BandAt(canvas, *loaded, r, c)) << r << "," << c;
}

TEST(Calendar, EmptyOrOversizedGridsDrawNothing)
{
    // Twelve is drawn in either direction, as layouts 0 and 11 show, and thirteen is not. A grid
    // with a zero, negative or huge count is skipped as a whole, not cut down to size.
    struct Case {
        int rows;
        int columns;
    } cases[] = {{0, 7}, {5, 0}, {0, 0}, {13, 7}, {5, 13}, {-3, 7}, {100000, 100000}};
    auto cal = ColouredCalendar(6);
    const Bytes stored = StoreObject(cal.get());
    for (const Case& c : cases) {
        Bytes bytes = stored;
        // Mode 2 bands every cell it draws, so even a single drawn cell would leave colour on the
        // page.
        PatchGrid(bytes, c.rows, c.columns, 2);
        auto loaded = LoadCalendar(bytes);
        // Such a record still loads; the grid is turned down at drawing time.
        ASSERT_NE(nullptr, loaded);
        CalendarCanvas canvas;
        canvas.Draw(*loaded);
        // All 170 x 220 = 37,400 pixels must still be white.
        EXPECT_EQ(canvas.w * canvas.h, canvas.Count(kWhite)) << c.rows << "x" << c.columns;
    }
    // With no rows or columns the cell size is 0, not the result of a division by zero.
    CCalendarProject empty;
    EXPECT_EQ(0.0, empty.GetCellWidth(-1, -1));
    EXPECT_EQ(0.0, empty.GetCellHeight(-1, -1));
}

TEST(Calendar, RecordHasTheGoldenBytes)
{
    CCalendarProject cal;
    // Layout 9 is 4 rows by 3 columns with mode 5. The three numbers differ, so writing them in
    // the wrong order would show.
    cal.SetLayout(9);
    cal.SetHolderColor(kGreen, -1, -1);
    cal.SetHeaderColor(kRed, -1, -1);

    Golden g;
    // The archive numbers classes and objects in one sequence: the class takes 1 and the calendar
    // 2. The reference written below depends on this.
    g.NewClass("CCalendarProject"); // class 1, the calendar is object 2
    ElementBytes{{0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, {0, 0}, 0, "", "", "", 0, 0x8}.Write(g);
    g.Word(0);                 // no children
    g.Str("").Str("").Str(""); // template name, tone, volume
    // The calendar is its own current page, so the archive writes a reference to object 2 and not
    // a second copy.
    g.Ref(2);                  // its own current page
    g.NewClass("CPaperStyle1");
    PaperStyleBytes(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 1, 1, 3, 0);
    // Holder and header infos in place: text records without a tag.
    ElementBytes holder;
    holder.fillStart = kGreen;
    holder.Write(g);
    TextPart(g, 2, 0, 20);
    ElementBytes header;
    header.fillStart = kRed;
    header.Write(g);
    TextPart(g, 2, 0, 20);
    ElementBytes().Write(g); // the grid info: the element record alone
    // Rows, columns and header mode close the record, which is why PatchGrid can find them from
    // the end.
    g.Dword(4).Dword(3).Dword(5);

    const Bytes stored = StoreObject(&cal);
    // Size first, then the first differing byte with its surroundings, then the whole: each check
    // narrows down a failure before the full comparison prints everything.
    EXPECT_EQ(g.bytes().size(), stored.size());
    EXPECT_EQ(FirstDifference(g.bytes(), stored), -1) << HexAround(g.bytes(), stored, FirstDifference(g.bytes(), stored));
    EXPECT_EQ(g.bytes(), stored);

    // Loads the bytes built by hand, not those just stored, so reading is checked independently of
    // writing.
    auto loaded = LoadCalendar(g.bytes());
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(4, loaded->GetRows());
    EXPECT_EQ(3, loaded->GetColumns());
    EXPECT_EQ(5, loaded->GetHeaderMode());
    EXPECT_EQ(kGreen, loaded->GetHolderColor(-1, -1));
    EXPECT_EQ(kRed, loaded->GetHeaderColor(-1, -1));
    // The layout number is not in the record. It is found again from 4 x 3 with mode 5, which fits
    // layout 9 and no other.
    EXPECT_EQ(9, loaded->GetLayout());
    EXPECT_EQ(g.bytes(), StoreObject(loaded.get()));
}

TEST(Calendar, TheLayoutSurvivesSavingAsTheLowestMatchingPreset)
{
    // After loading, the first layout whose rows, columns and mode fit is chosen. Layout 14 is
    // stored as 5, 7, 3, and the first match for that is 6; in the same way 2 becomes 0, 4 becomes
    // 3 and 8 becomes 7.
    struct Case {
        int stored;
        int loaded;
    } cases[] = {{0, 0}, {2, 0}, {4, 3}, {6, 6}, {8, 7}, {9, 9}, {10, 10}, {11, 11}, {14, 6}};
    for (const Case& c : cases) {
        CCalendarProject cal;
        cal.SetLayout(c.stored);
        auto loaded = LoadCalendar(StoreObject(&cal));
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(c.loaded, loaded->GetLayout()) << c.stored;
    }
}

TEST(Calendar, EditingACalendarWithAGridOfItsOwnKeepsTheGrid)
{
    CCalendarProject cal;
    cal.SetLayout(6);
    Bytes bytes = StoreObject(&cal);
    PatchGrid(bytes, 6, 7, 3); // six rows: no preset
    auto loaded = LoadCalendar(bytes);
    ASSERT_NE(nullptr, loaded);
    // No layout fits 6 x 7, so the calendar reports kCalendarOwnLayout in place of an index.
    EXPECT_EQ(kCalendarOwnLayout, loaded->GetLayout());

    // What the Text Effects command does: edit a copy, apply its layout.
    CCalendarProject copy(*loaded);
    // SetLayout has to leave the grid alone for kCalendarOwnLayout. If it treated the value like
    // any other unknown index, it would clear rows and columns, and the loaded grid would be lost.
    loaded->SetLayout(copy.GetLayout());
    EXPECT_EQ(6, loaded->GetRows());
    EXPECT_EQ(7, loaded->GetColumns());
    EXPECT_EQ(3, loaded->GetHeaderMode());
}

TEST(Calendar, ACopyKeepsGridLayoutAndColours)
{
    auto cal = ColouredCalendar(11);
    // Clone returns a new object that the test owns through the base pointer; copy is just a typed
    // view of it and must not be deleted.
    std::unique_ptr<CPageElement> clone(cal->Clone());
    auto* copy = dynamic_cast<CCalendarProject*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(1, copy->GetRows());
    EXPECT_EQ(12, copy->GetColumns());
    EXPECT_EQ(2, copy->GetHeaderMode());
    EXPECT_EQ(11, copy->GetLayout());
    EXPECT_EQ(kGreen, copy->GetHolderColor(-1, -1));
    EXPECT_EQ(kRed, copy->GetHeaderColor(-1, -1));

    // The copy's colours are its own.
    copy->SetHolderColor(kWhite, -1, -1);
    EXPECT_EQ(kGreen, cal->GetHolderColor(-1, -1));

    // Applying the copy's layout to the source goes through the preset again, so the result is the
    // same 1 x 12 grid with mode 2.
    cal->SetLayout(copy->GetLayout());
    EXPECT_EQ(1, cal->GetRows());
    EXPECT_EQ(12, cal->GetColumns());
    EXPECT_EQ(2, cal->GetHeaderMode());
}

TEST(Calendar, ClippedDrawingDrawsTheWholeGrid)
{
    auto cal = ColouredCalendar(6);
    CalendarCanvas canvas;
    CDrawContext ctx(&canvas.dc);
    ctx.PushTransform();
    ctx.Scale(CDoublePoint(kPpi, kPpi));
    // The clip covers the first 5 x 5 inches. Cell (4, 6) starts at about 7.29 across and 8.8
    // down, well outside it, and still has to be painted.
    ctx.DrawElementClipped(cal.get(), CDoubleRect(0, 0, 5, 5));
    ctx.PopTransform();
    EXPECT_EQ(kGreen, BodyAt(canvas, *cal, 4, 6));
}
