/*
 * Loads, turns, paints and frees raster pictures held in a caller-owned IMAGEHANDLE, and reads and
 * writes the small preview inside JPEG files. A block has to pass through ImageInitBitmap before a
 * load accepts it; the loads decode with the direct JPEG decoder or Qt's image classes, store the
 * pixels as Format_RGB32 and set loaded, which rotating, painting and the palette call require.
 * The preview calls work on the file's bytes, walking its header segments, so that the compressed
 * picture itself is left alone.
 */
#include "ImageLibrary.h"
#include "CDC.h"
#include "WinPath.h"

#include "CFile.h"
#include "FastPaths.h"
#include "JpegRows.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cstring>

namespace {

// A picture larger than this is refused rather than exhausting memory.
constexpr qint64 kMaxPixels = qint64(1) << 27;

QString DiskName(LPCSTR fileName)
{
    if (!fileName || !*fileName)
        return QString();
    return AfxResolveWinPath(fileName);
}

bool ReadImage(LPCSTR fileName, QImage* out)
{
    const QString path = DiskName(fileName);
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // Tested from the header, before the pixels are decoded, and multiplied in 64 bits. 16384 x
    // 8192 is exactly 2^27 and passes; an unknown size passes too and is left to the reader.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        return false;
    QImage image;
    // The direct decoder applies no orientation, so a picture that the reader would turn is left
    // to the reader.
    if (gdi::UseFast(gdi::kFastJpegRows) && reader.format() == "jpeg" &&
        (!reader.autoTransform() || reader.transformation() == QImageIOHandler::TransformationNone)) {
        // The direct road holds the whole file while it decodes: a file larger
        // than its picture's 32-bit pixels is no ordinary photo, and is left to
        // Qt's reader, which reads it a piece at a time.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && size.isValid() &&
            file.size() <= qint64(size.width()) * size.height() * 4 + (qint64(1) << 20) &&
            gdi::DecodeJpegRgb32(file.readAll(), &image)) {
            *out = image;
            return true;
        }
    }
    if (!reader.read(&image) || image.isNull())
        return false;
    *out = image;
    return true;
}

} // namespace

// Answers from the header without decoding the picture. After a failure with a non-null info the
// record holds zeros.
int ImageFileInfo(LPCSTR fileName, IMAGEFILEINFO* info)
{
    if (!info)
        return IMAGE_FAILURE;
    *info = IMAGEFILEINFO();
    const QString path = DiskName(fileName);
    if (path.isEmpty())
        return IMAGE_FAILURE;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return IMAGE_FAILURE;
    // A file cut short in its header has no size, and the reader's format
    // is then not set: the picture is refused before either is used.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return IMAGE_FAILURE;
    const QImage::Format f = reader.imageFormat();
    info->width = size.width();
    info->height = size.height();
    // Formats other than these two, grey ones included, count as 24. Of the three results
    // ImageLoad treats only 8 specially.
    info->bitsPerPixel = (f == QImage::Format_Indexed8) ? 8 : (f == QImage::Format_Mono ? 1 : 24);
    info->loadValue = DWORD(info->bitsPerPixel);
    std::strncpy(info->format, reader.format().constData(), sizeof(info->format) - 1);
    return IMAGE_SUCCESS;
}

int ImageInitBitmap(IMAGEHANDLE* handle)
{
    if (!handle)
        return IMAGE_FAILURE;
    *handle = IMAGEHANDLE();
    handle->initialised = true;
    return IMAGE_SUCCESS;
}

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kSoi = 0xD8;
constexpr unsigned char kApp0 = 0xE0;
constexpr unsigned char kSos = 0xDA;
constexpr unsigned char kEoi = 0xD9;
constexpr char kJfxx[5] = {'J', 'F', 'X', 'X', 0};
constexpr unsigned char kJpegThumbnail = 0x10;
// The most a segment's stamp can hold: a 16-bit length less itself, the
// identifier and the extension code.
constexpr int kMaxStampBytes = 0xFFFF - 2 - 5 - 1;

