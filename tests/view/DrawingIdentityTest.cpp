// Pages drawn with the drawing layer's fast paths and caches give the pixels
// and stored bytes of the general paths: every element kind, shadows, every
// fill, turned texts and pictures, at three resolutions, with the caches cold
// and warm, in full and partial redraws.

#include "ViewTestSupport.h"

#include "CBitmap.h"
#include "CHeadline.h"
#include "CText.h"
#include "CProject.h"
#include "FastPaths.h"
#include "Profile.h"
#include "SamplePages.h"
#include "ScopedSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class IdentityFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        m_art = sample::WriteArt(MakeTempDir());
    }

    void NewPage(const std::function<void(CContainer&)>& fill)
    {
        m_view->NewDefaultCard();
        CProject* front = m_view->GetCurrentPage();
        front->DeleteAllElements();
        fill(*front);
    }

    // A full redraw at dpi page pixels per inch; the page bitmap's pixels.
    QImage Render(double dpi)
    {
        m_view->SetPixelsPerInch(96, 96);
        m_view->ApplyZoomFactor(dpi / 96.0);
        m_view->Redraw(FALSE, nullptr);
        return m_view->GetWholePagePicture()->copy();
    }

    // The stored bytes of the project as drawn (fitted text heights included).
    Bytes Stored() { return StoreObject(m_view->GetProject()); }

    sample::Art m_art;
    ScopedSettings m_settings{{"Settings", "DrawingShadow"}, {"Preference", "WarnMissingClipart"}};
};

// How many pixels are neither white nor grey.
int Coloured(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(row[x]) != qGreen(row[x]) || qGreen(row[x]) != qBlue(row[x]))
                ++n;
    }
    return n;
}

struct PageCase {
    const char* name;
    std::function<void(CContainer&, const sample::Art&)> fill;
};

} // namespace

TEST_F(IdentityFixture, PagesDrawTheSameWithFastPathsAndCachesOnAndOff)
{
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    const PageCase pages[] = {
        {"realistic", [](CContainer& p, const sample::Art& a) { sample::AddRealisticPage(p, a, false); }},
        {"turned", [](CContainer& p, const sample::Art& a) { sample::AddRealisticPage(p, a, true); }},
        {"forty small", [](CContainer& p, const sample::Art& a) { sample::AddElements(p, a, 40); }},
    };
    for (const PageCase& page : pages) {
        for (double dpi : {96.0, 150.0, 300.0}) {
            SCOPED_TRACE(std::string(page.name) + " at " + std::to_string(int(dpi)) + " dpi");
            NewPage([&](CContainer& p) { page.fill(p, m_art); });
            QImage general;
            Bytes generalBytes;
            {
                gdi::ScopedFastPaths off(0);
                gdi::ClearDrawingCaches();
                general = Render(dpi);
                generalBytes = Stored();
            }
            gdi::ScopedFastPaths on(gdi::kFastAll);
            gdi::ClearDrawingCaches();
            const QImage cold = Render(dpi);
            EXPECT_EQ(Stored(), generalBytes) << "cold";
            const QImage warm = Render(dpi);
            EXPECT_EQ(Stored(), generalBytes) << "warm";
            // Some things are kept from the second drawing on: the third
            // draws from what was kept.
            const QImage kept = Render(dpi);
            ASSERT_FALSE(general.isNull());
            EXPECT_TRUE(cold == general) << "cold caches";
            EXPECT_TRUE(warm == general) << "warm caches";
            EXPECT_TRUE(kept == general) << "kept after two drawings";
            EXPECT_GT(Coloured(general), general.width() * general.height() / 20) << "a page with drawing on it";
        }
    }
}

TEST_F(IdentityFixture, APartialRedrawGivesTheGeneralPathsPixels)
{
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    NewPage([&](CContainer& p) { sample::AddElements(p, m_art, 40); });
    QImage results[2];
    for (int fast = 0; fast < 2; ++fast) {
        gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
        gdi::ClearDrawingCaches();
        Render(144.0);
        // An element moves; the union of where it was and is gets redrawn.
        CPageElement* moved = m_view->GetCurrentPage()->GetElementAt(13);
        RECT before;
        moved->GetBoundingRect(&before);
        const CDoublePoint start = moved->GetPosition();
        moved->SetPosition(CDoublePoint(start.x + 0.05, start.y + 0.03));
        CRect dirty(before);
        dirty.InflateRect(12, 8);
        m_view->Redraw(TRUE, &dirty);
        results[fast] = m_view->GetWholePagePicture()->copy();
        moved->SetPosition(start);
    }
    EXPECT_TRUE(results[0] == results[1]);
}

// Edits between drawings reach what is kept: each edit below, made after the
// page was drawn twice with everything kept, draws as the general paths do.
TEST_F(IdentityFixture, EditsAfterKeptDrawingsGiveTheGeneralPathsPixels)
{
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    struct Edit {
        const char* name;
        std::function<void(CProject&)> apply;
    };
    auto headline = [](CProject& p) { return static_cast<CHeadline*>(p.GetElementAt(9)); };
    const Edit edits[] = {
        {"headline text", [&](CProject& p) { headline(p)->SetText("Many Happy Returns"); }},
        {"headline shape", [&](CProject& p) { headline(p)->SetControlPoint1(CDoublePoint(0.3, -0.4)); }},
        {"headline face", [&](CProject& p) { headline(p)->SetFaceName("DejaVu Serif"); }},
        {"text", [](CProject& p) { static_cast<CText*>(p.GetElementAt(0))->SetText("A different text for you"); }},
        {"graded fill", [](CProject& p) {
             CShading fill = p.GetElementAt(12)->GetFillShading();
             fill.m_clrEnd = RGB(10, 20, 200);
             fill.m_nBands = 5;
             p.GetElementAt(12)->SetFillShading(fill);
         }},
        {"moved by a fraction of a pixel", [](CProject& p) {
             CPageElement* e = p.GetElementAt(13);
             e->SetPosition(CDoublePoint(e->GetPosition().x + 0.0013, e->GetPosition().y));
         }},
        {"turned", [](CProject& p) { p.GetElementAt(16)->SetAngle(12.0); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        QImage results[2];
        for (int fast = 0; fast < 2; ++fast) {
            gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
            gdi::ClearDrawingCaches();
            NewPage([&](CContainer& p) { sample::AddRealisticPage(p, m_art, false); });
            Render(150.0);
            Render(150.0);
            edit.apply(*m_view->GetCurrentPage());
            results[fast] = Render(150.0);
        }
        EXPECT_TRUE(results[0] == results[1]);
    }
}
