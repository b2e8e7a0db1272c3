/*
 * The tests drive the program's real main frame, its bars, view, menus and wizard, and check the
 * windows, settings and pixels that result. Most of them share one frame that the fixture starts
 * once, so a test has to leave a card, an unmodified state and the bars in a condition the next
 * one can use. Dialogs and message boxes do not wait for a person: answers or actions are queued
 * in the UI seam before the command is sent, and the requests it recorded are examined afterwards.
 * Painting and posted messages take effect when Pump runs the event loop, so checks on them come
 * after it.
 */
#include "AppTestSupport.h"
#include "ScopedSettings.h"
#include "CardLibrary.h"
#include "CTextFieldRequest.h"
#include "ResourceIds.h"
#include "MessageBox.h"
#include "WizardAnswers.h"
#include "CCardApp.h"
#include "CClipart.h"
#include "CPolygon.h"
#include "UnitConversion.h"
#include "CProject.h"
#include "CDocument.h"
#include "CMainFrame.h"
#include "CFile.h"
#include "CFilename.h"
#include "CMainView.h"
#include "CHeadline.h"
#include "CPaperStyle1.h"
#include "CPropertySheet.h"
#include "CUiSeam.h"
#include "CProject.h"
#include "CSideBars.h"
#include "CWinApp.h"
#include "CViewDropTarget.h"
#include "ProcessValues.h"
#include "ResourceIds.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <QProcess>
#include <QTest>
#include <QListWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QAction>
#include "CMenu.h"
#include <QFontMetrics>
#include "CDialog.h"
#include <QFile>
#include "CDC.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// One round of events can post others, such as a layout that asks for a paint, so the loop runs
// ten rounds. It does not wait for time to pass; a timer that is not yet due stays pending.
void Pump()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// The paper bar shown at start lists the default paper styles, which show
// the program folder's nopaper.wmf: an empty placeable metafile stands in for
// the shipped picture. Placeable header (box 0, 0, 100, 100, 1440 units per
// inch, checksum), metafile header of 12 words, the end record.
void WriteEmptyPicture(const CString& winPath)
{
    static const unsigned char kBytes[] = {
        0xD7, 0xCD, 0xC6, 0x9A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x64, 0x00, 0xA0, 0x05,
        0x00, 0x00, 0x00, 0x00, 0xB1, 0x52, 0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x0C, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Test processes running side by side share the folder: the picture is
    // replaced whole, never seen half-written.
    const QByteArray bytes(reinterpret_cast<const char*>(kBytes), int(sizeof(kBytes)));
    const QString path = AfxWinPathToLinux(winPath);
    // A file that already holds the same bytes is left alone, so a later run does not disturb a
    // process that is reading it.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return;
    // A failed ASSERT leaves this helper but not its caller; the failure is recorded and the
    // suite's set-up goes on.
    ASSERT_TRUE(AfxWriteLinuxFileAtomic(path, bytes));
}

// One frame for the whole test process, made by the program's own start-up.
class FrameTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the fixture. The settings, command line, picture and
    // wizard answers must all be in place before InitInstance, because the start-up reads them.
    static void SetUpTestSuite()
    {
        ClearStartupSettings();
        // Written after the clearing, which removes this very key; the other way round the splash
        // setting would be lost.
        WriteProfileInt("Debug", "ShowSplash", 0);
        WriteProfileInt("Preference", "WarnMissingClipart", 0);
        // A pointer keeps the string from being built during static initialisation; it is made
        // here and deleted when the suite ends.
        s_program = new CString(MakeProgramFolder("Vellumore"));
        const QString exe = AfxWinPathToLinux(*s_program + "\\vellumore");
        QByteArray arg0 = exe.toLocal8Bit();
        char* argv[] = {arg0.data()};
        AfxSetCommandLine(1, argv);
        // The reset comes before the wizard's answers are queued, since it would throw them away.
        CUiSeam::Reset();
        // Start-up takes the folder of the running program as its program
        // folder.
        WriteEmptyPicture(AfxLinuxPathToWin(QCoreApplication::applicationDirPath() + "/nopaper.wmf"));
        // No start-up file: the first paint's wizard makes a new card.
        QueueConstructedCard();
        // The result is kept rather than asserted here, so that SetUp can fail each test by itself
        // when the start did not work.
        s_started = theApp.InitInstance();
        // The first paint happens here, and with it the wizard that uses the queued answers.
        Pump();
    }
    static void TearDownTestSuite()
    {
        // The main window may be gone already if a test ended the program, so it is checked before
        // it is destroyed.
        if (theApp.m_pMainWnd)
            theApp.m_pMainWnd->DestroyWindow();
        Pump();
        delete s_program;
    }
    // Runs before each test. A fatal failure here keeps the test body from running, which is why
    // the bodies may use Frame() without a check of their own. The seam is emptied so that
    // LastRequest cannot find a request of the test before.
    void SetUp() override
    {
        ASSERT_TRUE(s_started);
        ASSERT_NE(g_pMainFrame, nullptr);
        CUiSeam::Reset();
    }
    // Dereferences the global frame pointer, so it is valid between a successful SetUp and the
    // destruction of the frame.
    static CMainFrame& Frame() { return *g_pMainFrame; }

    static inline bool s_started = false;
    static inline CString* s_program = nullptr;
};

} // namespace

TEST_F(FrameTest, StartUpWritesItsSettings)
{
    // Start-up clears the navigator's place; the new card of the start-up
    // wizard has several pages, so the navigator floats and keeps its own.
    ASSERT_NE(Frame().GetPanelBar().m_pMiniFrame, nullptr);
    // The stored place is compared with the window's real one. Both sides are unsigned, so a
    // negative coordinate on a screen to the left wraps in the same way on each.
    CRect nav;
    Frame().GetPanelBar().m_pMiniFrame->GetWindowRect(&nav);
    EXPECT_EQ(GetProfileInt("Settings", "NavX", 7), UINT(nav.left));
    EXPECT_EQ(GetProfileInt("Settings", "NavY", 7), UINT(nav.top));
    // The fixture wrote 0 before the start, so 1 shows that the start-up set it again. The default
    // of 7 would reveal a missing entry, as it equals neither value.
    EXPECT_EQ(GetProfileInt("Preference", "WarnMissingClipart", 7), 1u);
    // The program folder is the executable's, made the current directory.
    EXPECT_STREQ(GetCurrentDirectoryPath(), g_strProgramDir);
    EXPECT_EQ(theApp.m_bNewShell, 1);
    EXPECT_EQ(theApp.m_pMainWnd, g_pMainFrame);
}

TEST_F(FrameTest, BarsSitWhereTheFramePutsThem)
{
    Frame().ShowWindow(SW_SHOWNORMAL);
    // A fixed size makes the layout the same whatever an earlier test did to the window.
    Frame().m_hWnd->resize(1000, 700);
    Frame().RecalcLayout();
    Pump();
    CMainFrame& f = Frame();
    EXPECT_EQ(f.GetFormatBar().GetDockedSide(), CBRS_ALIGN_TOP);
    EXPECT_EQ(f.GetToolsBar().GetDockedSide(), CBRS_ALIGN_LEFT);
    EXPECT_EQ(f.GetHorzRuler().GetDockedSide(), CBRS_ALIGN_TOP);
    EXPECT_EQ(f.GetVertRuler().GetDockedSide(), CBRS_ALIGN_LEFT);
    EXPECT_EQ(f.GetFormatBar().GetCount(), 27);
    // Indexes on a bar count its separators too, as they do in MFC, so adding one before this item
    // moves it away from 11.
    EXPECT_EQ(f.GetFormatBar().GetItemID(11), 101u);
    EXPECT_EQ(f.GetFormatBar().m_cboSize.GetCount(), 116);
    CString size;
    // The size is read as the text of the selected entry; the entry's index would change with the
    // list of sizes.
    f.GetFormatBar().m_cboSize.GetLBText(f.GetFormatBar().m_cboSize.GetCurSel(), size);
    EXPECT_STREQ(size, "20");
    EXPECT_EQ(f.GetFormatBar().m_btnColor.GetColor(), 0u);
    EXPECT_EQ(f.GetToolsBar().GetCount(), 11);
    // The format bar above the horizontal ruler, the tools bar left of the
    // vertical ruler.
    CRect format, horz, tools, vert;
    f.GetFormatBar().GetWindowRect(&format);
    f.GetHorzRuler().GetWindowRect(&horz);
    f.GetToolsBar().GetWindowRect(&tools);
    f.GetVertRuler().GetWindowRect(&vert);
    // Window rectangles are in screen coordinates, so those of different bars can be compared
    // directly. Equality is allowed because neighbouring bars may touch.
    EXPECT_LE(format.bottom, horz.top);
    EXPECT_LE(tools.right, vert.left);
}

TEST_F(FrameTest, StatusPanesTakeTheirTexts)
{
    CStatusBar& bar = Frame().GetStatusBar();
    ASSERT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.GetItemID(1), ID_INDICATOR_PROJECT);
    EXPECT_EQ(bar.GetItemID(2), ID_INDICATOR_SIZE);
    EXPECT_EQ(bar.GetItemID(3), ID_INDICATOR_CARD);
    EXPECT_EQ(bar.GetItemID(4), ID_INDICATOR_ITEM);
    Frame().SetStatusPane(ID_INDICATOR_PROJECT, "Project: Half Fold Portrait");
    // The pane puts one blank on either side of its text, and therefore an empty text comes back
    // as two blanks rather than as an empty string.
    EXPECT_STREQ(bar.GetPaneText(1), " Project: Half Fold Portrait ");
    Frame().SetStatusPane(ID_INDICATOR_ITEM, "");
    EXPECT_STREQ(bar.GetPaneText(4), "  ");
    UINT id = 0, style = 0;
    int narrow = 0, wide = 0;
    bar.GetPaneInfo(4, id, style, narrow);
    bar.GetPaneInfo(1, id, style, wide);
    // Pane 4 has just been emptied and pane 1 holds a long text, so a greater width in pane 1
    // shows that panes are sized by what they contain.
    EXPECT_GT(wide, narrow);
}

