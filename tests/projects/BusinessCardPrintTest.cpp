// The business-card print sheet: the grid from the card's paper, the copies
// without art, and the card left exactly as it was.

#include "CBusinessCardPrintPrj.h"
#include "CBusinessCardProject.h"
#include "CPaperStyle1.h"
#include "CPrintParams.h"
#include "CText.h"
#include "MessageBox.h"
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr double kTol = 1e-9;

// A card on its own paper, with one text.
std::unique_ptr<CBusinessCardProject> Card(double dx = 0, double dy = 0, double margin = 0)
{
    // The default style is copied out, changed and put back, so only the spacing and margins
    // differ from what a new card has. The tests then check grids derived from a card 3.25 inches
    // wide and 2 high on letter paper.
    auto card = std::make_unique<CBusinessCardProject>();
    CPaperStyle1 style = *card->GetPaperStyle();
    style.m_ptSpacing = CDoublePoint(dx, dy);
    style.m_rcMargins = CDoubleRect(margin, margin, margin, margin);
    card->SetPaperStyle(&style);
    // The text is allocated with new, handed to the card through AddElement and not deleted here.
    // It gives the copies something to carry, which the element count of 1 checks later.
    auto* text = new CText;
    text->SetText("Ann Smith");
    text->SetFrameRect(CDoubleRect(0.25, 0.25, 2, 0.75));
    card->AddElement(text);
    return card;
}

std::unique_ptr<CProject> PrintSheet(CBusinessCardProject& card, CPrintParams& params)
{
    // The returned sheet is wrapped at once, so the test owns it. It may be null when the grid is
    // refused, so callers check it before use.
    return std::unique_ptr<CProject>(card.CreatePrintProject(&params));
}

void ExpectGrid(CProject& sheet, const std::vector<double>& xs, const std::vector<double>& ys)
{
    // An ASSERT in a helper leaves the helper, not the test that called it. It stops the loop
    // below from asking for copies that do not exist.
    ASSERT_EQ(int(xs.size() * ys.size()), sheet.GetElementCount());
    int i = 0;
    for (double y : ys) {
        for (double x : xs) {
            // Copies are expected row by row, left to right. The index is already advanced when a
            // failure prints it, so the first copy is reported as 1.
            CPageElement* copy = sheet.GetElementAt(i++);
            EXPECT_NEAR(x, copy->GetPosition().x, kTol) << i;
            EXPECT_NEAR(y, copy->GetPosition().y, kTol) << i;
        }
    }
}

} // namespace

namespace {

// The message-box log is the whole run's: each test starts with it empty and
// leaves it so.
class BusinessCardPrint : public ::testing::Test {
protected:
    // Emptying the log before the test matters because one case expects exactly one entry, and a
    // message left by another test would break that count.
    void SetUp() override { AfxResetMessageBoxLog(); }
    void TearDown() override { AfxResetMessageBoxLog(); }
};

} // namespace

TEST_F(BusinessCardPrint, TheDefaultCardFillsTwoColumnsOfFive)
{
    // Declared first, so it is destroyed last and outlives both the card and the sheet.
    ScopedPageView view;
    auto card = Card();
    CPrintParams params;
    std::unique_ptr<CProject> sheet = PrintSheet(*card, params);
    ASSERT_NE(nullptr, sheet);
    // CreatePrintProject writes the grid it used back into the params. A default CPrintParams goes
    // in, and the card's paper supplies the numbers.
    EXPECT_EQ(2, params.m_nCols);
    EXPECT_EQ(5, params.m_nRows);
    EXPECT_EQ(0.0, params.m_dSpacingX);
    EXPECT_EQ(0.0, params.m_dSpacingY);

    EXPECT_EQ(RUNTIME_CLASS(CBusinessCardPrintPrj), sheet->GetRuntimeClass());
    EXPECT_EQ(CString("Business Card Printing"), sheet->GetTypeName());
    EXPECT_EQ(1, sheet->GetPrinterPaperSize());
    EXPECT_EQ(1, sheet->GetPrinterOrientation());
    EXPECT_EQ(1, sheet->GetPageCount());
    // The sheet is a whole letter page without insets, so the positions below are measured from
    // the paper's corner.
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), sheet->GetFrameRect());
    EXPECT_EQ(CDoubleRect(0, 0, 0, 0), sheet->GetInsets());
    // The grid is centred. Two cards take 6.5 of the 8.5 inches and leave 1.0 on the left, and the
    // second starts at 1.0 + 3.25 = 4.25. Five rows take 10 of the 11 inches and leave 0.5 above.
    ExpectGrid(*sheet, {1.0, 4.25}, {0.5, 2.5, 4.5, 6.5, 8.5});
    for (int i = 0; i < sheet->GetElementCount(); ++i) {
        auto* copy = dynamic_cast<CBusinessCardProject*>(sheet->GetElementAt(i));
        ASSERT_NE(nullptr, copy);
        // The sheet must hold copies of its own whose parent is the sheet. Placing the card itself
        // there would move it and change its parent.
        EXPECT_NE(card.get(), copy);
        EXPECT_EQ(sheet.get(), copy->GetParent());
        EXPECT_EQ(CDoublePoint(1, 1), copy->GetScale());
        EXPECT_EQ(1, copy->GetElementCount());
    }
    // The sheet's class cannot be made from a file.
    EXPECT_FALSE(RUNTIME_CLASS(CBusinessCardPrintPrj)->IsSerializable());
}

