/*
 * Checks how CFilename resolves, splits, relativises and archives Windows paths, and how the
 * browse helpers turn a name and a CFileBrowseInfo into a dialog request and take the answer back.
 * No dialog opens: BrowseTest installs RecordingRunner, which saves the request and replies from
 * globals that the test sets before it browses. The current folder, the dialog runner and the
 * ClipartDir setting belong to the whole process, so scope objects and the fixture put them back
 * after each test.
 */
#include "CFilename.h"

#include "CArchive.h"
#include "CFile.h"
#include "Profile.h"
#include "ScopedSettings.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

CString S(const char* s) { return CString(s); }

// Puts a folder as the current directory for one test and back afterwards.
class CurrentFolder {
public:
    // The old folder is read in the initializer list, before the body changes it; the destructor
    // restores it even when an assertion ends the test early.
    explicit CurrentFolder(const CString& folder) : m_previous(GetCurrentDirectoryPath())
    {
        SetCurrentDirectoryPath(folder);
    }
    ~CurrentFolder() { SetCurrentDirectoryPath(m_previous); }

private:
    CString m_previous;
};

// Temporary folders come as native paths, while CFilename works on Windows ones.
CString WinFolder(const std::string& native) { return AfxLinuxPathToWin(QString::fromStdString(native)); }

} // namespace

TEST(Filename, BareNameIsMadeAbsoluteAgainstTheCurrentFolder)
{
    CString folder = WinFolder(MakeTempDir());
    // This must stand before the name is built, since the constructor resolves a bare name at
    // once.
    CurrentFolder current(folder);
    CFilename name(S("my.crd"));
    EXPECT_STREQ(name.GetPath(), folder + "\\my.crd");
}

TEST(Filename, PartsOfAPathWithTwoDots)
{
    CFilename name(S("c:\\cards\\my.card.crd"));
    EXPECT_STREQ(name.GetPath(), "c:\\cards\\my.card.crd");
    EXPECT_STREQ(name.GetFileName(), "my.card.crd");
    // The last dot divides title from extension, so "my.card.crd" gives "my.card" and "crd". The
    // directory keeps its closing backslash, so directory and file name join back into the path.
    EXPECT_STREQ(name.GetTitle(), "my.card");
    EXPECT_STREQ(name.GetExtension(), "crd");
    EXPECT_STREQ(name.GetDirectory(), "c:\\cards\\");
}

TEST(Filename, NameWithoutExtension)
{
    CFilename name(S("c:\\cards\\readme"));
    EXPECT_STREQ(name.GetTitle(), "readme");
    EXPECT_STREQ(name.GetExtension(), "");
}

TEST(Filename, FolderIsCutAtTheLastSeparator)
{
    // The file's name also stands earlier in the path; the folder is still whole.
    CFilename name(S("c:\\my\\my"));
    // Cutting at the first "my" would leave only "c:\".
    EXPECT_STREQ(name.GetDirectory(), "c:\\my\\");
    EXPECT_STREQ(name.GetFileName(), "my");
}

TEST(Filename, EmptyTextStaysEmpty)
{
    CFilename name;
    // Empty text is not resolved like a bare name, which would turn it into the current folder.
    name = S("");
    EXPECT_TRUE(name.GetPath().IsEmpty());
    EXPECT_STREQ(name.GetDirectory(), "");
}

TEST(Filename, TooLongAPathKeepsTheGivenText)
{
    // These 303 characters exceed the 260 of MAX_PATH; the text must come back whole, neither cut
    // nor emptied.
    CString longName = S("c:\\") + CString('a', 300);
    CFilename name(longName);
    EXPECT_STREQ(name.GetPath(), longName);
}

