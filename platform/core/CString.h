#pragma once
// Single-byte text in code page 1252, as the program holds all of its text.
// Conversion to Unicode happens only at the edge (ToQString/FromQString).

#include "WinTypes.h"

#include <cstdarg>
#include <string>
#include <type_traits>

class QString;
class CString;

// The string table is supplied by the resources at start-up; the lookup
// answers null for an id it does not hold.
using AfxStringLookup = LPCSTR (*)(UINT nID);
void AfxSetStringTable(AfxStringLookup pfnLookup);
AfxStringLookup AfxGetStringTable();

namespace afx_detail {
// Lets Format take CString arguments (and those of classes derived from it)
// for %s, as the original's layout did.
template <class T>
inline decltype(auto) FormatArg(const T& v)
{
    if constexpr (std::is_base_of_v<CString, T>)
        return static_cast<LPCSTR>(v);
    else
        return (v);
}
}

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCSTR psz) : m_s(psz ? psz : "") {}
    CString(LPCSTR pch, int nLength) : m_s(pch ? std::string(pch, size_t(nLength > 0 ? nLength : 0)) : std::string()) {}
    CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}
    explicit CString(char ch, int nRepeat = 1) : m_s(size_t(nRepeat > 0 ? nRepeat : 0), ch) {}
    explicit CString(const std::string& s) : m_s(s) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR psz) { m_s = psz ? psz : ""; return *this; }
    CString& operator=(char ch) { m_s.assign(1, ch); return *this; }
    CString& operator=(const unsigned char* psz) { return *this = reinterpret_cast<LPCSTR>(psz); }

    [[nodiscard]] int GetLength() const { return int(m_s.size()); }
    [[nodiscard]] BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    [[nodiscard]] char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    [[nodiscard]] char operator[](int nIndex) const { return GetAt(nIndex); }
    operator LPCSTR() const { return m_s.c_str(); }
    [[nodiscard]] LPCSTR GetString() const { return m_s.c_str(); }
    [[nodiscard]] const std::string& str() const { return m_s; }

    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(LPCSTR psz) { if (psz) m_s += psz; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }

    // Byte order, as strcmp: <0, 0, >0.
    [[nodiscard]] int Compare(LPCSTR psz) const;
    // Ignoring the case of the letters A to Z only, as the C runtime does.
    [[nodiscard]] int CompareNoCase(LPCSTR psz) const;
    [[nodiscard]] int Collate(LPCSTR psz) const { return Compare(psz); }

    [[nodiscard]] CString Mid(int nFirst) const;
    [[nodiscard]] CString Mid(int nFirst, int nCount) const;
    [[nodiscard]] CString Left(int nCount) const;
    [[nodiscard]] CString Right(int nCount) const;
    [[nodiscard]] CString SpanIncluding(LPCSTR pszCharSet) const;
    [[nodiscard]] CString SpanExcluding(LPCSTR pszCharSet) const;

    // ASCII letters only, as the C runtime in its default locale.
    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    // Whitespace as isspace in the C locale.
    void TrimLeft();
    void TrimRight();
    void TrimLeft(char chTarget);
    void TrimRight(char chTarget);
    void TrimLeft(LPCSTR pszTargets);
    void TrimRight(LPCSTR pszTargets);

    int Replace(char chOld, char chNew);
    int Replace(LPCSTR pszOld, LPCSTR pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // Indexes from 0; -1 when not found.
    [[nodiscard]] int Find(char ch) const { return Find(ch, 0); }
    [[nodiscard]] int Find(char ch, int nStart) const;
    [[nodiscard]] int Find(LPCSTR pszSub) const { return Find(pszSub, 0); }
    [[nodiscard]] int Find(LPCSTR pszSub, int nStart) const;
    [[nodiscard]] int ReverseFind(char ch) const;
    [[nodiscard]] int FindOneOf(LPCSTR pszCharSet) const;

    // printf formatting in the C locale. CString arguments may be passed for %s.
    template <class... Args>
    void Format(LPCSTR pszFormat, const Args&... args)
    {
        FormatRaw(pszFormat, afx_detail::FormatArg(args)...);
    }
    // The format is the string-table entry of that id.
    template <class... Args>
    void Format(UINT nFormatID, const Args&... args)
    {
        CString fmt;
        if (fmt.LoadString(nFormatID))
            FormatRaw(fmt.m_s.c_str(), afx_detail::FormatArg(args)...);
        else
            Empty();
    }
    void FormatV(LPCSTR pszFormat, va_list args);

    // The string-table entry of that id; FALSE and empty when there is none.
    BOOL LoadString(UINT nID);

    // A buffer of at least that many characters plus a terminator; the text
    // keeps its length until ReleaseBuffer (-1: up to the first zero byte).
    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);
    void FreeExtra() { m_s.shrink_to_fit(); }

    // Unicode at the edge: bytes 0x80 to 0x9F follow code page 1252, the
    // others are Latin-1. Characters 1252 cannot hold become '?'.
    [[nodiscard]] QString ToQString() const;
    static CString FromQString(const QString& s);

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, LPCSTR b) { CString r(a); r += b; return r; }
    friend CString operator+(LPCSTR a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char ch) { CString r(a); r += ch; return r; }
    friend CString operator+(char ch, const CString& b) { CString r(ch); r += b; return r; }

private:
    void FormatRaw(LPCSTR pszFormat, ...);

    std::string m_s;
};

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }

// One code-page-1252 byte as a Unicode code point, and back ('?' when 1252
// has no such character).
char16_t AfxCp1252ToUnicode(BYTE ch);
char AfxUnicodeToCp1252(char32_t cp);

// "%1" and "%2" of a string-table entry replaced by the texts.
void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);
// The same on a given format text.
void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString);
