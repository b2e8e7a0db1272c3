#pragma once
// Pieces the card pages share when they build their default content.

#include "CDoubleRect.h"
#include "CString.h"

class CAnnotationLine;
class CProject;
class CText;

// The page's frame moved by its position: the page in its own parent's terms.
CDoubleRect GetPageFrameInParent(const CProject& page);
// The rectangle at the fractions (a, b, c, d) of a rectangle whose left and
// top are 0 (a page's frame or page rectangle).
CDoubleRect GetFraction(const CDoubleRect& whole, double a, double b, double c, double d);
// A developer line from (x1, y1) to (x2, y2), inches on the page.
CAnnotationLine* MakeAnnotationLine(double x1, double y1, double x2, double y2);
// A text bound to a key of "Personal", with its alignment.
CText* MakeFieldText(const CString& key, const CString& defaultText, int vertical, int horizontal);
