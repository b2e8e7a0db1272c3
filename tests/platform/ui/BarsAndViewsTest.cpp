/*
 * Runs control bars, scroll views, mouse capture, menus, common dialogs, bitmap buttons and the
 * print loop against real Qt widgets. Nobody sits at the screen, so a test queues an answer or an
 * action in CUiSeam for one kind of dialog or menu, and the modal call made afterwards takes it;
 * the queuing has to come first. That queue is static state shared by the tests, which is why the
 * fixtures using it reset it before and after. The bar tests also share a frame of known size,
 * from which the expected geometry is worked out.
 */
#include "CBitmapButton.h"
#include "CDC.h"
#include "CCommonDialogs.h"
#include "CPrintDialog.h"
#include "FontDialogHands.h"
#include "CControlBar.h"
#include "CDialog.h"
#include "CFrameWnd.h"
#include "CMenu.h"
#include "CUiSeam.h"
#include "CView.h"
#include "DialogTemplate.h"
#include "MenuTemplate.h"
#include "ResourceIds.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>

#include <string>

namespace {

// The three controls stand for the three cases of the idle update: 1500 has handlers in the frame,
// 1501 is a push button without one, and 1502 is a list without one.
const CDialogTemplate kBarTemplate{9401, "Ruler", 0, 0, 60, 40, WS_CHILD | DS_SETFONT, "MS Sans Serif", 8,
                                   {{1500, CtlKind::PushButton, "Browse...", 5, 20, 50, 12},
                                    {1501, CtlKind::PushButton, "Nobody", 5, 2, 50, 8},
                                    {1502, CtlKind::ListBox, "", 5, 10, 50, 8}}};

// The frame that the bars speak to. It maps its command and update handlers in the constructor,
// counts the clicks that arrive, and lets a test switch the button on and off through m_bBrowseOn.
class CPlainFrame : public CFrameWnd {
public:
    CPlainFrame()
    {
        MapCommand(1500, &CPlainFrame::OnBrowse);
        MapUpdateCommandUI(1500, &CPlainFrame::OnUpdateBrowse);
    }
    void OnBrowse() { ++m_nBrowse; }
    void OnUpdateBrowse(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bBrowseOn); }
    int m_nBrowse = 0;
    BOOL m_bBrowseOn = TRUE;
};

// Gives each bar test a fresh frame and the dialog bar's template. A failed ASSERT in SetUp skips
// the test body, but TearDown still runs.
class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxRegisterDialogTemplate(&kBarTemplate);
        CUiSeam::Reset();
        m_frame = new CPlainFrame;
        ASSERT_TRUE(m_frame->LoadFrame(4711));
        // The expected bar positions are worked out from this size, so changing it means changing
        // them too.
        m_frame->m_hWnd->resize(500, 400);
    }
    void TearDown() override
    {
        m_frame->DestroyWindow();  // deletes the frame
        // Widgets given to deleteLater go only when an event loop handles the event. No loop runs
        // here, so the events are sent by hand, or the widgets would live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AfxUnregisterDialogTemplate(9401);
        CUiSeam::Reset();
    }
    CPlainFrame* m_frame = nullptr;
};

} // namespace

TEST_F(BarsTest, DialogBarIsItsTemplateAndSpeaksToTheFrame)
{
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(m_frame, 9401, CBRS_RIGHT, 1003));
    // The template's 60 x 40 dialog units in pixels, at base units of 6 x 13 for its font: 60 * 6
    // / 4 = 90 and 40 * 13 / 8 = 65.
    EXPECT_EQ(bar.m_sizeDefault, CSize(90, 65));
    m_frame->RecalcLayout();
    // Docked on the right, the bar keeps its width of 90 and takes the full height of the frame,
    // starting at x = 410.
    EXPECT_EQ(bar.m_hWnd->geometry(), QRect(500 - 90, 0, 90, 400));
    // The click happens in the bar, but the handler belongs to the frame: the count shows that the
    // command was passed on.
    CUiSeam::Click(&bar, 1500);
    EXPECT_EQ(m_frame->m_nBrowse, 1);
    m_frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(bar.GetDlgItem(1500)->IsWindowEnabled());
    EXPECT_FALSE(bar.GetDlgItem(1501)->IsWindowEnabled()) << "a push button without a handler goes grey";
    EXPECT_TRUE(bar.GetDlgItem(1502)->IsWindowEnabled()) << "a list stays usable";
    // The enabled state follows the update handler only when the idle update runs again, hence the
    // second call.
    m_frame->m_bBrowseOn = FALSE;
    m_frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(bar.GetDlgItem(1500)->IsWindowEnabled());
    // The bar is a local object while the frame lives until TearDown, so its window goes first,
    // before the object does.
    bar.DestroyWindow();
}

