// The greeting card: its folds and sizes on letter and A4 paper, the default
// content of its five pages, paper styles per page, orientation and the
// card's record.

#include "../elements/FakePageView.h"
#include "CAnnotation.h"
#include "CFilename.h"
#include "CGreetEnvelopeBackProject.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CGreetingCardProject.h"
#include "CGroup.h"
#include "CNewProjectParams.h"
#include "CPanel1Project.h"
#include "CPanel23Project.h"
#include "CPanel4Project.h"
#include "CPaperStyle1.h"
#include "CPolygon.h"
#include "CText.h"
#include "DefaultPrinter.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ProjectTestSupport.h"
#include "SymbolFile.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kLetterW = 8.5;
constexpr double kLetterH = 11.0;
// A4 is 210 x 297 mm, here in inches: 210 / 25.4 = 8.2677... and 297 / 25.4 = 11.6929... The full
// precision matters, because rectangles are compared to within 1e-9 and a rounded 8.27 would not
// match.
constexpr double kA4W = 8.267716535433072;
constexpr double kA4H = 11.692913385826772;

// The default symbol the tests write: a 2 x 1 inch group of one square.
constexpr double kSymbolW = 2.0;
constexpr double kSymbolH = 1.0;

// Checks the four edges one by one with EXPECT, so a wrong edge does not hide the others. The text
// in what goes out with a failure and tells which row of a table it came from.
void ExpectRect(const CDoubleRect& actual, const CDoubleRect& expected, const std::string& what)
{
    // Wide enough to absorb the rounding of products such as 0.3 * panelW, and far too narrow to
    // let a real difference in layout through.
    constexpr double eps = 1e-9;
    EXPECT_NEAR(actual.left, expected.left, eps) << what;
    EXPECT_NEAR(actual.top, expected.top, eps) << what;
    EXPECT_NEAR(actual.right, expected.right, eps) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, eps) << what;
}

// The rectangle has to start at 0, 0, so a page of the right size that has been shifted fails as
// well.
void ExpectSize(const CDoubleRect& page, double w, double h, const std::string& what)
{
    ExpectRect(page, CDoubleRect(0, 0, w, h), what);
}

// Turns an element's own frame into its parent's coordinates by adding its position. The shift
// works on the local copy r, so the element stays as it was.
CDoubleRect ParentRect(const CPageElement& el)
{
    CDoubleRect r = el.GetFrameRect();
    r.OffsetRect(el.GetPosition());
    return r;
}

// A line's two ends on its page.
CDoubleRect LineEnds(const CPageElement& el)
{
    // The cast is to a reference, so an element that is not a polygon throws std::bad_cast instead
    // of giving a null to follow. The result holds start and end in drawing order and is not
    // normalized: a line that rises has a top greater than its bottom.
    const auto& line = dynamic_cast<const CPolygon&>(el);
    const CDoublePoint a = el.GetPosition() + line.GetVertices().GetPoint(0);
    const CDoublePoint b = el.GetPosition() + line.GetVertices().GetPoint(1);
    return CDoubleRect(a.x, a.y, b.x, b.y);
}

// Profile, printer paper, program directory and message log are shared by the whole process. The
// constructor gives each test a known start, and the destructor puts these four back so that the
// next test does not see what this one set.
class CardFixture : public ::testing::Test {
protected:
    // The old directory is copied in the initializer list, before the body points the program
    // directory at the temporary folder.
    CardFixture() : m_savedProgramDir(g_strProgramDir)
    {
        // Personal text takes the place of a verse's default text, so an entry left from another
        // test would break those that expect "Sentiment 1".
        WriteProfileString("Personal", nullptr, nullptr);
        WriteProfileString("Temp", nullptr, nullptr);
        SetPdfPrinterStandIn(true);
        ResetDefaultPrinter();
        // Paper code 1 is letter. The tests that do not choose a paper count on it, for example
        // when they expect a card of 8.5 x 11.
        SetPrinterPaperSize(1);
        g_dwFileVersion = kDefaultFileVersion;
        // A new folder for each test, so default.sym is there only if the test writes it. The path
        // is in Windows form, which is why file names are added with a backslash.
        folder = AfxLinuxPathToWin(QString::fromStdString(MakeTempDir()));
        SetProgramDir(folder);
        view.readSymbolFile = [](CFilename* file) { return ReadSymbolGroup(*file); };
        // Comes last, so that the tests which count message boxes see only those raised by their
        // own steps.
        AfxResetMessageBoxLog();
    }
    ~CardFixture() override
    {
        // The fold table ends on A4 rows, which would otherwise leave the printer on code 9 for
        // the next test.
        SetPrinterPaperSize(1);
        SetProgramDir(m_savedProgramDir);
        WriteProfileString("Personal", nullptr, nullptr);
        WriteProfileString("Temp", nullptr, nullptr);
        AfxResetMessageBoxLog();
    }

