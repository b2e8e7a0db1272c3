// The pages of the element property sheet ("Text Effects"). They are added
// to the program's templates when the program starts.
#include "DialogTemplate.h"

namespace {

// WS_CHILD rather than WS_POPUP, because a page lives inside the property sheet and is not a
// window of its own; for the same reason there is no system menu or modal frame. DS_SETFONT goes
// with the font name and size in each entry, which also set the scale of the dialog units.
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
using K = CtlKind;

// The preview and its group box, on the left of every page that has them.
#define VM_PREVIEW                                                                                                     \
    {1018, K::GroupBox, "Preview", 7, 7, 120, 156}, { 1027, K::OwnerDrawButton, "", 14, 19, 106, 137 }

// Pages share one layout: 275 by 170 units, usually with the preview on the left from 7 to 127 and
// the settings on the right from 135 to 268, which leaves a margin of 7 at both edges. Pages 192
// and 193 are arranged differently and use control 1090 as their drawing area in place of 1027.
// Code that repaints the preview must therefore know which page it is on. Control 1018 is the
// preview's group box on 192 too, but at another place and size, and 193 has none.
const std::vector<CDialogTemplate>& EffectsTemplates()
{
    // Ids mean different things from page to page: 1014 is the "None" radio button on 188 and 327
    // but an owner-drawn button on 190 and 310, and 1115 is a check box on 192 but a scroll bar on
    // 193. WS_GROUP on the first radio button starts the set in which choosing one clears the
    // other. A scroll bar 9 wide stands one unit right of its edit box, as at 160 + 40 + 1 = 201,
    // and serves as up and down arrows; its kind adds no direction, so SBS_VERT must be given.
    static const std::vector<CDialogTemplate> templates = {
        {188, "Background", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             VM_PREVIEW,
             {IDC_STATIC, K::GroupBox, "Color", 135, 7, 133, 70},
             {1014, K::RadioButton, "None", 145, 22, 60, 10, WS_GROUP},
             {1015, K::RadioButton, "Custom", 145, 38, 60, 10},
             {1139, K::OwnerDrawButton, "", 210, 34, 45, 18},
         }},
        {190, "Color Fill", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             VM_PREVIEW,
             {IDC_STATIC, K::GroupBox, "Presets", 135, 7, 133, 44},
             {1071, K::OwnerDrawButton, "", 143, 18, 24, 28},
             {1072, K::OwnerDrawButton, "", 174, 18, 24, 28},
             {1073, K::OwnerDrawButton, "", 205, 18, 24, 28},
             {1081, K::OwnerDrawButton, "", 236, 18, 24, 28},
             {IDC_STATIC, K::GroupBox, "Color", 135, 57, 133, 60},
             {IDC_STATIC, K::LText, "Start", 145, 72, 30, 8},
             {1142, K::OwnerDrawButton, "", 190, 68, 45, 18},
             {IDC_STATIC, K::LText, "End", 145, 96, 30, 8},
             {1014, K::OwnerDrawButton, "", 190, 92, 45, 18},
             {1201, K::LText, "Grades", 145, 128, 30, 8},
             {1188, K::EditText, "", 190, 126, 30, 12},
         }},
        {191, "Shape", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             VM_PREVIEW,
             {IDC_STATIC, K::GroupBox, "Placement", 135, 7, 133, 30},
             {IDC_STATIC, K::LText, "X:", 140, 20, 10, 8},
             {1074, K::EditText, "", 152, 18, 45, 12},
             {IDC_STATIC, K::LText, "Y:", 202, 20, 10, 8},
             {1075, K::EditText, "", 214, 18, 45, 12},
             {IDC_STATIC, K::GroupBox, "Size", 135, 40, 133, 30},
             {IDC_STATIC, K::LText, "Width:", 140, 53, 22, 8},
             {1076, K::EditText, "", 163, 51, 35, 12},
             {IDC_STATIC, K::LText, "Height:", 202, 53, 24, 8},
             {1077, K::EditText, "", 227, 51, 35, 12},
             {IDC_STATIC, K::GroupBox, "Angle", 135, 73, 133, 30},
             {IDC_STATIC, K::LText, "Angle:", 140, 86, 22, 8},
             {1029, K::EditText, "", 163, 84, 45, 12},
             {1096, K::LText, "nLines:", 140, 110, 25, 8},
             {1095, K::EditText, "", 167, 108, 30, 12},
             {IDC_STATIC, K::LText, "Note:This dialog box is not complete.", 135, 130, 133, 16},
         }},
        {192, "Shape Text", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::GroupBox, "Style", 7, 7, 110, 156},
             {1006, K::ListBox, "", 14, 19, 96, 138,
              LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | LBS_NOTIFY},
             {IDC_STATIC, K::GroupBox, "Show", 125, 7, 143, 34},
             {1092, K::CheckBox, "&Outline Only", 133, 20, 60, 10},
             {1115, K::CheckBox, "&Guidelines", 200, 20, 60, 10},
             {1018, K::GroupBox, "Preview", 125, 46, 143, 117},
             {1090, K::OwnerDrawButton, "", 132, 58, 129, 98},
         }},
        {193, "Shape Text Parameters", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             {1090, K::OwnerDrawButton, "", 7, 7, 100, 70},
             {IDC_STATIC, K::LText, "Type:", 7, 84, 20, 8},
             {1082, K::ComboBox, "", 30, 82, 77, 80, CBS_DROPDOWNLIST | WS_VSCROLL},
             {IDC_STATIC, K::LText, "Name:", 7, 102, 22, 8},
             {1113, K::EditText, "", 30, 100, 77, 12},
             {1091, K::PushButton, "Reset", 7, 120, 32, 14},
             {1093, K::PushButton, "Save", 41, 120, 32, 14},
             {1097, K::PushButton, "UpFrm", 75, 120, 32, 14},
             {IDC_STATIC, K::LText, "Top Start:", 115, 9, 40, 8},
             {1083, K::EditText, "", 160, 7, 40, 12, ES_READONLY},
             {1109, K::ScrollBar, "", 201, 7, 9, 12, SBS_VERT},
             {IDC_STATIC, K::LText, "Top Stop:", 115, 25, 40, 8},
             {1084, K::EditText, "", 160, 23, 40, 12, ES_READONLY},
             {1110, K::ScrollBar, "", 201, 23, 9, 12, SBS_VERT},
             {IDC_STATIC, K::LText, "Bot Start:", 115, 41, 40, 8},
             {1085, K::EditText, "", 160, 39, 40, 12, ES_READONLY},
             {1111, K::ScrollBar, "", 201, 39, 9, 12, SBS_VERT},
             {IDC_STATIC, K::LText, "Bot Stop:", 115, 57, 40, 8},
             {1086, K::EditText, "", 160, 55, 40, 12, ES_READONLY},
             {1112, K::ScrollBar, "", 201, 55, 9, 12, SBS_VERT},
             {IDC_STATIC, K::LText, "Param 1:", 115, 73, 40, 8},
             {1087, K::EditText, "", 160, 71, 40, 12, ES_READONLY},
             {1106, K::ScrollBar, "", 201, 71, 9, 12, SBS_VERT},
             {IDC_STATIC, K::LText, "Param 2:", 115, 89, 40, 8},
             {1088, K::EditText, "", 160, 87, 40, 12, ES_READONLY},
             {1107, K::ScrollBar, "", 201, 87, 9, 12, SBS_VERT},
             {IDC_STATIC, K::LText, "Param 3:", 115, 105, 40, 8},
             {1089, K::EditText, "", 160, 103, 40, 12, ES_READONLY},
             {1108, K::ScrollBar, "", 201, 103, 9, 12, SBS_VERT},
             {IDC_STATIC, K::GroupBox, "Translate", 215, 7, 53, 40},
             {1092, K::EditText, "", 220, 17, 30, 12},
             {1114, K::ScrollBar, "", 251, 17, 9, 12, SBS_VERT},
             {1094, K::EditText, "", 220, 31, 30, 12},
             {1115, K::ScrollBar, "", 251, 31, 9, 12, SBS_VERT},
             {IDC_STATIC, K::GroupBox, "Scale", 215, 52, 53, 40},
             {1095, K::EditText, "", 220, 62, 30, 12},
             {1116, K::ScrollBar, "", 251, 62, 9, 12, SBS_VERT},
             {1096, K::EditText, "", 220, 76, 30, 12},
             {1117, K::ScrollBar, "", 251, 76, 9, 12, SBS_VERT},
         }},
        {194, "Shadow", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             VM_PREVIEW,
             {IDC_STATIC, K::GroupBox, "Settings", 135, 7, 133, 80},
             {1122, K::CheckBox, "&Show Shadow", 145, 20, 80, 10},
             {IDC_STATIC, K::LText, "Position:", 145, 40, 35, 8},
             {1004, K::ComboBox, "", 185, 38, 75, 60, CBS_DROPDOWNLIST | WS_VSCROLL},
             {IDC_STATIC, K::LText, "Spacing:", 145, 62, 35, 8},
             {1005, K::EditText, "", 185, 60, 30, 12, ES_READONLY},
             {1153, K::ScrollBar, "", 216, 60, 9, 12, SBS_VERT},
             {IDC_STATIC, K::GroupBox, "Color", 135, 92, 133, 40},
             {1141, K::OwnerDrawButton, "", 145, 106, 45, 18},
         }},
        {308, "Link Info", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             VM_PREVIEW,
             {IDC_STATIC, K::LText, "Link Type:", 135, 12, 40, 8},
             {1004, K::ComboBox, "", 180, 10, 85, 50, CBS_DROPDOWNLIST | WS_VSCROLL},
             {IDC_STATIC, K::LText, "Link Info:", 135, 32, 40, 8},
             {1162, K::EditText, "", 180, 30, 85, 12},
         }},
        {310, "Calendar Properties", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             VM_PREVIEW,
             {IDC_STATIC, K::LText, "Type:", 135, 12, 25, 8},
             {1004, K::ComboBox, "", 165, 10, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL},
             {IDC_STATIC, K::GroupBox, "Colors", 135, 30, 133, 110},
             {IDC_STATIC, K::LText, "Holders", 145, 46, 40, 8},
             {1014, K::OwnerDrawButton, "", 200, 42, 45, 18},
             {IDC_STATIC, K::LText, "Header", 145, 70, 40, 8},
             {1163, K::OwnerDrawButton, "", 200, 66, 45, 18},
             {IDC_STATIC, K::LText, "Grid Type", 145, 94, 40, 8},
             {1016, K::OwnerDrawButton, "", 200, 90, 45, 18},
             {IDC_STATIC, K::LText, "Day Font", 145, 118, 40, 8},
             {1015, K::OwnerDrawButton, "", 200, 114, 45, 18},
         }},
        {311, "Field Info", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             VM_PREVIEW,
             {IDC_STATIC, K::GroupBox, "Field Data", 135, 7, 133, 62},
             {IDC_STATIC, K::LText, "Name:", 140, 20, 28, 8},
             {1164, K::EditText, "", 170, 18, 90, 12, ES_READONLY},
             {IDC_STATIC, K::LText, "Default:", 140, 36, 28, 8},
             {1025, K::EditText, "", 170, 34, 90, 12},
             {IDC_STATIC, K::LText, "Len:", 140, 52, 28, 8},
             {1026, K::EditText, "", 170, 50, 50, 12},
             {IDC_STATIC, K::GroupBox, "Contents", 135, 74, 133, 89},
             {1050, K::EditText, "", 140, 86, 123, 70, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL},
         }},
        {327, "Pen", 0, 0, 275, 170, kPageStyle, "MS Sans Serif", 8,
         {
             VM_PREVIEW,
             {IDC_STATIC, K::GroupBox, "Pen Style", 135, 7, 133, 70},
             {1014, K::RadioButton, "&None", 145, 20, 50, 10, WS_GROUP},
             {1015, K::RadioButton, "&Custom", 145, 34, 50, 10},
             {IDC_STATIC, K::LText, "Width:", 145, 54, 25, 8},
             {1187, K::EditText, "", 175, 52, 30, 12},
             {1186, K::ScrollBar, "", 206, 52, 9, 12, SBS_VERT},
             {IDC_STATIC, K::LText, "Color", 145, 90, 30, 8},
             {1139, K::OwnerDrawButton, "", 180, 86, 45, 18},
             {IDC_STATIC, K::LText, "Style", 145, 114, 30, 8},
             {1140, K::OwnerDrawButton, "", 180, 110, 45, 18},
         }},
    };
    // On page 193 the boxes from Top Start to Param 3 are read-only, so their values cannot be
    // typed, while those for Translate and Scale can. The style list on 192 is owner-drawn but has
    // LBS_HASSTRINGS, so it still keeps the item texts and can be asked for them.
    return templates;
}

#undef VM_PREVIEW

// Puts the pages into the registry before main starts, where AfxFindDialogTemplate looks before it
// tries the built-in tables. A page needs no other step than its entry above. Its id must differ
// from those of the other registered dialogs, including the ones in DevDialogs.cpp: the registry
// holds one template per id, and the later registration replaces the earlier, with the order
// between files not fixed by the language.
const bool g_registered = [] {
    // Passes the address of the element in the static vector, which lives until the program ends.
    // Iterating by value, or filling the registry from a temporary list, would leave it with
    // pointers to destroyed templates.
    for (const CDialogTemplate& t : EffectsTemplates())
        AfxRegisterDialogTemplate(&t);
    return true;
}();

} // namespace
