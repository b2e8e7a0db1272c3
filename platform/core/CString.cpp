/*
 * Implements the CString operations on a std::string of single bytes, along with string-table
 * lookup, code page conversion and the filling of numbered placeholders. Positions and counts are
 * mostly clamped or rejected rather than trusted, and a null text argument is generally treated as
 * empty. Formatting and replacement build their result in a separate string and store it last, so
 * their arguments may point into the text being changed.
 */
#include "CString.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {
// Null until AfxSetStringTable is called; LoadString then fails just as for an unknown id.
AfxStringLookup g_pfnStringTable = nullptr;

// Code page 1252 where it differs from Latin-1. The five unassigned bytes
// keep the control code of the same value, as the system's conversion does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsCSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

char AsciiLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; }
char AsciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch; }

// Formatting always follows the C locale, whatever the environment chose.
locale_t CLocale()
{
    // Created on first use and kept for the life of the process, since FormatV switches to it on
    // each call.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

// The lower bound is applied last, so it wins if the bounds ever cross.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }
}

void AfxSetStringTable(AfxStringLookup pfnLookup) { g_pfnStringTable = pfnLookup; }
AfxStringLookup AfxGetStringTable() { return g_pfnStringTable; }

char CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        return '\0';
    return m_s[size_t(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        return;
    m_s[size_t(nIndex)] = ch;
}

int CString::Compare(LPCSTR psz) const { return std::strcmp(m_s.c_str(), psz ? psz : ""); }

int CString::CompareNoCase(LPCSTR psz) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
    for (;; ++a, ++b) {
        // Going through unsigned char keeps the results non-negative, so bytes from 0x80 up sort
        // after ASCII, as they do in strcmp.
        const int ca = static_cast<unsigned char>(AsciiLower(char(*a)));
        const int cb = static_cast<unsigned char>(AsciiLower(char(*b)));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const
{
    // The start is clamped first because the room left for the count depends on it: Mid(3, 10) of
    // "hello" becomes start 3, count 2, giving "lo".
    nFirst = Clamp(nFirst, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_s.substr(size_t(nFirst), size_t(nCount)));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    // Clamping before the subtraction keeps the start from going negative; Right(2) of "hello"
    // becomes Mid(3, 2).
    nCount = Clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR pszCharSet) const
{
    // A null set matches nothing, so the result is empty; in SpanExcluding a null set stops
    // nothing.
    const size_t n = std::strspn(m_s.c_str(), pszCharSet ? pszCharSet : "");
    return Left(int(n));
}

CString CString::SpanExcluding(LPCSTR pszCharSet) const
{
    const size_t n = std::strcspn(m_s.c_str(), pszCharSet ? pszCharSet : "");
    return Left(int(n));
}

void CString::MakeUpper() { std::transform(m_s.begin(), m_s.end(), m_s.begin(), AsciiUpper); }
void CString::MakeLower() { std::transform(m_s.begin(), m_s.end(), m_s.begin(), AsciiLower); }
void CString::MakeReverse() { std::reverse(m_s.begin(), m_s.end()); }

void CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && IsCSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
}

void CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && IsCSpace(m_s[n - 1]))
        --n;
    m_s.resize(n);
}

void CString::TrimLeft(char chTarget)
{
    // A zero character makes an empty set, which trims nothing.
    const char set[2] = {chTarget, '\0'};
    TrimLeft(set);
}

void CString::TrimRight(char chTarget)
{
    const char set[2] = {chTarget, '\0'};
    TrimRight(set);
}

void CString::TrimLeft(LPCSTR pszTargets)
{
    const size_t i = m_s.find_first_not_of(pszTargets ? pszTargets : "");
    // Finding no other character means the whole text consists of targets, so all of it goes.
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
}

void CString::TrimRight(LPCSTR pszTargets)
{
    const size_t i = m_s.find_last_not_of(pszTargets ? pszTargets : "");
    m_s.resize(i == std::string::npos ? 0 : i + 1);
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (char& c : m_s) {
        if (c == chOld) {
            c = chNew;
            ++n;
        }
    }
    return n;
}

int CString::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    const size_t oldLen = pszOld ? std::strlen(pszOld) : 0;
    // An empty search text would match at every position without advancing, so it is refused.
    if (oldLen == 0)
        return 0;
    const std::string repl = pszNew ? pszNew : "";
    std::string out;
    int n = 0;
    size_t pos = 0;
    // The search resumes after each match in the old text, so matches do not overlap and inserted
    // text is not searched again: replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
    for (size_t hit; (hit = m_s.find(pszOld, pos, oldLen)) != std::string::npos; pos = hit + oldLen) {
        out.append(m_s, pos, hit - pos);
        out += repl;
        ++n;
    }
    out.append(m_s, pos, std::string::npos);
    m_s = std::move(out);
    return n;
}