    // Has to run before the card is completed, since that is when the back page gets its symbol.
    // It returns void because ASSERT_TRUE needs that, and a failed write ends only this helper,
    // not the calling test.
    void WriteDefaultSymbol()
    {
        CGroup group;
        auto* square = new CSquare;
        square->SetFrameRect(CDoubleRect(0, 0, kSymbolW, kSymbolH));
        group.AddElement(square);
        group.SetFrameRect(CDoubleRect(0, 0, kSymbolW, kSymbolH));
        const Bytes bytes = StoreBytes([&](CArchive& ar) {
            WriteFileVersion(ar, kDefaultFileVersion);
            ar.WriteObject(&group);
        });
        ASSERT_TRUE(AfxWriteFileAtomic(folder + "\\default.sym", bytes.data(), bytes.size()));
    }

    // A card as the new-card roads make it.
    static std::unique_ptr<CGreetingCardProject> NewCard(int fold)
    {
        // The card starts with two pages, front and inside, which InitNewProject fills.
        // CompleteCard then adds the back and the envelope front, so callers get four pages in
        // that order.
        auto card = std::make_unique<CGreetingCardProject>(0);
        CNewProjectParams params(fold);
        card->InitNewProject(&params);
        card->CompleteCard();
        return card;
    }

    FakePageView view;
    CString folder;

private:
    CString m_savedProgramDir;
};

// --- sizes and content per fold ---------------------------------------------------

struct FoldRow {
    // 0 and 1 are quarter folds, portrait and landscape, 2 is the preprinted card, 3 and 4 are
    // half folds, portrait and landscape, and 5 is blank card stock.
    int fold;
    short paper; // printer paper code: 1 letter, 9 A4
    // The whole sheet in inches, turned on its side for folds 1 and 3. Folds 2 and 5 stay at 9.5 x
    // 6.75 on both papers, because their stock does not depend on the printer sheet.
    double cardW, cardH;
    // One face of the folded card. For fold 0 on letter it is half the sheet each way: 8.5 / 2 =
    // 4.25 and 11 / 2 = 5.5.
    double panelW, panelH;
    // Two panels joined at the fold: side by side for fold 0 (8.5 x 5.5), one above the other for
    // fold 1 (5.5 x 8.5).
    double insideW, insideH;
    // The panel's longer side comes first, so the envelope lies wide even for an upright panel. A
    // 4.25 x 5.5 panel gives 5.5 + 0.25 = 5.75 by 4.25 + 0.25 = 4.5.
    double envW, envH;
};

// Sizes from the fold table, with W x H the printer sheet and 0.25 added to
// each side of the envelope.
const FoldRow kFoldRows[] = {
    {0, 1, 8.5, 11, 4.25, 5.5, 8.5, 5.5, 5.75, 4.5},
    {1, 1, 11, 8.5, 5.5, 4.25, 5.5, 8.5, 5.75, 4.5},
    {2, 1, 9.5, 6.75, 4.75, 6.75, 9.5, 6.75, 7.0, 5.0},
    {3, 1, 11, 8.5, 5.5, 8.5, 11, 8.5, 8.75, 5.75},
    {4, 1, 8.5, 11, 8.5, 5.5, 8.5, 11, 8.75, 5.75},
    {5, 1, 9.5, 6.75, 4.75, 6.75, 9.5, 6.75, 7.0, 5.0},
    {0, 9, kA4W, kA4H, kA4W / 2, kA4H / 2, kA4W, kA4H / 2, kA4H / 2 + 0.25, kA4W / 2 + 0.25},
    {1, 9, kA4H, kA4W, kA4H / 2, kA4W / 2, kA4H / 2, kA4W, kA4H / 2 + 0.25, kA4W / 2 + 0.25},
    {2, 9, 9.5, 6.75, 4.75, 6.75, 9.5, 6.75, 7.0, 5.0},
    {3, 9, kA4H, kA4W, kA4H / 2, kA4W, kA4H, kA4W, kA4W + 0.25, kA4H / 2 + 0.25},
    {4, 9, kA4W, kA4H, kA4W, kA4H / 2, kA4W, kA4H, kA4W + 0.25, kA4H / 2 + 0.25},
    {5, 9, 9.5, 6.75, 4.75, 6.75, 9.5, 6.75, 7.0, 5.0},
};