TEST_F(FrameTest, StatusBarShowsTheProjectAndTitleMarksChanges)
{
    CMainView* view = Frame().GetMainView();
    ASSERT_NE(view, nullptr);
    // An earlier test may have left the view without a card, and the status texts need one.
    if (!view->GetProject())
        view->NewDefaultCard();
    ASSERT_NE(view->GetProject(), nullptr);
    view->SetCurrentFile(CFilename("c:\\cards\\birthday.crd"));
    view->SetModified(FALSE);
    Frame().UpdateStatusBar();
    CString project = Frame().GetStatusBar().GetPaneText(1);
    // Find gives the position of the match, so 0 means that the pane begins with the label; -1
    // would mean that it is absent.
    EXPECT_EQ(project.Find(" Project: "), 0) << project.GetString();
    EXPECT_NE(Frame().GetStatusBar().GetPaneText(2).Find(" x "), -1);
    CDocument* doc = Frame().GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    // The title is the last part of the path alone, and the next step adds the change mark to it
    // with a blank on both sides.
    EXPECT_STREQ(doc->GetTitle(), "birthday.crd");
    view->SetModified(TRUE);
    Frame().UpdateStatusBar();
    EXPECT_STREQ(doc->GetTitle(), "birthday.crd * ");
    view->SetModified(FALSE);
    // A file that exists is titled by its name on disk, whatever the case of
    // the stored name.
    const CString folder = MakeProgramFolder("Titles");
    TouchWinPath(folder + "\\My Card.crd");
    CString stored = folder + "\\My Card.crd";
    // The stored path is lower case while the file on disk is not. Windows paths ignore case, so
    // the file is still found and its own spelling can be used.
    stored.MakeLower();
    view->SetCurrentFile(CFilename(stored));
    Frame().UpdateStatusBar();
    EXPECT_STREQ(doc->GetTitle(), "My Card.crd");
    // Eleven is the length of "My Card.crd"; what follows in the caption is the program's part.
    EXPECT_EQ(Frame().m_hWnd->windowTitle().left(11), QStringLiteral("My Card.crd"));
}

TEST_F(FrameTest, CaptionAndSizePaneSayThingsOnce)
{
    CMainView* view = Frame().GetMainView();
    ASSERT_NE(view, nullptr);
    if (!view->GetProject())
        view->NewDefaultCard();
    CProject* page = view->GetProject()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    CDocument* doc = Frame().GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    // One blank before the program's name, and the name once without a card.
    view->SetCurrentFile(CFilename("c:\\cards\\bday.crd"));
    view->SetModified(TRUE);
    Frame().UpdateStatusBar();
    // The document title "bday.crd * " already ends in a blank, so the caption adds "- Vellumore
    // 2.0" straight after it. One more blank in front of the dash would show as two.
    EXPECT_EQ(Frame().m_hWnd->windowTitle(), QStringLiteral("bday.crd * - Vellumore 2.0"));
    view->SetModified(FALSE);
    // A document titled like the program stands for the state without a card, and the caption must
    // then not join the name to itself.
    doc->SetTitle("Vellumore 2.0");
    EXPECT_EQ(Frame().m_hWnd->windowTitle(), QStringLiteral("Vellumore 2.0"));

    // In centimetre mode the size is in centimetres.
    const CDoubleRect r = page->GetPageRect();
    // The units belong to the shared view, so the old value is kept and put back below.
    const int units = view->GetUnits();
    view->SetUnits(1);
    Frame().UpdateStatusBar();
    CString cm;
    // Page rectangles are in inches, hence the factor 2.54: a page 4.25 wide and 5.5 high gives
    // "10.795 cm x  13.970 cm". The two blanks after the x are part of the expected text.
    cm.Format("%3.3f cm x  %3.3f cm", (r.right - r.left) * 2.54, (r.bottom - r.top) * 2.54);
    EXPECT_NE(Frame().GetStatusBar().GetPaneText(2).Find(cm), -1) << LPCSTR(Frame().GetStatusBar().GetPaneText(2));
    view->SetUnits(units);
    Frame().UpdateStatusBar();
    EXPECT_EQ(Frame().GetStatusBar().GetPaneText(2).Find(" cm"), -1);
}

TEST_F(FrameTest, PlacementTextKeepsItsFields)
{
    struct Case {
        CRect rect;
        const char* text;
    };
    // Fields are filled with zeros to four characters, the sign included, so -4 becomes "-004". A
    // larger number is not cut: 12000 takes five characters, and the parser therefore has to go by
    // the blanks and not by fixed columns.
    for (const Case& c : {Case{CRect(10, 20, 810, 620), "0010 0020 0810 0620"},
                          Case{CRect(-4, -4, 1284, 1028), "-004 -004 1284 1028"},
                          Case{CRect(12000, 5, 13000, 900), "12000 0005 13000 0900"}}) {
        EXPECT_STREQ(FormatPlacementRect(c.rect), c.text);
        CRect back;
        ASSERT_TRUE(ParsePlacementRect(c.text, back));
        EXPECT_EQ(back, c.rect) << c.text;
    }
    CRect r;
    // Two numbers are not a rectangle, and neither is an empty text, which is what a missing
    // setting reads as.
    EXPECT_FALSE(ParsePlacementRect("0010 0020", r));
    EXPECT_FALSE(ParsePlacementRect("", r));
    // A window left on a removed monitor comes back to the default place.
    const CRect screen(0, 0, 1000, 800);
    // The default place runs from 10 % to 90 % of the screen: of 1000 by 800 that is 100 to 900
    // across and 80 to 720 down.
    EXPECT_EQ(KeepOnScreen(CRect(12000, 5, 13000, 900), screen), CRect(100, 80, 900, 720));
    // A rectangle that sticks out by a few pixels but still lies on the screen is kept as it is,
    // so a window placed slightly over the edge does not jump.
    EXPECT_EQ(KeepOnScreen(CRect(-4, -4, 990, 790), screen), CRect(-4, -4, 990, 790));
}

TEST_F(FrameTest, WindowSizeIsWrittenAndReadBack)
{
    // The window is put in its normal state first, because the rectangle that is saved is the
    // normal one and the "max" setting is expected to be 0.
    Frame().ShowWindow(SW_SHOWNORMAL);
    Frame().MoveWindow(30, 40, 900, 600);
    Pump();
    Frame().SavePlacement();
    CRect saved;
    ASSERT_TRUE(ParsePlacementRect(GetProfileString("Window Size", "Rect", ""), saved));
    WINDOWPLACEMENT wp;
    Frame().GetWindowPlacement(&wp);
    // The comparison is with the window's own placement and not with the numbers given to
    // MoveWindow, so a window system that moves the frame a little does not upset the test.
    EXPECT_EQ(saved, CRect(wp.rcNormalPosition));
    // The default 9 is no legal value of these settings, so a key that was not written fails the
    // check instead of passing as 0 or 1.
    EXPECT_EQ(GetProfileInt("Window Size", "icon", 9), 0u);
    EXPECT_EQ(GetProfileInt("Window Size", "max", 9), 0u);
    EXPECT_EQ(GetProfileInt("Window Size", "status", 9), 1u);
    EXPECT_EQ(GetProfileInt("Settings", "RulerOn", 9), 1u);
}

TEST_F(FrameTest, ClosingAsksTheViewAndCancelKeepsRunning)
{
    CMainView* view = Frame().GetMainView();
    ASSERT_NE(view, nullptr);
    if (!view->GetProject())
        view->NewDefaultCard();
    view->SetModified(TRUE);
    // A marker in place of a real rectangle: if the refused close saved the placement all the
    // same, the marker would be overwritten.
    WriteProfileString("Window Size", "Rect", "untouched");
    // The save question is answered with Cancel, which must stop the close before anything is
    // destroyed or written.
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::MessageBox);
    Frame().OnClose();
    Pump();
    ASSERT_NE(g_pMainFrame, nullptr);
    EXPECT_TRUE(Frame().m_hWnd != nullptr);
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    // The low four bits of a message box's type name its set of buttons; the icon and
    // default-button bits lie above them and are masked off.
    EXPECT_EQ(box->type & 0xF, UINT(MB_YESNOCANCEL));
    EXPECT_STREQ(GetProfileString("Window Size", "Rect", ""), "untouched");
    // The mark is taken away so that a later test which replaces or closes the card is not asked
    // to save it.
    view->SetModified(FALSE);
}

TEST_F(FrameTest, SidePanelSwitchesBetweenTheBars)
{
    CMainFrame& f = Frame();
    // State 7 brings up the clip-art bar and state 6, used further down, the Cards bar. Both share
    // one place, so showing one hides the other.
    f.SetBarState(7);
    EXPECT_EQ(f.GetSidePanelMode(), 1);
    EXPECT_TRUE(f.GetClipartBar().IsVisible());
    EXPECT_FALSE(f.GetPaperBar().IsVisible());
    EXPECT_TRUE(f.GetClipartBar().m_btnClipart.m_bHeldDown);
    EXPECT_FALSE(f.GetClipartBar().m_btnCards.m_bHeldDown);
    // The Cards tab goes through the command route.
    f.SendMessage(WM_COMMAND, 32903);
    EXPECT_EQ(f.GetSidePanelMode(), 2);
    EXPECT_FALSE(f.GetClipartBar().IsVisible());
    EXPECT_TRUE(f.GetPaperBar().IsVisible());
    EXPECT_TRUE(f.GetPaperBar().m_btnCards.m_bHeldDown);
    // After a load the supplier combo is hidden.
    CWnd* combo = f.GetPaperBar().GetDlgItem(32914);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->IsWindowVisible());
    f.ToggleSidePanel();
    // A hidden panel keeps its number with the sign turned: 2 for the Cards bar becomes -2, and
    // the bar to bring back is still known.
    EXPECT_EQ(f.GetSidePanelMode(), -2);
    EXPECT_FALSE(f.GetPaperBar().IsVisible());
    f.ToggleSidePanel();
    // This command is the counterpart of 32903 above and leads back to the clip-art bar, mode 1.
    f.SendMessage(WM_COMMAND, 32778);
    EXPECT_EQ(f.GetSidePanelMode(), 1);
}

