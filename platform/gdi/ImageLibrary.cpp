#include "ImageLibrary.h"
#include "CDC.h"
#include "WinPath.h"

#include <QImageReader>
#include <QTransform>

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
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        return false;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    *out = image;
    return true;
}

} // namespace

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
    const QSize size = reader.size();
    info->width = size.width();
    info->height = size.height();
    const QImage::Format f = reader.imageFormat();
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

int ImageLoadShort(LPCSTR fileName, IMAGEHANDLE* handle)
{
    return ImageLoad(fileName, handle, 0, 0);
}

int ImageLoad(LPCSTR fileName, IMAGEHANDLE* handle, DWORD bitsPerPixel, int order)
{
    (void)order;
    if (!handle || !handle->initialised)
        return IMAGE_FAILURE;
    QImage image;
    if (!ReadImage(fileName, &image))
        return IMAGE_FAILURE;
    handle->palette.clear();
    if (bitsPerPixel == 8 || image.format() == QImage::Format_Indexed8) {
        const QImage indexed = image.format() == QImage::Format_Indexed8
                                   ? image
                                   : image.convertToFormat(QImage::Format_Indexed8);
        for (QRgb c : indexed.colorTable())
            handle->palette.push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
    }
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
        const QPoint at((kept.width() - turned.width()) / 2, (kept.height() - turned.height()) / 2);
        for (int y = 0; y < turned.height(); ++y) {
            const int ty = y + at.y();
            if (ty < 0 || ty >= kept.height())
                continue;
            for (int x = 0; x < turned.width(); ++x) {
                const int tx = x + at.x();
                const QRgb p = turned.pixel(x, y);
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
    if (source)
        src = QRect(QPoint(source->left, source->top), QPoint(source->right - 1, source->bottom - 1))
                  .intersected(image.rect());
    RECT target = dest ? *dest : RECT{0, 0, image.width(), image.height()};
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
    handle->image = QImage();
    handle->palette.clear();
    handle->loaded = false;
    return IMAGE_SUCCESS;
}