TEST(Filename, RelativePathTable)
{
    // A base matches only as leading whole folders, with or without a closing backslash. The
    // result keeps the path's own case, and a path that does not match, or an empty base, gives
    // the path back unchanged.
    struct Case {
        const char* path;
        const char* base;
        const char* relative;
    } const cases[] = {
        {"c:\\art\\clipart\\rose.wmf", "c:\\art", ".\\clipart\\rose.wmf"},
        {"c:\\art\\clipart\\rose.wmf", "c:\\art\\", ".\\clipart\\rose.wmf"},
        {"c:\\Art\\Clipart\\rose.wmf", "c:\\art", ".\\Clipart\\rose.wmf"},   // case ignored
        {"c:\\artwork\\rose.wmf", "c:\\art", "c:\\artwork\\rose.wmf"},       // not on a boundary
        {"c:\\cards\\c:\\art\\rose.wmf", "c:\\art", "c:\\cards\\c:\\art\\rose.wmf"}, // not leading
        {"c:\\other\\rose.wmf", "c:\\art", "c:\\other\\rose.wmf"},
        {"c:\\art", "c:\\art", "."},
        {"c:\\art\\rose.wmf", "", "c:\\art\\rose.wmf"},
    };
    for (const auto& c : cases) {
        CFilename name;
        // Setting the member directly bypasses the constructor's resolving, so the table's text is
        // compared exactly as written.
        name.m_strPath = S(c.path);
        EXPECT_STREQ(name.GetRelativePath(S(c.base)), c.relative) << c.path << " against " << c.base;
    }
}

TEST(Filename, IsDirectoryTellsFoldersFromFiles)
{
    std::string native = MakeTempDir();
    QFile file(QString::fromStdString(native + "/a.txt"));
    // The file has to exist, so that the FALSE for it differs in cause from the FALSE for the
    // missing name.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CString folder = WinFolder(native);
    EXPECT_TRUE(CFilename(folder).IsDirectory());
    EXPECT_FALSE(CFilename(folder + "\\a.txt").IsDirectory());
    EXPECT_FALSE(CFilename(folder + "\\missing").IsDirectory());
}

TEST(Filename, ArchiveRecordIsOneStringTakenAsStored)
{
    CFilename name;
    name.m_strPath = S("x.wmf");
    CMemFile file;
    {
        // The archive buffers its output; leaving this scope closes it and flushes the bytes,
        // without which the length check below would fail.
        CArchive ar(&file, CArchive::store);
        name.Serialize(ar);
    }
    // A short CString is archived as one length byte, then its characters without a terminator: 5
    // for "x.wmf".
    const BYTE golden[] = {0x05, 'x', '.', 'w', 'm', 'f'};
    ASSERT_EQ(file.GetLength(), sizeof(golden));
    file.SeekToBegin();
    BYTE bytes[sizeof(golden)] = {};
    file.Read(bytes, sizeof(bytes));
    EXPECT_EQ(0, memcmp(bytes, golden, sizeof(golden)));

    // Reading the bytes left the position at the end, so loading needs another rewind.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CFilename loaded;
    loaded.Serialize(ar);
    EXPECT_STREQ(loaded.GetPath(), "x.wmf"); // not made absolute
}

// The browse helpers, with a dialog runner that records what it was asked.
namespace {
// The runner is a plain function with no object behind it, so request and answer pass through
// globals. They are not reset between tests; each test sets g_answerOk itself.
CFileDialogRequest g_lastRequest;
CString g_folderDuringDialog;
CString g_answer;
BOOL g_answerOk = FALSE;

BOOL RecordingRunner(const CFileDialogRequest& request, CString& chosen)
{
    g_lastRequest = request;
    // The folder is noted while the dialog would be open, because the helper puts the old one back
    // before it returns.
    g_folderDuringDialog = GetCurrentDirectoryPath();
    if (g_answerOk)
        chosen = g_answer;
    return g_answerOk;
}

class BrowseTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetFileDialogRunner(RecordingRunner); }
    void TearDown() override { SetFileDialogRunner(m_previous); }
    FileDialogRunner m_previous = nullptr;
    // The clipart browser remembers its folder in the settings.
    ScopedSettings m_settings{{"Settings", "ClipartDir"}};
};
} // namespace

