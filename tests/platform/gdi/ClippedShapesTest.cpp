// Shapes far larger than the device are converted only where the device
// is: the pixels inside it stay exactly those of the whole shape, and the
// work no longer grows with the shape.

#include "GdiTestUtil.h"
#include "ScanConvert.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// The small device shows the part of the large one from (kLeft, kTop) on.
constexpr int kSmallW = 64, kSmallH = 48;
constexpr int kLargeW = 1400, kLargeH = 1400;
constexpr int kLeft = 660, kTop = 680;

struct FarCase {
    const char* name;
    std::function<void(CDC&)> draw; // in the large device's pixels
};

// The shape drawn with a blue pen of the style and width and a red brush.
std::function<void(CDC&)> With(int penStyle, int penWidth, std::function<void(CDC&)> shape)
{
    return [=](CDC& dc) {
        CPen pen(penStyle, penWidth, RGB(0, 0, 255));
        CBrush red(RGB(255, 0, 0));
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&red);
        shape(dc);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    };
}

std::string Part(const MemoryCanvas& canvas, int left, int top)
{
    const QImage& img = canvas.bitmap.Image();
    std::string s;
    for (int y = top; y < top + kSmallH; ++y) {
        for (int x = left; x < left + kSmallW; ++x)
            s += MemoryCanvas::Letter(PixelToColor(img.pixel(x, y)));
        s += '\n';
    }
    return s;
}

} // namespace

TEST(ClippedShapes, FarReachingShapesDrawTheirPixelsAsOnADeviceHoldingThemWhole)
{
    const FarCase cases[] = {
        {"dashed polyline from far left", With(PS_DASH, 1, [](CDC& dc) {
             const POINT p[] = {{3, 700}, {1390, 731}, {680, 1390}};
             dc.Polyline(p, 3);
         })},
        {"dotted line from far above", With(PS_DOT, 1, [](CDC& dc) {
             dc.MoveTo(701, 1);
             dc.LineTo(677, 1399);
         })},
        {"ellipse", With(PS_SOLID, 1, [](CDC& dc) { dc.Ellipse(5, 20, 1380, 1370); })},
        {"pie", With(PS_SOLID, 1, [](CDC& dc) { dc.Pie(10, 10, 1390, 1385, 1390, 700, 700, 1390); })},
        {"chord", With(PS_DASHDOT, 1, [](CDC& dc) { dc.Chord(10, 10, 1390, 1385, 1390, 10, 10, 1390); })},
        {"arc", With(PS_SOLID, 1, [](CDC& dc) { dc.Arc(40, 100, 700, 1300, 1390, 1390, 10, 10); })},
        {"round rectangle", With(PS_SOLID, 1, [](CDC& dc) { dc.RoundRect(3, 3, 1396, 1391, 1200, 1250); })},
        {"wide-pen polygon", With(PS_SOLID, 5, [](CDC& dc) {
             const POINT p[] = {{2, 2}, {1398, 690}, {690, 1398}};
             dc.Polygon(p, 3);
         })},
    };
    for (const FarCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas large(kLargeW, kLargeH);
        c.draw(large.dc);
        MemoryCanvas small(kSmallW, kSmallH);
        // The same shape, moved so that the small device sees the part
        // around (kLeft, kTop): most of it lies far outside.
        small.dc.SetViewportOrg(-kLeft, -kTop);
        c.draw(small.dc);
        const std::string seen = Part(small, 0, 0);
        EXPECT_EQ(seen, Part(large, kLeft, kTop));
        EXPECT_NE(seen.find_first_not_of(".\n"), std::string::npos) << "the case shows something";
    }
}

TEST(ClippedShapes, BoundedLineWalkMakesOnlyThePixelsInsideAndCountsTheStepsBefore)
{
    struct Line {
        QPoint a, b;
    };
    const QRect bounds(-2, -2, 44, 34);
    const Line lines[] = {
        {{-500, 7}, {600, 19}},  {{600, 19}, {-500, 7}}, {{13, -900}, {27, 800}},
        {{-300, -300}, {300, 300}}, {{40, 3}, {-2, 31}},  {{100, 100}, {200, 110}},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(testing::Message() << l.a.x() << "," << l.a.y() << " -> " << l.b.x() << "," << l.b.y());
        const std::vector<QPoint> whole = gdi::LinePixels(l.a, l.b);
        long long skipped = -1;
        const std::vector<QPoint> part = gdi::LinePixels(l.a, l.b, bounds, &skipped);
        // The pixels of the whole walk whose major coordinate is inside.
        const bool xMajor = std::abs(l.b.x() - l.a.x()) >= std::abs(l.b.y() - l.a.y());
        std::vector<QPoint> expected;
        long long before = -1;
        for (size_t i = 0; i < whole.size(); ++i) {
            const int u = xMajor ? whole[i].x() : whole[i].y();
            if (u >= (xMajor ? bounds.left() : bounds.top()) && u <= (xMajor ? bounds.right() : bounds.bottom())) {
                if (before < 0)
                    before = (long long)i;
                expected.push_back(whole[i]);
            }
        }
        EXPECT_EQ(part, expected);
        EXPECT_EQ(skipped, before < 0 ? (long long)whole.size() : before);
    }
    // Ends at the limits of the integer range: no overflow, and only the
    // pixels of the bounds' columns.
    long long skipped = 0;
    const std::vector<QPoint> far = gdi::LinePixels(QPoint(INT_MIN, INT_MIN + 7), QPoint(INT_MAX, INT_MAX - 5), bounds,
                                                    &skipped);
    EXPECT_EQ(far.size(), size_t(bounds.width()));
    EXPECT_EQ(skipped, -(long long)INT_MIN - 2);
}
