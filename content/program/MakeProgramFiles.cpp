// Makes the pictures the program itself shows and the paper backgrounds it
// ships, all drawn here: the start-up picture (splash.bmp), the picture of a
// missing piece of art (notavail.wmf), the paper list's "no paper" picture
// (nopaper.wmf) and the backgrounds of backgrnd/, each JPEG written with its
// stamp so that thumbnails need not decode the whole picture. Every file is
// written beside its name and renamed over it when complete.
//
// Usage: make_program_files <program folder>

#include "CMetaFileWriter.h"
#include "ImageLibrary.h"
#include "WinPath.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// The data goes to a temporary file that only commit() moves over the path. On any earlier failure
// the QSaveFile is destroyed uncommitted and drops what it wrote, so a file already at the path
// keeps its old contents.
bool Save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The tests must stay in this order: open, then write, then commit. A short write counts as a
    // failure, because write() returns the number of bytes taken, and it stops the chain before
    // commit() can put a truncated file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "make_program_files: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Encodes the picture in memory before handing the bytes to Save, so an encoder failure leaves the
// disk untouched. A quality of -1 leaves the choice to Qt's default for the format; only the JPEG
// backgrounds pass their own.
bool SaveImage(const QString& path, const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) {
        std::fprintf(stderr, "make_program_files: cannot encode %s\n", qPrintable(path));
        return false;
    }
    return Save(path, bytes);
}

// The start-up picture: a folded card on a soft ground with the name.
QImage Splash()
{
    QImage image(500, 411, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient ends at 411, the picture's height, so the two numbers must change together. The
    // fill covers every pixel, which matters because a new QImage starts with undefined contents.
    QLinearGradient ground(0, 0, 0, 411);
    ground.setColorAt(0, QColor(250, 244, 232));
    ground.setColorAt(1, QColor(232, 214, 226));
    p.fillRect(image.rect(), ground);
    // The card, open a little, with a heart on its front.
    QPolygonF back({{150, 70}, {270, 60}, {270, 300}, {150, 312}});
    // Shares the edge from (270, 60) to (270, 300) with the other panel. That common edge is the
    // card's fold, so moving one panel means moving the other.
    QPolygonF front({{270, 60}, {372, 92}, {372, 330}, {270, 300}});
    p.setPen(QPen(QColor(120, 90, 110), 2));
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(back);
    p.setBrush(QColor(252, 236, 240));
    p.drawPolygon(front);
    QPainterPath heart;
    // The heart is two curves mirrored about x = 321, the middle of the front panel: (270 + 372) /
    // 2. The control points lie in pairs at equal distances from it, 270 and 372 at 51, 290 and
    // 352 at 31.
    heart.moveTo(321, 230);
    heart.cubicTo(270, 190, 290, 140, 321, 165);
    heart.cubicTo(352, 140, 372, 190, 321, 230);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(206, 40, 80));
    p.drawPath(heart);
    // Text is drawn with the pen, which was switched off for the heart, so it has to be set again
    // here.
    p.setPen(QColor(90, 60, 80));
    QFont title(QStringLiteral("Liberation Serif"), 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 330, 500, 50), Qt::AlignCenter, QStringLiteral("Vellumore 2.0"));
    QFont line(QStringLiteral("Liberation Sans"), 12);
    p.setFont(line);
    p.drawText(QRect(0, 372, 500, 30), Qt::AlignCenter, QStringLiteral("Greeting cards, invitations, signs and more"));
    return image;
}

// A grey box with a cross: art that cannot be found.
QByteArray NotAvailable()
{
    CMetaFileWriter w(1000, 1000, 1000);
    // The pen is 20 wide and centred on its path, so a box drawn from 10 to 990 has its outer edge
    // at 0 and 1000.
    const int pen = w.CreatePen(0, 20, RGB(128, 128, 128));
    w.SelectObject(pen);
    const int brush = w.CreateBrush(0, RGB(224, 224, 224));
    w.SelectObject(brush);
    // The filled box has to come before the two diagonals, or its brush would paint over them.
    w.Polygon({{10, 10}, {990, 10}, {990, 990}, {10, 990}});
    w.Polyline({{10, 10}, {990, 990}});
    w.Polyline({{990, 10}, {10, 990}});
    w.DeleteObject(brush);
    w.DeleteObject(pen);
    return w.Bytes();
}

