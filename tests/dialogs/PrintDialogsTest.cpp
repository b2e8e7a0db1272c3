// The printing dialogs on their own: the instruction texts and picture
// answers, the composed printer picture and the page icons, the second
// configuration step's layout and choice, and the alignment steps.

#include "CBitmap.h"
#include "CBitmapButton.h"
#include "CDC.h"
#include "CPrintAlignDlg.h"
#include "CPrintConfigDlg.h"
#include "CPrintInsertDlg.h"
#include "CUiSeam.h"
#include "MessageBox.h"
#include "PrinterPictureButtons.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ScopedSettings.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace {

// The table is used twice: the fixture hands it to ScopedSettings, and SetUp walks it to clear
// each entry. A test that starts writing another setting needs that setting listed here, or its
// value would still be there when the next test starts.
const ScopedSettings::Key kKeys[] = {
    {"Print", "Paper"}, {"Print", "Manual"}, {"Print", "Face"}, {"Print", "TextFace"},
    {"PrintConfig", "TestPrint"}, {"PrintConfig", "TestPrint1"}, {"Preference", "Units"},
};

// The seam and the message box log are static state shared by the whole process. Both are
// therefore emptied before and after a test, so that no queued action or logged beep passes from
// one test to the next.
class DialogsFixture : public ::testing::Test {
protected:
    DialogsFixture() : m_settings(kKeys) {}
    void SetUp() override
    {
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
        // A null value removes the entry, so a dialog starts from its own defaults. The alignment
        // test in inches, for one, relies on "Units" being absent.
        for (const auto& k : kKeys)
            WriteProfileString(k.section, k.entry, nullptr);
    }
    void TearDown() override
    {
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
    // Being a member, it is built before SetUp clears the entries and destroyed after TearDown has
    // run.
    ScopedSettings m_settings;
};

// Draws an owner-drawn button without a window, by filling in the structure that Windows would
// pass to DrawItem. As a template it takes both CPictureButton and CPaperIconButton. The rectangle
// starts at (0, 0), so pixel positions in the returned image are positions within the button.
template <class Button>
QImage Draw(Button& button, int cx, int cy, UINT action = ODA_DRAWENTIRE)
{
    QImage image(cx, cy, QImage::Format_RGB32);
    // Magenta marks what the button leaves untouched: a pixel that is still magenta afterwards was
    // not painted. The focus check in the page icon test depends on it.
    image.fill(Qt::magenta);
    CDC dc;
    dc.AttachImage(&image);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = action;
    // State 0 means neither pressed, focused nor disabled.
    dis.itemState = 0;
    dis.rcItem = CRect(0, 0, cx, cy);
    dis.pDC = &dc;
    button.DrawItem(&dis);
    // The DC works on the local image through a pointer, so it is closed before the image is
    // returned.
    dc.DeleteDC();
    return image;
}

// Loads a bitmap resource for comparison with a drawn picture. A failed load is recorded with its
// id but does not stop the test, since a function that returns a value cannot use ASSERT.
QImage Bitmap(UINT id)
{
    CBitmap bitmap;
    EXPECT_TRUE(AfxLoadBitmapResource(bitmap, id)) << id;
    // The format is the one Draw uses, so pixel values of the two images can be compared directly.
    return bitmap.Image().convertToFormat(QImage::Format_RGB32);
}

// Whether the picture holds the bitmap at (x, y), sampled on a grid.
bool Holds(const QImage& picture, const QImage& bitmap, int x, int y)
{
    // Sampling starts at 1 and steps by 7 down and 5 across. A bitmap 20 wide and 15 high is
    // compared at x = 1, 6, 11, 16 and y = 1, 8, which makes eight pixels. The bitmap has to fit
    // inside the picture at (x, y), since nothing here checks the bounds. An empty bitmap gives no
    // samples and counts as held; Bitmap has by then reported a failed load.
    for (int j = 1; j < bitmap.height(); j += 7)
        for (int i = 1; i < bitmap.width(); i += 5)
            if (picture.pixel(x + i, y + j) != bitmap.pixel(i, j))
                return false;
    return true;
}

} // namespace

// --- the instruction dialog --------------------------------------------------------------------

