/*
 * Ties a document to its views and, through them, to the frames that show it. Each view holds a
 * pointer back to the document, which AddView sets and RemoveView and the destructor clear. A new
 * path runs through SetPathName to SetTitle, which has the views' frames rebuild their captions.
 * The new, open and save handlers here manage contents, path and modified flag only; reading and
 * writing data is left to overrides.
 */
#include "CDocument.h"
#include "CDocTemplate.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // A view that outlives the document must not keep a pointer to it, so the links go before the
    // template is told.
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* view = GetNextView(pos);
        view->m_pDocument = nullptr;
    }
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* view = GetNextView(pos);
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
    }
}

// The title becomes the part after the last backslash: "C:\docs\a.txt" gives "a.txt", and a path
// without one is the title whole.
void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    CString title = m_strPathName;
    const int slash = title.ReverseFind('\\');
    if (slash >= 0)
        title = title.Mid(slash + 1);
    SetTitle(title);
    if (bAddToMRU) {
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(lpszPathName);
    }
}

void CDocument::AddView(CView* pView)
{
    if (!pView)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    if (POSITION pos = m_viewList.Find(pView))
        m_viewList.RemoveAt(pos);
    // Only a link to this document is cleared; a view already given to another keeps its own.
    if (pView && pView->m_pDocument == this)
        pView->m_pDocument = nullptr;
}

CView* CDocument::GetNextView(POSITION& rPosition) const { return static_cast<CView*>(m_viewList.GetNext(rPosition)); }

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* view = GetNextView(pos);
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName)
{
    DeleteContents();
    SetPathName(lpszPathName);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The frames go with their views; the document goes last.
    POSITION pos = GetFirstViewPosition();
    // Destroying a frame can take views out of the list, so the frames are gathered before the
    // first one goes.
    std::vector<CFrameWnd*> frames;
    while (pos) {
        CView* view = GetNextView(pos);
        if (CFrameWnd* frame = view->GetParentFrame())
            frames.push_back(frame);
    }
    DeleteContents();
    for (CFrameWnd* frame : frames)
        frame->DestroyWindow();
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

BOOL CDocument::SaveModified() { return TRUE; }

void CDocument::Serialize(CArchive&) {}

void CDocument::OnChangedViewList() {}

// Own handlers come first, then the template; without one the command stays unhandled.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (DispatchOwnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