TEST_F(BusinessCardPrint, SpacingWidensTheGrid)
{
    ScopedPageView view;
    auto card = Card(0.25, 0.125);
    CPrintParams params;
    std::unique_ptr<CProject> sheet = PrintSheet(*card, params);
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ(0.25, params.m_dSpacingX);
    EXPECT_EQ(0.125, params.m_dSpacingY);
    // The gaps count in the centring: the width is 6.5 + 0.25 = 6.75, so the left edge is (8.5 -
    // 6.75) / 2 = 0.875 and the next column is 3.5 further. Downwards, 10 + 4 x 0.125 = 10.5
    // leaves 0.25 above, with a step of 2.125.
    ExpectGrid(*sheet, {0.875, 4.375}, {0.25, 2.375, 4.5, 6.625, 8.75});
}

TEST_F(BusinessCardPrint, TheMarginsMoveEveryCopyAndAreDropped)
{
    ScopedPageView view;
    auto card = Card(0, 0, 0.1);
    CPrintParams params;
    std::unique_ptr<CProject> sheet = PrintSheet(*card, params);
    ASSERT_NE(nullptr, sheet);
    // Against the default grid each copy sits 0.1 further right and down, the card's left and top
    // margin, while the step between copies stays 3.25 by 2.
    ExpectGrid(*sheet, {1.1, 4.35}, {0.6, 2.6, 4.6, 6.6, 8.6});
    for (int i = 0; i < sheet->GetElementCount(); ++i)
        EXPECT_EQ(CDoubleRect(0, 0, 0, 0), sheet->GetElementAt(i)->GetInsets()) << i;
    // The insets are cleared on the copies alone; the source card keeps its margins.
    EXPECT_EQ(CDoubleRect(0.1, 0.1, 0.1, 0.1), card->GetInsets());
}

TEST_F(BusinessCardPrint, CopiesLeaveTheArtOutAndTheCardIsUnchanged)
{
    ScopedPageView view;
    auto card = Card();
    CPaperStyle1 marble = *card->GetPaperStyle();
    marble.m_strName = "Marble";
    marble.m_strPicturePath = ".\\backgrnd\\marble.jpg";
    card->SetPaperStyle(&marble);
    // A scale and a position that no copy should inherit: the sheet takes the 96, while the copies
    // inside it go back to 1 and get their positions from the grid.
    card->SetScale(CDoublePoint(96, 96));
    card->SetPosition(CDoublePoint(0.5, 0.75));
    // The card must really have a picture here, or its absence from the copies would prove
    // nothing.
    ASSERT_NE(nullptr, card->GetBackgroundPicture());
    // The bytes are taken after the last change to the card, so a later difference can come only
    // from printing.
    const Bytes before = StoreObject(card.get());

    CPrintParams params;
    std::unique_ptr<CProject> sheet = PrintSheet(*card, params);
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ(CDoublePoint(96, 96), sheet->GetScale());
    ExpectGrid(*sheet, {1.0, 4.25}, {0.5, 2.5, 4.5, 6.5, 8.5});
    for (int i = 0; i < sheet->GetElementCount(); ++i) {
        EXPECT_EQ(nullptr, sheet->GetElementAt(i)->GetBackgroundPicture()) << i;
        EXPECT_EQ(CDoublePoint(1, 1), sheet->GetElementAt(i)->GetScale()) << i;
    }
    EXPECT_NE(nullptr, card->GetBackgroundPicture());
    EXPECT_EQ(CDoublePoint(96, 96), card->GetScale());
    EXPECT_EQ(CDoublePoint(0.5, 0.75), card->GetPosition());
    EXPECT_EQ(before, StoreObject(card.get()));
}

TEST_F(BusinessCardPrint, EmptyAndOversizedGrids)
{
    ScopedPageView view;
    // A zero or negative count gives a sheet without copies, not a refusal. The limit lies between
    // 1000 copies (40 x 25), which are made, and 1001, which are refused. In the last case 50000 x
    // 50000 is 2,500,000,000, more than a 32-bit signed int holds.
    struct Case {
        int columns;
        int rows;
        bool refused;
        int copies;
    } cases[] = {
        {0, 5, false, 0}, {2, 0, false, 0}, {-3, 4, false, 0}, {40, 25, false, 1000},
        {1001, 1, true, 0}, {50000, 50000, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows);
        auto card = Card();
        CPaperStyle1 style = *card->GetPaperStyle();
        style.m_nColumns = c.columns;
        style.m_nRows = c.rows;
        card->SetPaperStyle(&style);
        // Emptied again for each case, so a refusal in one does not count in the next.
        AfxResetMessageBoxLog();
        CPrintParams params;
        std::unique_ptr<CProject> sheet = PrintSheet(*card, params);
        // The params report the grid as the paper states it, even when it is refused or has a
        // negative count.
        EXPECT_EQ(c.columns, params.m_nCols);
        EXPECT_EQ(c.rows, params.m_nRows);
        if (c.refused) {
            EXPECT_EQ(nullptr, sheet);
            // The count is asserted first because the next line reads entry 0. Find returns -1
            // when the words are absent.
            ASSERT_EQ(1u, AfxGetMessageBoxLog().size());
            EXPECT_NE(-1, AfxGetMessageBoxLog()[0].text.Find("business cards"));
            continue;
        }
        ASSERT_NE(nullptr, sheet);
        EXPECT_EQ(c.copies, sheet->GetElementCount());
        EXPECT_TRUE(AfxGetMessageBoxLog().empty());
    }
}
