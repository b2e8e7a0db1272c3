/*
 * Builds a fixed page of twenty cells as a list of prepared drawing steps, then paints them with
 * QPainter. The constructor does the costly work at the given resolution: it fits and lays out the
 * texts, maps outlines into their cells, makes the brushes and converts the photo. Draw then only
 * clears the image to white and runs the steps in order, so timing it measures painting alone.
 * DrawFittingTexts paints the same page but searches for each text's size again as it draws. It
 * relies on the texts being the first steps in the list.
 */
#include "ReferencePage.h"

#include "SamplePages.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStaticText>
#include <QTextOption>
#include <QFontMetricsF>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The panel's size in inches; multiplied by the dpi it gives pixels.
constexpr double kPanelW = 4.25;
constexpr double kPanelH = 5.5;

// Maps three common faces to the Liberation fonts, which have the same character widths, so lines
// break alike. Other names pass through unchanged.
QString Family(const char* face)
{
    const QString f = QString::fromLatin1(face);
    if (f == "Arial")
        return "Liberation Sans";
    if (f == "Times New Roman")
        return "Liberation Serif";
    if (f == "Courier New")
        return "Liberation Mono";
    return f;
}

} // namespace

// A text of the page: its cell, alignment, colour and shadow; its fitted
// font and laid-out lines are kept.
struct TextStep {
    QFont font;
    // In pixels at the page's dpi, like the shadow offset.
    QRectF rect;
    int flags = 0;
    QString text;
    QBrush brush;
    QPointF shadow; // none when null
    // Holds the layout at the size already fitted; used only when DrawText is not fitting.
    QStaticText laidOut;
};

