// The template and paper dialog and the developer's dialogs: the paper style
// record, the template names, and the dialogs nothing opens. They are added
// to the program's templates when the program starts.
#include "DialogTemplate.h"

namespace {

// The frame of the dialogs that have a title bar. Templates 298 and 139 spell out their style
// instead, because they leave out the caption and the system menu. DS_SETFONT goes with the font
// name and size that follow in each entry.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// The user can pick from the list but not type. The height given for such a combo box covers the
// dropped list: control 1051 starts at 176 and is 80 high, which would pass the bottom of its
// 230-unit dialog if it were the closed height.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
// Also accepts typed text, so a name not yet in the list can be entered; the list keeps itself in
// alphabetical order.
constexpr DWORD kSortedCombo = CBS_DROPDOWN | CBS_SORT | WS_VSCROLL;
using K = CtlKind;

// The controls both template dialogs share; the developer's buttons are
// hidden in the user's one.
std::vector<CDialogItemTemplate> SelectTemplateItems(bool developer)
{
    const DWORD devHidden = developer ? 0 : WS_VISIBLE;
    return {
        {IDC_STATIC, K::LText, "&Templates:", 8, 8, 110, 9},
        {1025, K::ListBox, "", 8, 19, 110, 96, WS_VSCROLL},
        {IDC_STATIC, K::LText, "&Paper:", 8, 120, 110, 9},
        {1041, K::ListBox, "", 8, 131, 110, 64, WS_VSCROLL},
        {1014, K::RadioButton, "Marrick Prints", 8, 200, 60, 10, WS_GROUP, WS_VISIBLE},
        {1019, K::RadioButton, "Pelloway", 8, 210, 60, 10, 0, WS_VISIBLE},
        {1016, K::RadioButton, "Quillan", 70, 200, 60, 10, 0, WS_VISIBLE},
        {1017, K::RadioButton, "Dovrell", 70, 210, 60, 10, 0, WS_VISIBLE},
        {1004, K::RadioButton, "Kestova Designs", 130, 200, 60, 10, 0, WS_VISIBLE},
        {1018, K::GroupBox, "Preview", 126, 8, 210, 187},
        {1027, K::OwnerDrawButton, "", 136, 19, 190, 168, 0, WS_VISIBLE},
        {1157, K::CText, "Loading, please wait....", 136, 95, 190, 10},
        {1042, K::PushButton, "&Personalize...", 8, 203, 60, 14},
        {1155, K::PushButton, "&Help", 176, 203, 50, 14},
        {IDOK, K::DefPushButton, "&OK", 230, 203, 50, 14},
        {IDCANCEL, K::PushButton, "&Cancel", 286, 203, 50, 14},
        {1040, K::PushButton, "D", 72, 203, 14, 14, 0, devHidden},
        {1039, K::PushButton, developer ? "&A" : "A", 88, 203, 14, 14, 0, devHidden},
        {1026, K::PushButton, developer ? "&D" : "D", 104, 203, 14, 14, 0, devHidden},
        {1028, K::PushButton, developer ? "&I" : "I", 120, 203, 14, 14, 0, devHidden},
        {1029, K::PushButton, developer ? "&X" : "X", 136, 203, 14, 14, 0, devHidden},
        {1156, K::OwnerDrawButton, "Sentinal", 318, 0, 26, 8},
    };
}

// Extends the shared list by two buttons that the developer's template 199 does not have, so a
// search for 1046 or 1024 there finds nothing. Code serving both dialogs has to allow for that.
std::vector<CDialogItemTemplate> UserSelectTemplateItems()
{
    std::vector<CDialogItemTemplate> items = SelectTemplateItems(false);
    // Continues the row of small buttons, which are 14 wide and 16 apart: X at 136, N at 152, E at
    // 168.
    items.push_back({1046, K::PushButton, "N", 152, 203, 14, 14, 0, WS_VISIBLE});
    // E would reach to 182 and Help starts at 176, so the two would overlap if this button were
    // made visible without moving it.
    items.push_back({1024, K::PushButton, "E", 168, 203, 14, 14, 0, WS_VISIBLE});
    return items;
}

// Control ids are unique only within one template, apart from IDC_STATIC, which labels share. For
// example, 1025 is the list of templates in 183 but the path field in 149, and 1160 is an edit box
// in 325 but a plain text in 296. Look a control up through its own dialog's template, and check
// both when moving code from one dialog to another.
const std::vector<CDialogTemplate>& DevTemplates()
{
    // Must be static and must not change after it is built: registration keeps the addresses of
    // these elements, and a vector that grows may move them. In 298 the "Canc" button has id 1161,
    // so pressing it does not send IDCANCEL; in 139 the default button is the one that sends
    // IDCANCEL.
    static const std::vector<CDialogTemplate> templates = {
        {183, "Select Template", 0, 0, 344, 224, kModal, "MS Sans Serif", 8, UserSelectTemplateItems()},
        {199, "Dev Only: Select Template", 0, 0, 344, 224, kModal, "MS Sans Serif", 8, SelectTemplateItems(true)},
        // One paper style record.
        {149, "Development Only: Add Paper Style", 0, 0, 300, 230, kModal, "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::LText, "Source:", 8, 10, 50, 9},
             {1134, K::EditText, "", 60, 8, 110, 12, ES_READONLY},
             {IDC_STATIC, K::LText, "Part #:", 8, 26, 50, 9},
             {1135, K::EditText, "", 60, 24, 110, 12},
             {IDC_STATIC, K::LText, "Short Name:", 8, 42, 50, 9},
             {1040, K::EditText, "", 60, 40, 110, 12},
             {IDC_STATIC, K::LText, "Path:", 8, 58, 50, 9},
             {1025, K::EditText, "", 60, 56, 170, 12, ES_AUTOHSCROLL},
             {1003, K::PushButton, "&Browse...", 236, 55, 56, 14},
             {IDC_STATIC, K::GroupBox, "Paper Info", 8, 74, 140, 96},
             {IDC_STATIC, K::LText, "Paper Size:", 14, 86, 60, 9},
             {IDC_STATIC, K::LText, "L:", 14, 98, 10, 9},
             {1053, K::EditText, "", 26, 96, 40, 12, ES_READONLY},
             {IDC_STATIC, K::LText, "T:", 76, 98, 10, 9},
             {1054, K::EditText, "", 88, 96, 40, 12, ES_READONLY},
             {IDC_STATIC, K::LText, "R:", 14, 112, 10, 9},
             {1028, K::EditText, "", 26, 110, 40, 12},
             {IDC_STATIC, K::LText, "B:", 76, 112, 10, 9},
             {1055, K::EditText, "", 88, 110, 40, 12},
             {IDC_STATIC, K::LText, "Margin 1:", 14, 126, 60, 9},
             {IDC_STATIC, K::LText, "L:", 14, 138, 10, 9},
             {1034, K::EditText, "", 26, 136, 40, 12},
             {IDC_STATIC, K::LText, "T:", 76, 138, 10, 9},
             {1035, K::EditText, "", 88, 136, 40, 12},
             {IDC_STATIC, K::LText, "R:", 14, 152, 10, 9},
             {1036, K::EditText, "", 26, 150, 40, 12},
             {IDC_STATIC, K::LText, "B:", 76, 152, 10, 9},
             {1037, K::EditText, "", 88, 150, 40, 12},
             {IDC_STATIC, K::GroupBox, "Printing Info", 154, 74, 138, 96},
             {IDC_STATIC, K::LText, "Cols", 160, 88, 30, 9},
             {1102, K::EditText, "", 194, 86, 30, 12},
             {IDC_STATIC, K::LText, "Rows", 160, 104, 30, 9},
             {1103, K::EditText, "", 194, 102, 30, 12},
             {IDC_STATIC, K::LText, "X Space", 160, 120, 30, 9},
             {1032, K::EditText, "", 194, 118, 40, 12},
             {IDC_STATIC, K::LText, "Y Space", 160, 136, 30, 9},
             {1104, K::EditText, "", 194, 134, 40, 12},
             {1143, K::PushButton, "Set Cols", 238, 86, 48, 14},
             {IDC_STATIC, K::LText, "Project Type:", 8, 178, 50, 9},
             {1051, K::ComboBox, "", 60, 176, 110, 80, kDropList},
             {IDC_STATIC, K::LText, "Project Page:", 8, 194, 50, 9},
             {1052, K::ComboBox, "", 60, 192, 40, 80, kDropList},
             {1004, K::CheckBox, "Printable", 180, 176, 50, 10},
             {1185, K::CheckBox, "Editable", 180, 188, 50, 10},
             {1046, K::CheckBox, "Landscape", 180, 200, 50, 10},
             {IDOK, K::DefPushButton, "OK", 132, 212, 50, 14},
             {IDCANCEL, K::PushButton, "Cancel", 188, 212, 50, 14},
             {3, K::PushButton, "Reset", 244, 212, 48, 14},
         }},
        // The name of a greeting card design and where it goes.
        {325, "Enter Template Name", 0, 0, 230, 120, kModal, "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::LText, "Name:", 8, 10, 40, 9},
             {1160, K::EditText, "", 56, 8, 166, 12, ES_AUTOHSCROLL},
             {IDC_STATIC, K::LText, "Type", 8, 28, 40, 9},
             {1128, K::ComboBox, "", 56, 26, 166, 80, kSortedCombo},
             {IDC_STATIC, K::LText, "Sub Type", 8, 46, 40, 9},
             {1021, K::ComboBox, "", 56, 44, 166, 80, kSortedCombo},
             {IDC_STATIC, K::LText, "Tone", 8, 64, 40, 9},
             {1022, K::ComboBox, "", 56, 62, 166, 80, kSortedCombo},
             {IDC_STATIC, K::LText, "Volume Name", 8, 82, 46, 9},
             {1216, K::EditText, "", 56, 80, 166, 12, ES_AUTOHSCROLL},
             {IDOK, K::DefPushButton, "OK", 116, 100, 50, 14},
             {IDCANCEL, K::PushButton, "Cancel", 172, 100, 50, 14},
         }},
        // The name of a design of any other project type.
        {145, "Dev Only: Template Name", 0, 0, 200, 50, kModal, "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::LText, "Name:", 8, 10, 30, 9},
             {1024, K::EditText, "", 40, 8, 152, 12, ES_AUTOHSCROLL},
             {IDOK, K::DefPushButton, "OK", 86, 30, 50, 14},
             {IDCANCEL, K::PushButton, "Cancel", 142, 30, 50, 14},
         }},
        {296, "Development Only: Auto Test", 0, 0, 180, 60, kModal, "MS Sans Serif", 8,
         {
             {1002, K::CheckBox, "Auto", 8, 8, 50, 10},
             {1160, K::LText, "Static", 8, 24, 100, 9},
             {1158, K::PushButton, "Edit", 8, 40, 50, 14},
             {IDOK, K::DefPushButton, "OK", 66, 40, 50, 14},
             {IDCANCEL, K::PushButton, "Cancel", 122, 40, 50, 14},
         }},
        {297, "Dev Only: First Template", 0, 0, 160, 66, kModal, "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::LText, "First:", 8, 10, 30, 9},
             {1105, K::EditText, "", 40, 8, 112, 12},
             {IDC_STATIC, K::LText, "Page:", 8, 28, 30, 9},
             {1047, K::ComboBox, "", 40, 26, 112, 80, kDropList},
             {IDOK, K::DefPushButton, "OK", 46, 46, 50, 14},
             {IDCANCEL, K::PushButton, "Cancel", 102, 46, 50, 14},
         }},
        {298, "", 0, 0, 56, 16, WS_POPUP | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
         {
             {IDOK, K::DefPushButton, "OK", 2, 2, 25, 12},
             {1161, K::PushButton, "Canc", 29, 2, 25, 12},
         }},
        {139, "", 0, 0, 345, 227, WS_POPUP | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
         {
             {1007, K::OwnerDrawButton, "&S", 20, 20, 66, 57},
             {1010, K::OwnerDrawButton, "&C", 100, 20, 66, 57},
             {1009, K::OwnerDrawButton, "&A", 180, 20, 66, 57},
             {1011, K::OwnerDrawButton, "&L", 260, 20, 66, 57},
             {1005, K::PushButton, "&Help", 220, 205, 50, 14},
             {IDCANCEL, K::DefPushButton, "E&xit", 280, 205, 50, 14},
         }},
    };
    return templates;
}

// Exists for its initialiser, which registers the templates before main starts. Everything in this
// file has internal linkage, so no other code can call it, and it takes effect only if its object
// file is linked into the program. The order relative to other files does not matter, because the
// registry is created on first use.
const bool g_registered = [] {
    // The reference is essential: registration stores the pointer, and the address of a loop copy
    // would dangle after each pass.
    for (const CDialogTemplate& t : DevTemplates())
        AfxRegisterDialogTemplate(&t);
    return true;
}();

} // namespace