TEST_F(CardFixture, EveryFoldOnLetterAndA4SizesItsPagesAndLaysOutTheirContent)
{
    // Without this file the back would have no elements and the count of one further down would
    // fail.
    WriteDefaultSymbol();
    for (const FoldRow& row : kFoldRows) {
        const std::string what = "fold " + std::to_string(row.fold) + " paper " + std::to_string(row.paper);
        // Set before the card is made, because folds 0, 1, 3 and 4 take their sizes from the
        // printer sheet.
        SetPrinterPaperSize(row.paper);
        auto card = std::make_unique<CGreetingCardProject>(0);
        CNewProjectParams params(row.fold);
        card->InitNewProject(&params);

        // The front and the inside as their pages lay them out; going to a
        // page later fits a verse that has not been drawn yet to its text.

        // Front: the verse 0.3 x 0.2 of the panel, centred, 0.25 below the top.
        CProject* front = card->GetPage(0);
        // ASSERT and not EXPECT, as the next line fetches the element. A failure here ends the
        // whole test, including the rows still to come.
        ASSERT_EQ(front->GetElementCount(), 1) << what;
        CPageElement* verse = front->GetElementAt(0);
        EXPECT_STREQ(verse->GetFieldKey(), "Sentiment1");
        EXPECT_STREQ(verse->GetText(), "Sentiment 1");
        EXPECT_EQ(verse->GetHorizontalAlignment(), 2);
        // For fold 0 on letter the verse is 0.3 * 4.25 = 1.275 wide, so it runs from 1.4875 to
        // 2.7625 across and from 0.25 to 0.25 + 0.2 * 5.5 = 1.35 down.
        const double vw = 0.3 * row.panelW;
        ExpectRect(ParentRect(*verse),
                   CDoubleRect((row.panelW - vw) / 2, 0.25, (row.panelW + vw) / 2, 0.25 + 0.2 * row.panelH),
                   what + " front verse");

        // Inside: the 1 x 1 verse on the half facing the reader, the fold line.
        CProject* inside = card->GetPage(1);
        ASSERT_EQ(inside->GetElementCount(), 2) << what;
        CPageElement* verse2 = inside->GetElementAt(0);
        // The key says 3 while the text says 2. The two numbers are independent, and the key is
        // the one that names the field.
        EXPECT_STREQ(verse2->GetFieldKey(), "Sentiment3");
        EXPECT_STREQ(verse2->GetText(), "Sentiment 2");
        // Folds 1 and 4 stack their inside panels, so the fold line runs across and the verse goes
        // in the lower half. The others put the verse in the right half.
        const bool topToBottom = row.fold == 1 || row.fold == 4;
        const double w = row.insideW;
        const double h = row.insideH;
        // Three quarters along is the middle of the second half. Fold 0 on letter gives 6.375,
        // 2.75, and fold 4 gives 4.25, 8.25.
        const CDoublePoint centre = topToBottom ? CDoublePoint(w / 2, 0.75 * h) : CDoublePoint(0.75 * w, h / 2);
        ExpectRect(ParentRect(*verse2), CDoubleRect(centre.x - 0.5, centre.y - 0.5, centre.x + 0.5, centre.y + 0.5),
                   what + " inside verse");
        CPageElement* fold = inside->GetElementAt(1);
        EXPECT_TRUE(fold->IsKindOf(RUNTIME_CLASS(CAnnotationLine))) << what;
        // The line halves the inside page and stops 0.125 short of both edges. For fold 0 on
        // letter it stands at x = 4.25 and runs from y = 0.125 to 5.375.
        ExpectRect(LineEnds(*fold),
                   topToBottom ? CDoubleRect(0.125, h / 2, w - 0.125, h / 2)
                               : CDoubleRect(w / 2, 0.125, w / 2, h - 0.125),
                   what + " fold line");

        card->CompleteCard();
        ASSERT_EQ(card->GetPageCount(), 4) << what;
        // Adding pages must not leave the card on the last one added; it opens at the front.
        EXPECT_EQ(card->GetCurrentPageIndex(), 0) << what;
        EXPECT_EQ(card->GetFold(), row.fold) << what;

        ExpectSize(card->GetPageRect(), row.cardW, row.cardH, what + " card");
        ExpectSize(card->GetPage(0)->GetPageRect(), row.panelW, row.panelH, what + " front");
        ExpectSize(card->GetPage(1)->GetPageRect(), row.insideW, row.insideH, what + " inside");
        ExpectSize(card->GetPage(2)->GetPageRect(), row.panelW, row.panelH, what + " back");
        ExpectSize(card->GetPage(3)->GetPageRect(), row.envW, row.envH, what + " envelope");
        for (int i = 0; i < 4; ++i)
            ExpectRect(card->GetPage(i)->GetFrameRect(), card->GetPage(i)->GetPageRect(), what + " frame");

        // Back: the symbol centred across, its bottom 1 inch above the panel's.
        CProject* back = card->GetPage(2);
        ASSERT_EQ(back->GetElementCount(), 1) << what;
        CPageElement* symbol = back->GetElementAt(0);
        EXPECT_TRUE(symbol->IsKindOf(RUNTIME_CLASS(CGroup))) << what;
        EXPECT_STREQ(symbol->GetFieldKey(), "Colophon");
        // The group is read from a file of its own, so it has to be attached to the back page when
        // it is placed there.
        EXPECT_EQ(symbol->GetParent(), back);
        // For fold 0 on letter the symbol spans 1.125 to 3.125 across and 3.5 to 4.5 down, which
        // leaves 1 inch of the 5.5 inch panel below it.
        ExpectRect(ParentRect(*symbol),
                   CDoubleRect((row.panelW - kSymbolW) / 2, row.panelH - 1 - kSymbolH, (row.panelW + kSymbolW) / 2,
                               row.panelH - 1),
                   what + " symbol");

        // Envelope front: the stamp box, then the two addresses.
        CProject* envelope = card->GetPage(3);
        ASSERT_EQ(envelope->GetElementCount(), 6) << what;
        const double ew = row.envW;
        const double eh = row.envH;
        // The sides in drawing order: top, left, bottom, right, each running rightwards or
        // downwards. On a 5.75 x 4.5 envelope the box spans 4.8875 to 5.4625 across and 0.225 to
        // 0.675 down.
        const CDoubleRect stamp[] = {
            {0.85 * ew, 0.05 * eh, 0.95 * ew, 0.05 * eh},
            {0.85 * ew, 0.05 * eh, 0.85 * ew, 0.15 * eh},
            {0.85 * ew, 0.15 * eh, 0.95 * ew, 0.15 * eh},
            {0.95 * ew, 0.05 * eh, 0.95 * ew, 0.15 * eh},
        };
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(envelope->GetElementAt(i)->IsKindOf(RUNTIME_CLASS(CAnnotationLine))) << what;
            ExpectRect(LineEnds(*envelope->GetElementAt(i)), stamp[i], what + " stamp " + std::to_string(i));
        }
        ExpectRect(ParentRect(*envelope->GetElementAt(4)),
                   CDoubleRect(0.05 * ew, 0.05 * eh, 0.5 * ew, 0.25 * eh), what + " return address");
        ExpectRect(ParentRect(*envelope->GetElementAt(5)),
                   CDoubleRect(0.35 * ew, 0.35 * eh, 0.95 * ew, 0.75 * eh), what + " recipient");
    }
}

