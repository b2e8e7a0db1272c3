#pragma once
// Pictures of the program's bitmap resources drawn into a device context at
// their natural size, and the palette a device-independent bitmap header
// asks for. Shared by the picture buttons.

#include "CDC.h"
#include "CString.h"

#include <vector>

// The number of palette entries of a bitmap of that depth: 2 to the power of
// the bits per pixel up to 8, else 0 (no palette).
[[nodiscard]] int PaletteColourCount(int bitsPerPixel);

// The palette of a device-independent bitmap: a 40-byte header followed by
// its colour table (blue, green, red, reserved per entry). Answers the
// number of colours; 0 makes no palette.
int PaletteFromBitmapHeader(const BYTE* header, size_t size, std::vector<COLORREF>& palette);

// Copies the whole picture of the resource to (x, y); FALSE when the program
// has no picture of that name.
BOOL DrawPictureResource(CDC* dc, const CString& name, int x, int y);

// Fills the surface of the colour found at (x, y) with colour, as the
// system's surface flood fill does; the image is the memory bitmap drawn on.
void FloodFillSurface(CDC* dc, int x, int y, COLORREF colour);

// Rounds a coordinate as the controls do: add 0.5 and truncate toward zero.
[[nodiscard]] inline int RoundHalfUp(double value) { return int(value + 0.5); }
