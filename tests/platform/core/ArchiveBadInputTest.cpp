// Damaged and foreign archives: each fault is an archive exception with its
// cause, and nothing that was built on the way is left behind.

#include "ArchiveTestSupport.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

namespace {

// A whole, valid record that the damaged cases cut or alter. Classes and objects share one
// numbering: CTestContainer is class 1 and its object 2, CTestChild is class 3 and the children
// are 4 and 5. So parent reference 02 00 means object 2, and 03 80 is 0x8000 | 3, another object
// of class 3.
const Bytes kContainer = Cat({
    {0xFF, 0xFF, 0x00, 0x00, 0x0E, 0x00}, Ascii("CTestContainer"),
    {0x02, 0x00},
    {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestChild"),
    {0x02, 0x00}, {0x07, 0x00, 0x00, 0x00},
    {0x03, 0x80},
    {0x02, 0x00}, {0x08, 0x00, 0x00, 0x00},
});

// A new-class tag: FFFF, schema 0, name length 10, then the name without a terminator. The
// object's data is left for the user to append.
const Bytes kPointClass = Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestPoint")});

// Gives the cause of the load's exception, or -1 if there was none. When ReadObject throws, the
// delete is never reached, so the archive itself must free what it had built; the live counters
// check that.
int ReadContainerCause(const Bytes& bytes)
{
    return LoadBytes(bytes, [](CArchive& ar) {
        CObject* p = ar.ReadObject(RUNTIME_CLASS(CTestContainer));
        delete p;
    });
}

class ArchiveBadInput : public ::testing::Test {
protected:
    // The counters are static and outlive a test, so a leak in one test would otherwise fail the
    // next ones too.
    void SetUp() override
    {
        CTestChild::s_nLive = 0;
        CTestContainer::s_nLive = 0;
    }
    void TearDown() override
    {
        // Every object built for a failed load was deleted exactly once.
        EXPECT_EQ(CTestChild::s_nLive, 0);
        EXPECT_EQ(CTestContainer::s_nLive, 0);
    }
};

// The control for the other cases: the unaltered bytes load, so a failure elsewhere comes from the
// change made there.
TEST_F(ArchiveBadInput, GoldenContainerLoadsWhole)
{
    EXPECT_EQ(ReadContainerCause(kContainer), -1);
}

TEST_F(ArchiveBadInput, TruncatedAtEveryByteOffset)
{
    // Runs from the empty archive up to one byte short; the full length is left out because it
    // loads.
    for (size_t n = 0; n < kContainer.size(); ++n) {
        const Bytes cut(kContainer.begin(), kContainer.begin() + long(n));
        EXPECT_EQ(ReadContainerCause(cut), CArchiveException::endOfFile) << "cut at " << n;
        // Checked in every round, since TearDown could only tell that some cut leaked, not which
        // one.
        EXPECT_EQ(CTestChild::s_nLive, 0) << "cut at " << n;
        EXPECT_EQ(CTestContainer::s_nLive, 0) << "cut at " << n;
    }
}

struct BadCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Bytes bytes;
    int cause;
};

// Deriving from the fixture gives each case fresh counters and the leak check.
class ArchiveBadTag : public ArchiveBadInput, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ArchiveBadTag, GivesTheCause)
{
    EXPECT_EQ(ReadContainerCause(GetParam().bytes), GetParam().cause);
}

