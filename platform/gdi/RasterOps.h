#pragma once
// Pixel work on the 32-bit images of memory device contexts: the binary and
// ternary raster operations and painting a region with a colour or a hatch.

#include "GdiTypes.h"

#include <QImage>
#include <QRegion>

#include <vector>

namespace gdi {

// The binary raster operation rop2 (R2_BLACK .. R2_WHITE) of pen p on
// destination d, bit by bit over the colour channels.
[[nodiscard]] QRgb Rop2(int rop2, QRgb pen, QRgb dst);
// The ternary raster operation (its index byte, bits 16 to 23 of the code) of
// pattern p, source s and destination d.
[[nodiscard]] QRgb Rop3(DWORD rop, QRgb pat, QRgb src, QRgb dst);
// Whether the ternary operation reads the source (and the pattern).
[[nodiscard]] bool Rop3UsesSource(DWORD rop);
[[nodiscard]] bool Rop3UsesPattern(DWORD rop);

// A colour, or a hatch in the colour whose gaps are left alone or filled with
// the background colour.
struct Paint {
    QRgb colour = 0xFF000000u;
    int hatch = -1; // -1 solid; HS_HORIZONTAL .. HS_DIAGCROSS
    bool opaqueGaps = false;
    QRgb background = 0xFFFFFFFFu;
};

// Whether the hatch marks device pixel (x, y); hatches repeat every 8 pixels
// from the device origin.
[[nodiscard]] bool HatchBit(int hatch, int x, int y);

// Paints the region (already clipped by the caller) on the image.
void PaintRegion(QImage& image, const QRegion& region, const Paint& paint, int rop2);

// The region of a set of pixels (duplicates allowed).
[[nodiscard]] QRegion PixelRegion(std::vector<QPoint> pixels);

} // namespace gdi
