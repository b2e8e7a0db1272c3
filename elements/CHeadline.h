#pragma once
// Shaped text: one line of text stretched into the band between two edge
// curves computed from the shape, so that it arches, waves, bulges or narrows
// inside its frame. The insets are fractions of the frame here.

#include "CText.h"
#include "HeadlineCurves.h"

class CDC;
class CFont;

class CHeadline : public CText {
    DECLARE_SERIAL(CHeadline)
public:
    CHeadline();
    // The curves are copied too, each into its own array.
    CHeadline(const CHeadline& other);
    ~CHeadline() override;

    // The text record, then control points, flags, shape type and the five
    // shape values. The curves are never stored.
    void Serialize(CArchive& ar) override;
    void ApplyRotation(CDrawContext& dc) override;
    [[nodiscard]] CDoublePoint GetContentScale() const override;
    [[nodiscard]] CDoublePoint GetContentOffset() const override;
    // The text warped between the curves on the new shell; plain 48-point
    // text on the old one.
    void DrawContent(CDrawContext& dc) override;
    // The frame: a headline is never resized to its text.
    void GetContentRect(CDoubleRect& out, BOOL force) override;
    [[nodiscard]] double GetAngle() const override;
    [[nodiscard]] CPageElement* Clone() const override;
    static CObject* Construct() { return CreateObject(); }

    // The flags, the shape type, both control points and the five values; not
    // the text, the font or the curves.
    void CopyShapeFrom(const CHeadline& other);

    // --- shape -------------------------------------------------------------
    void GetShapeValues(double& v1, double& v2, double& v3, double& v4, double& v5) const;
    void SetShapeValues(double v1, double v2, double v3, double v4, double v5);
    [[nodiscard]] CDoublePoint GetControlPoint1() const { return m_shape.controlPoint1; }
    [[nodiscard]] CDoublePoint GetControlPoint2() const { return m_shape.controlPoint2; }
    void SetControlPoint1(const CDoublePoint& point) { m_shape.controlPoint1 = point; }
    void SetControlPoint2(const CDoublePoint& point) { m_shape.controlPoint2 = point; }
    [[nodiscard]] BOOL GetOutlineOnly() const { return m_bOutlineOnly; }
    void SetOutlineOnly(BOOL on) { m_bOutlineOnly = on; }
    [[nodiscard]] BOOL GetShowGuide() const { return m_bShowGuide; }
    void SetShowGuide(BOOL on) { m_bShowGuide = on; }
    [[nodiscard]] int GetShapeType() const { return m_shape.nShapeType; }
    void SetShapeType(int type) { m_shape.nShapeType = type; }
    [[nodiscard]] const HeadlineShape& GetShape() const { return m_shape; }

    // --- presets of the "Headlines" settings -----------------------------------
    // Takes the shape type, control points, shape values and insets of preset
    // index; a missing preset gives zeros for all of them.
    void ApplyPreset(int index);
    // The first preset whose type, control points and values equal this
    // shape exactly; 0 when none does.
    [[nodiscard]] int FindPreset() const;

    // --- curves of the last drawing --------------------------------------------
    // Point 0, the last point or point count / 2 of a curve; only while the
    // curve is not empty.
    [[nodiscard]] CDoublePoint GetTopFirstPoint() const;
    [[nodiscard]] CDoublePoint GetTopLastPoint() const;
    [[nodiscard]] CDoublePoint GetTopMiddlePoint() const;
    [[nodiscard]] CDoublePoint GetBottomFirstPoint() const;
    [[nodiscard]] CDoublePoint GetBottomLastPoint() const;
    [[nodiscard]] CDoublePoint GetBottomMiddlePoint() const;
    [[nodiscard]] const HeadlineCurve& GetTopCurve() const { return m_topCurve; }
    [[nodiscard]] const HeadlineCurve& GetBottomCurve() const { return m_bottomCurve; }

    // Sample one edge of the frame into device pixels through the context's
    // current matrix.
    void BuildHeadlineTopCurve(CDrawContext& dc, HeadlineCurve& curve) const;
    void BuildHeadlineBottomCurve(CDrawContext& dc, HeadlineCurve& curve) const;
    // Both curves for the current drawing: sampled, placed in the content area
    // of the device frame and densified.
    void BuildCurves(CDrawContext& dc);
    // Every pixel step along the polyline; see DensifyHeadlineCurve.
    static void Densify(HeadlineCurve& curve);

    // --- drawing -----------------------------------------------------------------
    // The element's font at a character height of 72 device units (stored as
    // the font height) made into font and selected; answers what it replaced.
    CFont* SelectFont(CDC* pDC, CFont& font);
    // Answers FALSE when no path could be made of the text (a face without
    // outlines); the drawing then tries a substitute face. Virtual so that a
    // face's failure can be reproduced where every installed face has
    // outlines.
    virtual BOOL DrawTextWarped(CDC* pDC, const POINT* top, const POINT* bottom, int nTop, int nBottom);
    // Replays the path and fills it, or outlines it for an outline-only
    // headline outside the shadow pass.
    void DrawWarpedPath(CDC* pDC, const POINT* points, const BYTE* types, int count);
    // The two curves and the lines that join their ends.
    void DrawGuide(CDC* pDC);

private:
    void DrawSubstituteFace(CDrawContext& dc, const CString& savedText);

    HeadlineCurve m_topCurve;
    HeadlineCurve m_bottomCurve;
    // Curves built before, with everything they were built from as
    // numbers, the latest first: a frame draws a headline through several
    // mappings (its shadow, a graded fill's silhouette, the letters), and a
    // copy made for a drawing takes them along.
    struct KeptCurves {
        std::vector<double> from;
        HeadlineCurve top;
        HeadlineCurve bottom;
    };
    std::vector<KeptCurves> m_keptCurves;
    HeadlineShape m_shape;
    BOOL m_bOutlineOnly = FALSE;
    BOOL m_bShowGuide = FALSE;
};
