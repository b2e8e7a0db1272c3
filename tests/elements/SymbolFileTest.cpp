// The symbol file: the version word and one archived group, and what the
// reader answers for missing, foreign and damaged files.

#include "CFile.h"
#include "CFilename.h"
#include "CGroup.h"
#include "ElementTestSupport.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "SymbolFile.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds symbol files in a temporary folder, reads them with ReadSymbolGroup and checks both the
// group returned and the message box log. SymbolBytes makes the contents in memory, the version
// word first and then one archived object, and Write puts them on disk, so a test can cut or
// replace the bytes in between. The message log and g_dwFileVersion are shared by the whole
// process, so the constructor resets both before each test.
class SymbolFileTest : public ::testing::Test {
protected:
    SymbolFileTest() : folder(AfxLinuxPathToWin(QString::fromStdString(MakeTempDir())))
    {
        AfxResetMessageBoxLog();
        g_dwFileVersion = kDefaultFileVersion;
    }
    ~SymbolFileTest() override { AfxResetMessageBoxLog(); }

    CFilename Write(const char* name, const Bytes& bytes)
    {
        const CString path = folder + "\\" + name;
        EXPECT_TRUE(AfxWriteFileAtomic(path, bytes.data(), bytes.size()));
        return CFilename(path);
    }

    CString folder;
};

// The object goes in as a plain CObject pointer, so a null or an object of another class can be
// stored where the reader expects a group.
Bytes SymbolBytes(DWORD version, const CObject* object)
{
    return StoreBytes([&](CArchive& ar) {
        WriteFileVersion(ar, version);
        ar.WriteObject(object);
    });
}

TEST_F(SymbolFileTest, TheVersionWordIsFourRawLittleEndianBytes)
{
    const Bytes bytes = StoreBytes([](CArchive& ar) { WriteFileVersion(ar, 0x80001001); });
    EXPECT_EQ(bytes, (Bytes{0x01, 0x10, 0x00, 0x80}));
}

TEST_F(SymbolFileTest, AStoredGroupReadsBackWithItsMembers)
{
    CGroup group;
    auto* member = new CElemTestShape(CDoubleRect(0.5, 0.25, 1.5, 1.0));
    group.AddElement(member);
    group.SetFrameRect(CDoubleRect(1, 2, 3, 4));
    const CFilename file = Write("default.sym", SymbolBytes(kDefaultFileVersion, &group));

    // The caller owns the group that was read, and the unique_ptr deletes it at the end of the
    // test.
    std::unique_ptr<CGroup> read(ReadSymbolGroup(file));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetParent(), nullptr);
    EXPECT_EQ(read->GetPosition(), CDoublePoint(1, 2));
    ASSERT_EQ(read->GetElementCount(), 1);
    EXPECT_EQ(read->GetElementAt(0)->GetParent(), read.get());
    // The member keeps its size but its frame now starts at zero: 1.5 - 0.5 gives the width 1.0
    // and 1.0 - 0.25 the height 0.75.
    EXPECT_EQ(read->GetElementAt(0)->GetFrameRect(), CDoubleRect(0, 0, 1.0, 0.75));
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
}

TEST_F(SymbolFileTest, AMissingFileAnswersNoneWithoutAMessage)
{
    EXPECT_EQ(ReadSymbolGroup(CFilename(folder + "\\none.sym")), nullptr);
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
}

TEST_F(SymbolFileTest, AnotherVersionWordIsReportedAndNothingRead)
{
    CGroup group;
    const CFilename file = Write("old.sym", SymbolBytes(0x80001000, &group));
    EXPECT_EQ(ReadSymbolGroup(file), nullptr);
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    const CString text = AfxGetMessageBoxLog()[0].text;
    // Find answers -1 for no match, so the message has to name both the version in the file and
    // the current one.
    EXPECT_NE(text.Find("0x80001000"), -1) << text;
    EXPECT_NE(text.Find("0x80001001"), -1) << text;
    EXPECT_EQ(AfxGetMessageBoxLog()[0].type & MB_TYPEMASK, UINT(MB_OK));
}

TEST_F(SymbolFileTest, DamagedShortAndForeignFilesAreReportedAsUnreadable)
{
    CContainer notAGroup;
    CGroup group;
    group.AddElement(new CElemTestShape(CDoubleRect(0, 0, 1, 1)));
    Bytes cut = SymbolBytes(kDefaultFileVersion, &group);
    // Half the bytes still include the whole version word, so the reader gets past the version
    // check and runs out inside the object.
    cut.resize(cut.size() / 2);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cut.sym", cut},
        {"short.sym", Bytes{0x01, 0x10}},
        {"container.sym", SymbolBytes(kDefaultFileVersion, &notAGroup)},
        {"null.sym", SymbolBytes(kDefaultFileVersion, nullptr)},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one below belongs to this file alone.
        AfxResetMessageBoxLog();
        const CFilename file = Write(c.name, c.bytes);
        EXPECT_EQ(ReadSymbolGroup(file), nullptr) << c.name;
        ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u) << c.name;
        EXPECT_EQ(AfxGetMessageBoxLog()[0].text.Find("Could not open symbol file: "), 0) << c.name;
        EXPECT_NE(AfxGetMessageBoxLog()[0].text.Find(c.name), -1) << c.name;
    }
}

} // namespace