// A plain sheet with its corner turned: no pre-printed paper.
QByteArray NoPaper()
{
    CMetaFileWriter w(850, 1100, 1000);
    const int pen = w.CreatePen(0, 12, RGB(0, 0, 0));
    w.SelectObject(pen);
    const int brush = w.CreateBrush(0, RGB(255, 255, 255));
    w.SelectObject(brush);
    // The top right corner is cut off along the diagonal from (700, 20) to (830, 150). The flap
    // drawn below adds (700, 150), which is where the missing corner (830, 20) lands when folded
    // over that diagonal.
    w.Polygon({{20, 20}, {700, 20}, {830, 150}, {830, 1080}, {20, 1080}});
    const int fold = w.CreateBrush(0, RGB(208, 208, 208));
    // The flap's brush is selected first, so the white one is no longer the current brush when it
    // is deleted.
    w.SelectObject(fold);
    w.DeleteObject(brush);
    w.Polygon({{700, 20}, {700, 150}, {830, 150}});
    w.DeleteObject(fold);
    w.DeleteObject(pen);
    return w.Bytes();
}

using Painter = std::function<void(QPainter&, int w, int h, std::mt19937&)>;

// Adds one random step to all three channels of a pixel, so the grain changes brightness and
// leaves the tint nearly alone. Results are held to 0 to 255: a channel of 250 with a step of 10
// becomes 255 and does not wrap. The amount must not be negative, since the distribution needs its
// lower bound first.
void Noise(QImage& image, std::mt19937& rng, int amount)
{
    std::uniform_int_distribution<int> d(-amount, amount);
    for (int y = 0; y < image.height(); ++y) {
        // Reading the row as QRgb is right only for 32-bit images such as the Format_RGB32 pages
        // made in main.
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = d(rng);
            row[x] = qRgb(std::clamp(qRed(row[x]) + n, 0, 255), std::clamp(qGreen(row[x]) + n, 0, 255),
                          std::clamp(qBlue(row[x]) + n, 0, 255));
        }
    }
}

// Start and end share x = 0, so the colour changes only from top to bottom. The fill is the whole
// page, which lets callers use this as their ground layer.
void Gradient(QPainter& p, int w, int h, QColor top, QColor bottom)
{
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(0, 0, w, h, g);
}

// The pen straddles the rectangle, so an inset of 30 with a width of 6 covers 27 to 33 from the
// page edge. The brush is cleared because drawRect would otherwise fill the inside and hide the
// ground.
void Border(QPainter& p, int w, int h, QColor colour, int inset, int width)
{
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset));
}

// Calls the shape count times with a random centre on the page and a random scale from 0.6 to 1.4.
// Nothing keeps shapes apart or away from the edges, so they may overlap or be cut off. Pen and
// brush are left to the caller and the shape.
void Scatter(QPainter& p, int w, int h, std::mt19937& rng, int count, const std::function<void(QPainter&, QPointF, double)>& shape)
{
    std::uniform_real_distribution<double> x(0, w), y(0, h), s(0.6, 1.4);
    for (int i = 0; i < count; ++i)
        shape(p, QPointF(x(rng), y(rng)), s(rng));
}

QPainterPath Heart(QPointF c, double r)
{
    QPainterPath heart;
    heart.moveTo(c.x(), c.y() + r);
    heart.cubicTo(c.x() - 1.6 * r, c.y() - 0.2 * r, c.x() - 0.6 * r, c.y() - 1.4 * r, c.x(), c.y() - 0.5 * r);
    heart.cubicTo(c.x() + 0.6 * r, c.y() - 1.4 * r, c.x() + 1.6 * r, c.y() - 0.2 * r, c.x(), c.y() + r);
    return heart;
}

QPainterPath Star(QPointF c, double r)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners lie 36 degrees apart, beginning at -90, which points up because y grows
        // downwards. Even corners are at the full radius and odd ones at 0.45 of it, so i = 1 is
        // an inner corner at -54 degrees.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        // The first corner must be a move; a line on an empty path would start from (0, 0).
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    return star;
}