struct Segment {
    qint64 start = 0;  // the marker's first byte
    qint64 length = 0; // marker and contents
    unsigned char marker = 0;
};

bool IsStamp(const QByteArray& data, const Segment& s)
{
    // An ordinary JFIF header has the same marker, so the identifier decides. The length test (4
    // bytes of marker and length, 6 of identifier and code) keeps the comparison inside the
    // segment.
    if (s.marker != kApp0 || s.length < 4 + 6)
        return false;
    const char* p = data.constData() + s.start + 4;
    return std::memcmp(p, kJfxx, 5) == 0 && static_cast<unsigned char>(p[5]) == kJpegThumbnail;
}

// The segments before the image data (up to the start of scan), or none for
// a file that is no JPEG or is damaged there.
bool HeaderSegments(const QByteArray& data, std::vector<Segment>* segments)
{
    const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
    const qint64 n = data.size();
    if (n < 4 || b[0] != kMarker || b[1] != kSoi)
        return false;
    qint64 at = 2;
    while (at + 4 <= n) {
        if (b[at] != kMarker)
            return false;
        const unsigned char marker = b[at + 1];
        if (marker == kSos || marker == kEoi)
            return true;
        // High byte first, counting its own two bytes but not the marker: 0x00 0x10 is 16, so the
        // next marker is 18 bytes on.
        const qint64 length = (qint64(b[at + 2]) << 8) | b[at + 3];
        if (length < 2 || at + 2 + length > n)
            return false;
        segments->push_back(Segment{at, 2 + length, marker});
        at += 2 + length;
    }
    return false;
}

// The file's bytes up to the start of its image data (all of them for a
// file that is no JPEG): enough to find the stamp without the picture.
QByteArray ReadHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray head = file.read(4);
    if (head.size() < 4 || static_cast<unsigned char>(head[0]) != kMarker ||
        static_cast<unsigned char>(head[1]) != kSoi)
        return QByteArray();
    file.seek(2);
    head.resize(2);
    for (;;) {
        const QByteArray marker = file.read(4);
        if (marker.size() < 2)
            return head;
        // Added before the end test, so the scan marker and its length are in the result and
        // HeaderSegments can see where to stop.
        head += marker;
        const auto m = static_cast<unsigned char>(marker[1]);
        if (marker.size() < 4 || m == kSos || m == kEoi)
            return head;
        const qint64 length = (qint64(static_cast<unsigned char>(marker[2])) << 8) |
                              static_cast<unsigned char>(marker[3]);
        if (length < 2)
            return head;
        const QByteArray body = file.read(length - 2);
        head += body;
        if (body.size() < length - 2)
            return head;
    }
}

} // namespace

QByteArray ImageReadStampBytes(LPCSTR fileName)
{
    const QString path = DiskName(fileName);
    if (path.isEmpty())
        return QByteArray();
    const QByteArray head = ReadHeader(path);
    std::vector<Segment> segments;
    // The answer is ignored: a stamp that stands before any damage is still used.
    HeaderSegments(head, &segments);
    for (const Segment& s : segments) {
        // Skips 2 marker bytes, 2 of length, 5 of identifier and 1 of code; a stamp with nothing
        // after them comes out empty, as if absent.
        if (IsStamp(head, s))
            return head.mid(int(s.start + 10), int(s.length - 10));
    }
    return QByteArray();
}

int ImageLoadShort(LPCSTR fileName, IMAGEHANDLE* handle)
{
    if (!handle || !handle->initialised)
        return IMAGE_FAILURE;
    const QByteArray stamp = ImageReadStampBytes(fileName);
    if (!stamp.isEmpty()) {
        QImage image;
        // A stamp that does not decode falls through to the full load. On success the image has
        // the preview's size, not the size ImageFileInfo reports.
        if (image.loadFromData(stamp, "JPEG") && !image.isNull()) {
            handle->palette.clear();
            handle->image = image.convertToFormat(QImage::Format_RGB32);
            handle->loaded = true;
            return IMAGE_SUCCESS;
        }
    }
    return ImageLoad(fileName, handle, 0, 0);
}