TEST_F(CardFixture, TheEnvelopeAddressesAreTwelvePointFieldTexts)
{
    auto card = NewCard(0);
    CProject* envelope = card->GetPage(3);
    auto* from = dynamic_cast<CText*>(envelope->GetElementAt(4));
    auto* to = dynamic_cast<CText*>(envelope->GetElementAt(5));
    // Each cast gives null if the element is not a text, so this has to stop the test before the
    // pointers are used.
    ASSERT_TRUE(from && to);
    EXPECT_STREQ(from->GetFieldKey(), "ReturnAddress");
    EXPECT_STREQ(from->GetText(), "Return Name\r\nReturn Address 1\r\nReturn Address 2\r\nCity, State   Zip");
    EXPECT_STREQ(to->GetFieldKey(), "RecipientAddress");
    EXPECT_STREQ(to->GetText(),
                 "Recipient Name\r\nRecipient Address 1\r\nRecipient Address 2\r\nCity, State   Zip");
    for (CText* t : {from, to}) {
        EXPECT_EQ(t->GetPointSize(), 12);
        EXPECT_EQ(t->GetVerticalAlignment(), 0);
        EXPECT_EQ(t->GetHorizontalAlignment(), 0);
    }
}

TEST_F(CardFixture, AVerseTakesThePersonalTextWhenThereIsOne)
{
    // Written before InitNewProject, because the verse gets its text there. The entry's name is
    // the verse's field key.
    WriteProfileString("Personal", "Sentiment1", "Happy birthday");
    CGreetingCardProject card(0);
    CNewProjectParams params(0);
    card.InitNewProject(&params);
    EXPECT_STREQ(card.GetPage(0)->GetElementAt(0)->GetText(), "Happy birthday");
}

TEST_F(CardFixture, WithoutADefaultSymbolTheBackIsEmpty)
{
    auto card = NewCard(0);
    EXPECT_EQ(card->GetPage(2)->GetElementCount(), 0);
    // A missing symbol file is a normal case, so the user gets no message about it.
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
}

TEST_F(CardFixture, ADamagedDefaultSymbolLeavesTheBackEmptyAfterSayingSo)
{
    const BYTE junk[] = {0x01, 0x10, 0x00, 0x80, 0xFF, 0xFF, 0x00};
    ASSERT_TRUE(AfxWriteFileAtomic(folder + "\\default.sym", junk, sizeof junk));
    auto card = NewCard(0);
    EXPECT_EQ(card->GetPage(2)->GetElementCount(), 0);
    // One message for the damaged file, not one for each step that meets it. A file that is
    // missing gives none.
    EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
}