TEST_F(DialogsFixture, TheInstructionNamesTheSideAboutToBePrinted)
{
    struct Row {
        int sheet, envelope, fold;
        const char* title;
        const char* text;
    };
    const char* card = "Insert the card into your printer as shown and click Print.";
    const char* page = "Insert the page into your printer as shown and click Print.";
    const char* envelope = "Insert the envelope into your printer as shown and click Print.";
    // The envelope flag decides before the fold does: folds 0 and 3 give the same envelope texts.
    // Without it, folds 2 and 5 speak of a card and folds 3 and 4 of a page, while 0 and 1 leave
    // both texts empty. Sheet 0 is the front; sheet 1 is the inside of a card or the back of a
    // page.
    const Row rows[] = {
        {0, 1, 0, "Printing - Envelope", envelope},       {0, 1, 3, "Printing - Envelope", envelope},
        {0, 0, 2, "Printing - Front of Card", card},      {0, 0, 5, "Printing - Front of Card", card},
        {0, 0, 3, "Printing - Front of Page", page},      {0, 0, 4, "Printing - Front of Page", page},
        {1, 0, 2, "Printing - Inside of Card", card},     {1, 0, 5, "Printing - Inside of Card", card},
        {1, 0, 3, "Printing - Back of Page", page},       {1, 0, 4, "Printing - Back of Page", page},
        {0, 0, 0, "", ""},                                {1, 0, 1, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "sheet " << r.sheet << " envelope " << r.envelope << " fold " << r.fold);
        CPrintInsertDlg dlg(r.sheet, 2, r.envelope, r.fold);
        CString title;
        CString text;
        // The action has to be queued before DoModal, which runs it while the dialog is up and
        // then closes the dialog with the value it returns. The controls exist only during that
        // time, so the texts are copied into locals captured by reference and compared afterwards.
        CUiSeam::QueueAction(
            [&](CSeamRequest& req) {
                req.pDialog->GetDlgItemText(1028, title);
                req.pDialog->GetDlgItemText(1152, text);
                // The composed printer picture at its own size.
                CRect rect;
                dlg.m_picture.GetClientRect(&rect);
                // This is also the size at which the printer picture test below draws the button.
                EXPECT_EQ(rect.Width(), 185);
                EXPECT_EQ(rect.Height(), 200);
                EXPECT_EQ(dlg.m_picture.m_nMode, 2);
                EXPECT_EQ(dlg.m_picture.m_nBitmapId, 336);
                return IDCANCEL;
            },
            SeamKind::Dialog);
        EXPECT_NE(dlg.DoModal(), IDOK) << "Cancel ends printing";
        EXPECT_STREQ(title, r.title);
        EXPECT_STREQ(text, r.text);
        // The request stays on record after the dialog has closed, so the template it was opened
        // from can still be checked.
        EXPECT_EQ(CUiSeam::LastRequest(SeamKind::Dialog)->templateId, 162u);
    }
}

