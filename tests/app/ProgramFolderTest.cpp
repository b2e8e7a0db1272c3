// The per-user program folder of an installed editor: filled from the
// installed data with what it lacks, never over a file the user has, through
// temporary names; the start-up then runs in it with the installed,
// read-only artwork, and asks for the artwork when it is not there.

#include "AppTestSupport.h"
#include "CCardApp.h"
#include "ProcessValues.h"
#include "ProgramFolder.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable (or unsets it, for nullopt) and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value)
    {
        if (value)
            setenv(m_name, value->c_str(), 1);
        else
            unsetenv(m_name);
    }
    const char* m_name;
    std::optional<std::string> m_old;
};

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every file below the folder, relative to it.
QStringList Files(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUiSeam::Reset();
        ClearStartupSettings();
        const QString root = QString::fromStdString(MakeTempDir());
        m_installed = root + "/share/vellumore";
        m_program = root + "/home/.local/share/vellumore";
        WriteFile(m_installed + "/splash.bmp", "splash");
        WriteFile(m_installed + "/marrick.sty", "styles");
        WriteFile(m_installed + "/Template/Greets/Everyday/birthday/Greets.tpl", "designs");
        WriteFile(m_installed + "/artwork/backgrnd/an2.jpg", "jpeg");
        WriteFile(m_installed + "/artwork/clipart/cake.wmf", "wmf");
        // The installed data as a package leaves it: read-only.
        QDirIterator it(m_installed, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        m_env.emplace("VELLUMORE_PROGRAM_DIR", m_program.toStdString());
    }
    void TearDown() override
    {
        CUiSeam::Reset();
        ClearStartupSettings();
        m_env.reset();
    }
    CString Start(const char* arguments = "")
    {
        return PrepareProgramFolder(CString("c:\\usr\\bin\\vellumore.exe") + arguments, m_installed);
    }

    QString m_installed;
    QString m_program;
    std::optional<ScopedEnv> m_env;
};

} // namespace

TEST_F(ProgramFolderTest, FirstStartFillsTheFolderAndRunsInItWithTheInstalledArtwork)
{
    const CString line = Start(" c:\\cards\\my.crd");
    EXPECT_STREQ(line, AfxLinuxPathToWin(m_program + "/vellumore.exe") + " c:\\cards\\my.crd");
    // Everything but the artwork, byte for byte, writable by its owner,
    // and no temporary file left.
    EXPECT_EQ(Files(m_program), (QStringList{"Template/Greets/Everyday/birthday/Greets.tpl", "marrick.sty", "splash.bmp"}));
    EXPECT_EQ(ReadFile(m_program + "/marrick.sty"), "styles");
    EXPECT_TRUE(QFileInfo(m_program + "/marrick.sty").permissions() & QFile::WriteOwner);
    EXPECT_STREQ(GetProfileString("Install", "Artwork", ""), AfxLinuxPathToWin(m_installed + "/artwork"));

    // The start-up takes the folder and the read-only artwork without a word.
    WriteProfileString("Settings", "CurrentFile", "");
    ASSERT_TRUE(InitEnvironment(line));
    EXPECT_STREQ(g_strProgramDir, AfxLinuxPathToWin(m_program));
    CString artwork = AfxLinuxPathToWin(m_installed + "/artwork");
    artwork.MakeLower();
    EXPECT_STREQ(g_strArtworkDir, artwork);
    EXPECT_EQ(CUiSeam::Requests().size(), 0u);
}

TEST_F(ProgramFolderTest, LaterStartsKeepTheUsersFilesAndRestoreOnlyMissingOnes)
{
    (void)Start();
    // The user's changed database, a file he removed, a copy an interrupted
    // start left half-written, and an "Artwork" of his own.
    WriteFile(m_program + "/marrick.sty", "my styles");
    QFile::remove(m_program + "/splash.bmp");
    WriteFile(m_program + "/Template/Greets/Everyday/birthday/.Greets.tpl.copying", "desi");
    QFile::remove(m_program + "/Template/Greets/Everyday/birthday/Greets.tpl");
    WriteProfileString("Install", "Artwork", "c:\\elsewhere");

    (void)Start();
    EXPECT_EQ(ReadFile(m_program + "/marrick.sty"), "my styles");
    EXPECT_EQ(ReadFile(m_program + "/splash.bmp"), "splash");
    EXPECT_EQ(ReadFile(m_program + "/Template/Greets/Everyday/birthday/Greets.tpl"), "designs");
    EXPECT_EQ(Files(m_program), (QStringList{"Template/Greets/Everyday/birthday/Greets.tpl", "marrick.sty", "splash.bmp"}));
    EXPECT_STREQ(GetProfileString("Install", "Artwork", ""), "c:\\elsewhere");
}

TEST_F(ProgramFolderTest, MissingArtworkIsAskedForAndCancelEndsTheStart)
{
    QFile::setPermissions(m_installed + "/artwork/backgrnd/an2.jpg", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::remove(m_installed + "/artwork/backgrnd/an2.jpg"));
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::MessageBox);
    EXPECT_FALSE(InitEnvironment(Start()));
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::string(box->text).rfind("Please insert the ", 0), 0u) << box->text;
    EXPECT_EQ(box->type & 0xF, UINT(MB_OKCANCEL));
}

TEST_F(ProgramFolderTest, TheFolderIsNamedByTheEnvironment)
{
    const std::string home = MakeTempDir();
    ScopedEnv homeEnv("HOME", home);
    struct Case {
        std::optional<std::string> programDir;
        std::optional<std::string> dataHome;
        std::string expected;
    };
    const Case cases[] = {
        {"/tmp/mine", "/tmp/data", "/tmp/mine"},
        {std::nullopt, "/tmp/data", "/tmp/data/vellumore"},
        {std::nullopt, std::string("relative"), home + "/.local/share/vellumore"},
        {std::nullopt, std::nullopt, home + "/.local/share/vellumore"},
    };
    for (const Case& c : cases) {
        ScopedEnv program("VELLUMORE_PROGRAM_DIR", c.programDir);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(UserProgramFolder().toStdString(), c.expected);
    }
    // Outside an installed layout the executable's own folder stays the
    // program folder.
    EXPECT_STREQ(PrepareProgramFolder("c:\\build\\main\\vellumore.exe x.crd", QString()),
                 "c:\\build\\main\\vellumore.exe x.crd");
}