TEST_F(CardFixture, TheEnvelopeBackDrawsTheFlapAsAV)
{
    CGreetEnvelopeBackProject back;
    back.SetPaperStyle(back.GetPaperStyle()); // 5.5 x 4.25
    back.InitNewProject(nullptr);
    ASSERT_EQ(back.GetElementCount(), 2);
    // The arms meet at half the width, 5.5 / 2 = 2.75, and at a fifth of the height, 0.2 * 4.25 =
    // 0.85. The second arm rises from there, so its expected top is greater than its bottom.
    ExpectRect(LineEnds(*back.GetElementAt(0)), CDoubleRect(0, 0, 2.75, 0.85), "left arm");
    ExpectRect(LineEnds(*back.GetElementAt(1)), CDoubleRect(2.75, 0.85, 5.5, 0), "right arm");
    EXPECT_STREQ(back.GetTypeName(), "GC Envelope Back");
}

TEST_F(CardFixture, PagesAnswerTheirTypeNames)
{
    EXPECT_STREQ(CPanel1Project().GetTypeName(), "Panel 1");
    EXPECT_STREQ(CPanel23Project().GetTypeName(), "Panel 23");
    EXPECT_STREQ(CPanel4Project().GetTypeName(), "Panel 4");
    EXPECT_STREQ(CGreetEnvelopeFrontProject().GetTypeName(), "GC Envelope Front");
    auto card = NewCard(0);
    // A card answers its fold, not its current page.
    EXPECT_STREQ(card->GetTypeName(), "Quarter Fold - Portrait");
}

// --- folds, step by step --------------------------------------------------------------

TEST_F(CardFixture, AKeptFoldKeepsThePanelPapersAndStillFillsThePages)
{
    CGreetingCardProject card(0);
    // A fold of -1 asks the card to keep the fold it has, here 0.
    CNewProjectParams keep(-1);
    card.InitNewProject(&keep);
    EXPECT_EQ(card.GetFold(), 0);
    ExpectSize(card.GetPage(0)->GetPageRect(), 4.25, 5.5, "front");
    ExpectSize(card.GetPage(1)->GetPageRect(), 8.5, 5.5, "inside");
    EXPECT_EQ(card.GetPage(0)->GetElementCount(), 1);
    EXPECT_EQ(card.GetPage(1)->GetElementCount(), 2);
    // SetFold(0) would have put the papers on kestova.sty, so this name shows that the fold was
    // not applied again.
    EXPECT_STREQ(card.GetPage(0)->GetPaperStyle()->m_strDatabaseFile, "pelloway.sty");
}

TEST_F(CardFixture, SetFoldTouchesOnlyThePagesTheCardHas)
{
    CGreetingCardProject card(0);
    // Called with only the front and inside present, so the sizing has to pass over the back and
    // envelope instead of reaching for pages that do not exist.
    card.SetFold(0);
    EXPECT_EQ(card.GetPageCount(), 2);
    ExpectSize(card.GetPageRect(), 8.5, 11, "card");
    ExpectSize(card.GetPage(0)->GetPageRect(), 4.25, 5.5, "front");
    ExpectSize(card.GetPage(1)->GetPageRect(), 8.5, 5.5, "inside");
    EXPECT_STREQ(card.GetPaperStyle()->m_strDatabaseFile, "kestova.sty");
}

TEST_F(CardFixture, ThePreprintedFoldKeepsTheCardsDatabaseInLowerCase)
{
    auto card = NewCard(0);
    // Mixed case on purpose: fold 2 keeps this name but lowers its case, on the card and on all
    // four pages.
    card->GetPaperStyle()->m_strDatabaseFile = "Pelloway.STY";
    card->SetFold(2);
    EXPECT_STREQ(card->GetPaperStyle()->m_strDatabaseFile, "pelloway.sty");
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(card->GetPage(i)->GetPaperStyle()->m_strDatabaseFile, "pelloway.sty") << i;
    // Fold 3 does not keep the card's database, so the pages go to kestova.sty.
    card->SetFold(3);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(card->GetPage(i)->GetPaperStyle()->m_strDatabaseFile, "kestova.sty") << i;
}

TEST_F(CardFixture, AnUnknownFoldIsOnlyStored)
{
    auto card = NewCard(3);
    // 6 is one past the last known fold. The number is stored, the 11 x 8.5 sheet of fold 3
    // remains, and the type name becomes empty.
    card->SetFold(6);
    EXPECT_EQ(card->GetFold(), 6);
    ExpectSize(card->GetPageRect(), 11, 8.5, "card");
    EXPECT_STREQ(card->GetTypeName(), "");
}

