// The card's print projects: the imposition of every fold on its sheets, the
// envelope, orientation, the card left as it was, the copy of a paper
// style's geometry, and a drawn sheet at printer resolution.

#include "../elements/FakePageView.h"
#include "CBitmap.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CGreetEnvelopeBackProject.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CGreetingCardPrintProject.h"
#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CPanel1Project.h"
#include "CPanel23Project.h"
#include "CPanel4Project.h"
#include "CPaperStyle1.h"
#include "CPrintParams.h"
#include "DefaultPrinter.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The profile, the default printer and the message-box log belong to the whole process, so the
// constructor brings them to a known state before each test.
class PrintFixture : public ::testing::Test {
protected:
    PrintFixture()
    {
        // A null key removes the whole section, so no setting from an earlier test or run affects
        // the card.
        WriteProfileString("Personal", nullptr, nullptr);
        WriteProfileString("Temp", nullptr, nullptr);
        SetPdfPrinterStandIn(true);
        ResetDefaultPrinter();
        // Paper size 1 is letter. The sheet sizes in the table below are worked out for it.
        SetPrinterPaperSize(1);
        AfxResetMessageBoxLog();
    }
    ~PrintFixture() override
    {
        WriteProfileString("Personal", nullptr, nullptr);
        WriteProfileString("Temp", nullptr, nullptr);
        AfxResetMessageBoxLog();
    }

    // A letter card of the fold with its four pages (no symbol on the back).
    static std::unique_ptr<CGreetingCardProject> NewCard(int fold)
    {
        // InitNewProject gets the fold first, then CompleteCard adds what is missing. The finished
        // card has the front at page 0, the inside at 1, the back at 2 and the envelope front at
        // 3, and the tests index pages by these numbers.
        auto card = std::make_unique<CGreetingCardProject>(0);
        CNewProjectParams params(fold);
        card->InitNewProject(&params);
        card->CompleteCard();
        return card;
    }

    static std::unique_ptr<CProject> Print(CGreetingCardProject& card, int envelope = 0)
    {
        // The params live just for this call. A test that needs the flags written back makes its
        // own and calls CreatePrintProject directly. The result can be null when there is nothing
        // to print.
        CPrintParams params;
        params.m_bEnvelope = envelope;
        return std::unique_ptr<CProject>(card.CreatePrintProject(&params));
    }

    // A member of the fixture, so it exists before the test body begins and outlives the cards and
    // sheets made there.
    FakePageView view;
};

// One panel copy on a sheet as the imposition table gives it.
struct Placed {
    // Position is in inches on the sheet, the angle is in degrees, and the pivot is a fraction of
    // the panel's size: (0.5, 0.5) is its centre and (0.5, 0) the middle of its top edge.
    const CRuntimeClass* panel;
    double x, y;
    double angle;
    double pivotX, pivotY;
};

// Orientation 1 is portrait and 2 is landscape. The outer vector holds the sheets in printing
// order, the inner one the copies in element order, and both orders are checked.
struct Imposition {
    int fold;
    double sheetW, sheetH;
    int orientation;
    std::vector<std::vector<Placed>> sheets;
};

const CRuntimeClass* Front()
{
    return RUNTIME_CLASS(CPanel1Project);
}
const CRuntimeClass* Inside()
{
    return RUNTIME_CLASS(CPanel23Project);
}
const CRuntimeClass* Back()
{
    return RUNTIME_CLASS(CPanel4Project);
}

