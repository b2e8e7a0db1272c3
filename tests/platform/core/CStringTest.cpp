/*
 * Checks CString: cutting, searching, editing, formatting, direct buffer access, string tables and
 * the conversion between code page 1252 and Unicode. Most tests work on local strings alone. The
 * locale and the string table belong to the whole process, so the tests that change them save the
 * old state and put it back at the end.
 */
#include "AfxCore.h"

#include <QString>
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

TEST(CString, ExtractionClampsToTheText)
{
    const CString s("Birthday");
    EXPECT_EQ(s.Left(5), "Birth");
    EXPECT_EQ(s.Left(99), "Birthday");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Mid(5), "day");
    EXPECT_EQ(s.Mid(5, 1), "d");
    EXPECT_EQ(s.Mid(20), "");
    // A negative start counts as 0 and the count of 2 is kept, giving "Bi".
    EXPECT_EQ(s.Mid(-3, 2), "Bi");
    EXPECT_EQ(s.Right(3), "day");
    EXPECT_EQ(s.Right(40), "Birthday");
    EXPECT_EQ(s.SpanIncluding("Bir"), "Bir");
    EXPECT_EQ(s.SpanExcluding("hd"), "Birt");
}

TEST(CString, Searching)
{
    const CString s("c:\\cards\\x.crd");
    EXPECT_EQ(s.Find('\\'), 2);
    EXPECT_EQ(s.Find('\\', 3), 8);
    EXPECT_EQ(s.Find('q'), -1);
    EXPECT_EQ(s.Find("crd"), 11);
    EXPECT_EQ(s.Find("c", 1), 3);
    // A start beyond the end finds nothing and reads nothing; the empty text below is found at 0.
    EXPECT_EQ(s.Find("c", 99), -1);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind('\\'), 8);
    EXPECT_EQ(s.ReverseFind('z'), -1);
    EXPECT_EQ(s.FindOneOf(":."), 1);
    EXPECT_EQ(s.FindOneOf("zq"), -1);
}

TEST(CString, CaseIsAsciiOnlyAsInTheCRuntime)
{
    // The byte C9 is an accented letter in code page 1252. It stays the same in both directions
    // because only A to Z and a to z are converted.
    CString s("Caf\xC9 ABC");
    s.MakeLower();
    EXPECT_EQ(s, "caf\xC9 abc");
    s.MakeUpper();
    EXPECT_EQ(s, "CAF\xC9 ABC");
    EXPECT_EQ(CString("Hello").CompareNoCase("hELLO"), 0);
    EXPECT_LT(CString("apple").CompareNoCase("Banana"), 0);
    EXPECT_LT(CString("B").Compare("a"), 0); // byte order: upper case first
    EXPECT_GT(CString("\xE9").Compare("z"), 0); // bytes compare unsigned
}

TEST(CString, TrimReplaceRemoveInsertDelete)
{
    CString s(" \t text \r\n");
    s.TrimLeft();
    EXPECT_EQ(s, "text \r\n");
    s.TrimRight();
    EXPECT_EQ(s, "text");
    CString d("xxaxx");
    d.TrimLeft('x');
    EXPECT_EQ(d, "axx");
    d.TrimRight("x");
    EXPECT_EQ(d, "a");

    CString r("a\"b\"c\"");
    EXPECT_EQ(r.Replace("\"", ""), 3);
    EXPECT_EQ(r, "abc");
    // Inserted text is not searched again: "abc" becomes "abcbc" with a count of 1, although the
    // result holds "bc" twice. Rescanning would never end here.
    EXPECT_EQ(r.Replace("bc", "bcbc"), 1);
    EXPECT_EQ(r, "abcbc");
    EXPECT_EQ(r.Replace('b', 'B'), 2);
    EXPECT_EQ(r.Remove('c'), 2);
    EXPECT_EQ(r, "aBB");
    r.Insert(1, '-');
    // An index beyond the end appends.
    r.Insert(99, "!");
    EXPECT_EQ(r, "a-BB!");
    r.Delete(1, 2);
    EXPECT_EQ(r, "aB!");
}

