#pragma once
// The named headline shapes of the settings section "Headlines": one text per
// preset under its index ("0", "1", ...) and a "Count". A preset text is 15
// fields separated by ";": name, shape type, control point 1 (x, y), control
// point 2 (x, y), shape values 1 to 5 and the insets left, top, right and
// bottom as fractions of the frame. Fields may be padded with blanks.

#include "CDoublePoint.h"
#include "CDoubleRect.h"
#include "WinTypes.h"

// The section and the count value that hold the presets.
inline constexpr const char* kHeadlinePresetSection = "Headlines";
inline constexpr const char* kHeadlinePresetCount = "Count";
// The presets the program writes at every start, indexes 0 to 17.
inline constexpr int kBuiltInHeadlinePresetCount = 18;

// A preset read as values; the name takes no part in any comparison and is
// not kept.
struct HeadlinePreset {
    int nShapeType = 0;
    CDoublePoint controlPoint1;
    CDoublePoint controlPoint2;
    double shapeValues[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    CDoubleRect insets{0.0, 0.0, 0.0, 0.0};
};

// The stored text of built-in preset index (0 to 17), or null for any other
// index.
[[nodiscard]] LPCSTR GetBuiltInHeadlinePreset(int index);

// Writes the built-in texts under "0" to "17" in index order, whatever was
// stored there, then the count. A stored count above 18 is kept, so presets
// the user added beyond the built-ins in an earlier run stay listed.
void WriteDefaultHeadlinePresets();

// The position right after the next ";" at or after text; the end of the
// text (its terminating zero) when no ";" follows, so that every missing field
// reads as an empty field, that is as 0.
[[nodiscard]] const char* NextField(const char* text);

// The class library's number readers: leading blanks are skipped and reading
// stops at the first character that cannot continue the number; nothing
// readable gives 0. Both follow the C locale whatever the user's language.
[[nodiscard]] int ReadPresetInt(const char* text);
[[nodiscard]] double ReadPresetDouble(const char* text);

// The values of a preset text; missing fields are 0.
[[nodiscard]] HeadlinePreset ParseHeadlinePreset(const char* text);
// "Count" of "Headlines", 0 when missing.
[[nodiscard]] int GetHeadlinePresetCount();
// The preset stored under index ("%d"); a missing one reads as the empty text.
[[nodiscard]] HeadlinePreset ReadHeadlinePreset(int index);