int CString::Remove(char ch)
{
    const size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return int(before - m_s.size());
}

int CString::Insert(int nIndex, char ch)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    m_s.insert(size_t(nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    m_s.insert(size_t(nIndex), psz ? psz : "");
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nIndex);
    m_s.erase(size_t(nIndex), size_t(nCount));
    return GetLength();
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const size_t i = m_s.find(ch, size_t(nStart));
    return i == std::string::npos ? -1 : int(i);
}

int CString::Find(LPCSTR pszSub, int nStart) const
{
    // Unlike the character form, a start equal to the length is allowed here, where an empty text
    // is still found.
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    const size_t i = m_s.find(pszSub, size_t(nStart));
    return i == std::string::npos ? -1 : int(i);
}

int CString::ReverseFind(char ch) const
{
    const size_t i = m_s.rfind(ch);
    return i == std::string::npos ? -1 : int(i);
}

int CString::FindOneOf(LPCSTR pszCharSet) const
{
    const size_t i = m_s.find_first_of(pszCharSet ? pszCharSet : "");
    return i == std::string::npos ? -1 : int(i);
}

void CString::FormatRaw(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCSTR pszFormat, va_list args)
{
    if (!pszFormat) {
        Empty();
        return;
    }
    // uselocale changes only the calling thread, and both exits after this point must restore the
    // previous locale.
    const locale_t previous = uselocale(CLocale());
    va_list probe;
    // Measuring consumes an argument list, so it works on a copy and leaves args for the real
    // pass.
    va_copy(probe, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, probe);
    va_end(probe);
    if (n < 0) {
        uselocale(previous);
        Empty();
        return;
    }
    // The extra byte is for the terminator vsnprintf writes: 42 under "%d" measures 2, needs 3
    // bytes and is cut back to 2.
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), pszFormat, args);
    uselocale(previous);
    out.resize(size_t(n));
    m_s = std::move(out);
}

BOOL CString::LoadString(UINT nID)
{
    LPCSTR text = g_pfnStringTable ? g_pfnStringTable(nID) : nullptr;
    if (!text) {
        Empty();
        return FALSE;
    }
    m_s = text;
    return TRUE;
}

LPSTR CString::GetBuffer(int nMinBufLength)
{
    // Growth is filled with zeros and counts in GetLength until ReleaseBuffer. After GetBuffer(10)
    // on "ab", writing "hello" and calling ReleaseBuffer() leaves length 5.
    if (nMinBufLength > GetLength())
        m_s.resize(size_t(nMinBufLength));
    return &m_s[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = int(std::strlen(m_s.c_str()));
    // The clamp means this can shorten the text but not lengthen it.
    m_s.resize(size_t(Clamp(nNewLength, 0, GetLength())));
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    m_s.resize(size_t(std::max(nNewLength, 0)));
    return &m_s[0];
}

char16_t AfxCp1252ToUnicode(BYTE ch)
{
    if (ch >= 0x80 && ch <= 0x9F)
        return kCp1252High[ch - 0x80];
    return char16_t(ch);
}

char AfxUnicodeToCp1252(char32_t cp)
{
    // Code points 0x80 to 0x9F are left to the table: 0x81 maps to itself there, while 0x80 is
    // absent and becomes '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return char(cp);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == cp)
            return char(0x80 + i);
    }
    return '?';
}

QString CString::ToQString() const
{
    QString out;
    out.reserve(GetLength());
    // The BYTE cast stops a negative char from being widened into a wrong code point.
    for (char c : m_s)
        out.append(QChar(AfxCp1252ToUnicode(BYTE(c))));
    return out;
}

CString CString::FromQString(const QString& s)
{
    std::string out;
    out.reserve(size_t(s.size()));
    // Going by whole code points turns a surrogate pair into one '?' instead of two.
    for (char32_t cp : s.toUcs4())
        out += AfxUnicodeToCp1252(cp);
    return CString(out);
}

void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString)
{
    CString out;
    for (LPCSTR p = lpszFormat ? lpszFormat : ""; *p; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            const int i = p[1] - '1';
            // A placeholder with no matching text is dropped. With texts "a" and "b", "%2-%1%3"
            // gives "b-a"; inserted text is not scanned for placeholders.
            if (i < nString && rglpsz[i])
                out += rglpsz[i];
            // Skips the digit here, and the loop's own step then passes the percent sign.
            ++p;
            continue;
        }
        out += *p;
    }
    rString = out;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1)
{
    CString fmt;
    // A missing entry leaves fmt empty, so the result is empty too.
    fmt.LoadString(nIDS);
    AfxFormatStrings(rString, fmt, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2)
{
    CString fmt;
    fmt.LoadString(nIDS);
    LPCSTR args[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, fmt, args, 2);
}
