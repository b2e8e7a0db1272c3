// The four attribute records, their defaults and the field binding.

#include "CFieldInfo.h"
#include "CPenInfo.h"
#include "CShading.h"
#include "CShadow.h"
#include "ElementTestSupport.h"
#include "Profile.h"

#include <gtest/gtest.h>

namespace {

// Hand-written pieces: little-endian words and IEEE doubles.
const Bytes kZero4 = {0x00, 0x00, 0x00, 0x00};
const Bytes kDouble0_1 = {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F};
const Bytes kDouble0_3 = {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xD3, 0x3F};
const Bytes kDouble0_2 = {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xC9, 0x3F};

// The BOOL exchanges the two colours: FALSE runs from grey to black, TRUE from black to grey. The
// default constructor gives the same as TRUE.
TEST(ShadingTest, InitGivesExchangedColoursAndTwentyBands)
{
    const CShading background(FALSE);
    const CShading fill(TRUE);
    EXPECT_EQ(background.m_nKind, 0);
    EXPECT_EQ(background.m_clrStart, 0xC0C0C0u);
    EXPECT_EQ(background.m_clrEnd, 0x000000u);
    EXPECT_EQ(fill.m_clrStart, 0x000000u);
    EXPECT_EQ(fill.m_clrEnd, 0xC0C0C0u);
    EXPECT_EQ(background.m_nBands, 20);
    EXPECT_EQ(fill.m_nBands, 20);
    EXPECT_EQ(CShading(), fill);
}

TEST(ShadingTest, RecordIsFourWordsThenEightReservedBytes)
{
    CShading s;
    s.m_nKind = 3;
    // The bytes of each colour differ, so a wrong byte order or exchanged colours would show. The
    // low byte is written first: 0x00112233 becomes 33 22 11 00.
    s.m_clrStart = 0x00112233;
    s.m_clrEnd = 0x00445566;
    s.m_nBands = 7;
    const Bytes expected = {
        0x03, 0x00, 0x00, 0x00,                         // kind
        0x33, 0x22, 0x11, 0x00,                         // start colour
        0x66, 0x55, 0x44, 0x00,                         // end colour
        0x07, 0x00, 0x00, 0x00,                         // bands
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // reserved
    };
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { s.Serialize(ar); }), expected);
}

// The last eight bytes have no meaning here, but they must be kept from load to store. Otherwise
// saving an existing document would alter it.
TEST(ShadingTest, ReservedBytesReadFromAFileAreWrittenBackUnchanged)
{
    const Bytes stored = {
        0x02, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
        0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04,
    };
    CShading s;
    // LoadBytes gives -1 when reading raised no exception, and otherwise the cause of the archive
    // exception, as the truncation test below shows.
    ASSERT_EQ(LoadBytes(stored, [&](CArchive& ar) { s.Serialize(ar); }), -1);
    EXPECT_EQ(s.m_nKind, 2);
    EXPECT_EQ(s.m_clrStart, 0xFFu);
    EXPECT_EQ(s.m_clrEnd, 0xFF00u);
    EXPECT_EQ(s.m_nBands, 5);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { s.Serialize(ar); }), stored);
    // A copy carries them too.
    CShading copy(s);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { copy.Serialize(ar); }), stored);
}

TEST(ShadingTest, TruncatedReservedBlockIsEndOfFile)
{
    // The four words are complete at 16 bytes, but only two of the eight reserved bytes follow.
    // The record must not be accepted as it stands.
    const Bytes stored = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0, 0, 0, 0xDE, 0xAD};
    CShading s;
    EXPECT_EQ(LoadBytes(stored, [&](CArchive& ar) { s.Serialize(ar); }), CArchiveException::endOfFile);
}

TEST(ShadowTest, InitIsOffWithOneGreyStep)
{
    const CShadow s;
    EXPECT_FALSE(s.m_bOn);
    EXPECT_EQ(s.m_nSteps, 1);
    EXPECT_EQ(s.m_offset, CDoublePoint(0.1, 0.1));
    EXPECT_EQ(s.m_clrStart, 0xC0C0C0u);
    EXPECT_EQ(s.m_clrEnd, 0xC0C0C0u);
    // The cached rectangle starts empty; it is not part of the stored record.
    EXPECT_TRUE(s.m_rcCache.IsRectNull());
}

