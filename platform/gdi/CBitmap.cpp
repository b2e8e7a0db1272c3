/*
 * Creates the QImage behind a bitmap and fills it from a colour, raw bits or another image.
 * CreateBitmap builds on CreateCompatibleBitmap, so it starts from a black image and then
 * overwrites the pixels. Failure returns come before m_image is assigned, leaving the previous
 * image in place.
 */
#include "CBitmap.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return CreateCompatibleBitmap(dc, width, height, RGB(0, 0, 0));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height, COLORREF colour)
{
    (void)dc;
    // Multiplied in 64 bits so the product can't wrap before the test. The limit is 268435456
    // pixels: 16384 by 16384 just passes.
    if (width < 0 || height < 0 || qint64(width) * height > (qint64(1) << 28))
        return FALSE;
    if (width == 0 || height == 0)
        width = height = 1;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return FALSE;
    image.fill(ColorToPixel(colour));
    m_image = image;
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (!CreateCompatibleBitmap(nullptr, width, height))
        return FALSE;
    if (!bits)
        return TRUE;
    const auto* bytes = static_cast<const BYTE*>(bits);
    if (planes == 1 && bitsPerPixel == 1) {
        // Rows are padded to 16 bits: a width of 17 takes 4 bytes.
        const int stride = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the top bit: x = 10 tests 0x20 in byte 1.
                const bool set = bytes[y * stride + x / 8] & (0x80 >> (x % 8));
                row[x] = set ? 0xFFFFFFFFu : 0xFF000000u;
            }
        }
        return TRUE;
    }
    if (bitsPerPixel == 32) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const BYTE* p = bytes + (size_t(y) * width + x) * 4;
                // Bytes arrive as blue, green, red; the fourth is ignored and alpha forced opaque.
                row[x] = 0xFF000000u | (QRgb(p[2]) << 16) | (QRgb(p[1]) << 8) | p[0];
            }
        }
    }
    return TRUE;
}

BOOL CBitmap::CreateFromImage(const QImage& image)
{
    if (image.isNull())
        return FALSE;
    m_image = image.convertToFormat(QImage::Format_RGB32);
    MarkCreated();
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    if (!m_hObject || !info)
        return 0;
    info->bmType = 0;
    info->bmWidth = m_image.width();
    info->bmHeight = m_image.height();
    info->bmWidthBytes = LONG(m_image.bytesPerLine());
    info->bmPlanes = 1;
    info->bmBitsPixel = 32;
    info->bmBits = nullptr;
    return int(sizeof(BITMAP));
}
