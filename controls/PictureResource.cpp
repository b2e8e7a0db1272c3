/*
 * Helpers for bitmap pictures: reading a palette from a bitmap header, copying a picture resource
 * to a device context and flood filling a memory image. They keep no state between calls, and bad
 * input gives 0, FALSE or no drawing.
 */
#include "PictureResource.h"

#include "CBitmapButton.h"

#include <QImage>
#include <vector>

int PaletteColourCount(int bitsPerPixel)
{
    if (bitsPerPixel < 1 || bitsPerPixel > 8)
        return 0;
    return 1 << bitsPerPixel;
}

int PaletteFromBitmapHeader(const BYTE* header, size_t size, std::vector<COLORREF>& palette)
{
    palette.clear();
    constexpr size_t kHeaderSize = 40;
    if (!header || size < kHeaderSize)
        return 0;
    // The depth is a 16-bit little-endian value at offset 14. A depth of 8 means 256 entries, so
    // at least 40 + 1024 = 1064 bytes are needed.
    const int bitsPerPixel = header[14] | (header[15] << 8);
    const int count = PaletteColourCount(bitsPerPixel);
    // A table cut short by a damaged resource gives no palette rather than a
    // read past the end.
    if (count == 0 || size < kHeaderSize + size_t(count) * 4)
        return 0;
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = header + kHeaderSize + size_t(i) * 4;
        palette.push_back(RGB(entry[2], entry[1], entry[0]));
    }
    return count;
}

BOOL DrawPictureResource(CDC* dc, const CString& name, int x, int y)
{
    CBitmap bitmap;
    if (!dc || !AfxLoadBitmapResource(bitmap, name))
        return FALSE;
    const QImage& image = bitmap.Image();
    CDC memDC;
    memDC.CreateCompatibleDC(dc);
    CBitmap* old = memDC.SelectObject(&bitmap);
    dc->BitBlt(x, y, image.width(), image.height(), &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(old);
    return TRUE;
}

void FloodFillSurface(CDC* dc, int x, int y, COLORREF colour)
{
    QImage* image = dc ? dc->GetImage() : nullptr;
    if (!image || !image->rect().contains(x, y))
        return;
    // Alpha is forced to opaque here and in the loop, so pixels are compared by colour alone.
    const QRgb target = image->pixel(x, y) | 0xFF000000u;
    const QRgb fill = ColorToPixel(colour);
    // Without this exit, filled pixels would still match the target and the loop would never end.
    if (target == fill)
        return;
    // An explicit stack avoids deep recursion on large areas. Neighbours are pushed unchecked;
    // points outside the image, of another colour or already filled are dropped when popped.
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (!image->rect().contains(p) || (image->pixel(p) | 0xFF000000u) != target)
            continue;
        image->setPixel(p, fill);
        stack.emplace_back(p.x() + 1, p.y());
        stack.emplace_back(p.x() - 1, p.y());
        stack.emplace_back(p.x(), p.y() + 1);
        stack.emplace_back(p.x(), p.y() - 1);
    }
}
