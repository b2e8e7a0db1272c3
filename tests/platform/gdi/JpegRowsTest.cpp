// A colour photo decoded straight into 32-bit rows gives exactly the pixels
// Qt's reader gives, and every file it does not take (grey, CMYK, with a
// colour profile or an orientation, damaged, cut short) is loaded by Qt's
// reader as before.

#include "FastPaths.h"
#include "ImageLibrary.h"
#include "JpegRows.h"

#include "TestSupport.h"
#include "WinPath.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <random>
#include <vector>

namespace {

// Gradients under noise, so that every frequency of every block counts.
QImage Photo(int w, int h, unsigned seed)
{
    // A fixed seed gives the same noise on every run, since the output sequence of mt19937 is set
    // by the standard, so a failing case can be repeated.
    std::mt19937 random(seed);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The noise lies between -32 and 31 and can push a channel out of range, so each sum
            // is clamped: at x = 0 with n = -32 red would be -32 and becomes 0. Red adds the
            // noise, green subtracts it and blue takes half, which keeps the chroma planes noisy
            // too.
            const int n = int(random() % 64) - 32;
            image.setPixel(x, y, qRgb(qBound(0, x * 255 / w + n, 255), qBound(0, y * 255 / h - n, 255),
                                      qBound(0, 128 + (x - y) + n / 2, 255)));
        }
    }
    return image;
}