int ImageWriteStamp(LPCSTR fileName, int nMaxSide)
{
    const QString path = DiskName(fileName);
    if (path.isEmpty() || nMaxSide < 1)
        return IMAGE_FAILURE;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IMAGE_FAILURE;
    const QByteArray data = file.readAll();
    file.close();
    std::vector<Segment> segments;
    // Here damage is a failure, unlike in reading, because the file is rebuilt from this list.
    if (!HeaderSegments(data, &segments))
        return IMAGE_FAILURE;
    QBuffer source;
    source.setData(data);
    QImageReader reader(&source, "JPEG");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels)
        return IMAGE_FAILURE;
    // Bounding by the picture's own sides keeps it from being enlarged: with nMaxSide 160, 4000 x
    // 3000 gives 160 x 120 and 100 x 50 stays. 4000 x 10 would give a height of 0, which
    // expandedTo raises to 1.
    const QSize small = size.scaled(std::min(nMaxSide, size.width()), std::min(nMaxSide, size.height()),
                                    Qt::KeepAspectRatio);
    reader.setScaledSize(small.expandedTo(QSize(1, 1)));
    QImage preview;
    if (!reader.read(&preview) || preview.isNull())
        return IMAGE_FAILURE;
    QByteArray stamp;
    // Tries qualities 80, 60, 40 and 20 and keeps the first that fits one segment; if 20 is still
    // too large, the test after the loop refuses.
    for (int quality = 80; quality >= 20; quality -= 20) {
        stamp.clear();
        QBuffer out(&stamp);
        out.open(QIODevice::WriteOnly);
        if (!preview.save(&out, "JPEG", quality))
            return IMAGE_FAILURE;
        if (stamp.size() <= kMaxStampBytes)
            break;
    }
    if (stamp.size() > kMaxStampBytes)
        return IMAGE_FAILURE;
    // The stamp follows the JFIF header (or the start of the file), and
    // replaces any stamp there was.
    QByteArray result = data.left(2);
    // 2 means that no JFIF header leads the file. No segment can end there, since the first ends
    // at 6 at the earliest.
    qint64 insertAfter = 2;
    if (!segments.empty() && segments[0].marker == kApp0 && !IsStamp(data, segments[0]))
        insertAfter = segments[0].start + segments[0].length;
    qint64 at = 2;
    auto appendStamp = [&] {
        // At the limit of 65527 stamp bytes this is 65535, the most two bytes hold. 5000 bytes
        // give 5008, 0x1390, written as 0x13 0x90.
        const int length = 2 + 5 + 1 + stamp.size();
        result.append(char(kMarker)).append(char(kApp0));
        result.append(char((length >> 8) & 0xFF)).append(char(length & 0xFF));
        result.append(kJfxx, 5).append(char(kJpegThumbnail));
        result.append(stamp);
    };
    if (insertAfter == 2)
        appendStamp();
    for (const Segment& s : segments) {
        if (!IsStamp(data, s))
            result.append(data.mid(int(s.start), int(s.length)));
        // Advances for dropped stamps too, so the unchanged tail copied after the loop starts
        // behind the last segment.
        at = s.start + s.length;
        if (at == insertAfter && insertAfter != 2)
            appendStamp();
    }
    result.append(data.mid(int(at)));
    return AfxWriteLinuxFileAtomic(path, result) ? IMAGE_SUCCESS : IMAGE_FAILURE;
}

int ImageLoad(LPCSTR fileName, IMAGEHANDLE* handle, DWORD bitsPerPixel, int order)
{
    (void)order;
    if (!handle || !handle->initialised)
        return IMAGE_FAILURE;
    QImage image;
    if (!ReadImage(fileName, &image))
        return IMAGE_FAILURE;
    // Reached after a successful read, so a failed one leaves the earlier picture in place.
    handle->palette.clear();
    if (bitsPerPixel == 8 || image.format() == QImage::Format_Indexed8) {
        const QImage indexed = image.format() == QImage::Format_Indexed8
                                   ? image
                                   : image.convertToFormat(QImage::Format_Indexed8);
        for (QRgb c : indexed.colorTable())
            handle->palette.push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
    }
    // Made from the image as read, not from the indexed copy: a depth of 8 gives a palette but
    // does not reduce the pixels.
    handle->image = image.convertToFormat(QImage::Format_RGB32);
    handle->loaded = !handle->image.isNull();
    return handle->loaded ? IMAGE_SUCCESS : IMAGE_FAILURE;
}

