#include "HeadlinePresets.h"

#include "CString.h"
#include "Profile.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <locale.h>

namespace {

// Exactly as the program has always stored them: the Shape Text page shows
// pictures of these shapes by index, so their order and values are fixed.
constexpr const char* kBuiltInPresets[kBuiltInHeadlinePresetCount] = {
    "Head0;  1;0.1400;0.1400;0.0000;0.0000;4.0000;0.5000;1.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head1;  1;0.1400;0.1400;0.0000;0.0000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head2;  0;0.4000;0.1000;0.4000;0.1000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head3;  0;0.1000;0.4000;0.1000;0.4000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head4;  0;0.7500;0.1000;0.1000;0.1000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head5;  0;0.1000;0.7500;0.1000;0.1000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head6;  3;0.0000;0.0000;0.2000;0.2000;4.0000;0.5000;1.0000;0.0000;0.0000;.05000;.25000;.05000;.05000",
    "Head7;  3;0.0000;0.0000;0.2000;0.2000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.25000",
    "Head8;  8;0.1000;0.1000;0.1000;0.1000;3.9600;0.5000;0.0000;0.0000;0.0000;.05000;.10000;.05000;.10000",
    "Head9;  0;0.1000;0.6000;0.6000;0.1000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head10; 0;0.6000;0.1000;0.1000;0.6000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head11;18;0.1000;0.1000;0.1000;0.1000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head12; 9;0.1000;0.1000;0.1000;0.1000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head13; 0;0.1000;0.1000;0.7500;0.1000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head14; 0;0.1000;0.1000;0.1000;0.7500;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head15; 0;0.1000;0.1000;0.1000;0.1000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.05000;.05000;.05000",
    "Head16; 8;0.0000;0.0000;0.0600;0.5600;3.9600;0.5000;0.0000;0.0000;0.0000;.05000;.10000;.05000;.10000",
    "Head17; 8;0.3600;0.1100;0.0000;0.0000;4.0000;0.5000;0.0000;0.0000;0.0000;.05000;.10000;.05000;.10000",
};

CString IndexName(int index)
{
    CString name;
    name.Format("%d", index);
    return name;
}

// The blanks the C library's number readers skip.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipDigits(const char* p)
{
    while (IsDigit(*p))
        ++p;
    return p;
}

// The end of the longest prefix of p that reads as a decimal number
// ([sign] digits [. digits] [e [sign] digits]), or p itself when none does.
const char* ScanDecimal(const char* p)
{
    const char* q = p;
    if (*q == '+' || *q == '-')
        ++q;
    const char* mantissa = q;
    q = SkipDigits(q);
    bool digits = q != mantissa;
    if (*q == '.') {
        const char* fraction = q + 1;
        const char* end = SkipDigits(fraction);
        if (digits || end != fraction) {
            digits = true;
            q = end;
        }
    }
    if (!digits)
        return p;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-')
            ++e;
        const char* end = SkipDigits(e);
        if (end != e)
            q = end;
    }
    return q;
}

// The C locale for the converter, whatever the user's language.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

LPCSTR GetBuiltInHeadlinePreset(int index)
{
    if (index < 0 || index >= kBuiltInHeadlinePresetCount)
        return nullptr;
    return kBuiltInPresets[index];
}

void WriteDefaultHeadlinePresets()
{
    // Presets that the user added in an earlier run lie above the built-ins;
    // keeping the larger count keeps them listed after the rewrite.
    const int stored = int(GetProfileInt(kHeadlinePresetSection, kHeadlinePresetCount, 0));
    for (int i = 0; i < kBuiltInHeadlinePresetCount; ++i)
        WriteProfileString(kHeadlinePresetSection, IndexName(i), kBuiltInPresets[i]);
    const int count = stored > kBuiltInHeadlinePresetCount ? stored : kBuiltInHeadlinePresetCount;
    WriteProfileInt(kHeadlinePresetSection, kHeadlinePresetCount, count);
}

const char* NextField(const char* text)
{
    const char* separator = std::strchr(text, ';');
    if (separator == nullptr)
        return text + std::strlen(text);
    return separator + 1;
}

int ReadPresetInt(const char* text)
{
    const char* p = SkipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Held at the int range, so a damaged setting gives a wrong shape type
    // rather than undefined behaviour.
    long long value = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > (long long)std::numeric_limits<int>::max() + 1)
            value = (long long)std::numeric_limits<int>::max() + 1;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return int(value);
}

double ReadPresetDouble(const char* text)
{
    const char* p = SkipBlanks(text);
    const char* end = ScanDecimal(p);
    if (end == p)
        return 0.0;
    // Only the decimal prefix goes to the converter, so hexadecimal forms and
    // "inf" or "nan" read as the original's reader read them: as 0.
    const std::string number(p, end);
    return strtod_l(number.c_str(), nullptr, CLocale());
}

HeadlinePreset ParseHeadlinePreset(const char* text)
{
    HeadlinePreset preset;
    const char* p = NextField(text); // the name
    preset.nShapeType = ReadPresetInt(p);
    p = NextField(p);
    preset.controlPoint1.x = ReadPresetDouble(p);
    p = NextField(p);
    preset.controlPoint1.y = ReadPresetDouble(p);
    p = NextField(p);
    preset.controlPoint2.x = ReadPresetDouble(p);
    p = NextField(p);
    preset.controlPoint2.y = ReadPresetDouble(p);
    for (double& value : preset.shapeValues) {
        p = NextField(p);
        value = ReadPresetDouble(p);
    }
    p = NextField(p);
    preset.insets.left = ReadPresetDouble(p);
    p = NextField(p);
    preset.insets.top = ReadPresetDouble(p);
    p = NextField(p);
    preset.insets.right = ReadPresetDouble(p);
    p = NextField(p);
    preset.insets.bottom = ReadPresetDouble(p);
    return preset;
}

int GetHeadlinePresetCount()
{
    return int(GetProfileInt(kHeadlinePresetSection, kHeadlinePresetCount, 0));
}

HeadlinePreset ReadHeadlinePreset(int index)
{
    const CString text = GetProfileString(kHeadlinePresetSection, IndexName(index), "");
    return ParseHeadlinePreset(text);
}