TEST_F(BarsTest, BarFloatsInAMiniFrameAndDocksAgain)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1004));
    const UINT ids[] = {32912, 32911, 32913};
    bar.SetButtons(ids, 3);
    bar.SetSizes(CSize(37, 37), CSize(30, 30));
    // The bar allows the bottom only and the frame allows every side, so docking without a named
    // side has to end at the bottom, although the bar was created with CBRS_TOP.
    bar.EnableDocking(CBRS_ALIGN_BOTTOM);
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    m_frame->FloatControlBar(&bar, CPoint(100, 120));
    ASSERT_TRUE(bar.IsFloating());
    ASSERT_NE(bar.m_pMiniFrame, nullptr);
    EXPECT_EQ(bar.m_hWnd->parentWidget(), bar.m_pMiniFrame->m_hWnd);
    // Three buttons of 37 with 6 at either end make 123 across; one row of 37 and 6 more make 43
    // down.
    EXPECT_EQ(bar.m_pMiniFrame->m_hWnd->size(), QSize(6 + 3 * 37 + 6, 37 + 6));
    m_frame->DockControlBar(&bar);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(bar.GetDockedSide(), CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(bar.m_hWnd->parentWidget(), m_frame->m_hWnd);
    CRect r;
    bar.GetItemRect(1, &r);
    // The second button starts after the margin and one button, 6 + 37 = 43, and ends at 80.
    EXPECT_EQ(r, CRect(6 + 37, 2, 6 + 74, 39));
}

TEST_F(BarsTest, StatusPanesTakeTextAndWidth)
{
    CStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    const UINT ids[] = {ID_SEPARATOR, 3332, 3335};
    ASSERT_TRUE(status.SetIndicators(ids, 3));
    EXPECT_EQ(status.CommandToIndex(3335), 2);
    status.SetPaneInfo(1, 3332, SBPS_NORMAL, 120);
    status.SetPaneText(1, " Project: Half Fold Portrait ");
    UINT id = 0, style = 0;
    int cx = 0;
    status.GetPaneInfo(1, id, style, cx);
    EXPECT_EQ(cx, 120);
    EXPECT_STREQ(status.GetPaneText(1), " Project: Half Fold Portrait ");
    // Pane 2 was given no text by this test, so it still shows what SetIndicators put there.
    EXPECT_STREQ(status.GetPaneText(2), " ");
    EXPECT_EQ(status.SetIndicators(ids, 0), TRUE);
    const UINT unknown[] = {4242};
    EXPECT_FALSE(status.SetIndicators(unknown, 1)) << "a pane needs its string";
}

