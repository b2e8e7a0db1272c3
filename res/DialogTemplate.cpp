/*
 * Finds dialog templates by id and works out the window style of their controls. Lookups try a
 * registry of pointers first and then the built-in tables, so a registered template hides a
 * built-in one with the same id. The registry does not own what it points to.
 */
#include "DialogTemplate.h"

#include <map>

namespace {

std::map<UINT, const CDialogTemplate*>& RegisteredTemplates()
{
    // Created on first use, because other files register templates from their static initialisers,
    // possibly before this file's own have run.
    static std::map<UINT, const CDialogTemplate*> templates;
    return templates;
}

DWORD KindStyle(CtlKind kind)
{
    switch (kind) {
    case CtlKind::PushButton: return BS_PUSHBUTTON | WS_TABSTOP;
    case CtlKind::DefPushButton: return BS_DEFPUSHBUTTON | WS_TABSTOP;
    case CtlKind::OwnerDrawButton: return BS_OWNERDRAW | WS_TABSTOP;
    case CtlKind::CheckBox: return BS_AUTOCHECKBOX | WS_TABSTOP;
    case CtlKind::RadioButton: return BS_AUTORADIOBUTTON;
    case CtlKind::GroupBox: return BS_GROUPBOX;
    case CtlKind::LText: return SS_LEFT | WS_GROUP;
    case CtlKind::CText: return SS_CENTER | WS_GROUP;
    case CtlKind::RText: return SS_RIGHT | WS_GROUP;
    case CtlKind::Picture: return 0;
    case CtlKind::EditText: return ES_LEFT | WS_BORDER | WS_TABSTOP;
    case CtlKind::ListBox: return LBS_NOTIFY | WS_BORDER | WS_TABSTOP;
    case CtlKind::ComboBox: return WS_TABSTOP;
    case CtlKind::ScrollBar: return 0;
    case CtlKind::Custom: return WS_TABSTOP;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

} // namespace

const CDialogItemTemplate* CDialogTemplate::FindItem(UINT itemId) const
{
    for (const CDialogItemTemplate& item : items) {
        if (item.id == itemId)
            return &item;
    }
    return nullptr;
}

DWORD DialogItemStyle(const CDialogItemTemplate& item)
{
    // Removal comes last so that it can cancel bits from any source: a push button with notStyle
    // WS_VISIBLE keeps WS_CHILD and WS_TABSTOP but starts hidden.
    const DWORD style = WS_CHILD | WS_VISIBLE | KindStyle(item.kind) | item.style;
    return style & ~item.notStyle;
}

const CDialogTemplate* AfxFindDialogTemplate(UINT id)
{
    const auto& registered = RegisteredTemplates();
    if (auto it = registered.find(id); it != registered.end())
        return it->second;
    for (const CDialogTemplate& tmpl : StandardDialogTemplates()) {
        if (tmpl.id == id)
            return &tmpl;
    }
    return nullptr;
}

void AfxRegisterDialogTemplate(const CDialogTemplate* tmpl)
{
    if (tmpl)
        RegisteredTemplates()[tmpl->id] = tmpl;
}

// A built-in template with this id becomes visible to lookups again; an unknown id does nothing.
void AfxUnregisterDialogTemplate(UINT id) { RegisteredTemplates().erase(id); }
