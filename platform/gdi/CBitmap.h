#pragma once
// Device-dependent bitmaps over QImage. Every bitmap holds 32-bit RGB pixels,
// whatever depth it was asked for, so that block transfers between bitmaps
// and the raster operations work on whole colours.

#include "CGdiObject.h"

#include <QImage>

class CDC;

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    LPVOID bmBits = nullptr;
};

class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(Kind::Bitmap) {}

    // A black bitmap of the size; a size of 0 gives the platform's 1 by 1 one.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // The same in one colour, its pixels written once.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height, COLORREF colour);
    // Monochrome bits (planes 1, bits 1) are words-aligned rows, a set bit
    // white; other depths take 32-bit rows of 0x00RRGGBB. No bits: black.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // Takes a copy of a Qt image (converted to 32-bit RGB).
    BOOL CreateFromImage(const QImage& image);
    int GetBitmap(BITMAP* info) const;
    [[nodiscard]] CSize GetSize() const { return CSize(m_image.width(), m_image.height()); }

    [[nodiscard]] QImage& Image() { return m_image; }
    [[nodiscard]] const QImage& Image() const { return m_image; }

protected:
    void ReleaseRecord() override { m_image = QImage(); }

private:
    QImage m_image;
};

// The pixel value of a colour in the 32-bit images of this layer, and back.
[[nodiscard]] inline QRgb ColorToPixel(COLORREF c)
{
    return 0xFF000000u | (QRgb(GetRValue(c)) << 16) | (QRgb(GetGValue(c)) << 8) | GetBValue(c);
}
[[nodiscard]] inline COLORREF PixelToColor(QRgb p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
