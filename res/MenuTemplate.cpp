/*
 * Builds menu items for nested table initialisers and finds menus and accelerator tables by id. A
 * lookup tries the map of registered pointers first and then scans the built-in tables, so a
 * registration hides a built-in table with the same id.
 */
#include "MenuTemplate.h"

#include <map>
#include <utility>

namespace {

// Created on first use, so static initialisers in other files can register whatever order they run
// in.
std::map<UINT, const CMenuTemplate*>& RegisteredMenus()
{
    static std::map<UINT, const CMenuTemplate*> menus;
    return menus;
}

std::map<UINT, const CAcceleratorTable*>& RegisteredAccelerators()
{
    static std::map<UINT, const CAcceleratorTable*> tables;
    return tables;
}

} // namespace

CMenuItemTemplate MenuCommand(UINT id, const char* text, UINT flags)
{
    CMenuItemTemplate item;
    item.id = id;
    item.text = text;
    item.flags = flags;
    return item;
}

CMenuItemTemplate MenuSeparator()
{
    CMenuItemTemplate item;
    item.flags = MF_SEPARATOR;
    return item;
}

CMenuItemTemplate MenuPopup(const char* text, std::vector<CMenuItemTemplate> items)
{
    CMenuItemTemplate item;
    item.text = text;
    item.flags = MF_POPUP;
    item.items = std::move(items);
    return item;
}

const CMenuTemplate* AfxFindMenuTemplate(UINT id)
{
    const auto& registered = RegisteredMenus();
    if (auto it = registered.find(id); it != registered.end())
        return it->second;
    for (const CMenuTemplate& menu : StandardMenus()) {
        if (menu.id == id)
            return &menu;
    }
    return nullptr;
}

const CAcceleratorTable* AfxFindAcceleratorTable(UINT id)
{
    const auto& registered = RegisteredAccelerators();
    if (auto it = registered.find(id); it != registered.end())
        return it->second;
    for (const CAcceleratorTable& table : StandardAccelerators()) {
        if (table.id == id)
            return &table;
    }
    return nullptr;
}

// Keeps just the pointer, so the template must outlive its use; a repeated id replaces the earlier
// entry, and null is ignored.
void AfxRegisterMenuTemplate(const CMenuTemplate* menu)
{
    if (menu)
        RegisteredMenus()[menu->id] = menu;
}

void AfxRegisterAcceleratorTable(const CAcceleratorTable* table)
{
    if (table)
        RegisteredAccelerators()[table->id] = table;
}
