/*
 * Checks the settings store that stands in for the Windows profile calls. Writes change the store
 * in memory; a flush, the delayed timer, a close or the program's exit brings them to an ini file,
 * and the next read after a close loads that file afresh. Tests use this to tell what is in memory
 * from what is on disk. The store, the environment variables, the commit hook and the shell flag
 * belong to the whole process, so the order of closing and changing them matters throughout.
 */
#include "CoreTestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test gets its own settings folder and a store read afresh.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closing writes out pending changes, so it comes before the variable moves the store to
        // the new folder.
        AfxCloseProfile();
        m_dir = Q(MakeTempDir());
        setenv("VELLUMORE_CONFIG_DIR", m_dir.toLocal8Bit().constData(), 1);
        AfxSetProfileAppName("Vellumore");
        AfxSetRegistryKey("Vellumore");
        AfxSetNewShell(1);
    }
    void TearDown() override
    {
        // Closed while the variable still names this test's folder, so that leftover changes do
        // not reach the shared one.
        AfxCloseProfile();
        AfxSetAtomicCommitHook(nullptr);
        AfxSetNewShell(1);
        // Pointed back at the common test folder rather than unset, because an unset variable
        // would send later writes to the user's configuration folder.
        setenv("VELLUMORE_CONFIG_DIR", TestConfigDir().c_str(), 1);
    }
    // The file is named after the application name set in SetUp.
    QString File() const { return m_dir + "/Vellumore.ini"; }
    QString m_dir;
};

TEST_F(ProfileTest, IntsAndStringsBySectionAndKeyWithDefaults)
{
    EXPECT_EQ(GetProfileInt("Settings", "RulerOn", 7), 7u);
    EXPECT_EQ(GetProfileString("Settings", "CurrentFile", "none"), "none");
    EXPECT_EQ(GetProfileString("Settings", "CurrentFile"), "");
    EXPECT_TRUE(WriteProfileInt("Settings", "RulerOn", 1));
    EXPECT_TRUE(WriteProfileInt("Settings", "Offset", -12));
    EXPECT_TRUE(WriteProfileString("Install", "Artwork", "c:\\vellumore\\art"));
    EXPECT_EQ(GetProfileInt("Settings", "RulerOn", 7), 1u);
    // The result is unsigned; the cast brings the negative number back.
    EXPECT_EQ(int(GetProfileInt("Settings", "Offset", 0)), -12);
    EXPECT_EQ(GetProfileString("Install", "Artwork", ""), "c:\\vellumore\\art");
    // Text that does not begin with a number gives the default. "150%" below does begin with one,
    // and the rest is ignored.
    EXPECT_EQ(GetProfileInt("Install", "Artwork", 3), 3u); // not a number
    EXPECT_EQ(GetProfileString("Settings", "RulerOn"), "1");
    WriteProfileString("Settings", "Zoom", "150%");
    EXPECT_EQ(GetProfileInt("Settings", "Zoom", 0), 150u);
}

TEST_F(ProfileTest, NamesMatchWithoutCase)
{
    WriteProfileString("Window Size", "Left", "10");
    EXPECT_EQ(GetProfileString("WINDOW SIZE", "left"), "10");
    WriteProfileString("window size", "LEFT", "20");
    EXPECT_EQ(GetProfileString("Window Size", "Left"), "20");
    // Names also match across the case of accented letters of code page 1252: C9 and E9 are the
    // same letter, upper and lower. CString's own case conversion stops at ASCII.
    WriteProfileString("Caf\xC9", "\xC9t\xE9", "x");
    EXPECT_EQ(GetProfileString("caf\xE9", "\xE9T\xC9"), "x");
    AfxFlushProfile();
    // One section and one key each, under the first spelling.
    const QByteArray text = ReadRaw(File());
    EXPECT_EQ(text.count("[Window Size]"), 1);
    EXPECT_TRUE(text.contains("Left=20\n"));
}

