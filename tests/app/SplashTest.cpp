// The splash shows its picture as soon as it is updated, before the wait
// that takes no messages; without its picture it beeps and shows the box
// bare.

#include "AppTestSupport.h"
#include "CFilename.h"
#include "CSplashDlg.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "WinFile.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Counts the paints a window and its children receive.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace

TEST(Splash, UpdateWindowPutsThePictureOnTheScreenAtOnce)
{
    const CString before = GetCurrentDirectoryPath();
    const CString folder = MakeProgramFolder("splash");
    QImage picture(500, 389, QImage::Format_RGB32);
    picture.fill(QColor(40, 160, 90));
    ASSERT_TRUE(picture.save(AfxWinPathToLinux(folder + "\\splash.bmp"), "BMP"));
    struct Case {
        bool withPicture;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        if (!c.withPicture)
            QFile::remove(AfxWinPathToLinux(folder + "\\splash.bmp"));
        ASSERT_TRUE(SetCurrentDirectory(folder));
        AfxResetMessageBoxLog();
        int beeps = 0;
        AfxSetMessageBeepHandler([&beeps](UINT) { ++beeps; });
        CSplashDlg splash;
        ASSERT_TRUE(splash.Create(nullptr));
        PaintCounter counter;
        splash.m_hWnd->installEventFilter(&counter);
        splash.ShowWindow(SW_SHOW);
        splash.UpdateWindow();
        // Painted by the update itself: the wait after it takes no messages.
        EXPECT_GT(counter.paints, 0) << c.withPicture;
        EXPECT_EQ(beeps, c.withPicture ? 0 : 1);
        const QImage shown = splash.m_hWnd->grab().toImage();
        const QRgb middle = shown.pixel(shown.width() / 2, shown.height() / 2);
        if (c.withPicture)
            EXPECT_EQ(middle & 0xFFFFFF, QColor(40, 160, 90).rgb() & 0xFFFFFF) << "the picture";
        else
            EXPECT_NE(middle & 0xFFFFFF, 0u) << "a bare box, not a black one";
        splash.m_hWnd->removeEventFilter(&counter);
        splash.DestroyWindow();
        AfxSetMessageBeepHandler(nullptr);
    }
    SetCurrentDirectory(before);
}
