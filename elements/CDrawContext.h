#pragma once
// The drawing context handed to every element's drawing: the device context,
// the drawing-on switch, the offsets from the page bitmap to the window, a
// cache of one pen and one brush, and a stack of matrices from document
// inches to device pixels.

#include "CDoubleRect.h"
#include "CGdiObject.h"
#include "CPolygonBase.h"
#include "CTransformMatrix.h"

#include <memory>
#include <vector>

class CDC;
class CPageElement;

// Colour codes of SetBrushColor and SetPen that stand for something other
// than the colour of that value.
constexpr COLORREF kNoBrushColor = 5;
constexpr COLORREF kWhitePenColor = 6;
constexpr COLORREF kBlackPenColor = 7;
constexpr COLORREF kNoPenColor = 8;

// A stack of owned matrices, the last pushed being the top.
class CMatrixStack {
public:
    CMatrixStack() = default;
    CMatrixStack(const CMatrixStack&) = delete;
    CMatrixStack& operator=(const CMatrixStack&) = delete;

    [[nodiscard]] int GetCount() const { return int(m_matrices.size()); }
    [[nodiscard]] BOOL IsEmpty() const { return m_matrices.empty(); }
    // The top, or none when the stack is empty.
    [[nodiscard]] CTransformMatrix* GetTop() const;
    void Push(const CTransformMatrix& matrix);
    void Pop();
    void RemoveAll() { m_matrices.clear(); }

private:
    std::vector<std::unique_ptr<CTransformMatrix>> m_matrices;
};

class CDrawContext {
public:
    // pDC may be none for a pass that only computes device frames (drawing
    // switched off by the creator).
    explicit CDrawContext(CDC* pDC);
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;
    // Puts the device context's previous pen and brush back.
    ~CDrawContext();

    // Moving to another device context first deselects the context's own pen
    // and brush from the old one and starts the cache again, so nothing is
    // ever drawn with an object selected into the old context.
    void SetDC(CDC* pDC);
    [[nodiscard]] CDC* GetDC() const { return m_pDC; }

    [[nodiscard]] BOOL IsDrawingOn() const { return m_bDrawingOn; }
    void SetDrawingOn(BOOL bOn) { m_bDrawingOn = bOn; }
    [[nodiscard]] POINT GetScrollPosition() const { return m_ptScroll; }
    void SetScrollPosition(POINT pt) { m_ptScroll = pt; }
    [[nodiscard]] POINT GetPageOrigin() const { return m_ptPageOrigin; }
    void SetPageOrigin(POINT pt) { m_ptPageOrigin = pt; }
    // Page margins, element insets and developer outlines are drawn only
    // while this is set.
    [[nodiscard]] BOOL GetDrawMargins() const { return m_bDrawMargins; }
    void SetDrawMargins(BOOL bDraw) { m_bDrawMargins = bDraw; }
    // Set by the headline drawing while it redraws with a substitute face.
    [[nodiscard]] BOOL GetSubstituteFace() const { return m_bSubstituteFace; }
    void SetSubstituteFace(BOOL bSet) { m_bSubstituteFace = bSet; }

    // Colour 5 (kNoBrushColor) selects the stock null brush. A new brush is
    // made only when the colour changes.
    void SetBrushColor(COLORREF color);
    // Colour 6 is white, 7 black and 8 (kNoPenColor) the stock null pen. A
    // new pen is made only when style, width or colour change.
    void SetPen(int nStyle, int nWidth, COLORREF color);
    void SetPenColor(COLORREF color) { SetPen(m_nPenStyle, m_nPenWidth, color); }
    [[nodiscard]] int GetPenColor() const { return m_nPenColor; }
    [[nodiscard]] int GetPenStyle() const { return m_nPenStyle; }
    [[nodiscard]] int GetPenWidth() const { return m_nPenWidth; }
    [[nodiscard]] int GetBrushColor() const { return m_nBrushColor; }
    // How many pens and brushes this context has made: drawing many elements
    // of one colour should cost one of each.
    [[nodiscard]] int GetObjectsCreated() const { return m_nObjectsCreated; }

    // The current matrix, or none while the stack is empty.
    [[nodiscard]] CTransformMatrix* GetTransform() const { return m_matrixStack.GetTop(); }
    // Pushes a copy of the top (an identity base first when the stack is empty).
    void PushTransform();
    // Pushes the given matrix as the new top.
    void PushTransform(const CTransformMatrix& matrix);
    void PopTransform();
    [[nodiscard]] int GetTransformDepth() const { return m_matrixStack.GetCount(); }
    // Each replaces the top M by T . M: the new transform acts first, in the
    // element's local coordinates.
    void Translate(const CDoublePoint& vector);
    void Scale(const CDoublePoint& factors);
    void Rotate(double degrees);

    // The element under its position, scale and rotation.
    void DrawElement(CPageElement* pElement);
    // The same, drawing only what meets the clip (device pixels).
    void DrawElementClipped(CPageElement* pElement, const CDoubleRect& clip);
    // The element fitted into a box of this context's coordinates, on a filled
    // box of its background colour.
    void DrawPreview(CPageElement* pElement, const CDoubleRect& box);
    // The vertex list (device pixels) as a closed polygon or an open polyline,
    // with the current pen and brush.
    void DrawPolygon(const CPolygonBase& list, BOOL bClosed);
    // The local rectangle mapped corner by corner through the current matrix
    // (none while the stack is empty) and closed like a device frame.
    [[nodiscard]] CPolygonBase MapClosedRect(const CDoubleRect& r) const;

private:
    void ReleasePen();
    void ReleaseBrush();
    void ReplaceTop(const CTransformMatrix& first);

    CDC* m_pDC = nullptr;
    BOOL m_bDrawingOn = TRUE;
    POINT m_ptScroll;
    POINT m_ptPageOrigin;
    CPen m_pen;
    CPen* m_pOldPen = nullptr;
    CBrush m_brush;
    CBrush* m_pOldBrush = nullptr;
    int m_nPenColor = -1;
    int m_nPenStyle = -1;
    int m_nPenWidth = -1;
    int m_nBrushColor = -1;
    BOOL m_bDrawMargins = FALSE;
    BOOL m_bSubstituteFace = FALSE;
    int m_nObjectsCreated = 0;
    CMatrixStack m_matrixStack;
};
