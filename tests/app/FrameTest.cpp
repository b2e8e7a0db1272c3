#include "AppTestSupport.h"
#include "CCardApp.h"
#include "CDocument.h"
#include "CMainFrame.h"
#include "CFilename.h"
#include "CMainView.h"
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

namespace {

void Pump()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// One frame for the whole test process, made by the program's own start-up.
class FrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ClearStartupSettings();
        WriteProfileInt("Debug", "ShowSplash", 0);
        WriteProfileInt("Preference", "WarnMissingClipart", 0);
        s_program = new CString(MakeProgramFolder("Vellumore"));
        const QString exe = AfxWinPathToLinux(*s_program + "\\vellumore");
        QByteArray arg0 = exe.toLocal8Bit();
        char* argv[] = {arg0.data()};
        AfxSetCommandLine(1, argv);
        CUiSeam::Reset();
        s_started = theApp.InitInstance();
        Pump();
    }
    static void TearDownTestSuite()
    {
        if (theApp.m_pMainWnd)
            theApp.m_pMainWnd->DestroyWindow();
        Pump();
        delete s_program;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_started);
        ASSERT_NE(g_pMainFrame, nullptr);
        CUiSeam::Reset();
    }
    static CMainFrame& Frame() { return *g_pMainFrame; }

    static inline bool s_started = false;
    static inline CString* s_program = nullptr;
};

} // namespace

TEST_F(FrameTest, StartUpWritesItsSettings)
{
    EXPECT_EQ(GetProfileInt("Settings", "NavX", 7), 0u);
    EXPECT_EQ(GetProfileInt("Settings", "NavY", 7), 0u);
    EXPECT_EQ(GetProfileInt("Preference", "WarnMissingClipart", 7), 1u);
    // The program folder is the executable's, made the current directory.
    EXPECT_STREQ(GetCurrentDirectoryPath(), g_strProgramDir);
    EXPECT_EQ(theApp.m_bNewShell, 1);
    EXPECT_EQ(theApp.m_pMainWnd, g_pMainFrame);
}

TEST_F(FrameTest, BarsSitWhereTheFramePutsThem)
{
    Frame().ShowWindow(SW_SHOWNORMAL);
    Frame().m_hWnd->resize(1000, 700);
    Frame().RecalcLayout();
    Pump();
    CMainFrame& f = Frame();
    EXPECT_EQ(f.GetFormatBar().GetDockedSide(), CBRS_ALIGN_TOP);
    EXPECT_EQ(f.GetToolsBar().GetDockedSide(), CBRS_ALIGN_LEFT);
    EXPECT_EQ(f.GetHorzRuler().GetDockedSide(), CBRS_ALIGN_TOP);
    EXPECT_EQ(f.GetVertRuler().GetDockedSide(), CBRS_ALIGN_LEFT);
    EXPECT_EQ(f.GetFormatBar().GetCount(), 27);
    EXPECT_EQ(f.GetFormatBar().GetItemID(11), 101u);
    EXPECT_EQ(f.GetFormatBar().m_cboSize.GetCount(), 116);
    CString size;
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
    EXPECT_STREQ(bar.GetPaneText(1), " Project: Half Fold Portrait ");
    Frame().SetStatusPane(ID_INDICATOR_ITEM, "");
    EXPECT_STREQ(bar.GetPaneText(4), "  ");
    UINT id = 0, style = 0;
    int narrow = 0, wide = 0;
    bar.GetPaneInfo(4, id, style, narrow);
    bar.GetPaneInfo(1, id, style, wide);
    EXPECT_GT(wide, narrow);
}

TEST_F(FrameTest, StatusBarShowsTheProjectAndTitleMarksChanges)
{
    CMainView* view = Frame().GetMainView();
    ASSERT_NE(view, nullptr);
    if (!view->GetProject())
        view->NewDefaultCard();
    ASSERT_NE(view->GetProject(), nullptr);
    view->SetCurrentFile(CFilename("c:\\cards\\birthday.crd"));
    view->SetModified(FALSE);
    Frame().UpdateStatusBar();
    CString project = Frame().GetStatusBar().GetPaneText(1);
    EXPECT_EQ(project.Find(" Project: "), 0) << project.GetString();
    EXPECT_NE(Frame().GetStatusBar().GetPaneText(2).Find(" x "), -1);
    CDocument* doc = Frame().GetActiveDocument();
    ASSERT_NE(doc, nullptr);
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
    stored.MakeLower();
    view->SetCurrentFile(CFilename(stored));
    Frame().UpdateStatusBar();
    EXPECT_STREQ(doc->GetTitle(), "My Card.crd");
    EXPECT_EQ(Frame().m_hWnd->windowTitle().left(11), QStringLiteral("My Card.crd"));
}

