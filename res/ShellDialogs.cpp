// The dialog bars of the main frame: the two rulers and the two side bars.
// They are added to the program's templates when the program starts.
#include "DialogTemplate.h"

namespace {

constexpr DWORD kBarStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
using K = CtlKind;

const std::vector<CDialogTemplate>& ShellTemplates()
{
    static const std::vector<CDialogTemplate> templates = {
        // The horizontal ruler across the frame, and the vertical one beside the view.
        {142, "", 0, 0, 864, 13, kBarStyle, "MS Sans Serif", 8, {}},
        {182, "", 0, 0, 14, 600, kBarStyle, "MS Sans Serif", 8, {}},
        // The clip-art side bar.
        {130, "Clipart", 0, 0, 60, 235, kBarStyle, "MS Sans Serif", 8,
         {
             {32778, K::PushButton, "Clip Art", 0, 0, 30, 15},
             {32903, K::PushButton, "Cards", 30, 0, 30, 15},
             {1003, K::PushButton, "Browse...", 5, 20, 50, 12, 0, WS_VISIBLE},
             {1004, K::PushButton, "NOT USED", 5, 184, 50, 12, 0, WS_VISIBLE},
             {32915, K::PushButton, "Browse...", 5, 201, 50, 12},
         }},
        // The paper side bar.
        {195, "Card Backgrounds", 0, 0, 60, 235, kBarStyle, "MS Sans Serif", 8,
         {
             {32778, K::PushButton, "Clip Art", 0, 0, 30, 15},
             {32903, K::PushButton, "Cards", 30, 0, 30, 15},
             {32914, K::ComboBox, "Paper Source", 5, 20, 50, 73, CBS_DROPDOWNLIST | WS_VSCROLL},
             {1004, K::PushButton, "NOT USED", 5, 184, 50, 12, 0, WS_VISIBLE},
             {32915, K::PushButton, "Order Cards...", 5, 201, 50, 12},
         }},
    };
    return templates;
}

const bool g_registered = [] {
    for (const CDialogTemplate& t : ShellTemplates())
        AfxRegisterDialogTemplate(&t);
    return true;
}();

} // namespace
