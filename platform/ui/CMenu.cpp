/*
 * Keeps a menu as a tree of items and turns that tree into Qt menus on request. Loading and
 * editing calls change only the tree; the Qt actions copy text, id and state when they are built,
 * so a later edit shows only after another build. Each built pop-up runs the update handlers when
 * it is about to open, and these write their answers straight to the Qt actions, not back to the
 * tree. A chosen action sends WM_COMMAND to the owner window, while a tracked pop-up returns or
 * posts the chosen id itself.
 */
#include "CMenu.h"
#include "CCmdUI.h"
#include "CUiSeam.h"
#include "CWnd.h"
#include "CWndWidget.h"
#include "MenuTemplate.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// Set on command actions only. Separators and submenu entries lack it, so reading it from them
// gives 0, which the update code takes as "no command".
const char* const kIdProperty = "vm_cmdid";

} // namespace

CMenuItemCmdUI::CMenuItemCmdUI(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) {}

void CMenuItemCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    m_action->setEnabled(bOn != 0);
}

// The first non-zero state makes the item checkable, and it stays checkable when later unchecked;
// a plain item given 0 stays plain. Any non-zero value, 2 as well as 1, shows as checked.
void CMenuItemCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    m_action->setCheckable(nCheck != 0 || m_action->isCheckable());
    m_action->setChecked(nCheck != 0);
}

void CMenuItemCmdUI::SetText(LPCSTR lpszText)
{
    CCmdUI::SetText(lpszText);
    m_action->setText(AfxToQt(lpszText));
}

// Example: with nFirstID 100 and texts "a", "b", "c", this item shows "a", and new actions with
// ids 101 and 102 follow it. The ids are not limited to nLastID, so the caller must pass no more
// texts than the range holds, or the next call won't recognise the surplus as part of the run.
void CMenuItemCmdUI::ReplaceRun(UINT nFirstID, UINT nLastID, const std::vector<CString>& texts)
{
    // The run starts at this item; items of the same id range after it are
    // the previous run and go.
    const auto actions = m_menu->actions();
    const int at = int(actions.indexOf(m_action));
    QAction* before = nullptr;
    // The old run ends at the first action whose id is outside the range; a separator reads as id
    // 0 and so ends it too. That action becomes the insertion point. If none is found, before
    // stays null and Qt appends at the end.
    for (int i = at + 1; i < actions.size(); ++i) {
        const UINT id = actions[i]->property(kIdProperty).toUInt();
        if (id < nFirstID || id > nLastID) {
            before = actions[i];
            break;
        }
        m_menu->removeAction(actions[i]);
        // Deletion is deferred because AfxUpdateMenu may be walking a list taken earlier that
        // still holds these pointers.
        actions[i]->deleteLater();
    }
    if (texts.empty()) {
        m_action->setText(m_action->property("vm_placeholder").isValid()
                              ? m_action->property("vm_placeholder").toString()
                              : m_action->text());
        m_action->setEnabled(false);
        m_action->setVisible(true);
        return;
    }
    // The menu table's text is saved once, before the first run overwrites it. Without the check,
    // a second call would save a run text as the placeholder, and an empty list could no longer
    // bring the original back.
    if (!m_action->property("vm_placeholder").isValid())
        m_action->setProperty("vm_placeholder", m_action->text());
    m_action->setVisible(true);
    m_action->setEnabled(true);
    m_action->setText(AfxToQt(texts[0]));
    // Run items send their command to the same window as the first item, whose handle BuildMenu
    // stored in this property.
    const QVariant owner = m_action->property("vm_owner");
    for (size_t i = 1; i < texts.size(); ++i) {
        auto* action = new QAction(AfxToQt(texts[i]), m_menu);
        const UINT id = nFirstID + UINT(i);
        action->setProperty(kIdProperty, id);
        action->setProperty("vm_run", true);
        QPointer<QWidget> target = static_cast<QWidget*>(owner.value<void*>());
        QObject::connect(action, &QAction::triggered, action, [target, id]() {
            if (CWnd* w = CWnd::FromHandlePermanent(target))
                w->SendMessage(WM_COMMAND, MAKELONG(WORD(id), 0), 0);
        });
        m_menu->insertAction(before, action);
    }
}

void AfxUpdateMenu(QMenu* menu, CCmdTarget* pTarget, BOOL bAutoMenuEnable)
{
    if (!menu || !pTarget)
        return;
    // This is a copy of the list, so ReplaceRun can add and remove actions during the loop.
    // Actions it adds are not visited in this pass; those from an earlier pass are skipped by
    // their vm_run mark.
    const auto actions = menu->actions();
    UINT index = 0;
    for (QAction* action : actions) {
        const UINT id = action->property(kIdProperty).toUInt();
        if (action->isSeparator() || action->menu() || id == 0) {
            ++index;
            continue;
        }
        // Items a run added are updated with their first item.
        if (action->property("vm_run").toBool()) {
            ++index;
            continue;
        }
        CMenuItemCmdUI ui(menu, action);
        ui.m_nID = id;
        ui.m_nIndex = index++;
        ui.DoUpdate(pTarget, bAutoMenuEnable);
    }
}

