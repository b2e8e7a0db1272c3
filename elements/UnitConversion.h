#pragma once
// Lengths are inches held as doubles. These convert a length to and from the
// other units the program meets, print it for the user, and do three small
// pieces of rectangle and point geometry that many callers share.

#include "CDoubleRect.h"
#include "CString.h"

// Unit codes of ConvertUnits.
enum {
    kUnitViewInches = 0,      // inches on the zoomed page
    kUnitInches = 1,
    kUnitViewPixels = 2,      // rendering pixels on the zoomed page
    kUnitPoints = 3,          // 72 per inch
    kUnitReferencePixels = 4, // pixels of the reference (measuring) device
    kUnitRenderPixels = 5,    // rendering pixels without zoom
};

// Unit codes of ConvertUnitsRounded.
enum {
    kRoundedInches = 0,
    kRoundedCentimetres = 1,
    kRoundedPixels = 2, // at the resolution the caller gives
    kRoundedPoints = 3,
};

// Through inches, unrounded. The zoom applies only when converting from view
// inches or view pixels, so 0 -> 2 and 2 -> 0 are exact inverses while 1 -> 2
// and 2 -> 1 are not. Only the vertical resolutions are used, for both
// directions. Codes that need the view read it through the view services;
// any other code passes the value through.
double ConvertUnits(int fromUnit, int toUnit, double value);

// Through inches, then floor(x + 0.5).
int ConvertUnitsRounded(int fromUnit, int toUnit, int value, int pixelsPerInch);

// Centimetres as " %3.3f cm" (the value is printed as given), or inches as a
// whole part and a reduced fraction of the denominator, rounded up to the
// next step, ending in an inch mark: 1.5 gives "   1 - 1/2\"".
CString FormatMeasurement(BOOL bMetric, double value, int denominator);

// (width of a / width of b, height of a / height of b); no test for zero.
CDoublePoint GetScaleRatio(const CDoubleRect& a, const CDoubleRect& b);

// For an r whose left and top are 0, the part of r at the fractions f of it.
CDoubleRect MapRectToFrame(CDoubleRect r, const CDoubleRect& f);

// p turned about centre by the angle (counter-clockwise on the screen for a
// positive angle), its x stretched by xScale before the turn and divided by it
// after; truncated toward zero.
POINT RotatePoint(const POINT& p, double degrees, const POINT& centre, double xScale);