TEST_F(CardFixture, FoldNamesComeFromTheStringTable)
{
    const char* const names[] = {"Quarter Fold - Portrait", "Quarter Fold - Landscape", "Preprinted Card",
                                 "Half Fold Portrait",      "Half Fold Landscape",      "Blank Card Stock"};
    CGreetingCardProject card;
    for (int fold = 0; fold < 6; ++fold) {
        // The field is set directly to try the name alone, without the resizing that SetFold does.
        card.m_nFold = fold;
        EXPECT_STREQ(card.GetTypeName(), names[fold]) << fold;
    }
    // One below the range, one just past it and one far outside: each has to give an empty name
    // and not index past the table.
    for (int fold : {-1, 6, 100}) {
        card.m_nFold = fold;
        EXPECT_STREQ(card.GetTypeName(), "") << fold;
    }
}

TEST_F(CardFixture, OrientationFollowsTheFoldAndForStockThePage)
{
    // 1 is portrait and 2 is landscape. Folds 2 and 5 compare the page's sides and need it
    // strictly wider than tall for landscape, so the squares 5 x 5 and 9.5 x 9.5 give 1. Unknown
    // folds give 1 even on an 11 x 8.5 page.
    const struct {
        int fold;
        double w, h;
        int orientation;
    } cases[] = {
        {0, 8.5, 11, 1}, {1, 11, 8.5, 2}, {3, 11, 8.5, 2},  {4, 8.5, 11, 1},   {5, 9.5, 6.75, 2},
        {2, 6.75, 9.5, 1}, {2, 5, 5, 1},  {5, 9.5, 9.5, 1}, {7, 11, 8.5, 1}, {-1, 11, 8.5, 1},
    };
    for (const auto& c : cases) {
        CGreetingCardProject card;
        card.GetPaperStyle()->m_rcPage = CDoubleRect(0, 0, c.w, c.h);
        card.m_nFold = c.fold;
        EXPECT_EQ(card.GetPrinterOrientation(), c.orientation) << c.fold << " " << c.w << "x" << c.h;
    }
}

TEST_F(CardFixture, TheEnvelopeFrontPrintsLandscapeWhenWiderThanTall)
{
    CGreetEnvelopeFrontProject envelope;
    EXPECT_EQ(envelope.GetPrinterOrientation(), 2); // 5.5 x 4.25
    envelope.GetPaperStyle()->m_rcPage = CDoubleRect(0, 0, 4, 6);
    EXPECT_EQ(envelope.GetPrinterOrientation(), 1);
}

// --- paper styles per page ---------------------------------------------------------------

TEST_F(CardFixture, APaperStyleGivesEachPanelTheStyleMadeForIt)
{
    auto card = NewCard(2);
    // A copy by value, since the style is compared after ApplyPaperStyle has had the chance to
    // change or replace the page's own.
    const CPaperStyle1 backBefore = *card->GetPage(2)->GetPaperStyle();
    // Owns the styles handed out below. The vector may move its pointers as it grows, but the
    // styles stay at their addresses, so the raw pointers returned earlier remain valid.
    std::vector<std::unique_ptr<CPaperStyle1>> loaded;
    std::vector<CPaperKind> asked;
    // Stands in for the view's search for styles. It notes each request, refuses the back, and
    // marks each style with its page index in the part number and the width, so the test can tell
    // which style reached which page.
    view.findPaperStyle = [&](const CString& name, const CPaperKind& kind) -> CPaperStyle1* {
        asked.push_back(kind);
        if (name != "Birch" || kind.nPageIndex == 3)
            return nullptr; // no back made for this paper
        auto style = std::make_unique<CPaperStyle1>();
        style->m_strName = "No Paper";
        style->m_strPartNumber.Format("B-%d", kind.nPageIndex);
        style->m_rcPage = CDoubleRect(0, 0, 4 + kind.nPageIndex, 5);
        loaded.push_back(std::move(style));
        return loaded.back().get();
    };
    CPaperStyle1 birch;
    birch.m_strName = "Birch";
    birch.m_nCategory = 6;
    birch.m_rcPage = CDoubleRect(0, 0, 9.5, 6.75);
    card->ApplyPaperStyle(&birch);

    ASSERT_EQ(asked.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(asked[i].nCategory, 6);
        // Page indexes in a paper kind count from 1, so card page 0 asks for 1. The back asks too,
        // although it gets nothing.
        EXPECT_EQ(asked[i].nPageIndex, i + 1);
    }
    EXPECT_STREQ(card->GetPaperStyle()->m_strName, "Birch");
    EXPECT_STREQ(card->GetPage(0)->GetPaperStyle()->m_strPartNumber, "B-1");
    ExpectSize(card->GetPage(0)->GetFrameRect(), 5, 5, "front frame");
    EXPECT_STREQ(card->GetPage(1)->GetPaperStyle()->m_strPartNumber, "B-2");
    EXPECT_STREQ(card->GetPage(3)->GetPaperStyle()->m_strPartNumber, "B-4");
    // The back keeps the paper it had; the style is a copy, not the view's.
    ExpectRect(card->GetPage(2)->GetPageRect(), backBefore.m_rcPage, "back");
    EXPECT_STREQ(card->GetPage(2)->GetPaperStyle()->m_strPartNumber, backBefore.m_strPartNumber);
    // A page that kept the view's pointer would depend on how long the view holds its style, so
    // the page must have an object of its own.
    EXPECT_NE(card->GetPage(0)->GetPaperStyle(), loaded[0].get());
}

