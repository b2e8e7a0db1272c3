// The stamp of a JPEG picture: a small JPEG preview in a JFIF extension
// segment that the short load draws instead of the whole picture.

#include "ImageLibrary.h"

#include "TestSupport.h"
#include "WinPath.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace {

struct StampFiles {
    QString dir = QString::fromStdString(MakeTempDir());
    QString Path(const char* name) const { return dir + "/" + name; }
    static CString Win(const QString& path) { return AfxLinuxPathToWin(path); }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // A picture red in its left half and blue in its right.
    static QImage Halves(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        return image;
    }
};

bool Near(QRgb c, int r, int g, int b)
{
    return std::abs(qRed(c) - r) < 40 && std::abs(qGreen(c) - g) < 40 && std::abs(qBlue(c) - b) < 40;
}

} // namespace

TEST(ImageStampTest, TheStampFollowsTheJfifHeaderAndTheShortLoadDrawsIt)
{
    StampFiles files;
    const QString jpeg = files.Path("back.jpg");
    ASSERT_TRUE(StampFiles::Halves(400, 300).save(jpeg, "JPEG", 90));
    const QByteArray plain = StampFiles::Bytes(jpeg);
    const CString name = StampFiles::Win(jpeg);

    // Without a stamp the short load gives the whole picture.
    EXPECT_TRUE(ImageReadStampBytes(name).isEmpty());
    IMAGEHANDLE whole;
    ImageInitBitmap(&whole);
    ASSERT_EQ(ImageLoadShort(name, &whole), IMAGE_SUCCESS);
    EXPECT_EQ(whole.image.size(), QSize(400, 300));

    ASSERT_EQ(ImageWriteStamp(name, 64), IMAGE_SUCCESS);
    const QByteArray stamped = StampFiles::Bytes(jpeg);
    // SOI, the JFIF header segment as it was, then FF E0, the length, "JFXX",
    // 0, the extension code 0x10 and a whole JPEG stream.
    const int jfifEnd = 4 + ((uchar(plain[4]) << 8) | uchar(plain[5]));
    ASSERT_EQ(plain.mid(6, 5), QByteArray("JFIF\0", 5));
    EXPECT_EQ(stamped.left(jfifEnd), plain.left(jfifEnd));
    EXPECT_EQ(uchar(stamped[jfifEnd]), 0xFF);
    EXPECT_EQ(uchar(stamped[jfifEnd + 1]), 0xE0);
    const int length = (uchar(stamped[jfifEnd + 2]) << 8) | uchar(stamped[jfifEnd + 3]);
    EXPECT_EQ(stamped.mid(jfifEnd + 4, 6), QByteArray("JFXX\0\x10", 6));
    EXPECT_EQ(uchar(stamped[jfifEnd + 10]), 0xFF);
    EXPECT_EQ(uchar(stamped[jfifEnd + 11]), 0xD8);
    EXPECT_EQ(stamped.mid(jfifEnd + 2 + length), plain.mid(jfifEnd)) << "the picture itself is untouched";

    IMAGEHANDLE small;
    ImageInitBitmap(&small);
    ASSERT_EQ(ImageLoadShort(name, &small), IMAGE_SUCCESS);
    EXPECT_EQ(small.image.size(), QSize(64, 48));
    EXPECT_TRUE(Near(small.image.pixel(8, 24), 255, 0, 0));
    EXPECT_TRUE(Near(small.image.pixel(56, 24), 0, 0, 255));
    // The full load still reads the whole picture.
    IMAGEHANDLE full;
    ImageInitBitmap(&full);
    ASSERT_EQ(ImageLoad(name, &full, 0, 1), IMAGE_SUCCESS);
    EXPECT_EQ(full.image.size(), QSize(400, 300));

    // A second stamp replaces the first.
    ASSERT_EQ(ImageWriteStamp(name, 32), IMAGE_SUCCESS);
    IMAGEHANDLE smaller;
    ImageInitBitmap(&smaller);
    ASSERT_EQ(ImageLoadShort(name, &smaller), IMAGE_SUCCESS);
    EXPECT_EQ(smaller.image.size(), QSize(32, 24));
    EXPECT_EQ(StampFiles::Bytes(jpeg).size(), plain.size() + 10 + ImageReadStampBytes(name).size());
}

TEST(ImageStampTest, WhatIsNoJpegGetsNoStampAndStaysAsItWas)
{
    StampFiles files;
    const QString png = files.Path("pic.png");
    ASSERT_TRUE(StampFiles::Halves(40, 30).save(png, "PNG"));
    const QByteArray before = StampFiles::Bytes(png);
    const QString cut = files.Path("cut.jpg");
    ASSERT_TRUE(StampFiles::Halves(40, 30).save(cut, "JPEG"));
    QFile f(cut);
    f.open(QIODevice::ReadWrite);
    f.resize(12); // inside its header
    f.close();
    const QByteArray cutBytes = StampFiles::Bytes(cut);
    const struct {
        QString path;
        QByteArray bytes;
    } rows[] = {{png, before}, {cut, cutBytes}, {files.Path("none.jpg"), QByteArray()}};
    for (const auto& row : rows) {
        EXPECT_EQ(ImageWriteStamp(StampFiles::Win(row.path), 64), IMAGE_FAILURE) << row.path.toStdString();
        EXPECT_EQ(StampFiles::Bytes(row.path), row.bytes);
        EXPECT_TRUE(ImageReadStampBytes(StampFiles::Win(row.path)).isEmpty());
    }
    IMAGEHANDLE handle;
    ImageInitBitmap(&handle);
    EXPECT_EQ(ImageLoadShort(StampFiles::Win(png), &handle), IMAGE_SUCCESS);
    EXPECT_EQ(handle.image.size(), QSize(40, 30));
}
