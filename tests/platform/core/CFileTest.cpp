/*
 * Checks CFile, CMemFile, an archive over a disk file and the Windows-style file calls against
 * real files in a temporary folder. The fixture holds that folder in two spellings: a test acts
 * through the Windows path and then looks at the disk through the Linux path, with helpers that go
 * round the code under test. Names are often given in other letters than on disk, since lookups
 * must ignore case on a file system that may not. The tests of a crash fork, so that the death
 * happens in a child and the parent can inspect what is left.
 */
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class CFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set first, because the Windows form is derived from it.
        m_dir = Q(MakeTempDir());
        m_winDir = Win(m_dir);
    }
    // The name may hold a subfolder, with backslashes here and with forward slashes in LinuxPath:
    // "Sub\\File.txt" and "Sub/File.txt" are the same file.
    CString WinPath(const char* name) const { return m_winDir + "\\" + name; }
    QString LinuxPath(const char* name) const { return m_dir + "/" + name; }
    QString m_dir;
    CString m_winDir;
};

TEST_F(CFileTest, WriteReadSeekLength)
{
    CFile out;
    ASSERT_TRUE(out.Open(WinPath("data.bin"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    out.Write("abcdef", 6);
    EXPECT_EQ(out.GetPosition(), 6u);
    out.Close();
    EXPECT_FALSE(out.IsOpen());

    // The disk has data.bin. The open finds it in other letters, while GetFileName below answers
    // the spelling given here, not the one on disk.
    CFile in(WinPath("DATA.BIN"), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(in.GetLength(), 6u);
    // Zero-filled, so that the three bytes read below form a terminated string.
    char buf[8] = {};
    EXPECT_EQ(in.Seek(2, CFile::begin), 2);
    EXPECT_EQ(in.Read(buf, 3), 3u);
    EXPECT_STREQ(buf, "cde");
    // An offset of -1 from the end of 6 bytes gives position 5. One byte is left, so a read of 8
    // returns 1 and the next returns 0: a short read is no error.
    EXPECT_EQ(in.Seek(-1, CFile::end), 5);
    EXPECT_EQ(in.Read(buf, 8), 1u);
    EXPECT_EQ(in.Read(buf, 8), 0u);
    EXPECT_EQ(in.GetFileName(), "DATA.BIN");
    EXPECT_EQ(in.GetFileTitle(), "DATA");
    try {
        // A position before the start raises instead of clamping to 0. The exception is caught by
        // pointer, so each handler here has to release it with Delete.
        in.Seek(-10, CFile::begin);
        ADD_FAILURE();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

TEST_F(CFileTest, OpenFailuresGiveTheirCause)
{
    // Open reports through this object and returns FALSE; it does not throw. The constructor has
    // no result to return, so the same missing file raises an exception further down.
    CFileException error;
    CFile f;
    EXPECT_FALSE(f.Open(WinPath("missing.bin"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    // The missing part is the folder, so the cause is badPath even though the mode would create
    // the file.
    EXPECT_FALSE(f.Open(WinPath("nofolder\\x.bin"), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    EXPECT_FALSE(f.Open("d:\\x.bin", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    try {
        CFile thrown(WinPath("missing.bin"), CFile::modeRead);
        ADD_FAILURE();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST_F(CFileTest, AClosedFileRaisesOnUse)
{
    CFile f;
    char c;
    // Each operation has a try block of its own. A single block around the three would end at the
    // first throw and leave the other two unchecked.
    for (int op = 0; op < 3; ++op) {
        try {
            if (op == 0)
                f.Read(&c, 1);
            else if (op == 1)
                f.Write(&c, 1);
            else
                (void)f.GetLength();
            ADD_FAILURE();
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, CFileException::invalidFile);
            e->Delete();
        }
    }
}

TEST_F(CFileTest, CreatingReplacesTheOldFileOnlyWhenClosed)
{
    WriteRaw(LinuxPath("card.crd"), "old");
    CFile f(WinPath("card.crd"), CFile::modeCreate | CFile::modeWrite);
    f.Write("new data", 8);
    // The write has gone elsewhere so far: a reader of the target sees the old contents until
    // Close puts the new ones in place.
    EXPECT_EQ(ReadRaw(LinuxPath("card.crd")), "old");
    f.Close();
    EXPECT_EQ(ReadRaw(LinuxPath("card.crd")), "new data");
    // One file in the listing: closing leaves no visible second file beside the target.
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files).size(), 1);
}

TEST_F(CFileTest, AbortOrAnExceptionLeavesTheOldFile)
{
    WriteRaw(LinuxPath("card.crd"), "old");
    {
        CFile f(WinPath("card.crd"), CFile::modeCreate | CFile::modeReadWrite);
        f.Write("half", 4);
        // Abort gives up the new data for good; the destructor that runs at the end of this block
        // must not commit it after all.
        f.Abort();
    }
    EXPECT_EQ(ReadRaw(LinuxPath("card.crd")), "old");
    try {
        CFile f(WinPath("card.crd"), CFile::modeCreate | CFile::modeWrite);
        f.Write("half", 4);
        // The throw unwinds through the destructor of f, which has to leave the old file alone
        // because the data may be incomplete. The plain end of a block below does commit, so the
        // destructor must tell the two cases apart.
        throw 7;
    } catch (int) {
    }
    EXPECT_EQ(ReadRaw(LinuxPath("card.crd")), "old");
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files), QStringList{"card.crd"});
    {
        // Plain destruction closes the file, as the original's destructor did.
        CFile f(WinPath("card.crd"), CFile::modeCreate | CFile::modeWrite);
        f.Write("whole", 5);
    }
    EXPECT_EQ(ReadRaw(LinuxPath("card.crd")), "whole");
}

// Runs the function in a child process that dies inside it; answers the
// child's exit status.
int RunInChild(void (*body)(const char*), const char* arg)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // Ends a child that hangs, so that the parent does not wait for ever.
        alarm(20);
        body(arg);
        // Reached only when the body returned without dying; 99 differs from the codes the tests
        // expect. _exit also skips the exit handlers and stream flushes the child inherited from
        // the parent.
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal, such as the alarm, answers -1, which no expected exit code
    // equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Leaves without running destructors, so nothing tidies up, as in a real crash. The code 42 proves
// that the commit hook was reached.
void DieAtCommit(const char*) { _exit(42); }

TEST_F(CFileTest, CrashBeforeTheRenameLeavesTheOldFile)
{
    WriteRaw(LinuxPath("card.crd"), "old");
    // The bodies below capture nothing, as they must convert to plain function pointers; the path
    // therefore travels as the argument.
    const CString target = WinPath("card.crd");
    // Dies with the new data complete in the temporary file, before the rename.
    EXPECT_EQ(RunInChild(
                  [](const char* path) {
                      // Set in the child's copy of the process, so the parent's hook stays as it
                      // was.
                      AfxSetAtomicCommitHook(DieAtCommit);
                      CFile f(path, CFile::modeCreate | CFile::modeWrite);
                      f.Write("new data", 8);
                      f.Close();
                  },
                  target),
              42);
    EXPECT_EQ(ReadRaw(LinuxPath("card.crd")), "old");
    // Dies while still writing.
    EXPECT_EQ(RunInChild(
                  [](const char* path) {
                      CFile f(path, CFile::modeCreate | CFile::modeWrite);
                      f.Write("new", 3);
                      // Dies with f still open: neither Close nor the destructor runs, and the
                      // three bytes never reach the target.
                      _exit(43);
                  },
                  target),
              43);
    EXPECT_EQ(ReadRaw(LinuxPath("card.crd")), "old");
}

TEST_F(CFileTest, NoTruncateKeepsTheContents)
{
    WriteRaw(LinuxPath("db.sty"), "12345");
    // modeNoTruncate takes back the emptying that modeCreate would do. The position still starts
    // at 0, so appending needs the SeekToEnd below.
    CFile f(WinPath("db.sty"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(f.GetLength(), 5u);
    f.SeekToEnd();
    f.Write("6", 1);
    f.Close();
    EXPECT_EQ(ReadRaw(LinuxPath("db.sty")), "123456");
    // Without modeCreate the file is changed in place: "ab" covers the first two bytes of "123456"
    // and the other four stay.
    CFile w(WinPath("db.sty"), CFile::modeWrite);
    w.Write("ab", 2);
    w.Close();
    EXPECT_EQ(ReadRaw(LinuxPath("db.sty")), "ab3456");
}

TEST_F(CFileTest, MemoryFile)
{
    CMemFile m;
    m.Write("abc", 3);
    // A position beyond the length of 3 is allowed. The write at 5 makes the length 6, and the gap
    // in between reads as zero.
    m.Seek(5, CFile::begin);
    m.Write("z", 1);
    EXPECT_EQ(m.GetLength(), 6u);
    EXPECT_EQ(m.GetData()[3], 0);
    m.SeekToBegin();
    char buf[6];
    EXPECT_EQ(m.Read(buf, 6), 6u);
    EXPECT_EQ(buf[5], 'z');
    // The position was 6 after the full read; cutting the file to 2 bytes pulls it back to the new
    // end.
    m.SetLength(2);
    EXPECT_EQ(m.GetPosition(), 2u);
    const BYTE bytes[2] = {7, 8};
    CMemFile copy(bytes, 2);
    EXPECT_EQ(copy.Read(buf, 6), 2u);
    EXPECT_EQ(buf[1], 8);
}

TEST_F(CFileTest, StatusAndAttributes)
{
    WriteRaw(LinuxPath("Sub/File.txt"), "12345");
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(WinPath("sub\\file.txt"), st));
    EXPECT_EQ(st.m_size, 5);
    EXPECT_FALSE(st.m_attribute & CFile::directory);
    // The full name comes back in the letters used on disk, not in those of the request.
    EXPECT_EQ(CString(st.m_szFullName), WinPath("Sub\\File.txt"));
    ASSERT_TRUE(CFile::GetStatus(WinPath("SUB"), st));
    EXPECT_TRUE(st.m_attribute & CFile::directory);
    EXPECT_FALSE(CFile::GetStatus(WinPath("none.txt"), st));
    EXPECT_EQ(GetFileAttributes(WinPath("sub")) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    // The failure value has every bit set, so a bare test of the directory bit would succeed for a
    // missing path. Compare with the failure value first.
    EXPECT_EQ(GetFileAttributes(WinPath("none")), DWORD(INVALID_FILE_ATTRIBUTES));
}

TEST_F(CFileTest, FindFilesByWildcardWithoutCase)
{
    WriteRaw(LinuxPath("Avery.STY"), "a");
    WriteRaw(LinuxPath("paper.sty"), "b");
    WriteRaw(LinuxPath("notes.txt"), "c");
    // A folder whose name fits the pattern: AfxFindFiles leaves it out and counts 2, while
    // FindFirstFile and FindNextFile list it as a third match.
    QDir(m_dir).mkdir("Folder.sty");

    CStringArray names;
    EXPECT_EQ(AfxFindFiles(m_winDir, "*.sty", names), 2);
    EXPECT_EQ(names[0], "Avery.STY");
    EXPECT_EQ(names[1], "paper.sty");
    EXPECT_EQ(AfxFindFiles(m_winDir, "?APER.*", names), 1);
    // By the Windows rule "*.*" fits names without a dot too. The next line shows that a pattern
    // must cover the whole name, not just its start.
    EXPECT_TRUE(AfxMatchWildcard("*.*", "noextension"));
    EXPECT_FALSE(AfxMatchWildcard("*.wmf", "a.wmfx"));

    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(m_winDir + "\\*.STY", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FindFirstFile already delivers the first match, so it is stored before the loop; starting
    // with FindNextFile would lose it.
    QStringList found{QString::fromLatin1(data.cFileName)};
    while (FindNextFile(h, &data))
        found << QString::fromLatin1(data.cFileName);
    EXPECT_TRUE(FindClose(h));
    EXPECT_EQ(found, (QStringList{"Avery.STY", "Folder.sty", "paper.sty"}));

    h = FindFirstFile(m_winDir + "\\*.*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "."); // as the original's system lists them
    FindClose(h);
    EXPECT_EQ(FindFirstFile(m_winDir + "\\*.xyz", &data), INVALID_HANDLE_VALUE);
    h = FindFirstFile(m_winDir + "\\folder.STY", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
}

TEST_F(CFileTest, APatternEndingInADotListsNamesWithoutAnExtension)
{
    WriteRaw(LinuxPath("notes.txt"), "c");
    WriteRaw(LinuxPath("README"), "r");
    QDir(m_dir).mkdir("Birthday");
    QDir(m_dir).mkdir("Folder.sty");
    WIN32_FIND_DATA data;
    // The final dot asks for an empty extension. That leaves out notes.txt and Folder.sty and
    // keeps files and folders without a dot, as well as "." and "..".
    HANDLE h = FindFirstFile(m_winDir + "\\*.", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    QStringList found{QString::fromLatin1(data.cFileName)};
    while (FindNextFile(h, &data))
        found << QString::fromLatin1(data.cFileName);
    FindClose(h);
    EXPECT_EQ(found, (QStringList{".", "..", "Birthday", "README"}));
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } rows[] = {
        {"*.", "Birthday", true},  {"*.", "a.txt", false}, {"B*.", "Birthday", true},
        {"B*.", "Easter", false},  {"*.", ".", true},      {"*.*", "Birthday", true},
        {"a.", "a", true},         {"a.", "a.b", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AfxMatchWildcard(row.pattern, row.name) != FALSE, row.match) << row.pattern << " " << row.name;
}

TEST_F(CFileTest, CopyMoveDeleteAndFolders)
{
    WriteRaw(LinuxPath("a.sty"), "data");
    EXPECT_TRUE(CopyFile(WinPath("A.STY"), WinPath("a.st1"), TRUE));
    EXPECT_EQ(ReadRaw(LinuxPath("a.st1")), "data");
    // TRUE forbids replacing: the first copy succeeded because a.st1 did not exist yet, and this
    // one fails because it does.
    EXPECT_FALSE(CopyFile(WinPath("a.sty"), WinPath("a.st1"), TRUE));
    WriteRaw(LinuxPath("a.sty"), "more");
    EXPECT_TRUE(CopyFile(WinPath("a.sty"), WinPath("A.ST1"), FALSE)); // replaces a.st1
    EXPECT_EQ(ReadRaw(LinuxPath("a.st1")), "more");
    EXPECT_FALSE(CopyFile(WinPath("none"), WinPath("x"), FALSE));

    EXPECT_TRUE(MoveFile(WinPath("a.st1"), WinPath("b.st1")));
    EXPECT_FALSE(MoveFile(WinPath("a.st1"), WinPath("c.st1")));
    EXPECT_TRUE(DeleteFile(WinPath("B.ST1")));
    EXPECT_FALSE(DeleteFile(WinPath("b.st1")));

    EXPECT_TRUE(CreateDirectory(WinPath("New")));
    // "new" and "New" count as one name, although Linux itself would take both.
    EXPECT_FALSE(CreateDirectory(WinPath("new")));
    EXPECT_TRUE(QFileInfo(LinuxPath("New")).isDir());
    EXPECT_TRUE(RemoveDirectory(WinPath("NEW")));

    CFile::Rename(WinPath("a.sty"), WinPath("z.sty"));
    EXPECT_EQ(ReadRaw(LinuxPath("z.sty")), "more");
    CFile::Remove(WinPath("Z.sty"));
    EXPECT_FALSE(QFileInfo::exists(LinuxPath("z.sty")));
    try {
        CFile::Remove(WinPath("z.sty"));
        ADD_FAILURE();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST_F(CFileTest, ArchiveOverADiskFile)
{
    {
        CFile f(WinPath("x.crd"), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        ar << DWORD(0x80001001) << CString("hi");
        // The archive is closed before its file, since it may still hold buffered data that needs
        // an open file to go to.
        ar.Close();
        f.Close();
    }
    // The number is stored low byte first as 01 10 00 80, then comes the length byte 02 and the
    // text. The size 7 is given because the zero byte would otherwise end the array early.
    EXPECT_EQ(ReadRaw(LinuxPath("x.crd")), QByteArray("\x01\x10\x00\x80\x02hi", 7));
    CFile f(WinPath("x.crd"), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    EXPECT_EQ(ar.GetFile(), &f);
    EXPECT_TRUE(ar.IsLoading());
    DWORD v;
    CString s;
    // Values are read in the order they were stored; the archive holds no types that would reveal
    // a mix-up.
    ar >> v >> s;
    EXPECT_EQ(v, 0x80001001u);
    EXPECT_EQ(s, "hi");
    EXPECT_EQ(ar.GetBytesRemaining(), 0u);
}

} // namespace
