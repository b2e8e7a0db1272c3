// A printed sheet is what the screen shows: realistic card pages (every fill
// kind, shadows, turned texts and pictures, headlines, graded pictures) of a one-sheet and a two-sheet fold printed to PDF, rendered with pdftoppm and
// compared element by element with the view's own rendering of the same
// sheet at the same resolution.

#include "PrintTestSupport.h"

#include "CClipart.h"
#include "CHeadline.h"
#include "CPrintInsertDlg.h"
#include "CPrintParams.h"
#include "FastPaths.h"
#include "SamplePages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The printer's resolution: texts fit their frames alike only at the same.
constexpr int kDpi = 600;
// The comparison looks at the sheets at this resolution (the screen's
// reduced, the PDF rendered), where the edges of shapes and letters blend.
constexpr int kCompareDpi = 100;

class PrintMatchFixture : public PrintViewFixture {
protected:
    void SetUp() override
    {
        PrintViewFixture::SetUp();
        m_art = sample::WriteArt(MakeTempDir());
        WriteProfileInt("Preference", "WarnMissingClipart", 0);
        // No feed offset: a sheet smaller than the paper lies in its corner.
        WriteProfileInt("Print", "Setup", 1);
        WriteProfileInt("Print", "Face", 1);
    }

    // Elements whose printing differed from the screen: a graded raster
    // picture and a graded headline.
    void AddGradedExtras(CContainer& page)
    {
        auto* picture = new CClipart(m_art.jpeg);
        sample::detail::Place(picture, 1.8, 1.0, 1.6, 1.2, 0);
        picture->SetFillShading(sample::detail::Fill(SHADING_BANDS, RGB(255, 120, 0), RGB(0, 120, 255), 10));
        page.AddElement(picture);
        auto* headline = new CHeadline;
        headline->SetFaceName("Arial");
        headline->SetText("Many Happy Returns");
        headline->SetFillShading(sample::detail::Fill(SHADING_RINGS, RGB(0, 150, 60), RGB(250, 220, 0), 8));
        sample::detail::Place(headline, 0.3, 2.6, 3.6, 0.9, 0);
        page.AddElement(headline);
    }

    // Prints the card, every sheet to its own PDF; their paths in order.
    std::vector<std::string> PrintCard(const std::string& tag, bool multiPass)
    {
        auto files = std::make_shared<std::vector<std::string>>();
        if (!multiPass) {
            files->push_back(QueuePrintDialog(tag + ".pdf"));
        } else {
            for (int i = 0; i < 2; ++i) {
                CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
                const CString path = ScratchPath(tag + "-" + std::to_string(i) + ".pdf");
                files->push_back(LinuxPath(path));
                CUiSeam::QueueFile(path);
            }
        }
        m_view->OnFilePrint();
        CUiSeam::Reset();
        return *files;
    }

    // The screen's rendering of sheet i of the card's print project, at kDpi.
    QImage RenderSheet(CProject* print, int sheet)
    {
        print->GoToPage(sheet);
        gdi::ClearDrawingCaches();
        gdi::ScopedFastPaths off(0);
        m_view->SetPixelsPerInch(96, 96);
        m_view->ApplyZoomFactor(kDpi / 96.0);
        m_view->Redraw(FALSE, nullptr);
        return m_view->m_pPageBitmap->Image().convertToFormat(QImage::Format_RGB32);
    }

    sample::Art m_art;
};

// How far the two images' mean colours over the rectangle lie apart (the
// largest of the three channels): a text wraps its lines a little
// differently on the screen and on paper, but its ink is the same, and a
// fill of the wrong colour or a picture without its grading stands out.
double ColourDistance(const QImage& a, const QImage& b, QRect r)
{
    r = r.intersected(a.rect()).intersected(b.rect());
    if (r.isEmpty())
        return 0;
    double sa[3] = {}, sb[3] = {};
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sa[0] += qRed(p), sa[1] += qGreen(p), sa[2] += qBlue(p);
            sb[0] += qRed(q), sb[1] += qGreen(q), sb[2] += qBlue(q);
        }
    const double n = double(r.width()) * r.height();
    double most = 0;
    for (int i = 0; i < 3; ++i)
        most = std::max(most, std::fabs(sa[i] - sb[i]) / n);
    return most;
}

