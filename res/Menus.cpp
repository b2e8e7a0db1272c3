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
                       }),
             MenuPopup("&Insert",
                       {
                           MenuCommand(32997, "&Sentiments..."),
                       }),
             MenuPopup("&Help",
                       {
                           MenuCommand(ID_HELP_INDEX, "&Index"),
                           MenuCommand(ID_HELP_USING, "&Using Help"),
                           MenuSeparator(),
                           MenuCommand(ID_APP_ABOUT, "&About Vellumore 2.0..."),
                       }),
         }},
    };
    return menus;
}
