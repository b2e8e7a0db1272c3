// What the picture library tells about a picture file before loading it: a
// sound picture gives its size and depth, a damaged one is refused.

#include "ImageLibrary.h"

#include "TestSupport.h"
#include "WinPath.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QString Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

} // namespace

TEST(ImageFileInfoTest, ASoundPictureGivesItsSizeAndADamagedOneIsRefused)
{
    const QString dir = QString::fromStdString(MakeTempDir());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir + "/sound.jpg", "JPEG"));
    IMAGEFILEINFO info;
    ASSERT_EQ(ImageFileInfo(AfxLinuxPathToWin(dir + "/sound.jpg"), &info), IMAGE_SUCCESS);
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.height, 30);
    EXPECT_EQ(info.bitsPerPixel, 24);

    // Each begins as a JPEG does and ends before the picture's size.
    const QByteArray damaged[] = {
        QByteArray("\xFF\xD8\xFF\xE0\x00", 5),
        QByteArray("\xFF\xD8", 2),
        QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20),
    };
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toHex().constData());
        const QString path = Write(dir + "/cut.jpg", bytes);
        IMAGEFILEINFO cut;
        EXPECT_EQ(ImageFileInfo(AfxLinuxPathToWin(path), &cut), IMAGE_FAILURE);
        EXPECT_EQ(cut.width, 0);
        EXPECT_EQ(cut.bitsPerPixel, 0);
    }
}
