#pragma once
// Menus and accelerator tables as tables. A menu item is a command (id and
// text, "\t" before its accelerator's name), a separator or a pop-up with its
// own items.

#include "WinTypes.h"
#include "WinUser.h"

#include <vector>

struct CMenuItemTemplate {
    UINT id = 0;
    const char* text = "";
    UINT flags = MF_STRING;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    std::vector<CMenuItemTemplate> items;  // the pop-up's items

    [[nodiscard]] bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    [[nodiscard]] bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
};

struct CMenuTemplate {
    UINT id = 0;
    std::vector<CMenuItemTemplate> items;  // the bar's pop-ups, or a context menu's one pop-up
};

// One accelerator: a key (a virtual key with FVIRTKEY, else a character) with
// its shift state and the command it sends.
struct CAccelEntry {
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    UINT cmd = 0;
};

struct CAcceleratorTable {
    UINT id = 0;
    std::vector<CAccelEntry> entries;
};

// Helpers for tables that read like a resource script.
[[nodiscard]] CMenuItemTemplate MenuCommand(UINT id, const char* text, UINT flags = MF_STRING);
[[nodiscard]] CMenuItemTemplate MenuSeparator();
[[nodiscard]] CMenuItemTemplate MenuPopup(const char* text, std::vector<CMenuItemTemplate> items);

// Lookups; run-time registrations come before the built-in tables.
[[nodiscard]] const CMenuTemplate* AfxFindMenuTemplate(UINT id);
[[nodiscard]] const CAcceleratorTable* AfxFindAcceleratorTable(UINT id);
void AfxRegisterMenuTemplate(const CMenuTemplate* menu);
void AfxRegisterAcceleratorTable(const CAcceleratorTable* table);

const std::vector<CMenuTemplate>& StandardMenus();
const std::vector<CAcceleratorTable>& StandardAccelerators();