// Every element that draws on its own (containers give their children).
void Leaves(CPageElement* element, std::vector<CPageElement*>& out)
{
    if (auto* container = dynamic_cast<CContainer*>(element)) {
        for (int i = 0; i < container->GetElementCount(); ++i)
            Leaves(container->GetElementAt(i), out);
        return;
    }
    out.push_back(element);
}

} // namespace

TEST_F(PrintMatchFixture, EveryElementPrintsAsTheScreenShowsIt)
{
    struct Case {
        const char* name;
        int fold;
        bool turned;
        bool realistic;
    };
    for (const Case& c : {Case{"one sheet", 1, false, true}, Case{"one sheet turned", 1, true, true},
                          Case{"two sheets", 3, false, false}, Case{"two sheets realistic", 4, false, true}}) {
        SCOPED_TRACE(c.name);
        CGreetingCardProject* card = MakeCard(c.fold);
        // The realistic page on the front, the graded pictures inside (and,
        // sheet by sheet, on the front as well).
        CProject* front = card->GetPage(kCardFront);
        CProject* inside = card->GetPage(kCardInside);
        front->DeleteAllElements();
        inside->DeleteAllElements();
        if (c.realistic) {
            // Texts and pictures turned; the shapes keep their own angle.
            for (int i = 0; i < 20; ++i) {
                const sample::Cell& cell = sample::kRealisticCells[i];
                const bool shape = i >= 11 && i < 16;
                front->AddElement(sample::MakeElement(m_art, i, cell.x, cell.y, cell.w, cell.h, c.turned && !shape));
            }
        } else {
            AddGradedExtras(*front);
        }
        AddGradedExtras(*inside);
        m_view->RefreshAll();
        const std::vector<std::string> files = PrintCard(std::string("match-") + std::to_string(c.fold) +
                                                             (c.turned ? "t" : ""),
                                                         c.fold >= 2);
        CPrintParams params;
        CProject* print = card->CreatePrintProject(&params);
        ASSERT_NE(print, nullptr);
        ASSERT_EQ(size_t(print->GetPageCount()), files.size());
        m_view->ReplaceProject(print);
        for (size_t sheet = 0; sheet < files.size(); ++sheet) {
            SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
            const QImage screenFull = RenderSheet(print, int(sheet));
            const QImage screen = screenFull.scaled(screenFull.size() * kCompareDpi / kDpi, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
            const QImage paper = RasterisePdf(files[sheet], 1, kCompareDpi).copy(screen.rect());
            ASSERT_FALSE(paper.isNull());
            std::vector<CPageElement*> leaves;
            Leaves(print->GetCurrentPage(), leaves);
            int compared = 0;
            for (CPageElement* element : leaves) {
                RECT box;
                element->GetBoundingRect(&box);
                const QRect r(box.left * kCompareDpi / kDpi, box.top * kCompareDpi / kDpi,
                              (box.right - box.left) * kCompareDpi / kDpi, (box.bottom - box.top) * kCompareDpi / kDpi);
                // Elements cut by the sheet's edge are compared where most
                // of them lies on it.
                const QRect on = r.intersected(screen.rect());
                if (on.width() < 4 || on.height() < 4 || 2 * on.width() * on.height() < r.width() * r.height())
                    continue;
                ++compared;
                EXPECT_LT(ColourDistance(screen, paper, r), 12.0)
                    << element->GetRuntimeClass()->m_lpszClassName << " at " << r.x() << ", " << r.y() << " "
                    << r.width() << " x " << r.height();
            }
            EXPECT_GE(compared, 2);
        }
    }
}