TEST_F(FrameTest, OrderCardsAsksForItsHelpTopic)
{
    // Command 32915 depends on the bar that is showing. With the Cards bar it asks for help; with
    // the clip-art bar of state 7 it opens a file dialog, as a later test shows. The state must
    // therefore be set before the command is sent.
    Frame().SetBarState(6);
    Frame().SendMessage(WM_COMMAND, 32915);
    const CSeamRequest* help = CUiSeam::LastRequest(SeamKind::Help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->helpContext, 0x22222u);
    // Puts the clip-art bar back, which is the state other tests start from.
    Frame().SetBarState(7);
}

TEST_F(FrameTest, PopoutFloatsBesideItsButton)
{
    CMainFrame& f = Frame();
    f.ShowWindow(SW_SHOWNORMAL);
    Pump();
    f.FloatPopout(0);
    Pump();
    CMiniFrameWnd* host = f.GetPopout(0).m_pHostFrame;
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->IsWindowVisible());
    CRect button;
    CPopoutToolBar& tools = f.GetToolsBar();
    // The button is found by its command and not by its position. Its rectangle comes in the bar's
    // client coordinates and has to be turned into screen coordinates before it can be compared
    // with a window's.
    tools.GetItemRect(tools.CommandToIndex(32912), &button);
    tools.ClientToScreen(&button);
    CRect frame;
    host->GetWindowRect(&frame);
    // The pop-out overlaps the button's right edge by one pixel: a button that ends at 60 with its
    // top at 100 puts the pop-out at (59, 100).
    EXPECT_EQ(frame.TopLeft(), CPoint(button.right - 1, button.top));
    // Alignment hides the selection pop-out and shows its own.
    f.FloatPopout(1);
    Pump();
    // Just one pop-out is up at a time; the host frame of the first still exists and is merely
    // hidden, so the pointer taken earlier stays usable.
    EXPECT_FALSE(host->IsWindowVisible());
    ASSERT_NE(f.GetPopout(1).m_pHostFrame, nullptr);
    EXPECT_TRUE(f.GetPopout(1).m_pHostFrame->IsWindowVisible());
    f.HidePopouts();
    EXPECT_FALSE(f.GetPopout(1).m_pHostFrame->IsWindowVisible());
}

TEST_F(FrameTest, PressBetweenToolButtonsDoesNothing)
{
    CPopoutToolBar& tools = Frame().GetToolsBar();
    CRect separator;
    // Item 2 of the tools bar is the gap between two buttons and has a rectangle but no command.
    tools.GetItemRect(2, &separator);
    // A command that put up a dialog or message would add a request, so an unchanged count shows
    // that press and release started none.
    const int before = int(CUiSeam::Requests().size());
    tools.OnLButtonDown(MK_LBUTTON, separator.CenterPoint());
    tools.OnLButtonUp(0, separator.CenterPoint());
    EXPECT_EQ(int(CUiSeam::Requests().size()), before);
}

TEST_F(FrameTest, NavigatorFloatsAboveTheStatusBar)
{
    CMainFrame& f = Frame();
    f.ShowWindow(SW_SHOWNORMAL);
    Pump();
    // State 5 hides the navigator and state 4 shows it. Going through both makes the frame place
    // it anew instead of leaving it where it floats.
    f.SetBarState(5);
    // A stored place of 0 counts as none, so the navigator goes to its default position, 30 pixels
    // in from the status bar's left edge. It is written between the two states, after the hiding
    // and before the showing.
    WriteProfileInt("Settings", "NavX", 0);
    f.SetBarState(4);
    Pump();
    ASSERT_NE(f.GetPanelBar().m_pMiniFrame, nullptr);
    CRect status, nav, panel;
    f.GetStatusBar().GetWindowRect(&status);
    f.GetPanelBar().m_pMiniFrame->GetWindowRect(&nav);
    f.GetPanelBar().GetWindowRect(&panel);
    EXPECT_EQ(nav.left, status.left + 30);
    // A tool window of the frame, so the window system keeps it above.
    QWidget* mini = f.GetPanelBar().m_pMiniFrame->m_hWnd;
    // The window type and the parent are checked together: a Qt tool window stays above the window
    // it belongs to, and the frame must be that window.
    EXPECT_EQ(mini->windowType(), Qt::Tool);
    ASSERT_NE(mini->parentWidget(), nullptr);
    EXPECT_EQ(mini->parentWidget()->window(), f.m_hWnd);
    f.SetBarState(5);
    EXPECT_FALSE(f.GetPanelBar().IsVisible());
}

TEST_F(FrameTest, ScreenshotShowsBarsRulersAndSidePanel)
{
    CMainFrame& f = Frame();
    f.ShowWindow(SW_SHOWNORMAL);
    f.m_hWnd->resize(1024, 720);
    f.SetBarState(7);
    f.RecalcLayout();
    Pump();
    // grab renders the widgets into a picture by itself, so the shot does not depend on other
    // windows that may cover the frame.
    const QImage shot = f.m_hWnd->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The picture is left behind for people to look at; the variable chooses its folder, and /tmp
    // is used when it is not set.
    const char* dir = std::getenv("VM_SCREENSHOT_DIR");
    const QString path = QString::fromLocal8Bit(dir ? dir : "/tmp") + "/vellumore-frame.png";
    EXPECT_TRUE(shot.save(path));
    // The side panel lies along the right edge, under the rulers' row.
    CRect side;
    f.GetClipartBar().GetWindowRect(&side);
    f.ScreenToClient(&side);
    // After the conversion to client coordinates the right edge equals the width set above, 1024,
    // if the panel reaches the frame's edge without a gap.
    EXPECT_EQ(side.right, 1024);
    CRect horz;
    f.GetHorzRuler().GetWindowRect(&horz);
    f.ScreenToClient(&horz);
    EXPECT_LE(horz.bottom, side.top);
}

TEST_F(FrameTest, SelectionMarksAreDrawnByInversion)
{
    CHorzRuler& ruler = Frame().GetHorzRuler();
    CRect client;
    ruler.GetClientRect(&client);
    // The ruler's marks are drawn into a picture of the ruler's size, so single pixels can be read
    // without the ticks and numbers around them.
    QImage image(client.Width(), client.Height(), QImage::Format_RGB32);
    // Inverting needs a known ground: white turns to black with the first drawing and back to
    // white with the second.
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    // The marked rectangle is set directly on the shared ruler; TrackRulers at the end of the test
    // clears it again.
    ruler.m_rectMarked = CRect(40, client.top, 90, client.bottom);
    ruler.DrawMarks(&dc);
    // The lowest row lies well inside the half of the ruler that carries the marks. At 40 and 90
    // there is a line, and at 60, between the edges, there is none.
    const int y = client.bottom - 1;
    EXPECT_EQ(PixelToColor(image.pixel(40, y)), RGB(0, 0, 0));
    EXPECT_EQ(PixelToColor(image.pixel(90, y)), RGB(0, 0, 0));
    EXPECT_EQ(PixelToColor(image.pixel(60, y)), RGB(255, 255, 255));
    // Above the middle + 2 nothing is marked.
    EXPECT_EQ(PixelToColor(image.pixel(40, 0)), RGB(255, 255, 255));
    // Drawing again restores the ruler.
    ruler.DrawMarks(&dc);
    // The second inversion must give back the old pixel, since this is how a mark is removed
    // without repainting the ruler.
    EXPECT_EQ(PixelToColor(image.pixel(40, y)), RGB(255, 255, 255));
    dc.DeleteDC();
    // No selection leaves no mark.
    const CRect none(-1, -1, -1, -1);
    Frame().TrackRulers(&none);
    // A rectangle of four times -1 stands for no selection and is kept as such, so the next
    // drawing has nothing to invert.
    EXPECT_EQ(ruler.GetMarkedRect(), none);
}

TEST_F(FrameTest, RulerPressStartsAGuideDrag)
{
    CMainView* view = Frame().GetMainView();
    ASSERT_NE(view, nullptr);
    if (!view->GetProject())
        view->NewDefaultCard();
    // The mark is cleared first, so that a change seen after the release can come from the drag
    // alone.
    view->SetModified(FALSE);
    CVertRuler& ruler = Frame().GetVertRuler();
    // Far away from both insets: only the guide drag, and no change.
    ruler.OnLButtonDown(MK_LBUTTON, CPoint(5, Frame().GetRulerOrigin().y + 150));
    // The two flags tell which inset is being dragged. A press 150 pixels past the page's origin
    // meets neither, so both must stay 0 and the page keeps its insets.
    EXPECT_EQ(ruler.m_bDragFirst, 0);
    EXPECT_EQ(ruler.m_bDragSecond, 0);
    ruler.OnLButtonUp(0, CPoint(5, 150));
    EXPECT_FALSE(view->IsModified());
    view->DeselectAll();
}

