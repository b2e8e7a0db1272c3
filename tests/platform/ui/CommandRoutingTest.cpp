/*
 * Runs a small application with one document, frame and view, and checks how commands, menu items,
 * bars and closing work across them. A command is offered to the view, then the document, the
 * frame and the application, and the first with a handler takes it. Handlers write their floor's
 * name to a shared log, which the tests read to see who answered and how often. The fixture
 * registers the menu, accelerators and strings before it opens a new document, because the frame
 * is built from them.
 */
#include "CCmdUI.h"
#include "CControlBar.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFont.h"
#include "CFrameWnd.h"
#include "CUiSeam.h"
#include "CView.h"
#include "CWinApp.h"
#include "MenuTemplate.h"
#include "ResourceIds.h"
#include "ScopedSettings.h"
#include "StringTable.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One id ties together the menu, the accelerators, the title string and the document template.
constexpr UINT kResource = 9100;
constexpr UINT ID_ALL = 40001;      // every floor handles it
constexpr UINT ID_DOC_UP = 40002;   // document, frame and application
constexpr UINT ID_FRAME_UP = 40003; // frame and application
constexpr UINT ID_APP_ONLY = 40004;
constexpr UINT ID_NOBODY = 40005;
constexpr UINT ID_CHECKED = 40006;  // update handler checks and renames it
constexpr UINT ID_GREYED = 40007;   // update handler disables it

std::vector<std::string>& Log()
{
    // Shared by all the classes below and kept between tests, so SetUp empties it.
    static std::vector<std::string> log;
    return log;
}

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    CTestDoc()
    {
        MapCommand(ID_ALL, &CTestDoc::OnAll);
        MapCommand(ID_DOC_UP, &CTestDoc::OnDocUp);
    }
    void OnAll() { Log().push_back("doc"); }
    void OnDocUp() { Log().push_back("doc"); }
    BOOL CanCloseFrame(CFrameWnd*) override
    {
        // Logs the question as well as answering it, so a test can see that the document was
        // asked. The answer is static because the template creates the document, and a test can
        // set it without finding the object.
        Log().push_back("asked");
        return s_bAllowClose;
    }
    static BOOL s_bAllowClose;
};
BOOL CTestDoc::s_bAllowClose = TRUE;
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    CTestView()
    {
        MapCommand(ID_ALL, &CTestView::OnAll);
        MapUpdateCommandUI(ID_CHECKED, &CTestView::OnUpdateChecked);
        MapCommand(ID_CHECKED, &CTestView::OnAll);
        // ID_GREYED has a command handler too, so it is grey because its update handler says so,
        // unlike ID_NOBODY, which is grey for want of any handler.
        MapUpdateCommandUI(ID_GREYED, &CTestView::OnUpdateGreyed);
        MapCommand(ID_GREYED, &CTestView::OnAll);
    }
    void OnAll() { Log().push_back("view"); }
    void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("Checked &Now");
    }
    void OnUpdateGreyed(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    int m_nInitialUpdates = 0;
    void OnInitialUpdate() override
    {
        // Counted so a test can tell that the template's opening runs this exactly once.
        ++m_nInitialUpdates;
        CView::OnInitialUpdate();
    }
};
IMPLEMENT_DYNCREATE(CTestView, CView)

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    CTestFrame()
    {
        MapCommand(ID_ALL, &CTestFrame::OnAny);
        MapCommand(ID_DOC_UP, &CTestFrame::OnAny);
        MapCommand(ID_FRAME_UP, &CTestFrame::OnAny);
    }
    void OnAny() { Log().push_back("frame"); }
    int OnCreate(LPCREATESTRUCT cs) override
    {
        // The base creation comes first because it makes the view, and the next line records that
        // the view exists before any bar does. Returning -1 reports that creation failed.
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        m_bViewBeforeBars = GetActiveView() != nullptr;
        // Tests address buttons by position, and the separator takes one: 0 is ID_ALL, 2 is
        // ID_GREYED and 3 is ID_NOBODY.
        static const UINT buttons[] = {ID_ALL, ID_SEPARATOR, ID_GREYED, ID_NOBODY};
        if (!m_wndToolBar.Create(this) || !m_wndToolBar.SetButtons(buttons, 4))
            return -1;
        // Pane 0, the separator, shows the message text; pane 1 is the indicator.
        static const UINT indicators[] = {ID_SEPARATOR, 3331};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2))
            return -1;
        return 0;
    }
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    bool m_bViewBeforeBars = false;
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

class CTestApp : public CWinApp {
public:
    CTestApp()
    {
        // The application handles every id that a lower floor shares, so a command that skipped
        // its proper floor would be logged as "app" and noticed.
        MapCommand(ID_ALL, &CTestApp::OnAny);
        MapCommand(ID_DOC_UP, &CTestApp::OnAny);
        MapCommand(ID_FRAME_UP, &CTestApp::OnAny);
        MapCommand(ID_APP_ONLY, &CTestApp::OnAny);
    }
    void OnAny() { Log().push_back("app"); }
};

