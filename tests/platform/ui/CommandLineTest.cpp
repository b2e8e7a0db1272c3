/*
 * Checks how an application object turns its arguments into a Windows style command line, and how
 * it picks its settings store and keeps the recent file list. The tests start real CWinApp
 * objects, which change settings shared by the whole run. The common fixture notes the store's
 * path before each test and afterwards selects that store again, so the order of the tests doesn't
 * matter.
 */
#include "CWinApp.h"
#include "Profile.h"
#include "ScopedSettings.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Starting an application chooses where the settings live and the recent
// file list writes its section: both are the whole run's, so each test puts
// back the store of the run (the registry choice with company and
// application "Vellumore") and the list as they were.
class WinAppSettings : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Flushed first, while the test's own store is still the chosen one; the two calls below
        // then switch back.
        AfxFlushProfile();
        AfxSetProfileAppName(nullptr);
        AfxSetRegistryKey(nullptr);
        EXPECT_EQ(AfxGetProfilePath(), m_path) << "the run's settings store is back";
    }

private:
    // Read when the fixture is built, before the test body can choose another store. Members are
    // destroyed after TearDown, so the recent file entries are put back once the run's store is
    // selected again.
    QString m_path = AfxGetProfilePath();
    ScopedSettings m_recent{{"Recent File List", "File1"}, {"Recent File List", "File2"},
                            {"Recent File List", "File3"}, {"Recent File List", "File4"}};
};

class CommandLine : public WinAppSettings {};
class WinApp : public WinAppSettings {};

} // namespace

TEST_F(CommandLine, ProgramPathInWindowsFormEndingInExe)
{
    struct Case {
        const char* program;
        QStringList args;
        const char* expected;
    };
    // An absolute path gets "c:" and backslashes, a relative one only backslashes, and the program
    // also gets ".exe". A part with a space is quoted by itself, as in the last case.
    const Case cases[] = {
        {"/usr/bin/vellumore", {}, "c:\\usr\\bin\\vellumore.exe"},
        {"/opt/Vellumore/vellumore", {QStringLiteral("/home/ann/cards/my.crd")},
         "c:\\opt\\Vellumore\\vellumore.exe c:\\home\\ann\\cards\\my.crd"},
        {"/usr/bin/vellumore", {QStringLiteral("cards/my.crd")}, "c:\\usr\\bin\\vellumore.exe cards\\my.crd"},
        {"/home/ann/my programs/vellumore", {QStringLiteral("/home/ann/my card.crd")},
         "\"c:\\home\\ann\\my programs\\vellumore.exe\" \"c:\\home\\ann\\my card.crd\""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(AfxBuildCommandLine(QString::fromLatin1(c.program), c.args), c.expected) << c.program;
}

TEST_F(CommandLine, ApplicationKeepsTheArgumentsApart)
{
    CWinApp app("Test App");
    char arg0[] = "/usr/bin/vellumore";
    char arg1[] = "/tmp/x.crd";
    char* argv[] = {arg0, arg1};
    ASSERT_TRUE(app.AfxWinInit(2, argv));
    const CString line(GetCommandLine());
    // Find gives -1 when the text is absent and 0 when nothing precedes it, so above 0 means the
    // program's path comes first.
    EXPECT_TRUE(line.Find(".exe c:\\tmp\\x.crd") > 0) << line.GetString();
    EXPECT_STREQ(app.m_lpCmdLine, "c:\\tmp\\x.crd");
    EXPECT_STREQ(app.m_pszAppName, "Test App");
}

TEST_F(WinApp, RegistryKeyChoosesTheStoreUnderTheCompany)
{
    CWinApp app;
    char arg0[] = "/usr/bin/vellumore";
    char* argv[] = {arg0};
    app.AfxWinInit(1, argv);
    EXPECT_STREQ(app.m_pszAppName, "Ostrel Vellumore 2.0") << "no name: string 57344";
    EXPECT_TRUE(AfxGetProfilePath().endsWith(QStringLiteral("vellumore.ini")));
    app.SetRegistryKey("Ostrel Software");
    EXPECT_STREQ(app.m_pszRegistryKey, "Ostrel Software");
    EXPECT_STREQ(app.m_pszProfileName, "Ostrel Vellumore 2.0");
    EXPECT_TRUE(AfxGetProfilePath().endsWith(QStringLiteral("Ostrel Vellumore 2.0.ini"))) << AfxGetProfilePath().toStdString();
    app.WriteProfileInt("Settings", "NavX", 0);
    // The default 5 differs from the stored 0, so a 0 can only have come from the store.
    EXPECT_EQ(app.GetProfileInt("Settings", "NavX", 5), 0u);
    app.WriteProfileString("Settings", "CurrentFile", "c:\\x.crd");
    EXPECT_STREQ(app.GetProfileString("Settings", "CurrentFile"), "c:\\x.crd");
}

TEST_F(WinApp, RecentFileListReadsAndWritesItsSection)
{
    CWinApp app;
    WriteProfileString("Recent File List", "File1", "c:\\a.crd");
    WriteProfileString("Recent File List", "File2", "c:\\b.crd");
    app.LoadStdProfileSettings(4);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    // The size is the number of places, not of files: only two of the four are filled.
    EXPECT_EQ(app.m_pRecentFileList->GetSize(), 4);
    EXPECT_STREQ((*app.m_pRecentFileList)[1], "c:\\b.crd");
    // Differs from the second entry only in case, so it counts as the same file. The list a, b
    // becomes B, a with the third place empty, and the new spelling is kept.
    app.AddToRecentFileList("c:\\B.CRD");
    EXPECT_STREQ((*app.m_pRecentFileList)[0], "c:\\B.CRD");
    EXPECT_STREQ((*app.m_pRecentFileList)[1], "c:\\a.crd");
    EXPECT_TRUE((*app.m_pRecentFileList)[2].IsEmpty());
    app.m_pRecentFileList->WriteList();
    EXPECT_STREQ(GetProfileString("Recent File List", "File1", ""), "c:\\B.CRD");
}
