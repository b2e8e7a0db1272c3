#include "CDC.h"
#include "CRulers.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(Rulers, LetterPageInInchesHasSixtyNineTicks)
{
    // 8.5 inches in eighths, 12 pixels an eighth, on a ruler 20 pixels thick.
    const auto ticks = ComputeRulerTicks(8.5, 0, 12.0, 30, 20);
    ASSERT_EQ(ticks.size(), 69u);
    EXPECT_EQ(ticks[0].pos, 30);
    EXPECT_EQ(ticks[0].label, 0);
    EXPECT_EQ(ticks[0].length, 9);  // 0.45 T
    EXPECT_EQ(ticks[8].label, 1);
    EXPECT_EQ(ticks[64].label, 8);
    EXPECT_EQ(ticks[4].length, 8);  // half inch: 0.4 T
    EXPECT_EQ(ticks[2].length, 7);  // quarter: 0.35 T
    EXPECT_EQ(ticks[1].length, 6);  // eighth: 0.3 T
    EXPECT_EQ(ticks[1].label, -1);
    // The last tick, at 8.5 inches, is a half-inch tick.
    EXPECT_EQ(ticks[68].length, 8);
    EXPECT_EQ(ticks[68].pos, 30 + 68 * 12);
}

TEST(Rulers, LetterPageInCentimetresHasOneHundredEightTicks)
{
    const auto ticks = ComputeRulerTicks(8.5, 1, 7.5, 0, 20);
    ASSERT_EQ(ticks.size(), 108u);
    int labels = 0;
    for (size_t i = 0; i < ticks.size(); ++i) {
        if (i % 5 == 0) {
            EXPECT_EQ(ticks[i].label, int(i / 5));
            EXPECT_EQ(ticks[i].length, 9);
            ++labels;
        } else {
            EXPECT_EQ(ticks[i].length, 6) << i;
        }
    }
    EXPECT_EQ(labels, 22);  // 0 to 21
    EXPECT_DOUBLE_EQ(RulerStepInches(1), 0.07874015748031496);
}

TEST(Rulers, ZoomLabelAndPanelTitle)
{
    EXPECT_STREQ(ZoomLabel(0.75), "75%");
    EXPECT_STREQ(ZoomLabel(1.0), "100%");
    EXPECT_STREQ(ZoomLabel(1.5), "150%");
    EXPECT_STREQ(ZoomLabel(0.93), "Fit to");
    EXPECT_STREQ(PanelTitle(-1), "");
    EXPECT_STREQ(PanelTitle(-2), "");
    EXPECT_STREQ(PanelTitle(1), "Clipart");
    EXPECT_STREQ(PanelTitle(2), "Card Backgrounds");
}

TEST(Rulers, InsetsMoveInThirtySecondsAndKeepAnEighthApart)
{
    struct Case {
        double distance, extent, opposite, inset;
    };
    const Case cases[] = {
        {1.0, 8.5, 0.5, 1.0},
        {1.04, 8.5, 0.5, 1.03125},    // cut toward zero to 33/32
        {-0.3, 8.5, 0.5, 0.0},        // left of the page edge
        {9.0, 8.5, 0.5, 7.875},       // stops 1/8 inch before the other inset
        {7.99, 8.5, 0.5, 7.875},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DragInset(c.distance, c.extent, c.opposite), c.inset) << c.distance;
}
