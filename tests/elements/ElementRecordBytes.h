#pragma once
// Hand-written pieces of the element record (little-endian words, IEEE 754
// doubles), for the golden-byte tests.

#include "ElementTestSupport.h"

#include <cstring>

namespace rec {

inline const Bytes kD0 = {0, 0, 0, 0, 0, 0, 0, 0};
inline const Bytes kD0_1 = {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F};
inline const Bytes kD0_5 = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
inline const Bytes kD1 = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
inline const Bytes kD2 = {0, 0, 0, 0, 0, 0, 0x00, 0x40};

inline const Bytes kBackgroundShading = {0, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0, 0, 0, 0, 0, 0x14, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 0};
inline const Bytes kFillShading = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0, 0x14, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0};
inline const Bytes kPen = {0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0};
inline const Bytes kShadow = Cat({kD0_1, kD0_1, {0, 0, 0, 0, 0x01, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0, 0xC0, 0xC0, 0xC0, 0}});
inline const Bytes kEmptyField = {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};

// The record of a default element at the given position, with the parent
// slot, flag word and background-picture slot given.
inline Bytes Record(const Bytes& positionX, const Bytes& parentSlot, BYTE flags, const Bytes& pictureSlot = {0, 0})
{
    return Cat({kD0, kD0, kD1, kD1, // frame (0, 0, 1, 1)
                kD0_5, kD0_5, kD0, kD0, kD0, kD0, positionX, kD0, kD1, kD1, kBackgroundShading, kFillShading, kPen,
                kShadow, kEmptyField, parentSlot, kD0, {0x01}, {flags, 0, 0, 0}, pictureSlot});
}

// A new-class tag: WORD 0xFFFF, schema 0, the name's length and the name.
inline Bytes NewClass(const char* name)
{
    Bytes b = {0xFF, 0xFF, 0x00, 0x00, BYTE(std::strlen(name)), 0x00};
    for (const char* p = name; *p; ++p)
        b.push_back(BYTE(*p));
    return b;
}

} // namespace rec