const CMenuTemplate& TestMenu()
{
    // Static, so the address registered in SetUp stays valid after the test that registered it.
    static const CMenuTemplate menu{
        kResource,
        {MenuPopup("&Test", {MenuCommand(ID_ALL, "&All\tCtrl+L"), MenuCommand(ID_APP_ONLY, "&App"),
                             MenuSeparator(), MenuCommand(ID_FILE_MRU_FILE1, "Recent File"),
                             MenuSeparator(), MenuCommand(ID_NOBODY, "&Nobody"),
                             MenuCommand(ID_CHECKED, "&Checked"), MenuCommand(ID_GREYED, "&Greyed")})}};
    return menu;
}

const CAcceleratorTable& TestAccelerators()
{
    static const CAcceleratorTable table{kResource, {{FVIRTKEY | FCONTROL, 'L', ID_ALL}}};
    return table;
}

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log().clear();
        CTestDoc::s_bAllowClose = TRUE;
        CUiSeam::Reset();
        AfxRegisterMenuTemplate(&TestMenu());
        AfxRegisterAcceleratorTable(&TestAccelerators());
        // The parts are split at the newlines. The first two give the window title "TestDoc - Test
        // Program".
        AfxRegisterStringResource(kResource, "Test Program\nTestDoc\nTest\n\n\n\n");
        AfxRegisterStringResource(ID_ALL, "Runs on every floor\nAll");
        // On the heap, so TearDown can delete it at a chosen point, after the windows are gone.
        m_app = new CTestApp;
        m_app->AddDocTemplate(new CSingleDocTemplate(kResource, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                                     RUNTIME_CLASS(CTestView)));
        // Creates the document, frame and view through the template and makes the frame the main
        // window, which the next line picks up.
        m_app->OnFileNew();
        m_frame = dynamic_cast<CTestFrame*>(m_app->m_pMainWnd);
    }
    void TearDown() override
    {
        // Null when the test has already closed the frame.
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        // Deletions put off until the event loop are carried out now, since no loop runs here and
        // the application is deleted next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_app;
        AfxUnregisterStringResource(kResource);
        AfxUnregisterStringResource(ID_ALL);
        CTestDoc::s_bAllowClose = TRUE;
        CUiSeam::Reset();
    }
    // The id is in the low word and the high word is 0, as for a menu choice. SendMessage returns
    // after the handler has run, so the log can be read at once.
    void Send(UINT id) { m_frame->SendMessage(WM_COMMAND, MAKELONG(WORD(id), 0), 0); }
    QAction* MenuAction(UINT id)
    {
        for (QAction* top : m_frame->GetMenuBarWidget()->actions()) {
            if (!top->menu())
                continue;
            for (QAction* a : top->menu()->actions()) {
                // Looks only at the items directly under each top menu. An action without the
                // property reads as 0 and so matches no command id used here. Null means the menu
                // has no such item.
                if (a->property("vm_cmdid").toUInt() == id)
                    return a;
            }
        }
        return nullptr;
    }

    CTestApp* m_app = nullptr;
    CTestFrame* m_frame = nullptr;

private:
    // The recent file list is kept in the settings of the whole run.
    ScopedSettings m_recent{{"Recent File List", "File1"}, {"Recent File List", "File2"},
                            {"Recent File List", "File3"}, {"Recent File List", "File4"}};
};

} // namespace

TEST_F(RoutingTest, TemplateMadeFrameDocumentAndView)
{
    ASSERT_NE(m_frame, nullptr);
    auto* view = dynamic_cast<CTestView*>(m_frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<CTestDoc*>(view->GetDocument()), nullptr);
    EXPECT_EQ(view->GetParentFrame(), m_frame);
    EXPECT_EQ(view->m_nInitialUpdates, 1);
    EXPECT_TRUE(m_frame->m_bViewBeforeBars) << "the base's creation makes the view";
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_EQ(m_frame->m_hWnd->windowTitle(), QStringLiteral("TestDoc - Test Program"));
}

TEST_F(RoutingTest, CommandGoesToTheFirstFloorThatHandlesIt)
{
    struct Case {
        UINT id;
        const char* handler;
    };
    // Each id is handled by its expected floor and by every floor above it. ID_DOC_UP, for
    // example, passes the view and stops at the document, though the frame and application handle
    // it too.
    const Case cases[] = {{ID_ALL, "view"}, {ID_DOC_UP, "doc"}, {ID_FRAME_UP, "frame"}, {ID_APP_ONLY, "app"}};
    for (const Case& c : cases) {
        Log().clear();
        Send(c.id);
        // Exactly one entry shows that no higher floor ran the command as well.
        ASSERT_EQ(Log().size(), 1u) << c.id;
        EXPECT_EQ(Log().front(), c.handler) << c.id;
    }
    Log().clear();
    Send(ID_NOBODY);
    EXPECT_TRUE(Log().empty());
}