// A tool bar with fly-by prompts shows the prompt of the button under the
// mouse in the frame's message pane, and gives the pane back to the idle
// message when the mouse leaves the buttons: between two buttons and off the
// bar.
TEST_F(BarsTest, FlybyPromptGivesWayToTheIdleMessageOffTheButtons)
{
    CStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    const UINT panes[] = {ID_SEPARATOR};
    ASSERT_TRUE(status.SetIndicators(panes, 1));
    CToolBar bar;
    // CBRS_FLYBY is the style that brings the prompts into the message pane, which the checks
    // below read.
    ASSERT_TRUE(bar.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, 1004));
    const UINT ids[] = {32860, ID_SEPARATOR, 32912};
    bar.SetButtons(ids, 3);
    bar.SetSizes(CSize(37, 37), CSize(30, 30));
    m_frame->RecalcLayout();
    m_frame->m_hWnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame->m_hWnd));
    const CString idle = status.GetPaneText(0);
    EXPECT_STREQ(idle, "Ready");
    // Gives the middle of an item in the bar's own coordinates. The separator counts as an item,
    // so index 1 is the gap between the two buttons.
    auto centre = [&](int index) {
        CRect r;
        bar.GetItemRect(index, &r);
        return QPoint(r.CenterPoint().x, r.CenterPoint().y);
    };
    QTest::mouseMove(bar.m_hWnd, centre(0));
    EXPECT_STREQ(status.GetPaneText(0), "Insert shaped text");
    QTest::mouseMove(bar.m_hWnd, centre(1));
    EXPECT_STREQ(status.GetPaneText(0), idle) << "over the separator";
    QTest::mouseMove(bar.m_hWnd, centre(2));
    EXPECT_STREQ(status.GetPaneText(0), "Selection tools");
    QTest::mouseMove(m_frame->m_hWnd, QPoint(250, 200));
    EXPECT_STREQ(status.GetPaneText(0), idle) << "off the bar";
    // A text the program put there meanwhile stays when the mouse passes
    // off the bar without a prompt shown.
    QTest::mouseMove(bar.m_hWnd, centre(2));
    QTest::mouseMove(m_frame->m_hWnd, QPoint(250, 200));
    m_frame->SetMessageText("Printed to card.pdf");
    // Item 1 is the separator, so the mouse enters and leaves the bar without a prompt coming up.
    QTest::mouseMove(bar.m_hWnd, centre(1));
    QTest::mouseMove(m_frame->m_hWnd, QPoint(250, 220));
    EXPECT_STREQ(status.GetPaneText(0), "Printed to card.pdf");
}

namespace {

// A scroll view that only counts how often it is asked to draw.
class CPageView : public CScrollView {
public:
    void OnDraw(CDC*) override { ++m_nDraws; }
    int m_nDraws = 0;
};

} // namespace

namespace {

// Each test starts with nothing queued in the seam and leaves nothing there.
class SeamTestBase : public ::testing::Test {
protected:
    void SetUp() override { CUiSeam::Reset(); }
    void TearDown() override { CUiSeam::Reset(); }
};
// Empty classes, because TEST_F takes the name of the suite from its fixture class.
class PopupMenu : public SeamTestBase {};
class CommonDialogs : public SeamTestBase {};
class PrintLoop : public SeamTestBase {};

} // namespace

// The view is 200 x 150 and its content 1000 x 100, so only the width needs scrolling. The
// horizontal bar costs height, but the content still fits, so no vertical bar appears to narrow
// the client area.
TEST(ScrollView, ScrollRangeIsTheTotalLessTheClientArea)
{
    QWidget host;
    host.resize(300, 300);
    CWnd parent;
    ASSERT_TRUE(parent.Attach(&host));
    auto* view = new CPageView;  // owned by its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &parent, 1));
    view->SetScrollSizes(0, CSize(1000, 100));
    CRect client;
    view->GetClientRect(&client);
    int lo = 0, hi = 0;
    view->GetScrollRange(SB_HORZ, &lo, &hi);
    // With a client width of 200 the range ends at 800, the position that shows the last 200 of
    // the 1000.
    EXPECT_EQ(hi, 1000 - client.Width());
    EXPECT_EQ(client.Width(), 200) << "no vertical bar: the height fits";
    EXPECT_LT(client.Height(), 150) << "the horizontal bar takes its room";
    // Far beyond the end, to see the position held at the limit of 800.
    view->ScrollToPosition(CPoint(5000, 0));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(hi, 0));
    view->OnHScroll(SB_LINEUP, 0, nullptr);
    // One line back from the end: 800 - 16 = 784.
    EXPECT_EQ(view->GetScrollPosition().x, hi - 16);
    (void)view->m_hWnd->grab();
    // The grab above renders the widget, which makes it paint without being shown on a screen.
    EXPECT_GT(view->m_nDraws, 0);
    // The window owns the view, so the pointer must not be used after this line.
    view->DestroyWindow();
    // The widget is a local of this test, so the parent lets go of it before both go out of scope.
    parent.Detach();
}

