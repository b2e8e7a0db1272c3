// The dialogs of the new-card wizard, the card rack's occasion page, the
// open-saved-card dialog and the card preview. They are added to the
// program's templates when the program starts.
#include "DialogTemplate.h"

namespace {

// DS_SETFONT goes with the face name and point size that each template gives after its style.
// Under Win32 rules a template's font counts when this bit is set, and dialog units are measured
// from that font.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// WS_CHILD replaces the popup and frame bits because a page lives inside another window. In a
// property sheet the page's caption is the text of its tab, which is why a child keeps WS_CAPTION.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_SETFONT;
// ES_WANTRETURN makes Enter start a new line in the verse; without it Enter would go to the
// dialog's default button. The preview adds ES_READONLY to the same bits.
constexpr DWORD kVerse = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
using K = CtlKind;

// The vector is a local static, so it is built on the first call and lives until the program ends.
// That lets the initialiser of g_registered call this function without depending on the order in
// which namespace variables are set up.
const std::vector<CDialogTemplate>& WizardTemplates()
{
    // A template gives id, caption, rectangle, style, font and then its controls; a control gives
    // id, kind, text and rectangle. Two optional values may follow, so a 0 must hold the style's
    // place when just the last one is given. Control ids have a meaning inside their own template
    // alone: 1014 is Exit in 314, a fold in 315 and a design place in 317. Rectangles may overlap
    // on purpose, as 1178 and 1037 do in 319.
    static const std::vector<CDialogTemplate> templates = {
        // The opening choice of the new-card wizard.
        {314, "Choose a Card Type", 0, 0, 285, 239, kModal, "MS Sans Serif", 8,
         {
             {1038, K::OwnerDrawButton, "Choose From Ready Made Cards", 8, 21, 130, 136},
             {1037, K::OwnerDrawButton, "Construct Your Own Card", 146, 21, 130, 136},
             {1017, K::OwnerDrawButton, "Open Cards You Have Saved", 72, 166, 134, 44},
             {IDCANCEL, K::OwnerDrawButton, "<<Back", 16, 219, 49, 14, 0, WS_VISIBLE},
             {1014, K::PushButton, "&Exit", 214, 218, 51, 14},
             {IDOK, K::PushButton, "OK", 14, 165, 50, 14, 0, WS_VISIBLE},
             {1155, K::PushButton, "&Help", 115, 218, 49, 14},
             {IDC_STATIC, K::LText, "Choose the type of card you wish to create:", 8, 7, 141, 10},
         }},
        // The card type: the folds on regular paper and on card stock.
        {315, "Choose Card Type", 0, 0, 368, 210, kModal, "MS Sans Serif", 8,
         {
             {1211, K::GroupBox, "Cards You Can Print On Regular Paper", 9, 7, 213, 163},
             {1176, K::OwnerDrawButton, "F.F. - Portrait", 16, 20, 95, 68},
             {1014, K::OwnerDrawButton, "F.F.- Landscape", 117, 20, 95, 68},
             {1016, K::OwnerDrawButton, "Traditional", 16, 94, 95, 68},
             {1213, K::OwnerDrawButton, "Half Fold", 117, 94, 95, 68},
             {1212, K::GroupBox, "Cards You Can Print on Card Stock", 229, 7, 132, 163},
             {1018, K::OwnerDrawButton, "Preprinted", 247, 20, 95, 68},
             {1015, K::OwnerDrawButton, "Preprinted", 247, 94, 95, 68},
             {IDCANCEL, K::OwnerDrawButton, "<< Back", 8, 176, 37, 29},
             {1155, K::DefPushButton, "&Help", 159, 183, 49, 14},
             {1017, K::PushButton, "Exit", 240, 176, 37, 31, 0, WS_VISIBLE},
             {IDOK, K::PushButton, "OK", 279, 191, 50, 14, 0, WS_VISIBLE},
         }},
        // One occasion of the card rack: eight design places, the front
        // picture with its fitting area, and the two verses.
        {317, "Occasion", 0, 0, 320, 187, kPage, "MS Sans Serif", 8,
         {
             {1177, K::OwnerDrawButton, "", 8, 8, 70, 80},
             {1015, K::OwnerDrawButton, "", 8, 98, 70, 80},
             {1014, K::OwnerDrawButton, "", 85, 8, 70, 80},
             {1017, K::OwnerDrawButton, "", 85, 98, 70, 80},
             {1018, K::OwnerDrawButton, "", 162, 8, 70, 80},
             {1020, K::OwnerDrawButton, "", 162, 98, 70, 80},
             {1019, K::OwnerDrawButton, "", 240, 8, 70, 80},
             {1021, K::OwnerDrawButton, "", 240, 98, 70, 80},
             {1037, K::OwnerDrawButton, "", 147, 6, 136, 174, 0, WS_VISIBLE},
             {1178, K::OwnerDrawButton, "", 129, 6, 183, 174, 0, WS_VISIBLE},
             {1038, K::EditText, "", 8, 44, 113, 49, kVerse, WS_VISIBLE | WS_TABSTOP},
             {1219, K::LText, "Front of Card", 9, 35, 55, 7, 0, WS_VISIBLE},
             {1220, K::LText, "Inside of Card", 8, 99, 88, 7, 0, WS_VISIBLE},
             {1205, K::EditText, "", 8, 108, 112, 49, kVerse, WS_VISIBLE | WS_TABSTOP},
         }},
        // Open a saved card: the list of the type's files and a preview.
        {318, "Select Greeting Cards", 0, 0, 345, 226, kModal, "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::LText, "&Saved Greeting Cards:", 8, 8, 120, 9},
             {1136, K::ListBox, "", 8, 19, 120, 150, LBS_SORT | LBS_NOTIFY | WS_VSCROLL},
             {1003, K::PushButton, "&Browse...", 8, 176, 55, 14},
             {1018, K::GroupBox, "Preview", 136, 8, 201, 182},
             {1027, K::OwnerDrawButton, "", 146, 19, 181, 164},
             {1026, K::GroupBox, "Create New Project", 8, 150, 120, 40, 0, WS_VISIBLE},
             {1012, K::OwnerDrawButton, "", 40, 160, 50, 24, 0, WS_VISIBLE},
             {IDCANCEL, K::OwnerDrawButton, "<< Back", 8, 198, 40, 24},
             {IDOK, K::DefPushButton, "&OK", 230, 203, 50, 14},
             {1155, K::PushButton, "&Help", 287, 203, 50, 14, 0, WS_VISIBLE},
         }},
        // A larger picture of a ready-made card with its verses.
        {319, "Preview", 0, 0, 405, 238, kModal, "MS Sans Serif", 8,
         {
             {1219, K::LText, "Front of Card", 8, 8, 120, 9},
             {1038, K::EditText, "", 8, 19, 130, 80, kVerse | ES_READONLY},
             {1220, K::LText, "Inside of Card", 8, 106, 120, 9},
             {1205, K::EditText, "", 8, 117, 130, 80, kVerse | ES_READONLY},
             {1178, K::OwnerDrawButton, "", 146, 8, 251, 200, 0, WS_VISIBLE},
             {1037, K::OwnerDrawButton, "", 146, 8, 251, 200},
             {1017, K::PushButton, "&Open", 8, 215, 50, 14, 0, WS_VISIBLE},
             {IDCANCEL, K::DefPushButton, "&OK", 347, 215, 50, 14},
         }},
    };
    return templates;
}

// The lambda runs while the program's namespace variables are initialised, so the templates are
// registered before main begins. Nothing else refers to this variable, so the object file itself
// has to be linked in for the registration to happen.
const bool g_registered = [] {
    // The loop variable must stay a reference: the address of the vector's own element is
    // registered, and the address of a copy would dangle after its turn of the loop.
    for (const CDialogTemplate& t : WizardTemplates())
        AfxRegisterDialogTemplate(&t);
    // The value exists to give the variable an initialiser; the work is the loop's side effect.
    return true;
}();

} // namespace