TEST(Vellumore, WithoutADisplayItSaysSoAndFails)
{
    // The program is looked for beside the test's own folder, and the test is skipped rather than
    // failed when it has not been built.
    const QString exe = QCoreApplication::applicationDirPath() + "/../main/vellumore";
    if (!QFile::exists(exe))
        GTEST_SKIP() << "vellumore is not built beside the tests";
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All three variables have to go: a platform set by QT_QPA_PLATFORM, such as offscreen, would
    // let the program start without a display.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(exe, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    // Qt by itself aborts when it finds no display, which would count as a crash. A normal exit
    // with a status other than 0 shows that the program noticed the lack and ended in an orderly
    // way.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardError().contains("no display"));
}

TEST(FramePlacement, FirstActivationReadsWindowSize)
{
    const CRect screen(0, 0, 1000, 800);
    struct Case {
        const char* rect;
        int icon, max;
        UINT showCmd, flags;
        CRect normal;
    };
    // The rows give the stored text, the icon and maximised flags and the placement expected from
    // them. Minimised wins over maximised as the way to show the window, yet the maximised flag
    // survives in WPF_RESTORETOMAXIMIZED, so that restoring the icon brings back a maximised
    // window.
    const Case cases[] = {
        // First start: maximised over 10 % to 90 % of the screen.
        {"", 0, 1, SW_SHOWMAXIMIZED, WPF_RESTORETOMAXIMIZED, CRect(100, 80, 900, 720)},
        {"0030 0040 0930 0640", 0, 0, SW_SHOWNORMAL, 0, CRect(30, 40, 930, 640)},
        {"-004 -004 0990 0790", 0, 1, SW_SHOWMAXIMIZED, WPF_RESTORETOMAXIMIZED, CRect(-4, -4, 990, 790)},
        {"0030 0040 0930 0640", 1, 1, SW_SHOWMINNOACTIVE, WPF_RESTORETOMAXIMIZED, CRect(30, 40, 930, 640)},
        // Off every screen, or not four fields: the default place.
        {"5000 5000 5900 5600", 0, 0, SW_SHOWNORMAL, 0, CRect(100, 80, 900, 720)},
        {"junk", 0, 0, SW_SHOWNORMAL, 0, CRect(100, 80, 900, 720)},
    };
    for (const Case& c : cases) {
        // The function works from its arguments alone, with a made-up screen of 1000 by 800, so
        // this test does without the frame and its fixture.
        const WINDOWPLACEMENT wp = InitialPlacement(c.rect, c.icon, c.max, screen);
        EXPECT_EQ(wp.showCmd, c.showCmd) << c.rect;
        EXPECT_EQ(wp.flags, c.flags) << c.rect;
        EXPECT_EQ(CRect(wp.rcNormalPosition), c.normal) << c.rect;
    }
}

TEST_F(FrameTest, FontComboListsTheTrueTypeFaces)
{
    CComboBox& fonts = Frame().GetFormatBar().m_cboFont;
    EXPECT_GT(fonts.GetCount(), 0);
    // A search from -1 begins at the first entry, and the match has to be the whole name; a face
    // like "Arial Black" would not do.
    EXPECT_NE(fonts.FindStringExact(-1, "Arial"), CB_ERR);
    CString face;
    fonts.GetLBText(fonts.GetCurSel(), face);
    EXPECT_STREQ(face, "Arial");
}

TEST_F(FrameTest, MissingRecentFileIsReportedAndDropped)
{
    // The path lies in the fixture's folder, but no file of that name is made there.
    const CString gone = *s_program + "\\gone.crd";
    WriteProfileString("Recent File List", "File1", gone);
    WriteProfileString("Recent File List", "File2", "");
    ASSERT_NE(theApp.m_pRecentFileList, nullptr);
    // The list was filled at start-up, before the settings above were written, and so it has to be
    // read again.
    theApp.m_pRecentFileList->ReadList();
    // The report is a modal message box and needs its answer queued before the file is opened.
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    theApp.OpenRecentFile(0);
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    CString expected;
    // The expected text is built through the same path functions the program uses to show a name,
    // so the spelling of the path need not be repeated by hand.
    expected.Format("The recent file %s no longer exists or has been moved.\n\n",
                    LPCSTR(AfxDisplayPath(CFilename(gone).GetPath())));
    EXPECT_STREQ(box->text, expected);
    // The default "?" tells a missing key from an emptied one: the entry is there and holds an
    // empty text.
    EXPECT_STREQ(GetProfileString("Recent File List", "File1", "?"), "");
}

TEST_F(FrameTest, ClipartDraggedOntoTheViewLandsOnThePage)
{
    CMainFrame& f = Frame();
    f.SetBarState(7);
    // The empty picture files would warn when the list paints them.
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    const CString art = MakeProgramFolder("clip");
    TouchWinPath(art + "\\rose.wmf");
    TouchWinPath(art + "\\tulip.wmf");
    CArtListBox& list = f.GetClipartBar().m_list;
    ASSERT_EQ(list.FillFromFolder(art, "*f"), 2);
    EXPECT_EQ(g_pArtDropTarget, &ViewDropTarget());
    // The drop target counts over the whole process, so the test compares with the count before
    // and not with 1.
    const int before = ViewDropTarget().m_nDrops;
    CMainView* view = f.GetMainView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetCurrentPage(), nullptr);
    // New elements go to the end of the page, and the old count is therefore the index at which
    // the picture is expected.
    const int elements = view->GetCurrentPage()->GetElementCount();
    list.SetCurSel(1);
    list.OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
    // The drag counter is set by hand in place of a series of mouse moves. With it at 3 the
    // release counts as a drop; a plain click, as on the Cards tab below, drops nothing.
    g_nArtDragCount = 3;
    // The point is in the list's client coordinates, and -200 puts it to the left of the side
    // panel, over the view.
    list.OnLButtonUp(0, CPoint(-200, 100));
    EXPECT_EQ(ViewDropTarget().m_nDrops, before + 1);
    EXPECT_STREQ(ViewDropTarget().m_fnLastDrop.GetFileName(), "tulip.wmf");
    CPoint screen(-200, 100);
    // The drop target records screen coordinates, so the release point is converted before the two
    // are compared.
    list.ClientToScreen(&screen);
    EXPECT_EQ(ViewDropTarget().m_ptLastDrop, screen);
    CProject* page = view->GetCurrentPage();
    ASSERT_EQ(page->GetElementCount(), elements + 1);
    CPageElement* picture = page->GetElementAt(elements);
    EXPECT_TRUE(picture->IsKindOf(RUNTIME_CLASS(CClipart)));
    EXPECT_EQ(CFilename(picture->GetText()).GetFileName(), CString("tulip.wmf"));
    view->DeselectAll();
    // Removing takes the element off the page without freeing it, so the test deletes it
    // afterwards. The selection is let go first, or it would still refer to the deleted picture.
    page->RemoveElement(picture);
    delete picture;
    view->RefreshAll();
    list.ResetContent();
}

TEST_F(FrameTest, TheClipartBarsBrowseInsertsAPictureFromAFile)
{
    Frame().SetBarState(7);
    // Cancelling is enough, since the test wants to know which dialog came up and under what
    // title, not to insert anything.
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::FileDialog);
    Frame().SendMessage(WM_COMMAND, 32915);
    const CSeamRequest* dialog = CUiSeam::LastRequest(SeamKind::FileDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, CString("Insert Clipart"));
    // The same command asks for help when the Cards bar is showing; here that road must not be
    // taken.
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::Help), nullptr);
}

TEST_F(FrameTest, BackgroundDraggedFromTheCardsTabGoesOnTheFront)
{
    CMainFrame& f = Frame();
    CMainView* view = g_pMainView;
    ASSERT_NE(view, nullptr);
    if (view->GetProject() == nullptr)
        view->NewDefaultCard();
    view->GetProject()->GoToPage(0);
    CProject* front = view->GetCurrentPage();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front->GetPaperStyle(), nullptr);
    // The category and page index of the front's present style are given to the new ones, because
    // the bar is loaded with these two values and is expected to list all three.
    const int category = front->GetPaperStyle()->m_nCategory;
    const int pageIndex = front->GetPaperStyle()->m_nPageIndex;
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    // A supplier database of three backgrounds for the front, written by the
    // view itself.
    view->FreePaperStyles();
    for (const char* name : {"first", "second", "third"}) {
        auto* style = new CPaperStyle1;
        style->m_strName = name;
        style->m_strPicturePath = CString("c:\\nowhere\\") + name + ".bmp";
        style->m_strPartNumber = CString("P-") + name;
        style->m_nCategory = category;
        style->m_nPageIndex = pageIndex;
        // The view's array and its count are kept in step here, and SavePaperStyles then writes
        // what they hold.
        view->m_arPaperStyles[view->m_nPaperStyles++] = style;
    }
    const CString database = g_strProgramDir + "\\dragtest.sty";
    view->SavePaperStyles(database);
    f.SetBarState(6);
    CPaperBar& bar = f.GetPaperBar();
    // The supplier is named by its file alone, and that file was just written to the program
    // folder.
    bar.LoadSupplier("dragtest.sty", category, pageIndex);
    CArtListBox& list = bar.m_list;
    ASSERT_EQ(list.GetCount(), 3);
    // A click on a background only beeps, and its drag cursor ends with it.
    const size_t beeps = AfxGetMessageBeepLog().size();
    auto* widget = qobject_cast<QListWidget*>(list.m_hWnd);
    ASSERT_NE(widget, nullptr);
    // A Qt item view takes its mouse events at the viewport, so the click goes there, to the
    // middle of the third entry.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(2)).center());
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(AfxGetMessageBeepLog().size(), beeps + 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(widget->viewport()->cursor().shape(), Qt::ArrowCursor);
    // Clicking "third" may select it in the list but must not put its picture on the page.
    EXPECT_FALSE(front->GetBackgroundPicture() && front->GetBackgroundPicture()->GetText().Find("third") >= 0);
    // Clears any mark left so far, so the modified state checked below is the work of the drop.
    view->ClearModified();
    // Entry 1 is "second". It differs from the entry clicked before, so a drop that used the old
    // selection would be noticed.
    list.SetCurSel(1);
    list.OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
    g_nArtDragCount = 3;
    list.OnLButtonUp(0, CPoint(-200, 100));
    Pump();
    // The current page is fetched again, so that the checks look at the page as it is after the
    // drop.
    front = view->GetCurrentPage();
    ASSERT_NE(front->GetBackgroundPicture(), nullptr);
    EXPECT_NE(front->GetBackgroundPicture()->GetText().Find("second.bmp"), -1)
        << LPCSTR(front->GetBackgroundPicture()->GetText());
    EXPECT_STREQ(front->GetPaperStyle()->m_strName, "second");
    EXPECT_STREQ(front->GetPaperStyle()->m_strPartNumber, "P-second");
    EXPECT_TRUE(view->IsModified());
    // The part number reaches the status bar as well, which shows that the drop refreshes the
    // panes without a call from the test.
    EXPECT_NE(f.GetStatusBar().GetPaneText(4).Find("Item: P-second"), -1) << LPCSTR(f.GetStatusBar().GetPaneText(4));
    EXPECT_NE(f.GetStatusBar().GetPaneText(3).Find("Card: "), -1);
    front->SetBackgroundPicture(nullptr);
    view->ClearModified();
    f.SetBarState(7);
    // The files lie in the program folder, which outlives the test, so both the database and its
    // companion are removed.
    QFile::remove(AfxWinPathToLinux(database));
    QFile::remove(AfxWinPathToLinux(g_strProgramDir + "\\dragtest.st1"));
}

