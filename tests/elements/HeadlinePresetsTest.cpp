// The headline presets of the "Headlines" settings: the built-in texts as the
// program writes them at start, the reading of padded and short fields, and
// applying and finding presets on a headline.

#include "CHeadline.h"
#include "HeadlinePresets.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The built-in presets exactly as the program stores them.
const char* const kExpectedTexts[18] = {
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

// The presets read as values.
struct PresetValues {
    // The fields follow the order of the text after the name, so a row can be checked against its
    // text from left to right.
    int type;
    double cp1x, cp1y, cp2x, cp2y;
    // A text carries five shape values, but the last two are 0.0000 in all eighteen, so the table
    // leaves them out and the test compares them with zero.
    double v1, v2, v3;
    double left, top, right, bottom;
};
// Row i belongs to text i, so a change to a preset has to be made in both tables. Row 6, for
// example, turns "3;0.0000;0.0000;0.2000;0.2000;4.0000;0.5000;1.0000" into 3, 0, 0, 0.2, 0.2, 4,
// 0.5, 1, and its ".25000" is the top inset.
const PresetValues kExpectedValues[18] = {
    {1, 0.14, 0.14, 0, 0, 4, 0.5, 1, 0.05, 0.05, 0.05, 0.05},
    {1, 0.14, 0.14, 0, 0, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {0, 0.4, 0.1, 0.4, 0.1, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {0, 0.1, 0.4, 0.1, 0.4, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {0, 0.75, 0.1, 0.1, 0.1, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {0, 0.1, 0.75, 0.1, 0.1, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {3, 0, 0, 0.2, 0.2, 4, 0.5, 1, 0.05, 0.25, 0.05, 0.05},
    {3, 0, 0, 0.2, 0.2, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.25},
    {8, 0.1, 0.1, 0.1, 0.1, 3.96, 0.5, 0, 0.05, 0.1, 0.05, 0.1},
    {0, 0.1, 0.6, 0.6, 0.1, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {0, 0.6, 0.1, 0.1, 0.6, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {18, 0.1, 0.1, 0.1, 0.1, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {9, 0.1, 0.1, 0.1, 0.1, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {0, 0.1, 0.1, 0.75, 0.1, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {0, 0.1, 0.1, 0.1, 0.75, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {0, 0.1, 0.1, 0.1, 0.1, 4, 0.5, 0, 0.05, 0.05, 0.05, 0.05},
    {8, 0, 0, 0.06, 0.56, 3.96, 0.5, 0, 0.05, 0.1, 0.05, 0.1},
    {8, 0.36, 0.11, 0, 0, 4, 0.5, 0, 0.05, 0.1, 0.05, 0.1},
};

// The std::string makes EXPECT_EQ compare characters when the other side is a plain char pointer.
// An entry that does not exist comes back as the empty default.
std::string Stored(const char* entry)
{
    return std::string(GetProfileString("Headlines", entry, ""));
}

// Every test starts from a section without presets.
class HeadlinePresets : public ::testing::Test {
protected:
    // A null entry name removes the whole section, Count included. The profile outlives a single
    // test, so presets left by one would otherwise change the count and the matches seen by the
    // next.
    void SetUp() override { WriteProfileString("Headlines", nullptr, nullptr); }
    void TearDown() override { WriteProfileString("Headlines", nullptr, nullptr); }
};

TEST_F(HeadlinePresets, StartWritesTheEighteenBuiltInTextsAndTheCount)
{
    WriteDefaultHeadlinePresets();
    // The default of 0 differs from the expected count, so a Count that was never written fails
    // here too.
    EXPECT_EQ(GetProfileInt("Headlines", "Count", 0), 18u);
    for (int i = 0; i < 18; ++i) {
        // Presets are stored under their plain decimal index, "0" to "17", without leading zeros.
        const std::string entry = std::to_string(i);
        EXPECT_EQ(Stored(entry.c_str()), kExpectedTexts[i]) << "preset " << i;
        // The padding keeps the texts equally long: "Head0;  1;" and "Head11;18;" both take 10
        // characters, nine numbers with their semicolons take 63, and the four insets with three
        // semicolons take 27, which makes 100.
        EXPECT_EQ(std::strlen(kExpectedTexts[i]), 100u);
        EXPECT_STREQ(GetBuiltInHeadlinePreset(i), kExpectedTexts[i]);
    }
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test. A two-digit name and a two-digit type together leave no room for a blank.
    EXPECT_EQ(Stored("11").rfind("Head11;18;", 0), 0u);
    // Both ends of the range 0 to 17 are checked; a caller with an index from elsewhere has to
    // expect null.
    EXPECT_EQ(GetBuiltInHeadlinePreset(18), nullptr);
    EXPECT_EQ(GetBuiltInHeadlinePreset(-1), nullptr);
}

TEST_F(HeadlinePresets, StartRewritesTheBuiltInsButKeepsPresetsTheUserAdded)
{
    // Index 3 lies among the built-ins, so this text must be lost, while 18 and 19 lie just past
    // them and must survive.
    WriteProfileString("Headlines", "3", "Mine;  5;0.2;0.2;0.2;0.2;1;1;0;0;0;0;0;0;0");
    WriteProfileString("Headlines", "18", "Arch;  2;0.3;0.3;0.1;0.1;2;0.5;0;0;0;.05;.05;.05;.05");
    WriteProfileString("Headlines", "19", "Wave;  5;0.2;0.2;0.2;0.2;1;1;0;0;0;0;0;0;0");
    WriteProfileInt("Headlines", "Count", 20);

    WriteDefaultHeadlinePresets();

    EXPECT_EQ(Stored("3"), kExpectedTexts[3]);
    EXPECT_EQ(GetProfileInt("Headlines", "Count", 0), 20u);
    EXPECT_EQ(Stored("18"), "Arch;  2;0.3;0.3;0.1;0.1;2;0.5;0;0;0;.05;.05;.05;.05");
    EXPECT_EQ(Stored("19"), "Wave;  5;0.2;0.2;0.2;0.2;1;1;0;0;0;0;0;0;0");
    // The added text has shorter numbers than the built-ins, which shows that reading goes by
    // semicolons and not by column.
    EXPECT_EQ(ReadHeadlinePreset(18).nShapeType, 2);
}

TEST_F(HeadlinePresets, StartRaisesASmallerStoredCountToEighteen)
{
    // Taken with the two tests above, the count ends as the larger of the stored one and 18:
    // nothing stored gives 18, 5 gives 18, and 20 stays 20.
    WriteProfileInt("Headlines", "Count", 5);
    WriteDefaultHeadlinePresets();
    EXPECT_EQ(GetProfileInt("Headlines", "Count", 0), 18u);
}

TEST_F(HeadlinePresets, EveryBuiltInTextReadsAsItsValues)
{
    for (int i = 0; i < 18; ++i) {
        const PresetValues& e = kExpectedValues[i];
        const HeadlinePreset p = ParseHeadlinePreset(kExpectedTexts[i]);
        // Adds the preset's index to a failure message, since the checks below do not name it.
        SCOPED_TRACE(i);
        EXPECT_EQ(p.nShapeType, e.type);
        // EXPECT_DOUBLE_EQ accepts a difference of a few units in the last place, so a value read
        // digit by digit may differ that little from the compiler's literal.
        EXPECT_DOUBLE_EQ(p.controlPoint1.x, e.cp1x);
        EXPECT_DOUBLE_EQ(p.controlPoint1.y, e.cp1y);
        EXPECT_DOUBLE_EQ(p.controlPoint2.x, e.cp2x);
        EXPECT_DOUBLE_EQ(p.controlPoint2.y, e.cp2y);
        EXPECT_DOUBLE_EQ(p.shapeValues[0], e.v1);
        EXPECT_DOUBLE_EQ(p.shapeValues[1], e.v2);
        EXPECT_DOUBLE_EQ(p.shapeValues[2], e.v3);
        EXPECT_EQ(p.shapeValues[3], 0.0);
        EXPECT_EQ(p.shapeValues[4], 0.0);
        EXPECT_DOUBLE_EQ(p.insets.left, e.left);
        EXPECT_DOUBLE_EQ(p.insets.top, e.top);
        EXPECT_DOUBLE_EQ(p.insets.right, e.right);
        EXPECT_DOUBLE_EQ(p.insets.bottom, e.bottom);
    }
}

TEST(HeadlinePresetFields, NextFieldStopsAtTheEndOfTheText)
{
    const char* text = "a;b";
    // From 'a' the next field starts after the semicolon, at offset 2. From 'b' no semicolon
    // follows, so the result is the terminator at offset 3, and a further call stays there. A
    // reader can therefore step through a text that is too short without leaving it.
    EXPECT_EQ(NextField(text), text + 2);
    EXPECT_EQ(NextField(text + 2), text + 3);
    EXPECT_EQ(*NextField(text + 2), '\0');
    EXPECT_EQ(NextField(NextField(text + 2)), text + 3);
    const char* empty = "";
    EXPECT_EQ(NextField(empty), empty);
}

TEST(HeadlinePresetFields, NumbersSkipBlanksAndStopAtTheFirstForeignCharacter)
{
    // The accepted form is narrower than that of strtod: "0x10" stops at the x and gives 0, and
    // "inf" is no number. An exponent without digits is dropped, so "7e" gives 7. A sign must
    // stand directly before the number, so " - 1" gives 0. The decimal mark is the point, so "1,5"
    // gives 1.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {".05000;", 0.05},   {"  0.1400;", 0.14}, {"\t4;", 4.0},   {"-0.5x", -0.5},
        {"+2.5", 2.5},       {"1e2;", 100.0},     {"3.;", 3.0},    {"", 0.0},
        {";1", 0.0},         {"abc", 0.0},        {" - 1", 0.0},   {"1,5", 1.0},
        {"0x10", 0.0},       {"inf", 0.0},        {"7e", 7.0},     {".", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ReadPresetDouble(c.text), c.value) << '"' << c.text << '"';

    EXPECT_EQ(ReadPresetInt("  1;"), 1);
    EXPECT_EQ(ReadPresetInt("18;"), 18);
    EXPECT_EQ(ReadPresetInt(" -3"), -3);
    // Reading stops at the point, so the fraction is cut off and not rounded.
    EXPECT_EQ(ReadPresetInt("2.9"), 2);
    EXPECT_EQ(ReadPresetInt(""), 0);
    EXPECT_EQ(ReadPresetInt("x1"), 0);
    // Values beyond the range of int are held at its limits instead of wrapping round.
    EXPECT_EQ(ReadPresetInt("99999999999"), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 itself does not fit an int.
    EXPECT_EQ(ReadPresetInt("-99999999999"), -2147483647 - 1);
}

TEST(HeadlinePresetFields, ATextOfANameAndATypeGivesZerosForTheRest)
{
    const HeadlinePreset p = ParseHeadlinePreset("Short;5");
    EXPECT_EQ(p.nShapeType, 5);
    EXPECT_EQ(p.controlPoint1, CDoublePoint(0, 0));
    EXPECT_EQ(p.controlPoint2, CDoublePoint(0, 0));
    for (double v : p.shapeValues)
        EXPECT_EQ(v, 0.0);
    // Insets that are absent become 0, not the 0.05 found in most built-in presets.
    EXPECT_EQ(p.insets.left, 0.0);
    EXPECT_EQ(p.insets.bottom, 0.0);

    // An empty text is no error. Its type 0 is also the type of real presets such as Head2, so the
    // type alone does not tell whether anything was read.
    const HeadlinePreset nothing = ParseHeadlinePreset("");
    EXPECT_EQ(nothing.nShapeType, 0);
    EXPECT_EQ(nothing.controlPoint1, CDoublePoint(0, 0));
}

TEST_F(HeadlinePresets, ApplyingPresetZeroAndOneGivesTheirShapeAndInsets)
{
    // ApplyPreset takes its values from the profile, so the presets have to be stored before it is
    // called.
    WriteDefaultHeadlinePresets();
    CHeadline h;
    h.SetText("Hello");
    h.SetFaceName("Times New Roman");
    h.SetOutlineOnly(TRUE);
    h.SetShowGuide(TRUE);

    h.ApplyPreset(0);
    EXPECT_EQ(h.GetShapeType(), 1);
    EXPECT_EQ(h.GetControlPoint1(), CDoublePoint(0.14, 0.14));
    EXPECT_EQ(h.GetControlPoint2(), CDoublePoint(0, 0));
    double v[5];
    h.GetShapeValues(v[0], v[1], v[2], v[3], v[4]);
    EXPECT_EQ(v[0], 4.0);
    EXPECT_EQ(v[1], 0.5);
    EXPECT_EQ(v[2], 1.0);
    EXPECT_EQ(v[3], 0.0);
    EXPECT_EQ(v[4], 0.0);
    const CDoubleRect insets = h.GetInsets();
    // These comparisons allow no tolerance, so reading ".05000" must give the very same double as
    // the literal 0.05.
    EXPECT_EQ(insets.left, 0.05);
    EXPECT_EQ(insets.top, 0.05);
    EXPECT_EQ(insets.right, 0.05);
    EXPECT_EQ(insets.bottom, 0.05);
    // Text, face and the two flags are the headline's own.
    EXPECT_EQ(std::string(h.GetText()), "Hello");
    EXPECT_EQ(std::string(h.GetFaceName()), "Times New Roman");
    EXPECT_TRUE(h.GetOutlineOnly());
    EXPECT_TRUE(h.GetShowGuide());

    // Head0 and Head1 differ in the third shape value alone, so applying one over the other must
    // bring it back from 1 to 0.
    h.ApplyPreset(1);
    h.GetShapeValues(v[0], v[1], v[2], v[3], v[4]);
    EXPECT_EQ(h.GetShapeType(), 1);
    EXPECT_EQ(v[2], 0.0);
}

TEST_F(HeadlinePresets, AMissingPresetGivesZerosEverywhere)
{
    WriteDefaultHeadlinePresets();
    CHeadline h;
    // Nothing is stored under 40, so the result equals that of an empty text; ApplyPreset reports
    // no failure and does not fall back to a built-in preset.
    h.ApplyPreset(40);
    EXPECT_EQ(h.GetShapeType(), 0);
    EXPECT_EQ(h.GetControlPoint1(), CDoublePoint(0, 0));
    EXPECT_EQ(h.GetControlPoint2(), CDoublePoint(0, 0));
    double v[5];
    h.GetShapeValues(v[0], v[1], v[2], v[3], v[4]);
    for (double x : v)
        EXPECT_EQ(x, 0.0);
    EXPECT_EQ(h.GetInsets().top, 0.0);
}

TEST_F(HeadlinePresets, FindPresetMatchesTheShapeExactly)
{
    WriteDefaultHeadlinePresets();
    CHeadline h;
    h.ApplyPreset(8);
    EXPECT_EQ(h.FindPreset(), 8);

    // Insets take no part in the match.
    h.SetInsets(CDoubleRect(0.3, 0.3, 0.3, 0.3));
    EXPECT_EQ(h.FindPreset(), 8);

    double v[5];
    h.GetShapeValues(v[0], v[1], v[2], v[3], v[4]);
    h.SetShapeValues(v[0], v[1], v[2], v[3], v[4] + 0.01);
    // A change of 0.01 in the fifth value is enough to lose the match. The answer 0 is also the
    // index of Head0, so a caller cannot tell "no match" from "preset 0" by it.
    EXPECT_EQ(h.FindPreset(), 0);

    // Head8 and Head16 differ only in their control points.
    h.ApplyPreset(16);
    EXPECT_EQ(h.FindPreset(), 16);
    h.ApplyPreset(17);
    EXPECT_EQ(h.FindPreset(), 17);
    // Head11, Head12 and Head15 share control points and shape values and differ in their types
    // 18, 9 and 0, so this match depends on the type.
    h.ApplyPreset(11);
    EXPECT_EQ(h.FindPreset(), 11);
}

TEST_F(HeadlinePresets, FindPresetLooksOnlyBelowTheCount)
{
    WriteDefaultHeadlinePresets();
    // The text is stored but Count stays at 18, so the search covers 0 to 17. ApplyPreset does not
    // look at Count and can still use entry 18.
    WriteProfileString("Headlines", "18", "Mine; 5;0.2;0.2;0.2;0.2;1;1;0;0;0;0;0;0;0");
    CHeadline h;
    h.ApplyPreset(18);
    EXPECT_EQ(h.GetShapeType(), 5);
    EXPECT_EQ(h.FindPreset(), 0);
    WriteProfileInt("Headlines", "Count", 19);
    EXPECT_EQ(h.FindPreset(), 18);

    // With the section gone the count reads as zero and there is nothing to search, although the
    // headline still has the shape of entry 18.
    WriteProfileString("Headlines", nullptr, nullptr);
    EXPECT_EQ(h.FindPreset(), 0);
}

} // namespace