TEST_F(DialogsFixture, TheInstructionPictureTurnsTheSheetByFaceAndTextDirection)
{
    struct Row {
        int face, textFace, sheet;
        int pictureFace, pictureText;
    };
    // In these rows the picture's face is face exclusive-or sheet, and its text direction is
    // textFace exclusive-or face. For {1, 0, 1}, face 1 and sheet 1 give picture face 0, while
    // textFace 0 and face 1 give text direction 1. The sheet thus turns the page over but does not
    // affect the text direction.
    const Row rows[] = {
        {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, {0, 1, 1, 1, 1}, {1, 0, 0, 1, 1}, {1, 0, 1, 0, 1}, {1, 1, 1, 0, 0},
    };
    // Paper and Manual stay the same for all rows and must reach the picture unchanged, whatever
    // the two faces are.
    WriteProfileInt("Print", "Paper", 1);
    WriteProfileInt("Print", "Manual", 2);
    for (const Row& r : rows) {
        WriteProfileInt("Print", "Face", r.face);
        WriteProfileInt("Print", "TextFace", r.textFace);
        CPictureButton picture;
        // ApplySettings is static, so the picture can be checked without opening a dialog. It
        // takes four values from the profile entries written above; the last two arguments come
        // back as orientation 2 and envelope 1.
        CPrintInsertDlg::ApplySettings(picture, r.sheet, 2, 1);
        EXPECT_EQ(picture.m_nFace, r.pictureFace) << r.face << r.textFace << r.sheet;
        EXPECT_EQ(picture.m_nTextFace, r.pictureText) << r.face << r.textFace << r.sheet;
        EXPECT_EQ(picture.m_nPaper, 1);
        EXPECT_EQ(picture.m_nManual, 2);
        EXPECT_EQ(picture.m_bEnvelope, 1);
        EXPECT_EQ(picture.m_nOrientation, 2);
        EXPECT_EQ(picture.m_bPlainSheet, 0);
    }
}

// --- the printer picture ---------------------------------------------------------------------------

TEST_F(DialogsFixture, ThePrinterPictureChoosesItsSheet)
{
    struct Row {
        int plain, envelope, orientation, textFace, face;
        UINT sheet;
    };
    // The two plain rows come first. The other sixteen cover each combination of envelope,
    // orientation 1 or 2, text direction and face. The ids follow no single formula: for an
    // envelope in orientation 2, faces 0 and 1 give 393 and 396 with text direction 0, but 392 and
    // 397 with text direction 1. A change to the choice therefore has to be checked row by row.
    const Row rows[] = {
        {1, 1, 2, 1, 0, 404}, {1, 0, 1, 0, 1, 405},
        {0, 1, 2, 0, 0, 393}, {0, 1, 2, 0, 1, 396}, {0, 1, 2, 1, 0, 392}, {0, 1, 2, 1, 1, 397},
        {0, 1, 1, 0, 0, 391}, {0, 1, 1, 0, 1, 394}, {0, 1, 1, 1, 0, 390}, {0, 1, 1, 1, 1, 395},
        {0, 0, 2, 0, 0, 338}, {0, 0, 2, 0, 1, 339}, {0, 0, 2, 1, 0, 345}, {0, 0, 2, 1, 1, 346},
        {0, 0, 1, 0, 0, 386}, {0, 0, 1, 0, 1, 387}, {0, 0, 1, 1, 0, 388}, {0, 0, 1, 1, 1, 389},
    };
    for (const Row& r : rows) {
        // ChooseSheet works from these five members alone here, with no window and no drawing.
        CPictureButton b;
        b.m_bPlainSheet = r.plain;
        b.m_bEnvelope = r.envelope;
        b.m_nOrientation = r.orientation;
        b.m_nTextFace = r.textFace;
        b.m_nFace = r.face;
        EXPECT_EQ(b.ChooseSheet(), r.sheet);
    }
}

TEST_F(DialogsFixture, ThePrinterPictureShowsTrayAndSheetWhereTheyAreFed)
{
    const QImage printer = Bitmap(336);
    const QImage tray = Bitmap(337);
    struct Row {
        int paper, manual, envelope, plain;
        UINT sheet;
        int x, y; // the sheet's place; x < 0: none
    };
    // Paper sets the sheet's height in the picture, 126 for 0 and 18 for 1. Manual sets its left
    // edge: 57, 70 or 86 for 0, 1 and 2, and no sheet at all for 3. Orientation and faces keep
    // their constructed values; 386 and 391 are the ids the previous test expects for orientation
    // 1 with both faces 0.
    const Row rows[] = {
        {0, 0, 0, 0, 386, 57, 126}, {0, 1, 0, 0, 386, 70, 126}, {1, 2, 0, 0, 386, 86, 18},
        {0, 1, 1, 0, 391, 70, 126}, {1, 0, 1, 1, 404, 57, 18}, {0, 3, 0, 0, 386, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "paper " << r.paper << " manual " << r.manual);
        CPictureButton b;
        b.SetMode(2);
        b.SetBitmapId(336);
        b.m_nPaper = r.paper;
        b.m_nManual = r.manual;
        b.m_bEnvelope = r.envelope;
        b.m_bPlainSheet = r.plain;
        const QImage picture = Draw(b, 185, 200);
        // The tray has two places of its own. With paper 0 it shares its top with the sheet at
        // 126; with paper 1 it lies at 44, which is 26 below the sheet's top at 18.
        const int trayY = r.paper == 0 ? 126 : 44;
        // The base picture at the content's corner, cut to the content.
        EXPECT_EQ(picture.pixel(3 + 10, 3 + 90), printer.pixel(10, 90));
        if (r.x >= 0) {
            EXPECT_TRUE(Holds(picture, Bitmap(r.sheet), r.x, r.y));
            // The tray shows beside the sheet.
            EXPECT_EQ(picture.pixel(52, trayY + 20), tray.pixel(1, 20));
        } else {
            // With no sheet in the way, the whole tray can be compared on the grid and not just
            // one pixel of it.
            EXPECT_TRUE(Holds(picture, tray, 51, trayY)) << "no sheet over the tray";
        }
    }
}

TEST_F(DialogsFixture, APageIconIsBlueWhileItsPictureIsChosenAndShowsItsTab)
{
    // The button keeps a pointer to this variable and reads the choice through it when it draws.
    // It is declared before the button so that it outlives it.
    int chosen = 0;
    CPaperIconButton b;
    b.SetMode(2);
    b.m_nPicture = 7;
    b.m_pChosen = &chosen;
    // Tab place (1, 26) is the one that step two gives picture 7 when the paper is 0.
    b.m_nTabX = 1;
    b.m_nTabY = 26;
    b.m_nTextFace = 1;
    const int w = 90;
    const int h = 95;
    // The 55 by 65 drawing is centred with integer division: (90 - 55) / 2 gives 17 and (95 - 65)
    // / 2 gives 15. The sums below start from these two offsets.
    const int dx = (w - 55) / 2;
    const int dy = (h - 65) / 2;
    QImage plain = Draw(b, w, h);
    // A COLORREF holds red in its lowest byte, while QColor takes red first, so the bytes are
    // picked out one by one. 0x00C8D0D4 would become red D4, green D0 and blue C8. The sampled
    // pixel is near the lower left corner, outside the centred drawing.
    EXPECT_EQ(plain.pixel(4, h - 5), QColor(g_clrBtnFace & 0xFF, (g_clrBtnFace >> 8) & 0xFF, g_clrBtnFace >> 16).rgb());
    const QImage page = Bitmap(340);
    // The page bitmap starts 7 right and 6 down from the drawing's corner, at (24, 21). Its pixel
    // (39, 54) is therefore expected at (63, 75).
    for (const QPoint p : {QPoint(0, 0), QPoint(30, 10), QPoint(39, 54), QPoint(35, 50)})
        EXPECT_EQ(plain.pixel(dx + 7 + p.x(), dy + 6 + p.y()), page.pixel(p)) << "the page under the tab";
    // The tab's place counts from the page's corner: 1 + 7 + 17 gives x = 25 and 26 + 6 + 15 gives
    // y = 47.
    EXPECT_TRUE(Holds(plain, Bitmap(341), 1 + 7 + dx, 26 + 6 + dy)) << "text running upward";
    // Nothing on the button itself changes here. The new value behind the pointer is enough to
    // turn the next drawing blue.
    chosen = 7;
    const QImage blue = Draw(b, w, h);
    EXPECT_EQ(blue.pixel(4, h - 5), qRgb(0, 0, 255));
    // Text direction 0 with paper 1 selects another tab bitmap and moves it up from y = 47 to y =
    // 46.
    b.m_nTextFace = 0;
    b.m_nPaper = 1;
    EXPECT_TRUE(Holds(Draw(b, w, h), Bitmap(401), 1 + 7 + dx, 26 + 5 + dy)) << "downward, a pixel higher";
    // A focus change draws nothing.
    EXPECT_EQ(Draw(b, w, h, ODA_FOCUS).pixel(4, 4), QColor(Qt::magenta).rgb());
}

// --- the second configuration step ---------------------------------------------------------------

TEST_F(DialogsFixture, StepTwoPlacesItsTabsByPaperAndShowsTheCornerPictures)
{
    struct Row {
        int paper, picture;
        int tabX, tabY;
        bool shown;
    };
    // With paper 0, pictures 1 and 3 have their tab at (19, 1) and picture 7 at (1, 26). Paper 1
    // exchanges the places of pictures 1 and 7. The pictures that are not shown still get a tab
    // place of their own, so it is checked for them too.
    const Row rows[] = {
        {0, 1, 19, 1, true}, {0, 3, 19, 1, true}, {0, 7, 1, 26, true}, {0, 9, 1, 26, true}, {0, 5, 10, 4, false},
        {1, 1, 1, 26, true}, {1, 7, 19, 1, true},  {1, 2, 10, 6, false}, {1, 8, 10, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "paper " << r.paper << " picture " << r.picture);
        CPrintConfig2Dlg dlg;
        // Paper and text direction are set before DoModal, as the dialog places the tabs from them
        // while it opens.
        dlg.m_nPaper = r.paper;
        dlg.m_nTextFace = 1;
        CUiSeam::QueueAction(
            [&](CSeamRequest&) {
                CPaperIconButton& b = dlg.Picture(r.picture);
                EXPECT_EQ(b.m_nTabX, r.tabX);
                EXPECT_EQ(b.m_nTabY, r.tabY);
                // Visibility is a BOOL; comparing it with FALSE turns it into a bool that can be
                // matched with the row. It needs a live window, which is why the checks run inside
                // the action.
                EXPECT_EQ(b.IsWindowVisible() != FALSE, r.shown);
                EXPECT_EQ(b.m_nPaper, r.paper);
                return IDCANCEL;
            },
            SeamKind::Dialog);
        dlg.DoModal();
    }
}

TEST_F(DialogsFixture, ChoosingAPictureSetsTheSetupAndItsTextDirection)
{
    CPrintConfig2Dlg dlg;
    // The starting setup 3 differs from each picture clicked below, so the values checked later
    // can only come from the clicks.
    dlg.m_nSetup = 3;
    dlg.m_nTextFace = 0;
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            CUiSeam::Click(r.pDialog, 1023); // picture 7
            EXPECT_EQ(dlg.m_nSetup, 7);
            EXPECT_EQ(dlg.m_nTextFace, 1);
            // Picture 9 brings the direction back from 1 to 0. Picture 5 is clicked after it, so
            // the 0 expected there is the direction left by picture 9.
            CUiSeam::Click(r.pDialog, 1025); // picture 9
            EXPECT_EQ(dlg.m_nTextFace, 0);
            CUiSeam::Click(r.pDialog, 1021); // picture 5 keeps the direction
            EXPECT_EQ(dlg.m_nSetup, 5);
            EXPECT_EQ(dlg.m_nTextFace, 0);
            CUiSeam::Click(r.pDialog, 1); // Finish
            return IDOK;
        },
        SeamKind::Dialog);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The choice must outlast the window, because a caller reads it from the dialog object once
    // DoModal has returned.
    EXPECT_EQ(dlg.m_nSetup, 5);
}

