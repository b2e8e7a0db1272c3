#pragma once
// Hand-written byte pieces of the element record, for the golden records of
// the text, picture, polygon and annotation elements. Every value is spelled
// out as it stands in a file: little-endian words, IEEE doubles.

#include "ElementTestSupport.h"

#include <cstdint>

namespace record {

inline const Bytes kD0 = {0, 0, 0, 0, 0, 0, 0, 0};
inline const Bytes kD0_5 = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
inline const Bytes kD1 = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
inline const Bytes kD2 = {0, 0, 0, 0, 0, 0, 0x00, 0x40};
inline const Bytes kD3 = {0, 0, 0, 0, 0, 0, 0x08, 0x40};
inline const Bytes kD4 = {0, 0, 0, 0, 0, 0, 0x10, 0x40};
inline const Bytes kD0_1 = {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F};

inline Bytes Long(std::int32_t v) { return Golden().Dword(std::uint32_t(v)).bytes(); }
inline Bytes Byte(BYTE b) { return {b}; }
inline Bytes Word(WORD w) { return Golden().Word(w).bytes(); }
// A short string: its length byte, then its characters.
inline Bytes Str(const char* s) { return Golden().Str(s).bytes(); }
// A new class tag: FFFF, schema 0, the name's length and the name.
inline Bytes NewClass(const char* name) { return Golden().NewClass(name).bytes(); }

// The element record, with the defaults of a new
// element except for the pieces given: frame (4 doubles), position
// (2 doubles), the field text and key, the pen, the fill's start colour, the
// parent slot, the flag word and the background picture reference.
struct ElementRecord {
    Bytes frame = Cat({kD0, kD0, kD0, kD0});
    Bytes position = Cat({kD0, kD0});
    const char* text = "";
    const char* key = "";
    Bytes pen = Cat({Long(0), Long(1), Long(0)}); // style, width, colour
    Bytes fillStart = Long(0);
    Bytes parent = Word(0);
    std::int32_t flags = 0;
    Bytes picture = Word(0);

    [[nodiscard]] Bytes Build() const
    {
        return Cat({
            frame,
            kD0_5, kD0_5,                 // pivot
            kD0, kD0, kD0, kD0,           // insets
            position,
            kD1, kD1,                     // scale
            Long(0), Long(0xC0C0C0), Long(0), Long(20), Bytes(8, 0), // background shading
            Long(0), fillStart, Long(0xC0C0C0), Long(20), Bytes(8, 0), // fill shading
            pen,
            kD0_1, kD0_1, Long(0), Long(1), Long(0xC0C0C0), Long(0xC0C0C0), // shadow
            Str(text), Str(key), Str(""), Long(-1), // field
            parent,
            kD0,                          // angle
            Byte(1),                      // visible
            Long(flags),
            picture,
        });
    }
};

// The record of a default element with the frame (0, 0, 1, 1) at the given
// x position, with the parent slot, flag word and background-picture slot
// given.
inline Bytes Record(const Bytes& positionX, const Bytes& parentSlot, BYTE flags, const Bytes& pictureSlot = {0, 0})
{
    ElementRecord r;
    r.frame = Cat({kD0, kD0, kD1, kD1});
    r.position = Cat({positionX, kD0});
    r.parent = parentSlot;
    r.flags = flags;
    r.picture = pictureSlot;
    return r.Build();
}

} // namespace record
