/*
 * Draws a document in a window, prints it page by page and scrolls it. Painting and printing share
 * OnPrepareDC and OnDraw, so one drawing routine serves both. OnFilePrint holds one CPrintInfo for
 * the whole job: DoPreparePrinting fills in its DC and output file, then the page loop runs
 * between OnBeginPrinting and OnEndPrinting. CScrollView keeps its position in the scroll bars
 * alone, and line, page, thumb and wheel moves all end in ScrollToPosition, which clamps and
 * repaints.
 */
#include "CView.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CPrintDialog.h"
#include "MessageBox.h"
#include "CDC.h"
#include "CPaintDC.h"
#include "DefaultPrinter.h"
#include "ResourceIds.h"
#include "WinPath.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    SetMinPage(1);
    // 0xFFFF stands for an unknown end; OnPrepareDC tests for this value.
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    // The print info owns both the DC and the dialog.
    delete m_pDC;
    delete m_pPD;
}

// Page numbers are kept in 16 bits, so 65536 would be stored as 0.
void CPrintInfo::SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = WORD(nMinPage); }
void CPrintInfo::SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = WORD(nMaxPage); }
UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }
UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }

UINT CPrintInfo::GetFromPage() const
{
    // The dialog's range counts only while PD_PAGENUMS is set; otherwise the job runs from the
    // minimum to the maximum page.
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nToPage : GetMaxPage();
}

// As on the platform, a view maps File > Print to OnFilePrint itself.
CView::CView() = default;

CView::~CView()
{
    // Document and frame must let go of the view here, before they could use a deleted object.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* w = GetParent(); w; w = w->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
        // The search stops at a top-level window: what lies beyond it is an owner, not a frame
        // that contains the view.
        if (!w->m_hWnd || w->m_hWnd->isWindow())
            break;
    }
    return nullptr;
}

void CView::OnDraw(CDC*) {}