TEST_F(RoutingTest, MenuItemsTakeTheUpdateHandlersAnswers)
{
    // Update handlers run only when asked for, so this must come before the items' states are
    // read.
    m_frame->UpdateMenuItems();
    ASSERT_NE(MenuAction(ID_ALL), nullptr);
    EXPECT_TRUE(MenuAction(ID_ALL)->isEnabled());
    EXPECT_TRUE(MenuAction(ID_APP_ONLY)->isEnabled()) << "a handler anywhere on the route enables";
    EXPECT_FALSE(MenuAction(ID_NOBODY)->isEnabled()) << "no handler disables";
    EXPECT_FALSE(MenuAction(ID_GREYED)->isEnabled());
    QAction* checked = MenuAction(ID_CHECKED);
    EXPECT_TRUE(checked->isChecked());
    // The template's text is "&Checked"; the new text comes from the view's update handler.
    EXPECT_EQ(checked->text(), QStringLiteral("Checked &Now"));
}

TEST_F(RoutingTest, ChoosingAMenuItemSendsItsCommand)
{
    MenuAction(ID_APP_ONLY)->trigger();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log().front(), "app");
}

TEST_F(RoutingTest, ToolBarButtonsFollowTheUpdateHandlersAndSendCommands)
{
    // Called directly because the test doesn't wait for the program to become idle.
    m_frame->OnIdleUpdateCmdUI();
    CToolBar& bar = m_frame->m_wndToolBar;
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_DISABLED);
    bar.PressButton(0);
    bar.PressButton(2);  // disabled: nothing
    // Two presses but one entry: the disabled button sent nothing.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log().front(), "view");
}

TEST_F(RoutingTest, BarsAreLaidOutAroundTheView)
{
    m_frame->m_hWnd->resize(640, 480);
    m_frame->RecalcLayout();
    const QRect menu = m_frame->GetMenuBarWidget()->geometry();
    const QRect tools = m_frame->m_wndToolBar.m_hWnd->geometry();
    const QRect status = m_frame->m_wndStatusBar.m_hWnd->geometry();
    const QRect view = m_frame->GetActiveView()->m_hWnd->geometry();
    // QRect::bottom() is the last row inside the rectangle, so the next bar starts one row lower.
    // For the same reason the status bar ends at 479 in a frame 480 high.
    EXPECT_EQ(tools.top(), menu.bottom() + 1);
    EXPECT_EQ(view.top(), tools.bottom() + 1);
    EXPECT_EQ(status.bottom(), 479);
    EXPECT_EQ(view.bottom() + 1, status.top());
    EXPECT_EQ(view.width(), 640);
    EXPECT_STREQ(m_frame->m_wndStatusBar.GetPaneText(1), " ");
    CFont* font = m_frame->m_wndStatusBar.GetFont();
    ASSERT_NE(font, nullptr) << "a bar reports the font it shows";
    // A negative lfHeight gives the character height rather than the cell height.
    EXPECT_LT(font->GetLog().lfHeight, 0);
    m_frame->SetMessageText(ID_ALL);
    // Only the part of the string before the newline is shown; "All" is left out.
    EXPECT_STREQ(m_frame->m_wndStatusBar.GetPaneText(0), "Runs on every floor");
}

TEST_F(RoutingTest, ClosingAsksTheDocumentFirst)
{
    CTestDoc::s_bAllowClose = FALSE;
    m_frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log().front(), "asked");
    EXPECT_EQ(m_app->m_pMainWnd, m_frame) << "a refusal keeps the program running";
    EXPECT_TRUE(m_frame->IsWindowVisible());
    CTestDoc::s_bAllowClose = TRUE;
    m_frame->SendMessage(WM_CLOSE);
    // Runs the put-off deletion of the frame, so the main window pointer is checked after the
    // window is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

TEST_F(RoutingTest, RecentFilesShowInTheMenuAndOpen)
{
    // A null entry name removes the whole section, so the list loads empty whatever earlier tests
    // or runs stored.
    m_app->WriteProfileString("Recent File List", nullptr, nullptr);
    m_app->LoadStdProfileSettings(4);
    m_frame->UpdateMenuItems();
    EXPECT_FALSE(MenuAction(ID_FILE_MRU_FILE1)->isEnabled()) << "an empty list leaves the item grey";
    // The latest file goes to the top, so b is added first and ends up second.
    m_app->AddToRecentFileList("c:\\cards\\b.crd");
    m_app->AddToRecentFileList("c:\\cards\\a.crd");
    m_frame->UpdateMenuItems();
    // The template holds only the first recent file item; the one for the second file is added by
    // the update.
    ASSERT_NE(MenuAction(ID_FILE_MRU_FILE2), nullptr);
    EXPECT_EQ(MenuAction(ID_FILE_MRU_FILE1)->text(), QStringLiteral("&1 /cards/a.crd")) << "shown as the user knows it";
    EXPECT_EQ(MenuAction(ID_FILE_MRU_FILE2)->text(), QStringLiteral("&2 /cards/b.crd"));
    EXPECT_TRUE(MenuAction(ID_FILE_MRU_FILE2)->isEnabled());
    m_frame->UpdateMenuItems();
    // Two files need two items. A third would mean that the second update added to the items of
    // the first instead of replacing them.
    EXPECT_EQ(MenuAction(ID_FILE_MRU_FILE3), nullptr) << "updating again keeps one run";
}
