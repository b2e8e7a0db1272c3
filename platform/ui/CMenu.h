#pragma once
// Menus: a menu bar or pop-up built from a menu table of res/ (or by
// AppendMenu), with the item states the update handlers set. The menu is a
// plain tree; the window that shows it builds Qt menus from it, asks the
// update handlers each time a pop-up opens, and sends the chosen command.

#include "CCmdUI.h"
#include "CString.h"
#include "WinUser.h"

#include <memory>
#include <vector>

struct CMenuItemTemplate;
class CWnd;
class CCmdTarget;
class QMenu;
class QMenuBar;
class QAction;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL LoadMenu(UINT nIDResource);
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    [[nodiscard]] BOOL IsValid() const { return m_bValid; }

    [[nodiscard]] UINT GetMenuItemCount() const { return UINT(m_items.size()); }
    // The command id at that place; 0 for a separator, -1 for a pop-up.
    [[nodiscard]] UINT GetMenuItemID(int nPos) const;
    [[nodiscard]] CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    [[nodiscard]] UINT GetMenuState(UINT nID, UINT nFlags) const;

    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    BOOL AppendMenu(UINT nFlags, CMenu* pPopup, LPCSTR lpszNewItem);  // takes the pop-up over
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return RemoveMenu(nPosition, nFlags); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

    // Shows the pop-up at a screen point; the chosen command goes to pWnd
    // (or is returned with TPM_RETURNCMD). Through the seam first.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Qt menus of this tree; the commands go to pTarget's window.
    void BuildMenuBar(QMenuBar* bar, CWnd* pOwner);
    void BuildMenu(QMenu* menu, CWnd* pOwner);

    struct Item {
        UINT id = 0;
        CString text;
        UINT flags = MF_STRING;
        std::unique_ptr<CMenu> popup;
    };
    [[nodiscard]] const std::vector<Item>& Items() const { return m_items; }

private:
    void AddFromTemplate(const CMenuItemTemplate& item);
    Item* FindItem(UINT nID, UINT nFlags);
    [[nodiscard]] const Item* FindItem(UINT nID, UINT nFlags) const;

    std::vector<Item> m_items;
    BOOL m_bValid = FALSE;
};

// The update request of a menu item; it can also replace the item by a run
// of items with consecutive ids (the recent-file list does).
class CMenuItemCmdUI : public CCmdUI {
public:
    CMenuItemCmdUI(QMenu* menu, QAction* action);
    void Enable(BOOL bOn) override;
    void SetCheck(int nCheck) override;
    void SetText(LPCSTR lpszText) override;
    // This item shows texts[0] and items nFirstID + 1... follow it; an empty
    // list leaves the item as its menu table gave it, disabled.
    void ReplaceRun(UINT nFirstID, UINT nLastID, const std::vector<CString>& texts);

private:
    QMenu* m_menu;
    QAction* m_action;
};

// Runs the update handlers for every command item of the pop-up, routed
// from pTarget, and applies their answers to the Qt menu.
void AfxUpdateMenu(QMenu* menu, CCmdTarget* pTarget, BOOL bAutoMenuEnable);
