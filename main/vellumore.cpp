// The editor: the application object's start-up, message loop and
// shut-down. Without a display there is nothing to show, which is said
// plainly instead of letting the window system abort.
#include "CCardApp.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Vellumore %s\n", VM_VERSION);
            return 0;
        }
    }
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "vellumore: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or set QT_QPA_PLATFORM (for example to offscreen).\n");
        return 2;
    }
    QApplication app(argc, argv);
    // Numbers in settings, files and dialogs never follow the user's language.
    std::setlocale(LC_ALL, "C");
    return theApp.WinMain(argc, argv);
}