TEST_F(FrameTest, HelpOnTheTextEffectsPagesAsksForTheirOneTopic)
{
    CMainView* view = g_pMainView;
    ASSERT_NE(view, nullptr);
    if (view->GetProject() == nullptr)
        view->NewDefaultCard();
    CProject* page = view->GetCurrentPage();
    auto* headline = new CHeadline;
    headline->SetFrameRect(CDoubleRect(0, 0, 1, 0.5));
    page->AddElement(headline);
    // The command below works on the selection, so the headline has to be selected before it is
    // sent.
    view->SelectElement(headline, 0);
    // The shell setting is global to the process; the test needs it on and puts the old value back
    // afterwards.
    const int newShell = IsNewShell();
    SetNewShell(1);
    std::vector<DWORD> contexts;
    // The action runs while the sheet is open inside the SendMessage below. It may hold references
    // to local variables because that call does not return before the sheet is closed.
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* sheet = dynamic_cast<CPropertySheet*>(r.pDialog);
            EXPECT_NE(sheet, nullptr);
            // EXPECT does not stop the action, so the loop tests the pointer again and simply does
            // nothing when the dialog is not a property sheet.
            for (int i = 0; sheet && i < sheet->GetPageCount(); ++i) {
                // A page has to be active for the help command to be about it.
                sheet->SetActivePage(i);
                // Answered here; unanswered, the user is told no help is installed.
                CUiSeam::QueueAnswer(0, SeamKind::Help);
                // The message is the one a press of the Help button sends: the id in the low word
                // and BN_CLICKED in the high word.
                sheet->SendMessage(WM_COMMAND, MAKELONG(WORD(IDHELP), WORD(BN_CLICKED)), 0);
                if (const CSeamRequest* help = CUiSeam::LastRequest(SeamKind::Help))
                    contexts.push_back(help->helpContext);
            }
            // Cancel leaves the headline as it was, so that it can be taken off the page and
            // deleted.
            return IDCANCEL;
        },
        SeamKind::Dialog);
    view->SendMessage(WM_COMMAND, 32856, 0);
    SetNewShell(newShell);
    view->DeselectAll();
    page->RemoveElement(headline);
    delete headline;
    // Shape Text, Color Fill, Shadow and Background.
    EXPECT_EQ(contexts, (std::vector<DWORD>{0x200C0, 0x200C0, 0x200C0, 0x200C0}));
}

TEST_F(FrameTest, RulersToggleTogether)
{
    CMainFrame& f = Frame();
    // The test toggles twice and so needs the rulers on at the start, and leaves them on for the
    // tests that follow.
    ASSERT_TRUE(f.IsRulerOn());
    f.ToggleRulers();
    EXPECT_FALSE(f.IsRulerOn());
    EXPECT_FALSE(f.GetHorzRuler().IsVisible());
    EXPECT_FALSE(f.GetVertRuler().IsVisible());
    // The ruler state is written together with the window's placement, not by the toggle itself
    // being checked, so the save is called before the setting is read.
    f.SavePlacement();
    EXPECT_EQ(GetProfileInt("Settings", "RulerOn", 9), 0u);
    f.ToggleRulers();
    EXPECT_TRUE(f.GetHorzRuler().IsVisible());
}

// --- the new-card wizard's roads --------------------------------------------------------

namespace {

// Stands in for the main window while a road runs, so that the program's
// end is seen rather than done.
class CQuitRecorder : public CWnd {
public:
    // A real window is created because the program's end reaches its main window as a message, and
    // a message needs a window to go to.
    CQuitRecorder()
    {
        CreateEx(0, nullptr, "recorder", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0);
    }
    ~CQuitRecorder() override { DestroyWindow(); }
    // The base handler is not called, so the close is counted and the window stays.
    void OnClose() override { ++m_nCloses; }
    int m_nCloses = 0;
};

// A seam action that presses one button of the dialog that is up.
SeamAction Press(UINT id)
{
    // The id is captured by value since the action runs later, when Press has long returned. The
    // same id is handed back as the dialog's result.
    return [id](CSeamRequest& r) {
        CUiSeam::Click(r.pDialog, id);
        return int(id);
    };
}

} // namespace