TEST_F(CardFixture, NoPaperStyleRemovesEveryPagesStyle)
{
    auto card = NewCard(0);
    card->ApplyPaperStyle(nullptr);
    EXPECT_EQ(card->GetPaperStyle(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(card->GetPage(i)->GetPaperStyle(), nullptr) << i;
    // With no style on the card or its pages, SetFold has to do without a page to size and still
    // store the fold.
    card->SetFold(1); // nothing to size: left alone
    EXPECT_EQ(card->GetFold(), 1);
}

// --- the record ------------------------------------------------------------------------------

// A paper style record with the given page, margins, database, category and
// page index; otherwise the reset values.
Golden& StyleRecord(Golden& g, std::initializer_list<double> page, std::initializer_list<double> margins,
                    const std::string& database, unsigned category, unsigned pageIndex)
{
    // The calls append to the record in the order they are made, so their order and widths are the
    // format itself. Changing either breaks the comparison with the stored bytes.
    g.Doubles(page).Doubles(margins).Doubles({0, 0});
    g.Str("No Paper").Str("").Str("No Path").Str(database);
    g.Byte(0).Byte(1).Byte(0).Dword(1).Dword(1).Dword(0).Dword(category).Dword(pageIndex);
    return g;
}

// A card read from a file that holds one front page and the fold 4:
// 1 CGreetingCardProject, 2 the card, 3 CPanel1Project, 4 the front (written
// first as the current page), 5 CPaperStyle1, 6 its style, 7 the card's.
Bytes OnePageCardRecord()
{
    Golden g;
    g.NewClass("CGreetingCardProject");
    DefaultElementRecord(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 0x8);
    g.Word(0).Str("").Str("").Str("");
    g.NewClass("CPanel1Project");
    DefaultElementRecord(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 0x8);
    // The front ends its own part with a reference to 4, its own number. An object already in the
    // archive is written as its number, not a second time.
    g.Word(0).Str("").Str("").Str("").Ref(4);
    g.NewClass("CPaperStyle1");
    StyleRecord(g, {0, 0, 4.25, 5.5}, {0, 0, 0, 0}, "pelloway.sty", 6, 1);
    // The style class was written in full for the front's style, so here only its number, 5, is
    // needed.
    g.OldClass(5);
    StyleRecord(g, {0, 0, 8.5, 11}, {0, 0, 0, 0}, "pelloway.sty", 6, 0);
    // Ten page slots: the front, again as a reference, and the nine nulls that follow.
    g.Word(10).Ref(4);
    for (int i = 0; i < 9; ++i)
        g.Null();
    g.Dword(1);                  // page count: the end of the multi-page part
    // The fold is a four-byte number with its lowest byte first, so 4 becomes 4, 0, 0, 0.
    g.Byte(4).Byte(0).Byte(0).Byte(0); // the fold
    return g.bytes();
}

TEST_F(CardFixture, TheCardsRecordEndsWithTheFold)
{
    CGreetingCardProject card;
    // The default constructor makes a card without pages, unlike the one that takes a number, so
    // this is its only page.
    card.AddPage(new CPanel1Project);
    // Set directly, because SetFold would also change the page sizes and databases that the
    // expected record holds.
    card.m_nFold = 4;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&card); });
    EXPECT_EQ(bytes, OnePageCardRecord());
}

TEST_F(CardFixture, TheCardsRecordReadsBackEqual)
{
    CObject* object = nullptr;
    ASSERT_EQ(LoadBytes(OnePageCardRecord(), [&](CArchive& ar) { ar >> object; }), -1);
    // Takes ownership before the checks below, so the loaded card is freed even if one of them
    // ends the test early.
    std::unique_ptr<CObject> owner(object);
    auto* card = dynamic_cast<CGreetingCardProject*>(object);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetFold(), 4);
    ASSERT_EQ(card->GetPageCount(), 1);
    EXPECT_TRUE(card->GetPage(0)->IsKindOf(RUNTIME_CLASS(CPanel1Project)));
    // Storing the loaded card again also covers the fields that the checks above do not read.
    const Bytes again = StoreBytes([&](CArchive& ar) { ar << object; });
    EXPECT_EQ(again, OnePageCardRecord());
}