TEST_F(ProfileTest, RemovingEntriesAndSections)
{
    WriteProfileString("A", "k1", "1");
    WriteProfileString("A", "k2", "2");
    // A null value removes the key; a null key, as below, removes the whole section.
    WriteProfileString("A", "k1", nullptr);
    EXPECT_EQ(GetProfileString("A", "k1", "gone"), "gone");
    EXPECT_EQ(GetProfileString("A", "k2"), "2");
    WriteProfileString("a", nullptr, nullptr);
    EXPECT_EQ(GetProfileString("A", "k2", "gone"), "gone");
}

TEST_F(ProfileTest, ASettingReadOverAndOverFollowsEveryChange)
{
    // The names in buffers of the caller's that change between reads, as
    // well as fixed ones: each read answers for the names it is given now.
    char section[16] = "Draw";
    char key[16] = "Speed";
    EXPECT_EQ(GetProfileInt(section, key, 5), 5u);
    WriteProfileInt("Draw", "Speed", 7);
    EXPECT_EQ(GetProfileInt(section, key, 5), 7u) << "written";
    std::strcpy(key, "Other");
    EXPECT_EQ(GetProfileInt(section, key, 5), 5u) << "another key in the same buffer";
    std::strcpy(key, "SPEED");
    EXPECT_EQ(GetProfileInt(section, key, 5), 7u) << "the same key in other letters";
    WriteProfileInt("draw", "speed", 9);
    EXPECT_EQ(GetProfileInt(section, key, 5), 9u) << "written again";
    EXPECT_EQ(GetProfileString("Draw", "Speed", ""), "9");
    WriteProfileString("Draw", "Speed", nullptr);
    EXPECT_EQ(GetProfileInt(section, key, 5), 5u) << "the key removed";
    WriteProfileInt("Draw", "Speed", 3);
    WriteProfileString("Draw", nullptr, nullptr);
    EXPECT_EQ(GetProfileInt("Draw", "Speed", 5), 5u) << "the section removed";
    WriteProfileInt("Draw", "Speed", 4);
    AfxFlushProfile();
    // The store has to be closed before the file is replaced; otherwise the read below would be
    // answered from memory.
    AfxCloseProfile();
    WriteRaw(File(), "[Draw]\nSpeed=6\n");
    EXPECT_EQ(GetProfileInt("Draw", "Speed", 5), 6u) << "read afresh from the file";
}

TEST_F(ProfileTest, WrittenOnlyWhenFlushedAndReadableAsText)
{
    WriteProfileInt("Settings", "RulerOn", 1);
    WriteProfileString("Settings", "Name", "Ann");
    EXPECT_FALSE(QFileInfo::exists(File())); // no disk write per change
    EXPECT_EQ(AfxGetProfilePath(), File());
    EXPECT_TRUE(AfxFlushProfile());
    // Sections and keys stand in the order in which they were first written, one plain line each.
    EXPECT_EQ(ReadRaw(File()), QByteArray("[Settings]\nRulerOn=1\nName=Ann\n"));
}

TEST_F(ProfileTest, TheEventLoopWritesTheFileAfterTheDelay)
{
    // With no delay the write falls due as soon as the event loop runs. The loop below gives up
    // after 100 rounds, so a write that never comes fails the test instead of hanging it.
    AfxSetProfileFlushDelay(0);
    WriteProfileInt("Settings", "DrawingShadow", 1);
    WriteProfileInt("Settings", "DrawingShadow", 0); // each change restarts the delay
    for (int i = 0; i < 100 && !QFileInfo::exists(File()); ++i)
        QCoreApplication::processEvents();
    // Put back before the check, because TearDown does not reset the delay.
    AfxSetProfileFlushDelay(1000);
    EXPECT_EQ(ReadRaw(File()), QByteArray("[Settings]\nDrawingShadow=0\n"));
}

