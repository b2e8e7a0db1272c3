// The program's accelerator tables.
#include "MenuTemplate.h"
#include "ResourceIds.h"

// The list is built on the first call, and later calls return the same object, so references to it
// and its entries stay good while the program runs.
const std::vector<CAcceleratorTable>& StandardAccelerators()
{
    // With FVIRTKEY the key is a virtual-key code, which for a letter is its capital; a lower-case
    // letter would mean another key. The modifier is part of the match: Shift+Delete cuts, while
    // Ctrl+Delete deletes. A command may have two entries, as undo has with Ctrl+Z and
    // Alt+Backspace.
    static const std::vector<CAcceleratorTable> tables = {
        {IDR_MAINFRAME,
         {
             {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
             {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
             {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
             {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
             {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
             {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
             {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
             {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
             {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
             {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
             {FVIRTKEY | FCONTROL, VK_DELETE, ID_EDIT_DELETE},
             {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
             {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
             {FVIRTKEY | FCONTROL, 'T', ID_EDIT_SELECT_ALL_TEXT},
             {FVIRTKEY | FCONTROL, 'A', ID_EDIT_SELECT_ALL_OBJECTS},
             {FVIRTKEY | FCONTROL, 'G', ID_EDIT_GROUP},
             {FVIRTKEY | FCONTROL, 'U', ID_EDIT_UNGROUP},
             {FVIRTKEY | FCONTROL, 'E', ID_EDIT_PAPER_STYLE},
             // View > Refresh Screen.
             {FVIRTKEY | FCONTROL, 'W', 32792},
         }},
    };
    return tables;
}