TEST_F(BrowseTest, EmptyNameStartsWithAStarPatternOfTheDefaultExtension)
{
    CString start = GetCurrentDirectoryPath();
    CString folder = WinFolder(MakeTempDir());
    CFileBrowseInfo info;
    info.bOpen = TRUE;
    info.strDefExt = S("sym");
    info.strInitialDir = folder;
    info.strTitle = S("Open Symbol");
    CFilename name;
    g_answerOk = FALSE;
    EXPECT_FALSE(BrowseForFile(info, name));
    // With no name to show, "sym" becomes the pattern "*.sym".
    EXPECT_STREQ(g_lastRequest.strFileText, "*.sym");
    EXPECT_EQ(g_lastRequest.dwFlags, 0x180Eu);
    EXPECT_STREQ(g_lastRequest.strTitle, "Open Symbol");
    EXPECT_STREQ(g_folderDuringDialog, folder);
    // The current folder is restored after a cancel too.
    EXPECT_STREQ(GetCurrentDirectoryPath(), start);
    EXPECT_TRUE(name.GetPath().IsEmpty());
}

TEST_F(BrowseTest, SaveDialogOnOkStoresTheChosenPath)
{
    CFileBrowseInfo info;
    info.bOpen = FALSE;
    info.strDefExt = S("crd");
    CFilename name(S("c:\\cards\\old.crd"));
    g_answerOk = TRUE;
    g_answer = S("c:\\cards\\new.crd");
    EXPECT_TRUE(BrowseForFile(info, name));
    EXPECT_STREQ(g_lastRequest.strFileText, "c:\\cards\\old.crd");
    // Saving differs from opening by the 0x1800 bits, which are absent here.
    EXPECT_EQ(g_lastRequest.dwFlags, 0x000Eu);
    EXPECT_STREQ(name.GetPath(), "c:\\cards\\new.crd");
}

TEST_F(BrowseTest, ClipartStartsInTheLastFolderAndRemembersTheNewOne)
{
    CString last = WinFolder(MakeTempDir());
    WriteProfileString("Settings", "ClipartDir", last);
    CFileBrowseInfo info;
    // The remembered folder must win over this one.
    info.strInitialDir = S("c:\\");
    info.strDefExt = S("wmf");
    CFilename name;
    g_answerOk = TRUE;
    g_answer = S("c:\\art\\clipart\\rose.wmf");
    EXPECT_TRUE(BrowseForClipart(info, name));
    EXPECT_STREQ(g_folderDuringDialog, last);
    EXPECT_EQ(g_lastRequest.dwFlags, 0x0004u);
    EXPECT_TRUE(g_lastRequest.bClipart);
    // Unlike BrowseForFile, an empty name gives no star pattern here, although an extension is
    // set.
    EXPECT_STREQ(g_lastRequest.strFileText, "");
    // Only the chosen file's folder is remembered, with its closing backslash.
    EXPECT_STREQ(GetProfileString("Settings", "ClipartDir", ""), "c:\\art\\clipart\\");
    EXPECT_EQ(g_pActiveBrowseDialog, nullptr);
}

TEST_F(BrowseTest, ClipartCancelLeavesNameAndSettingAlone)
{
    // A value unlike the name's own folder shows that a cancel writes nothing, not even "c:\art\".
    WriteProfileString("Settings", "ClipartDir", "c:\\keep\\");
    CFileBrowseInfo info;
    CFilename name(S("c:\\art\\a.wmf"));
    g_answerOk = FALSE;
    EXPECT_FALSE(BrowseForClipart(info, name));
    EXPECT_STREQ(g_lastRequest.strFileText, "c:\\art\\a.wmf");
    EXPECT_STREQ(name.GetPath(), "c:\\art\\a.wmf");
    EXPECT_STREQ(GetProfileString("Settings", "ClipartDir", ""), "c:\\keep\\");
}
