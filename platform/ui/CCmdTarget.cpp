/*
 * Keeps a table of command handlers and routes a command or update request to the newest entry
 * matching its code and id. It also counts nested wait cursor requests, so that only the outermost
 * pair sets and restores the cursor.
 */
#include "CCmdTarget.h"
#include "CCmdUI.h"

#include <QApplication>
#include <QCursor>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

void CCmdTarget::AddEntry(int nCode, UINT nFirst, UINT nLast, std::function<void(UINT)> fn)
{
    m_entries.push_back(Entry{nCode, nFirst, nLast, std::move(fn), {}});
}

void CCmdTarget::AddUpdateEntry(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> fn)
{
    m_entries.push_back(Entry{CN_UPDATE_COMMAND_UI, nFirst, nLast, {}, std::move(fn)});
}

BOOL CCmdTarget::DispatchOwnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Later entries belong to the more derived class, which overrides its base.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        // Both ends of the range count: 100 to 102 matches 100, 101 and 102.
        if (it->nCode != nCode || nID < it->nFirst || nID > it->nLast)
            continue;
        // With pHandlerInfo set this is only a query: it reports the target and runs no handler.
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        if (nCode == CN_UPDATE_COMMAND_UI) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            if (!pCmdUI)
                return FALSE;
            // Cleared before the call, so only a handler that sets it again passes the request to
            // an older entry.
            pCmdUI->m_bContinueRouting = FALSE;
            it->onUpdate(pCmdUI);
            // A handler may say that it did not decide after all.
            if (pCmdUI->m_bContinueRouting)
                continue;
            return TRUE;
        }
        // Copy: the handler may destroy this object (a dialog that closes).
        auto fn = it->onCommand;
        fn(nID);
        return TRUE;
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return DispatchOwnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCmdTarget::BeginWaitCursor()
{
    if (m_nWaitCursor++ == 0 && qApp)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CCmdTarget::EndWaitCursor()
{
    if (m_nWaitCursor == 0)
        return;
    // After two begins, the first end leaves 1 and keeps the cursor; the second restores it.
    if (--m_nWaitCursor == 0 && qApp)
        QApplication::restoreOverrideCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    // Replaces the current override instead of stacking another, so one restore is still enough.
    if (m_nWaitCursor > 0 && qApp)
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}