TEST_F(ProfileTest, ValuesSurviveARestartOfTheStore)
{
    // Holds a CR LF, a lone line feed, a backslash followed by the letter n, and a CR at the end.
    // The file must keep these apart, above all the real line feed and the written "\n".
    const char* multi = "line one\r\nline two\nthree\\n\r";
    WriteProfileInt("Settings", "RulerOn", 1);
    WriteProfileString("Settings", "Multi", multi);
    WriteProfileString("Settings", "Padded", "  both ends  ");
    // Brackets, an equals sign, a semicolon and a space at the end all have a meaning in the file,
    // so these names need protection to come back whole.
    WriteProfileString("Odd [Section]", "key=with;equals ", "=value=");
    WriteProfileString("Settings", "[Looks like a section]", "x");
    WriteProfileString("Settings", "Empty", "");
    WriteProfileString("Settings", "Money", "\x80 5");
    // Writes the file and drops the values from memory, so that the reads below can come only from
    // the disk.
    AfxCloseProfile();
    ASSERT_TRUE(QFileInfo::exists(File()));
    EXPECT_TRUE(ReadRaw(File()).contains(QByteArray("Money=\xE2\x82\xAC 5"))); // UTF-8 on disk

    EXPECT_EQ(GetProfileInt("Settings", "RulerOn", 0), 1u);
    EXPECT_EQ(GetProfileString("Settings", "Multi"), multi);
    EXPECT_EQ(GetProfileString("Settings", "Padded"), "  both ends  ");
    EXPECT_EQ(GetProfileString("Odd [Section]", "key=with;equals "), "=value=");
    EXPECT_EQ(GetProfileString("Settings", "[Looks like a section]"), "x");
    // A stored empty value is not a missing one, so the default is not used.
    EXPECT_EQ(GetProfileString("Settings", "Empty", "default"), "");
    EXPECT_EQ(GetProfileString("Settings", "Money"), "\x80 5");
}

TEST_F(ProfileTest, ReadsAHandWrittenFile)
{
    // Line by line: a comment, a setting before any section, spaces around the equals sign, a
    // repeated key, the other comment sign, a section name with spaces and other letters that
    // continues [Debug], and a line without an equals sign.
    WriteRaw(File(), "; comment\r\nstray=ignored\r\n[Debug]\r\n  ShowSplash = 0\r\nShowSplash=1\r\n"
                     "# other\r\n[ debug ]\r\nSimulate31=1\r\nno equals sign\r\n"
                     "[Install]\r\nArtwork=c:\\vellumore\\art\r\nName=\"Ann \"\r\nOpen=\"half\r\n");
    EXPECT_EQ(GetProfileInt("Debug", "ShowSplash", 5), 0u); // the first of two equal keys
    EXPECT_EQ(GetProfileInt("Debug", "Simulate31", 0), 1u);
    EXPECT_EQ(GetProfileString("Debug", "stray", "none"), "none");
    EXPECT_EQ(GetProfileString("Install", "Artwork"), "c:\\vellumore\\art"); // backslashes as written
    // Quotes around the whole value are taken off and keep the space at its end. A quote that is
    // never closed, as in the next check, is ordinary text.
    EXPECT_EQ(GetProfileString("Install", "Name"), "Ann ");
    EXPECT_EQ(GetProfileString("Install", "Open"), "\"half");
}

