// Folders, the expected file-version word and the default printer's page size.

#include "DefaultPrinter.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ScopedSettings.h"

#include <gtest/gtest.h>

namespace {
// Each test starts from the system's default printer (the "PDF file"
// stand-in on a machine without one) and leaves it so.
class PrinterDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPdfPrinterStandIn(true);
        ResetDefaultPrinter();
    }
    void TearDown() override
    {
        SetPdfPrinterStandIn(true);
        ResetDefaultPrinter();
    }
};

TEST_F(PrinterDefaults, A4GivesTheMetricPage)
{
    ASSERT_TRUE(HasDefaultPrinter());
    SetPrinterPaperSize(9);
    EXPECT_EQ(GetPrinterPaperSize(), 9);
    const CDoublePoint page = GetDefaultPageSize();
    EXPECT_EQ(page.x, 8.267716535433072);
    EXPECT_EQ(page.y, 11.692913385826772);
}

TEST_F(PrinterDefaults, LetterAndOtherPapersGiveLetter)
{
    for (short paper : {short(1), short(20), short(5)}) {
        SetPrinterPaperSize(paper);
        EXPECT_EQ(GetPrinterPaperSize(), paper);
        EXPECT_EQ(GetDefaultPageSize(), CDoublePoint(8.5, 11.0)) << paper;
    }
}

TEST_F(PrinterDefaults, SettersWriteTheSharedDeviceMode)
{
    SetPrinterOrientation(2);
    SetPrinterTrueTypeOption(3);
    DEVMODE devMode;
    ASSERT_TRUE(GetDefaultPrinterDevMode(&devMode));
    EXPECT_EQ(devMode.dmOrientation, 2);
    EXPECT_EQ(devMode.dmTTOption, 3);
    EXPECT_EQ(GetPrinterTrueTypeOption(), 3);
}

TEST_F(PrinterDefaults, WithoutAPrinterGettersAnswerZeroAndSettersDoNothing)
{
    SetPdfPrinterStandIn(false);
    ResetDefaultPrinter();
    if (HasDefaultPrinter())
        GTEST_SKIP() << "this machine has a printer of its own";
    SetPrinterPaperSize(9);
    SetPrinterOrientation(2);
    SetPrinterTrueTypeOption(3);
    EXPECT_EQ(GetPrinterPaperSize(), 0);
    EXPECT_EQ(GetPrinterTrueTypeOption(), 0);
    EXPECT_EQ(GetDefaultPageSize(), CDoublePoint(8.5, 11.0));
}

// The folders, the version word, the shell flag and the settings they come
// from are the whole program's: each test puts back what it changed.
class ProcessValues : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_strProgramDir = m_programDir;
        g_strArtworkDir = m_artworkDir;
        g_dwFileVersion = m_fileVersion;
        AfxSetNewShell(m_newShell ? 1 : 0);
    }

private:
    ScopedSettings m_settings{{"Settings", "FileVersion"}, {"Debug", "Simulate31"}};
    CString m_programDir = g_strProgramDir;
    CString m_artworkDir = g_strArtworkDir;
    DWORD m_fileVersion = g_dwFileVersion;
    BOOL m_newShell = IsNewShell();
};

TEST_F(ProcessValues, FoldersDropTheTrailingBackslash)
{
    SetProgramDir("c:\\usr\\share\\Vellumore\\");
    EXPECT_STREQ(g_strProgramDir, "c:\\usr\\share\\Vellumore");
    SetArtworkDir("c:\\media\\CD\\Art\\");
    EXPECT_STREQ(g_strArtworkDir, "c:\\media\\cd\\art");
    SetArtworkDir("c:\\Art");
    EXPECT_STREQ(g_strArtworkDir, "c:\\art");
}

TEST_F(ProcessValues, StartValues)
{
    EXPECT_EQ(kDefaultFileVersion, 2147487745u);
    EXPECT_EQ(g_clrBtnFace, 0xC0C0C0u);
    EXPECT_EQ(g_clrBtnShadow, 0x808080u);
    EXPECT_EQ(g_clrBtnHighlight, 0xFFFFFFu);
}

TEST_F(ProcessValues, FileVersionIsTheWordOfTheFilesThisProgramReads)
{
    // Absent, its own word, or a setting naming a word no reader accepts
    // (0 would even match itself and read as a failure).
    for (const char* setting : {(const char*)nullptr, "2147487745", "0", "2147487746", "-1", "12", "abc"}) {
        SCOPED_TRACE(setting ? setting : "absent");
        g_dwFileVersion = 7;
        WriteProfileString("Settings", "FileVersion", setting);
        EXPECT_EQ(ReadExpectedFileVersion(), 0x80001001u);
        EXPECT_EQ(g_dwFileVersion, 0x80001001u);
    }
    WriteProfileString("Settings", "FileVersion", nullptr);
}

TEST_F(ProcessValues, ShellFlag)
{
    WriteProfileString("Debug", "Simulate31", nullptr);
    EXPECT_EQ(DetermineNewShell(0x00000004), 1);
    EXPECT_EQ(DetermineNewShell(0x0A280105), 1); // only the low byte is the major version
    EXPECT_EQ(DetermineNewShell(0x00000A03), 0);
    WriteProfileInt("Debug", "Simulate31", 1);
    EXPECT_EQ(DetermineNewShell(0x00000004), 0);
    WriteProfileString("Debug", "Simulate31", nullptr);

    SetNewShell(0);
    EXPECT_FALSE(IsNewShell());
    EXPECT_TRUE(IsOldShell());
    SetNewShell(-1); // the application object's value before start-up
    EXPECT_TRUE(IsNewShell());
    EXPECT_FALSE(IsOldShell());
    SetNewShell(1);
    EXPECT_TRUE(IsNewShell());
    EXPECT_FALSE(IsOldShell());
}
}
