#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
std::vector<std::unique_ptr<QTemporaryDir>>& TempDirs()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    return dirs;
}
std::string g_configDir;

// Nobody sits at the screen of a test run: a real dialog or menu that runs
// its own event loop (nothing was queued in the user-interface seam for it)
// would wait for ever. This watch fails the test and closes it instead. It
// only runs while an event loop does, so a seam-answered dialog, which is
// shown without one, is left alone.
void CloseRealDialogs()
{
    if (QThread::currentThread()->loopLevel() == 0)
        return;
    QWidget* up = QApplication::activeModalWidget();
    if (!up)
        up = QApplication::activePopupWidget();
    if (!up || !up->isVisible())
        return;
    // A dialog that runs its own loop while the seam answers it is left to
    // the seam.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->property("vmSeamAsking").toBool())
            return;
    ADD_FAILURE() << "a real " << up->metaObject()->className() << " \"" << up->windowTitle().toStdString()
                  << "\" came up with no answer queued for it; closed";
    if (auto* dialog = qobject_cast<QDialog*>(up))
        dialog->reject();
    if (up->isVisible())
        up->hide();
}
}

const std::string& TestConfigDir() { return g_configDir; }

std::string MakeTempDir()
{
    TempDirs().push_back(std::make_unique<QTemporaryDir>());
    return TempDirs().back()->path().toStdString();
}

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_configDir = MakeTempDir();
    setenv("VELLUMORE_CONFIG_DIR", g_configDir.c_str(), 1);
    // No test reaches the machine's print system: one that means to print
    // through CUPS starts its own and points the program at it.
    setenv("CUPS_SERVER", (g_configDir + "/no-print-system.sock").c_str(), 1);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    // Timers run only while events are processed, so outside a nested
    // event loop the watch costs nothing.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &CloseRealDialogs);
    watch.start(0);
    int rc = RUN_ALL_TESTS();
    TempDirs().clear();
    return rc;
}

// The sanitizers' options for every test executable, read before main: the
// suppressions of the system libraries' one-time allocations, and no
// thread-local ranges for the leak scan (the scan's tracer faults on them
// in some runs). Without the sanitizers nothing calls these.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0:print_suppressions=0:suppressions=" VM_LSAN_SUPPRESSIONS;
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
