// The printing dialogs: the instruction before each sheet, the two steps of
// the printer configuration, print alignment and card setup. They are added
// to the program's templates when the program starts.
#include "DialogTemplate.h"

namespace {

using K = CtlKind;
// This is the visible bit itself, and it hides a control only because it goes in the field after
// the style, which lists style bits the control does without. The fields are filled by position,
// so a hidden control with no style of its own still needs a 0 first: "&Apply" ends in "14, 0,
// kHidden". Without that 0 the bit would land in the style field and mean the opposite.
constexpr DWORD kHidden = WS_VISIBLE;

// The table is built on the first call and the same vector is returned on later ones. Because that
// first call comes from the registration below, the table is ready whatever order the program's
// files are initialised in. The vector is const, so it cannot grow and move its elements, and
// pointers to its templates stay valid until the program ends.
const std::vector<CDialogTemplate>& PrintTemplates()
{
    // Control ids have meaning only within their own dialog: 1028 is a text in 162, the ">>"
    // button in 279 and the "Right" choice in 335. Even a shared id can change sides, as 1014 is
    // "Left" in 279 but "Right" in 335. WS_GROUP on a radio button starts a new set that runs to
    // the next WS_GROUP, so the order of entries matters. The arrows of 279 are placed around "O"
    // at 246,32: "<<" is 20 to the left at 226, and "/\" is 16 above at 16. In 336 the standard
    // cancel id 2 belongs to "<<Previous".
    static const std::vector<CDialogTemplate> templates = {
        {162, "Print", 0, 0, 242, 156, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         "MS Sans Serif", 8,
         {
             {1028, K::LText, "Printing - Front of Card", 7, 14, 82, 10},
             {1152, K::LText, "Text line 2", 7, 33, 85, 38},
             {1202, K::OwnerDrawButton, "Button1", 101, 5, 111, 115},
             {1, K::DefPushButton, "&Print", 67, 136, 50, 14},
             {2, K::PushButton, "&Cancel", 123, 136, 50, 14},
             {1125, K::PushButton, "&Apply", 25, 78, 50, 14, 0, kHidden},
         }},
        {279, "Print Alignment", 0, 0, 302, 157, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         "MS Sans Serif", 8,
         {
             {1037, K::OwnerDrawButton, "Draw", 11, 10, 121, 114},
             {IDC_STATIC, K::GroupBox, "Fine Adjustments", 145, 7, 147, 63},
             {1029, K::OwnerDrawButton, "/\\", 246, 16, 20, 16},
             {1026, K::OwnerDrawButton, "<<", 226, 32, 20, 16},
             {1150, K::OwnerDrawButton, "O", 246, 32, 20, 16},
             {1028, K::OwnerDrawButton, ">>", 266, 32, 19, 16},
             {1027, K::OwnerDrawButton, "\\/", 246, 48, 20, 16},
             {IDC_STATIC, K::LText, "X:", 155, 26, 10, 8},
             {1147, K::EditText, "", 167, 24, 53, 12, ES_READONLY},
             {IDC_STATIC, K::LText, "Y:", 155, 47, 10, 8},
             {1025, K::EditText, "", 167, 45, 53, 12, ES_READONLY},
             {IDC_STATIC, K::GroupBox, "Horizontal Alignment", 145, 75, 60, 45, 0, kHidden},
             {1014, K::RadioButton, "Left", 150, 85, 40, 10, WS_GROUP, kHidden},
             {1015, K::RadioButton, "Center", 150, 95, 40, 10, 0, kHidden},
             {1016, K::RadioButton, "Right", 150, 105, 40, 10, 0, kHidden},
             {IDC_STATIC, K::GroupBox, "Vertical Alignment", 210, 75, 60, 45, 0, kHidden},
             {1171, K::RadioButton, "Top", 215, 85, 40, 10, WS_GROUP, kHidden},
             {1172, K::RadioButton, "Center", 215, 95, 40, 10, 0, kHidden},
             {1173, K::RadioButton, "Bottom", 215, 105, 40, 10, 0, kHidden},
             {IDC_STATIC, K::GroupBox, "Paper Position", 145, 120, 60, 30, 0, kHidden},
             {1169, K::RadioButton, "Face Up", 150, 128, 40, 10, WS_GROUP, kHidden},
             {1170, K::RadioButton, "Face Down", 150, 138, 40, 10, 0, kHidden},
             {1174, K::CheckBox, "Clockwise Rotation", 210, 128, 80, 10, WS_GROUP, kHidden},
             {1018, K::PushButton, "&Test Print...", 76, 130, 49, 14},
             {3, K::PushButton, "&Help", 19, 130, 50, 14},
             {1, K::DefPushButton, "&OK", 163, 130, 50, 14},
             {2, K::PushButton, "&Cancel", 218, 130, 50, 14},
         }},
        {335, "Configure Vellumore to Work with your Printer", 0, 0, 345, 162,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::LText, "1.Which way do you feed paper into your printer?", 7, 7, 170, 8},
             {1037, K::RadioButton, "Front", 20, 18, 40, 10, WS_GROUP | WS_TABSTOP},
             {1015, K::RadioButton, "Back", 70, 18, 40, 10},
             {IDC_STATIC, K::LText, "2. To which side of the feed tray do you align the paper?", 7, 35, 190, 8},
             {1026, K::RadioButton, "Left", 20, 46, 40, 10, WS_GROUP | WS_TABSTOP},
             {1193, K::RadioButton, "Center", 70, 46, 40, 10},
             {1028, K::RadioButton, "Right", 120, 46, 40, 10},
             {IDC_STATIC, K::LText, "3. For manual feed, which way does the paper face?", 7, 63, 180, 8},
             {1169, K::RadioButton, "Face up", 20, 74, 45, 10, WS_GROUP | WS_TABSTOP},
             {1170, K::RadioButton, "Face down", 70, 74, 50, 10},
             {IDC_STATIC, K::LText, "4. Perform Test 1:", 7, 93, 70, 8},
             {1218, K::PushButton, "&Test Print 1", 80, 90, 60, 14},
             {1217, K::LText, "4.  Which way does the text face?", 7, 112, 130, 8},
             {1014, K::RadioButton, "Right", 20, 123, 40, 10, WS_GROUP | WS_TABSTOP},
             {1016, K::RadioButton, "Left", 70, 123, 40, 10},
             {1202, K::OwnerDrawButton, "", 220, 7, 111, 115},
             {1155, K::PushButton, "&Help", 150, 141, 50, 14},
             {1, K::DefPushButton, "Next>>", 215, 141, 50, 14},
             {2, K::PushButton, "Cancel", 280, 141, 50, 14},
         }},
        {336, "Configure Vellumore to Work with your Printer", 0, 0, 345, 162,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
         {
             {IDC_STATIC, K::LText, "5. The page you just printed shows the words \"Top", 7, 7, 170, 8},
             {IDC_STATIC, K::LText, "of Page\" on it.", 7, 16, 170, 8},
             {IDC_STATIC, K::LText, "Re-insert this page into the feed tray so that", 7, 28, 170, 8},
             {IDC_STATIC, K::LText, "the side with \"Top of Page\" will be printed on", 7, 37, 170, 8},
             {IDC_STATIC, K::LText, "again.", 7, 46, 170, 8},
             {IDC_STATIC, K::LText, "6. Perform Test Print 2:", 7, 62, 90, 8},
             {1200, K::PushButton, "&Test Print 2", 100, 59, 60, 14},
             {IDC_STATIC, K::LText, "7. Choose the picture on the right which", 7, 80, 170, 8},
             {IDC_STATIC, K::LText, "best matches the new print out.", 7, 89, 170, 8},
             {IDC_STATIC, K::GroupBox, "Choose Picture", 178, 7, 160, 132},
             {1199, K::OwnerDrawButton, "", 189, 22, 56, 60, 0, kHidden},
             {1018, K::OwnerDrawButton, "", 234, 26, 36, 39, 0, kHidden},
             {1019, K::OwnerDrawButton, "", 258, 22, 56, 60, 0, kHidden},
             {1020, K::OwnerDrawButton, "", 182, 69, 36, 39, 0, kHidden},
             {1021, K::OwnerDrawButton, "", 233, 69, 36, 39, 0, kHidden},
             {1022, K::OwnerDrawButton, "", 284, 69, 36, 39, 0, kHidden},
             {1023, K::OwnerDrawButton, "", 189, 87, 56, 60, 0, kHidden},
             {1024, K::OwnerDrawButton, "", 233, 113, 36, 39, 0, kHidden},
             {1025, K::OwnerDrawButton, "", 258, 87, 56, 60, 0, kHidden},
             {2, K::DefPushButton, "<<&Previous", 150, 143, 50, 14},
             {1, K::PushButton, "&Finish", 215, 143, 50, 14},
             {1155, K::PushButton, "&Help", 280, 143, 50, 14},
         }},
        {345, "Card Setup", 0, 0, 186, 143, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         "MS Sans Serif", 8,
         {
             {1221, K::GroupBox, "Card Size When Folded", 13, 6, 156, 53},
             {IDC_STATIC, K::LText, "Width", 25, 21, 30, 8},
             {1214, K::EditText, "", 59, 19, 50, 12},
             {IDC_STATIC, K::LText, "Height", 25, 41, 30, 8},
             {1215, K::EditText, "", 59, 39, 50, 12},
             {1222, K::GroupBox, "Envelope Size", 14, 62, 155, 53},
             {IDC_STATIC, K::LText, "Width", 25, 77, 30, 8},
             {1216, K::EditText, "", 60, 75, 50, 12},
             {IDC_STATIC, K::LText, "Height", 25, 96, 30, 8},
             {1217, K::EditText, "", 59, 94, 50, 12},
             {1, K::DefPushButton, "OK", 34, 122, 50, 14},
             {2, K::PushButton, "Cancel", 99, 122, 50, 14},
         }},
    };
    // Returned by reference on purpose: a copy would die after the registration loop, and the
    // addresses taken there would point at freed templates.
    return templates;
}

// Nothing reads this constant; it exists so that its initialiser runs the registration during
// start-up, before main. Since no other file can name anything in this one, the object file has to
// be linked in explicitly. If a linker dropped it from a library as unreferenced, the five
// printing dialogs would simply be absent from the registered templates, with no error at build
// time.
const bool g_registered = [] {
    // The loop variable must stay a reference. Registration takes a pointer, and &t is then the
    // address of the element inside the static table. With a plain CDialogTemplate t, each pass
    // would hand over the address of a temporary copy that is gone by the next pass.
    for (const CDialogTemplate& t : PrintTemplates())
        AfxRegisterDialogTemplate(&t);
    // The value only gives the constant something to hold; it does not report whether the
    // registrations succeeded.
    return true;
}();

} // namespace
