// The prompts and tool tips ("prompt\ntip") of the align, centre, order and
// same-size commands of the editing view.
#include "StringTable.h"

#include <vector>

namespace {

// Returns the same list on each call, built on the first one.
const std::vector<CStringResource>& EditStrings()
{
    // Each entry is registered under its own id, so the order here is free and need not follow the
    // numbers: 32891, 32892 and 32890 stand together as the same-size group. Keep exactly one line
    // break in a text, as it parts the longer prompt from the short tip.
    static const std::vector<CStringResource> strings = {
        {32880, "Align selected object to left\nAlign Left"},
        {32881, "Align selected object to top\nAlign Top"},
        {32882, "Align selected object to right\nAlign Right"},
        {32883, "Align selected object to bottom\nAlign Bottom"},
        {32877, "Center selected object in page\nCenter Page"},
        {32878, "Center selected object horizontally in page\nCenter Horizontal"},
        {32879, "Center selected object vertical in page\nCenter Vertical"},
        {32884, "Bring selected object to front\nBring to Front"},
        {32885, "Send the selected object to back\nSend to Back"},
        {32886, "Move selected object up one\nMove Up One"},
        {32887, "Move selected object down one\nMove Down One"},
        {32891, "Make selected objects same size\nSame Size"},
        {32892, "Make selected objects same horizontal size\nSame Horizontal Size"},
        {32890, "Make selected objects same vertical size\nSame Vertical Size"},
        {32893, "Fit object shape to contents\nFit to Contents"},
        {32901, "Space selected object evenly across\nSpace Across"},
        {32902, "Space selected object evenly down\nSpace Down"},
        {32874, "Flip selected object horizontally\nFlip Horizontal"},
        {32875, "Flip selected object vertically\nFlip Vertical"},
        {32876, "Flip selected object\nFlip Both"},
    };
    return strings;
}

// Runs during static initialisation, so the texts are in place before main starts; the constant
// itself only gives the lambda a reason to run.
const bool g_registered = [] {
    // Registers without first asking whether the id has a text, unlike the loop in DevStrings.cpp.
    for (const CStringResource& s : EditStrings())
        AfxRegisterStringResource(s.id, s.text);
    return true;
}();

} // namespace
