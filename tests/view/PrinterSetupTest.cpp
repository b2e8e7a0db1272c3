// The printer settings commands: the two-step configuration, print
// alignment with its test print, and Card Setup rescaling a card.

#include "PrintTestSupport.h"

#include "CCardSetupDlg.h"
#include "CDC.h"
#include "CPaperStyle1.h"
#include "CPrintAlignDlg.h"
#include "CPrintConfigDlg.h"
#include "Profile.h"

#include <cmath>
#include <string>

namespace {

// The default of -1 keeps an entry that was never written apart from a stored 0. The fixture's
// SetUp removes these entries before each test.
int Setting(const char* entry) { return int(GetProfileInt("Print", entry, -1)); }

CString Text(CWnd* dialog, int id)
{
    CString text;
    dialog->GetDlgItemText(id, text);
    return text;
}

} // namespace

// --- printer configuration ----------------------------------------------------------------------

TEST_F(PrintViewFixture, ConfigurationNextPreviousCancelKeepsOnlyTheFirstStepsAnswers)
{
    // Seeded with values the steps below would change if step two were stored, so the last two
    // assertions show that leaving it by Previous writes nothing.
    WriteProfileInt("Print", "Setup", 3);
    WriteProfileInt("Print", "TextFace", 1);
    // Step 1: "Back", "Right", "Face down", Next.
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            // These three picks come back below as Paper 1, Manual 2 and Face 1. Step one stores
            // them on Next, so the later Cancel does not undo them.
            CUiSeam::Click(r.pDialog, 1015);
            CUiSeam::Click(r.pDialog, 1028);
            CUiSeam::Click(r.pDialog, 1170);
            CUiSeam::Click(r.pDialog, IDOK);
            return IDOK;
        },
        SeamKind::Dialog);
    // Queued actions are used up in order, one for each dialog shown, so this one meets step two.
    // Its IDCANCEL stands for Previous, which brings step one up again.
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            EXPECT_EQ(r.templateId, 336u);
            CUiSeam::Click(r.pDialog, 1199); // picture 1, then Previous
            return IDCANCEL;
        },
        SeamKind::Dialog);
    // Answers step one on its second showing, which makes the three requests counted below: step
    // one, step two, step one.
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::Dialog);
    m_view->OnPrinterConfiguration();
    EXPECT_EQ(CUiSeam::Requests().size(), 3u);
    EXPECT_EQ(Setting("Paper"), 1);
    EXPECT_EQ(Setting("Manual"), 2);
    EXPECT_EQ(Setting("Face"), 1);
    EXPECT_EQ(Setting("Setup"), 3);
    EXPECT_EQ(Setting("TextFace"), 1);
}

TEST_F(PrintViewFixture, ConfigurationNextFinishWritesAllFiveAndStepTwoShowsTheChoiceBlue)
{
    // Step one is accepted untouched, so the zeros expected for Paper, Manual and Face are its
    // initial choices.
    CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            auto* step2 = static_cast<CPrintConfig2Dlg*>(r.pDialog);
            CUiSeam::Click(r.pDialog, 1023); // picture 7
            CPaperIconButton& seven = step2->Picture(7);
            CRect rect;
            seven.GetClientRect(&rect);
            // The button draws itself into an image through an attached DC, as an owner-drawn item
            // asked for its whole area. The pixel can then be read without a screen.
            QImage image(rect.Width(), rect.Height(), QImage::Format_RGB32);
            CDC dc;
            dc.AttachImage(&image);
            DRAWITEMSTRUCT dis;
            dis.CtlType = ODT_BUTTON;
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = 0;
            dis.rcItem = rect;
            dis.pDC = &dc;
            seven.DrawItem(&dis);
            dc.DeleteDC();
            // Probes the picture near its lower left corner, 4 pixels in and on the fifth row from
            // the bottom, where the chosen picture must be pure blue.
            EXPECT_EQ(image.pixel(4, rect.Height() - 5), qRgb(0, 0, 255));
            return IDOK;
        },
        SeamKind::Dialog);
    m_view->OnPrinterConfiguration();
    // SetUp removed these entries, and Setting would give -1 for a missing one, so a 0 here proves
    // that Finish wrote it.
    EXPECT_EQ(Setting("Paper"), 0);
    EXPECT_EQ(Setting("Manual"), 0);
    EXPECT_EQ(Setting("Face"), 0);
    EXPECT_EQ(Setting("Setup"), 7);
    EXPECT_EQ(Setting("TextFace"), 1);
}