// The tags are low byte first. 01 80 is 0x8001, class 1 before anything was numbered; FF 7F
// announces a DWORD index, here 0x00010000 for an object, or 0x80000000, which is the class bit
// with index 0. The name of 64 characters has length 0x40. In ListCountLargerThanTheRest the count
// FFFF is followed by 0x7FFFFFFF with two bytes left.
INSTANTIATE_TEST_SUITE_P(
    Tags, ArchiveBadTag,
    ::testing::Values(
        BadCase{"UnknownClass", Cat({{0xFF, 0xFF, 0x00, 0x00, 0x08, 0x00}, Ascii("CUnknown")}),
                CArchiveException::badClass},
        BadCase{"WrongSchema", Cat({{0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00}, Ascii("CTestContainer")}),
                CArchiveException::badSchema},
        BadCase{"ClassOfAnotherSchema", Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00}, Ascii("CTestPointV1")}),
                CArchiveException::badSchema},
        BadCase{"DynamicOnlyClass", Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00}, Ascii("CTestDynamic")}),
                CArchiveException::badClass},
        BadCase{"CreatableButNotPersistent",
                Cat({{0xFF, 0xFF, 0xFF, 0xFF, 0x0E, 0x00}, Ascii("CTestCreatable"), Bytes(16, 0)}),
                CArchiveException::badClass},
        BadCase{"NameOf64Characters",
                Cat({{0xFF, 0xFF, 0x00, 0x00, 0x40, 0x00}, Bytes(64, 'C')}), CArchiveException::badClass},
        BadCase{"NameWithZeroByte", Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0F, 0x00}, Ascii("CTestContainer"), {0}}),
                CArchiveException::badClass},
        BadCase{"ObjectIndexNotYetNumbered", {0x05, 0x00}, CArchiveException::badIndex},
        BadCase{"ClassIndexNotYetNumbered", {0x01, 0x80}, CArchiveException::badIndex},
        BadCase{"LongObjectIndexNotYetNumbered", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
        BadCase{"LongClassIndexZero", {0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80}, CArchiveException::badIndex},
        BadCase{"WrongClass", Cat({kPointClass, Bytes(16, 0)}), CArchiveException::badClass},
        // The child's parent reference names the child itself, which is no container.
        BadCase{"BackReferenceOfWrongClass",
                Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0E, 0x00}, Ascii("CTestContainer"), {0x01, 0x00},
                        {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestChild"), {0x04, 0x00},
                        {0x07, 0x00, 0x00, 0x00}}),
                CArchiveException::badClass},
        // Inside the record: the second child refers to index 3, a class.
        BadCase{"ObjectReferenceToAClass",
                Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0E, 0x00}, Ascii("CTestContainer"), {0x02, 0x00},
                        {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestChild"), {0x02, 0x00},
                        {0x07, 0x00, 0x00, 0x00}, {0x03, 0x00}}),
                CArchiveException::badIndex},
        // The list announces more children than the bytes that remain could hold.
        BadCase{"ListCountLargerThanTheRest",
                Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0E, 0x00}, Ascii("CTestContainer"),
                        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, {0x00, 0x00}}),
                CArchiveException::endOfFile}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(ArchiveBadInput, BackReferenceToObjectWhoseLoadFailedIsRefused)
{
    // A container whose first child fails: the failed child's index must not
    // resolve to freed memory if a caller goes on reading.
    const Bytes bytes = Cat({
        {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestChild"), // class 1, object 2
        {0x05, 0x00},                                             // bad parent index
        {0x02, 0x00},                                             // then a reference to object 2
    });
    ReadBytes(bytes, [](CArchive& ar) {
        try {
            // The class takes index 1 and the child index 2 before the child's data is read, so
            // parent index 5 names nothing yet.
            ar.ReadObject(nullptr);
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
            e->Delete();
        }
        // Goes on in the same archive, just behind the bad parent index, so the next tag is the
        // reference to object 2.
        try {
            ar.ReadObject(nullptr);
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
            e->Delete();
        }
    });
}

TEST_F(ArchiveBadInput, HugeCountsAreRefusedBeforeAllocating)
{
    // Count FFFF, then the long form 0xFFFFFFFF, with only two bytes left behind it.
    const Bytes hugeCount{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02};
    // Makes a load function for any of the collections. It holds the collection by reference, so
    // the collection must outlive the call.
    auto serialize = [](auto& collection) {
        return [&collection](CArchive& ar) { collection.Serialize(ar); };
    };
    CDWordArray dwords;
    CWordArray words;
    CByteArray bytes;
    CStringArray strings;
    CStringList stringList;
    CObArray objects;
    CObList objectList;
    EXPECT_EQ(LoadBytes(hugeCount, serialize(dwords)), CArchiveException::endOfFile);
    EXPECT_EQ(LoadBytes(hugeCount, serialize(words)), CArchiveException::endOfFile);
    EXPECT_EQ(LoadBytes(hugeCount, serialize(bytes)), CArchiveException::endOfFile);
    EXPECT_EQ(LoadBytes(hugeCount, serialize(strings)), CArchiveException::endOfFile);
    EXPECT_EQ(LoadBytes(hugeCount, serialize(stringList)), CArchiveException::endOfFile);
    EXPECT_EQ(LoadBytes(hugeCount, serialize(objects)), CArchiveException::endOfFile);
    EXPECT_EQ(LoadBytes(hugeCount, serialize(objectList)), CArchiveException::endOfFile);
    EXPECT_EQ(dwords.GetSize(), 0);
    EXPECT_EQ(objects.GetSize(), 0);

    // Three elements announced, eight bytes left: refused before reading any.
    EXPECT_EQ(LoadBytes({0x03, 0x00, 1, 0, 0, 0, 2, 0, 0, 0}, serialize(dwords)), CArchiveException::endOfFile);
    // Three DWORDs need 12 bytes. The two that are present are not kept either.
    EXPECT_EQ(dwords.GetSize(), 0);
}

TEST_F(ArchiveBadInput, HugeStringLengthIsRefusedBeforeAllocating)
{
    CString s("keep");
    // FF, FFFF, then the DWORD 0x7FFFFFFF: a length of 2147483647 with one byte left.
    EXPECT_EQ(LoadBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [&](CArchive& ar) { ar >> s; }),
              CArchiveException::endOfFile);
    EXPECT_EQ(LoadBytes({0x05, 'a', 'b'}, [&](CArchive& ar) { ar >> s; }), CArchiveException::endOfFile);
    // A failed extraction leaves the target as it was, both for the huge length and for the short
    // one.
    EXPECT_EQ(s, "keep");
}

