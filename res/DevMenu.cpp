// The developer's copy of the main menu: the program's menu bar with the
// "&Dev Only" pop-up after it. The program never loads it; it records which
// developer commands exist and how they were listed.
#include "MenuTemplate.h"
#include "ResourceIds.h"

const CMenuTemplate& DeveloperMainMenu()
{
    static const CMenuTemplate menu = [] {
        CMenuTemplate copy{IDR_MAINFRAME, {}};
        for (const CMenuTemplate& m : StandardMenus())
            if (m.id == IDR_MAINFRAME)
                copy = m;
        copy.items.push_back(MenuPopup("&Dev Only", {
            MenuCommand(32798, "Add Template..."),
            MenuCommand(32863, "Edit Paper Style..."),
            MenuCommand(32989, "Generate Paper Database"),
            MenuCommand(33003, "Export Paper Bases"),
            MenuCommand(33006, "Import Paper Bases"),
            MenuSeparator(),
            MenuCommand(32927, "Fix Databases", MF_STRING | MF_GRAYED),
            MenuCommand(33003, "Fixit", MF_STRING | MF_GRAYED),
            MenuCommand(33001, "Gen Land", MF_STRING | MF_GRAYED),
            MenuCommand(32928, "AutoTest", MF_STRING | MF_GRAYED),
            MenuCommand(32929, "Make Stamps", MF_STRING | MF_GRAYED),
            MenuCommand(32965, "Show Field Names", MF_STRING | MF_GRAYED),
            MenuSeparator(),
            MenuCommand(32966, "Show Printing Project"),
            MenuCommand(32967, "Show Regular Project"),
        }));
        return copy;
    }();
    return menu;
}