TEST_F(PrintViewFixture, ConfigurationTestPrintOnePrintsTopOfPageInPortrait)
{
    MakeCard(3);
    std::string pdf;
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            // The print dialog opens while the click on 1218 is being handled, so its answer has
            // to be queued before that click. The path is kept outside the lambda to read the file
            // afterwards.
            pdf = QueuePrintDialog("test1.pdf");
            CUiSeam::Click(r.pDialog, 1218);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    m_view->OnPrinterConfiguration();
    const PdfInfo info = ReadPdfInfo(pdf);
    EXPECT_EQ(info.pages, 1) << "one run for a two-sheet fold";
    // 612 points at 72 to the inch are 8.5 inches, the short side of the sheet, hence portrait.
    EXPECT_DOUBLE_EQ(info.width, 612);
    // The default of 9 tells a flag written back as 0 from one that is missing.
    EXPECT_EQ(GetProfileInt("PrintConfig", "TestPrint1", 9), 0u) << "the flag is back";
}

// --- print alignment ------------------------------------------------------------------------------

TEST_F(PrintViewFixture, AlignmentTestPrintUsesTheDialogsOffsetsAndCancelKeepsTheStoredOnes)
{
    MakeCard(0);
    WriteProfileString("PrintAlign", "OffsetX", " 0.125000");
    // Written in a form the dialog itself does not use, which has six decimals. If the value were
    // reformatted on the way back instead of restored as it was, the final string comparison would
    // fail.
    WriteProfileString("PrintAlign", "OffsetY", "0.0");
    CString duringX;
    int duringFlag = -1;
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* dlg = static_cast<CPrintAlignDlg*>(r.pDialog);
            EXPECT_DOUBLE_EQ(dlg->m_layout.m_offset.x, 0.125);
            CUiSeam::Click(r.pDialog, 1028); // right
            // Nested because the settings have to be looked at while the test print is under way:
            // only then do they hold the dialog's offsets and the raised flag.
            CUiSeam::QueueAction(
                [&](CSeamRequest& p) {
                    duringX = GetProfileString("PrintAlign", "OffsetX", "");
                    duringFlag = int(GetProfileInt("PrintAlign", "TestPrint", 0));
                    p.answerPath = ScratchPath("align.pdf");
                    return IDOK;
                },
                SeamKind::PrintDialog);
            CUiSeam::Click(r.pDialog, 1018);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    m_view->OnPrintAlign();
    // One click to the right adds 1/32 inch: 0.125 + 0.03125 = 0.15625, stored with a blank in the
    // place of the sign.
    EXPECT_STREQ(duringX, " 0.156250");
    EXPECT_EQ(duringFlag, 1);
    EXPECT_EQ(ReadPdfInfo(LinuxPath(ScratchPath("align.pdf"))).pages, 1);
    EXPECT_STREQ(GetProfileString("PrintAlign", "OffsetX", ""), " 0.125000");
    EXPECT_STREQ(GetProfileString("PrintAlign", "OffsetY", ""), "0.0");
    EXPECT_EQ(GetProfileInt("PrintAlign", "TestPrint", 9), 0u);
}

TEST_F(PrintViewFixture, AlignmentOkStoresSixDecimalsWithASignPlaceInInchesAlsoFromCentimetres)
{
    struct Row {
        int units;
        double x, y;          // set in the dialog, in the unit shown
        const char* storedX;  // afterwards
        const char* storedY;
    };
    // The offset is stored in inches whatever the unit shown: 1.27 cm / 2.54 = 0.5. A value that
    // is not negative gets a blank where the minus sign would stand, so both forms have the same
    // length.
    const Row rows[] = {
        {0, 0.03125, -0.25, " 0.031250", "-0.250000"},
        {1, 1.27, 0, " 0.500000", " 0.000000"},
    };
    for (const Row& r : rows) {
        m_view->SetUnits(r.units);
        WriteProfileString("PrintAlign", "OffsetX", "0.5");
        CUiSeam::QueueAction(
            [&](CSeamRequest& req) {
                auto* dlg = static_cast<CPrintAlignDlg*>(req.pDialog);
                // The stored 0.5 inch must arrive in the dialog as 0.5 * 2.54 = 1.27 before the
                // row's own value replaces it.
                if (r.units == 1)
                    EXPECT_NEAR(dlg->m_layout.m_offset.x, 1.27, 1e-9) << "0.5 inch shown in cm";
                dlg->m_layout.m_offset = CDoublePoint(r.x, r.y);
                CUiSeam::Click(req.pDialog, IDOK);
                return IDOK;
            },
            SeamKind::Dialog);
        m_view->OnPrintAlign();
        EXPECT_STREQ(GetProfileString("PrintAlign", "OffsetX", ""), r.storedX);
        EXPECT_STREQ(GetProfileString("PrintAlign", "OffsetY", ""), r.storedY);
    }
    m_view->SetUnits(0);
}

