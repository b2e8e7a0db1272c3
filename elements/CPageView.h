#pragma once
// The view services: what page elements, the selection and the projects need
// from the one editing view, asked through this interface so that no floor
// below the view includes it. The editing view derives from its scroll view
// and from this class; tests give their own small implementation.

#include "CDoublePoint.h"
#include "CString.h"
#include "WinTypes.h"

class CDC;
class CFilename;
class CGroup;
class CPageElement;
class CPaperStyle1;
class CProject;

// The category and page index of a project type, as the project-type table
// gives them; the paper-style lookups take it.
struct CPaperKind {
    int nCategory = 0;
    int nPageIndex = 0;
};

class CPageView {
public:
    virtual ~CPageView() = default;

    // Folders and the picture shown for missing art.
    virtual CString GetProgramDirectory() = 0;
    virtual CString GetArtworkPath() = 0;
    virtual CString GetNotAvailablePicture() = 0;

    // The reference device context on which text is measured (the printer's);
    // none before the printer is open.
    virtual CDC* GetDrawDC() = 0;
    // The rendering resolution in pixels per inch (the screen's while the
    // screen is drawn, the printer's while printing).
    virtual CSize GetPixelsPerInch() = 0;
    // The reference device context's pixels per inch.
    virtual CSize GetDrawDCResolution() = 0;
    // 1.0 is 100 %.
    virtual double GetZoomFactor() = 0;
    // Where the page lies in the view's scroll space, in inches.
    virtual CDoublePoint GetPageOrigin() = 0;
    // The page origin in window pixels, each coordinate rounded.
    virtual CPoint GetPageOriginPixels() = 0;
    // -1 keeps that coordinate.
    virtual void SetPixelsPerInch(int cx, int cy) = 0;
    // Sets the reference device context; -1 keeps a resolution value.
    virtual void SetDrawDC(CDC* pDC, int cx, int cy) = 0;
    virtual void SetPrinterOrientation(short nOrientation) = 0;
    virtual void SetPrinterPaperSize(short nPaperSize) = 0;

    // Selects the element, runs the Text Effects sheet for it, deselects;
    // answers 1.
    virtual BOOL OpenTextEffects(CPageElement* pElement) = 0;
    // Opens the element's content editor (a picture file choice, the text
    // editor); answers 1.
    virtual BOOL EditElementContent(CPageElement* pElement) = 0;
    // Re-renders the whole page, or only the rectangle (page pixels) when
    // bPartial is set, and invalidates the window.
    virtual void Redraw(BOOL bPartial, RECT* pRect) = 0;
    // Fits a move of the selection to the guides or the grid and performs it
    // through the selection's MoveBy. pBounds is the selection's device
    // rectangle already moved by the offset.
    virtual void SnapMove(RECT* pBounds, POINT* pOffset, BOOL bMoveCursor) = 0;
    // One page-pixel coordinate moved onto a guide or the grid (bY: a y value).
    virtual int SnapCoordinate(int nValue, BOOL bY) = 0;
    // Closes the in-place editor, deselects and re-renders everything.
    virtual void RefreshAll() = 0;
    // The current page of the current project; none without a project.
    virtual CProject* GetCurrentPage() { return nullptr; }

    // What the selection, the text measuring and the projects call on the
    // editing view itself.

    // Draws (TRUE) or erases (FALSE) the selection's handles on the window.
    virtual void ShowSelectionHandles(BOOL bShow) = 0;
    // Moves the mouse cursor by the offset when the "MouseFix" setting of
    // "Debug" asks for it.
    virtual void ApplyMouseFix(POINT* pDelta) = 0;
    // Stores the zoom factor only: no layout, no redraw.
    virtual void SetZoomFactor(double dZoom) = 0;
    // Whether grid snapping is switched on.
    virtual BOOL IsSnapToGrid() = 0;
    // The view's scroll position in pixels.
    virtual CPoint GetViewScrollPosition() = 0;
    // The first loaded paper style of that kind and name (a pointer into the
    // view's database, not a copy), or none.
    virtual CPaperStyle1* FindPaperStyle(const CString& strName, const CPaperKind& kind) = 0;
    // The n-th loaded style that fits the kind, or none.
    virtual CPaperStyle1* GetPaperStyle(int n, const CPaperKind& kind) = 0;
    // The group stored in a symbol file (the caller owns it); none on failure.
    virtual CGroup* ReadSymbolFile(CFilename* pFile) = 0;
};

// The process-wide view, set by the editing view's first update and never
// cleared. The bridge functions below do not check it: they are used only
// once the view exists.
extern CPageView* g_pPageView;

void SetPageView(CPageView* pView);
CPageView* GetPageView();
CSize ViewGetPixelsPerInch();
CDC* ViewGetDrawDC();
CSize ViewGetDrawDCResolution();
// Changes the reference device context and keeps its stored resolution.
void ViewSetDrawDC(CDC* pDC);
double ViewGetZoomFactor();
// The view's current page as the element it is, or none without a view or a
// page.
CPageElement* ViewGetCurrentPageElement();
