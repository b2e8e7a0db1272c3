/*
 * Creates documents with their frames and views from runtime classes, and keeps a single document
 * that later opens reuse. OpenDocumentFile makes the document and frame on first use, then loads
 * or resets the document, and only then runs the frame's initial update, so the views start from
 * finished data. The document points back to its template through m_pDocTemplate and the single
 * template owns it through m_pOnlyDoc; both links must be cleared together when either side goes
 * away.
 */
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"
#include "StringTable.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // Without such a resource the strings stay empty and GetDocString returns FALSE for every
    // index.
    if (const char* s = AfxFindStringResource(nIDResource))
        m_strDocStrings = s;
}

CDocTemplate::~CDocTemplate() = default;

// Only unlinks the document, and only if it belongs to this template; it does not delete it.
void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (pDoc && pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::SaveAllModified() { return TRUE; }

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    // An object of another class is deleted here and gives nullptr. A document that is returned
    // belongs to the caller.
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    doc->m_pDocTemplate = this;
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    if (!m_pFrameClass)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // LoadFrame receives the document and view class through this context, so it has to be filled
    // before the call.
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame whose window was made deleted itself with it; one that
        // never got a window is still ours.
        if (!frame->m_hWnd)
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Fields are separated by newlines. In "Main\nDoc\nText", index 1 finds the newline at 4, starts
// at 5, ends at 8 and yields "Doc". A field that is absent or empty leaves rString empty and
// returns FALSE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int start = 0;
    for (int i = 0; i < int(index); ++i) {
        start = m_strDocStrings.Find('\n', start);
        if (start < 0)
            return FALSE;
        ++start;
    }
    const int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !rString.IsEmpty();
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc) {
        // The link is cut first so that the document does not point to a template under
        // destruction while it is deleted.
        m_pOnlyDoc->m_pDocTemplate = nullptr;
        delete m_pOnlyDoc;
        m_pOnlyDoc = nullptr;
    }
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Forgetting the document makes the next OpenDocumentFile create a new one and keeps the
    // destructor from deleting this one again.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

BOOL CSingleDocTemplate::SaveAllModified() { return !m_pOnlyDoc || m_pOnlyDoc->SaveModified(); }

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    bool created = false;
    if (doc) {
        // A refused save stops here, before the current document is touched.
        if (!doc->SaveModified())
            return nullptr;
    } else {
        doc = CreateNewDocument();
        if (!doc)
            return nullptr;
        m_pOnlyDoc = doc;
        created = true;
    }
    CFrameWnd* frame = nullptr;
    if (created) {
        frame = CreateNewFrame(doc, nullptr);
        if (!frame) {
            // The template drops its pointer before the deletion, so m_pOnlyDoc does not dangle
            // and a later call starts afresh.
            m_pOnlyDoc = nullptr;
            doc->m_pDocTemplate = nullptr;
            delete doc;
            return nullptr;
        }
        if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
    }
    // A null path means a new, empty document instead of a file.
    const BOOL ok = lpszPathName ? doc->OnOpenDocument(lpszPathName) : doc->OnNewDocument();
    if (!ok)
        return nullptr;
    if (!lpszPathName) {
        CString name;
        // String 61443 supplies the title when the template's strings name no document.
        if (!GetDocString(name, docName) || name.IsEmpty())
            name.LoadString(61443);
        doc->SetTitle(name);
    }
    // A reused document already has its frame, reached through its first view. If it has no view,
    // the initial update is skipped and the document is still returned.
    if (!frame) {
        POSITION pos = doc->GetFirstViewPosition();
        if (pos)
            frame = doc->GetNextView(pos)->GetParentFrame();
    }
    if (frame)
        InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
