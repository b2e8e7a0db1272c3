#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

class WinPathTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = Q(MakeTempDir());
        WriteRaw(m_root + "/Cards/Birthday.CRD", "card");
        WriteRaw(m_root + "/notes.txt", "notes");
        WriteRaw(m_root + "/Art/Clip/Rose.WMF", "rose");
        WriteRaw(m_root + QString::fromUtf8("/caf\xC3\xA9.txt"), "cafe");
        m_winRoot = Win(m_root);
    }
    QString m_root;
    CString m_winRoot;
};

TEST_F(WinPathTable, WindowsFormPathsReachTheirFiles)
{
    struct Case {
        const char* win;   // after the root folder, in the Windows form
        const char* linux; // after the root folder, UTF-8
        bool exists;
    };
    const Case cases[] = {
        {"\\Cards\\Birthday.CRD", "/Cards/Birthday.CRD", true},
        {"\\cards\\birthday.crd", "/Cards/Birthday.CRD", true},  // lower-cased stored name
        {"/cards/BIRTHDAY.crd", "/Cards/Birthday.CRD", true},    // forward slashes
        {"\\art\\CLIP\\rose.wmf", "/Art/Clip/Rose.WMF", true},
        {"\\Cards\\..\\NOTES.TXT", "/notes.txt", true},
        {"\\.\\notes.txt", "/notes.txt", true},
        {"\\CAF\xC9.TXT", "/caf\xC3\xA9.txt", true},             // code page 1252 letters fold too
        {"\\cards\\missing.crd", "/Cards/missing.crd", false},   // missing file in a found folder
        {"\\NoFolder\\x.txt", "/NoFolder/x.txt", false},         // missing folder: kept as given
        {"\\Cards\\", "/Cards", true},
    };
    for (const Case& c : cases) {
        const CString win = m_winRoot + c.win;
        const QString linux = AfxResolveWinPath(win);
        EXPECT_EQ(linux, m_root + QString::fromUtf8(c.linux)) << win.GetString();
        EXPECT_EQ(QFileInfo::exists(linux), c.exists) << win.GetString();
        EXPECT_EQ(AfxPathExists(win), BOOL(c.exists)) << win.GetString();
    }
}

TEST_F(WinPathTable, DriveLetterAndRelativePaths)
{
    EXPECT_EQ(AfxWinPathToLinux("c:\\"), "/");
    EXPECT_EQ(AfxWinPathToLinux("C:\\home\\ann\\x.crd"), "/home/ann/x.crd");
    EXPECT_EQ(AfxWinPathToLinux("\\home\\ann"), "/home/ann");
    EXPECT_EQ(AfxWinPathToLinux("d:\\artwork"), QString()); // no other drive exists
    EXPECT_EQ(AfxWinPathToLinux(""), QString());

    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_root));
    const QString here = QDir::currentPath();
    EXPECT_EQ(AfxResolveWinPath("cards\\birthday.crd"), here + "/Cards/Birthday.CRD");
    EXPECT_EQ(AfxResolveWinPath(".\\Art\\clip"), here + "/Art/Clip");
    EXPECT_EQ(AfxWinPathToLinux("c:notes.txt"), here + "/notes.txt");
    QDir::setCurrent(saved);
}

TEST_F(WinPathTable, LinuxPathsInTheWindowsForm)
{
    EXPECT_EQ(AfxLinuxPathToWin("/home/ann/x.crd"), "c:\\home\\ann\\x.crd");
    EXPECT_EQ(AfxLinuxPathToWin("/"), "c:\\");
    EXPECT_EQ(AfxLinuxPathToWin(QString::fromUtf8("/tmp/caf\xC3\xA9/\xE4\xB8\xAD")), "c:\\tmp\\caf\xE9\\?");
    EXPECT_EQ(AfxWinPathToLinux(AfxLinuxPathToWin(m_root + "/Cards")), m_root + "/Cards");
}

// Names found without regard to case are kept by folder, but a folder that
// changes is read again: a renamed file, a file added after a name was not
// found, and an earlier name of the same letters added beside the one found.
TEST_F(WinPathTable, NamesFoundWithoutCaseFollowTheFolder)
{
    const QString clip = m_root + "/Art/Clip";
    const auto resolve = [&](const char* name) { return AfxResolveWinPath(m_winRoot + "\\art\\clip\\" + name); };
    const auto ageFolder = [&] { // a folder time before any change the test makes
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, clip.toLocal8Bit().constData(), times, 0), 0);
    };
    ageFolder();
    EXPECT_EQ(resolve("rose.wmf"), clip + "/Rose.WMF");
    ASSERT_TRUE(QFile::rename(clip + "/Rose.WMF", clip + "/ROSE.wmf"));
    EXPECT_EQ(resolve("rose.wmf"), clip + "/ROSE.wmf");

    EXPECT_EQ(resolve("lily.wmf"), clip + "/lily.wmf"); // not there: kept as given
    WriteRaw(clip + "/Lily.WMF", "lily");
    EXPECT_EQ(resolve("lily.wmf"), clip + "/Lily.WMF");

    ageFolder();
    EXPECT_EQ(resolve("rose.wmf"), clip + "/ROSE.wmf");
    WriteRaw(clip + "/ROSE.WMF", "rose too"); // 'W' comes before 'w'
    EXPECT_EQ(resolve("rose.wmf"), clip + "/ROSE.WMF");
    AfxForgetFolderListings();
    EXPECT_EQ(resolve("rose.wmf"), clip + "/ROSE.WMF");

    // Names beyond ASCII are folded as text.
    WriteRaw(clip + QString::fromUtf8("/\xC3\x89t\xC3\xA9.WMF"), "summer");
    EXPECT_EQ(resolve("\xe9t\xe9.wmf"), clip + QString::fromUtf8("/\xC3\x89t\xC3\xA9.WMF"));
}

} // namespace

// What the user is shown: the native path with each name as on disk, the
// home folder as "~", a relative path taken against the current directory.
TEST_F(WinPathTable, DisplayFormIsTheNativePathWithHomeAsTilde)
{
    const QByteArray savedHome = qgetenv("HOME");
    const QString before = QDir::currentPath();
    qputenv("HOME", (m_root + "/Cards").toLocal8Bit());
    QDir::setCurrent(m_root + "/Art");
    struct Case {
        CString stored;
        QString shown;
    };
    const Case cases[] = {
        {m_winRoot + "\\cards\\birthday.crd", QStringLiteral("~/Birthday.CRD")},
        {m_winRoot + "\\CARDS", QStringLiteral("~")},
        {m_winRoot + "\\NOTES.TXT", m_root + "/notes.txt"},
        {m_winRoot + "\\cards\\new card.crd", QStringLiteral("~/new card.crd")}, // not there yet: as given
        {"clip\\rose.wmf", m_root + "/Art/Clip/Rose.WMF"},                      // relative
        {"d:\\other\\x.crd", QStringLiteral("d:\\other\\x.crd")},                // no Linux counterpart
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxDisplayPath(c.stored).ToQString(), c.shown) << LPCSTR(c.stored);
    QDir::setCurrent(before);
    qputenv("HOME", savedHome);
}