// Letter paper: W x H = 8.5 x 11; the stock of folds 2 and 5 is 9.5 x 6.75.
std::vector<Imposition> ImpositionTable()
{
    // Folds 0 and 1 put all three panels on one sheet; the others use an outside sheet with front
    // and back, then an inside sheet. In fold 0 the inside is placed at y = 5.5 and turned about
    // its top edge, so it ends up covering the upper half, from 0 to 5.5.
    return {
        {0, 8.5, 11, 1,
         {{{Front(), 4.25, 5.5, 0, 0.5, 0.5}, {Inside(), 0, 5.5, -180, 0.5, 0}, {Back(), 0, 5.5, 0, 0.5, 0.5}}}},
        {1, 11, 8.5, 2,
         {{{Front(), 0, 0, -180, 0.5, 0.5}, {Inside(), 5.5, 0, 0, 0.5, 0.5}, {Back(), 0, 4.25, 0, 0.5, 0.5}}}},
        {2, 9.5, 6.75, 2,
         {{{Front(), 4.75, 0, 0, 0.5, 0.5}, {Back(), 0, 0, 0, 0.5, 0.5}}, {{Inside(), 0, 0, 0, 0.5, 0.5}}}},
        {3, 11, 8.5, 2, {{{Front(), 5.5, 0, 0, 0.5, 0.5}, {Back(), 0, 0, 0, 0.5, 0.5}}, {{Inside(), 0, 0, 0, 0.5, 0.5}}}},
        {4, 8.5, 11, 1,
         {{{Front(), 0, 5.5, 0, 0.5, 0.5}, {Back(), 0, 0, -180, 0.5, 0.5}}, {{Inside(), 0, 0, 0, 0.5, 0.5}}}},
        {5, 9.5, 6.75, 2,
         {{{Front(), 4.75, 0, 0, 0.5, 0.5}, {Back(), 0, 0, 0, 0.5, 0.5}}, {{Inside(), 0, 0, 0, 0.5, 0.5}}}},
    };
}

TEST_F(PrintFixture, EveryFoldIsImposedAsTheTableSays)
{
    for (const Imposition& row : ImpositionTable()) {
        const std::string what = "fold " + std::to_string(row.fold);
        auto card = NewCard(row.fold);
        // The card is left on page 2, so a print project that starts at page 0 shows that the
        // index was not taken over from the card.
        card->GoToPage(2);
        const Bytes before = StoreObject(card.get());

        std::unique_ptr<CProject> print = Print(*card);
        ASSERT_NE(print, nullptr) << what;
        EXPECT_TRUE(print->IsKindOf(RUNTIME_CLASS(CGreetingCardPrintProject))) << what;
        EXPECT_STREQ(print->GetTypeName(), "Greeting Card Printing") << what;
        EXPECT_EQ(print->GetPrinterOrientation(), row.orientation) << what;
        // The paper size stays 1 for the 9.5 x 6.75 stock too; that difference appears in the page
        // rectangle instead.
        EXPECT_EQ(print->GetPrinterPaperSize(), 1) << what;
        EXPECT_EQ(print->GetPageRect(), CDoubleRect(0, 0, row.sheetW, row.sheetH)) << what;
        // An ASSERT, because the loop below indexes the sheets and a missing one would be read out
        // of range.
        ASSERT_EQ(print->GetPageCount(), int(row.sheets.size())) << what;
        EXPECT_EQ(print->GetCurrentPageIndex(), 0) << what;

        for (size_t s = 0; s < row.sheets.size(); ++s) {
            const std::string sheetWhat = what + " sheet " + std::to_string(s);
            CProject* sheet = print->GetPage(int(s));
            ASSERT_TRUE(sheet->IsKindOf(RUNTIME_CLASS(CGCPrintPage))) << sheetWhat;
            // The cast relies on the class check just above.
            EXPECT_EQ(static_cast<CGCPrintPage*>(sheet)->m_nFold, row.fold) << sheetWhat;
            EXPECT_EQ(sheet->GetFrameRect(), CDoubleRect(0, 0, row.sheetW, row.sheetH)) << sheetWhat;
            EXPECT_EQ(sheet->GetPrinterOrientation(), row.orientation) << sheetWhat;
            ASSERT_EQ(sheet->GetElementCount(), int(row.sheets[s].size())) << sheetWhat;
            for (size_t i = 0; i < row.sheets[s].size(); ++i) {
                const Placed& want = row.sheets[s][i];
                auto* copy = dynamic_cast<CProject*>(sheet->GetElementAt(int(i)));
                ASSERT_NE(copy, nullptr) << sheetWhat;
                EXPECT_EQ(copy->GetRuntimeClass(), want.panel) << sheetWhat << " copy " << i;
                EXPECT_EQ(copy->GetPosition(), CDoublePoint(want.x, want.y)) << sheetWhat << " copy " << i;
                EXPECT_EQ(copy->GetAngle(), want.angle) << sheetWhat << " copy " << i;
                EXPECT_EQ(copy->GetPivot(), CDoublePoint(want.pivotX, want.pivotY)) << sheetWhat << " copy " << i;
                // The copies keep a scale of 1, so a panel is printed at its real size and
                // positions stay in inches.
                EXPECT_EQ(copy->GetScale(), CDoublePoint(1, 1)) << sheetWhat;
                EXPECT_TRUE(copy->IsPrintCopy()) << sheetWhat;
                EXPECT_FALSE(copy->IsProjectRoot()) << sheetWhat;
                EXPECT_EQ(copy->GetParent(), sheet) << sheetWhat;
            }
        }
        // Compared twice: here while the sheets still exist, and again after they are freed, since
        // a sheet that owned one of the card's panels would destroy it then.
        EXPECT_EQ(StoreObject(card.get()), before) << what;
        print.reset(); // frees every sheet and copy, and leaves the card alone
        EXPECT_EQ(StoreObject(card.get()), before) << what;
    }
}

