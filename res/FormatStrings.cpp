// The prompts and tool tips ("prompt\ntip") of the text format commands,
// the view toggles and the preferences, and the default texts of the
// personal-information fields. They are the program's own texts for these
// ids and take the place of any stand-in registered for the same ids.
#include "StringTable.h"

#include <vector>

namespace {

const std::vector<CStringResource>& FormatStrings()
{
    static const std::vector<CStringResource> strings = {
        {32784, "Make bold selected text\nBold"},
        {32785, "Italicize selected text\nItalics"},
        {32786, "Underline selected text\nUnderline"},
        {101, "Font Combo Box\nFont"},
        {102, "Font Size Combo Box\nFont Size"},
        {32790, "Drop Shadow\nDrop Shadow"},
        {32787, "Left justify selected text\nLeft Justify"},
        {32789, "Right justify selected text\nRight Justify"},
        {32788, "Center justify selected text\nCenter Justify"},
        {103, "Font Color Combo Box\nFont Color"},
        {32917, "Show or hide card background\nToggle Card Background"},
        {32916, "Show or hide the navigator bar\nToggle Navigator Bar"},
        {32775, "Show or hide the guidelines\nToggle Guidelines"},
        {32895, "Show or hide snap to grid\nToggle Grid"},
        {32776, "Show or hide printable area\nToggle Printable Area"},
        {32897, "Show or hide object outline\nToggle object outlines"},
        {32896, "Show or hide the clipart/paper bar\nToggle Clipart Bar"},
        {32774, "Show or hide rulers\nToggle Ruler Bars"},
        {32898, "Show or hide internal object margins\nToggle Internal Margins"},
        {32965, "Show text field names\nShow Fields"},
        {32859, "Change program preferences\nChange Preferences"},
        {5020, "Name"},
        {5021, "Title"},
        {5022, "Company Name"},
        {5023, "Phone 1"},
        {5024, "Phone 2"},
        {5025, "Message"},
        {5026, "Fax"},
        {5027, "E-Mail/Internet"},
        {5028, "Address"},
    };
    return strings;
}

const bool g_registered = [] {
    for (const CStringResource& s : FormatStrings())
        AfxRegisterStringResource(s.id, s.text);
    return true;
}();

} // namespace
