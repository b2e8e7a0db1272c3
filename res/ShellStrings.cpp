// The prompts and tool tips ("prompt\ntip") of the main frame's bar
// buttons. An id the program's own string table already names keeps its
// text there; these fill in the rest when the program starts.
#include "StringTable.h"

#include <vector>

namespace {

// The texts are string literals, which matters because registration keeps the bare pointer and
// copies nothing.
const std::vector<CStringResource>& ShellStrings()
{
    // The ids are plain numbers that must match ResourceIds.h by hand: 32799 here is ID_ZOOM_IN
    // there, and renumbering one side alone would part a button from its text.
    static const std::vector<CStringResource> strings = {
        {57600, "Make a new card\nNew Card"},
        {57601, "Open a saved card\nOpen Card"},
        {57603, "Save the card\nSave"},
        {57607, "Print the card\nPrint"},
        {57635, "Cut the selection to the clipboard\nCut"},
        {57634, "Copy the selection to the clipboard\nCopy"},
        {57637, "Paste the clipboard\nPaste"},
        {57643, "Undo the last change\nUndo"},
        {32784, "Bold text\nBold"},
        {32785, "Italic text\nItalics"},
        {32786, "Underlined text\nUnderline"},
        {32856, "Change selected object properties\nText Effects"},
        {32787, "Align text left\nLeft Justify"},
        {32788, "Centre text\nCenter Justify"},
        {32789, "Align text right\nRight Justify"},
        {57666, "Help topics\nHelp Index"},
        {32799, "Zoom in\nZoom in"},
        {32800, "Zoom out\nZoom out"},
        {32777, "Insert a text\nInsert Text"},
        {32860, "Insert shaped text\nInsert Shape Text"},
        {32997, "Select Sentiment\nSelect Sentiment"},
        {32819, "Insert a symbol\nInsert Symbol"},
        {32912, "Selection tools\nSelection"},
        {32911, "Alignment tools\nAlignment"},
        {32913, "Order tools\nNavigator"},
        {32822, "Go to the front\nFront"},
        {32824, "Go to the inside\nInside"},
        {32904, "Go to the back\nBack"},
        {32823, "Go to the envelope\nEnvelope"},
        {32795, "Select every text\nSelect Text"},
        {32791, "Select every object\nSelect All Objects"},
        {32796, "Group the selection\nGroup"},
        {32797, "Ungroup the selection\nUngroup"},
        {32905, "First page\nFirst Page"},
        {32900, "Previous page\nPrevious Page"},
        {32899, "Next page\nNext Page"},
        {32906, "Last page\nLast Page"},
        {32909, "Go to a page\nGo to Page"},
        {32907, "Add a page\nAdd Page"},
        {32908, "Remove this page\nRemove Page"},
        {32778, "Switch to clipart toolbar\nClipart"},
        {32903, "Switch to paper style toolbar\nCard Backgrounds"},
    };
    return strings;
}

// This may run before or after the other string files register theirs, as the language sets no
// order between files.
const bool g_registered = [] {
    for (const CStringResource& s : ShellStrings()) {
        // The lookup covers both earlier registrations and the built-in table, so this never
        // replaces a text. It also makes the start-up order harmless for ids shared with
        // NavigationStrings.cpp, which registers without asking. For 32905, if that file ran
        // first, "First page" is skipped here; if it runs later, it overwrites it. Both ways "Go
        // to first page of project" remains.
        if (!AfxFindStringResource(s.id))
            AfxRegisterStringResource(s.id, s.text);
    }
    return true;
}();

} // namespace
