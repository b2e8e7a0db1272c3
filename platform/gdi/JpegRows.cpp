#include "JpegRows.h"

#include <QImageReader>
#include <QtGlobal>

#include <algorithm>
#include <csetjmp>
#include <cstdio> // the JPEG library's header needs FILE and size_t first

#include <jpeglib.h>

namespace gdi {

namespace {

// The byte order of a QRgb in memory: 0xAARRGGBB as one 32-bit word. The
// alpha variants set that byte to 0xFF, as Format_RGB32 requires.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Order = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE kRgb32Order = JCS_EXT_ARGB;
#endif

// The library leaves an error by a long jump back to the frame that armed the
// trap; a warning (data it would read past, a file cut short) leaves the same
// way, so that such files are read by Qt's reader exactly as before. The
// frames that arm it hold only trivially destructible locals, and the jump
// crosses only the library's own C frames.
struct Trap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void LeaveOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Trap*>(info->err)->jump, 1);
}

void LeaveOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        std::longjmp(reinterpret_cast<Trap*>(info->err)->jump, 1);
}

// Reads the header and sets the decoding up; false for a picture that is not
// an ordinary colour one, or on any complaint of the library.
bool SetUpOrdinary(jpeg_decompress_struct* info, Trap* trap, const unsigned char* data, unsigned long size)
{
    if (setjmp(trap->jump))
        return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, size);
    // Qt's reader attaches a colour profile to the image: such files stay its own.
    jpeg_save_markers(info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (info->num_components != 3 || info->data_precision != 8 ||
        (info->jpeg_color_space != JCS_YCbCr && info->jpeg_color_space != JCS_RGB))
        return false;
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 2)
            return false;
    }
    // Qt's reader at its default quality: the accurate integer transform and
    // smooth chroma upsampling (the library's defaults), at full scale.
    info->out_color_space = kRgb32Order;
    info->dct_method = JDCT_ISLOW;
    info->do_fancy_upsampling = TRUE;
    info->scale_num = 1;
    info->scale_denom = 1;
    jpeg_calc_output_dimensions(info);
    return info->output_components == 4 && info->output_width == info->image_width &&
           info->output_height == info->image_height;
}

// Decodes every row into the image's rows; false on any complaint.
bool DecodeRows(jpeg_decompress_struct* info, Trap* trap, unsigned char* bits, qsizetype stride)
{
    if (setjmp(trap->jump))
        return false;
    jpeg_start_decompress(info);
    constexpr int kBatch = 16;
    JSAMPROW rows[kBatch];
    while (info->output_scanline < info->output_height) {
        const JDIMENSION first = info->output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(kBatch, info->output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = bits + qsizetype(first + i) * stride;
        if (jpeg_read_scanlines(info, rows, count) == 0)
            return false;
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

bool DecodeJpegRgb32(const QByteArray& bytes, QImage* out)
{
    if (!out || bytes.size() < 4)
        return false;
    Trap trap;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = LeaveOnError;
    trap.manager.emit_message = LeaveOnWarning;
    bool decoded = false;
    if (SetUpOrdinary(&info, &trap, reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<unsigned long>(bytes.size()))) {
        const qint64 width = info.output_width;
        const qint64 height = info.output_height;
        // Qt's reader refuses an image beyond its allocation limit.
        const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
        if (width > 0 && height > 0 && (limit == 0 || width * height * 4 <= limit)) {
            QImage image(int(width), int(height), QImage::Format_RGB32);
            if (!image.isNull() && DecodeRows(&info, &trap, image.bits(), image.bytesPerLine())) {
                if (info.density_unit == 1) {
                    image.setDotsPerMeterX(int(100. * info.X_density / 2.54));
                    image.setDotsPerMeterY(int(100. * info.Y_density / 2.54));
                } else if (info.density_unit == 2) {
                    image.setDotsPerMeterX(int(100. * info.X_density));
                    image.setDotsPerMeterY(int(100. * info.Y_density));
                }
                *out = std::move(image);
                decoded = true;
            }
        }
    }
    jpeg_destroy_decompress(&info);
    return decoded;
}

} // namespace gdi
