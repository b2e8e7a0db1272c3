/*
 * Passes the thumbnail lists' choices on to the main view through one shared object. Each choice
 * is recorded and counted first, so the record grows even when no view exists.
 */
#include "CViewDropTarget.h"

#include "CMainFrame.h"
#include "CMainView.h"

CViewDropTarget& ViewDropTarget()
{
    static CViewDropTarget target;
    return target;
}

void CViewDropTarget::SetPaperStyle(int n)
{
    m_nLastPaper = n;
    ++m_nDrops;
    if (g_pMainView)
        g_pMainView->SetPaperStyle(n);
}

void CViewDropTarget::DropClipart(const CFilename& file, CPoint screenPoint)
{
    m_fnLastDrop = file;
    m_ptLastDrop = screenPoint;
    ++m_nDrops;
    if (g_pMainView) {
        // The view takes non-const pointers, so it gets local copies.
        CFilename picture = file;
        POINT point = screenPoint;
        g_pMainView->DropClipart(&picture, &point);
    }
}

int CViewDropTarget::GetLoadedPaperStyleCount() { return g_pMainView ? g_pMainView->m_nPaperStyles : 0; }

void CViewDropTarget::FocusView()
{
    if (g_pMainView)
        g_pMainView->SetFocus();
}
