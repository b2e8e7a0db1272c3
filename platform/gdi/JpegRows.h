#pragma once
// A colour JPEG decoded by the system's JPEG library straight into 32-bit
// rows, with the settings Qt's JPEG reader decodes with, so the pixels are
// those Qt's reader gives.

#include <QByteArray>
#include <QImage>

namespace gdi {

// Decodes an ordinary colour picture (three 8-bit components, YCbCr or RGB,
// baseline or progressive, no colour profile) into a Format_RGB32 image.
// Anything else, and any file the library warns or fails on, is left to
// Qt's reader: the answer is then false and out is untouched.
[[nodiscard]] bool DecodeJpegRgb32(const QByteArray& bytes, QImage* out);

} // namespace gdi