TEST_F(PrintFixture, AnEnvelopeRequestPrintsACopyOfTheEnvelopeFront)
{
    auto card = NewCard(3);
    // The flap comes after the envelope front and becomes the current page. The request must still
    // print the front at page 3, not the page on show.
    auto* flap = new CGreetEnvelopeBackProject;
    card->AddPage(flap); // the card now shows page 4
    const Bytes before = StoreObject(card.get());

    CPrintParams params;
    params.m_bEnvelope = 1;
    std::unique_ptr<CProject> print(card->CreatePrintProject(&params));
    // CreatePrintProject sets this flag to tell the caller that the result is an envelope and not
    // the card's sheets.
    EXPECT_EQ(params.m_bEnvelopeMade, 1);
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->IsKindOf(RUNTIME_CLASS(CGCEnvelopePrintProject)));
    EXPECT_STREQ(print->GetTypeName(), "Greeting Card Envelope Printing");
    ASSERT_EQ(print->GetPageCount(), 1);
    CProject* copy = print->GetPage(0);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CGreetEnvelopeFrontProject));
    EXPECT_TRUE(copy->IsPrintCopy());
    // The printed page is a copy with the same number of elements, not the card's own page, which
    // the card would otherwise lose when the print project is freed.
    EXPECT_NE(copy, card->GetPage(3));
    EXPECT_EQ(copy->GetElementCount(), card->GetPage(3)->GetElementCount());
    EXPECT_EQ(print->GetPageRect(), CDoubleRect(0, 0, 8.75, 5.75));
    // 8.75 is more than 5.75, so the envelope prints landscape. Orientation follows the shape of
    // the paper.
    EXPECT_EQ(print->GetPrinterOrientation(), 2);
    print.reset();
    EXPECT_EQ(StoreObject(card.get()), before);

    // The same card without the envelope flag gives its ordinary sheets again, and the flag for a
    // made envelope stays 0.
    CPrintParams sheets;
    std::unique_ptr<CProject> cardSheets(card->CreatePrintProject(&sheets));
    EXPECT_EQ(sheets.m_bEnvelopeMade, 0);
    EXPECT_TRUE(cardSheets->IsKindOf(RUNTIME_CLASS(CGreetingCardPrintProject)));
}

TEST_F(PrintFixture, AnEnvelopeTallerThanWidePrintsPortrait)
{
    auto card = NewCard(0);
    CProject* envelope = card->GetPage(3);
    CPaperStyle1 tall = *envelope->GetPaperStyle();
    // 4.5 wide by 5.75 high, narrower than tall, which turns the orientation to 1.
    tall.m_rcPage = CDoubleRect(0, 0, 4.5, 5.75);
    envelope->SetPaperStyle(&tall);
    std::unique_ptr<CProject> print = Print(*card, 1);
    EXPECT_EQ(print->GetPrinterOrientation(), 1);
}

TEST_F(PrintFixture, APreprintedCardTallerThanWidePrintsPortrait)
{
    auto card = NewCard(2);
    CPaperStyle1 tall = *card->GetPaperStyle();
    // Fold 2 normally prints on 9.5 x 6.75 in landscape. With the sides exchanged, the card's
    // paper and not the fold number decides, for the project and for its sheet alike.
    tall.m_rcPage = CDoubleRect(0, 0, 6.75, 9.5);
    card->SetPaperStyle(&tall);
    std::unique_ptr<CProject> print = Print(*card);
    EXPECT_EQ(print->GetPrinterOrientation(), 1);
    EXPECT_EQ(print->GetPage(0)->GetPrinterOrientation(), 1);
}