TEST_F(ProfileTest, TheFileIsUtf8AndAnOldCodePageFileStillReads)
{
    // Typed in a UTF-8 editor, and as an earlier version wrote it in code
    // page 1252: both read as the program's "Caf\xE9 M\xFCller".
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"utf-8", QByteArray("[Personal]\nYourName=Caf\xC3\xA9 M\xC3\xBCller\nSign=\xE2\x82\xAC\n")},
        {"utf-8 with a mark", QByteArray("\xEF\xBB\xBF[Personal]\nYourName=Caf\xC3\xA9 M\xC3\xBCller\nSign=\xE2\x82\xAC\n")},
        {"code page 1252", QByteArray("[Personal]\r\nYourName=Caf\xE9 M\xFCller\r\nSign=\x80\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the store of the case before, so that the read below loads the file written next.
        AfxCloseProfile();
        WriteRaw(File(), c.file);
        EXPECT_EQ(GetProfileString("Personal", "YourName"), "Caf\xE9 M\xFCller");
        EXPECT_EQ(GetProfileString("Personal", "Sign"), "\x80");
        // The next write is UTF-8 throughout, the old values read the same.
        WriteProfileString("Personal", "Title", "Ma\xEEtre");
        AfxCloseProfile();
        // The result is the same for the three cases: the mark at the start is gone, CR LF has
        // become a line feed, and the code page bytes are UTF-8.
        EXPECT_EQ(ReadRaw(File()), QByteArray("[Personal]\nYourName=Caf\xC3\xA9 M\xC3\xBCller\nSign=\xE2\x82\xAC\n"
                                              "Title=Ma\xC3\xAEtre\n"));
        EXPECT_EQ(GetProfileString("Personal", "YourName"), "Caf\xE9 M\xFCller");
    }
}

TEST_F(ProfileTest, AHandEditedFileKeepsWhatTheProgramDoesNotChange)
{
    // Comments, blank lines, a line of no setting, a repeated key and a
    // repeated section, and a value beyond code page 1252 (read as '?').
    const QByteArray hand("; my settings\n"
                          "\n"
                          "[Settings]\n"
                          "# the ruler\n"
                          "RulerOn = 1\n"
                          "RulerOn=0\n"
                          "no equals sign\n"
                          "Greeting=\xE4\xBD\xA0\xE5\xA5\xBD\n"
                          "\n"
                          "[Preference]\n"
                          "SnapTo=1\n"
                          "[settings]\n"
                          "Reduction=75000\n");
    WriteRaw(File(), hand);
    EXPECT_EQ(GetProfileInt("Settings", "RulerOn", 5), 1u);
    EXPECT_EQ(GetProfileInt("Settings", "Reduction", 5), 75000u);
    // Each of the two characters takes three bytes in UTF-8 and reads as one question mark. The
    // line on disk must nevertheless keep its bytes when other settings change.
    EXPECT_EQ(GetProfileString("Settings", "Greeting"), "??");
    // A change writes its own line only; a new key follows its section's
    // last setting; every other line stays as it was.
    WriteProfileInt("Settings", "RulerOn", 0);
    WriteProfileInt("Settings", "FitToPage", 1);
    // Writes the value that is already there, which must leave its line alone.
    WriteProfileInt("Preference", "SnapTo", 1);
    AfxCloseProfile();
    // The first RulerOn line, the one that reads go by, is rewritten without its spaces; the
    // second copy stays. FitToPage goes after Greeting in the first [Settings] block, before the
    // blank line, and not into the later [settings] block that belongs to the same section.
    EXPECT_EQ(ReadRaw(File()), QByteArray("; my settings\n"
                                          "\n"
                                          "[Settings]\n"
                                          "# the ruler\n"
                                          "RulerOn=0\n"
                                          "RulerOn=0\n"
                                          "no equals sign\n"
                                          "Greeting=\xE4\xBD\xA0\xE5\xA5\xBD\n"
                                          "FitToPage=1\n"
                                          "\n"
                                          "[Preference]\n"
                                          "SnapTo=1\n"
                                          "[settings]\n"
                                          "Reduction=75000\n"));
    // Removing a key removes every copy of it.
    WriteProfileString("Settings", "RulerOn", nullptr);
    EXPECT_EQ(GetProfileInt("Settings", "RulerOn", 5), 5u);
    // Removes both blocks of the section, with the comments and the stray line inside them. What
    // stands before the first block and under [Preference] stays.
    WriteProfileString("Settings", nullptr, nullptr);
    EXPECT_EQ(GetProfileInt("Settings", "Reduction", 5), 5u);
    AfxCloseProfile();
    EXPECT_EQ(ReadRaw(File()), QByteArray("; my settings\n\n[Preference]\nSnapTo=1\n"));
}