// The largest whole pixel size (at least 4) at which the text, wrapped to
// the cell's width, fits its height.
int FitPixelSize(QFont font, const QRectF& cell, int flags, const QString& text)
{
    // A binary search that relies on the wrapped height growing with the size. The middle rounds
    // up: with lo 4 and hi 5 it tries 5, while rounding down would try 4 for ever. A size of 4 is
    // returned without being measured, so a text may still overflow a very small cell.
    int lo = 4, hi = std::max(4, int(cell.height()));
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        font.setPixelSize(mid);
        if (QFontMetricsF(font).boundingRect(cell, flags, text).height() <= cell.height())
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// When fitting, the size is searched anew on a copy of the font and the text is laid out by
// drawText. Otherwise the stored size and layout are used as they are.
void DrawText(QPainter& p, const TextStep& t, bool fitting)
{
    QFont font = t.font;
    if (fitting)
        font.setPixelSize(FitPixelSize(font, t.rect, t.flags, t.text));
    p.setFont(font);
    auto draw = [&](const QPointF& offset) {
        if (fitting)
            p.drawText(t.rect.translated(offset), t.flags, t.text);
        else
            p.drawStaticText(t.rect.topLeft() + offset, t.laidOut);
    };
    if (!t.shadow.isNull()) {
        // The farthest copy goes first, in grey 180, then 150 and 120, so the nearer, darker
        // copies lie over it and the text itself over them all.
        for (int k = 3; k >= 1; --k) {
            p.setPen(QColor(90 + 30 * k, 90 + 30 * k, 90 + 30 * k));
            draw(t.shadow * k);
        }
    }
    // The brush goes into the pen because text is painted with the pen; this is how a gradient
    // reaches the letters.
    p.setPen(QPen(t.brush, 1));
    draw(QPointF());
}

struct ReferencePage::Data {
    double dpi = 96;
    QSize size;
    std::vector<TextStep> texts;
    // Each step draws one element; everything it needs is made beforehand.
    std::vector<std::function<void(QPainter&)>> steps;
};

// Cells 0 to 8 are texts, 9 and 10 headlines, 11 to 15 filled shapes, 16 to 18 groups of outlined
// shapes and 19 the photo. Changing these ranges changes the order of the steps, on which
// DrawFittingTexts depends.
ReferencePage::ReferencePage(double dpi, const QImage& photo) : d(std::make_unique<Data>())
{
    using namespace sample::detail;
    d->dpi = dpi;
    // Adding 0.5 rounds to the nearest pixel: at 150 dpi the width 637.5 becomes 638 and the
    // height is 825.
    d->size = QSize(int(kPanelW * dpi + 0.5), int(kPanelH * dpi + 0.5));
    for (int i = 0; i < 20; ++i) {
        const sample::Cell& c = sample::kRealisticCells[i];
        const QRectF r(c.x * dpi, c.y * dpi, c.w * dpi, c.h * dpi);
        const QPointF shadowStep(0.02 * dpi, 0.02 * dpi);
        if (i < 9) {
            TextStep t;
            t.font = QFont(Family(kFaces[i % 5]));
            t.font.setKerning(false);
            t.rect = r;
            // Text 0 is justified, text 1 centred, text 2 left-aligned, and so on in turn.
            t.flags = Qt::TextWordWrap |
                      (i % 3 == 0 ? Qt::AlignJustify : (i % 3 == 1 ? Qt::AlignHCenter : Qt::AlignLeft));
            t.text = QString::fromLatin1(kWords[i]);
            t.brush = QBrush(QColor(20 * i, 40, 120));
            // Texts 1 and 5 get the gradient. Its ends are page coordinates, so it spans the cell
            // rather than the lines of text.
            if (i % 4 == 1) {
                QLinearGradient g(r.topLeft(), r.bottomLeft());
                g.setColorAt(0, QColor(200, 0, 0));
                g.setColorAt(1, QColor(0, 0, 200));
                t.brush = QBrush(g);
            }
            // Texts 2, 5 and 8 have a shadow; a null point means none.
            t.shadow = i % 3 == 2 ? shadowStep : QPointF();
            // The size that fits is found once and kept, with the laid-out
            // text, as the project keeps its fitted heights and text pixels.
            t.font.setPixelSize(FitPixelSize(t.font, r, t.flags, t.text));
            t.laidOut.setText(t.text);
            t.laidOut.setTextWidth(r.width());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            // QTextOption takes the alignment alone, so the wrap flag is masked off here and set
            // separately above.
            option.setAlignment(Qt::Alignment(t.flags & Qt::AlignHorizontal_Mask));
            t.laidOut.setTextOption(option);
            // Prepared with the font and the unscaled transform that drawing uses; a different one
            // would make Qt lay the text out again at the first draw.
            t.laidOut.prepare(QTransform(), t.font);
            d->texts.push_back(t);
            const size_t index = d->texts.size() - 1;
            // The step keeps an index, not a reference, since the vector may move its texts as it
            // grows. It also keeps this, so the object must stay where it is while its steps are
            // in use.
            d->steps.push_back([this, index](QPainter& p) { DrawText(p, d->texts[index], false); });
        } else if (i < 11) {
            QFont font(Family(kFaces[(i + 1) % 5]));
            // The size only sets the detail of the outline; the transform below stretches it to
            // the cell.
            font.setPixelSize(100);
            QPainterPath path;
            path.addText(0, 0, font, i == 9 ? "Happy Birthday" : "Celebrate");
            const QRectF b = path.boundingRect();
            // The calls apply to a point in reverse order: the outline's corner moves to the
            // origin, is scaled, then moves to the cell. The left edge b.left() thus becomes 0 and
            // then r.left(), and the right edge lands on r.right(). Width and height scale
            // separately, so the letters may be distorted.
            QTransform fit;
            fit.translate(r.left(), r.top());
            fit.scale(r.width() / b.width(), r.height() / b.height());
            fit.translate(-b.left(), -b.top());
            path = fit.map(path);
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, QColor(220, 40, 40));
            g.setColorAt(1, QColor(250, 200, 0));
            const QBrush brush = i == 9 ? QBrush(g) : QBrush(QColor(220, 40, 40));
            const bool shadow = i == 10;
            // Everything is captured by value, because these locals are gone by the time the step
            // runs.
            d->steps.push_back([=](QPainter& p) {
                p.setPen(Qt::NoPen);
                if (shadow) {
                    p.fillPath(path.translated(shadowStep * 2), QColor(200, 200, 200));
                    p.fillPath(path.translated(shadowStep), QColor(140, 140, 140));
                }
                p.fillPath(path, brush);
            });
        } else if (i < 16) {
            QPainterPath path;
            if (i == 13) {
                path.moveTo(r.center().x(), r.top());
                path.lineTo(r.bottomRight());
                path.lineTo(r.bottomLeft());
                path.closeSubpath();
            } else {
                path.addRect(r);
            }
            QBrush brush(QColor(30, 160, 90));
            // Cells 12 and 15 have a linear gradient, 13 a conical one and 14 a radial one; cell
            // 11 keeps the plain green.
            if (i == 12 || i == 15) {
                QLinearGradient g(r.topLeft(), r.bottomLeft());
                g.setColorAt(0, QColor(30, 160, 90));
                g.setColorAt(1, QColor(240, 240, 60));
                brush = QBrush(g);
            } else if (i == 13) {
                QConicalGradient g(r.center(), 0);
                g.setColorAt(0, QColor(30, 160, 90));
                g.setColorAt(0.5, QColor(240, 240, 60));
                // The same colour as at 0, so no seam shows where the sweep closes.
                g.setColorAt(1, QColor(30, 160, 90));
                brush = QBrush(g);
            } else if (i == 14) {
                // The radius is half the longer side, so the corners lie beyond it and take the
                // last colour.
                QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
                g.setColorAt(0, QColor(240, 240, 60));
                g.setColorAt(1, QColor(30, 160, 90));
                brush = QBrush(g);
            }
            const bool back = i == 11;
            const bool shadow = i == 12;
            d->steps.push_back([=](QPainter& p) {
                p.setPen(Qt::NoPen);
                if (back)
                    p.fillRect(r, QColor(250, 220, 220));
                if (shadow) {
                    p.fillPath(path.translated(shadowStep * 2), QColor(200, 200, 200));
                    p.fillPath(path.translated(shadowStep), QColor(140, 140, 140));
                }
                p.fillPath(path, brush);
            });
        } else if (i < 19) {
            // The metafiles' shapes as paths in the cell.
            struct Shape {
                QPainterPath path;
                QColor fill;
                QPen pen;
            };
            std::vector<Shape> shapes;
            // The shapes below are given in a space of 1000 by 1000 units that is stretched over
            // the cell.
            const double sx = r.width() / 1000.0;
            const double sy = r.height() / 1000.0;
            // The path is mapped now, so the painter needs no transform and the pen width must be
            // scaled here, by the horizontal factor. In a cell 200 pixels wide, sx is 0.2: a width
            // of 8 becomes 1.6, and one of 4 would be 0.8 but is held at 1.
            auto add = [&](const QPainterPath& local, QColor fill, QColor pen, double width) {
                QTransform t;
                t.translate(r.left(), r.top());
                t.scale(sx, sy);
                shapes.push_back({t.map(local), fill, QPen(pen, std::max(1.0, width * sx))});
            };
            QPainterPath a, b;
            if (i == 16) {
                a.addRect(50, 50, 550, 450);
                b.addEllipse(400, 300, 550, 450);
                add(a, QColor(200, 30, 30), Qt::black, 8);
                add(b, QColor(30, 120, 200), Qt::black, 8);
            } else if (i == 17) {
                a.addPolygon(QPolygonF({QPointF(500, 20), QPointF(620, 380), QPointF(980, 500), QPointF(620, 620),
                                        QPointF(500, 980), QPointF(380, 620), QPointF(20, 500), QPointF(380, 380)}));
                a.closeSubpath();
                b.addEllipse(380, 380, 240, 240);
                add(a, QColor(240, 200, 20), QColor(120, 60, 0), 4);
                add(b, QColor(160, 40, 120), QColor(120, 60, 0), 4);
            } else {
                QPainterPath c;
                a.addRect(0, 0, 1000, 1000);
                b.addRect(83, 111, 833, 778);
                c.addPolygon(QPolygonF({QPointF(166, 778), QPointF(416, 333), QPointF(583, 611), QPointF(708, 444),
                                        QPointF(833, 778)}));
                c.closeSubpath();
                add(a, QColor(20, 140, 60), QColor(0, 60, 0), 12);
                add(b, QColor(250, 250, 230), QColor(0, 60, 0), 12);
                add(c, QColor(250, 250, 230), QColor(0, 60, 0), 12);
            }
            d->steps.push_back([=](QPainter& p) {
                // Later shapes cover earlier ones, so the order of the add calls is the stacking
                // order.
                for (const Shape& s : shapes) {
                    p.setPen(s.pen);
                    p.setBrush(s.fill);
                    p.drawPath(s.path);
                }
            });
        } else {
            // Converted once to the format of the benchmarks' target images, so the step only
            // scales and copies. A null photo stays null and draws nothing.
            const QImage picture = photo.convertToFormat(QImage::Format_RGB32);
            d->steps.push_back([=](QPainter& p) { p.drawImage(r, picture); });
        }
    }
}

// Defined here, where Data is complete, as the unique_ptr needs to delete it.
ReferencePage::~ReferencePage() = default;

QSize ReferencePage::Size() const { return d->size; }

void ReferencePage::Draw(QImage& image, bool antialiased) const
{
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setRenderHint(QPainter::TextAntialiasing, antialiased);
    // This hint governs the photo's scaling: smooth when on, nearest pixel when off.
    p.setRenderHint(QPainter::SmoothPixmapTransform, antialiased);
    for (const auto& step : d->steps)
        step(p);
}

// Measures what the kept sizes and layouts save: all but the texts is drawn by the same steps as
// in Draw, with smoothing on.
void ReferencePage::DrawFittingTexts(QImage& image) const
{
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    size_t text = 0;
    for (size_t i = 0; i < d->steps.size(); ++i) {
        // The first nine steps are the texts, in the same order as d->texts, and are replaced by
        // the fitting draw. A step added ahead of them in the constructor would be skipped here.
        if (i < d->texts.size())
            DrawText(p, d->texts[text++], true);
        else
            d->steps[i](p);
    }
}
