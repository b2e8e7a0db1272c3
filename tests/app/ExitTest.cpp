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
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QWidget>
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
    ClearStartupSettings();
    WriteProfileInt("Debug", "ShowSplash", 0);
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    const CString program = MakeProgramFolder("Vellumore");
    QByteArray arg0 = AfxWinPathToLinux(program + "\\vellumore").toLocal8Bit();
    char* argv[] = {arg0.data()};
    AfxSetCommandLine(1, argv);
    CUiSeam::Reset();
    // No start-up file: the first paint's wizard makes a new card.
    QueueConstructedCard();
    ASSERT_TRUE(theApp.InitInstance());
    QWidget* frame = theApp.m_pMainWnd->m_hWnd;
    frame->show();
    frame->activateWindow();
    Pump();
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VM_EXIT_ROAD", c.road);
        if (c.modified)
            env.insert("VM_EXIT_MODIFIED", "1");
        else
            env.remove("VM_EXIT_MODIFIED");
        env.remove("VELLUMORE_CONFIG_DIR");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=DISABLED_ExitChild.LeavesTheProgram", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child.waitForStarted(-1));
        ASSERT_TRUE(child.waitForFinished(-1));
        const QString output = QString::fromLocal8Bit(child.readAll());
        const std::string label = std::string(c.road) + (c.modified ? ", modified card" : ", no card");
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << label << "\n" << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << label << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << label << "\n" << output.toStdString();
    }
}
