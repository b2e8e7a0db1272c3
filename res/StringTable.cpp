#include "StringTable.h"

#include <map>

namespace {

std::map<UINT, const char*>& RegisteredStrings()
{
    static std::map<UINT, const char*> strings;
    return strings;
}

} // namespace

const char* AfxFindStringResource(UINT id)
{
    const auto& registered = RegisteredStrings();
    if (auto it = registered.find(id); it != registered.end())
        return it->second;
    // The table is small and looked up rarely (message texts, prompts), so
    // an index is not worth keeping.
    for (const CStringResource& entry : StandardStringTable()) {
        if (entry.id == id)
            return entry.text;
    }
    return nullptr;
}

void AfxRegisterStringResource(UINT id, const char* text) { RegisteredStrings()[id] = text; }

void AfxUnregisterStringResource(UINT id) { RegisteredStrings().erase(id); }