TEST_F(FrameTest, TheWizardsRoadsEndWithTheirProjects)
{
    ScopedSettings settings{{"Preference", "ShowBackground"}, {"Preference", "ShowNavigatorBar"},
                            {"Temp", "Sentiment1"}, {"Temp", "Sentiment3"}, {"Debug", "SKU"}};
    CMainView* view = Frame().GetMainView();
    ASSERT_NE(view, nullptr);
    CMainFrame& frame = Frame();

    // The program folder holds one saved card, a damaged one and a library
    // whose only occasion has a design with a blank in its front verse.
    const CString program = g_strProgramDir;
    WriteRawFile(program + "\\Template\\Greets\\Everyday\\name.txt", "Everyday\r\n");
    WriteOccasion(view, program + "\\Template\\Greets\\Everyday\\Birthday", "Birthday\r\n1\r\nAll\r\n",
                  {{"Cake", "Funny", 0, "Happy <age>th birthday!", "Have fun"},
                   {"Stars", "Funny", 1, "Look up", "Wish"}});
    const CString saved = program + "\\MyCards\\saved.crd";
    const CString damaged = program + "\\MyCards\\broken.crd";
    // A saved card, written by the program itself.
    view->NewDefaultCard();
    // The card is saved once and its bytes are kept, so the roads below can put a good or a
    // damaged file in place without saving again.
    const CString scratch = program + "\\scratch.crd";
    ASSERT_TRUE(view->SaveProjectFile(CFilename(scratch)));
    QFile scratchFile(AfxWinPathToLinux(scratch));
    ASSERT_TRUE(scratchFile.open(QIODevice::ReadOnly));
    const QByteArray scratchBytes = scratchFile.readAll();
    const std::string savedFile(scratchBytes.constData(), size_t(scratchBytes.size()));
    // A row describes one walk through the wizard: the state before it, a button press for each
    // dialog in the order they come up, and what must be left at the end. The fold, page and file
    // values are not looked at when no project is expected.
    const struct Road {
        const char* what;
        bool startUp;         // the start-up wizard without a card, else Ctrl+N over a card
        bool modified;        // the card before Ctrl+N has changes
        std::vector<SeamAction> dialogs;
        std::vector<int> messageAnswers;
        const char* savedCard;  // MyCards\saved.crd holds this: "card", "damaged" or none
        bool project;
        int pages;
        int fold;
        bool landscape;
        const char* file;     // the file name's end; "old" the card's own name
        bool modifiedAfter;
        int showBackground;   // "ShowBackground" afterwards (0 before)
        int quits;
        std::vector<UINT> templates; // the dialogs that came up
    } roads[] = {
        {"start-up Exit", true, false, {Press(1014)}, {}, nullptr, false, 0, 0, false, "", false, 0, 1, {314}},
        {"construct, quarter portrait", true, false, {Press(1037), Press(1176)}, {}, nullptr,
         true, 4, 0, false, "\\MyCards\\Untitled.crd", false, 0, 0, {314, 315}},
        {"construct, quarter landscape", true, false, {Press(1037), Press(1014)}, {}, nullptr,
         true, 4, 1, true, "\\MyCards\\Untitled.crd", false, 0, 0, {314, 315}},
        {"construct, half portrait", true, false, {Press(1037), Press(1016)}, {}, nullptr,
         true, 4, 3, false, "\\MyCards\\Untitled.crd", false, 0, 0, {314, 315}},
        {"construct, half landscape", true, false, {Press(1037), Press(1213)}, {}, nullptr,
         true, 4, 4, true, "\\MyCards\\Untitled.crd", false, 0, 0, {314, 315}},
        {"construct, blank stock", true, false, {Press(1037), Press(1018)}, {}, nullptr,
         true, 4, 5, false, "\\MyCards\\Untitled.crd", false, 0, 0, {314, 315}},
        {"construct, pre-printed", true, false, {Press(1037), Press(1015)}, {}, nullptr,
         true, 4, 2, false, "\\MyCards\\Untitled.crd", false, 0, 0, {314, 315}},
        {"construct, Go Back, Close", false, false, {Press(1037), Press(IDCANCEL), Press(1014)}, {}, nullptr,
         true, 4, 0, false, "old", false, 0, 0, {314, 315, 314}},
        {"ready-made with a blank", false, false,
         {Press(1038), Press(1176), Press(IDOK),
          [](CSeamRequest& r) {
              // The blank's question is a dialog of its own, 344. Its answer is typed into control
              // 1210 before OK is pressed.
              CUiSeam::Type(r.pDialog, 1210, "7");
              CUiSeam::Click(r.pDialog, IDOK);
              return IDOK;
          }},
         {}, nullptr, true, 4, 0, false, "\\MyCards\\Untitled.crd", false, 1, 0, {314, 315, 0, 344}},
        {"rack Go Back", false, false, {Press(1038), Press(1176), Press(917), Press(IDCANCEL), Press(1014)}, {},
         nullptr, true, 4, 0, false, "old", false, 0, 0, {314, 315, 0, 315, 314}},
        {"open saved, read", true, false, {Press(1017), Press(IDOK)}, {}, "card", true, 4, 0, false,
         "\\MyCards\\saved.crd", false, 0, 0, {314, 318}},
        {"open saved, failed", true, false, {Press(1017), Press(IDOK), Press(IDCANCEL), Press(1014)},
         {IDOK, IDOK, IDOK}, "damaged", false, 0, 0, false, "", false, 0, 1, {314, 318, 318, 314}},
        {"Ctrl+N, prompt cancelled", false, true, {}, {IDCANCEL}, nullptr, true, 4, 0, false, "old", true, 0, 0, {}},
        {"Ctrl+N, No, then Close", false, true, {Press(1014)}, {IDNO}, nullptr, true, 4, 0, false, "old", true, 0, 0,
         {314}},
    };
    for (const Road& road : roads) {
        // Names the road in the failures of this turn, since the same checks serve all rows.
        SCOPED_TRACE(road.what);
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
        // Both files are removed first, so that the folder holds just what this road asks for and
        // the open dialog's first choice is known.
        QFile::remove(AfxWinPathToLinux(saved));
        QFile::remove(AfxWinPathToLinux(damaged));
        if (road.savedCard != nullptr && std::string(road.savedCard) == "card")
            WriteRawFile(saved, savedFile);
        if (road.savedCard != nullptr && std::string(road.savedCard) == "damaged")
            WriteRawFile(damaged, savedFile.substr(0, savedFile.size() / 2));
        // The setting starts at 0 in each round, so the 1 expected of the ready-made card can only
        // have been written during its road.
        WriteProfileInt("Preference", "ShowBackground", 0);
        const CFilename oldName("c:\\cards\\old.crd");
        if (road.startUp) {
            view->ReplaceProject(nullptr);
        } else {
            view->NewDefaultCard();
            view->SetCurrentFile(oldName);
            view->SetModified(road.modified);
        }
        // The pointer is compared at the end to tell a card that was kept from one that was
        // replaced; on a start-up road it is null.
        CProject* before = view->GetProject();
        // The navigator's picture is set to portrait beforehand, so a landscape picture afterwards
        // must come from the new card.
        frame.SetPanelBarLandscape(FALSE);
        for (const SeamAction& action : road.dialogs)
            CUiSeam::QueueAction(action, SeamKind::Dialog);
        for (int answer : road.messageAnswers)
            AfxQueueMessageBoxAnswer(answer);
        CQuitRecorder recorder;
        CWnd* main = theApp.m_pMainWnd;
        // From here to the line that restores it, the recorder takes the closes meant for the
        // frame. No ASSERT stands in between, because leaving early would keep a pointer to a
        // local object that is about to go.
        theApp.m_pMainWnd = &recorder;
        if (road.startUp)
            view->RunStartupWizard(0);
        else
            frame.OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr); // as Ctrl+N and the bar send it
        // A close may be posted rather than sent, so the events are run while the recorder still
        // stands in for the main window.
        Pump();
        theApp.m_pMainWnd = main;

        std::vector<UINT> shown;
        // The seam records other kinds of request as well, such as message boxes, so the dialogs
        // are picked out before their numbers are compared. The rack appears in the list as 0.
        for (const CSeamRequest& r : CUiSeam::Requests())
            if (r.kind == SeamKind::Dialog)
                shown.push_back(r.templateId);
        EXPECT_EQ(shown, road.templates);
        // Nothing may be left in the queue: a remaining action would mean that the wizard ended
        // sooner than the road describes.
        EXPECT_EQ(CUiSeam::Pending(), 0);
        EXPECT_EQ(recorder.m_nCloses, road.quits);
        CProject* project = view->GetProject();
        ASSERT_EQ(project != nullptr, road.project);
        EXPECT_EQ(GetProfileInt("Preference", "ShowBackground", 9), UINT(road.showBackground));
        // The roads that end the program leave no card, and the checks below need one.
        if (!road.project)
            continue;
        auto* card = dynamic_cast<CGreetingCardProject*>(project);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetPageCount(), road.pages);
        EXPECT_EQ(card->GetFold(), road.fold);
        EXPECT_EQ(card->GetCurrentPageIndex(), 0);
        // Choosing No at the save question does not clear the mark by itself. In the last road the
        // wizard is then closed, so the old card stays and still counts as modified.
        EXPECT_EQ(view->IsModified() != FALSE, road.modifiedAfter);
        const CString file = view->GetCurrentFile().GetPath();
        // The conversion to std::string makes this a comparison of the text; two char pointers
        // would be compared by address.
        if (std::string(road.file) == "old") {
            EXPECT_EQ(project, before);
            EXPECT_EQ(file, oldName.GetPath());
        } else {
            EXPECT_NE(project, before);
            EXPECT_EQ(file.Right(int(std::strlen(road.file))), CString(road.file)) << file.GetString();
            EXPECT_EQ(file.Left(program.GetLength()), program);
            // The navigator shows picture 344 for a landscape card and 204 for a portrait one.
            EXPECT_EQ(frame.GetPanelBarPicture(), road.landscape ? 344u : 204u);
        }
        if (std::string(road.what) == "ready-made with a blank") {
            // The one blank was asked once and its answer replaced it.
            CString key = "Sentiment1";
            // The verse is found by its field key through a callback, which receives the address
            // of the key.
            CPageElement* verse = card->FindElement(&FindByFieldKey, &key, TRUE);
            ASSERT_NE(verse, nullptr);
            // The token alone is replaced: with the answer 7, "Happy <age>th birthday!" keeps its
            // "th" and the rest of the line.
            EXPECT_EQ(verse->GetText(), CString("Happy 7th birthday!"));
        }
    }
    // The last road leaves an old card marked as modified, and a fresh one spares the next test
    // its save question.
    view->NewDefaultCard();
}

// The File menu's keys, sent through the window system as a user's keys
// are, with the page or a format-bar box holding the focus.
TEST_F(FrameTest, TheFileKeysRunTheirCommands)
{
    CMainFrame& f = Frame();
    f.ShowWindow(SW_SHOWNORMAL);
    f.m_hWnd->activateWindow();
    Pump();
    ASSERT_NE(g_pMainView, nullptr);
    const CString saved = MakeProgramFolder("saved") + "\\keys.crd";
    struct Case {
        Qt::Key key;
        SeamKind asked;
        const char* what;
    };
    const Case cases[] = {
        {Qt::Key_O, SeamKind::FileDialog, "Ctrl+O asks for a card to open"},
        {Qt::Key_S, SeamKind::FileDialog, "Ctrl+S asks where to save the untitled card"},
        {Qt::Key_N, SeamKind::Any, "Ctrl+N makes a new card"},
    };
    // The cast gives both entries the same pointer type, which the braced list needs. The keys
    // must work from the page and also from a box that takes typed text itself.
    for (QWidget* focus : {static_cast<QWidget*>(g_pMainView->m_hWnd), f.GetFormatBar().m_cboSize.m_hWnd}) {
        for (const Case& c : cases) {
            // A fresh, untitled card for each key: Ctrl+S then has no file name and must ask, and
            // a new card can be told from this one by its pointer.
            g_pMainView->NewDefaultCard();
            CProject* before = g_pMainView->GetProject();
            CUiSeam::Reset();
            if (c.key == Qt::Key_S)
                CUiSeam::QueueFile(saved);
            else if (c.key == Qt::Key_N)
                QueueConstructedCard(); // the new-card wizard: a card of our own
            else
                CUiSeam::QueueAnswer(IDCANCEL, SeamKind::FileDialog);
            f.m_hWnd->activateWindow();
            focus->setFocus();
            Pump();
            // Qt runs a shortcut for the active window, so a test whose window did not become
            // active could fail for that reason alone and stops here instead.
            ASSERT_EQ(QApplication::activeWindow(), f.m_hWnd) << c.what;
            QTest::keyClick(focus, c.key, Qt::ControlModifier);
            Pump();
            if (c.asked == SeamKind::FileDialog)
                EXPECT_NE(CUiSeam::LastRequest(SeamKind::FileDialog), nullptr) << c.what;
            else
                EXPECT_NE(g_pMainView->GetProject(), before) << c.what;
            if (c.key == Qt::Key_S)
                EXPECT_TRUE(QFile::exists(AfxWinPathToLinux(saved))) << c.what;
            // The file is removed in each round, so that the save from the second box is proved by
            // a file of its own.
            QFile::remove(AfxWinPathToLinux(saved));
        }
    }
    CUiSeam::Reset();
}