// The capture belongs to the program, not to a window: it is asked for and released through static
// calls, and a second window takes it over from the first.
TEST(MouseCapture, OneWindowHoldsTheMouse)
{
    QWidget host;
    CWnd a, b;
    ASSERT_TRUE(a.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 1));
    ASSERT_TRUE(b.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 2));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    a.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &a);
    // The answer is the window that held the mouse until now, while b becomes the holder.
    EXPECT_EQ(b.SetCapture(), &a);
    EXPECT_TRUE(CWnd::ReleaseCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Nobody holds the mouse any more, so a second release reports failure.
    EXPECT_FALSE(CWnd::ReleaseCapture());
}

TEST_F(PopupMenu, ContextMenuAnsweredThroughTheSeam)
{
    // Static, so the address given to the registration stays valid after the test, which does not
    // take the template back.
    static const CMenuTemplate menu{9500, {MenuPopup("Guide", {MenuCommand(32868, "Remove Guideline"),
                                                                 MenuCommand(32869, "&Remove All Guidelines")})}};
    AfxRegisterMenuTemplate(&menu);
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(9500));
    CMenu* popup = bar.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemCount(), 2u);
    EXPECT_EQ(popup->GetMenuItemID(1), 32869u);
    CUiSeam::QueueAnswer(32869, SeamKind::PopupMenu);
    // With TPM_RETURNCMD the chosen command comes back as the result, so no window is needed to
    // receive it.
    EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 32869);
}

TEST_F(CommonDialogs, FontAndPrintDialogsAnsweredThroughTheSeam)
{
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::FontDialog);
    CFontDialog font;
    EXPECT_EQ(font.DoModal(), IDCANCEL);
    CUiSeam::QueueAnswer(IDOK, SeamKind::PrintDialog);
    // TRUE asks for the setup form of the dialog, which the flag checked below confirms.
    CPrintDialog print(TRUE);
    EXPECT_EQ(print.DoModal(), IDOK);
    EXPECT_TRUE(print.m_pd.Flags & PD_PRINTSETUP);
    // Both queued answers were used up, so each dialog really went through the seam.
    EXPECT_EQ(CUiSeam::Pending(), 0);
}

