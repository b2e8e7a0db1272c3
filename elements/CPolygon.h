#pragma once
// The shapes of a card: free polygons, lines, squares and triangles. A
// polygon's shape is its vertex list in the element's frame coordinates; the
// frame polygon on which the pipeline paints the fill and the shadow, and
// against which hit tests run, is that list mapped to the device.

#include "CPageElement.h"

// The handle codes of vertex handles: this base plus the vertex index.
constexpr int POLYGON_HANDLE_BASE = 0x1000;

class CPolygon : public CPageElement {
    DECLARE_SERIAL(CPolygon)
public:
    CPolygon();
    CPolygon(const CPolygon& other);
    ~CPolygon() override;

    void Serialize(CArchive& ar) override;
    // The bounding box of the vertices, in whole inches.
    [[nodiscard]] CDoubleRect GetShapeRect() const override;
    // Sets the frame, then rebuilds the standard vertex list of the class;
    // an edited shape is discarded.
    void SetFrameRect(const CDoubleRect& rect) override;
    // The light-grey dashed outline of the device frame (new shell only).
    void DrawContent(CDrawContext& dc) override;
    // 0x1000 plus the index of the vertex handle under the point (page
    // pixels), 0 when none.
    [[nodiscard]] int HitTestHandle(const POINT& pt, const POINT& scroll) const override;
    // The vertex list through the context's matrix, closed on vertex 0.
    [[nodiscard]] CPolygonBase GetDeviceFrame(CDrawContext& dc) const override;
    [[nodiscard]] CDoublePoint GetPivotPoint() const override;
    [[nodiscard]] CPageElement* Clone() const override;
    // One inverted square on every vertex but the closing one.
    void DrawSelection(CDrawContext& dc, BOOL show) override;
    // Editing a shape opens the Text Effects sheet.
    CPageElement* Activate(CPageView* view, BOOL edit) override;

    // Inserts the point right after vertex index (first for a negative index).
    void InsertPoint(int index, const CDoublePoint& point);
    // Inserts the midpoint of vertex index and the next vertex, the closing
    // vertex skipped, after vertex index.
    void InsertMidpoint(int index);
    // Stores one vertex; the closing vertex is left where it is.
    void SetVertex(int index, const CDoublePoint& point);
    [[nodiscard]] const CPolygonBase& GetVertices() const { return m_vertices; }
    // Replaces the whole vertex list (frame coordinates), the frame kept.
    void SetVertices(const CPolygonBase& vertices) { m_vertices = vertices; }

protected:
    // The class's vertex list for a frame of width w and height h.
    virtual void BuildVertices(double w, double h);
    void SetVertexList(std::initializer_list<CDoublePoint> points);

    CPolygonBase m_vertices;
};

// The diagonal from the frame's top-left to its bottom-right, out and back.
class CLine : public CPolygon {
    DECLARE_SERIAL(CLine)
public:
    CLine();
    CLine(const CLine& other);
    ~CLine() override;
    void Serialize(CArchive& ar) override;
    void SetFrameRect(const CDoubleRect& rect) override;
    [[nodiscard]] CPageElement* Clone() const override;
    CPageElement* Activate(CPageView* view, BOOL edit) override;

protected:
    void BuildVertices(double w, double h) override;
};

class CSquare : public CPolygon {
    DECLARE_SERIAL(CSquare)
public:
    CSquare();
    CSquare(const CSquare& other);
    ~CSquare() override;
    void Serialize(CArchive& ar) override;
    [[nodiscard]] CPageElement* Clone() const override;
    CPageElement* Activate(CPageView* view, BOOL edit) override;
};

// Points to the right, its apex in the middle of the right edge.
class CTriangle : public CPolygon {
    DECLARE_SERIAL(CTriangle)
public:
    CTriangle();
    CTriangle(const CTriangle& other);
    ~CTriangle() override;
    void Serialize(CArchive& ar) override;
    void SetFrameRect(const CDoubleRect& rect) override;
    [[nodiscard]] CPageElement* Clone() const override;

protected:
    void BuildVertices(double w, double h) override;
};
