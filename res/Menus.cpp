// The program's menus. A later part adds its commands to the pop-up they
// belong to; the update handlers of the commands decide what is enabled.
#include "MenuTemplate.h"
#include "ResourceIds.h"

namespace {
// Commands of the element and paper menus that other parts of the view
// handle, by their numbers.
constexpr UINT kTextEffects = 32856;
// Used twice, in the File menu and in the Paper context menu, so both items send the same command.
// The prompt and tool tip in res/FormatStrings.cpp are registered under the same number, 32859,
// and have to change along with it.
constexpr UINT kPreferences = 32859;
// Removes one guideline, so it is offered just in the Guide context menu. The Format menu has no
// matching item, since it offers the command for all guidelines instead.
constexpr UINT kRemoveGuideline = 32868;
// The Guide context menu uses this name, but the Format menu writes 32869 directly. A new number
// has to be entered in both places, or the two items would send different commands.
constexpr UINT kRemoveAllGuidelines = 32869;
// The three centring commands run from 32877 to 32879 in the order page, horizontal, vertical. The
// Element context menu uses the names, while the Center pop-up of the Format menu repeats the
// numbers, so the two lists must be kept in step by hand.
constexpr UINT kCenterPage = 32877;
constexpr UINT kCenterHorizontal = 32878;
constexpr UINT kCenterVertical = 32879;
// The four alignment commands run from 32880 to 32883 in the order left, top, right, bottom, which
// is also their order in both menus. As with centring, the Format menu spells out the numbers: its
// "&Left" is 32880, the same command as the Element menu's "Left".
constexpr UINT kAlignLeft = 32880;
constexpr UINT kAlignTop = 32881;
constexpr UINT kAlignRight = 32882;
constexpr UINT kAlignBottom = 32883;
// The two draw order commands, 32884 and 32885, follow directly after the alignment block. They
// too appear by name in the Element context menu and by number under Format, so an edit here
// reaches just the context menu.
constexpr UINT kBringToFront = 32884;
constexpr UINT kSendToBack = 32885;
// The element property sheet of the editing view.
constexpr UINT kTextEffectsCommand = kTextEffects;
// The View menu's display aids and Format/Font.
constexpr UINT kViewRulers = 32774;
// By its prompt in res/FormatStrings.cpp this shows or hides the guidelines. It is separate from
// 32867, which adds guidelines at the margins, and from 32868 and 32869, which remove them.
constexpr UINT kViewGuidelines = 32775;
constexpr UINT kViewPrintableArea = 32776;
// The prompt registered for 32895 speaks of snap to grid, while the menu label says just "Gri&ds".
// Both texts belong to this one command, so a change in what it does affects the two files.
constexpr UINT kViewGrids = 32895;
constexpr UINT kViewClipartBar = 32896;
constexpr UINT kViewObjectOutlines = 32897;
constexpr UINT kViewNavigatorBar = 32916;
constexpr UINT kViewBackground = 32917;
// This number lies apart from the display aids above, and its item is the last one in the Format
// menu rather than part of View.
constexpr UINT kFormatFont = 32962;
// The View menu's zoom levels and its repaint of everything.
constexpr UINT kZoomFitTo = 32780;
// The zoom commands run from 32780 to 32783 in menu order: fit, 75%, 100%, 150%. Their labels need
// different access keys within the pop-up, so "&100%" takes the 1 and "1&50%" marks the 5 instead.
constexpr UINT kZoom75 = 32781;
constexpr UINT kZoom100 = 32782;
constexpr UINT kZoom150 = 32783;
// The "Ctrl+W" after the tab in this command's label is display text and does not make the key
// work. The key needs an entry in an accelerator table whose cmd is 32792, and the label has to be
// edited separately if that key changes.
constexpr UINT kRefreshScreen = 32792;
} // namespace