// The Help menu, the tool bar's "?" and About each answer: without a help
// system the user is told there is none; About shows the about box.
TEST_F(FrameTest, HelpItemsAndAboutAnswer)
{
    struct Case {
        UINT command;
        const char* text;
    };
    const Case cases[] = {
        {ID_HELP_INDEX, "No help is installed for this program."},
        {ID_HELP_USING, "No help is installed for this program."},
        {ID_CONTEXT_HELP, "No help is installed for this program."},
    };
    // Each round starts from an empty seam, so the box that is found belongs to this command.
    for (const Case& c : cases) {
        CUiSeam::Reset();
        CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
        Frame().SendMessage(WM_COMMAND, c.command);
        const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
        ASSERT_NE(box, nullptr) << c.command;
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the text begins with the expected sentence and lets more follow.
        EXPECT_EQ(std::string(LPCSTR(box->text)).rfind(c.text, 0), 0u) << c.command << ": " << LPCSTR(box->text);
    }
    CUiSeam::Reset();
    CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
    Frame().SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_NE(CUiSeam::LastRequest(SeamKind::Dialog), nullptr);
    // The queued answer must have been used, which shows that the about box was really run.
    EXPECT_EQ(CUiSeam::Pending(), 0);
    CUiSeam::Reset();
}

// File > Print Setup asks with the page set-up dialog, frees the printer's
// device context and opens the printer again with the chosen settings.
TEST_F(FrameTest, PrintSetupAsksAndReopensThePrinter)
{
    ASSERT_NE(g_pMainView, nullptr);
    // Both ways out of the dialog are tried, because a cancelled one must leave an open printer
    // behind just as a confirmed one does.
    for (int answer : {IDCANCEL, IDOK}) {
        CUiSeam::Reset();
        CUiSeam::QueueAnswer(answer, SeamKind::PrintDialog);
        Frame().SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
        const CSeamRequest* asked = CUiSeam::LastRequest(SeamKind::PrintDialog);
        ASSERT_NE(asked, nullptr) << answer;
        EXPECT_EQ(CUiSeam::Pending(), 0);
        ASSERT_NE(g_pMainView->GetDrawDC(), nullptr) << "the printer is open again";
        // A resolution above 0 is needed as well as the pointer, since it shows that the device
        // context can be measured.
        EXPECT_GT(g_pMainView->GetDrawDCResolution().cx, 0);
    }
    CUiSeam::Reset();
}

// The format bar's font and size boxes write in the dialog font, at its size.
TEST_F(FrameTest, FormatBarBoxesUseTheDialogFont)
{
    // Metrics are compared and not font names, so the check is on the size in which the text
    // really appears.
    const QFontMetrics dialog(AfxDialogFont("MS Sans Serif", 8));
    for (CComboBox* box : {&Frame().GetFormatBar().m_cboFont, &Frame().GetFormatBar().m_cboSize}) {
        const QFontMetrics shown(box->m_hWnd->font());
        EXPECT_EQ(shown.height(), dialog.height());
        EXPECT_EQ(shown.boundingRect(QStringLiteral("20")).height(), dialog.boundingRect(QStringLiteral("20")).height());
    }
}

// The menu offers what works: the File and Help commands are enabled (each
// runs, as the tests above show); the editing commands, which come with the
// editing view, are grey until then. With no card, New and Open still work.
TEST_F(FrameTest, TheMenuEnablesWhatWorksAndGreysWhatIsNotBuilt)
{
    auto* bar = Frame().m_hWnd->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Gives 1 for an enabled item, 0 for a grey one and -1 for one not found. The third value
    // keeps a missing command from passing as grey. Just the items directly in a top menu are
    // searched, not those of submenus.
    auto state = [&](UINT id) -> int {
        for (QAction* top : bar->actions()) {
            QMenu* menu = top->menu();
            if (!menu)
                continue;
            // The state of the items is brought up to date as it is when a menu opens; without
            // this the answer could date from the card before.
            AfxUpdateMenu(menu, &Frame(), TRUE);
            for (QAction* a : menu->actions())
                if (a->property("vm_cmdid").toUInt() == id)
                    return a->isEnabled() ? 1 : 0;
        }
        return -1;
    };
    // The commands are tried with and without a card, and the expected answers are the same in
    // both rounds.
    for (bool withCard : {true, false}) {
        if (withCard)
            g_pMainView->NewDefaultCard();
        else
            g_pMainView->ReplaceProject(nullptr);
        for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_EXIT, ID_FILE_PRINT_SETUP, ID_HELP_INDEX, ID_HELP_USING,
                        ID_APP_ABOUT})
            EXPECT_EQ(state(id), 1) << id << " with card " << withCard;
        for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_GROUP})
            EXPECT_EQ(state(id), 0) << id << " with card " << withCard;
    }
    g_pMainView->NewDefaultCard();
}

// Scrolling the page repaints the ruler of its direction, so its numbers
// follow the page.
TEST_F(FrameTest, ScrollingRepaintsTheRulerOfItsDirection)
{
    CMainFrame& f = Frame();
    f.ShowWindow(SW_SHOWNORMAL);
    f.m_hWnd->resize(900, 700);
    f.RecalcLayout();
    g_pMainView->NewDefaultCard();
    // At 150 % the page is larger than the view in both directions, which is what makes scrolling
    // possible; the ASSERTs below confirm it.
    g_pMainView->OnZoom150();
    Pump();
    struct PaintCounter : QObject {
        // The filter counts paint events and returns false, so the event still reaches the ruler
        // and it paints as usual.
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
        int paints = 0;
    } vert, horz;
    f.GetVertRuler().m_hWnd->installEventFilter(&vert);
    f.GetHorzRuler().m_hWnd->installEventFilter(&horz);
    for (bool vertical : {true, false}) {
        // The view goes back to its corner first, and the paints this causes are run before the
        // counters are set to 0, so they are not taken for the ones under test.
        g_pMainView->ScrollToPosition(CPoint(0, 0));
        Pump();
        vert.paints = horz.paints = 0;
        const CPoint before = g_pMainView->GetScrollPosition();
        if (vertical)
            g_pMainView->OnVScroll(SB_PAGEDOWN, 0, nullptr);
        else
            g_pMainView->OnHScroll(SB_PAGEDOWN, 0, nullptr);
        Pump();
        const CPoint after = g_pMainView->GetScrollPosition();
        if (vertical) {
            // Without a real movement the paint count would say nothing, so the position is
            // asserted first.
            ASSERT_GT(after.y, before.y);
            EXPECT_GT(vert.paints, 0) << "the vertical ruler follows";
        } else {
            ASSERT_GT(after.x, before.x);
            EXPECT_GT(horz.paints, 0) << "the horizontal ruler follows";
        }
    }
    // The counters are local objects, so they are taken off the rulers, which live on after the
    // test.
    f.GetVertRuler().m_hWnd->removeEventFilter(&vert);
    f.GetHorzRuler().m_hWnd->removeEventFilter(&horz);
    g_pMainView->OnZoomFitTo();
    Pump();
}