TEST_F(PrintFixture, ACardMissingPanelsPrintsThePanelsItHas)
{
    // A file holding only the front and the inside.
    CGreetingCardProject twoPages(0);
    // CompleteCard is not called, so this card has just the two pages its constructor made. The
    // missing back is left out, and front and inside keep their order.
    twoPages.SetFold(0);
    std::unique_ptr<CProject> print = Print(twoPages);
    ASSERT_NE(print, nullptr);
    ASSERT_EQ(print->GetPageCount(), 1);
    ASSERT_EQ(print->GetPage(0)->GetElementCount(), 2);
    EXPECT_EQ(print->GetPage(0)->GetElementAt(0)->GetRuntimeClass(), RUNTIME_CLASS(CPanel1Project));
    EXPECT_EQ(print->GetPage(0)->GetElementAt(1)->GetRuntimeClass(), RUNTIME_CLASS(CPanel23Project));

    // The outside sheet of a two-pass fold needs front or back; the inside
    // sheet is printed on its own.
    CGreetingCardProject insideOnly;
    // This card starts without pages and gets a single one. The fold is set straight in the field,
    // and no further panels are added.
    insideOnly.AddPage(new CPanel23Project);
    insideOnly.m_nFold = 3;
    print = Print(insideOnly);
    ASSERT_NE(print, nullptr);
    // Fold 3 would give two sheets. The outside sheet has nothing to hold and is dropped, so the
    // inside sheet moves up to index 0.
    ASSERT_EQ(print->GetPageCount(), 1);
    EXPECT_EQ(print->GetPage(0)->GetElementAt(0)->GetRuntimeClass(), RUNTIME_CLASS(CPanel23Project));
    // Missing panels are not reported as long as something can be printed.
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());

    // Without an envelope page the envelope has nothing to print.
    print = Print(twoPages, 1);
    EXPECT_EQ(print, nullptr);
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    // Find returning 0 means that the message begins with these words.
    EXPECT_EQ(AfxGetMessageBoxLog()[0].text.Find("Nothing to print"), 0);
}

TEST_F(PrintFixture, AFoldThatMakesNoSheetPrintsNothingAndSaysSo)
{
    // Valid folds run from 0 to 5, so -1 and 6 are the nearest values on either side.
    for (int fold : {-1, 6, 1000}) {
        AfxResetMessageBoxLog();
        auto card = NewCard(0);
        // The card is built with fold 0 and changed afterwards, so it has all its panels and the
        // fold alone is the reason for printing nothing.
        card->m_nFold = fold;
        // Built directly, the project exists with no pages and falls back to portrait.
        // CreatePrintProject returns null for the same card.
        CGreetingCardPrintProject direct(card.get(), nullptr);
        EXPECT_EQ(direct.GetPageCount(), 0) << fold;
        EXPECT_EQ(direct.GetPrinterOrientation(), 1) << fold;

        EXPECT_EQ(Print(*card), nullptr) << fold;
        ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u) << fold;
        // The message names the fold number, so the user can see which value was turned down.
        EXPECT_NE(AfxGetMessageBoxLog()[0].text.Find(std::to_string(fold).c_str()), -1) << fold;
    }
    // A card of no pages at all.
    CGreetingCardProject empty;
    EXPECT_EQ(Print(empty), nullptr);
}