TEST(CString, OperatorsAndConversions)
{
    CString a("ab");
    const CString b = a + "c" + 'd' + CString("e");
    EXPECT_EQ(b, "abcde");
    EXPECT_EQ("x" + a, "xab");
    EXPECT_TRUE(a < b);
    EXPECT_TRUE("aa" < a);
    EXPECT_TRUE(a != "AB");
    EXPECT_EQ(std::strcmp(static_cast<LPCSTR>(a), "ab"), 0);
    EXPECT_EQ(a[1], 'b');
    EXPECT_EQ(a[size_t(0)], 'a');
    EXPECT_EQ(a[1u], 'b');
    EXPECT_EQ(a.GetAt(5), '\0'); // out of range reads nothing
    a.SetAt(0, 'X');
    EXPECT_EQ(a.GetAt(0), 'X');
    a += "yz";
    EXPECT_EQ(a.GetLength(), 4);
    a.Empty();
    EXPECT_TRUE(a.IsEmpty());
    // A null pointer makes an empty string; the cast picks the constructor that takes text.
    EXPECT_EQ(CString(static_cast<LPCSTR>(nullptr)), "");
    EXPECT_EQ(CString('-', 3), "---");
}

TEST(CString, FormatHasPrintfSemanticsInTheCLocale)
{
    CString s;
    // A CString can be passed straight to %s. For the number, 3.14 is filled with a zero to the
    // width of five, giving "03.14".
    s.Format("%s;%d;%05.2f;%x;%c;%%", CString("name"), -7, 3.14159, 255, 'q');
    EXPECT_EQ(s, "name;-7;03.14;ff;q;%");
    struct CDerivedString : CString {
        using CString::CString;
    };
    const char buffer[8] = "buf";
    s.Format("%s|%s", CDerivedString("derived"), buffer);
    EXPECT_EQ(s, "derived|buf");
    s.Format("%s", "literal");
    EXPECT_EQ(s, "literal");
    CString big;
    big.Format("%0300d", 1);
    EXPECT_EQ(big.GetLength(), 300);

    // Whatever the environment's locale, numbers keep the point.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the text behind the returned pointer.
    const std::string saved = previous ? previous : "C";
    // Either locale writes a decimal comma. Where neither is installed, the check is passed over.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        s.Format("%.1f", 2.5);
        EXPECT_EQ(s, "2.5");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(CString, GetBufferAndReleaseBuffer)
{
    CString s("abc");
    char* p = s.GetBuffer(10);
    std::strcpy(p, "hello");
    // Without an argument the new length is found from the terminator, so the buffer must hold
    // one. With 2, as below, "hEllo" is cut to "hE" whatever follows.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);
    p = s.GetBuffer(0);
    p[1] = 'E';
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "hE");
    // The length is 3 at once, so no ReleaseBuffer call follows.
    p = s.GetBufferSetLength(3);
    p[2] = '!';
    EXPECT_EQ(s, CString("hE!", 3));
}

// Stands in for the program's string table; null means that the id is unknown, which makes
// LoadString fail.
LPCSTR TestStrings(UINT id)
{
    switch (id) {
    case 100: return "Hello %s, %d";
    case 101: return "Please enter an integer between %1 and %2.";
    default: return nullptr;
    }
}

TEST(CString, LoadStringThroughTheRegisteredTable)
{
    const AfxStringLookup previous = AfxGetStringTable();
    AfxSetStringTable(TestStrings);
    CString s("x");
    EXPECT_TRUE(s.LoadString(100));
    EXPECT_EQ(s, "Hello %s, %d");
    // A failed load empties the string instead of leaving its old text.
    EXPECT_FALSE(s.LoadString(999));
    EXPECT_EQ(s, "");
    // An unsigned first argument is the id of the format, which is looked up in the table.
    s.Format(100u, "Ann", 3);
    EXPECT_EQ(s, "Hello Ann, 3");
    AfxFormatString2(s, 101, "1", "10");
    EXPECT_EQ(s, "Please enter an integer between 1 and 10.");
    AfxSetStringTable(nullptr);
    EXPECT_FALSE(s.LoadString(100));
    AfxSetStringTable(previous);
}

TEST(CString, CodePage1252AtTheUnicodeEdge)
{
    struct Case {
        BYTE byte;
        char16_t unicode;
    };
    // The bytes 81 and 8D have no character in code page 1252; they map to the code points of the
    // same number, so that they too survive the way there and back.
    const Case cases[] = {
        {0x41, u'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x91, 0x2018},  {0x92, 0x2019}, {0x93, 0x201C}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122},
        {0x9F, 0x0178},  {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        const char text[2] = {char(c.byte), 0};
        const QString q = CString(text).ToQString();
        ASSERT_EQ(q.size(), 1);
        EXPECT_EQ(q[0].unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(CString::FromQString(q), CString(text)) << int(c.byte);
    }
    // The euro sign has a place at 80. The other two characters have none and give one question
    // mark each, even the last, which takes two UTF-16 units in a QString.
    EXPECT_EQ(CString::FromQString(QString::fromUtf8("\xE2\x82\xAC \xE4\xB8\xAD \xF0\x9F\x98\x80")), "\x80 ? ?");
}

} // namespace
