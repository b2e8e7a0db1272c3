// The text editor with its writing tools. Registered when the program
// starts, beside the standard templates.
#include "DialogTemplate.h"

namespace {

using K = CtlKind;

// The function hands out a reference to one static vector, so repeated calls see the same elements
// at the same addresses. The registration below relies on that, because it passes on pointers to
// the elements.
const std::vector<CDialogTemplate>& WritingTemplates()
{
    // The order of the values is id, caption, rectangle, style, font and controls. IDC_STATIC may
    // occur several times in one template because such labels are not looked up by id, while a
    // control that code has to reach needs an id of its own there. The same number may come back
    // in the other template: 1004 is a combo box in both, but 1021 is found in the text editor
    // alone. A combo box's height includes its dropped list, as with 63 and 72 here.
    static const std::vector<CDialogTemplate> templates = {
        {322, "Edit Text", 0, 0, 289, 174, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         "MS Sans Serif", 8,
         {
             {1024, K::EditText, "", 9, 18, 136, 72, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL},
             {1203, K::PushButton, "<<", 154, 32, 22, 14},
             {1006, K::ListBox, "", 185, 18, 86, 72, LBS_NOTIFY | WS_VSCROLL},
             {1189, K::OwnerDrawButton, "Spell Check", 35, 109, 44, 35},
             {1191, K::OwnerDrawButton, "Find Synonym", 92, 109, 44, 35},
             {1190, K::OwnerDrawButton, "Find Antonym", 149, 109, 44, 35},
             {1192, K::OwnerDrawButton, "Find Rhyme", 205, 109, 44, 35},
             {IDOK, K::PushButton, "OK", 117, 154, 50, 14},
             {IDCANCEL, K::PushButton, "Cancel", 178, 154, 50, 14},
             {1204, K::CText, "", 168, 6, 118, 10},
             {IDC_STATIC, K::LText, "Copy", 156, 49, 20, 9},
             {1182, K::PushButton, "Bold", 185, 160, 24, 14, 0, WS_VISIBLE},
             {1183, K::PushButton, "Italic", 213, 160, 24, 14, 0, WS_VISIBLE},
             {1184, K::PushButton, "Under", 242, 160, 24, 14, 0, WS_VISIBLE},
             {1004, K::ComboBox, "", 14, 162, 95, 63, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, WS_VISIBLE},
             {1021, K::ComboBox, "", 117, 162, 42, 54, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, WS_VISIBLE},
             {IDC_STATIC, K::LText, "Type or edit your text here:", 10, 6, 125, 10},
             {IDC_STATIC, K::LText, "Highlight a word, then click on the buttons below:", 9, 95, 239, 11},
             {1155, K::PushButton, "&Help", 55, 154, 49, 14},
         }},
        {343, "Select Sentiment", 0, 0, 313, 210, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         "MS Sans Serif", 8,
         {
             {1004, K::ComboBox, "", 11, 15, 137, 72, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL},
             {1186, K::ScrollBar, "", 12, 161, 136, 11, SBS_HORZ},
             {1155, K::PushButton, "&Help", 69, 191, 49, 14},
             {IDOK, K::PushButton, "&Select", 127, 191, 50, 14},
             {IDCANCEL, K::PushButton, "&Cancel", 187, 190, 50, 14},
             {1037, K::EditText, "", 11, 44, 137, 49, ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN},
             {IDC_STATIC, K::GroupBox, "Current Artwork", 158, 11, 141, 173},
             {1018, K::OwnerDrawButton, "Button1", 165, 23, 125, 154},
             {IDC_STATIC, K::LText, "Occasion", 12, 5, 31, 7},
             {IDC_STATIC, K::LText, "Front of Card", 12, 35, 55, 7},
             {IDC_STATIC, K::LText, "Inside of Card", 11, 99, 88, 7},
             {1205, K::EditText, "", 11, 108, 137, 49, ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN},
             {1206, K::OwnerDrawButton, "<<", 8, 188, 14, 15, 0, WS_VISIBLE},
             {1207, K::OwnerDrawButton, ">>", 27, 188, 14, 15, 0, WS_VISIBLE},
             {1208, K::CText, "Sentiment 1 of 5", 33, 176, 93, 7},
         }},
    };
    return templates;
}

// This initialiser runs before main and fills the template registry as a side effect, so a dialog
// can be looked up by its number, 322 or 343, from the program's first statement on.
const bool g_registered = [] {
    // Taking each element by reference matters, since its address is what gets registered; the
    // vector must not grow afterwards, or the addresses would change.
    for (const CDialogTemplate& t : WritingTemplates())
        AfxRegisterDialogTemplate(&t);
    return true;
}();

} // namespace
