#pragma once
// The update request for one user-interface item of a command: a menu item,
// a tool-bar button, a status-bar pane or a dialog control. The update
// handler of the command says whether it is enabled, checked and what it
// reads; the item type decides how that shows.

#include "WinTypes.h"

class CCmdTarget;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the route that starts at pTarget; when no update handler decided
    // and bDisableIfNoHandler is set, the item is disabled unless some
    // command handler exists for it (the frame's automatic menu enabling).
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    // The last state asked for, for items that only record it (and tests).
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    bool m_bTextSet = false;
    const char* m_pszText = nullptr;
};
