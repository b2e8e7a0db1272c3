// The line walk against a fixed-advance measure: every character is 10 pixels
// wide, so the numbers below are exact.

#include "CTextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kAdvance = 10;

int FixedWidth(const CString& trimmed) { return trimmed.GetLength() * kAdvance; }

struct Line {
    int chars;
    int width;
    bool operator==(const Line& o) const { return chars == o.chars && width == o.width; }
};

std::vector<Line> Lines(int n)
{
    std::vector<Line> out;
    for (int i = 0; i < n; ++i)
        out.push_back({CTextLayout::LineCharCounts[i], CTextLayout::LineWidths[i]});
    return out;
}

int Walk(const char* text, int boxChars, bool noWrap = false)
{
    return CTextLayout::WalkLines(CString(text), boxChars * kAdvance, noWrap, FixedWidth);
}

} // namespace

void PrintTo(const Line& l, std::ostream* os) { *os << "(" << l.chars << ", " << l.width << ")"; }

TEST(TextLayoutWalk, ThreeLettersAndCrLfMakeOneLineOfFiveCharacters)
{
    ASSERT_EQ(Walk("abc\r\n", 20), 1);
    EXPECT_EQ(Lines(1), (std::vector<Line>{{5, 30}}));
}

TEST(TextLayoutWalk, TwoCrLfPairsMakeTwoEmptyLines)
{
    ASSERT_EQ(Walk("\r\n\r\n", 20), 2);
    EXPECT_EQ(Lines(2), (std::vector<Line>{{2, 0}, {2, 0}}));
}

TEST(TextLayoutWalk, WrapsAfterTheSpaceWhichIsCountedButNotMeasured)
{
    // The box holds the first twelve characters of "Happy birthday".
    ASSERT_EQ(Walk("Happy birthday", 12), 2);
    EXPECT_EQ(Lines(2), (std::vector<Line>{{6, 50}, {8, 80}}));
}

TEST(TextLayoutWalk, TrailingSpacesNeverOverflow)
{
    // Five letters and many spaces in a box of five: the spaces stay on the line.
    ASSERT_EQ(Walk("abcde      ", 5), 1);
    EXPECT_EQ(Lines(1), (std::vector<Line>{{11, 50}}));
}

TEST(TextLayoutWalk, LongWordBreaksBeforeTheCharacterThatOverflows)
{
    ASSERT_EQ(Walk("abcdefghijklmnopqrst", 10), 2);
    EXPECT_EQ(Lines(2), (std::vector<Line>{{10, 100}, {10, 100}}));
}

TEST(TextLayoutWalk, BoxNarrowerThanTheFirstCharacterDoesNotFit)
{
    EXPECT_EQ(CTextLayout::WalkLines(CString("Hello"), 9, false, FixedWidth), CTextLayout::kDoesNotFit);
    EXPECT_EQ(CTextLayout::LinesLaidOut, 0);
}

TEST(TextLayoutWalk, NoWrapAnswersDoesNotFitAtTheFirstOverflow)
{
    EXPECT_EQ(Walk("Roses are red\r\nviolets", 8, true), CTextLayout::kDoesNotFit);
    EXPECT_EQ(CTextLayout::LinesLaidOut, 0);
    // Lines that fit by themselves pass, forced breaks included.
    EXPECT_EQ(Walk("Roses\r\nare red", 8, true), 2);
}

TEST(TextLayoutWalk, DoesNotFitKeepsOnlyTheLinesLaidOutBeforeIt)
{
    // Two lines fit, then a character wider than the box ends the walk.
    CTextLayout::MeasureFn wideW = [](const CString& t) {
        int w = 0;
        for (int i = 0; i < t.GetLength(); ++i)
            w += t[i] == 'W' ? 100 : kAdvance;
        return w;
    };
    EXPECT_EQ(CTextLayout::WalkLines(CString("ab\r\ncd\r\nW"), 50, false, wideW), CTextLayout::kDoesNotFit);
    EXPECT_EQ(CTextLayout::LinesLaidOut, 2);
    EXPECT_EQ(Lines(2), (std::vector<Line>{{4, 20}, {4, 20}}));
}

TEST(TextLayoutWalk, CrAtTheEndCountsAlone)
{
    ASSERT_EQ(Walk("ab\r", 20), 1);
    EXPECT_EQ(Lines(1), (std::vector<Line>{{3, 20}}));
}

TEST(TextLayoutWalk, ConsecutiveBreaksInsideTheTextEachMakeALine)
{
    ASSERT_EQ(Walk("a\r\n\r\nb", 20), 3);
    EXPECT_EQ(Lines(3), (std::vector<Line>{{3, 10}, {2, 0}, {1, 10}}));
}

TEST(TextLayoutWalk, MoreThanAThousandLinesDoNotFit)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "a\r\n";
    EXPECT_EQ(Walk(text.c_str(), 5), 1000);
    text += "b";
    EXPECT_EQ(Walk(text.c_str(), 5), CTextLayout::kDoesNotFit);
    EXPECT_EQ(CTextLayout::LinesLaidOut, 1000);
}

TEST(TextLayoutTrim, TrimsBreaksSpacesAndCutsAtACr)
{
    struct Case {
        const char* in;
        const char* out;
    } const cases[] = {
        {"\r\n\nabc  ", "abc"}, {"  abc", "  abc"}, {"ab\rcd", "ab"}, {"", ""}, {"   ", ""}, {"a b \r\n", "a b "},
    };
    // In the last case the spaces are not trailing when the cut comes, so the
    // one before the CR stays.
    for (const auto& c : cases)
        EXPECT_STREQ(static_cast<const char*>(CTextLayout::TrimLine(CString(c.in))), c.out) << c.in;
}

TEST(TextLayoutTrim, CountOccurrencesIsOneWithoutAny)
{
    EXPECT_EQ(CTextLayout::CountOccurrences(CString("abc"), ' '), 1);
    EXPECT_EQ(CTextLayout::CountOccurrences(CString("a b c"), ' '), 2);
    EXPECT_EQ(CTextLayout::CountOccurrences(CString(""), ' '), 1);
}