// Supplies the menus that AfxFindMenuTemplate falls back on when no registered template has the
// wanted id. That lookup scans from the front and stops at the first match, so a second entry here
// with the same id would not be found. The vector is const and lives until the program ends, which
// keeps the element addresses handed out by the lookup valid.
const std::vector<CMenuTemplate>& StandardMenus()
{
    // The first template is the main menu bar and the second holds three context menus. MenuPopup
    // leaves a pop-up's id at 0, so these can be told apart just by position or title: Element is
    // 0, Paper is 1 and Guide is 2, and reordering them changes what a position means. Items start
    // enabled and unchecked, except for "Recent File", which starts grayed. In a label, "&" marks
    // the access key and a tab sets off the shortcut text. The whole tree is built once, on the
    // first call.
    static const std::vector<CMenuTemplate> menus = {
        {IDR_MAINFRAME,
         {
             MenuPopup("&File",
                       {
                           MenuCommand(ID_FILE_NEW, "&New Card...\tCtrl+N"),
                           MenuCommand(ID_FILE_OPEN, "&Open Card...\tCtrl+O"),
                           MenuCommand(ID_FILE_SAVE, "&Save\tCtrl+S"),
                           MenuCommand(ID_FILE_SAVE_AS, "Save &As..."),
                           MenuSeparator(),
                           MenuCommand(ID_FILE_PRINT, "&Print...\tCtrl+P"),
                           MenuCommand(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
                           MenuCommand(ID_PRINTER_CONFIGURATION, "Printer &Configuration..."),
                           MenuCommand(ID_PRINT_ALIGN, "Print A&lign..."),
                           MenuCommand(kPreferences, "Pre&ferences..."),
                           MenuSeparator(),
                           MenuCommand(ID_FILE_MRU_FILE1, "Recent File", MF_GRAYED),
                           MenuSeparator(),
                           MenuCommand(ID_APP_EXIT, "E&xit"),
                       }),
             MenuPopup("&Edit",
                       {
                           MenuCommand(ID_EDIT_UNDO, "&Undo\tCtrl+Z"),
                           MenuSeparator(),
                           MenuCommand(ID_EDIT_CUT, "Cu&t\tCtrl+X"),
                           MenuCommand(ID_EDIT_COPY, "&Copy\tCtrl+C"),
                           MenuCommand(ID_EDIT_PASTE, "&Paste\tCtrl+V"),
                           MenuCommand(ID_EDIT_DELETE, "De&lete\tCtrl+DEL"),
                           MenuCommand(ID_EDIT_DUPLICATE, "&Duplicate"),
                           MenuSeparator(),
                           MenuCommand(ID_EDIT_SELECT_ALL_TEXT, "Select &all Text\tCtrl+T"),
                           MenuCommand(ID_EDIT_SELECT_ALL_OBJECTS, "Select &all &Objects\tCtrl+A"),
                           MenuSeparator(),
                           MenuCommand(ID_EDIT_GROUP, "&Group\tCtrl+G"),
                           MenuCommand(ID_EDIT_UNGROUP, "U&ngroup\tCtrl+U"),
                           MenuSeparator(),
                           MenuCommand(ID_EDIT_SAVE_AS_SYMBOL, "&Save As Symbol..."),
                       }),
             MenuPopup("&View",
                       {
                           MenuPopup("Card Panel",
                                     {
                                         MenuCommand(ID_CARD_FRONT, "&Front"),
                                         MenuCommand(ID_CARD_INSIDE, "&Inside"),
                                         MenuCommand(ID_CARD_BACK, "&Back"),
                                         MenuCommand(ID_CARD_ENVELOPE, "&Envelope"),
                                     }),
                           MenuPopup("&Zoom",
                                     {
                                         MenuCommand(kZoomFitTo, "&Fit To"),
                                         MenuCommand(kZoom75, "&75%"),
                                         MenuCommand(kZoom100, "&100%"),
                                         MenuCommand(kZoom150, "1&50%"),
                                     }),
                           MenuCommand(kRefreshScreen, "Re&fresh Screen\tCtrl+W"),
                           MenuSeparator(),
                           MenuCommand(kViewBackground, "&Background"),
                           MenuCommand(kViewNavigatorBar, "&Navigator Bar"),
                           MenuCommand(kViewGuidelines, "&Guidelines"),
                           MenuCommand(kViewGrids, "Gri&ds"),
                           MenuCommand(kViewPrintableArea, "&Printable Area"),
                           MenuCommand(kViewObjectOutlines, "Object &Outlines"),
                           MenuCommand(kViewClipartBar, "Clipart Bar"),
                           MenuCommand(kViewRulers, "&Rulers"),
                       }),
             MenuPopup("&Insert",
                       {
                           MenuCommand(ID_INSERT_TEXT, "&Text"),
                           MenuCommand(ID_INSERT_SHAPE_TEXT, "S&hape Text"),
                           MenuCommand(ID_INSERT_CLIPART, "&Clip-Art"),
                           MenuCommand(ID_INSERT_SYMBOL, "&Symbol..."),
                           MenuCommand(32997, "S&entiments..."),
                       }),
             MenuPopup("Forma&t",
                       {
                           MenuPopup("&Align",
                                     {
                                         MenuCommand(32880, "&Left"),
                                         MenuCommand(32881, "&Top"),
                                         MenuCommand(32882, "&Right"),
                                         MenuCommand(32883, "&Bottom"),
                                     }),
                           MenuPopup("&Center",
                                     {
                                         MenuCommand(32877, "&Page"),
                                         MenuCommand(32878, "&Horizontal"),
                                         MenuCommand(32879, "&Vertical"),
                                     }),
                           MenuPopup("&Draw Order",
                                     {
                                         MenuCommand(32884, "Bring to &Front"),
                                         MenuCommand(32885, "Send to &Back"),
                                     }),
                           MenuSeparator(),
                           MenuCommand(32867, "Add &Guidelines at Margins"),
                           MenuCommand(32869, "&Remove All Guidelines"),
                           MenuSeparator(),
                           MenuCommand(kTextEffectsCommand, "&Text Effects..."),
                           MenuCommand(ID_CARD_SETUP, "Card Set&up..."),
                           MenuSeparator(),
                           MenuCommand(kFormatFont, "&Font"),
                       }),
             MenuPopup("&Help",
                       {
                           MenuCommand(ID_HELP_INDEX, "&Index"),
                           MenuCommand(ID_HELP_USING, "&Using Help"),
                           MenuSeparator(),
                           MenuCommand(ID_APP_ABOUT, "&About Vellumore 2.0..."),
                       }),
         }},
        // The view's context menus: for elements, for the paper, for a guide.
        {IDR_CONTEXT_MENUS,
         {
             MenuPopup("Element",
                       {
                           MenuCommand(ID_EDIT_UNDO, "Undo"),
                           MenuCommand(ID_EDIT_CUT, "Cut"),
                           MenuCommand(ID_EDIT_COPY, "Copy"),
                           MenuCommand(ID_EDIT_DELETE, "Delete"),
                           MenuCommand(ID_EDIT_DUPLICATE, "Duplicate"),
                           MenuCommand(ID_EDIT_PASTE, "Paste"),
                           MenuSeparator(),
                           MenuCommand(kTextEffects, "Text Effects..."),
                           MenuCommand(ID_EDIT_ELEMENT, "Edit"),
                           MenuSeparator(),
                           MenuPopup("Align",
                                     {
                                         MenuCommand(kAlignLeft, "Left"),
                                         MenuCommand(kAlignTop, "Top"),
                                         MenuCommand(kAlignRight, "Right"),
                                         MenuCommand(kAlignBottom, "Bottom"),
                                     }),
                           MenuPopup("Center",
                                     {
                                         MenuCommand(kCenterPage, "Page"),
                                         MenuCommand(kCenterHorizontal, "Horizontal"),
                                         MenuCommand(kCenterVertical, "Vertical"),
                                     }),
                           MenuPopup("Draw Order",
                                     {
                                         MenuCommand(kBringToFront, "Bring to &Front"),
                                         MenuCommand(kSendToBack, "Send to &Back"),
                                     }),
                           MenuSeparator(),
                           MenuCommand(ID_EDIT_GROUP, "Group"),
                           MenuCommand(ID_EDIT_UNGROUP, "Ungroup"),
                       }),
             MenuPopup("Paper",
                       {
                           MenuCommand(ID_EDIT_UNDO, "Undo"),
                           MenuCommand(ID_EDIT_PASTE, "Paste"),
                           MenuSeparator(),
                           MenuPopup("Insert",
                                     {
                                         MenuCommand(ID_INSERT_TEXT, "Text"),
                                         MenuCommand(ID_INSERT_SHAPE_TEXT, "Shape Text"),
                                         MenuCommand(ID_INSERT_CLIPART, "&Clip-Art"),
                                         MenuSeparator(),
                                         MenuCommand(ID_INSERT_SYMBOL, "Symbol..."),
                                     }),
                           MenuSeparator(),
                           MenuCommand(kPreferences, "Pre&ferences..."),
                       }),
             MenuPopup("Guide",
                       {
                           MenuCommand(kRemoveGuideline, "Remove Guideline"),
                           MenuCommand(kRemoveAllGuidelines, "Remove All Guidelines"),
                       }),
         }},
    };
    // This has to be returned by reference. AfxFindMenuTemplate gives its callers the address of
    // an element, and with a returned copy that address would point into a vector destroyed when
    // the loop ends.
    return menus;
}
