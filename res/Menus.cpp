// The program's menus. A later part adds its commands to the pop-up they
// belong to; the update handlers of the commands decide what is enabled.
#include "MenuTemplate.h"
#include "ResourceIds.h"

const std::vector<CMenuTemplate>& StandardMenus()
{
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
                           MenuCommand(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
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
                       }),
             MenuPopup("&Insert",
                       {
                           MenuCommand(ID_INSERT_TEXT, "&Text"),
                           MenuCommand(ID_INSERT_SHAPE_TEXT, "S&hape Text"),
                           MenuCommand(ID_INSERT_CLIPART, "&Clip-Art"),
                           MenuCommand(ID_INSERT_SYMBOL, "&Symbol..."),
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
                           MenuCommand(ID_TEXT_EFFECTS_CMD, "Text Effects..."),
                           MenuCommand(ID_EDIT_ELEMENT, "Edit"),
                           MenuSeparator(),
                           MenuPopup("Align",
                                     {
                                         MenuCommand(ID_ALIGN_LEFT, "Left"),
                                         MenuCommand(ID_ALIGN_TOP, "Top"),
                                         MenuCommand(ID_ALIGN_RIGHT, "Right"),
                                         MenuCommand(ID_ALIGN_BOTTOM, "Bottom"),
                                     }),
                           MenuPopup("Center",
                                     {
                                         MenuCommand(ID_CENTER_PAGE, "Page"),
                                         MenuCommand(ID_CENTER_HORIZONTAL, "Horizontal"),
                                         MenuCommand(ID_CENTER_VERTICAL, "Vertical"),
                                     }),
                           MenuPopup("Draw Order",
                                     {
                                         MenuCommand(ID_BRING_TO_FRONT, "Bring to &Front"),
                                         MenuCommand(ID_SEND_TO_BACK, "Send to &Back"),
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
                           MenuCommand(ID_PREFERENCES, "Pre&ferences..."),
                       }),
             MenuPopup("Guide",
                       {
                           MenuCommand(ID_REMOVE_GUIDELINE, "Remove Guideline"),
                           MenuCommand(ID_REMOVE_ALL_GUIDELINES, "Remove All Guidelines"),
                       }),
         }},
    };
    return menus;
}
