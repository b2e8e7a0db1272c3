// The project thumbnail button's drawing: the empty box, the frames, the
// fit, and what it borrows from the view for one drawing.

#include "ViewTestSupport.h"

#include "CDC.h"
#include "CDrawContext.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CThumbButton.h"
#include "WinUser.h"
#include "Profile.h"
#include "ScopedSettings.h"

namespace {

COLORREF At(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// An element of the drawn page that notes the zoom it is drawn at, and
// whether text draws in its thumbnail manner then.
double s_probeZoom = 0;
UINT s_probeThumbText = 9;
class CZoomProbe : public CSquare {
public:
    void Draw(CDrawContext& dc) override
    {
        s_probeZoom = g_pPageView->GetZoomFactor();
        s_probeThumbText = GetProfileInt("Debug", "ThumbText", 9);
        CSquare::Draw(dc);
    }
};

class ThumbFixture : public ViewFixture {
protected:
    // Draws the button's item of that size into a fresh picture.
    QImage Draw(CThumbButton& button, int cx, int cy, UINT action = ODA_DRAWENTIRE, UINT state = 0)
    {
        QImage image(cx, cy, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        CDC dc;
        dc.AttachImage(&image);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.itemAction = action;
        dis.itemState = state;
        dis.rcItem = CRect(0, 0, cx, cy);
        dis.pDC = &dc;
        button.DrawItem(&dis);
        dc.DeleteDC();
        return image;
    }
    // The hand-written card's front: 4.25 by 5.5 inches, a red square from
    // (1, 1) to (2, 2).
    CProject* Front()
    {
        const CString path = ScratchPath("card.crd");
        WriteBytes(LinuxPath(path), CardFileBytes());
        EXPECT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        return m_view->GetCurrentPage();
    }
    static CRect RedBounds(const QImage& image)
    {
        CRect r(image.width(), image.height(), -1, -1);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(image, x, y) == kSquareRed) {
                    r.left = std::min<int>(r.left, x);
                    r.top = std::min<int>(r.top, y);
                    r.right = std::max<int>(r.right, x + 1);
                    r.bottom = std::max<int>(r.bottom, y + 1);
                }
        return r;
    }
    ScopedSettings m_settings{{"Debug", "ThumbText"}, {"Debug", "SLOW"}};
};

} // namespace

TEST_F(ThumbFixture, AnEmptyButtonIsAWhiteBoxWithItsFrame)
{
    CThumbButton button;
    const struct {
        const char* what;
        UINT state;
        int highlight;
        COLORREF edge;
        int inner; // pixels of frame inside the edge
    } rows[] = {
        {"plain", 0, 0, RGB(0, 0, 0), 1},
        {"pressed", ODS_SELECTED, 0, RGB(0, 0, 255), 2},
        {"highlighted", 0, 1, RGB(0, 0, 255), 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        button.m_bHighlight = row.highlight;
        const QImage image = Draw(button, 60, 80, ODA_DRAWENTIRE, row.state);
        for (int d = 0; d < row.inner; ++d) {
            EXPECT_EQ(At(image, d, 40), row.edge) << d;
            EXPECT_EQ(At(image, 30, 79 - d), row.edge) << d;
        }
        EXPECT_EQ(At(image, row.inner + 1, 40), RGB(255, 255, 255));
        EXPECT_EQ(At(image, 30, 40), RGB(255, 255, 255));
    }
    // A request for the focus alone paints nothing.
    button.m_bHighlight = 0;
    const QImage focus = Draw(button, 60, 80, ODA_FOCUS, 0);
    EXPECT_EQ(At(focus, 30, 40), RGB(255, 0, 255));
    EXPECT_EQ(At(focus, 0, 0), RGB(255, 0, 255));
}

TEST_F(ThumbFixture, AProjectIsFittedByItsNarrowerScaleAndTheViewGetsItsZoomBack)
{
    CThumbButton button;
    CProject* front = Front();
    button.m_pProject = front;
    auto* probe = new CZoomProbe;
    probe->SetFrameRect(CDoubleRect(3, 4, 3.5, 4.5));
    front->AddElement(probe);
    const double zoom = m_view->GetZoomFactor();
    const CSize ppi = m_view->GetPixelsPerInch();
    const struct {
        const char* what;
        int cx, cy;
        double scale; // the zoom the drawing ran at
    } rows[] = {
        {"a wide button: by height", 220, 110, 110.0 / (ppi.cy * 5.5)},
        {"a tall button: by width", 85, 300, 85.0 / (ppi.cx * 4.25)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        s_probeZoom = 0;
        const QImage image = Draw(button, row.cx, row.cy);
        EXPECT_NEAR(s_probeZoom, row.scale, 1e-9);
        // The page fills the button; the square sits where its frame says.
        const CRect red = RedBounds(image);
        EXPECT_NEAR(red.left, row.cx / 4.25, 2.0);
        EXPECT_NEAR(red.top, row.cy / 5.5, 2.0);
        EXPECT_NEAR(red.Width(), row.cx / 4.25, 2.0);
        EXPECT_NEAR(red.Height(), row.cy / 5.5, 2.0);
        EXPECT_DOUBLE_EQ(m_view->GetZoomFactor(), zoom);
    }
    // The item's device context is lent only while the button draws.
    CDC* own = m_view->GetDrawDC();
    m_view->SetDrawDC(nullptr, -1, -1);
    (void)Draw(button, 60, 80);
    EXPECT_EQ(m_view->GetDrawDC(), nullptr);
    m_view->SetDrawDC(own, -1, -1);
}

TEST_F(ThumbFixture, TextIsDrawnExactlyWhenAskedAndThumbTextEndsAtZero)
{
    CThumbButton button;
    CProject* front = Front();
    button.m_pProject = front;
    front->AddElement(new CZoomProbe);
    // Text draws in its thumbnail manner unless "SLOW" or the button asks
    // for exact text.
    const struct {
        int slow;
        int exact;
        UINT during;
    } rows[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    for (const auto& row : rows) {
        WriteProfileInt("Debug", "SLOW", row.slow);
        WriteProfileInt("Debug", "ThumbText", 1);
        button.m_bExactText = row.exact;
        s_probeThumbText = 9;
        (void)Draw(button, 60, 80);
        EXPECT_EQ(s_probeThumbText, row.during) << row.slow << row.exact;
        EXPECT_EQ(GetProfileInt("Debug", "ThumbText", 9), 0u) << row.slow << row.exact;
    }
}