CMenu::~CMenu() = default;

// The template is looked up before anything is cleared, so an unknown id returns FALSE and leaves
// the current menu as it was.
BOOL CMenu::LoadMenu(UINT nIDResource)
{
    const CMenuTemplate* t = AfxFindMenuTemplate(nIDResource);
    if (!t)
        return FALSE;
    m_items.clear();
    for (const CMenuItemTemplate& item : t->items)
        AddFromTemplate(item);
    m_bValid = TRUE;
    return TRUE;
}

// Recurses through nested pop-ups. The rest of the class tells a pop-up by its popup pointer, not
// by a flag.
void CMenu::AddFromTemplate(const CMenuItemTemplate& t)
{
    Item item;
    item.id = t.id;
    item.text = t.text;
    item.flags = t.flags;
    if (t.IsPopup()) {
        item.popup = std::make_unique<CMenu>();
        item.popup->m_bValid = TRUE;
        for (const CMenuItemTemplate& child : t.items)
            item.popup->AddFromTemplate(child);
    }
    m_items.push_back(std::move(item));
}

BOOL CMenu::CreateMenu()
{
    m_items.clear();
    m_bValid = TRUE;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::DestroyMenu()
{
    m_items.clear();
    m_bValid = FALSE;
    return TRUE;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (nPos < 0 || nPos >= int(m_items.size()))
        return UINT(-1);
    const Item& item = m_items[size_t(nPos)];
    if (item.popup)
        return UINT(-1);
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

// The returned menu still belongs to this one. It stays at its address when items are added around
// it, but goes when its item is removed or the menu is cleared.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (nPos < 0 || nPos >= int(m_items.size()))
        return nullptr;
    return m_items[size_t(nPos)].popup.get();
}

CMenu::Item* CMenu::FindItem(UINT nID, UINT nFlags)
{
    return const_cast<Item*>(static_cast<const CMenu*>(this)->FindItem(nID, nFlags));
}

// By position, only this level is searched. By id the search goes depth first into pop-ups, and
// the first match wins; separators and pop-up entries never match an id. The pointer is good only
// until the item list it points into changes.
const CMenu::Item* CMenu::FindItem(UINT nID, UINT nFlags) const
{
    if (nFlags & MF_BYPOSITION)
        return nID < m_items.size() ? &m_items[nID] : nullptr;
    for (const Item& item : m_items) {
        if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == nID)
            return &item;
        if (item.popup) {
            if (const Item* found = item.popup->FindItem(nID, nFlags))
                return found;
        }
    }
    return nullptr;
}

// An item not found empties rString and returns 0, the same result as an item without text.
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const Item* item = FindItem(nIDItem, nFlags);
    rString = item ? item->text : CString();
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    const Item* item = FindItem(nID, nFlags);
    return item ? item->flags : UINT(-1);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem)
{
    Item item;
    item.id = nIDNewItem;
    item.text = lpszNewItem;
    item.flags = nFlags;
    m_items.push_back(std::move(item));
    return TRUE;
}

// The items move into a new menu owned by this one. The caller's object stays usable but empty, so
// later changes to it don't reach the appended pop-up. A null pPopup gives an empty pop-up.
BOOL CMenu::AppendMenu(UINT nFlags, CMenu* pPopup, LPCSTR lpszNewItem)
{
    Item item;
    item.text = lpszNewItem;
    item.flags = nFlags | MF_POPUP;
    item.popup = std::make_unique<CMenu>();
    if (pPopup) {
        item.popup->m_items = std::move(pPopup->m_items);
        pPopup->m_items.clear();
    }
    item.popup->m_bValid = TRUE;
    m_items.push_back(std::move(item));
    return TRUE;
}

// Inserts before the item found, or at the end if there is none: with three items, position 5
// appends. Unlike FindItem, a search by id stays on this level.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem)
{
    size_t at = m_items.size();
    if (nFlags & MF_BYPOSITION) {
        if (nPosition < m_items.size())
            at = nPosition;
    } else {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].id == nPosition && !m_items[i].popup) {
                at = i;
                break;
            }
        }
    }
    Item item;
    item.id = nIDNewItem;
    item.text = lpszNewItem;
    // MF_BYPOSITION only says how to read nPosition, so it is not kept as item state.
    item.flags = nFlags & ~MF_BYPOSITION;
    m_items.insert(m_items.begin() + long(at), std::move(item));
    return TRUE;
}

