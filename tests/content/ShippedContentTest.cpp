// Walks what the build made for the program to ship, with the program's own
// readers: every clip-art picture reads and draws, and every occasion of the
// card library has its name, its tones and its verses.

#include "CSentimentDlg.h"
#include "CFile.h"
#include "DrawUtil.h"
#include "ImageLibrary.h"
#include "SvgToMetaFile.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kProgramDir = QString::fromUtf8(VM_PROGRAM_DIR);

TEST(ShippedContentTest, EveryClipartPictureReadsAndDraws)
{
    const QDir clipart(kProgramDir + "/clipart");
    const QStringList pictures = clipart.entryList({"*.wmf"}, QDir::Files);
    EXPECT_GE(pictures.size(), 300);
    for (const QString& name : pictures) {
        EXPECT_EQ(name, name.toLower());
        QFile file(clipart.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_GT(DrawnPixels(file.readAll(), 48), 0) << name.toStdString();
    }
}

TEST(ShippedContentTest, EveryOccasionHasItsNameTonesAndVerses)
{
    const QString everyday = kProgramDir + "/Template/Greets/Everyday";
    ASSERT_TRUE(QFile::exists(everyday + "/name.txt"));
    const QStringList occasions = QDir(everyday).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_GE(occasions.size(), 10);
    for (const QString& occasion : occasions) {
        const CString folder = AfxLinuxPathToWin(everyday + "/" + occasion);
        CFile name;
        ASSERT_TRUE(name.Open(folder + "\\name.txt", CFile::modeRead)) << occasion.toStdString();
        EXPECT_FALSE(ReadLine(&name).IsEmpty());
        const int tones = std::atoi(ReadLine(&name));
        EXPECT_GE(tones, 1) << occasion.toStdString();
        for (int i = 0; i < tones; ++i)
            EXPECT_FALSE(ReadLine(&name).IsEmpty()) << occasion.toStdString();
        const std::vector<CString> lines = ReadVerseLines(folder);
        EXPECT_GE(lines.size() / 2, 25u) << occasion.toStdString();
        EXPECT_EQ(lines.size() % 2, 0u) << occasion.toStdString();
    }
}

TEST(ShippedContentTest, BackgroundsCarryStampsAndTheProgramItsPictures)
{
    const QDir backgrounds(kProgramDir + "/backgrnd");
    const QStringList pictures = backgrounds.entryList({"*.jpg"}, QDir::Files);
    EXPECT_GE(pictures.size(), 20);
    EXPECT_TRUE(pictures.contains("an2.jpg"));
    for (const QString& name : pictures) {
        const CString path = AfxLinuxPathToWin(backgrounds.filePath(name));
        EXPECT_FALSE(ImageReadStampBytes(path).isEmpty()) << name.toStdString();
        EXPECT_FALSE(QImage(backgrounds.filePath(name)).isNull()) << name.toStdString();
    }
    EXPECT_FALSE(QImage(kProgramDir + "/splash.bmp").isNull());
    for (const char* name : {"/notavail.wmf", "/nopaper.wmf"}) {
        QFile file(kProgramDir + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(DrawnPixels(file.readAll()), 0) << name;
    }
}

} // namespace