// The font dialog starts from the given font, with the flags of Format >
// Font (screen fonts, from the font, effects); worked by its controls it
// answers the font shown and what was changed, and Cancel changes nothing.
TEST_F(CommonDialogs, TheFontDialogStartsFromTheFontAndAnswersWhatItsControlsShow)
{
    LOGFONT font;
    font.lfHeight = 18;
    font.lfStrikeOut = 1;
    std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS);
    dialog.m_cf.rgbColors = RGB(1, 2, 3);
    // GetSize counts in tenths of a point, so the height of 18 reads as 180.
    EXPECT_EQ(dialog.GetSize(), 180);
    // The three flags together: 0x1 for screen fonts, 0x40 for starting from the font and 0x100
    // for the effects.
    EXPECT_EQ(dialog.m_cf.Flags, 0x141u);
    CWnd* seen = nullptr;
    // The action runs inside the DoModal below, while the dialog is open. It may capture locals by
    // reference because that call returns before they go out of scope.
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            seen = request.pDialog;
            FontDialogHands hands(request.pDialog);
            EXPECT_EQ(hands.Current("face"), QStringLiteral("Arial"));
            EXPECT_EQ(hands.Current("style"), QStringLiteral("Regular"));
            EXPECT_EQ(hands.Control<QComboBox>("size")->currentText(), QStringLiteral("18"));
            EXPECT_TRUE(hands.Control<QCheckBox>("strikeout")->isChecked());
            EXPECT_FALSE(hands.Control<QCheckBox>("underline")->isChecked());
            // The sixteen colours, a custom one for the start colour, and
            // the entry that asks for another.
            QComboBox* colours = hands.Colors();
            EXPECT_EQ(colours->count(), 18);
            // RGB(1, 2, 3) is none of the sixteen named colours, so the list shows the custom
            // entry.
            EXPECT_EQ(colours->currentText(), QStringLiteral("Custom"));
            EXPECT_EQ(colours->itemText(9), QStringLiteral("Red"));
            EXPECT_EQ(colours->itemText(17), QStringLiteral("Custom..."));
            hands.Pick("face", QStringLiteral("Courier New"));
            hands.Pick("style", QStringLiteral("Bold Italic"));
            hands.TypeSize("14");
            hands.Click("underline");
            hands.ChooseColor(9);
            EXPECT_EQ(colours->currentText(), QStringLiteral("Red"));
            const QFont sample = hands.Control<QLabel>("sample")->font();
            // Strikeout was not clicked here: it comes from the font the dialog started with, and
            // the sample has to show it along with the changes.
            EXPECT_TRUE(sample.bold() && sample.italic() && sample.underline() && sample.strikeOut());
            EXPECT_EQ(sample.pointSize(), 14);
            hands.Ok();
            return IDCANCEL; // the dialog has ended with its own OK
        },
        SeamKind::FontDialog);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Also proves that the action ran, since seen starts as null.
    EXPECT_EQ(seen, &dialog);
    EXPECT_EQ(dialog.GetFaceName(), "Courier New");
    EXPECT_EQ(dialog.GetSize(), 140);
    EXPECT_TRUE(dialog.IsBold());
    EXPECT_TRUE(dialog.IsItalic());
    EXPECT_TRUE(dialog.IsUnderline());
    EXPECT_TRUE(dialog.IsStrikeOut());
    EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
    // Strikeout is missing from the set on purpose: it was on at the start and still is, so it is
    // no change.
    EXPECT_EQ(dialog.GetChanges(), UINT(CFontDialog::kChangedFace | CFontDialog::kChangedSize |
                                         CFontDialog::kChangedBold | CFontDialog::kChangedItalic |
                                         CFontDialog::kChangedUnderline | CFontDialog::kChangedColor));

    // "Custom..." asks the colour dialog; OK without another change answers
    // only the colour as changed. Cancel keeps everything.
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            FontDialogHands hands(request.pDialog);
            // Picking the last entry opens the colour dialog at once, inside ChooseColor, so its
            // answer has to be waiting beforehand.
            CUiSeam::QueueColor(RGB(10, 20, 30));
            hands.ChooseColor(hands.Colors()->count() - 1);
            EXPECT_EQ(hands.Colors()->currentText(), QStringLiteral("Custom"));
            hands.Ok();
            return IDCANCEL;
        },
        SeamKind::FontDialog);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
    // The same dialog object runs a second time, and the changes are counted afresh: those of the
    // first run are gone, though the face it chose remains.
    EXPECT_EQ(dialog.GetChanges(), UINT(CFontDialog::kChangedColor));
    EXPECT_EQ(dialog.GetFaceName(), "Courier New");
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            FontDialogHands hands(request.pDialog);
            hands.Pick("face", QStringLiteral("Times New Roman"));
            hands.Cancel();
            // The dialog has already ended by its own Cancel, so DoModal answers IDCANCEL and not
            // this value.
            return IDOK;
        },
        SeamKind::FontDialog);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetFaceName(), "Courier New");
}