TEST_F(ProfileTest, TheFileFormQuotesOnlyWhatNeedsIt)
{
    WriteProfileString("Install", "Artwork", "c:\\art");
    WriteProfileString("Temp", "Field", "a\r\nb \"c\"");
    WriteProfileString("Temp", " padded", " x ");
    WriteProfileString("Temp", "[k]", "\"");
    AfxFlushProfile();
    // A backslash alone needs no quotes and is not doubled. Line ends, quotes, outer spaces and a
    // key in brackets do need them; inside, the line end becomes \r\n in letters and a quote gets
    // a backslash.
    EXPECT_EQ(ReadRaw(File()), QByteArray("[Install]\nArtwork=c:\\art\n\n"
                                          "[Temp]\nField=\"a\\r\\nb \\\"c\\\"\"\n"
                                          "\" padded\"=\" x \"\n"
                                          "\"[k]\"=\"\\\"\"\n"));
}

TEST_F(ProfileTest, EnvironmentMovesTheFolder)
{
    WriteProfileString("S", "k", "first");
    // Closed before the variable changes, so that "first" is written to the old folder.
    AfxCloseProfile();
    const QString other = Q(MakeTempDir());
    setenv("VELLUMORE_CONFIG_DIR", other.toLocal8Bit().constData(), 1);
    EXPECT_EQ(AfxGetProfilePath(), other + "/Vellumore.ini");
    EXPECT_EQ(GetProfileString("S", "k", "none"), "none");
    WriteProfileString("S", "k", "second");
    AfxCloseProfile();
    EXPECT_EQ(ReadRaw(other + "/Vellumore.ini"), QByteArray("[S]\nk=second\n"));
    EXPECT_EQ(ReadRaw(File()), QByteArray("[S]\nk=first\n"));
}

