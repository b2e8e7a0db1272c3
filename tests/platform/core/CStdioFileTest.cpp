/*
 * Checks the line reading and writing of CStdioFile in text and binary mode. The fixture's Bytes
 * and Write go through QFile without its text flag, so they show and set the exact bytes on disk,
 * while the class under test translates line ends in between. Both forms of ReadString are
 * covered: the CString one drops the line feed, the buffer one keeps it.
 */
#include "CStdioFile.h"
#include "CoreTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

class CStdioFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = Q(MakeTempDir()); }
    CString WinPath(const char* name) const { return Win(m_dir) + "\\" + name; }
    std::string Bytes(const char* name) const
    {
        QFile f(m_dir + "/" + name);
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }
    void Write(const char* name, const std::string& bytes) const
    {
        QFile f(m_dir + "/" + name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes.data(), qint64(bytes.size()));
    }
    QString m_dir;
};

TEST_F(CStdioFileTest, TextModeWritesAndReadsLinesWithCrLf)
{
    CStdioFile out;
    ASSERT_TRUE(out.Open(WinPath("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    out.WriteString("one\ntwo\n");
    out.WriteString("three");
    out.Close();
    EXPECT_EQ(Bytes("t.txt"), std::string("one\r\ntwo\r\nthree"));

    CStdioFile in;
    ASSERT_TRUE(in.Open(WinPath("t.txt"), CFile::modeRead));
    CString line;
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, CString("one"));
    char buf[4];
    // The buffer's size bounds a read; the rest of the line comes next.
    EXPECT_STREQ(in.ReadString(buf, 4), "two");
    EXPECT_STREQ(in.ReadString(buf, 4), "\n");
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, CString("three"));
    // At the end of the file the CString form answers FALSE and the buffer form null.
    EXPECT_FALSE(in.ReadString(line));
    EXPECT_EQ(in.ReadString(buf, 4), nullptr);
}

TEST_F(CStdioFileTest, ALoneCrStaysAndBinaryModeChangesNothing)
{
    Write("b.txt", "a\rb\r\nc\n");
    struct Case {
        UINT type;
        std::string first;
        std::string second;
    };
    // Only a CR directly before a line feed belongs to the line end, and only in text mode. From
    // "a\rb\r\n" text mode gives "a\rb" and binary mode "a\rb\r".
    for (const Case& c : {Case{CFile::typeText, "a\rb", "c"}, Case{CFile::typeBinary, "a\rb\r", "c"}}) {
        CStdioFile in;
        ASSERT_TRUE(in.Open(WinPath("b.txt"), CFile::modeRead | c.type));
        CString line;
        EXPECT_TRUE(in.ReadString(line));
        EXPECT_EQ(std::string(LPCSTR(line)), c.first);
        EXPECT_TRUE(in.ReadString(line));
        EXPECT_EQ(std::string(LPCSTR(line)), c.second);
        EXPECT_FALSE(in.ReadString(line));
    }
    CStdioFile out;
    ASSERT_TRUE(out.Open(WinPath("c.bin"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    out.WriteString("x\ny");
    out.Close();
    EXPECT_EQ(Bytes("c.bin"), std::string("x\ny"));
}

} // namespace