TEST_F(PrintFixture, CopyPaperStyleTakesTheGeometryButNotTheNames)
{
    CProject project;
    CPaperStyle1 own = *project.GetPaperStyle();
    own.m_strName = "Own";
    own.m_strPartNumber = "P-1";
    own.m_strPicturePath = ".\\backgrnd\\own.wmf";
    project.SetPaperStyle(&own);
    // The pointer is remembered to show later that the very same picture object is still there,
    // not an equal one built anew.
    CPageElement* picture = project.GetBackgroundPicture();
    ASSERT_NE(picture, nullptr);

    // The numeric fields have different values, so two fields copied into each other's place would
    // show below.
    CPaperStyle1 style;
    style.m_strName = "Other";
    style.m_strPartNumber = "Q-2";
    style.m_strPicturePath = ".\\backgrnd\\other.wmf";
    style.m_rcPage = CDoubleRect(0, 0, 9.5, 6.75);
    style.m_rcMargins = CDoubleRect(0.1, 0.2, 0.3, 0.4);
    style.m_bLandscape = TRUE;
    style.m_bPrintArt = TRUE;
    style.m_bEditable = FALSE;
    style.m_strDatabaseFile = "kestova.sty";
    style.m_nColumns = 2;
    style.m_nRows = 5;
    style.m_ptSpacing = CDoublePoint(0.5, 0.25);
    style.m_nSpare = 7;
    style.m_nCategory = 6;
    style.m_nPageIndex = 3;
    CopyPaperStyle(&project, &style);

    const CPaperStyle1& got = *project.GetPaperStyle();
    // Name, part number and picture path stay the project's own; the database file further down is
    // copied, although it is a string as well.
    EXPECT_STREQ(got.m_strName, "Own");
    EXPECT_STREQ(got.m_strPartNumber, "P-1");
    EXPECT_STREQ(got.m_strPicturePath, ".\\backgrnd\\own.wmf");
    EXPECT_EQ(got.m_rcPage, style.m_rcPage);
    EXPECT_EQ(got.m_rcMargins, style.m_rcMargins);
    EXPECT_TRUE(got.m_bLandscape && got.m_bPrintArt);
    EXPECT_FALSE(got.m_bEditable);
    EXPECT_STREQ(got.m_strDatabaseFile, "kestova.sty");
    EXPECT_EQ(got.m_nColumns, 2);
    EXPECT_EQ(got.m_nRows, 5);
    EXPECT_EQ(got.m_ptSpacing, CDoublePoint(0.5, 0.25));
    EXPECT_EQ(got.m_nSpare, 7);
    EXPECT_EQ(got.m_nCategory, 6);
    EXPECT_EQ(got.m_nPageIndex, 3);
    // The frame and insets have to follow the new page and margins. Copying the style's fields
    // alone would leave the project drawn at its old size.
    EXPECT_EQ(project.GetFrameRect(), CDoubleRect(0, 0, 9.5, 6.75));
    EXPECT_EQ(project.GetInsets(), CDoubleRect(0.1, 0.2, 0.3, 0.4));
    EXPECT_EQ(project.GetBackgroundPicture(), picture); // not rebuilt

    CProject bare;
    // A project may have no paper style. CopyPaperStyle must then do nothing, and must not create
    // one.
    bare.SetPaperStyle(nullptr);
    CopyPaperStyle(&bare, &style); // nothing to copy into
    EXPECT_EQ(bare.GetPaperStyle(), nullptr);
}

TEST_F(PrintFixture, PrintClassesHaveRecordsButCannotBeCreatedOrStored)
{
    for (const CRuntimeClass* c :
         {RUNTIME_CLASS(CGreetingCardPrintProject), RUNTIME_CLASS(CGCEnvelopePrintProject), RUNTIME_CLASS(CGCPrintPage)}) {
        // The classes can be looked up by name and tested with IsKindOf, but a null create
        // function means that no object can be made from the record.
        EXPECT_EQ(CRuntimeClass::FromName(c->m_lpszClassName), c) << c->m_lpszClassName;
        EXPECT_EQ(c->m_pfnCreateObject, nullptr) << c->m_lpszClassName;
        EXPECT_FALSE(c->IsSerializable()) << c->m_lpszClassName;
    }
    CGCPrintPage sheet(0);
    EXPECT_TRUE(sheet.IsKindOf(RUNTIME_CLASS(CProject)));
    EXPECT_STREQ(sheet.GetTypeName(), "Greeting Card Printing Page");
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    bool refused = false;
    try {
        // The cast to CObject picks the archive operator for objects. Storing an object whose
        // class is not serializable throws a CArchiveException.
        ar << static_cast<const CObject*>(&sheet);
    } catch (CArchiveException* e) {
        refused = true;
        // MFC exceptions are thrown as pointers, and the handler that catches one has to release
        // it with Delete.
        e->Delete();
    }
    // Abort closes the archive without writing out its buffer, which is the way to end it after a
    // failed store.
    ar.Abort();
    EXPECT_TRUE(refused);
}

// --- a drawn sheet -------------------------------------------------------------------------

constexpr int kPrinterDpi = 150;