TEST_F(ProfileTest, ConfigurationFolderAndTheTwoLocationChoices)
{
    const QString xdg = Q(MakeTempDir());
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied, because the setenv call below may replace the text behind the pointer. The pointer
    // itself is used later just to tell whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    // This variable takes precedence, so it has to go before the standard configuration folder can
    // be seen at work. TearDown sets it again.
    unsetenv("VELLUMORE_CONFIG_DIR");
    setenv("XDG_CONFIG_HOME", xdg.toLocal8Bit().constData(), 1);

    EXPECT_EQ(AfxGetProfilePath(), xdg + "/Vellumore/Vellumore.ini");
    WriteProfileInt("S", "n", 1);
    AfxSetProfileIniFile(); // flushes the registry store first
    EXPECT_TRUE(QFileInfo::exists(xdg + "/Vellumore/Vellumore.ini"));
    // The two names differ only in the case of the first letter, which makes them separate files
    // here; the value written before is therefore not found.
    EXPECT_EQ(AfxGetProfilePath(), xdg + "/Vellumore/vellumore.ini");
    EXPECT_EQ(GetProfileInt("S", "n", 0), 0u); // another file
    // Goes back to the registry form: the key names the folder and the application name the file.
    AfxSetRegistryKey("Ostrel Software");
    EXPECT_EQ(AfxGetProfilePath(), xdg + "/Ostrel Software/Vellumore.ini");
    WriteProfileInt("S", "n", 2);
    EXPECT_TRUE(AfxFlushProfile());
    EXPECT_EQ(ReadRaw(xdg + "/Ostrel Software/Vellumore.ini"), QByteArray("[S]\nn=2\n"));

    // Closed before the variable is put back, so that nothing from this test is written to the
    // real configuration folder.
    AfxCloseProfile();
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// Run only as the child of the test below: writes a value and ends the
// process without flushing, leaving the write to the exit of the program.
TEST(ProfileExit, ChildWritesAndExits)
{
    // Set by the parent test alone; an ordinary run of the whole program skips this test.
    const QString dir = qEnvironmentVariable("VM_TEST_PROFILE_EXIT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "run by ProfileTest.PendingValuesAreWrittenAtExit";
    AfxCloseProfile();
    setenv("VELLUMORE_CONFIG_DIR", dir.toLocal8Bit().constData(), 1);
    WriteProfileString("Settings", "CurrentFile", "c:\\cards\\x.crd");
    // The value is still in memory at this point, so a file found later can only come from the
    // exit.
    EXPECT_FALSE(QFileInfo::exists(dir + "/Vellumore.ini"));
}

TEST_F(ProfileTest, PendingValuesAreWrittenAtExit)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VM_TEST_PROFILE_EXIT_DIR", m_dir);
    child.setProcessEnvironment(env);
    // Starts this test program again with a filter for the one test, so that the child goes
    // through a complete normal exit. A forked child that ends by _exit would skip the handlers
    // that do the writing.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ProfileExit.ChildWritesAndExits"});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_EQ(ReadRaw(File()), QByteArray("[Settings]\nCurrentFile=c:\\cards\\x.crd\n"));
}

// Stops the process in the commit step; the code 42 tells the parent that the flush got that far.
void DieAtCommit(const char*) { _exit(42); }

TEST_F(ProfileTest, CrashBetweenWriteAndRenameLeavesTheOldFile)
{
    WriteProfileString("S", "k", "old");
    // The old file must be on disk first, since the test compares it byte for byte after the
    // crash.
    ASSERT_TRUE(AfxFlushProfile());
    const QByteArray before = ReadRaw(File());

    const pid_t pid = fork();
    if (pid == 0) {
        alarm(20);
        // Changes the child's copy of the store; the parent's memory still has "old".
        WriteProfileString("S", "k", "new");
        WriteProfileString("S", "more", "text");
        AfxSetAtomicCommitHook(DieAtCommit);
        AfxFlushProfile();
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code has a meaning only if the child ended by itself, so this is checked before the
    // code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42);

    EXPECT_EQ(ReadRaw(File()), before);
    // Forces the reads below to load the file, which shows that it is not just unchanged but still
    // usable.
    AfxCloseProfile();
    EXPECT_EQ(GetProfileString("S", "k"), "old");
    EXPECT_EQ(GetProfileString("S", "more", "none"), "none");
}

TEST_F(ProfileTest, AFailedWriteIsReportedAndKeepsTheValues)
{
    // The folder cannot be made: its parent is a file.
    WriteRaw(m_dir + "/blocker", "x");
    setenv("VELLUMORE_CONFIG_DIR", (m_dir + "/blocker/config").toLocal8Bit().constData(), 1);
    // Reopens the store under the blocked path. Nothing is pending yet, so this close has nothing
    // to write.
    AfxCloseProfile();
    WriteProfileString("S", "k", "kept");
    // The failure is told by the result, and the value stays readable from memory.
    EXPECT_FALSE(AfxFlushProfile());
    EXPECT_EQ(GetProfileString("S", "k"), "kept");
    AfxCloseProfile();
    setenv("VELLUMORE_CONFIG_DIR", m_dir.toLocal8Bit().constData(), 1);
}

TEST_F(ProfileTest, TextSettingsInTheOldShellUseTheMarker)
{
    AfxSetNewShell(0);
    EXPECT_FALSE(AfxIsNewShell());
    WriteProfileText("Temp", "Field1", "Ann Smith\r\n12 Main St");
    // In this mode the pair CR LF is stored as the marker text, and GetProfileText turns it back;
    // GetProfileString shows the stored form.
    EXPECT_EQ(GetProfileString("Temp", "Field1"), "Ann SmithYxYxYxXxXxXx12 Main St");
    EXPECT_EQ(GetProfileText("Temp", "Field1", ""), "Ann Smith\r\n12 Main St");

    // A lone line feed or carriage return is stored unchanged.
    WriteProfileText("Temp", "Field2", "a\nb\rc\r\r\n\n");
    // Of the two CRs in a row only the second is followed by a line feed, so the first stays and
    // the pair becomes the marker. The last line feed stands alone and stays too.
    EXPECT_EQ(GetProfileString("Temp", "Field2"), "a\nb\rc\rYxYxYxXxXxXx\n");
    EXPECT_EQ(GetProfileText("Temp", "Field2", ""), "a\nb\rc\r\r\n\n");

    // The default is converted like a stored value.
    EXPECT_EQ(GetProfileText("Temp", "Missing", "x YxYxYxXxXxXx y"), "x \r\n y");

    AfxCloseProfile();
    EXPECT_EQ(GetProfileText("Temp", "Field1", ""), "Ann Smith\r\n12 Main St");
}

TEST_F(ProfileTest, TextSettingsInTheNewShellAreExact)
{
    AfxSetNewShell(1);
    EXPECT_TRUE(AfxIsNewShell());
    WriteProfileText("Temp", "Field1", "Ann\r\nSmith");
    EXPECT_EQ(GetProfileString("Temp", "Field1"), "Ann\r\nSmith");
    AfxCloseProfile();
    EXPECT_EQ(GetProfileText("Temp", "Field1", ""), "Ann\r\nSmith");

    // Written earlier in old-shell mode: the marker comes back as it is.
    AfxSetNewShell(0);
    WriteProfileText("Temp", "Old", "one\r\ntwo");
    AfxSetNewShell(-1); // the flag before start-up sets it counts as the new shell
    // The new shell converts in neither direction, so a marker in a stored value or in the default
    // is passed on as text.
    EXPECT_EQ(GetProfileText("Temp", "Old", ""), "oneYxYxYxXxXxXxtwo");
    EXPECT_EQ(GetProfileText("Temp", "Missing", "x YxYxYxXxXxXx"), "x YxYxYxXxXxXx");
}

} // namespace

namespace {
// Counts the commits to disk. The test sets it to zero itself, since it outlives a single test.
int g_commits = 0;
// Returns normally, so the write goes on after being counted.
void CountCommit(const char*) { ++g_commits; }
} // namespace

TEST_F(ProfileTest, OnlyValuesThatDifferFromTheFileAreWritten)
{
    WriteProfileInt("Settings", "DrawingShadow", 0);
    ASSERT_TRUE(AfxFlushProfile());
    g_commits = 0;
    // Installed after the first flush, so the count covers later writes only.
    AfxSetAtomicCommitHook(CountCommit);
    // A flag a render raises and lowers again never reaches the disk, also
    // after the store was read afresh from the file.
    for (int round = 0; round < 2; ++round) {
        // The value returns to 0, which the file already holds, so the flush succeeds without a
        // commit. The second round repeats this on a store loaded from the file, where the
        // comparison has to work from what was read.
        WriteProfileInt("Settings", "DrawingShadow", 1);
        WriteProfileInt("Settings", "DrawingShadow", 0);
        EXPECT_TRUE(AfxFlushProfile());
        EXPECT_EQ(g_commits, 0) << "round " << round;
        AfxCloseProfile();
    }
    // A real change is written, and so is one that takes it back.
    WriteProfileInt("Settings", "DrawingShadow", 1);
    EXPECT_TRUE(AfxFlushProfile());
    EXPECT_EQ(g_commits, 1);
    // The file now holds 1, so going back to 0 is a difference again and is written, bringing the
    // count to 2.
    WriteProfileInt("Settings", "DrawingShadow", 0);
    EXPECT_TRUE(AfxFlushProfile());
    EXPECT_EQ(g_commits, 2);
    EXPECT_EQ(ReadRaw(File()), QByteArray("[Settings]\nDrawingShadow=0\n"));
}