TEST(ShadowTest, RecordIsOffsetThenFourWords)
{
    CShadow s;
    // The shadow has to be on here, because storing one that is off also resets its offset.
    s.m_bOn = TRUE;
    s.m_nSteps = 3;
    s.m_offset = CDoublePoint(0.3, 0.2);
    s.m_clrStart = 0x00C0C0C0;
    s.m_clrEnd = 0x00000010;
    s.m_rcCache = CRect(1, 2, 3, 4); // never stored
    const Bytes expected = Cat({kDouble0_3, kDouble0_2,
                                {0x01, 0x00, 0x00, 0x00,   // on
                                 0x03, 0x00, 0x00, 0x00,   // steps
                                 0xC0, 0xC0, 0xC0, 0x00,   // start colour
                                 0x10, 0x00, 0x00, 0x00}}); // end colour
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { s.Serialize(ar); }), expected);
    // Storing a shadow that is on leaves the object unchanged.
    EXPECT_EQ(s.m_offset, CDoublePoint(0.3, 0.2));

    CShadow loaded;
    ASSERT_EQ(LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    // The two differ in m_rcCache, which the record does not carry, so equality must leave the
    // cache out.
    EXPECT_EQ(loaded, s);
}

// Storing changes the object: the offset goes out first as 0.3 and 0.2, and then the shadow, being
// off, falls back to 0.1 in both directions. A second store would write different bytes.
TEST(ShadowTest, StoringAnOffShadowWritesItsOffsetAndResetsIt)
{
    CShadow s;
    s.m_offset = CDoublePoint(0.3, 0.2);
    const Bytes expected = Cat({kDouble0_3, kDouble0_2, kZero4, {0x01, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0, 0xC0, 0xC0, 0xC0, 0}});
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { s.Serialize(ar); }), expected);
    EXPECT_EQ(s.m_offset, CDoublePoint(0.1, 0.1));

    CShadow loaded;
    ASSERT_EQ(LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    // Loading follows the same rule. The file holds 0.3 and 0.2, but the off flag that comes after
    // them replaces both with 0.1.
    EXPECT_EQ(loaded.m_offset, CDoublePoint(0.1, 0.1));
}

TEST(PenInfoTest, DefaultsAndRecordHoldWidthBeforeColour)
{
    CPenInfo p;
    EXPECT_EQ(p.m_nStyle, 0);
    EXPECT_EQ(p.m_clrColor, 0u);
    EXPECT_EQ(p.m_nWidth, 1);
    p.m_nStyle = 2;
    p.m_clrColor = 0xC0C0C0;
    p.m_nWidth = 1;
    // Twelve bytes in the order style, width, colour. Width 1 and the grey colour differ, so
    // exchanging the last two would be noticed.
    const Bytes expected = {0x02, 0, 0, 0, 0x01, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0x00};
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { p.Serialize(ar); }), expected);
    CPenInfo loaded;
    ASSERT_EQ(LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    EXPECT_EQ(loaded, p);
}

TEST(FieldInfoTest, ResetAndRecordAreThreeStringsThenLength)
{
    CFieldInfo f;
    EXPECT_TRUE(f.m_strText.IsEmpty());
    EXPECT_TRUE(f.m_strKey.IsEmpty());
    EXPECT_TRUE(f.m_strDefault.IsEmpty());
    // -1 is the value of a field that has been given no maximum length.
    EXPECT_EQ(f.m_nMaxLength, -1);
    f.m_strText = "Ann";
    f.m_strKey = "YourName";
    f.m_strDefault = "";
    f.m_nMaxLength = 40;
    // MFC writes a short string as one length byte followed by its characters. "Ann" is thus 3 and
    // three letters, and an empty string is a single zero byte. The length 40 is 0x28.
    const Bytes expected = {0x03, 'A', 'n', 'n',                               // text
                            0x08, 'Y', 'o', 'u', 'r', 'N', 'a', 'm', 'e',     // key
                            0x00,                                             // default text
                            0x28, 0x00, 0x00, 0x00};                          // maximum length
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { f.Serialize(ar); }), expected);
    CFieldInfo loaded;
    ASSERT_EQ(LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    EXPECT_EQ(loaded, f);
}

