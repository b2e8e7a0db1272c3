// Unit conversion through the view services, measurement text and the small
// rectangle and point geometry.

#include "FakePageView.h"
#include "UnitConversion.h"

#include <gtest/gtest.h>

namespace {
struct Conversion {
    int from;
    int to;
    double value;
    double expected;
};

TEST(ConvertUnits, TableAtHalfZoomAnd120Dpi)
{
    FakePageView view;
    view.zoom = 0.5;
    view.pixelsPerInch = CSize(300, 120); // only the vertical value counts
    view.drawDCResolution = CSize(999, 600);
    const Conversion cases[] = {
        {0, 2, 1.0, 60.0},    // view inches to view pixels: zoom and resolution
        {2, 0, 60.0, 1.0},    // and back exactly
        {1, 2, 1.0, 120.0},   // inches to view pixels: no zoom
        {2, 1, 120.0, 2.0},   // view pixels to inches: the zoom applies
        {0, 1, 2.0, 1.0},     // view inches to inches
        {1, 0, 2.0, 2.0},     // inches to view inches: no change
        {3, 1, 72.0, 1.0},    // points
        {1, 3, 1.0, 72.0},
        {5, 4, 120.0, 600.0}, // rendering pixels to reference-device pixels
        {4, 5, 600.0, 120.0},
        {1, 5, 0.5, 60.0},
        {7, 1, 3.25, 3.25},   // unknown codes pass the value through
        {1, 7, 3.25, 3.25},
        {7, 9, -4.0, -4.0},
    };
    for (const Conversion& c : cases)
        EXPECT_DOUBLE_EQ(ConvertUnits(c.from, c.to, c.value), c.expected) << c.from << " -> " << c.to;
}

TEST(ConvertUnits, ResolutionsAndZoomAreReadAtEachCall)
{
    FakePageView view;
    view.pixelsPerInch = CSize(96, 96);
    EXPECT_DOUBLE_EQ(ConvertUnits(0, 2, 1.0), 96.0);
    view.SetPixelsPerInch(-1, 600); // printing
    view.zoom = 2.0;
    EXPECT_DOUBLE_EQ(ConvertUnits(0, 2, 1.0), 1200.0);
}

TEST(ConvertUnitsRounded, Table)
{
    struct Case {
        int from, to, value, ppi, expected;
    };
    const Case cases[] = {
        {0, 1, 1, 1, 3},     // 2.54 cm
        {1, 0, 3, 1, 1},     // 1.18 inch
        {0, 2, 2, 96, 192},
        {2, 0, 144, 96, 2},  // 1.5 rounds up
        {0, 3, 2, 0, 144},
        {3, 0, 36, 0, 1},    // 0.5 inch rounds up
        {1, 1, 10, 0, 10},
        {0, 1, -1, 0, -3},   // floor(-2.54 + 0.5)
        {1, 0, -1, 0, 0},    // floor(-0.39 + 0.5)
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertUnitsRounded(c.from, c.to, c.value, c.ppi), c.expected)
            << c.from << " -> " << c.to << " of " << c.value;
}

TEST(FormatMeasurement, InchesAndCentimetres)
{
    struct Case {
        BOOL metric;
        double value;
        int denominator;
        const char* text;
    };
    const Case cases[] = {
        {FALSE, 1.5, 16, "   1 - 1/2\""},
        {FALSE, 2.0, 16, "   2\""},
        {FALSE, 0.3, 16, "    5/16\""},
        {FALSE, 0.0, 16, "    0/16\""},
        {FALSE, -0.5, 16, "-    1/2\""},
        {FALSE, 8.5, 16, "   8 - 1/2\""},
        {FALSE, 11.0, 16, "   11\""},   // the blank flag always adds one
        {FALSE, 0.0625, 16, "    1/16\""},
        {FALSE, 0.07, 16, "    1/8\""},     // up to the next step: 2/16
        {FALSE, 3.25, 16, "   3 - 1/4\""},
        {FALSE, 2.2, 1, "   3\""},          // whole numbers only, rounded up
        {FALSE, 0.0, 1, "    0/1\""},
        {FALSE, 123.75, 16, "   123 - 3/4\""},
        {TRUE, 2.54, 16, " 2.540 cm"},
        {TRUE, 21.0, 16, " 21.000 cm"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatMeasurement(c.metric, c.value, c.denominator), c.text) << c.value;
}

TEST(FormatMeasurement, HugeValuesDoNotCountForever)
{
    EXPECT_STREQ(FormatMeasurement(FALSE, 1e9, 16), "   1000000000\"");
}

TEST(Geometry, ScaleRatio)
{
    const CDoublePoint r = GetScaleRatio(CDoubleRect(0, 0, 2, 3), CDoubleRect(1, 1, 2, 2.5));
    EXPECT_DOUBLE_EQ(r.x, 2.0);
    EXPECT_DOUBLE_EQ(r.y, 2.0);
}

TEST(Geometry, MapRectToFrame)
{
    const CDoubleRect page(0, 0, 8, 10);
    EXPECT_EQ(MapRectToFrame(page, CDoubleRect(0, 0, 0.3, 0.2)), CDoubleRect(0, 0, 8 * 0.3, 2.0));
    const CDoubleRect line = MapRectToFrame(page, CDoubleRect(0.85, 0.05, 0.85, 0.15));
    EXPECT_DOUBLE_EQ(line.left, 6.8);
    EXPECT_DOUBLE_EQ(line.top, 0.5);
    EXPECT_DOUBLE_EQ(line.right, 6.8);
    EXPECT_DOUBLE_EQ(line.bottom, 1.5);
}

TEST(Geometry, RotatePoint)
{
    struct Case {
        POINT p;
        double degrees;
        POINT centre;
        double k;
        POINT expected;
    };
    const Case cases[] = {
        {{10, 0}, 90, {0, 0}, 1, {0, -10}},
        {{10, 0}, -90, {0, 0}, 1, {0, 10}},
        {{10, 0}, 180, {0, 0}, 1, {-10, 0}},
        {{7, 3}, 0, {100, 100}, 2, {7, 3}},   // no turn: unchanged, whatever the scale
        {{7, 3}, -0.0, {1, 1}, 1, {7, 3}},
        {{20, 10}, 90, {10, 10}, 1, {10, 0}}, // about a centre
        {{5, 0}, 90, {0, 0}, 2, {0, -10}},    // x stretched by 2 before the turn
    };
    for (const Case& c : cases) {
        const POINT r = RotatePoint(c.p, c.degrees, c.centre, c.k);
        EXPECT_EQ(r.x, c.expected.x) << c.degrees;
        EXPECT_EQ(r.y, c.expected.y) << c.degrees;
    }
}
}