CPalette* ImagePalette(CDC* dc, IMAGEHANDLE* handle)
{
    (void)dc;
    if (!handle || !handle->loaded || handle->palette.empty())
        return nullptr;
    auto* palette = new CPalette;
    palette->CreateFromColours(handle->palette);
    return palette;
}

int ImageRotate(IMAGEHANDLE* handle, int hundredths, int flags, COLORREF fill)
{
    if (!handle || !handle->loaded)
        return IMAGE_FAILURE;
    // The remainder keeps the sign in C++, so a full turn is added: -9000 becomes 27000, and 45000
    // becomes 9000.
    const int angle = ((hundredths % 36000) + 36000) % 36000;
    if (angle == 0)
        return IMAGE_SUCCESS;
    if (angle == 18000) {
        handle->image = handle->image.mirrored(true, true);
        return IMAGE_SUCCESS;
    }
    QImage turned = handle->image.transformed(QTransform().rotate(angle / 100.0), Qt::FastTransformation);
    if (flags & 1) {
        // Keep the size: the middle of the turned picture on the fill colour.
        QImage kept(handle->image.size(), QImage::Format_RGB32);
        kept.fill(ColorToPixel(fill));
        // May be negative: 200 x 100 turned by 90 degrees is 100 x 200 and starts at (50, -50), so
        // its first and last 50 rows fall outside and are skipped.
        const QPoint at((kept.width() - turned.width()) / 2, (kept.height() - turned.height()) / 2);
        for (int y = 0; y < turned.height(); ++y) {
            const int ty = y + at.y();
            if (ty < 0 || ty >= kept.height())
                continue;
            for (int x = 0; x < turned.width(); ++x) {
                const int tx = x + at.x();
                const QRgb p = turned.pixel(x, y);
                // Zero alpha marks a corner the turn left uncovered, where the fill stays. The
                // alpha is forced to 0xFF as Format_RGB32 requires.
                if (tx >= 0 && tx < kept.width() && qAlpha(p) != 0)
                    kept.setPixel(tx, ty, p | 0xFF000000u);
            }
        }
        turned = kept;
    }
    handle->image = turned.convertToFormat(QImage::Format_RGB32);
    return IMAGE_SUCCESS;
}

int ImagePaint(CDC* dc, IMAGEHANDLE* handle, const RECT* source, const RECT* sourceClip,
               const RECT* dest, const RECT* destClip, DWORD rop)
{
    (void)sourceClip;
    if (!dc || !handle || !handle->loaded)
        return IMAGE_FAILURE;
    const QImage& image = handle->image;
    QRect src = image.rect();
    // A RECT excludes its right and bottom edges while a QRect built from two points includes the
    // second, hence the - 1.
    if (source)
        src = QRect(QPoint(source->left, source->top), QPoint(source->right - 1, source->bottom - 1))
                  .intersected(image.rect());
    RECT target = dest ? *dest : RECT{0, 0, image.width(), image.height()};
    // Brackets the clipping so that destClip does not outlast this call; no return may come before
    // RestoreDC.
    const int saved = dc->SaveDC();
    if (destClip)
        dc->IntersectClipRect(destClip);
    const BOOL ok = dc->StretchImage(image, target, src, rop);
    dc->RestoreDC(saved);
    return ok ? IMAGE_SUCCESS : IMAGE_FAILURE;
}

int ImageFree(IMAGEHANDLE* handle)
{
    if (!handle)
        return IMAGE_FAILURE;
    // The block stays initialised, so it can be loaded again without ImageInitBitmap.
    handle->image = QImage();
    handle->palette.clear();
    handle->loaded = false;
    return IMAGE_SUCCESS;
}
