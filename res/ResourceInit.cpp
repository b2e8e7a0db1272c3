#include "CString.h"
#include "StringTable.h"

#include <QtGlobal>

// Qt's resource initialiser must be named outside any namespace.
static void InitCompiledResources() { Q_INIT_RESOURCE(vellumore_res); }

void AfxInitResources()
{
    // Connected on every call, so a test that swapped the lookup gets the
    // program's table back.
    AfxSetStringTable(&AfxFindStringResource);
    static bool pictures = false;
    if (pictures)
        return;
    pictures = true;
    InitCompiledResources();
}

namespace {
// Executables link every object of our libraries, so this connects the
// string table before main; AfxInitResources covers any other road.
const bool g_resourcesConnected = (AfxInitResources(), true);
}