QByteArray QtJpeg(const QImage& image, int quality, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    // An EXPECT is needed here because gtest's ASSERT macros return without a value and so compile
    // only in void functions.
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// How the library itself is asked to write, for what Qt's writer never makes.
struct Encoding {
    int lumaH = 2, lumaV = 2; // 2 x 2: chroma at a quarter (4:2:0); 1 x 1: full (4:4:4)
    J_COLOR_SPACE space = JCS_YCbCr;
    bool progressive = false;
    // Counted in rows of coding blocks, 0 meaning no markers. With 2 x 2 sampling such a row is 16
    // lines high, so a picture of 50 lines has four rows and, at a value of 1, three markers
    // between them.
    int restartRows = 0;
    bool arithmetic = false;
};

QByteArray LibraryJpeg(const QImage& image, const Encoding& e)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The library allocates this buffer and replaces it as it grows; the pointer and size are
    // final only after jpeg_finish_compress, and the caller must free it.
    jpeg_mem_dest(&info, &out, &size);
    const bool cmyk = e.space == JCS_CMYK;
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = cmyk ? 4 : 3;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // The order matters: the defaults depend on the input colour space set above, and
    // jpeg_set_colorspace resets the sampling factors, so the ones from the encoding have to come
    // after both.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, e.space);
    jpeg_set_quality(&info, 90, TRUE);
    // Only the first component is changed. The others stay at 1 x 1, so chroma is reduced relative
    // to it: 2 x 1 halves it across, 1 x 2 halves it down.
    info.comp_info[0].h_samp_factor = e.lumaH;
    info.comp_info[0].v_samp_factor = e.lumaV;
    info.restart_in_rows = e.restartRows;
    info.arith_code = e.arithmetic;
    if (e.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(image.width()) * size_t(info.input_components));
    while (info.next_scanline < info.image_height) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(int(info.next_scanline)));
        unsigned char* p = row.data();
        for (int x = 0; x < image.width(); ++x) {
            *p++ = uchar(qRed(in[x]));
            *p++ = uchar(qGreen(in[x]));
            *p++ = uchar(qBlue(in[x]));
            // The fourth channel follows the brightness, so it varies as well: a white pixel gives
            // 0, a black one 255.
            if (cmyk)
                *p++ = uchar(255 - qGray(in[x]));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // QByteArray copies the bytes, so the library's buffer can be freed right after.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// An EXIF block that says the picture is to be turned a quarter clockwise,
// placed right after the start of the file.
QByteArray WithOrientation(const QByteArray& jpeg)
{
    // The size is given because the text contains zero bytes that would otherwise end it: 8 for
    // the header, 2 for the entry count, 12 for the entry and 4 for the link to a next block make
    // 26.
    const QByteArray tiff("II*\x00\x08\x00\x00\x00"                   // little-endian, first block at 8
                          "\x01\x00"                                   // one entry:
                          "\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00" // orientation 6
                          "\x00\x00\x00\x00",
                          26);
    const QByteArray body = QByteArray("Exif\x00\x00", 6) + tiff;
    // A segment's length counts its own two bytes but not the marker: 6 + 26 + 2 = 34, written
    // high byte first as 00 22.
    const int length = body.size() + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(body);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

struct Loaded {
    int result = IMAGE_FAILURE;
    QImage image;
};

Loaded Load(const QString& path, unsigned fastPaths)
{
    gdi::ScopedFastPaths paths(fastPaths);
    IMAGEHANDLE handle;
    ImageInitBitmap(&handle);
    Loaded loaded;
    loaded.result = ImageLoad(AfxLinuxPathToWin(path), &handle, 24, 1);
    // The picture is taken before the handle is freed; QImage shares its pixel data by reference
    // count.
    loaded.image = handle.image;
    ImageFree(&handle);
    return loaded;
}

} // namespace

TEST(JpegRowsTest, EveryPictureLoadsToQtsPixelsAndTheOrdinaryOnesTakeTheDirectRoad)
{
    const QString dir = QString::fromStdString(MakeTempDir());
    const QImage photo = Photo(67, 45, 1);
    QImage grey = Photo(31, 17, 2).convertToFormat(QImage::Format_Grayscale8);
    QImage profiled = Photo(24, 24, 3);
    profiled.setColorSpace(QColorSpace::SRgb);
    const QByteArray sound = QtJpeg(photo, 85);
    // Writing to this copy detaches it, so the sound bytes stay intact for the cases that use or
    // cut them.
    QByteArray corrupt = sound;
    for (qsizetype i = sound.size() / 2; i < sound.size() / 2 + 40; ++i)
        corrupt[i] = char(0x5A ^ i);

    struct Case {
        const char* name;
        QByteArray bytes;
        bool direct; // taken by the direct road
    };
    const Case cases[] = {
        {"quality 85, 67 x 45", sound, true},
        {"quality 5, 1 x 1", QtJpeg(Photo(1, 1, 4), 5), true},
        {"quality 30, 17 x 9", QtJpeg(Photo(17, 9, 5), 30), true},
        {"quality 75, 16 x 16", QtJpeg(Photo(16, 16, 6), 75), true},
        {"quality 100, 97 x 3", QtJpeg(Photo(97, 3, 7), 100), true},
        {"quality 95, 3 x 131", QtJpeg(Photo(3, 131, 8), 95), true},
        {"progressive, 41 x 29", QtJpeg(Photo(41, 29, 9), 80, true), true},
        {"chroma at full size, 35 x 21", LibraryJpeg(Photo(35, 21, 10), {1, 1}), true},
        {"chroma halved across, 35 x 21", LibraryJpeg(Photo(35, 21, 11), {2, 1}), true},
        {"chroma halved down, 35 x 21", LibraryJpeg(Photo(35, 21, 12), {1, 2}), true},
        {"RGB components", LibraryJpeg(Photo(25, 19, 13), {1, 1, JCS_RGB}), true},
        {"progressive 4:4:4", LibraryJpeg(Photo(33, 47, 14), {1, 1, JCS_YCbCr, true}), true},
        {"restart markers", LibraryJpeg(Photo(70, 50, 15), {2, 2, JCS_YCbCr, false, 1}), true},
        {"arithmetic coding", LibraryJpeg(Photo(29, 23, 16), {2, 2, JCS_YCbCr, false, 0, true}), true},
        {"grey", QtJpeg(grey, 85), false},
        {"CMYK", LibraryJpeg(Photo(21, 13, 17), {1, 1, JCS_CMYK}), false},
        {"colour profile", QtJpeg(profiled, 85), false},
        {"turned by its orientation", WithOrientation(QtJpeg(Photo(20, 12, 18), 85)), true},
        {"corrupt in the middle", corrupt, false},
        {"cut short in the picture", sound.left(sound.size() * 2 / 3), false},
        {"cut short in the header", sound.left(100), false},
        {"only its start", QByteArray("\xFF\xD8\xFF", 3), false},
    };
    // Clears just the one bit, so the two loads below differ in nothing but the direct road.
    const unsigned general = gdi::kFastAll & ~unsigned(gdi::kFastJpegRows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/photo.jpg";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closing flushes the bytes to disk before the loads open the file by its path.
        file.close();

        const Loaded byQt = Load(path, general);
        const Loaded direct = Load(path, gdi::kFastAll);
        // Equality is asked for, not success, so a damaged file must give the same outcome on both
        // roads, whichever that is.
        EXPECT_EQ(direct.result, byQt.result);
        EXPECT_EQ(direct.image.format(), byQt.image.format());
        EXPECT_TRUE(direct.image == byQt.image) << "the same pixels";
        EXPECT_EQ(direct.image.colorSpace(), byQt.image.colorSpace());

        QImage decoded;
        // The comparison above cannot tell a direct decode from a fall back to Qt, as both give
        // equal pictures. Calling the decoder itself shows which files it takes.
        EXPECT_EQ(gdi::DecodeJpegRgb32(c.bytes, &decoded), c.direct);
        if (c.direct) {
            ASSERT_EQ(byQt.result, IMAGE_SUCCESS);
            EXPECT_TRUE(decoded == byQt.image) << "the direct road's own pixels";
            EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
            EXPECT_EQ(decoded.dotsPerMeterX(), byQt.image.dotsPerMeterX());
        } else {
            EXPECT_TRUE(decoded.isNull()) << "left as it was";
        }
    }
}