TEST_F(FrameTest, PlacementTextKeepsItsFields)
{
    struct Case {
        CRect rect;
        const char* text;
    };
    for (const Case& c : {Case{CRect(10, 20, 810, 620), "0010 0020 0810 0620"},
                          Case{CRect(-4, -4, 1284, 1028), "-004 -004 1284 1028"},
                          Case{CRect(12000, 5, 13000, 900), "12000 0005 13000 0900"}}) {
        EXPECT_STREQ(FormatPlacementRect(c.rect), c.text);
        CRect back;
        ASSERT_TRUE(ParsePlacementRect(c.text, back));
        EXPECT_EQ(back, c.rect) << c.text;
    }
    CRect r;
    EXPECT_FALSE(ParsePlacementRect("0010 0020", r));
    EXPECT_FALSE(ParsePlacementRect("", r));
    // A window left on a removed monitor comes back to the default place.
    const CRect screen(0, 0, 1000, 800);
    EXPECT_EQ(KeepOnScreen(CRect(12000, 5, 13000, 900), screen), CRect(100, 80, 900, 720));
    EXPECT_EQ(KeepOnScreen(CRect(-4, -4, 990, 790), screen), CRect(-4, -4, 990, 790));
}

TEST_F(FrameTest, WindowSizeIsWrittenAndReadBack)
{
    Frame().ShowWindow(SW_SHOWNORMAL);
    Frame().MoveWindow(30, 40, 900, 600);
    Pump();
    Frame().SavePlacement();
    CRect saved;
    ASSERT_TRUE(ParsePlacementRect(GetProfileString("Window Size", "Rect", ""), saved));
    WINDOWPLACEMENT wp;
    Frame().GetWindowPlacement(&wp);
    EXPECT_EQ(saved, CRect(wp.rcNormalPosition));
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
    WriteProfileString("Window Size", "Rect", "untouched");
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::MessageBox);
    Frame().OnClose();
    Pump();
    ASSERT_NE(g_pMainFrame, nullptr);
    EXPECT_TRUE(Frame().m_hWnd != nullptr);
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type & 0xF, UINT(MB_YESNOCANCEL));
    EXPECT_STREQ(GetProfileString("Window Size", "Rect", ""), "untouched");
    view->SetModified(FALSE);
}

TEST_F(FrameTest, SidePanelSwitchesBetweenTheBars)
{
    CMainFrame& f = Frame();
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
    EXPECT_EQ(f.GetSidePanelMode(), -2);
    EXPECT_FALSE(f.GetPaperBar().IsVisible());
    f.ToggleSidePanel();
    f.SendMessage(WM_COMMAND, 32778);
    EXPECT_EQ(f.GetSidePanelMode(), 1);
}