TEST_F(DialogsFixture, StepOneClearsTheTestFlagsAndShowsAPlainSheet)
{
    // Both flags start at 1, so the zeros found at the end must have been written by the dialog.
    WriteProfileInt("PrintConfig", "TestPrint", 1);
    WriteProfileInt("PrintConfig", "TestPrint1", 1);
    CPrintConfigDlg dlg;
    dlg.m_nPaper = 1;
    dlg.m_nManual = 2;
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            EXPECT_EQ(dlg.m_picture.m_bPlainSheet, 1);
            EXPECT_EQ(dlg.m_picture.m_nPaper, 1);
            EXPECT_FALSE(r.pDialog->GetDlgItem(1217)->IsWindowVisible());
            // The dialog opened with paper 1 and manual 2. Each click must change the picture at
            // once, to paper 0 here and to manual 1 below, without waiting for the step to be
            // finished.
            CUiSeam::Click(r.pDialog, 1037); // paper "Front"
            EXPECT_EQ(dlg.m_picture.m_nPaper, 0);
            CUiSeam::Click(r.pDialog, 1193); // "Center"
            EXPECT_EQ(dlg.m_picture.m_nManual, 1);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    dlg.DoModal();
    // The default of 9 tells a stored 0 from a missing entry. The dialog was cancelled, so
    // clearing the flags does not depend on finishing the step.
    EXPECT_EQ(GetProfileInt("PrintConfig", "TestPrint", 9), 0u);
    EXPECT_EQ(GetProfileInt("PrintConfig", "TestPrint1", 9), 0u);
}

