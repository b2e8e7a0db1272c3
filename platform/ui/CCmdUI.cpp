/*
 * Records what an update handler asks for one item and, when none decides, enables the item by
 * whether its command has a handler.
 */
#include "CCmdUI.h"
#include "CCmdTarget.h"

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) { m_nCheck = nCheck; }

void CCmdUI::SetText(LPCSTR lpszText)
{
    m_bTextSet = true;
    m_pszText = lpszText;
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    if (!pTarget || m_nID == 0)
        return;
    // Cleared first, so that an Enable from an earlier round is not taken for this one.
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (handled || m_bEnableChanged || !bDisableIfNoHandler)
        return;
    AFX_CMDHANDLERINFO info;
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
}