// View > Zoom offers the four zoom levels with a check mark at the current
// one, chosen by their mnemonics in the open menu; Ctrl+W refreshes the
// screen: the page is drawn again and the selection let go.
TEST_F(FrameTest, ViewZoomAndRefreshScreenAreReachable)
{
    CMainFrame& f = Frame();
    f.ShowWindow(SW_SHOWNORMAL);
    f.m_hWnd->resize(1000, 760);
    f.RecalcLayout();
    g_pMainView->NewDefaultCard();
    Pump();
    auto* bar = f.m_hWnd->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* zoom = nullptr;
    QAction* refresh = nullptr;
    for (QAction* top : bar->actions())
        if (top->menu() && top->text() == QStringLiteral("&View"))
            for (QAction* a : top->menu()->actions()) {
                if (a->menu() && a->text() == QStringLiteral("&Zoom"))
                    zoom = a->menu();
                // Menu actions carry their command number in the property "vm_cmdid", and 32792 is
                // the refresh command.
                if (a->property("vm_cmdid").toUInt() == 32792)
                    refresh = a;
            }
    ASSERT_NE(zoom, nullptr) << "View > Zoom";
    ASSERT_NE(refresh, nullptr) << "View > Refresh Screen";
    // Qt shows what follows the tab as the shortcut text, and the ampersand marks the mnemonic
    // letter.
    EXPECT_EQ(refresh->text(), QStringLiteral("Re&fresh Screen\tCtrl+W"));
    // Opens the menu, because the marks are brought up to date on opening, and collects the
    // command and mark of each item. It leaves the menu open: the loop below sends its key to it
    // and hides it after the second reading.
    auto checks = [&] {
        zoom->popup(QPoint(10, 10));
        Pump();
        std::vector<std::pair<UINT, bool>> marks;
        for (QAction* a : zoom->actions())
            marks.emplace_back(a->property("vm_cmdid").toUInt(), a->isChecked());
        return marks;
    };
    struct Case {
        Qt::Key key;
        double zoom;
        int checked;
    };
    // The last number is the position of the item that should be marked. Fit has -1 because its
    // factor depends on the window's size, so just its mark is checked.
    const Case cases[] = {{Qt::Key_1, 1.0, 2}, {Qt::Key_7, 0.75, 1}, {Qt::Key_5, 1.5, 3}, {Qt::Key_F, -1, 0}};
    for (const Case& c : cases) {
        checks();
        QTest::keyClick(zoom, c.key);
        Pump();
        EXPECT_FALSE(zoom->isVisible());
        if (c.zoom > 0)
            EXPECT_EQ(g_pMainView->GetZoomFactor(), c.zoom) << char(c.key);
        // The menu closed with the choice and is opened a second time to read the new marks.
        const auto marks = checks();
        zoom->hide();
        ASSERT_EQ(marks.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // The four items have consecutive commands, 32780 to 32783, in the order of the menu.
            EXPECT_EQ(marks[i].first, UINT(32780 + i));
            EXPECT_EQ(marks[i].second, i == c.checked) << char(c.key) << " item " << i;
        }
    }
    // Ctrl+W with the page holding the keyboard.
    g_pMainView->OnSelectAllObjects();
    // Something has to be selected beforehand, or the empty selection after Ctrl+W would prove
    // nothing.
    ASSERT_GT(g_pMainView->m_selection.CountElements(), 0);
    f.m_hWnd->activateWindow();
    g_pMainView->m_hWnd->setFocus();
    Pump();
    QTest::keyClick(g_pMainView->m_hWnd, Qt::Key_W, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(g_pMainView->m_selection.CountElements(), 0) << "Ctrl+W refreshes the screen";
    g_pMainView->OnZoomFitTo();
}

// At 150 %, scrolled, the selection's marks lie over the ticks of the
// selection's edges on both rulers.
TEST_F(FrameTest, SelectionMarksLieOverTheTicksWhenScrolled)
{
    CMainFrame& f = Frame();
    f.ShowWindow(SW_SHOWNORMAL);
    // A small window leaves room to scroll to the positions tried below once the page is at 150 %.
    f.m_hWnd->resize(640, 560);
    f.RecalcLayout();
    g_pMainView->NewDefaultCard();
    g_pMainView->OnZoom150();
    CProject* page = g_pMainView->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    auto* square = new CSquare;
    // The square reaches from 2 to 3 inches in both directions, so the same two edges are expected
    // on either ruler.
    square->SetFrameRect(CDoubleRect(2, 2, 3, 3));
    page->AddElement(square);
    g_pMainView->Redraw(FALSE, nullptr);
    Pump();
    // The columns (rows) of the ruler's lower (right) half that differ.
    auto changed = [](const QImage& a, const QImage& b, bool horizontal) {
        std::vector<int> at;
        const int along = horizontal ? a.width() : a.height();
        const int across = horizontal ? a.height() : a.width();
        for (int i = 0; i < along; ++i)
            for (int j = across / 2 + 2; j < across; ++j) {
                const QPoint p = horizontal ? QPoint(i, j) : QPoint(j, i);
                // One differing pixel is enough for a column or row, and the inner loop then
                // stops, so a place is listed once however long its mark is.
                if (a.pixel(p) != b.pixel(p)) {
                    at.push_back(i);
                    break;
                }
            }
        return at;
    };
    for (const CPoint scroll : {CPoint(60, 90), CPoint(110, 200)}) {
        // The selection and its marks are cleared before the bare pictures are taken; marks of the
        // round before would otherwise cancel out in the comparison.
        g_pMainView->DeselectAll();
        g_pMainView->ShowSelectionOnRulers();
        g_pMainView->ScrollToPosition(scroll);
        Pump();
        // A view limits a scroll that goes too far, and the expected places would then be wrong,
        // so the position must be exactly the one asked for.
        ASSERT_EQ(g_pMainView->GetViewScrollPosition(), scroll) << "the view scrolls at 150 %";
        const QImage bareH = f.GetHorzRuler().m_hWnd->grab().toImage();
        const QImage bareV = f.GetVertRuler().m_hWnd->grab().toImage();
        g_pMainView->m_selection.SelectOnly(square);
        g_pMainView->ShowSelectionOnRulers();
        Pump();
        // The origin moves with the scrolling and is therefore read after it, in each round.
        const CPoint origin = f.GetRulerOrigin();
        for (bool horizontal : {true, false}) {
            CRuler& ruler = horizontal ? static_cast<CRuler&>(f.GetHorzRuler()) : f.GetVertRuler();
            const auto at = changed(ruler.m_hWnd->grab().toImage(), horizontal ? bareH : bareV, horizontal);
            const int zero = horizontal ? origin.x : origin.y;
            const double from = 2;
            // The ticks of the edges, placed as the ruler places its ticks.
            const int first = int(zero + ConvertUnits(0, 2, from));
            const int second = int(zero + ConvertUnits(0, 2, from + 1));
            // Exactly two places may differ, one for each edge of the square; further ones would
            // be left-over marks or a ruler drawn differently.
            ASSERT_EQ(at.size(), 2u) << "two marks, horizontal " << horizontal << " scroll " << scroll.x;
            // One pixel of difference is allowed, since ruler and mark may round the same inch
            // position differently.
            EXPECT_LE(std::abs(at[0] - first), 1) << horizontal << " " << scroll.x;
            EXPECT_LE(std::abs(at[1] - second), 1) << horizontal << " " << scroll.x;
        }
    }
    g_pMainView->DeselectAll();
    g_pMainView->OnZoomFitTo();
}

// Dragging a page inset on either ruler shows its dotted line across the
// view where the inset now lies, without drawing the page again; the
// release takes the line away and draws the page with its new inset.
TEST_F(FrameTest, DraggingAnInsetShowsItsLineAcrossTheView)
{
    CMainFrame& f = Frame();
    f.ShowWindow(SW_SHOWNORMAL);
    f.m_hWnd->resize(900, 700);
    f.RecalcLayout();
    g_pMainView->NewDefaultCard();
    g_pMainView->OnZoomFitTo();
    CProject* page = g_pMainView->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    QWidget* view = g_pMainView->m_hWnd;
    for (bool horizontal : {true, false}) {
        // Both directions start from the same half-inch insets, as the first round moves one of
        // them.
        page->SetInsets(CDoubleRect(0.5, 0.5, 0.5, 0.5));
        g_pMainView->Redraw(FALSE, nullptr);
        Pump();
        const QImage bare = view->grab().toImage();
        // A deep copy, so that the picture kept here cannot follow later changes of the view's
        // bitmap.
        const QImage pageBefore = g_pMainView->m_pPageBitmap->Image().copy();
        CRuler& ruler = horizontal ? static_cast<CRuler&>(f.GetHorzRuler()) : f.GetVertRuler();
        const CPoint origin = f.GetRulerOrigin();
        // The inset's half inch is converted to pixels and added to the ruler's origin, which
        // gives the point where the press has to land.
        const int inset = (horizontal ? origin.x : origin.y) + int(ConvertUnits(0, 2, 0.5));
        auto at = [&](int along) { return horizontal ? QPoint(along, 8) : QPoint(8, along); };
        QTest::mousePress(ruler.m_hWnd, Qt::LeftButton, Qt::NoModifier, at(inset));
        ASSERT_EQ(ruler.m_bDragFirst, 1) << "pressed on the first inset";
        // Three moves instead of one: a line that was not taken away at the next move would be
        // found as an additional changed column or row.
        for (int step : {15, 30, 45}) {
            QTest::mouseMove(ruler.m_hWnd, at(inset + step));
            Pump();
        }
        const double moved = horizontal ? page->GetInsets().left : page->GetInsets().top;
        EXPECT_GT(moved, 0.5);
        // The columns (rows) of the view that changed.
        const QImage shown = view->grab().toImage();
        std::vector<int> changed;
        const int along = horizontal ? shown.width() : shown.height();
        const int across = horizontal ? shown.height() : shown.width();
        for (int i = 0; i < along; ++i) {
            int differ = 0;
            for (int j = 0; j < across; ++j) {
                const QPoint p = horizontal ? QPoint(i, j) : QPoint(j, i);
                differ += shown.pixel(p) != bare.pixel(p);
            }
            // A dotted line changes part of its pixels, so a quarter of the length is the limit:
            // across 400 pixels more than 100 must differ. Small changes elsewhere stay below it.
            if (differ > across / 4)
                changed.push_back(i);
        }
        const CPoint pageOrigin = g_pMainView->GetPageOriginPixels();
        // The line is expected where the page's inset now lies, measured from the page's origin in
        // the view and not from the ruler's.
        const int expected = (horizontal ? pageOrigin.x : pageOrigin.y) + int(ConvertUnits(0, 2, moved));
        ASSERT_EQ(changed.size(), 1u) << "one dotted line, horizontal ruler " << horizontal;
        EXPECT_LE(std::abs(changed[0] - expected), 1) << horizontal;
        // The line is laid over the view, and the page's own bitmap must be unchanged, pixel for
        // pixel, until the button is released.
        EXPECT_TRUE(g_pMainView->m_pPageBitmap->Image() == pageBefore) << "the page is not drawn per move";
        // The mark is cleared before the release, so the check after it shows that the release
        // itself records the change.
        g_pMainView->SetModified(FALSE);
        QTest::mouseRelease(ruler.m_hWnd, Qt::LeftButton, Qt::NoModifier, at(inset + 45));
        Pump();
        EXPECT_TRUE(g_pMainView->IsModified());
        EXPECT_TRUE(g_pMainView->m_marginLines.empty());
        const QImage after = view->grab().toImage();
        const int line = changed[0];
        int still = 0;
        for (int j = 0; j < across; ++j) {
            const QPoint p = horizontal ? QPoint(line, j) : QPoint(j, line);
            still += after.pixel(p) != bare.pixel(p);
        }
        // The same column or row is counted again. A few pixels may differ because the page was
        // drawn with another inset, so the test asks for less than a quarter and not for none.
        EXPECT_LT(still, across / 4) << "the line is gone after the release";
        g_pMainView->DeselectAll();
    }
    // The insets are set to 0 at the end and the page is drawn once more, so the moved ones do not
    // stay on the card.
    page->SetInsets(CDoubleRect(0, 0, 0, 0));
    g_pMainView->Redraw(FALSE, nullptr);
}
