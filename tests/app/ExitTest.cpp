// Leaving the program the ways a user does: File > Exit by mouse and by the
// menu's keys, and the frame's close button, with a modified card whose save
// prompt is answered No and with no card at all. Each road runs in a child
// process (this test executable again, running one disabled test), because
// freeing a window while its own menu is still handling the choice corrupts
// the heap of the whole process: the parent checks the child ended with
// status 0.

#include "AppTestSupport.h"
#include "CCardApp.h"
#include "CMainFrame.h"
#include "CMainView.h"
#include "CWinApp.h"
#include "ResourceIds.h"
#include "WizardAnswers.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void Pump()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

QAction* FindAction(const QList<QAction*>& actions, UINT id)
{
    for (QAction* a : actions)
        if (a->property("vm_cmdid").toUInt() == id)
            return a;
    return nullptr;
}

// The road the child takes, read from its environment.
QString Road() { return qEnvironmentVariable("VM_EXIT_ROAD"); }

} // namespace

// The child: starts the program as its start-up does, then leaves it by the
// road it was given and lets the event loop finish the close.
TEST(DISABLED_ExitChild, LeavesTheProgram)
{
    // No start-up file: the first paint's wizard makes a new card.
    ASSERT_TRUE(StartProgram(nullptr, [] { QueueConstructedCard(); }));
    QWidget* frame = theApp.m_pMainWnd->m_hWnd;
    ASSERT_NE(g_pMainView, nullptr);
    if (qEnvironmentVariableIsSet("VM_EXIT_MODIFIED")) {
        ASSERT_NE(g_pMainView->GetProject(), nullptr);
        g_pMainView->SetModified();
        CUiSeam::QueueAnswer(IDNO, SeamKind::MessageBox);
    } else {
        g_pMainView->ReplaceProject(nullptr);
    }

    auto* bar = frame->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* fileAction = bar->actions().value(0);
    ASSERT_NE(fileAction, nullptr);
    QMenu* file = fileAction->menu();
    ASSERT_NE(file, nullptr);
    QAction* exitAction = FindAction(file->actions(), ID_APP_EXIT);
    ASSERT_NE(exitAction, nullptr);

    const QString road = Road();
    if (road == "mouse") {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileAction).center());
        Pump();
        ASSERT_TRUE(file->isVisible());
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(exitAction).center());
    } else if (road == "keys") {
        QTest::keyClick(frame, Qt::Key_F, Qt::AltModifier);
        Pump();
        ASSERT_TRUE(file->isVisible());
        QTest::keyClick(file, Qt::Key_X);
    } else {
        ASSERT_EQ(road, "close");
        frame->close();
    }
    for (int i = 0; i < 100 && theApp.m_pMainWnd; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    if (qEnvironmentVariableIsSet("VM_EXIT_MODIFIED")) {
        EXPECT_EQ(CUiSeam::Pending(), 0) << "the save prompt was not asked";
        EXPECT_NE(CUiSeam::LastRequest(SeamKind::MessageBox), nullptr);
    }
    Pump();
}

// The child of a refused close: a modified card whose save fails (its
// folder is gone) is closed by the road given and the save question is
// answered Yes; the program must stay, with the card and its mark, and then
// leave normally once the card may go.
TEST(DISABLED_ExitChild, StaysAfterAFailedSave)
{
    ASSERT_TRUE(StartProgram(nullptr, [] { QueueConstructedCard(); }));
    QWidget* frame = theApp.m_pMainWnd->m_hWnd;
    ASSERT_NE(g_pMainView, nullptr);
    CProject* card = g_pMainView->GetProject();
    ASSERT_NE(card, nullptr);
    g_pMainView->SetCurrentFile(CFilename("c:\\no such folder\\card.crd"));
    g_pMainView->SetModified();
    CUiSeam::QueueAnswer(IDYES, SeamKind::MessageBox); // save the changes?
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);  // could not save

    const QString road = Road();
    if (road == "closebox") {
        // As the window system's close box does: a close event to the
        // frame's native window, which passes it on to the frame as one
        // from the window system.
        ASSERT_NE(frame->windowHandle(), nullptr);
        QCloseEvent close;
        QCoreApplication::sendEvent(frame->windowHandle(), &close);
    } else {
        ASSERT_EQ(road, "keys");
        QTest::keyClick(frame, Qt::Key_F, Qt::AltModifier);
        Pump();
        auto* bar = frame->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QMenu* file = bar->actions().value(0)->menu();
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(file->isVisible());
        QTest::keyClick(file, Qt::Key_X);
    }
    for (int i = 0; i < 100; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(CUiSeam::Pending(), 0) << "both questions were asked";
    ASSERT_NE(theApp.m_pMainWnd, nullptr) << "the program stays";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->windowHandle() != nullptr && frame->windowHandle()->isVisible());
    EXPECT_EQ(g_pMainView->GetProject(), card);
    EXPECT_TRUE(g_pMainView->IsModified());

    // The card may go now: the program ends.
    g_pMainView->SetModified(FALSE);
    theApp.m_pMainWnd->PostMessage(WM_CLOSE);
    for (int i = 0; i < 100 && theApp.m_pMainWnd; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    Pump();
}

TEST(Exit, EveryRoadEndsTheProgramWithStatusZero)
{
    struct Case {
        const char* road;
        bool modified;
    };
    const Case cases[] = {
        {"mouse", true}, {"mouse", false}, {"keys", true}, {"keys", false}, {"close", true}, {"close", false},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<QString, QString>> variables{{"VM_EXIT_ROAD", c.road}};
        if (c.modified)
            variables.emplace_back("VM_EXIT_MODIFIED", "1");
        const ChildRun run = RunChildTest("DISABLED_ExitChild.LeavesTheProgram", variables);
        const std::string label = std::string(c.road) + (c.modified ? ", modified card" : ", no card");
        EXPECT_TRUE(run.Passed()) << label << " (status " << run.exitCode << ")\n" << run.output;
    }
}

TEST(Exit, AFailedSaveKeepsTheProgramByTheCloseBoxAsByFileExit)
{
    for (const char* road : {"closebox", "keys"}) {
        const ChildRun run = RunChildTest("DISABLED_ExitChild.StaysAfterAFailedSave", {{"VM_EXIT_ROAD", road}});
        EXPECT_TRUE(run.Passed()) << road << " (status " << run.exitCode << ")\n" << run.output;
    }
}
