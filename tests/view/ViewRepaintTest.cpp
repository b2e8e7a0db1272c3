// What a shown editing view holds on the screen after each full redraw: the
// page's changes, the desktop around it and what is drawn across it, the same
// whether the redraw repaints the whole window or only the page.

#include "ViewTestSupport.h"

#include "CPageElement.h"
#include "CProject.h"
#include "CShading.h"
#include "FastPaths.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

class RepaintFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        MakeView(640, 560);
        m_host->show();
        PumpEvents();
    }

    // The client area as the window's backing store holds it: what the
    // screen shows, without painting anything.
    QImage Shown()
    {
        QWidget* widget = m_view->m_hWnd;
        auto* store = dynamic_cast<QImage*>(widget->backingStore()->paintDevice());
        if (store == nullptr)
            return QImage();
        CRect client;
        m_view->GetClientRect(&client);
        return store->copy(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), QSize(client.Width(), client.Height())))
            .convertToFormat(QImage::Format_RGB32);
    }

    CPageElement* Square() { return m_view->GetCurrentPage()->GetElementAt(0); }

    void SetSquareColour(COLORREF colour)
    {
        CShading fill;
        fill.m_nKind = 1;
        fill.m_clrStart = colour;
        Square()->SetBackgroundShading(fill);
    }

    void SetDesktop(COLORREF colour)
    {
        m_view->m_brDesktop.DeleteObject();
        m_view->m_brDesktop.CreateSolidBrush(colour);
    }
};

} // namespace

TEST_F(RepaintFixture, EveryChangeAFullRedrawMakesIsShownWhetherTheWholeWindowOrOnlyThePageIsRepainted)
{
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const COLORREF oldDesktop = m_view->m_brDesktop.GetLog().lbColor;
    const std::vector<Step> steps = {
        {"the same page again", [] {}},
        {"the square turns blue", [&] { SetSquareColour(RGB(0, 0, 255)); }},
        {"a new desktop colour", [&] { SetDesktop(RGB(0, 160, 0)); }},
        {"a guide across the desktop", [&] { m_view->m_guides.AddGuide(FALSE, 3.0); }},
        {"the guide removed", [&] { m_view->m_guides.RemoveAll(); }},
        {"the square selected", [&] { m_view->SelectElement(Square(), 0); }},
        {"nothing selected", [&] { m_view->DeselectAll(); }},
        {"a smaller page elsewhere", [&] { m_view->OnZoom75(); }},
        {"the square turns green", [&] { SetSquareColour(RGB(0, 255, 0)); }},
    };
    std::vector<QImage> shown[2];
    std::vector<CPoint> origin; // the page's top left in client pixels, at each step
    std::vector<double> scale;  // and its pixels per inch
    for (int fast = 0; fast < 2; ++fast) {
        SCOPED_TRACE(fast ? "only the page when nothing else changed" : "the whole window");
        gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : unsigned(gdi::kFastAll & ~gdi::kFastPageRepaint));
        const CString path = ScratchPath("card.crd");
        WriteBytes(LinuxPath(path), CardFileBytes());
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        SetDesktop(oldDesktop);
        m_view->OnZoomFitTo();
        PumpEvents();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.change();
            m_view->Redraw(FALSE, nullptr);
            shown[fast].push_back(Shown());
            ASSERT_FALSE(shown[fast].back().isNull());
            origin.push_back(OriginInClient());
            scale.push_back(m_view->GetPixelsPerInch().cy * m_view->GetZoomFactor());
        }
        PumpEvents();
        EXPECT_EQ(Shown(), shown[fast].back()) << "the event loop has nothing left to paint";
    }
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_TRUE(shown[0][i] == shown[1][i]) << steps[i].name;

    // What the steps show, read from the pictures of the page-only road.
    const size_t n = steps.size();
    auto at = [&](size_t i, double x, double y) {
        return ImagePixel(shown[1][i], origin[n + i].x + int(x * scale[n + i]), origin[n + i].y + int(y * scale[n + i]));
    };
    EXPECT_EQ(at(0, 1.5, 1.5), kSquareRed);
    EXPECT_EQ(at(1, 1.5, 1.5), RGB(0, 0, 255)) << "the square's new colour";
    EXPECT_EQ(at(n - 1, 1.5, 1.5), RGB(0, 255, 0)) << "and again after the page moved";
    EXPECT_EQ(ImagePixel(shown[1][1], 2, 2), oldDesktop) << "the desktop before it changed";
    EXPECT_EQ(ImagePixel(shown[1][2], 2, 2), RGB(0, 160, 0)) << "the new desktop";
    // Where the page's bottom right was before it shrank, the desktop.
    const CPoint before = origin[n + n - 3] + CPoint(int(4.0 * scale[n + n - 3]), int(5.3 * scale[n + n - 3]));
    EXPECT_EQ(ImagePixel(shown[1][n - 2], before.x, before.y), RGB(0, 160, 0));
}
