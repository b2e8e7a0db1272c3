#pragma once
// Turns a drawing in SVG into a placeable metafile the clip-art element
// draws, and checks a metafile by reading it back and drawing it.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

struct SvgConversion {
    QByteArray metafile;
    int figures = 0; // polygons and polylines recorded
    QString error;   // why nothing was made; empty on success
};

// The drawing scaled into a box whose longer side is maxUnits, at
// unitsPerInch to the inch.
[[nodiscard]] SvgConversion ConvertSvg(const QByteArray& svg, int maxUnits = 2000, int unitsPerInch = 1000);

// Reads the metafile with the program's reader and draws it, box to
// bitmap, into a white memory bitmap of the given size; a null image when
// the reader refuses the file.
[[nodiscard]] QImage DrawMetaFile(const QByteArray& metafile, int size = 96);
// The same into a white bitmap of the given width and height.
[[nodiscard]] QImage DrawMetaFile(const QByteArray& metafile, QSize size);
// The number of pixels of that drawing that are not white; -1 when refused.
[[nodiscard]] int DrawnPixels(const QByteArray& metafile, int size = 96);
