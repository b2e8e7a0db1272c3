// The application's idle time: its own loop's, not a modal window's.
#include "CWinApp.h"
#include "CWnd.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class CIdleCountingApp : public CWinApp {
public:
    BOOL OnIdle(LONG) override
    {
        ++(m_bInModal ? m_nModal : m_nOwn);
        return FALSE;
    }
    bool m_bInModal = false;
    int m_nOwn = 0;
    int m_nModal = 0;
};

} // namespace

TEST(ApplicationIdle, RunsInTheApplicationsLoopOnlyNotWhileAModalLoopWaits)
{
    CIdleCountingApp app;
    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, "main", WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, 0));
    app.m_pMainWnd = &main;
    // Once the loop runs: a modal loop waits a while (its timer wakes it
    // several times), then the program quits.
    QTimer::singleShot(0, [&app]() {
        QEventLoop modal;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.start(5);
        QTimer::singleShot(60, &modal, &QEventLoop::quit);
        app.m_bInModal = true;
        modal.exec();
        app.m_bInModal = false;
        QTimer::singleShot(0, []() { QCoreApplication::exit(0); });
    });
    app.Run();
    app.m_pMainWnd = nullptr;
    EXPECT_GT(app.m_nOwn, 0);
    EXPECT_EQ(app.m_nModal, 0);
}