TEST_F(FrameTest, OrderCardsAsksForItsHelpTopic)
{
    Frame().SetBarState(6);
    Frame().SendMessage(WM_COMMAND, 32915);
    const CSeamRequest* help = CUiSeam::LastRequest(SeamKind::Help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->helpContext, 0x22222u);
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
    tools.GetItemRect(tools.CommandToIndex(32912), &button);
    tools.ClientToScreen(&button);
    CRect frame;
    host->GetWindowRect(&frame);
    EXPECT_EQ(frame.TopLeft(), CPoint(button.right - 1, button.top));
    // Alignment hides the selection pop-out and shows its own.
    f.FloatPopout(1);
    Pump();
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
    tools.GetItemRect(2, &separator);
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
    const QImage shot = f.m_hWnd->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const char* dir = std::getenv("VM_SCREENSHOT_DIR");
    const QString path = QString::fromLocal8Bit(dir ? dir : "/tmp") + "/vellumore-frame.png";
    EXPECT_TRUE(shot.save(path));
    // The side panel lies along the right edge, under the rulers' row.
    CRect side;
    f.GetClipartBar().GetWindowRect(&side);
    f.ScreenToClient(&side);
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
    QImage image(client.Width(), client.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    ruler.m_rectMarked = CRect(40, client.top, 90, client.bottom);
    ruler.DrawMarks(&dc);
    const int y = client.bottom - 1;
    EXPECT_EQ(PixelToColor(image.pixel(40, y)), RGB(0, 0, 0));
    EXPECT_EQ(PixelToColor(image.pixel(90, y)), RGB(0, 0, 0));
    EXPECT_EQ(PixelToColor(image.pixel(60, y)), RGB(255, 255, 255));
    // Above the middle + 2 nothing is marked.
    EXPECT_EQ(PixelToColor(image.pixel(40, 0)), RGB(255, 255, 255));
    // Drawing again restores the ruler.
    ruler.DrawMarks(&dc);
    EXPECT_EQ(PixelToColor(image.pixel(40, y)), RGB(255, 255, 255));
    dc.DeleteDC();
    // No selection leaves no mark.
    const CRect none(-1, -1, -1, -1);
    Frame().TrackRulers(&none);
    EXPECT_EQ(ruler.GetMarkedRect(), none);
}

TEST_F(FrameTest, RulerPressStartsAGuideDrag)
{
    CMainView* view = Frame().GetMainView();
    ASSERT_NE(view, nullptr);
    if (!view->GetProject())
        view->NewDefaultCard();
    view->SetModified(FALSE);
    CVertRuler& ruler = Frame().GetVertRuler();
    // Far away from both insets: only the guide drag, and no change.
    ruler.OnLButtonDown(MK_LBUTTON, CPoint(5, Frame().GetRulerOrigin().y + 150));
    EXPECT_EQ(ruler.m_bDragFirst, 0);
    EXPECT_EQ(ruler.m_bDragSecond, 0);
    ruler.OnLButtonUp(0, CPoint(5, 150));
    EXPECT_FALSE(view->IsModified());
    view->DeselectAll();
}

TEST(Vellumore, WithoutADisplayItSaysSoAndFails)
{
    const QString exe = QCoreApplication::applicationDirPath() + "/../main/vellumore";
    if (!QFile::exists(exe))
        GTEST_SKIP() << "vellumore is not built beside the tests";
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(exe, {});
    ASSERT_TRUE(process.waitForFinished(30000));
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
    EXPECT_NE(fonts.FindStringExact(-1, "Arial"), CB_ERR);
    CString face;
    fonts.GetLBText(fonts.GetCurSel(), face);
    EXPECT_STREQ(face, "Arial");
}

TEST_F(FrameTest, MissingRecentFileIsReportedAndDropped)
{
    const CString gone = *s_program + "\\gone.crd";
    WriteProfileString("Recent File List", "File1", gone);
    WriteProfileString("Recent File List", "File2", "");
    ASSERT_NE(theApp.m_pRecentFileList, nullptr);
    theApp.m_pRecentFileList->ReadList();
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    theApp.OpenRecentFile(0);
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    CString expected;
    expected.Format("The recent file %s no longer exists or has been moved.\n\n",
                    LPCSTR(AfxDisplayPath(CFilename(gone).GetPath())));
    EXPECT_STREQ(box->text, expected);
    EXPECT_STREQ(GetProfileString("Recent File List", "File1", "?"), "");
}

TEST_F(FrameTest, ClipartDraggedOntoThePageIsReported)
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
    const int before = ViewDropTarget().m_nDrops;
    list.SetCurSel(1);
    list.OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
    g_nArtDragCount = 3;
    list.OnLButtonUp(0, CPoint(-200, 100));
    EXPECT_EQ(ViewDropTarget().m_nDrops, before + 1);
    EXPECT_STREQ(ViewDropTarget().m_fnLastDrop.GetFileName(), "tulip.wmf");
    CPoint screen(-200, 100);
    list.ClientToScreen(&screen);
    EXPECT_EQ(ViewDropTarget().m_ptLastDrop, screen);
    list.ResetContent();
}