// --- print alignment --------------------------------------------------------------------------------

TEST_F(DialogsFixture, AlignmentOffsetsFormatInTheUnitShown)
{
    // Unit 0 prints five decimals and an inch mark, unit 1 three decimals and "cm", both after a
    // leading blank. The number is only rounded, not converted: 1.27 stays 1.270 and -0.079375
    // becomes -0.079. The latter is one step of 0.03125 inch expressed in centimetres.
    EXPECT_STREQ(FormatAlignOffset(0, 0.25), " 0.25000\"");
    EXPECT_STREQ(FormatAlignOffset(0, -0.03125), " -0.03125\"");
    EXPECT_STREQ(FormatAlignOffset(1, 1.27), " 1.270 cm");
    EXPECT_STREQ(FormatAlignOffset(1, -0.079375), " -0.079 cm");
}

TEST_F(DialogsFixture, AlignmentStepsBySixteenthsWithinSevenAndTheYTextCountsUpward)
{
    CPrintAlignDlg dlg;
    // Drops whatever was logged while the dialog was being built, so the beep counts below start
    // from zero.
    AfxResetMessageBoxLog();
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            CString x;
            CString y;
            // One click moves the offset by 0.03125, so eight of them give 0.25.
            for (int i = 0; i < 8; ++i)
                CUiSeam::Click(r.pDialog, 1028);
            r.pDialog->GetDlgItemText(1147, x);
            EXPECT_STREQ(x, " 0.25000\"");
            CUiSeam::Click(r.pDialog, 1029); // up
            r.pDialog->GetDlgItemText(1025, y);
            // Up makes the stored y smaller, as y grows down the page, but the text shows the
            // opposite sign so that up reads as positive.
            EXPECT_DOUBLE_EQ(dlg.m_layout.m_offset.y, -0.03125);
            EXPECT_STREQ(y, " 0.03125\"");
            EXPECT_TRUE(AfxGetMessageBeepLog().empty());
            // A step from 6.98 would reach 7.01125. The offset is held at 7.0 instead and one beep
            // tells the user. Writing the member directly avoids more than two hundred clicks.
            dlg.m_layout.m_offset.x = 6.98;
            CUiSeam::Click(r.pDialog, 1028);
            EXPECT_DOUBLE_EQ(dlg.m_layout.m_offset.x, 7.0);
            EXPECT_EQ(AfxGetMessageBeepLog().size(), 1u);
            // The lower limit works the same way: -6.99 less a step would be -7.02125, so it stops
            // at -7.0 with a second beep.
            dlg.m_layout.m_offset.y = -6.99;
            CUiSeam::Click(r.pDialog, 1029);
            EXPECT_DOUBLE_EQ(dlg.m_layout.m_offset.y, -7.0);
            EXPECT_EQ(AfxGetMessageBeepLog().size(), 2u);
            CUiSeam::Click(r.pDialog, 1026); // left, back within the limit
            EXPECT_DOUBLE_EQ(dlg.m_layout.m_offset.x, 7.0 - 0.03125);
            CUiSeam::Click(r.pDialog, 1150); // reset
            EXPECT_EQ(dlg.m_layout.m_offset, CDoublePoint(0, 0));
            r.pDialog->GetDlgItemText(1147, x);
            r.pDialog->GetDlgItemText(1025, y);
            EXPECT_STREQ(x, " 0.00000\"");
            // The text shows y with its sign turned, and turning a floating-point zero gives
            // negative zero, which would print as "-0.00000".
            EXPECT_STREQ(y, " 0.00000\"") << "no minus sign on zero";
            return IDCANCEL;
        },
        SeamKind::Dialog);
    dlg.DoModal();
}

TEST_F(DialogsFixture, AlignmentTextsInCentimetres)
{
    // The unit is stored before the dialog is built, so its first texts already use it.
    WriteProfileInt("Preference", "Units", 1);
    CPrintAlignDlg dlg;
    // The offset is taken as centimetres already: 1.27 shows as 1.270. The y of 0.5 shows as
    // -0.500 because of the turned sign. No button is clicked, so these are the texts the dialog
    // opens with.
    dlg.m_layout.m_offset = CDoublePoint(1.27, 0.5);
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            CString x;
            CString y;
            r.pDialog->GetDlgItemText(1147, x);
            r.pDialog->GetDlgItemText(1025, y);
            EXPECT_STREQ(x, " 1.270 cm");
            EXPECT_STREQ(y, " -0.500 cm");
            return IDCANCEL;
        },
        SeamKind::Dialog);
    dlg.DoModal();
}