// The flags are replaced as a whole, so a check mark or grayed state is lost unless nFlags repeats
// it.
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, LPCSTR lpszNewItem)
{
    Item* item = FindItem(nPosition, nFlags);
    if (!item)
        return FALSE;
    item->id = nIDNewItem;
    item->text = lpszNewItem;
    item->flags = nFlags & ~MF_BYPOSITION;
    return TRUE;
}

// By id, pop-ups are searched depth first as well; by position, only this level. Removing a pop-up
// entry destroys its whole subtree.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        const bool hit = (nFlags & MF_BYPOSITION) ? i == nPosition : (m_items[i].id == nPosition && !m_items[i].popup);
        if (hit) {
            m_items.erase(m_items.begin() + long(i));
            return TRUE;
        }
        if (!(nFlags & MF_BYPOSITION) && m_items[i].popup && m_items[i].popup->RemoveMenu(nPosition, nFlags))
            return TRUE;
    }
    return FALSE;
}

// nEnable carries both the lookup mode and the new state. For a checked, grayed item, passing 0
// with its id returns MF_GRAYED and leaves only the check mark.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    Item* item = FindItem(nIDEnableItem, nEnable);
    if (!item)
        return UINT(-1);
    const UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    Item* item = FindItem(nIDCheckItem, nCheck);
    if (!item)
        return UINT(-1);
    const UINT old = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return old;
}

void CMenu::BuildMenu(QMenu* menu, CWnd* pOwner)
{
    for (const Item& item : m_items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        if (item.popup) {
            QMenu* sub = menu->addMenu(AfxToQt(item.text));
            item.popup->BuildMenu(sub, pOwner);
            continue;
        }
        QAction* action = menu->addAction(AfxToQt(item.text));
        action->setProperty(kIdProperty, item.id);
        action->setProperty("vm_owner", QVariant::fromValue<void*>(pOwner ? pOwner->m_hWnd : nullptr));
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const UINT id = item.id;
        // The guarded pointer becomes null when the widget is destroyed, so an action that
        // outlives its window doesn't use a dead handle.
        QPointer<QWidget> owner = pOwner ? pOwner->m_hWnd : nullptr;
        QObject::connect(action, &QAction::triggered, action, [owner, id]() {
            if (CWnd* w = CWnd::FromHandlePermanent(owner))
                w->SendMessage(WM_COMMAND, MAKELONG(WORD(id), 0), 0);
        });
    }
    // Each time the pop-up opens, the update handlers decide its items.
    QPointer<QWidget> owner = pOwner ? pOwner->m_hWnd : nullptr;
    // Nested pop-ups get their own connection through the recursion above, so each level is
    // updated as it opens. Using the menu as context ends the connection with it.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, owner]() {
        if (CWnd* w = CWnd::FromHandlePermanent(owner))
            AfxUpdateMenu(menu, w, TRUE);
    });
}

void CMenu::BuildMenuBar(QMenuBar* bar, CWnd* pOwner)
{
    // Clearing first keeps a rebuild from adding the entries twice.
    bar->clear();
    for (const Item& item : m_items) {
        if (item.popup) {
            QMenu* menu = bar->addMenu(AfxToQt(item.text));
            item.popup->BuildMenu(menu, pOwner);
            continue;
        }
        if (item.flags & MF_SEPARATOR)
            continue;
        QAction* action = bar->addAction(AfxToQt(item.text));
        action->setProperty(kIdProperty, item.id);
        const UINT id = item.id;
        QPointer<QWidget> owner = pOwner ? pOwner->m_hWnd : nullptr;
        QObject::connect(action, &QAction::triggered, action, [owner, id]() {
            if (CWnd* w = CWnd::FromHandlePermanent(owner))
                w->SendMessage(WM_COMMAND, MAKELONG(WORD(id), 0), 0);
        });
    }
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    CSeamRequest request;
    request.kind = SeamKind::PopupMenu;
    request.pDialog = pWnd;
    int chosen = 0;
    // If the seam answers, no menu is shown and its answer is treated as the chosen command id.
    if (!CUiSeam::Answer(request, chosen)) {
        QMenu menu;
        // No owner is passed, because the choice is read from the action exec returns and
        // delivered below. This also means the update handlers must be run here explicitly, from
        // pWnd.
        BuildMenu(&menu, nullptr);
        if (pWnd)
            AfxUpdateMenu(&menu, pWnd, TRUE);
        QAction* action = menu.exec(QPoint(x, y));
        chosen = action ? int(action->property(kIdProperty).toUInt()) : 0;
    }
    // With this flag the caller gets the id, or 0 if the menu was dismissed, and nothing is
    // posted. Otherwise the command is posted, so it runs after this call returns, and the result
    // only says whether something was chosen.
    if (nFlags & TPM_RETURNCMD)
        return chosen;
    if (chosen && pWnd)
        pWnd->PostMessage(WM_COMMAND, MAKELONG(WORD(chosen), 0), 0);
    return chosen != 0;
}
