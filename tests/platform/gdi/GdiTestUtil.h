#pragma once
// Helpers shared by the drawing tests: readable rectangles and a memory
// device context whose pixels are read back as text pictures.

#include "CDC.h"

#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// A memory device context on a white bitmap.
struct MemoryCanvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;

    MemoryCanvas(int w, int h, COLORREF background = RGB(255, 255, 255))
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        old = dc.SelectObject(&bitmap);
        RECT r{0, 0, w, h};
        dc.FillSolidRect(&r, background);
    }
    ~MemoryCanvas() { dc.SelectObject(old); }

    // One character per pixel, rows separated by '\n': '.' white, '#' black,
    // 'r' red, 'g' green, 'b' blue, '?' anything else.
    [[nodiscard]] std::string Picture() const
    {
        const QImage& img = bitmap.Image();
        std::string s;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x)
                s += Letter(PixelToColor(img.pixel(x, y)));
            s += '\n';
        }
        return s;
    }

    static char Letter(COLORREF c)
    {
        switch (c) {
        case RGB(255, 255, 255): return '.';
        case RGB(0, 0, 0): return '#';
        case RGB(255, 0, 0): return 'r';
        case RGB(0, 255, 0): return 'g';
        case RGB(0, 0, 255): return 'b';
        default: return '?';
        }
    }
};

// Joins picture rows given one per argument.
template <typename... Texts>
std::string Rows(Texts... rows)
{
    std::string s;
    for (const char* r : {rows...}) {
        s += r;
        s += '\n';
    }
    return s;
}
