// The program's dialog templates. Each entry lists the controls in tab
// order, with places in dialog units of the template's font.
#include "DialogTemplate.h"

const std::vector<CDialogTemplate>& StandardDialogTemplates()
{
    using K = CtlKind;
    static const std::vector<CDialogTemplate> templates = {
        // The start-up picture: a borderless pop-up covered by one
        // owner-drawn button; the dialog sizes both to the picture.
        {106, "OSTREL", 0, 0, 333, 253, WS_POPUP | DS_SETFONT, "MS Sans Serif", 8,
         {
             {1008, K::OwnerDrawButton, "OSTREL", 0, 0, 333, 253},
         }},
        {344, "Fill In Blank", 0, 0, 186, 95,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
         {
             {IDOK, K::DefPushButton, "OK", 24, 75, 50, 14},
             {IDCANCEL, K::PushButton, "Cancel", 87, 75, 50, 14},
             {1209, K::LText, "Question", 12, 13, 158, 20},
             {1210, K::EditText, "", 12, 46, 158, 12, ES_AUTOHSCROLL},
         }},
        {369, "Select Meaning", 0, 0, 159, 178,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
         {
             {IDOK, K::DefPushButton, "&OK", 22, 155, 50, 14},
             {IDCANCEL, K::PushButton, "&Cancel", 82, 155, 50, 14},
             {1006, K::ListBox, "", 17, 41, 124, 103, LBS_NOTIFY | WS_VSCROLL},
             {IDC_STATIC, K::LText,
              "The word you selected has several definitions.  Please choose the intended meaning.",
              17, 7, 124, 27},
         }},
    };
    return templates;
}
