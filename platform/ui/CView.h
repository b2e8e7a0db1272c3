#pragma once
// The view: a child window of the frame that shows its document and comes
// first in the command route (view, document, frame, application).
// CScrollView adds the window's scroll bars over a total size in pixels.

#include "CWnd.h"
#include "DefaultPrinter.h"

class CDocument;
class CFrameWnd;
class CDC;
class CPrintDialog;

// What one run of the print loop knows: the page range, the page being
// printed, the printer's device context and where the pages go.
class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    [[nodiscard]] UINT GetMinPage() const;
    [[nodiscard]] UINT GetMaxPage() const;
    [[nodiscard]] UINT GetFromPage() const;
    [[nodiscard]] UINT GetToPage() const;

    CPrintDialog* m_pPD;
    BOOL m_bDirect = FALSE;    // no print dialog: the default printer
    BOOL m_bPreview = FALSE;   // also no print dialog
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;
    // Made by DoPreparePrinting; owned by the print loop.
    CDC* m_pDC = nullptr;
    // The file the pages go to when the printer writes files (Windows form).
    CString m_strOutput;
    // The job's name in the printer's queue (the document's title when
    // empty) and the file a print to a file proposes (Windows form).
    CString m_strJobName;
    CString m_strDefaultFile;
    // How the print job ended, set before OnEndPrinting: 1 every page went
    // to the printer, -1 the job could not start or failed and was
    // abandoned, 0 no job was begun.
    int m_nJobResult = 0;
    // What the device and the print system said of the job.
    PrintJobOutcome m_jobOutcome;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    [[nodiscard]] CDocument* GetDocument() const { return m_pDocument; }
    [[nodiscard]] CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* pDC);
    virtual void OnPrepareDC(CDC* pDC);
    // The print loop's form; the default asks the one-argument form and ends
    // the run after page 1 when the range has no end.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);

    // The class library's print loop: OnPreparePrinting, OnBeginPrinting,
    // then OnPrepareDC and OnPrint for each page, then OnEndPrinting.
    virtual void OnFilePrint();
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The print dialog (unless direct or preview) and the printer's device
    // context; FALSE when cancelled or there is no printer.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    void OnPaint() override;
    void PostNcDestroy() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDocument* m_pDocument = nullptr;
};

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();

    // MM_TEXT only: sizes in pixels.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = SIZE{}, const SIZE& sizeLine = SIZE{});
    [[nodiscard]] CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT pt);
    [[nodiscard]] CSize GetTotalSize() const { return m_totalDev; }

    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnSize(UINT nType, int cx, int cy) override;
    // The wheel scrolls three lines a notch, down and up; with Shift across.
    // It goes through OnVScroll/OnHScroll like the bars.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;

protected:
    void UpdateBars();
    void ScrollBy(UINT nBar, UINT nSBCode, UINT nPos);

    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
};
