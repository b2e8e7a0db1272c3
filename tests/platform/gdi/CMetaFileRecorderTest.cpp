// The metafile recorder on what a painter paints on it, read back and played
// by the program's own player.

#include "CMetaFile.h"
#include "CMetaFileRecorder.h"
#include "GdiTestUtil.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Plays the recorder's metafile over a canvas of the recorder's size.
void Play(const CMetaFileRecorder& recorder, MemoryCanvas& canvas)
{
    auto mf = CMetaFile::FromPlaceableBytes(recorder.Writer().Bytes(), nullptr);
    ASSERT_TRUE(mf);
    ASSERT_TRUE(PlayMetaFile(canvas.dc.GetSafeHdc(), mf.get()));
}

} // namespace

TEST(CMetaFileRecorderTest, ClippingCutsWhatIsPainted)
{
    CMetaFileRecorder recorder(100, 100, 1000);
    {
        QPainter p(&recorder);
        p.setClipRect(QRect(0, 0, 50, 100));
        p.fillRect(QRect(0, 0, 100, 100), QColor(255, 0, 0));
        p.setPen(QPen(QColor(0, 0, 255), 6));
        p.drawLine(QPointF(10, 80), QPointF(90, 80));
    }
    MemoryCanvas canvas(100, 100);
    Play(recorder, canvas);
    EXPECT_EQ(canvas.dc.GetPixel(25, 50), RGB(255, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(75, 50), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetPixel(30, 80), RGB(0, 0, 255));
    EXPECT_EQ(canvas.dc.GetPixel(70, 80), RGB(255, 255, 255));
}