TEST_F(CardFixture, AWholeCardWithAnEnvelopeBackReadsBackIntoTheSameClasses)
{
    WriteDefaultSymbol();
    auto card = NewCard(3);
    auto* flap = new CGreetEnvelopeBackProject;
    card->AddPage(flap);
    // Applied again after the flap page was added, so that the fifth page gets its size as well.
    // The flap is drawn after this because its lines follow the page's size.
    card->SetFold(3);
    flap->InitNewProject(nullptr);
    // Any page but the first, so that the index read back shows it was stored and is not merely
    // the starting value.
    card->GoToPage(1);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(card.get()); });

    CObject* object = nullptr;
    ASSERT_EQ(LoadBytes(bytes, [&](CArchive& ar) { ar >> object; }), -1);
    std::unique_ptr<CObject> owner(object);
    auto* read = dynamic_cast<CGreetingCardProject*>(object);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFold(), 3);
    ASSERT_EQ(read->GetPageCount(), 5);
    EXPECT_EQ(read->GetCurrentPageIndex(), 1);
    const CRuntimeClass* classes[] = {RUNTIME_CLASS(CPanel1Project), RUNTIME_CLASS(CPanel23Project),
                                      RUNTIME_CLASS(CPanel4Project), RUNTIME_CLASS(CGreetEnvelopeFrontProject),
                                      RUNTIME_CLASS(CGreetEnvelopeBackProject)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(read->GetPage(i)->GetRuntimeClass(), classes[i]) << i;
        EXPECT_EQ(read->GetPage(i)->GetElementCount(), card->GetPage(i)->GetElementCount()) << i;
        ExpectRect(read->GetPage(i)->GetPageRect(), card->GetPage(i)->GetPageRect(), "page");
    }
    const Bytes again = StoreBytes([&](CArchive& ar) { ar << object; });
    EXPECT_EQ(again, bytes);
}

TEST_F(CardFixture, CompletingACardAddsOnlyThePagesItLacks)
{
    // A finished card (a ready-made design, a card read back) is completed
    // again by the new-card roads: it keeps its pages and their content.
    auto card = NewCard(0);
    // The addresses are kept to show that the same page objects are still there afterwards. A page
    // rebuilt with equal content would not pass.
    CProject* back = card->GetPage(kCardBack);
    CProject* envelope = card->GetPage(kCardEnvelopeFront);
    // Moves off the front first, so that the current index of 0 below has to come from
    // CompleteCard.
    card->GoToPage(1);
    card->CompleteCard();
    ASSERT_EQ(card->GetPageCount(), 4);
    EXPECT_EQ(card->GetPage(kCardBack), back);
    EXPECT_EQ(card->GetPage(kCardEnvelopeFront), envelope);
    EXPECT_EQ(card->GetCurrentPageIndex(), 0);

    // A card with its back but no envelope gets only the envelope.
    auto partial = std::make_unique<CGreetingCardProject>(0);
    // Fold 1 has a 5.5 x 4.25 panel and fold 0 a 4.25 x 5.5 one. Both give a 5.75 x 4.5 envelope,
    // so the first card's envelope can serve as the expected size.
    CNewProjectParams params(1);
    partial->InitNewProject(&params);
    partial->AddPage(new CPanel4Project);
    CProject* ownBack = partial->GetPage(kCardBack);
    partial->CompleteCard();
    ASSERT_EQ(partial->GetPageCount(), 4);
    EXPECT_EQ(partial->GetPage(kCardBack), ownBack);
    EXPECT_EQ(partial->GetPage(kCardEnvelopeFront)->GetRuntimeClass(), RUNTIME_CLASS(CGreetEnvelopeFrontProject));
    ExpectSize(partial->GetPage(kCardEnvelopeFront)->GetPageRect(),
               card->GetPage(kCardEnvelopeFront)->GetPageRect().Width(),
               card->GetPage(kCardEnvelopeFront)->GetPageRect().Height(), "envelope");
}

TEST_F(CardFixture, ACloneKeepsTheFoldAndCopiesThePages)
{
    auto card = NewCard(4);
    std::unique_ptr<CPageElement> copy(card->Clone());
    auto* clone = dynamic_cast<CGreetingCardProject*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetFold(), 4);
    ASSERT_EQ(clone->GetPageCount(), 4);
    // Different addresses show that the pages were copied and not shared, so a change to the
    // clone's front leaves the original alone.
    EXPECT_NE(clone->GetPage(0), card->GetPage(0));
    EXPECT_EQ(clone->GetPage(3)->GetRuntimeClass(), RUNTIME_CLASS(CGreetEnvelopeFrontProject));
}

} // namespace
