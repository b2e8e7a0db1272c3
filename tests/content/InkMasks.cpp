/*
 * Turns images into masks of drawn pixels, scores how well two masks agree, and runs the outside
 * tools whose pictures are compared. InkOf builds a mask, Box finds the extent of its drawing,
 * FittedTo resamples one drawing onto another's box, and InkAgreement gives the pair a score from
 * 0 to 1. Mask bytes lie row by row at y * width + x, and the functions here write just 0 or 1
 * into them.
 */
#include "InkMasks.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Channels this far below white and more are ink.
constexpr int kInkThreshold = 24;

} // namespace

int InkMask::Count() const { return int(std::count(ink.begin(), ink.end(), 1)); }

QRect InkMask::Box() const
{
    // The edges start inside out, so the first ink pixel sets all four, and a right still at -1
    // means there was no ink.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink[size_t(y) * size_t(width) + size_t(x)]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

InkMask InkOf(const QImage& image)
{
    InkMask mask;
    const QImage rgb = image.hasAlphaChannel() ? [&] {
        QImage white(image.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        QPainter p(&white);
        p.drawImage(0, 0, image);
        return white;
    }()
                                               : image.convertToFormat(QImage::Format_RGB32);
    mask.width = rgb.width();
    mask.height = rgb.height();
    mask.ink.assign(size_t(mask.width) * size_t(mask.height), 0);
    for (int y = 0; y < mask.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < mask.width; ++x) {
            // The darkest channel decides, so pure yellow is ink. A lowest channel of 231 is 24
            // away and stays paper; 230 is 25 away and is ink.
            const int away = 255 - std::min({qRed(row[x]), qGreen(row[x]), qBlue(row[x])});
            mask.ink[size_t(y) * size_t(mask.width) + size_t(x)] = away > kInkThreshold ? 1 : 0;
        }
    }
    return mask;
}

double InkAgreement(const InkMask& a, const InkMask& b)
{
    // The larger extent is walked, which works for masks of unlike size because At answers false
    // outside a mask.
    const int w = std::max(a.width, b.width), h = std::max(a.height, b.height);
    auto near = [](const InkMask& m, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (m.At(x + dx, y + dy))
                    return true;
        return false;
    };
    long shared = 0, either = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool inA = a.At(x, y), inB = b.At(x, y);
            if (!inA && !inB)
                continue;
            ++either;
            // Ink at (3, 3) in one and (4, 3) in the other makes a union of two pixels, both
            // shared, so the score is 1; with (5, 3) it is 0.
            if ((inA && near(b, x, y)) || (inB && near(a, x, y)))
                ++shared;
        }
    }
    return either == 0 ? 1.0 : double(shared) / double(either);
}

InkMask FittedTo(const InkMask& b, const QRect& onto, int width, int height)
{
    InkMask out;
    out.width = width;
    out.height = height;
    out.ink.assign(size_t(width) * size_t(height), 0);
    const QRect from = b.Box();
    if (from.isEmpty() || onto.isEmpty())
        return out;
    const double sx = double(from.width()) / onto.width(), sy = double(from.height()) / onto.height();
    for (int y = onto.top(); y <= onto.bottom(); ++y)
        for (int x = onto.left(); x <= onto.right(); ++x) {
            // Sampling at the pixel's centre keeps the index inside the source box: 10 columns
            // fitted onto 5 read columns 1, 3, 5, 7 and 9.
            const int bx = from.left() + int((x - onto.left() + 0.5) * sx);
            const int by = from.top() + int((y - onto.top() + 0.5) * sy);
            if (x >= 0 && y >= 0 && x < width && y < height && b.At(bx, by))
                out.ink[size_t(y) * size_t(width) + size_t(x)] = 1;
        }
    return out;
}

ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ToolRun run;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(timeoutMs)) {
        // The wait after the kill lets the process end before the QProcess goes out of scope.
        process.kill();
        process.waitForFinished();
        run.errors = QStringLiteral("did not run to its end");
        return run;
    }
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    run.ran = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

bool HaveTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

QImage ReadOnWhite(const QString& file)
{
    QImage image(file);
    if (image.isNull())
        return image;
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter p(&white);
    p.drawImage(0, 0, image);
    return white;
}

QString Wmf2gdComplaints(const QString& errors)
{
    QString rest = errors;
    // Inside brackets \b is a backspace, not a word boundary, so a percentage goes together with
    // the blanks and backspaces around it.
    rest.remove(QRegularExpression(QStringLiteral("[\\s\\b]*\\d+%[\\s\\b]*")));
    return rest.trimmed();
}