TEST_F(PrintViewFixture, TheAlignmentPictureMovesTheRedPageByTheOffset)
{
    MakeCard(0);
    CLayoutButton layout;
    const CRect client(0, 0, 200, 190);
    CRect sheet;
    CRect moved;
    layout.ComputeRects(client, &sheet, &moved);
    // A portrait page keeps 72 % of the height and its proportions, centred.
    EXPECT_NEAR(sheet.Height(), 0.72 * 186, 1);
    // 72 % of 186, the client height less 4, is about 134 pixels, which gives a width of about
    // 103. The tolerance allows for rounding to whole pixels.
    EXPECT_NEAR(double(sheet.Width()) / sheet.Height(), 4.25 / 5.5, 0.02);
    EXPECT_NEAR((sheet.left + sheet.right) / 2.0, 100, 1);
    EXPECT_EQ(moved, sheet);
    layout.m_offset = CDoublePoint(0.25, 0.5);
    layout.ComputeRects(client, &sheet, &moved);
    // The scale comes from the view's zoom as it stands after ComputeRects, so it must be read
    // after that call. The expected shift is cut down to whole pixels, not rounded.
    const double perInch = m_view->GetPixelsPerInch().cx * m_view->GetZoomFactor();
    EXPECT_EQ(moved.left - sheet.left, int(0.25 * perInch));
    EXPECT_EQ(moved.top - sheet.top, int(0.5 * perInch));

    // Painted: red hatching inside the moved page, the black sheet outline.
    QImage image(200, 190, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    layout.Paint(&dc, client);
    dc.DeleteDC();
    // The page moved right and down, so the left edges of the two rectangles lie apart and each
    // probe at mid-height meets one outline only.
    EXPECT_EQ(image.pixel(moved.left, (moved.top + moved.bottom) / 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(sheet.left, (sheet.top + sheet.bottom) / 2), qRgb(0, 0, 0));

    // Without a project no page is drawn.
    m_view->ReplaceProject(nullptr);
    // A new QImage has undefined pixels, so the white centre found below must have been painted by
    // Paint even though there is no page to show.
    QImage empty(200, 190, QImage::Format_RGB32);
    dc.AttachImage(&empty);
    layout.Paint(&dc, client);
    dc.DeleteDC();
    EXPECT_EQ(empty.pixel(100, 95), qRgb(255, 255, 255));
}

// --- card setup --------------------------------------------------------------------------------------

TEST_F(PrintViewFixture, CardSetupScalesAQuarterFoldCardAboutEachPagesOrigin)
{
    CGreetingCardProject* card = MakeCard(0);
    CProject* front = card->GetPage(kCardFront);
    CProject* inside = card->GetPage(kCardInside);
    CProject* envelope = card->GetPage(kCardEnvelopeFront);
    CSquare* onFront = AddMarker(front, 1, 2, 1, RGB(255, 0, 0));
    CSquare* onInside = AddMarker(inside, 5, 1, 0.5, RGB(0, 255, 0));
    CSquare* onEnvelope = AddMarker(envelope, 2, 1, 1, RGB(0, 0, 255));
    // A point-edited polygon and a rising line keep their shapes.
    auto* polygon = new CPolygon;
    polygon->SetFrameRect(CDoubleRect(0.5, 0.5, 1.5, 1.5));
    // The extra point makes an outline that the frame alone cannot describe, so the vertices
    // themselves must be scaled.
    polygon->InsertPoint(1, CDoublePoint(0.75, 0.25));
    front->AddElement(polygon);
    // Held by value as the state before the dialog, to be compared point by point afterwards.
    const CPolygonBase shape = polygon->GetVertices();
    auto* line = new CLine;
    line->SetFrameRect(CDoubleRect(1, 3, 2, 4));
    CPolygonBase rising(2);
    // With y growing downwards, (0, 1) to (1, 0) runs from lower left to upper right. The frame is
    // the same for a falling line, so only the vertices keep the direction.
    rising.SetPoint(CDoublePoint(0, 1), 0);
    rising.SetPoint(CDoublePoint(1, 0), 1);
    line->SetVertices(rising);
    front->AddElement(line);
    const CDoubleRect envelopeBefore = envelope->GetPageRect();
    // Building the card may have marked it as modified. Cleared here, so that the last assertion
    // speaks of Card Setup alone.
    m_view->ClearModified();

    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            EXPECT_STREQ(Text(r.pDialog, 1221), "Card Size When Folded (Inches)");
            // 1214 and 1215 take the folded card's width and height, 1216 the envelope's width.
            // The envelope's height is left alone, so its marker is expected to keep its y values.
            CUiSeam::Type(r.pDialog, 1214, "5");
            CUiSeam::Type(r.pDialog, 1215, "5");
            CUiSeam::Type(r.pDialog, 1216, "6.9");
            CUiSeam::Click(r.pDialog, IDOK);
            return IDOK;
        },
        SeamKind::Dialog);
    m_view->OnCardSetup();

    // The folded card goes from 4.25 by 5.5 to 5 by 5, so x grows by about 1.176 and y shrinks to
    // about 0.909. The red marker's left edge moves from 1 to 1.176 and its top from 2 to 1.818.
    const double fx = 5 / 4.25;
    const double fy = 5 / 5.5;
    EXPECT_EQ(front->GetPageRect(), CDoubleRect(0, 0, 5, 5));
    EXPECT_EQ(card->GetPage(kCardBack)->GetPageRect(), CDoubleRect(0, 0, 5, 5));
    // The inside spans two panels, so 8.5 by 5.5 becomes 10 by 5 with the same two factors.
    EXPECT_NEAR(inside->GetPageRect().right, 8.5 * fx, 1e-9);
    EXPECT_NEAR(inside->GetPageRect().bottom, 5.5 * fy, 1e-9);
    EXPECT_NEAR(card->GetPageRect().right, 8.5 * fx, 1e-9) << "the card itself";
    auto expectFrame = [](CPageElement* e, double l, double t, double r, double b) {
        // An element's frame is relative to its position. Adding the two gives page coordinates,
        // so the check does not depend on how the scaling is shared between them.
        const CDoublePoint at = e->GetPosition();
        const CDoubleRect f = e->GetFrameRect();
        EXPECT_NEAR(f.left + at.x, l, 1e-9);
        EXPECT_NEAR(f.top + at.y, t, 1e-9);
        EXPECT_NEAR(f.right + at.x, r, 1e-9);
        EXPECT_NEAR(f.bottom + at.y, b, 1e-9);
    };
    expectFrame(onFront, 1 * fx, 2 * fy, 2 * fx, 3 * fy);
    expectFrame(onInside, 5 * fx, 1 * fy, 5.5 * fx, 1.5 * fy);
    const double ex = 6.9 / envelopeBefore.Width();
    expectFrame(onEnvelope, 2 * ex, 1, 3 * ex, 2);
    EXPECT_NEAR(envelope->GetPageRect().right, 6.9, 1e-9);
    ASSERT_EQ(polygon->GetVertices().GetCount(), shape.GetCount());
    for (int i = 0; i < shape.GetCount(); ++i) {
        EXPECT_NEAR(polygon->GetVertices().GetPoint(i).x, shape.GetPoint(i).x * fx, 1e-9);
        EXPECT_NEAR(polygon->GetVertices().GetPoint(i).y, shape.GetPoint(i).y * fy, 1e-9);
    }
    EXPECT_NEAR(line->GetVertices().GetPoint(0).y, fy, 1e-9) << "still rising";
    EXPECT_NEAR(line->GetVertices().GetPoint(1).y, 0, 1e-9);
    EXPECT_TRUE(m_view->IsModified());
}