// A null entry name deletes the whole section, so values stored by one test cannot turn up as
// field texts in the next.
class FieldBindingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        WriteProfileString("Personal", nullptr, nullptr);
        WriteProfileString("Temp", nullptr, nullptr);
    }
};

TEST_F(FieldBindingTest, SetFieldTakesTheDefaultWhenTheSectionHasNoValue)
{
    CElemTestShape el;
    // Binding looks for the key in the section and, finding nothing, uses the default as the text.
    // The default is also kept in the field record, apart from the text.
    el.SetField("Personal", "YourName", "Your Name", 30);
    EXPECT_EQ(el.GetText(), CString("Your Name"));
    EXPECT_EQ(el.GetFieldKey(), CString("YourName"));
    EXPECT_EQ(el.GetFieldInfo().m_strDefault, CString("Your Name"));
    EXPECT_EQ(el.GetFieldInfo().m_nMaxLength, 30);
    // The new text makes the element adjust itself exactly once, and without force.
    EXPECT_EQ(el.adjustCount, 1);
    EXPECT_FALSE(el.lastForce);
}

TEST_F(FieldBindingTest, SetFieldTakesTheStoredValue)
{
    // The value is stored before SetField, which reads the section at the moment of binding.
    WriteProfileText("Personal", "YourName", "Ann Smith");
    CElemTestShape el;
    el.SetField("Personal", "YourName", "Your Name", -1);
    EXPECT_EQ(el.GetText(), CString("Ann Smith"));
}

TEST_F(FieldBindingTest, StoreAndRefreshCarryLineBreaksUnchanged)
{
    CElemTestShape el;
    el.SetField("Temp", "Address", "", -1);
    el.SetText("1 High Street\r\nTown");
    // The field record holds the key but not the section, so the section has to be passed again.
    // It is the same "Temp" that the second element binds to.
    el.StoreFieldText("Temp");
    EXPECT_EQ(GetProfileText("Temp", "Address", "none"), CString("1 High Street\r\nTown"));

    CElemTestShape other;
    // The default is empty, so the address found below must come from the section, with its CR LF
    // intact.
    other.SetField("Temp", "Address", "", -1);
    EXPECT_EQ(other.GetText(), CString("1 High Street\r\nTown"));
}

TEST_F(FieldBindingTest, AnElementWithoutKeyNeitherRefreshesNorStores)
{
    CElemTestShape el;
    el.SetText("plain");
    // Without a key there is nothing to look up, so both calls must leave text and section alone.
    // The adjust count of 0 shows that refreshing did not even start a new layout.
    el.RefreshFieldText("Temp");
    el.StoreFieldText("Temp");
    EXPECT_EQ(el.GetText(), CString("plain"));
    EXPECT_EQ(el.adjustCount, 0);
    EXPECT_EQ(GetProfileText("Temp", "YourName", "absent"), CString("absent"));
}

TEST_F(FieldBindingTest, ClearFieldKeepsTheContentString)
{
    CElemTestShape el;
    el.SetField("Personal", "Phone1", "555-0100", 20);
    el.ClearField();
    // The text came from the default, and clearing empties the default in the field record. The
    // element must still show its text; only the binding goes.
    EXPECT_EQ(el.GetText(), CString("555-0100"));
    EXPECT_TRUE(el.GetFieldKey().IsEmpty());
    EXPECT_TRUE(el.GetFieldInfo().m_strDefault.IsEmpty());
    EXPECT_EQ(el.GetFieldInfo().m_nMaxLength, -1);
}

} // namespace
