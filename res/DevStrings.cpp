// The texts of the template and paper dialog.
#include "StringTable.h"

#include <vector>

namespace {

const std::vector<CStringResource>& DevStrings()
{
    static const std::vector<CStringResource> strings = {
        {5004, "Cannot delete this template."},
    };
    return strings;
}

const bool g_registered = [] {
    for (const CStringResource& s : DevStrings()) {
        // Adds a text only when its id has none yet, so one registered earlier is kept; which one
        // wins can depend on initialisation order.
        if (!AfxFindStringResource(s.id))
            AfxRegisterStringResource(s.id, s.text);
    }
    return true;
}();

} // namespace
