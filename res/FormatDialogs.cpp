// The Preferences, Personal Information and picture-box (about box)
// dialogs. They are added to the program's templates when the program starts.
#include "DialogTemplate.h"

namespace {

using K = CtlKind;

// The table is built on the first call and then stays in place until the program ends. That
// lifetime matters because the start-up loop below registers the address of each element, not a
// copy.
const std::vector<CDialogTemplate>& FormatTemplates()
{
    // Control rows are positional, so a row that ends in WS_VISIBLE has to write the 0 before it.
    // Ids need to be unique only within one dialog: 1019 is a combo box in 168 and a group box in
    // 181. A combo box's height includes its dropped list, which is why 1022 at y 65 with height
    // 50 reaches 115, past its group's bottom edge at 84. In 146 the address field has
    // ES_WANTRETURN so that Enter starts a new line instead of pressing OK. The OK button of 181
    // has id 2, the standard cancel id, so it reports IDCANCEL.
    static const std::vector<CDialogTemplate> templates = {
        {168, "Preferences", 0, 0, 275, 126, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::GroupBox, "Desktop Color", 7, 7, 120, 40},
             {1148, K::OwnerDrawButton, "", 15, 21, 50, 16},
             {1151, K::PushButton, "&Default", 72, 22, 48, 14},
             {IDC_STATIC, K::GroupBox, "Unit of Measurement", 7, 52, 120, 32},
             {1022, K::ComboBox, "", 15, 65, 104, 50, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
             {IDC_STATIC, K::GroupBox, "Snap to Grid", 135, 7, 80, 77},
             {1077, K::CheckBox, "&On", 143, 20, 60, 10},
             {IDC_STATIC, K::LText, "Width", 143, 35, 30, 8},
             {1019, K::ComboBox, "", 143, 45, 64, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
             {IDC_STATIC, K::LText, "Height", 143, 59, 30, 8},
             {1082, K::ComboBox, "", 143, 69, 64, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
             {1079, K::CheckBox, "Allow Sound", 7, 90, 60, 10, 0, WS_VISIBLE},
             {1125, K::CheckBox, "Show Printable Area", 7, 102, 80, 10, 0, WS_VISIBLE},
             {1124, K::CheckBox, "Warn on missing clipart", 90, 90, 95, 10, 0, WS_VISIBLE},
             {IDC_STATIC, K::LText, "Guideline Snap Distance:", 90, 104, 80, 8, 0, WS_VISIBLE},
             {1101, K::EditText, "", 172, 102, 40, 12, ES_AUTOHSCROLL, WS_VISIBLE},
             {1, K::DefPushButton, "&OK", 222, 7, 46, 14},
             {2, K::PushButton, "&Cancel", 222, 25, 46, 14},
         }},
        {146, "Personal Information", 0, 0, 272, 204, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::GroupBox, "Description", 7, 4, 258, 30},
             {IDC_STATIC, K::LText, "Enter your name and the information for your company.", 14, 13, 240, 8},
             {IDC_STATIC, K::LText, "You may leave fields blank.", 14, 22, 240, 8},
             {IDC_STATIC, K::RText, "Your Name:", 7, 42, 58, 8},
             {1036, K::EditText, "", 68, 40, 140, 12, ES_AUTOHSCROLL},
             {IDC_STATIC, K::RText, "Title:", 7, 58, 58, 8},
             {1028, K::EditText, "", 68, 56, 140, 12, ES_AUTOHSCROLL},
             {IDC_STATIC, K::RText, "Company Name:", 7, 74, 58, 8},
             {1029, K::EditText, "", 68, 72, 140, 12, ES_AUTOHSCROLL},
             {IDC_STATIC, K::RText, "Address:", 7, 90, 58, 8},
             {1030, K::EditText, "", 68, 88, 140, 30, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL},
             {IDC_STATIC, K::RText, "Phone:", 7, 124, 58, 8},
             {1031, K::EditText, "", 68, 122, 140, 12, ES_AUTOHSCROLL},
             {IDC_STATIC, K::RText, "Phone 2:", 7, 140, 58, 8},
             {1032, K::EditText, "", 68, 138, 140, 12, ES_AUTOHSCROLL},
             {IDC_STATIC, K::RText, "Fax:", 7, 156, 58, 8},
             {1033, K::EditText, "", 68, 154, 140, 12, ES_AUTOHSCROLL},
             {IDC_STATIC, K::RText, "E-Mail/Internet:", 7, 172, 58, 8},
             {1034, K::EditText, "", 68, 170, 140, 12, ES_AUTOHSCROLL},
             {IDC_STATIC, K::RText, "Message:", 7, 188, 58, 8},
             {1035, K::EditText, "", 68, 186, 140, 12, ES_AUTOHSCROLL},
             {1, K::DefPushButton, "&OK", 216, 40, 50, 14},
             {2, K::PushButton, "&Cancel", 216, 58, 50, 14},
             {1155, K::PushButton, "&Help", 216, 76, 50, 14},
         }},
        {181, "", 0, 0, 317, 259, WS_POPUP | WS_VISIBLE | WS_BORDER | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
         {
             {1019, K::GroupBox, "", 7, 7, 303, 215},
             {2, K::DefPushButton, "&OK", 133, 238, 50, 14},
             {1002, K::CheckBox, "Display Quick Tips", 7, 240, 90, 10},
         }},
    };
    return templates;
}

// Initialising this constant runs the lambda during static initialisation, which is how the
// templates get registered without any call from other code. The unnamed namespace lets other
// files use the same name for their own constant.
const bool g_registered = [] {
    // The loop variable must stay a reference. With a copy, &t would be the address of a local
    // that is gone after each pass, and the registered pointer would dangle.
    for (const CDialogTemplate& t : FormatTemplates())
        AfxRegisterDialogTemplate(&t);
    return true;
}();

} // namespace
