/*
 * Holds a document's state and offers virtual hooks for new, open, save and close. Views are
 * walked by taking GetFirstViewPosition and passing it to GetNextView until it becomes null. The
 * base hooks let everything go ahead, so a derived class overrides those where it has data to
 * load, store or ask about.
 */
#pragma once
// The document: its title and path, the modified flag, its views, and the
// questions the frame asks before it closes.

#include "CCmdTarget.h"
#include "CPtrList.h"
#include "CString.h"

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    [[nodiscard]] const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    [[nodiscard]] const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    [[nodiscard]] virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    [[nodiscard]] CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    [[nodiscard]] POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual BOOL SaveModified();
    void Serialize(CArchive& ar) override;
    virtual void OnChangedViewList();
    void UpdateFrameCounts() {}

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Null while no template is attached; the destructor and OnCmdMsg both test for that.
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    // Plain pointers that are not owned; GetNextView casts each to CView, so only AddView fills
    // the list.
    CPtrList m_viewList;
};