TEST_F(FrameTest, RulersToggleTogether)
{
    CMainFrame& f = Frame();
    ASSERT_TRUE(f.IsRulerOn());
    f.ToggleRulers();
    EXPECT_FALSE(f.IsRulerOn());
    EXPECT_FALSE(f.GetHorzRuler().IsVisible());
    EXPECT_FALSE(f.GetVertRuler().IsVisible());
    f.SavePlacement();
    EXPECT_EQ(GetProfileInt("Settings", "RulerOn", 9), 0u);
    f.ToggleRulers();
    EXPECT_TRUE(f.GetHorzRuler().IsVisible());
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
    for (QWidget* focus : {static_cast<QWidget*>(g_pMainView->m_hWnd), f.GetFormatBar().m_cboSize.m_hWnd}) {
        for (const Case& c : cases) {
            g_pMainView->NewDefaultCard();
            CProject* before = g_pMainView->GetProject();
            CUiSeam::Reset();
            if (c.key == Qt::Key_S)
                CUiSeam::QueueFile(saved);
            else
                CUiSeam::QueueAnswer(IDCANCEL, SeamKind::FileDialog);
            f.m_hWnd->activateWindow();
            focus->setFocus();
            Pump();
            ASSERT_EQ(QApplication::activeWindow(), f.m_hWnd) << c.what;
            QTest::keyClick(focus, c.key, Qt::ControlModifier);
            Pump();
            if (c.asked == SeamKind::FileDialog)
                EXPECT_NE(CUiSeam::LastRequest(SeamKind::FileDialog), nullptr) << c.what;
            else
                EXPECT_NE(g_pMainView->GetProject(), before) << c.what;
            if (c.key == Qt::Key_S)
                EXPECT_TRUE(QFile::exists(AfxWinPathToLinux(saved))) << c.what;
            QFile::remove(AfxWinPathToLinux(saved));
        }
    }
    CUiSeam::Reset();
}


// The Help menu, the tool bar's "?" and About each answer: without a help
// system the user is told there is none; About names the program and its
// version.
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
        {ID_APP_ABOUT, "Ostrel Vellumore 2.0\nVersion "},
    };
    for (const Case& c : cases) {
        CUiSeam::Reset();
        CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
        Frame().SendMessage(WM_COMMAND, c.command);
        const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
        ASSERT_NE(box, nullptr) << c.command;
        EXPECT_EQ(std::string(LPCSTR(box->text)).rfind(c.text, 0), 0u) << c.command << ": " << LPCSTR(box->text);
    }
    CUiSeam::Reset();
}

// File > Print Setup asks with the page set-up dialog, frees the printer's
// device context and opens the printer again with the chosen settings.
TEST_F(FrameTest, PrintSetupAsksAndReopensThePrinter)
{
    ASSERT_NE(g_pMainView, nullptr);
    for (int answer : {IDCANCEL, IDOK}) {
        CUiSeam::Reset();
        CUiSeam::QueueAnswer(answer, SeamKind::PrintDialog);
        Frame().SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
        const CSeamRequest* asked = CUiSeam::LastRequest(SeamKind::PrintDialog);
        ASSERT_NE(asked, nullptr) << answer;
        EXPECT_EQ(CUiSeam::Pending(), 0);
        ASSERT_NE(g_pMainView->GetDrawDC(), nullptr) << "the printer is open again";
        EXPECT_GT(g_pMainView->GetDrawDCResolution().cx, 0);
    }
    CUiSeam::Reset();
}

// The format bar's font and size boxes write in the dialog font, at its size.
TEST_F(FrameTest, FormatBarBoxesUseTheDialogFont)
{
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
    auto state = [&](UINT id) -> int {
        for (QAction* top : bar->actions()) {
            QMenu* menu = top->menu();
            if (!menu)
                continue;
            AfxUpdateMenu(menu, &Frame(), TRUE);
            for (QAction* a : menu->actions())
                if (a->property("vm_cmdid").toUInt() == id)
                    return a->isEnabled() ? 1 : 0;
        }
        return -1;
    };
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
    g_pMainView->OnZoom150();
    Pump();
    struct PaintCounter : QObject {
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
            ASSERT_GT(after.y, before.y);
            EXPECT_GT(vert.paints, 0) << "the vertical ruler follows";
        } else {
            ASSERT_GT(after.x, before.x);
            EXPECT_GT(horz.paints, 0) << "the horizontal ruler follows";
        }
    }
    f.GetVertRuler().m_hWnd->removeEventFilter(&vert);
    f.GetHorzRuler().m_hWnd->removeEventFilter(&horz);
    g_pMainView->OnZoomFitTo();
    Pump();
}
