#pragma once
// Comparing drawings by their ink: which pixels are not paper, and how well
// two such masks agree when a pixel may be one off. Also the independent
// renderers the comparisons use: rsvg-convert for SVG, libwmf's wmf2gd for
// metafiles.

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

struct InkMask {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> ink; // one a pixel, row by row

    [[nodiscard]] bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y) * size_t(width) + size_t(x)];
    }
    [[nodiscard]] int Count() const;
    // The smallest rectangle holding every ink pixel; empty without ink.
    [[nodiscard]] QRect Box() const;
};

// A pixel is ink when it is more than a little away from white paper; an
// image with alpha is laid on white first.
[[nodiscard]] InkMask InkOf(const QImage& image);

// Intersection over union where a pixel of either mask counts as shared
// when the other has ink within one pixel of it. Two empty masks agree (1).
[[nodiscard]] double InkAgreement(const InkMask& a, const InkMask& b);

// The ink of b's drawing moved and scaled so that its ink box lies on a's:
// for drawings whose boxes were chosen differently by their writers.
[[nodiscard]] InkMask FittedTo(const InkMask& b, const QRect& onto, int width, int height);

// What a program run printed and whether it ran to a clean end.
struct ToolRun {
    bool ran = false; // started and exited with status 0
    QString errors;   // its standard error
};
[[nodiscard]] ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 120000);
[[nodiscard]] bool HaveTool(const QString& program);

// The image a PNG file holds laid on white; a null image when unreadable.
[[nodiscard]] QImage ReadOnWhite(const QString& file);

// wmf2gd's standard error less its progress percentages.
[[nodiscard]] QString Wmf2gdComplaints(const QString& errors);
