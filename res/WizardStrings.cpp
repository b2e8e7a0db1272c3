// The questions of the ready-made verses' blanks (a token, a line break, the
// question) and the card rack's delete question.
#include "StringTable.h"

#include <vector>

namespace {

const std::vector<CStringResource>& WizardStrings()
{
    static const std::vector<CStringResource> strings = {
        {105, "<age>\nHow old is the person?"},
        {107, "<company>\nWhat company does the person work for?"},
        {5005, "Are you sure you want to delete template %s?"},
    };
    return strings;
}

const bool g_registered = [] {
    for (const CStringResource& s : WizardStrings()) {
        if (!AfxFindStringResource(s.id))
            AfxRegisterStringResource(s.id, s.text);
    }
    return true;
}();

} // namespace
