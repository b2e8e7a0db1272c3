/*
 * Small helpers that compute card rectangles and build new, unattached elements, which the caller
 * must add to a page or delete.
 */
#include "CardLayout.h"

#include "CAnnotation.h"
#include "CProject.h"
#include "CText.h"
#include "UnitConversion.h"

CDoubleRect GetPageFrameInParent(const CProject& page)
{
    // A frame of (0, 0, 3.25, 2) at position (1, 4) gives (1, 4, 4.25, 6); the page itself is
    // unchanged.
    CDoubleRect r = page.GetFrameRect();
    r.OffsetRect(page.GetPosition());
    return r;
}

CDoubleRect GetFraction(const CDoubleRect& whole, double a, double b, double c, double d)
{
    return MapRectToFrame(whole, CDoubleRect(a, b, c, d));
}

CAnnotationLine* MakeAnnotationLine(double x1, double y1, double x2, double y2)
{
    auto* line = new CAnnotationLine;
    // A line runs from its frame's top-left to its bottom-right, whichever
    // way those lie.
    line->SetFrameRect(CDoubleRect(x1, y1, x2, y2));
    return line;
}

CText* MakeFieldText(const CString& key, const CString& defaultText, int vertical, int horizontal)
{
    auto* text = new CText;
    text->SetField("Personal", key, defaultText, -1);
    text->SetAlignment(vertical, horizontal);
    return text;
}
