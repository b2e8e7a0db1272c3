#pragma once
// The developer's annotations: notes and lines that show where things are on
// a page (a fold, a stamp box, an envelope flap) without being part of the
// user's design. They can be hit, and so selected, only in developer mode.

#include "CPolygon.h"
#include "CText.h"

// A grey italic note of 10 points, drawn as any text.
class CAnnotationText : public CText {
    DECLARE_SERIAL(CAnnotationText)
public:
    CAnnotationText();
    CAnnotationText(const CAnnotationText& other);
    ~CAnnotationText() override;

    void Serialize(CArchive& ar) override;
    // None unless the "DevOnly" setting of "Debug" is set.
    CPageElement* HitTest(const POINT& pt) override;
    [[nodiscard]] CPageElement* Clone() const override;
    [[nodiscard]] BOOL IsAnnotation() const override { return TRUE; }
};

// A dotted light-grey line, drawn as any line.
class CAnnotationLine : public CLine {
    DECLARE_SERIAL(CAnnotationLine)
public:
    CAnnotationLine();
    CAnnotationLine(const CAnnotationLine& other);
    ~CAnnotationLine() override;

    void Serialize(CArchive& ar) override;
    void GetBoundingRect(RECT* out) const override;
    // None unless the "DevOnly" setting of "Debug" is set.
    CPageElement* HitTest(const POINT& pt) override;
    [[nodiscard]] CPageElement* Clone() const override;
    [[nodiscard]] BOOL IsAnnotation() const override { return TRUE; }
};
