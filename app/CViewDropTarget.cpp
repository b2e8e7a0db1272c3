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
    if (g_pMainFrame) {
        CString text;
        text.Format("%s dropped at %d, %d", LPCSTR(file.GetFileName()), int(screenPoint.x), int(screenPoint.y));
        g_pMainFrame->SetMessageText(text);
    }
}

int CViewDropTarget::GetLoadedPaperStyleCount() { return g_pMainView ? g_pMainView->m_nPaperStyles : 0; }

void CViewDropTarget::FocusView()
{
    if (g_pMainView)
        g_pMainView->SetFocus();
}
