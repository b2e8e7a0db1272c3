// The status-bar prompts of the printer settings commands. They are added to
// the program's strings when the program starts.
#include "StringTable.h"

#include <vector>

namespace {

const std::vector<CStringResource>& PrintStrings()
{
    static const std::vector<CStringResource> strings = {
        {32996, "Set the printer configuration"},
        {32771, "Align the card to printer"},
        {32998, "Change card setup"},
    };
    return strings;
}

const bool g_registered = [] {
    for (const CStringResource& s : PrintStrings()) {
        if (!AfxFindStringResource(s.id))
            AfxRegisterStringResource(s.id, s.text);
    }
    return true;
}();

} // namespace