// Each caption of the font dialog names its control by an access key (the
// underlined letter, not a "&" shown as it stands): Alt with that letter
// moves the focus there.
TEST_F(CommonDialogs, TheFontDialogsCaptionsTakeTheFocusToTheirControlsByTheirKeys)
{
    LOGFONT font;
    font.lfHeight = 12;
    std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS);
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            FontDialogHands hands(request.pDialog);
            QWidget* window = request.pDialog->m_hWnd;
            window->activateWindow();
            // Access keys and focus work only in an active window, so the keys wait for it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            const struct {
                Qt::Key key;
                const char* control;
            } cases[] = {{Qt::Key_S, "size"}, {Qt::Key_Y, "style"}, {Qt::Key_C, "color"}, {Qt::Key_F, "face"}};
            for (const auto& c : cases) {
                // Each key goes to whatever has the focus after the previous one, as it would for
                // a user typing.
                QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
                QWidget* focus = QApplication::focusWidget();
                QWidget* control = hands.Control<QWidget>(c.control);
                // The focus may sit in a child of the named control, such as the edit field of a
                // combo box, so a descendant counts as well.
                EXPECT_TRUE(focus && control && (focus == control || control->isAncestorOf(focus))) << c.control;
            }
            hands.Cancel();
            return IDOK;
        },
        SeamKind::FontDialog);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(BitmapButton, LoadsItsFacesFromTheResources)
{
    QWidget host;
    CWnd parent;
    ASSERT_TRUE(parent.Attach(&host));
    CBitmapButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 10, 10), &parent, 2));
    EXPECT_FALSE(button.LoadBitmaps("NOSUCHPICTURE"));
    ASSERT_TRUE(button.LoadBitmaps("GoBackUp", "GOBACKUP"));
    button.SizeToContent();
    // The button was created as 10 x 10; it now has the size of its picture.
    EXPECT_EQ(button.m_hWnd->size(), QSize(32, 32));
    const QImage face = button.m_hWnd->grab().toImage();
    // One point near the corner and one further in, so that the picture itself must have been
    // drawn and not just a plain face.
    EXPECT_EQ(face.pixelColor(2, 2), QColor(192, 192, 192));
    EXPECT_EQ(face.pixelColor(20, 16), QColor(0, 0, 128));
    button.DestroyWindow();
    parent.Detach();
}

namespace {

// Records the order in which the print loop calls the view, as words in m_log that a test compares
// with one string.
class CPrintingView : public CView {
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The page count is set before the dialog is asked, and the result of DoPreparePrinting
        // decides whether printing goes on.
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { m_log += "begin "; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_log += "page" + std::to_string(pInfo->m_nCurPage) + " ";
        // Once false it stays false, so a single page outside a running print job is enough to
        // fail the check.
        m_bPrinting = m_bPrinting && pDC->IsPrinting();
        m_rect = pInfo->m_rectDraw;
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_log += "end"; }
    std::string m_log;
    bool m_bPrinting = true;
    CRect m_rect;
};

} // namespace

TEST_F(PrintLoop, EveryPageOfTheRangeGoesToTheChosenFile)
{
    const std::string dir = MakeTempDir();
    // The dialog's answer is a path in Windows form, while the test looks for the file under its
    // Linux name.
    const CString pdf = AfxLinuxPathToWin(QString::fromStdString(dir + "/card.pdf"));
    CUiSeam::QueueAction(
        [pdf](CSeamRequest& r) {
            r.answerPath = pdf;
            return IDOK;
        },
        SeamKind::PrintDialog);
    CPrintingView view;
    view.OnFilePrint();
    EXPECT_EQ(view.m_log, "begin page1 page2 page3 end");
    EXPECT_TRUE(view.m_bPrinting);
    EXPECT_GT(view.m_rect.Width(), 0);
    // QFileInfo gives size 0 for a file that does not exist, so this checks both that it is there
    // and that it has content.
    EXPECT_GT(QFileInfo(QString::fromStdString(dir + "/card.pdf")).size(), 0);
}

TEST_F(PrintLoop, CancelledPrintDialogPrintsNothing)
{
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::PrintDialog);
    CPrintingView view;
    view.OnFilePrint();
    // An empty log means that not even the begin and end calls were made.
    EXPECT_EQ(view.m_log, "");
}
