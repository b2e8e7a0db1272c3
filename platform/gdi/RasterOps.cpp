#include "RasterOps.h"
#include "FastPaths.h"
#include "ScanConvert.h"

#include <algorithm>

namespace gdi {

namespace {

// Every bit position takes the truth table's answer for its (p, d) pair.
QRgb ApplyTable2(unsigned table, QRgb p, QRgb d)
{
    QRgb r = 0;
    if (table & 1) r |= ~p & ~d;
    if (table & 2) r |= ~p & d;
    if (table & 4) r |= p & ~d;
    if (table & 8) r |= p & d;
    return 0xFF000000u | (r & 0x00FFFFFFu);
}

} // namespace

QRgb Rop2(int rop2, QRgb pen, QRgb dst)
{
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
        rop2 = R2_COPYPEN;
    switch (rop2) {
    case R2_COPYPEN:
        return pen | 0xFF000000u;
    case R2_NOP:
        return dst;
    default:
        return ApplyTable2(unsigned(rop2 - 1), pen, dst);
    }
}

QRgb Rop3(DWORD rop, QRgb p, QRgb s, QRgb d)
{
    const unsigned table = (rop >> 16) & 0xFF;
    switch (table) {
    case 0xCC:
        return s | 0xFF000000u;
    case 0xAA:
        return d;
    default:
        break;
    }
    QRgb r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i)))
            continue;
        const QRgb pp = (i & 4) ? p : ~p;
        const QRgb ss = (i & 2) ? s : ~s;
        const QRgb dd = (i & 1) ? d : ~d;
        r |= pp & ss & dd;
    }
    return 0xFF000000u | (r & 0x00FFFFFFu);
}

bool Rop3UsesSource(DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 2) & 0x33) != (t & 0x33);
}

bool Rop3UsesPattern(DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

bool HatchBit(int hatch, int x, int y)
{
    const int mx = x & 7, my = y & 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return my == 0;
    case HS_VERTICAL:
        return mx == 0;
    case HS_FDIAGONAL:
        return mx == my;
    case HS_BDIAGONAL:
        return mx == 7 - my;
    case HS_CROSS:
        return mx == 0 || my == 0;
    case HS_DIAGCROSS:
        return mx == my || mx == 7 - my;
    default:
        return true;
    }
}

namespace {

// The general fill: each pixel through the hatch test and Rop2.
void PaintRegionPerPixel(QImage& image, const QRegion& visible, const Paint& paint, int rop2)
{
    for (const QRect& r : visible) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                QRgb colour = paint.colour;
                if (paint.hatch >= 0 && !HatchBit(paint.hatch, x, y)) {
                    if (!paint.opaqueGaps)
                        continue;
                    colour = paint.background;
                }
                row[x] = Rop2(rop2, colour, row[x]);
            }
        }
    }
}

// Rop2 with a fixed pen works on each bit of the destination alone, so it is
// d -> base ^ (d & flip): base is its answer for a destination of all zero
// bits, flip the bits whose answer changes with the destination. Both are
// taken from Rop2 itself.
struct SpanOp {
    QRgb base;
    QRgb flip;
    SpanOp(int rop2, QRgb pen) : base(Rop2(rop2, pen, 0u)), flip(base ^ Rop2(rop2, pen, ~0u)) {}
    [[nodiscard]] QRgb operator()(QRgb d) const { return base ^ (d & flip); }
};

void FillSpan(QRgb* span, int count, SpanOp op)
{
    // The operation is a copy of its own: the pixels written cannot be
    // taken to change it, and the loop runs over whole vectors.
    if (op.flip == 0) {
        std::fill_n(span, count, op.base);
        return;
    }
    for (int i = 0; i < count; ++i)
        span[i] = op(span[i]);
}

// The same pixels a row run at a time: a solid paint is one operation over
// the run; a hatch takes its row's 8-pixel pattern once.
void PaintRegionSpans(QImage& image, const QRegion& visible, const Paint& paint, int rop2)
{
    const SpanOp ink(rop2, paint.colour);
    const SpanOp gap(rop2, paint.background);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QRect& r : visible) {
        const int left = r.left();
        const int count = r.width();
        const int top = r.top(), bottom = r.bottom();
        for (int y = top; y <= bottom; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            if (paint.hatch < 0) {
                FillSpan(row + left, count, ink);
                continue;
            }
            unsigned pattern = 0;
            for (int k = 0; k < 8; ++k)
                pattern |= HatchBit(paint.hatch, k, y) ? 1u << k : 0u;
            for (int x = left; x < left + count; ++x) {
                if (pattern & (1u << (x & 7)))
                    row[x] = ink(row[x]);
                else if (paint.opaqueGaps)
                    row[x] = gap(row[x]);
            }
        }
    }
}

} // namespace

void PaintRegion(QImage& image, const QRegion& region, const Paint& paint, int rop2)
{
    if (image.isNull() || rop2 == R2_NOP)
        return;
    const QRegion visible = region.intersected(image.rect());
    if (UseFast(kFastSpans))
        PaintRegionSpans(image, visible, paint, rop2);
    else
        PaintRegionPerPixel(image, visible, paint, rop2);
}

QRegion PixelRegion(std::vector<QPoint> pixels)
{
    if (pixels.empty())
        return QRegion();
    // The pixels by row (a counting sort on y), then each row's in order.
    int top = pixels[0].y();
    int bottom = top;
    for (const QPoint& p : pixels) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const size_t rows = size_t(static_cast<long long>(bottom) - top) + 1;
    if (rows > pixels.size() * 4 + 1024) {
        // Pixels scattered far apart: sorted as they stand.
        std::sort(pixels.begin(), pixels.end(), [](const QPoint& a, const QPoint& b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
    } else {
        std::vector<size_t> first(rows + 1, 0);
        for (const QPoint& p : pixels)
            ++first[size_t(p.y() - top) + 1];
        for (size_t r = 1; r <= rows; ++r)
            first[r] += first[r - 1];
        std::vector<QPoint> ordered(pixels.size());
        std::vector<size_t> next(first.begin(), first.end() - 1);
        for (const QPoint& p : pixels)
            ordered[next[size_t(p.y() - top)]++] = p;
        for (size_t r = 0; r < rows; ++r)
            std::sort(ordered.begin() + std::ptrdiff_t(first[r]), ordered.begin() + std::ptrdiff_t(first[r + 1]),
                      [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); });
        pixels.swap(ordered);
    }
    RegionBuilder builder;
    std::vector<Span> spans;
    size_t i = 0;
    while (i < pixels.size()) {
        const int y = pixels[i].y();
        spans.clear();
        for (; i < pixels.size() && pixels[i].y() == y; ++i) {
            const int x = pixels[i].x();
            if (!spans.empty() && x <= spans.back().x1) {
                spans.back().x1 = std::max(spans.back().x1, x + 1);
                continue;
            }
            spans.push_back(Span{x, x + 1});
        }
        builder.AddRow(y, spans);
    }
    return builder.Finish();
}

} // namespace gdi