TEST_F(ArchiveBadInput, BytesRemainingWhileLoading)
{
    ReadBytes({1, 2, 3, 4, 5}, [](CArchive& ar) {
        EXPECT_EQ(ar.GetBytesRemaining(), 5u);
        WORD w;
        ar >> w;
        EXPECT_EQ(ar.GetBytesRemaining(), 3u);
        ar.CheckRemaining(3);
        // The archive throws a pointer that its catcher must delete. EXPECT_THROW would catch it
        // and drop it, so the inner handler deletes it and throws an int in its place. Asking for
        // exactly the 3 bytes left passes above; 4 is the first refusal.
        EXPECT_THROW(
            {
                try {
                    ar.CheckRemaining(4);
                } catch (CArchiveException* e) {
                    e->Delete();
                    throw 1;
                }
            },
            int);
    });
}

TEST_F(ArchiveBadInput, WrongDirectionOfUse)
{
    CMemFile file;
    CArchive store(&file, CArchive::store);
    DWORD dw = 0;
    try {
        // The cause names the mode of the archive, not the operation tried: reading from a storing
        // archive gives writeOnly, and writing to a loading one gives readOnly.
        store >> dw;
        ADD_FAILURE();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
        e->Delete();
    }
    CArchive load(&file, CArchive::load);
    try {
        load << dw;
        ADD_FAILURE();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
        e->Delete();
    }
}

TEST_F(ArchiveBadInput, StoringANonPersistentObjectIsRefused)
{
    CTestDynamic d;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try {
        ar << &d;
        ADD_FAILURE();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badClass);
        e->Delete();
    }
}

TEST_F(ArchiveBadInput, FileErrorsPassThroughAndFreeTheObject)
{
    // A closed file under the archive: the file's own exception reaches the caller.
    CFile closed;
    CArchive ar(&closed, CArchive::load);
    try {
        // The very first tag read fails in the file. Callers that load must therefore be ready for
        // CFileException as well as CArchiveException.
        ar.ReadObject(RUNTIME_CLASS(CTestContainer));
        ADD_FAILURE();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::invalidFile);
        e->Delete();
    }
}

} // namespace
