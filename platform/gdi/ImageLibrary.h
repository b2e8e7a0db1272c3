#pragma once
// The imaging calls the program makes for raster pictures (BMP, JPEG, PNG,
// GIF, TIFF, TGA), over QImageReader: file information, loading into a bitmap
// handle block, a palette for a device, rotating, painting stretched into a
// rectangle, and freeing. Each answers 1 for success; a file that cannot be
// read is a failure answer, never a crash. File names have the program's
// Windows form.

#include "GdiTypes.h"

#include <QByteArray>
#include <QImage>

#include <vector>

class CDC;
class CPalette;

constexpr int IMAGE_SUCCESS = 1;
constexpr int IMAGE_FAILURE = 0;

// What the file information call fills: the picture's size and depth. The
// load value is what the full load call is given back (the depth to load in).
struct IMAGEFILEINFO {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    DWORD loadValue = 0;
    char format[8] = {};
};

// The bitmap handle block: the caller allocates and deletes it; the calls fill
// and free what it holds.
struct IMAGEHANDLE {
    bool initialised = false;
    bool loaded = false;
    QImage image;
    std::vector<COLORREF> palette; // the picture's own colours, when it has a table
};

int ImageFileInfo(LPCSTR fileName, IMAGEFILEINFO* info);
int ImageInitBitmap(IMAGEHANDLE* handle);
// The short load: the stamp a JPEG file carries (a small JPEG preview in a
// JFIF extension segment, "JFXX" code 0x10), without decoding the picture
// itself; a file without a stamp is loaded whole.
int ImageLoadShort(LPCSTR fileName, IMAGEHANDLE* handle);
// Writes the stamp into a JPEG file: a preview whose longer side is at most
// nMaxSide pixels, in place of any stamp it had. The file is replaced only
// when complete. A file that is no JPEG is a failure and stays as it was.
int ImageWriteStamp(LPCSTR fileName, int nMaxSide);
// The stamp's JPEG bytes, empty when the file has none.
QByteArray ImageReadStampBytes(LPCSTR fileName);
// The full load with a depth (0 or 24/32: true colour; 8: a palette of 256
// colours at most) and an order flag (ignored; rows always run top down).
int ImageLoad(LPCSTR fileName, IMAGEHANDLE* handle, DWORD bitsPerPixel, int order);
// A palette for the device when the picture has a colour table; none for
// true-colour pictures. The caller deletes it.
CPalette* ImagePalette(CDC* dc, IMAGEHANDLE* handle);
// Turns the picture by hundredths of a degree clockwise, filling uncovered
// corners with the colour. flags: 1 keeps the size (resize off).
int ImageRotate(IMAGEHANDLE* handle, int hundredthsOfDegree, int flags, COLORREF fill);
// Paints the picture (or its source rectangle) stretched into the destination
// rectangle of the device, in logical units, with the ternary operation.
int ImagePaint(CDC* dc, IMAGEHANDLE* handle, const RECT* source, const RECT* sourceClip,
               const RECT* dest, const RECT* destClip, DWORD rop);
int ImageFree(IMAGEHANDLE* handle);
