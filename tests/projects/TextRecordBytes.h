#pragma once
// Golden pieces of the text records for the project tests whose pages hold
// texts: every item spelled out from the record layouts.

#include "ProjectTestSupport.h"

#include <cstdio>
#include <string>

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