TEST_F(PrintViewFixture, CardSetupChecksItsRangeInTheUnitShown)
{
    struct Row {
        int units;
        int fold;
        const char* width; // typed as the card width
        bool accepted;
        const char* shownWidth;
        const char* shownHeight;
    };
    // The width may be 4 to 20 inches, both ends included. In centimetres the lower end is 10.16,
    // so 10.1 is refused, while 10.795 is 4.25 inches and passes. Fold 3 starts from 5.5 by 8.5
    // inches, shown as 13.97 by 21.59.
    const Row rows[] = {
        {0, 0, "3.99", false, "4.25", "5.5"},   {0, 0, "20.01", false, "4.25", "5.5"},
        {0, 0, "4", true, "4.25", "5.5"},       {0, 0, "20", true, "4.25", "5.5"},
        {1, 0, "10.795", true, "10.795", "13.97"}, {1, 0, "10.1", false, "10.795", "13.97"},
        {1, 3, "13.97", true, "13.97", "21.59"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "units " << r.units << " width " << r.width);
        m_view->SetUnits(r.units);
        MakeCard(r.fold);
        // Emptied for each row, so that the log tells whether this row alone was refused.
        AfxResetMessageBoxLog();
        bool ended = false;
        CUiSeam::QueueAction(
            [&](CSeamRequest& req) {
                EXPECT_STREQ(Text(req.pDialog, 1214), r.shownWidth);
                EXPECT_STREQ(Text(req.pDialog, 1215), r.shownHeight);
                if (r.units == 1)
                    EXPECT_STREQ(Text(req.pDialog, 1222), "Envelope Size (cm)");
                CUiSeam::Type(req.pDialog, 1214, r.width);
                CUiSeam::Click(req.pDialog, IDOK);
                // Read straight after the click, because the action returns IDCANCEL whether or
                // not OK was accepted.
                ended = static_cast<CDialog*>(req.pDialog)->GetModalResult() == IDOK;
                return IDCANCEL;
            },
            SeamKind::Dialog);
        m_view->OnCardSetup();
        EXPECT_EQ(ended, r.accepted);
        EXPECT_EQ(AfxGetMessageBoxLog().empty(), r.accepted) << "a refusal shows the range message";
        CUiSeam::Reset();
    }
    m_view->SetUnits(0);
}

