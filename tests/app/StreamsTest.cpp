/*
 * Checks the database streams against real files: values written are compared byte for byte, then
 * read back, and a missing file must raise.
 */
#include "AppTestSupport.h"
#include "DatabaseStreams.h"
#include "DialogLayout.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(DatabaseStreams, OutputEmptiesAnExistingFileAndInputReadsItBack)
{
    const QString dir = QString::fromStdString(MakeTempDir());
    const QString path = dir + "/papers.sty";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Longer than the six bytes written next, so without truncation a tail would remain and
        // fail the comparison.
        f.write("old content that must go");
    }
    const CString winPath = AfxLinuxPathToWin(path);
    {
        CDatabaseFileOut file(winPath);
        CDatabaseArchiveOut ar(&file);
        ar << DWORD(0x80001001) << WORD(2);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Low byte first: 0x80001001 gives 01 10 00 80. The explicit length keeps the zero bytes,
    // where a plain C string would stop.
    const QByteArray expected("\x01\x10\x00\x80\x02\x00", 6);
    EXPECT_EQ(bytes, expected);
    CDatabaseFileIn in(winPath);
    CDatabaseArchiveIn ar(&in);
    DWORD version = 0;
    WORD count = 0;
    ar >> version >> count;
    EXPECT_EQ(version, 0x80001001u);
    EXPECT_EQ(count, 2);
}

TEST(DatabaseStreams, MissingFileRaisesOnFirstRead)
{
    CDatabaseFileIn in("c:\\nowhere\\missing.sty");
    bool raised = false;
    try {
        // Built inside the try, so a throw from the constructor also passes.
        CDatabaseArchiveIn ar(&in);
        DWORD version = 0;
        ar >> version;
    } catch (CException* e) {
        raised = true;
        e->Delete();
    } catch (...) {
        raised = true;
    }
    EXPECT_TRUE(raised);
}