// The name becomes the JPEG's file name. MakeCardLibrary lists these files in name order and picks
// them by position, so adding, removing or renaming one can change the art that its paper styles
// get. A noise of 0 skips the grain.
struct Background {
    const char* name;
    Painter paint;
    int noise;
};

// Each painter must first cover the whole page, because it receives an image with undefined
// pixels. The order matters too: main derives the random seed from the position, so an entry put
// in the middle redraws the scattered shapes of those after it, while one added at the end does
// not.
std::vector<Background> Backgrounds()
{
    return {
        {"an2", [](QPainter& p, int w, int h, std::mt19937&) {
             p.fillRect(0, 0, w, h, QColor(250, 245, 232));
             Border(p, w, h, QColor(196, 160, 80), 30, 6);
             Border(p, w, h, QColor(196, 160, 80), 46, 2);
         }, 6},
        {"sky", [](QPainter& p, int w, int h, std::mt19937&) { Gradient(p, w, h, QColor(150, 200, 245), QColor(235, 245, 255)); }, 2},
        {"rose", [](QPainter& p, int w, int h, std::mt19937&) { Gradient(p, w, h, QColor(250, 210, 220), QColor(255, 245, 248)); }, 2},
        {"mint", [](QPainter& p, int w, int h, std::mt19937&) { Gradient(p, w, h, QColor(200, 240, 215), QColor(245, 255, 248)); }, 2},
        {"lavender", [](QPainter& p, int w, int h, std::mt19937&) { Gradient(p, w, h, QColor(220, 205, 245), QColor(250, 246, 255)); }, 2},
        {"sunset", [](QPainter& p, int w, int h, std::mt19937&) { Gradient(p, w, h, QColor(255, 190, 120), QColor(255, 235, 200)); }, 2},
        {"dblline", [](QPainter& p, int w, int h, std::mt19937&) {
             p.fillRect(0, 0, w, h, Qt::white);
             Border(p, w, h, QColor(30, 60, 120), 36, 8);
             Border(p, w, h, QColor(30, 60, 120), 58, 3);
         }, 0},
        {"dotline", [](QPainter& p, int w, int h, std::mt19937&) {
             p.fillRect(0, 0, w, h, QColor(255, 252, 240));
             QPen pen(QColor(200, 60, 60), 8, Qt::DotLine);
             p.setPen(pen);
             p.drawRect(QRectF(40, 40, w - 80, h - 80));
         }, 0},
        {"scallop", [](QPainter& p, int w, int h, std::mt19937&) {
             p.fillRect(0, 0, w, h, Qt::white);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(120, 180, 220));
             // Circles of radius 30 every 50 units overlap, which gives an unbroken edge. Their
             // centres are on the page edge, so only half of each shows. Both loops include the
             // end value, and 850 and 1100 are multiples of 50, so the corners get a circle as
             // well.
             for (int x = 0; x <= w; x += 50) {
                 p.drawEllipse(QPointF(x, 0), 30, 30);
                 p.drawEllipse(QPointF(x, h), 30, 30);
             }
             for (int y = 0; y <= h; y += 50) {
                 p.drawEllipse(QPointF(0, y), 30, 30);
                 p.drawEllipse(QPointF(w, y), 30, 30);
             }
         }, 0},
        {"corners", [](QPainter& p, int w, int h, std::mt19937&) {
             p.fillRect(0, 0, w, h, QColor(255, 250, 245));
             p.setPen(Qt::NoPen);
             for (QPointF c : {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)}) {
                 // The largest disc comes first so that the smaller ones stay visible on top. The
                 // radius falls from 160 to 50 and the colour goes from (230, 120, 150) to (155,
                 // 170, 150).
                 for (int i = 0; i < 6; ++i) {
                     p.setBrush(QColor(230 - i * 15, 120 + i * 10, 150));
                     p.drawEllipse(c, 160.0 - i * 22, 160.0 - i * 22);
                 }
             }
         }, 0},
        {"polka", [](QPainter& p, int w, int h, std::mt19937&) {
             p.fillRect(0, 0, w, h, QColor(255, 240, 245));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(240, 150, 180));
             // Odd rows start 40 further right, half the spacing, which staggers the dots.
             for (int y = 0; y < h + 80; y += 80)
                 for (int x = (y / 80) % 2 ? 40 : 0; x < w + 80; x += 80)
                     p.drawEllipse(QPointF(x, y), 14, 14);
         }, 0},
        {"stripes", [](QPainter& p, int w, int h, std::mt19937&) {
             p.fillRect(0, 0, w, h, Qt::white);
             for (int x = 0; x < w; x += 60)
                 p.fillRect(x, 0, 30, h, QColor(215, 235, 250));
         }, 0},
        {"checks", [](QPainter& p, int w, int h, std::mt19937&) {
             p.fillRect(0, 0, w, h, QColor(250, 250, 235));
             // Each row fills 50 of every 100 units and odd rows start at 50, so filled and empty
             // squares alternate in both directions.
             for (int y = 0; y < h; y += 50)
                 for (int x = (y / 50) % 2 ? 50 : 0; x < w; x += 100)
                     p.fillRect(x, y, 50, 50, QColor(235, 225, 190));
         }, 0},
        {"hearts", [](QPainter& p, int w, int h, std::mt19937& rng) {
             p.fillRect(0, 0, w, h, QColor(255, 245, 247));
             p.setPen(Qt::NoPen);
             Scatter(p, w, h, rng, 60, [](QPainter& q, QPointF c, double s) {
                 q.setBrush(QColor(235, 120, 150, 160));
                 q.drawPath(Heart(c, 30 * s));
             });
         }, 0},
        {"linen", [](QPainter& p, int w, int h, std::mt19937&) { p.fillRect(0, 0, w, h, QColor(238, 232, 220)); }, 14},
        {"parchment", [](QPainter& p, int w, int h, std::mt19937&) {
             // On an 850 by 1100 page the radius is 770, while a corner is about 695 from the
             // centre. The corners therefore reach about 90 percent of the way to the darker
             // colour.
             QRadialGradient g(w / 2.0, h / 2.0, std::max(w, h) * 0.7);
             g.setColorAt(0, QColor(250, 238, 205));
             g.setColorAt(1, QColor(215, 185, 135));
             p.fillRect(0, 0, w, h, g);
         }, 10},
        {"speckle", [](QPainter& p, int w, int h, std::mt19937& rng) {
             p.fillRect(0, 0, w, h, QColor(248, 248, 248));
             p.setPen(Qt::NoPen);
             Scatter(p, w, h, rng, 900, [](QPainter& q, QPointF c, double s) {
                 q.setBrush(QColor(150, 150, 170, 120));
                 q.drawEllipse(c, 3 * s, 3 * s);
             });
         }, 0},
        {"watercolor", [](QPainter& p, int w, int h, std::mt19937& rng) {
             p.fillRect(0, 0, w, h, Qt::white);
             p.setPen(Qt::NoPen);
             const QColor colours[] = {QColor(120, 170, 230, 40), QColor(240, 150, 170, 40), QColor(170, 220, 160, 40)};
             // The shape captures this counter by reference, which works because Scatter runs
             // every call before it returns. Taking the colours in turn gives 15 blobs of each;
             // their low alpha lets overlaps build up like washes.
             int i = 0;
             Scatter(p, w, h, rng, 45, [&](QPainter& q, QPointF c, double s) {
                 q.setBrush(colours[i++ % 3]);
                 q.drawEllipse(c, 180 * s, 140 * s);
             });
         }, 0},
        {"snow", [](QPainter& p, int w, int h, std::mt19937& rng) {
             Gradient(p, w, h, QColor(40, 70, 140), QColor(120, 160, 220));
             p.setPen(Qt::NoPen);
             Scatter(p, w, h, rng, 300, [](QPainter& q, QPointF c, double s) {
                 q.setBrush(QColor(255, 255, 255, 200));
                 q.drawEllipse(c, 6 * s, 6 * s);
             });
         }, 0},
        {"stars", [](QPainter& p, int w, int h, std::mt19937& rng) {
             Gradient(p, w, h, QColor(20, 20, 70), QColor(60, 40, 110));
             p.setPen(Qt::NoPen);
             Scatter(p, w, h, rng, 120, [](QPainter& q, QPointF c, double s) {
                 q.setBrush(QColor(255, 230, 120));
                 q.drawPath(Star(c, 16 * s));
             });
         }, 0},
        {"confetti", [](QPainter& p, int w, int h, std::mt19937& rng) {
             p.fillRect(0, 0, w, h, Qt::white);
             p.setPen(Qt::NoPen);
             const QColor colours[] = {QColor(240, 80, 80), QColor(80, 170, 240), QColor(250, 200, 60), QColor(110, 200, 110)};
             int i = 0;
             Scatter(p, w, h, rng, 400, [&](QPainter& q, QPointF c, double s) {
                 q.setBrush(colours[i++ % 4]);
                 q.drawRect(QRectF(c, QSizeF(12 * s, 6 * s)));
             });
         }, 0},
        {"balloons", [](QPainter& p, int w, int h, std::mt19937& rng) {
             Gradient(p, w, h, QColor(200, 230, 255), Qt::white);
             const QColor colours[] = {QColor(240, 90, 90), QColor(90, 150, 240), QColor(250, 210, 70), QColor(160, 100, 220)};
             int i = 0;
             // Centres stay in the upper 70 percent, about 770 of 1100. The longest string ends
             // 280 below its centre, at 1050 at most, so it still fits on the page.
             Scatter(p, w, h * 0.7, rng, 14, [&](QPainter& q, QPointF c, double s) {
                 // The pen is set again for each string, since the balloon before it switched the
                 // pen off. The string starts at the balloon's lower edge, 60 times the scale
                 // below the centre.
                 q.setPen(QPen(QColor(120, 120, 120), 2));
                 q.drawLine(c + QPointF(0, 60 * s), c + QPointF(10, 200 * s));
                 q.setPen(Qt::NoPen);
                 q.setBrush(colours[i++ % 4]);
                 q.drawEllipse(c, 45 * s, 60 * s);
             });
         }, 0},
    };
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before Splash draws text, as Qt's fonts depend on it. It also removes the options
    // Qt recognises from argc and argv, so the count tested next covers only the tool's own
    // arguments.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_program_files <program folder>\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const QDir program(QString::fromLocal8Bit(argv[1]));
    // Creates missing parents too, so this also makes the program folder itself. It has to come
    // before the first save, because QSaveFile does not create folders.
    program.mkpath(QStringLiteral("backgrnd"));
    bool ok = SaveImage(program.filePath(QStringLiteral("splash.bmp")), Splash(), "BMP");
    // The call stands before "&& ok" so that the file is still attempted after an earlier failure,
    // while the failure is remembered.
    ok = Save(program.filePath(QStringLiteral("notavail.wmf")), NotAvailable()) && ok;
    ok = Save(program.filePath(QStringLiteral("nopaper.wmf")), NoPaper()) && ok;
    int made = 0;
    for (const Background& b : Backgrounds()) {
        // Card panels up to a letter page, at 100 dots to the inch.
        QImage image(850, 1100, QImage::Format_RGB32);
        // The seed depends only on how many backgrounds are done, so a repeated run with the same
        // library draws the same pictures. A failed background does not raise the count, and the
        // next one then uses the same seed.
        std::mt19937 rng(20261219u + unsigned(made));
        {
            // The inner block ends the painter before Noise writes to the pixels directly.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            b.paint(p, image.width(), image.height(), rng);
        }
        // Grain goes on last, over the finished drawing. For linen, a single flat colour, it is
        // the whole texture.
        if (b.noise)
            Noise(image, rng, b.noise);
        const QString path = program.filePath(QStringLiteral("backgrnd/%1.jpg").arg(QLatin1String(b.name)));
        if (!SaveImage(path, image, "JPEG", 85)) {
            ok = false;
            continue;
        }
        // The stamp is written to the finished file, so it must follow the save. If it fails, the
        // JPEG stays in the folder but is not counted, and the tool returns 1.
        if (ImageWriteStamp(AfxLinuxPathToWin(path), 128) != IMAGE_SUCCESS) {
            std::fprintf(stderr, "make_program_files: cannot stamp %s\n", qPrintable(path));
            ok = false;
            continue;
        }
        ++made;
    }
    std::printf("make_program_files: splash, two metafiles and %d backgrounds in %.1f s\n", made,
                double(timer.elapsed()) / 1000.0);
    return ok ? 0 : 1;
}