TEST_F(PrintViewFixture, CardSetupNeedsAGreetingCard)
{
    m_view->ReplaceProject(nullptr);
    m_view->OnCardSetup();
    // The refusal comes before any dialog is opened and is told by a single beep.
    EXPECT_TRUE(CUiSeam::Requests().empty());
    EXPECT_EQ(AfxGetMessageBeepLog().size(), 1u);
}

TEST_F(PrintViewFixture, ConfigurationPicturesTheEnvelopeWhenItIsShownAndPortraitWithoutAProject)
{
    struct Row {
        const char* name;
        int page; // -1: no project
        int envelope;
        int orientation;
    };
    const Row rows[] = {{"card front", kCardFront, 0, 1}, {"envelope front", kCardEnvelopeFront, 1, 2},
                        {"no project", -1, 0, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.page < 0) {
            m_view->ReplaceProject(nullptr);
        } else {
            MakeCard(0);
            m_view->SwitchToPage(r.page, FALSE);
        }
        // -1 is not among the expected values, so a row whose dialog never ran cannot pass.
        int envelope = -1;
        int orientation = -1;
        CUiSeam::QueueAction(
            [&](CSeamRequest& req) {
                auto* step1 = static_cast<CPrintConfigDlg*>(req.pDialog);
                envelope = step1->m_picture.m_bEnvelope;
                orientation = step1->m_picture.m_nOrientation;
                return IDCANCEL;
            },
            SeamKind::Dialog);
        m_view->OnPrinterConfiguration();
        EXPECT_EQ(envelope, r.envelope);
        EXPECT_EQ(orientation, r.orientation);
    }
}

TEST_F(PrintViewFixture, StartUpClearsTheTestPrintFlags)
{
    // The flags are cleared as a view starts, so they must be set while there is none and looked
    // at once a new one is made.
    DestroyView();
    WriteProfileInt("PrintAlign", "TestPrint", 1);
    WriteProfileInt("PrintConfig", "TestPrint", 1);
    WriteProfileInt("PrintConfig", "TestPrint1", 1);
    MakeView(640, 560);
    EXPECT_EQ(GetProfileInt("PrintAlign", "TestPrint", 9), 0u);
    EXPECT_EQ(GetProfileInt("PrintConfig", "TestPrint", 9), 0u);
    EXPECT_EQ(GetProfileInt("PrintConfig", "TestPrint1", 9), 0u);
}