void CView::OnPrepareDC(CDC*) {}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The version without print info runs first, so an override of it serves the screen and the
    // printer. With the default maximum, page 1 passes the test below and page 2 clears the flag,
    // which ends the loop in OnFilePrint before another StartPage.
    OnPrepareDC(pDC);
    // A range without an end prints one page.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF && pInfo->m_nCurPage != 1)
        pInfo->m_bContinuePrinting = FALSE;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    // The printer is read again as each print starts (the system's default
    // may have changed, or the print system started since).
    if (!RefreshDefaultPrinter()) {
        AfxMessageBox(kPrintSystemSilentText, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!HasDefaultPrinter())
        return FALSE;
    // Direct printing and preview go on without the dialog.
    if (!pInfo->m_bDirect && !pInfo->m_bPreview) {
        pInfo->m_pPD->m_pd.Flags &= ~PD_PRINTSETUP;
        // The job name comes first, then the document's title; with neither, the name stays empty.
        pInfo->m_pPD->m_strDocName = pInfo->m_strJobName.IsEmpty() && m_pDocument ? m_pDocument->GetTitle()
                                                                                   : pInfo->m_strJobName;
        pInfo->m_pPD->m_strDefaultFile = pInfo->m_strDefaultFile;
        if (pInfo->m_pPD->DoModal() != IDOK)
            return FALSE;
        // An output file set earlier by the caller stays when the dialog names none.
        if (!pInfo->m_pPD->m_strPrintToFile.IsEmpty())
            pInfo->m_strOutput = pInfo->m_pPD->m_strPrintToFile;
    }
    // Made only after the dialog, whose choices change the default printer's settings. Deleting
    // the old DC lets the same info be prepared twice without a leak.
    delete pInfo->m_pDC;
    pInfo->m_pDC = new CDC;
    // A document that goes to a file takes the file's geometry.
    const BOOL made = pInfo->m_strOutput.IsEmpty() ? pInfo->m_pDC->CreatePrinterDC()
                                                   : pInfo->m_pDC->CreatePrintToFileDC();
    if (!made) {
        delete pInfo->m_pDC;
        pInfo->m_pDC = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint()
{
    CPrintInfo info;
    // An override of OnPreparePrinting may return TRUE without having made a DC, so both are
    // tested.
    if (!OnPreparePrinting(&info) || !info.m_pDC)
        return;
    CDC* dc = info.m_pDC;
    dc->m_bPrinting = TRUE;
    OnBeginPrinting(dc, &info);
    CString title = !info.m_strJobName.IsEmpty() ? info.m_strJobName
                    : m_pDocument                ? m_pDocument->GetTitle()
                                                 : CString();
    // Must live until StartDoc has run, as doc holds only a pointer into it.
    const std::string output =
        info.m_strOutput.IsEmpty() ? std::string() : AfxResolveWinPath(info.m_strOutput).toLocal8Bit().toStdString();
    DOCINFO doc;
    doc.lpszDocName = title;
    doc.lpszOutput = output.empty() ? nullptr : output.c_str();
    bool ok = dc->StartDoc(&doc) > 0;
    // The last page is read anew on each pass, so a handler that calls SetMaxPage during the job
    // shortens or extends it. The counter is wider than the 16-bit limit and can pass 0xFFFF to
    // end the loop.
    for (UINT page = info.GetFromPage(); ok && page <= info.GetToPage(); ++page) {
        // Set before OnPrepareDC, which decides by it whether to go on.
        info.m_nCurPage = page;
        OnPrepareDC(dc, &info);
        // Leaves ok as it is, so running out of pages ends the job with EndDoc and not AbortDoc.
        if (!info.m_bContinuePrinting)
            break;
        if (dc->StartPage() <= 0) {
            ok = false;
            break;
        }
        // Set afresh for each page to the full printable area in device pixels, so a change made
        // in OnPrint does not carry over.
        info.m_rectDraw = CRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        OnPrint(dc, &info);
        if (dc->EndPage() <= 0)
            ok = false;
    }
    if (ok)
        ok = dc->EndDoc() > 0;
    else
        dc->AbortDoc();
    // Result and outcome are stored before OnEndPrinting, so an override can read them. It runs
    // after a failed job too, pairing each OnBeginPrinting.
    info.m_nJobResult = ok ? 1 : -1;
    info.m_jobOutcome = dc->GetPrintJobOutcome();
    OnEndPrinting(dc, &info);
    dc->m_bPrinting = FALSE;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

// A view is owned by its window: destroying the window deletes the object.
void CView::PostNcDestroy() { delete this; }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own handlers come first; the document gets only what they leave.
    if (DispatchOwnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(int, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    // The mapping mode argument is ignored; the sizes are used as device pixels.
    m_totalDev = sizeTotal;
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const { return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)); }

void CScrollView::ScrollToPosition(POINT pt)
{
    int lo = 0, hi = 0;
    GetScrollRange(SB_HORZ, &lo, &hi);
    // Clamped to the range: with 0 to 300, a position of 350 becomes 300.
    SetScrollPos(SB_HORZ, pt.x < lo ? lo : pt.x > hi ? hi : pt.x);
    GetScrollRange(SB_VERT, &lo, &hi);
    SetScrollPos(SB_VERT, pt.y < lo ? lo : pt.y > hi ? hi : pt.y);
    Invalidate();
}

void CScrollView::UpdateBars()
{
    if (!m_hWnd)
        return;
    // Two passes: showing one bar narrows the client area for the other.
    for (int pass = 0; pass < 2; ++pass) {
        CRect client;
        GetClientRect(&client);
        // The range is what does not fit: 800 pixels in a 500-pixel client give 0 to 300, and
        // content that fits gives 0 to 0.
        const int maxX = m_totalDev.cx - client.Width();
        const int maxY = m_totalDev.cy - client.Height();
        SetScrollRange(SB_HORZ, 0, maxX > 0 ? maxX : 0);
        SetScrollRange(SB_VERT, 0, maxY > 0 ? maxY : 0);
        SetScrollPage(SB_HORZ, m_pageDev.cx > 0 ? m_pageDev.cx : client.Width());
        SetScrollPage(SB_VERT, m_pageDev.cy > 0 ? m_pageDev.cy : client.Height());
    }
}

void CScrollView::ScrollBy(UINT nBar, UINT nSBCode, UINT nPos)
{
    // Without a line size set by the caller, a line is 16 pixels.
    const int line = nBar == SB_HORZ ? (m_lineDev.cx > 0 ? m_lineDev.cx : 16) : (m_lineDev.cy > 0 ? m_lineDev.cy : 16);
    CRect client;
    GetClientRect(&client);
    const int page = nBar == SB_HORZ ? client.Width() : client.Height();
    int pos = GetScrollPos(int(nBar));
    switch (nSBCode) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = int(nPos); break;
    // Other codes, such as the end of a scroll, move nothing.
    default: return;
    }
    CPoint pt = GetScrollPosition();
    if (nBar == SB_HORZ)
        pt.x = pos;
    else
        pt.y = pos;
    // pos may lie outside the range by now; ScrollToPosition limits it. The other axis keeps its
    // current position.
    ScrollToPosition(pt);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { ScrollBy(SB_HORZ, nSBCode, nPos); }
void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { ScrollBy(SB_VERT, nSBCode, nPos); }

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    const UINT nBar = (nFlags & MK_SHIFT) ? SB_HORZ : SB_VERT;
    int lo = 0, hi = 0;
    GetScrollRange(int(nBar), &lo, &hi);
    // FALSE reports the wheel as unused when this direction has nothing to scroll.
    if (hi <= lo || zDelta == 0)
        return FALSE;
    const int line = nBar == SB_HORZ ? (m_lineDev.cx > 0 ? m_lineDev.cx : 16) : (m_lineDev.cy > 0 ? m_lineDev.cy : 16);
    // A notch is 120; finer wheels send parts of one.
    const int step = -int(zDelta) * 3 * line / 120;
    // With 16-pixel lines a notch of 120 gives a step of -48, towards the start, and a part of 30
    // gives -12; multiplying before dividing keeps such parts.
    int pos = GetScrollPos(int(nBar)) + step;
    pos = pos < lo ? lo : pos > hi ? hi : pos;
    // Already at the end: the wheel counts as used, but nothing is repainted.
    if (pos == GetScrollPos(int(nBar)))
        return TRUE;
    if (nBar == SB_HORZ)
        OnHScroll(SB_THUMBPOSITION, UINT(pos), nullptr);
    else
        OnVScroll(SB_THUMBPOSITION, UINT(pos), nullptr);
    return TRUE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The ranges depend on the client size, so each resize works them out again.
    UpdateBars();
}
