// The prompts and tool tips ("prompt\ntip") of the page commands and the
// card panels. They are the program's own texts for these commands and take
// the place of any stand-in registered for the same ids.
#include "StringTable.h"

#include <vector>

namespace {

const std::vector<CStringResource>& NavigationStrings()
{
    static const std::vector<CStringResource> strings = {
        {32905, "Go to first page of project\nFirst Page"},
        {32906, "Go to last page of project\nLast Page"},
        {32899, "Go to next page in project\nNext page"},
        {32900, "Go to previous page in project\nPrevious Page"},
        {32909, "Go to particular page in project\nGo  to Page"},
        {32907, "Add page to project\nAdd Page"},
        {32908, "Remove page from project\nRemove Page"},
        {32822, "Go to front of card\nFront"},
        {32824, "Go to inside of card\nInside"},
        {32904, "Go to back of card\nBack"},
        {32823, "Go to envelope\nEnvelope"},
    };
    return strings;
}

const bool g_registered = [] {
    for (const CStringResource& s : NavigationStrings())
        AfxRegisterStringResource(s.id, s.text);
    return true;
}();

} // namespace
