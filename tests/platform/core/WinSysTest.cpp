#include "AfxCore.h"

#include <gtest/gtest.h>

namespace {

TEST(WinSys, VersionAndTicks)
{
    EXPECT_EQ(GetVersion() & 0xFF, 4u); // the new shell
    EXPECT_EQ((GetVersion() >> 8) & 0xFF, 0u);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC0C0C0u);
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), 0x808080u);
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), 0xFFFFFFu);
    EXPECT_EQ(GetSysColor(99), 0u);
    const DWORD t0 = GetTickCount();
    EXPECT_LE(t0, GetTickCount()); // a steady clock never goes back
}

} // namespace
