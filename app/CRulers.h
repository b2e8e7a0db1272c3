#pragma once
// The two rulers round the editing view: ticks of the current page in
// inches or centimetres at the current zoom, the zoom and the side panel's
// title, the selection's extent marked by inversion, the page insets dragged
// in steps of 1/32 inch, and a press that starts a new guide.

#include "CControlBar.h"
#include "CString.h"

#include <vector>

class CDC;

// One tick: its place along the ruler in pixels, its length, and the label
// it carries (-1 for none).
struct CRulerTick {
    int pos = 0;
    int length = 0;
    int label = -1;
};

// The ticks of a page extent (inches) from origin, for units 1 centimetres
// or anything else inches, on a ruler of that thickness.
std::vector<CRulerTick> ComputeRulerTicks(double extent, int units, double stepPixels, int origin, int thickness);
// The step of a tick in inches.
[[nodiscard]] double RulerStepInches(int units);
// The text of the horizontal ruler's zoom label.
[[nodiscard]] CString ZoomLabel(double zoom);
// The side panel's title for its mode.
[[nodiscard]] CString PanelTitle(int mode);
// An inset dragged to a distance (inches): cut to 1/32 inch toward zero and
// kept between 0 and extent - opposite - 1/8 inch.
[[nodiscard]] double DragInset(double distance, double extent, double opposite);

class CRuler : public CDialogBar {
public:
    explicit CRuler(BOOL bHorizontal);

    // Draws the ticks and answers the client rectangle.
    CRect DrawTicks(CDC* pDC);
    // Marks the selection's extent (its bounds in page pixels shifted by the
    // callers by minus the scroll position), or (-1, -1, -1, -1) for none.
    void TrackRect(const CRect* rect);
    // Draws or erases the marks of the marked rectangle by inversion.
    void DrawMarks(CDC* pDC) const;
    [[nodiscard]] const CRect& GetMarkedRect() const { return m_rectMarked; }

    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

    int m_bDragFirst = 0;
    int m_bDragSecond = 0;
    CRect m_rectMarked{-1, -1, -1, -1};
    // The marked selection in page pixels.
    CRect m_rectPage{-1, -1, -1, -1};

protected:
    virtual void DrawExtras(CDC*) {}
    [[nodiscard]] int Origin() const;
    [[nodiscard]] int Thickness() const;
    // Where the marks of a rectangle of page pixels lie on the ruler now.
    [[nodiscard]] CRect MarksAt(const CRect& page) const;

    BOOL m_bHorizontal;
};

class CHorzRuler : public CRuler {
public:
    CHorzRuler() : CRuler(TRUE) {}
    void DrawZoomLabel(CDC* pDC);
    static void DrawPanelTitle(CHorzRuler* pRuler, CDC* pDC);

protected:
    void DrawExtras(CDC* pDC) override;
};

class CVertRuler : public CRuler {
public:
    CVertRuler() : CRuler(FALSE) {}
};

// The dotted line of an inset across the editing view, drawn by inversion.
void DrawMarginLine(double position, BOOL vertical);
