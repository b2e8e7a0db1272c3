// The Go to page dialog of the editing view's page commands. It is added to
// the program's templates when the program starts.
#include "DialogTemplate.h"

namespace {

using K = CtlKind;

const std::vector<CDialogTemplate>& NavigationTemplates()
{
    static const std::vector<CDialogTemplate> templates = {
        {196, "Go to page", 0, 0, 150, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::LText, "Page Number:", 7, 9, 50, 8},
             {1047, K::EditText, "", 60, 7, 30, 12, ES_AUTOHSCROLL},
             {1, K::DefPushButton, "&OK", 100, 6, 44, 14},
             {2, K::PushButton, "&Cancel", 100, 26, 44, 14},
         }},
    };
    return templates;
}

const bool g_registered = [] {
    for (const CDialogTemplate& t : NavigationTemplates())
        AfxRegisterDialogTemplate(&t);
    return true;
}();

} // namespace
