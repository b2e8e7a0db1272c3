/*
 * Converts lengths by way of inches, formats them for display and does small rectangle and point
 * calculations. ConvertUnits chains ToInches and FromInches, which ask the view for zoom and
 * resolution; ConvertUnitsRounded has its own codes and takes the resolution from its caller.
 * Results returned as int pass through TruncateToInt, which holds them in range.
 */
#include "UnitConversion.h"

#include "CDoublePoint.h"
#include "CPageView.h"

#include <climits>
#include <cmath>

namespace {
constexpr double kInchesPerPoint = 0.013888888888888888;
constexpr double kPointsPerInch = 72.0;
constexpr double kInchesPerCentimetre = 0.39370078740157477;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kPi = 3.141592653589793;
constexpr double kOneOver180 = 0.005555555555555556;

double VerticalRenderResolution()
{
    return double(ViewGetPixelsPerInch().cy);
}

// At zoom 2 and 96 pixels per inch, 192 view pixels are 192 / 96 / 2 = 1 inch, while 1 view inch
// is 2 inches.
double ToInches(int unit, double value)
{
    switch (unit) {
    case kUnitViewInches:
        return value * ViewGetZoomFactor();
    case kUnitViewPixels:
        return value / VerticalRenderResolution() / ViewGetZoomFactor();
    case kUnitPoints:
        return value * kInchesPerPoint;
    case kUnitReferencePixels:
        return value / double(ViewGetDrawDCResolution().cy);
    case kUnitRenderPixels:
        return value / VerticalRenderResolution();
    default:
        return value;
    }
}

double FromInches(int unit, double inches)
{
    switch (unit) {
    case kUnitViewPixels:
    case kUnitRenderPixels:
        return inches * VerticalRenderResolution();
    case kUnitPoints:
        return inches * kPointsPerInch;
    case kUnitReferencePixels:
        return inches * double(ViewGetDrawDCResolution().cy);
    default:
        return inches;
    }
}

// The smallest count of steps of 1/denominator that reaches the value. The
// sum is counted step by step as the program always has; for the power-of-two
// denominators every caller passes, that equals the ceiling of value x
// denominator, which also serves for values too large to count through.
long long CountSteps(double value, int denominator)
{
    // Written as a negation so that NaN gives 0 too.
    if (!(value > 0.0))
        return 0;
    const double direct = std::ceil(value * denominator);
    // Counts of a million or more, infinity included, skip the loop; the cap keeps the cast within
    // long long.
    if (!(direct < 1e6))
        return direct < 9e18 ? (long long)direct : 9000000000000000000LL;
    const double step = 1.0 / denominator;
    double sum = 0.0;
    long long n = 0;
    do {
        if (sum == value)
            break;
        sum += step;
        ++n;
    } while (sum < value);
    return n;
}
}

double ConvertUnits(int fromUnit, int toUnit, double value)
{
    return FromInches(toUnit, ToInches(fromUnit, value));
}

int ConvertUnitsRounded(int fromUnit, int toUnit, int value, int pixelsPerInch)
{
    double inches = double(value);
    switch (fromUnit) {
    case kRoundedCentimetres:
        inches = value * kInchesPerCentimetre;
        break;
    case kRoundedPixels:
        inches = double(value) / pixelsPerInch;
        break;
    case kRoundedPoints:
        inches = value * kInchesPerPoint;
        break;
    default:
        break;
    }
    double x = inches;
    switch (toUnit) {
    case kRoundedCentimetres:
        x = inches * kCentimetresPerInch;
        break;
    case kRoundedPixels:
        x = inches * pixelsPerInch;
        break;
    case kRoundedPoints:
        x = inches * kPointsPerInch;
        break;
    default:
        break;
    }
    // Floor, not truncation, so negatives round to the nearest unit as well: -0.7 gives -1, where
    // RoundToInt gives 0.
    return TruncateToInt(std::floor(x + 0.5));
}

CString FormatMeasurement(BOOL bMetric, double value, int denominator)
{
    CString text;
    if (bMetric) {
        text.Format(" %3.3f %s", value, "cm");
        return text;
    }
    // A denominator below 1 has no steps to count; print whole inches.
    if (denominator < 1)
        denominator = 1;
    // CountSteps returns 0 for negatives, so the sign is set aside and the magnitude rounded up:
    // -1.1 in eighths becomes 9/8 with a minus.
    CString sign;
    if (value < 0.0) {
        sign = "-";
        value = -value;
    }
    long long n = CountSteps(value, denominator);
    long long den = denominator;
    // Halving both reduces fully when the denominator is a power of two: 2.75 in sixteenths is
    // 44/16, then 22/8, then 11/4, printed as 2 - 3/4. A count of 0 stays unreduced.
    while (den != 1 && n != 0 && n % 2 == 0) {
        n /= 2;
        den /= 2;
    }
    CString whole("    ");
    long long wholePart = 0;
    if (n >= den) {
        wholePart = n / den;
        n -= wholePart * den;
        whole.Format(n == 0 || den == 1 ? "  % 2lld" : "  % 2lld - ", wholePart);
    }
    CString fraction;
    // Exactly zero still prints a fraction, such as 0/8, so the text always holds a number.
    if ((n != 0 && den != 1) || (n == 0 && wholePart == 0))
        fraction.Format("%lld/%lld", n, den);
    text.Format("%s%s%s\"", sign, whole, fraction);
    return text;
}

CDoublePoint GetScaleRatio(const CDoubleRect& a, const CDoubleRect& b)
{
    return CDoublePoint((a.right - a.left) / (b.right - b.left), (a.bottom - a.top) / (b.bottom - b.top));
}

// With r = (0, 0, 4, 2) and f = (0.25, 0.5, 0.75, 1) the result is (1, 1, 3, 2).
CDoubleRect MapRectToFrame(CDoubleRect r, const CDoubleRect& f)
{
    const double w = f.right - f.left;
    const double h = f.bottom - f.top;
    const double rw = r.right - r.left;
    const double rh = r.bottom - r.top;
    return CDoubleRect(r.left * w + rw * f.left, r.top * h + rh * f.top, r.right * w + rw * f.left,
                       r.bottom * h + rh * f.top);
}

// centre.x is taken in the stretched scale, since only p.x is multiplied by xScale, which must not
// be 0. About (0, 0) at scale 1, (10, 0) turned by 90 degrees gives (0, -10), upward on the
// screen.
POINT RotatePoint(const POINT& p, double degrees, const POINT& centre, double xScale)
{
    if (degrees == 0.0)
        return p;
    const double a = degrees * kPi * kOneOver180;
    const double s = std::sin(a);
    const double co = std::cos(a);
    const double cx = centre.x;
    const double cy = centre.y;
    const double k = xScale;
    POINT out;
    out.x = TruncateToInt((cx - cx * co - cy * s + k * p.x * co + p.y * s) / k);
    out.y = TruncateToInt(cy + cx * s - cy * co - k * p.x * s + p.y * co);
    return out;
}