// A solid square marker near the top-left corner of a panel.
void AddMarker(CProject* panel, COLORREF colour)
{
    // The square is one inch wide from 0.25 to 1.25, so its centre is (0.75, 0.75) on the panel.
    // It lies off the panel's centre, so a panel turned by 180 degrees shows it in a different
    // place.
    auto* marker = new TestLeaf;
    marker->SetFrameRect(CDoubleRect(0.25, 0.25, 1.25, 1.25));
    CShading fill(FALSE);
    fill.m_nKind = SHADING_SOLID;
    fill.m_clrStart = colour;
    // Start and end colour are the same, so the marker has one colour throughout.
    fill.m_clrEnd = colour;
    marker->SetBackgroundShading(fill);
    // The panel receives the marker; it is not deleted here.
    panel->AddElement(marker);
}

COLORREF PixelAt(CDC& dc, double x, double y)
{
    // Inches to pixels, cut towards zero: 0.75 x 150 = 112.5 gives pixel 112, far inside a marker
    // 150 pixels wide.
    return dc.GetPixel(int(x * kPrinterDpi), int(y * kPrinterDpi)) & 0xFFFFFF;
}

void DrawSheet(CProject* sheet, CDC& dc)
{
    CDrawContext ctx(&dc);
    ctx.PushTransform();
    // The same factor as in PixelAt, so points given in inches match what is drawn.
    ctx.Scale(CDoublePoint(kPrinterDpi, kPrinterDpi));
    ctx.DrawElement(sheet);
    ctx.PopTransform();
}

TEST_F(PrintFixture, ADrawnSheetShowsEachPanelWhereTheTablePutsIt)
{
    // Set before any card is made, so the view has the resolution at which the sheet is drawn.
    view.pixelsPerInch = CSize(kPrinterDpi, kPrinterDpi);
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kGreen = RGB(0, 255, 0);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    // Worked example for fold 0: the inside is at (0, 5.5) and is 8.5 wide, so its pivot is (4.25,
    // 5.5). The marker would be at (0.75, 6.25); half a turn about the pivot gives (2 x 4.25 -
    // 0.75, 2 x 5.5 - 6.25) = (7.75, 4.75).
    const struct {
        int fold;
        int sheet;
        // Marker centres on the sheet: each panel's (0.75, 0.75) moved and
        // turned with it; a turned panel's marker ends near its far corner.
        std::vector<std::pair<CDoublePoint, COLORREF>> markers;
    } cases[] = {
        {0, 0, {{{5.0, 6.25}, kRed}, {{7.75, 4.75}, kGreen}, {{0.75, 6.25}, kBlue}}},
        {1, 0, {{{4.75, 3.5}, kRed}, {{6.25, 0.75}, kGreen}, {{0.75, 5.0}, kBlue}}},
        {4, 0, {{{0.75, 6.25}, kRed}, {{7.75, 4.75}, kBlue}}},
        {4, 1, {{{0.75, 0.75}, kGreen}}},
    };
    for (const auto& c : cases) {
        const std::string what = "fold " + std::to_string(c.fold) + " sheet " + std::to_string(c.sheet);
        auto card = NewCard(c.fold);
        // The markers go on the card's own panels before printing, because the sheet takes copies.
        // Red marks the front, green the inside and blue the back.
        AddMarker(card->GetPage(0), kRed);
        AddMarker(card->GetPage(1), kGreen);
        AddMarker(card->GetPage(2), kBlue);
        std::unique_ptr<CProject> print = Print(*card);
        ASSERT_NE(print, nullptr);
        // The sheet belongs to print and is valid as long as print is.
        CProject* sheet = print->GetPage(c.sheet);
        const CDoubleRect page = sheet->GetPageRect();

        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        // For portrait letter paper this is 1275 x 1650 pixels.
        bitmap.CreateCompatibleBitmap(&dc, int(page.Width() * kPrinterDpi), int(page.Height() * kPrinterDpi));
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, int(page.Width() * kPrinterDpi), int(page.Height() * kPrinterDpi), 0xFFFFFF);
        DrawSheet(sheet, dc);
        for (const auto& [centre, colour] : c.markers)
            EXPECT_EQ(PixelAt(dc, centre.x, centre.y), colour) << what << " at " << centre.x << "," << centre.y;
        // Where an unturned panel would have put a turned panel's marker
        // stays white.
        if (c.fold == 0) {
            EXPECT_EQ(PixelAt(dc, 0.75, 0.75), 0xFFFFFFu) << what;
        }
        // The bitmap must be out of the context before either is destroyed. It was declared after
        // dc, so its destructor runs first.
        dc.SelectObject(old);
        dc.DeleteDC();
    }
}

} // namespace
