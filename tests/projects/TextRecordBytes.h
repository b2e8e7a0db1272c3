#pragma once
// Golden pieces of the element and text records for the project tests whose
// pages hold texts: every item spelled out from the record layouts.

#include "ProjectTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

// The element part of any record, defaults everywhere except what is given.
struct ElementBytes {
    std::vector<double> frame = {0, 0, 0, 0};
    std::vector<double> insets = {0, 0, 0, 0};
    std::vector<double> position = {0, 0};
    unsigned fillStart = 0;
    std::string text;
    std::string key;
    std::string defaultText;
    unsigned parentRef = 0;
    unsigned flags = 0;

    Golden& Write(Golden& g) const
    {
        Put(g, frame);
        g.Doubles({0.5, 0.5});
        Put(g, insets);
        Put(g, position);
        g.Doubles({1, 1});
        g.Dword(0).Dword(0xC0C0C0).Dword(0).Dword(20).Dword(0).Dword(0);         // background shading
        g.Dword(0).Dword(fillStart).Dword(0xC0C0C0).Dword(20).Dword(0).Dword(0); // fill shading
        g.Dword(0).Dword(1).Dword(0);                                            // pen
        g.Doubles({0.1, 0.1}).Dword(0).Dword(1).Dword(0xC0C0C0).Dword(0xC0C0C0); // shadow
        g.Str(text).Str(key).Str(defaultText).Dword(0xFFFFFFFF);                 // field
        g.Ref(parentRef).Double(0).Byte(1).Dword(flags).Null();
        return g;
    }

private:
    static void Put(Golden& g, const std::vector<double>& values)
    {
        for (double v : values)
            g.Double(v);
    }
};

// The text part after the element part: alignments, flags, the font in the
// record's order and the point size.
inline Golden& TextPart(Golden& g, unsigned horzAlign, unsigned blank, unsigned points)
{
    g.Dword(0).Dword(horzAlign);
    g.Byte(0).Byte(0).Byte(blank);          // auto-fit, the zero byte, blank
    g.Dword(0).Dword(0).Dword(400);         // escapement, orientation, weight
    g.Byte(0).Byte(2).Str("Arial");         // italic, pitch and family, face
    g.Dword(points).Dword(0);               // height, width
    g.Byte(0).Byte(0).Byte(0).Byte(3).Byte(2).Byte(2); // underline .. quality
    g.Dword(points);
    return g;
}

// A paper style record of the reset values with the grid, category and page
// index given.
inline Golden& PaperStyleBytes(Golden& g, std::initializer_list<double> page, std::initializer_list<double> margins,
                               unsigned landscape, unsigned columns, unsigned rows, unsigned category,
                               unsigned pageIndex)
{
    g.Doubles(page).Doubles(margins).Doubles({0, 0});
    g.Str("No Paper").Str("").Str("No Path").Str("pelloway.sty");
    g.Byte(0).Byte(1).Byte(landscape).Dword(columns).Dword(rows).Dword(0).Dword(category).Dword(pageIndex);
    return g;
}

// The offset of the first byte that differs, or -1 when the two are equal.
inline long FirstDifference(const Bytes& a, const Bytes& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return long(i);
    }
    return a.size() == b.size() ? -1 : long(n);
}

// Both byte strings from 16 bytes before the offset to 16 after, for failure
// messages.
inline std::string HexAround(const Bytes& a, const Bytes& b, long at)
{
    std::string out;
    for (const Bytes* bytes : {&a, &b}) {
        out += "\n";
        for (long i = at < 16 ? 0 : at - 16; i < at + 16 && i < long(bytes->size()); ++i) {
            char hex[4];
            std::snprintf(hex, sizeof(hex), "%02X ", (*bytes)[size_t(i)]);
            out += hex;
        }
    }
    return out;
}
