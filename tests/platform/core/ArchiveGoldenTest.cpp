// Archive records against bytes written by hand from the archive format.

#include "ArchiveTestSupport.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

namespace {

// The string's length prefix, by hand: BYTE n; or FF + WORD n; or FF FF FF + DWORD n.
struct StringCase {
    // Length in bytes; the test builds its text from it by repeating a to z.
    int length;
    Bytes prefix;
};

class ArchiveStringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(ArchiveStringTest, LengthPrefixAndBytes)
{
    const StringCase& c = GetParam();
    CString text;
    for (int i = 0; i < c.length; ++i)
        text += char('a' + i % 26);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
    // Shows that no terminator is written. It is an ASSERT because the lines below index into
    // bytes by these sizes.
    ASSERT_EQ(bytes.size(), c.prefix.size() + size_t(c.length));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(c.prefix.size())), c.prefix);
    for (int i = 0; i < c.length; ++i)
        ASSERT_EQ(bytes[c.prefix.size() + size_t(i)], BYTE('a' + i % 26));

    // Starts with text in it, so that the case of length 0 proves that loading clears the target.
    CString back("not empty");
    ReadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back, text);
}

// The lengths sit on both sides of each change of form. 254 is the last in one BYTE, as FF
// announces a WORD. 65533 is the last in a WORD, because FFFE and FFFF after FF are taken as
// marks. 70000 is 0x00011170, written 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(Lengths, ArchiveStringTest,
                         ::testing::Values(StringCase{0, {0x00}}, StringCase{3, {0x03}},
                                           StringCase{254, {0xFE}}, StringCase{255, {0xFF, 0xFF, 0x00}},
                                           StringCase{65533, {0xFF, 0xFD, 0xFF}},
                                           StringCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                                           StringCase{70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}));

TEST(ArchiveGolden, StringBytesAreCodePage1252)
{
    // Both characters lie above 0x7F and still take one byte each, unconverted, behind a length of
    // 2.
    const Bytes bytes = StoreBytes([](CArchive& ar) { ar << CString("\x80\xE9"); });
    EXPECT_EQ(bytes, (Bytes{0x02, 0x80, 0xE9}));
}

TEST(ArchiveGolden, WideStringOfLaterLibraryIsRefused)
{
    // FF and FFFE mark a string of wide characters; then come length 1 and a two-byte 'A'. The
    // mark has to be tested before it is used as a length: as length 65534 with three bytes left
    // it would end in endOfFile, not generic.
    const Bytes bytes{0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00};
    CString s;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { ar >> s; }), CArchiveException::generic);
}

TEST(ArchiveGolden, PrimitiveItems)
{
    // Items follow each other low byte first, with no type tag and no padding. Nothing in the
    // bytes tells a reader what comes next, so loading must use the same types in the same order.
    const Bytes expected{
        0xAB,                                           // BYTE
        0x34, 0x12,                                     // WORD
        0xFE, 0xFF, 0xFF, 0xFF,                         // LONG -2
        0x78, 0x56, 0x34, 0x12,                         // DWORD
        0x05, 0x00, 0x00, 0x00,                         // int 5
        0x01, 0x00, 0x00, 0x00,                         // BOOL TRUE, 4 bytes
        0x00, 0x00, 0xC0, 0x3F,                         // float 1.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0, // double -2.5
        0x01, 0x02, 0x03,                               // raw block
    };
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        const BYTE raw[3] = {1, 2, 3};
        // The type of each operand picks the operator and so the number of bytes: a bare 0xAB
        // would be an int and take four. BOOL is an int as well.
        ar << BYTE(0xAB) << WORD(0x1234) << LONG(-2) << DWORD(0x12345678) << int(5) << BOOL(TRUE) << 1.5f
           << -2.5;
        // A raw block is written without a length; the reader has to know its size.
        ar.Write(raw, 3);
    });
    EXPECT_EQ(bytes, expected);

    // Reads the bytes written by hand, not those just stored, so that an error made alike in both
    // directions can't cancel out.
    ReadBytes(expected, [](CArchive& ar) {
        BYTE b; WORD w; LONG l; DWORD dw; int i; BOOL f; float fl; double d; BYTE raw[4] = {};
        ar >> b >> w >> l >> dw >> i >> f >> fl >> d;
        EXPECT_EQ(b, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(dw, 0x12345678u);
        EXPECT_EQ(i, 5);
        EXPECT_EQ(f, TRUE);
        EXPECT_EQ(fl, 1.5f);
        EXPECT_EQ(d, -2.5);
        EXPECT_EQ(ar.Read(raw, 4), 3u); // raw reads stop at the end without an exception
        EXPECT_EQ(raw[2], 3);
    });
}

// The worked example of the format, with a point class of our own name.
const Bytes kPointExample = Cat({
    {0x01, 0x10, 0x00, 0x80},                                     // version word 0x80001001, raw
    {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestPoint"),    // new class, index 1; object index 2
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F},             // x = 1.0
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40},             // y = 2.0
    {0x02, 0x00},                                                 // the same object again
    {0x01, 0x80},                                                 // new object of class 1 (index 3)
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40},             // x = 3.0
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x40},             // y = 4.0
    {0x00, 0x00},                                                 // null pointer
});

TEST(ArchiveGolden, NewClassRepeatedObjectRepeatedClassAndNull)
{
    CTestPoint a(1, 2), b(3, 4);
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        // A plain DWORD takes no index, so the first class after it is still number 1.
        ar << DWORD(0x80001001);
        // Objects are recognised by address: the second &a becomes a reference to index 2, while b
        // is a new object of the known class 1 and is written with its data. The cast gives the
        // null the pointer type that the object operator takes.
        ar << &a << &a << &b << static_cast<CObject*>(nullptr);
    });
    EXPECT_EQ(bytes, kPointExample);
}

TEST(ArchiveGolden, LoadsTheExampleWithSharedObject)
{
    ReadBytes(kPointExample, [](CArchive& ar) {
        DWORD version;
        CTestPoint *p1, *p2, *p3, *p4;
        ar >> version >> p1 >> p2 >> p3 >> p4;
        EXPECT_EQ(version, 0x80001001u);
        ASSERT_NE(p1, nullptr);
        // Both reads give the same object, so the cleanup deletes p1 and p3 only; deleting p2 too
        // would free the first point twice.
        EXPECT_EQ(p1, p2);
        EXPECT_EQ(p1->m_x, 1.0);
        EXPECT_EQ(p1->m_y, 2.0);
        ASSERT_NE(p3, nullptr);
        EXPECT_NE(p3, p1);
        EXPECT_EQ(p3->m_x, 3.0);
        EXPECT_EQ(p3->m_y, 4.0);
        EXPECT_EQ(p4, nullptr);
        delete p1;
        delete p3;
    });
}

// A container (class 1, object 2) with two children (class 3; objects 4, 5)
// whose parent references name the container while it is being written.
const Bytes kContainer = Cat({
    {0xFF, 0xFF, 0x00, 0x00, 0x0E, 0x00}, Ascii("CTestContainer"), // class 1, object 2
    {0x02, 0x00},                                                  // list count 2
    {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestChild"),     // class 3, object 4
    {0x02, 0x00},                                                  // parent: object 2
    {0x07, 0x00, 0x00, 0x00},                                      // value 7
    {0x03, 0x80},                                                  // class 3, object 5
    {0x02, 0x00},                                                  // parent: object 2
    {0x08, 0x00, 0x00, 0x00},                                      // value 8
});

TEST(ArchiveGolden, ChildRefersBackToContainerBeingWritten)
{
    CTestContainer box;
    box.AddChild(7);
    box.AddChild(8);
    // The container must get its index before its contents are written. Otherwise each child's
    // parent pointer would look like a new object and would write the container again, without
    // end.
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &box; });
    EXPECT_EQ(bytes, kContainer);
}

TEST(ArchiveGolden, ChildRefersBackToContainerBeingLoaded)
{
    // The same rule holds on loading: object 2 must be in the table while its children are read,
    // or their parent references could not be resolved.
    ReadBytes(kContainer, [](CArchive& ar) {
        CTestContainer* box = nullptr;
        ar >> box;
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->m_children.GetCount(), 2);
        auto* first = static_cast<CTestChild*>(box->m_children.GetHead());
        auto* second = static_cast<CTestChild*>(box->m_children.GetTail());
        EXPECT_EQ(first->m_pParent, box);
        EXPECT_EQ(second->m_pParent, box);
        EXPECT_EQ(first->m_value, 7);
        EXPECT_EQ(second->m_value, 8);
        // The children are not deleted here, because the container frees them.
        delete box;
    });
}

TEST(ArchiveGolden, OneCounterForClassesAndObjects)
{
    // Point class 1, point 2, empty class 3, empty 4; then references to 2
    // and 4 and a new point of class 1 (index 5) referenced again.
    CTestPoint p1(0, 0), p2(0, 0);
    // Writes no data of its own, so the next tag follows straight after its class name.
    CTestEmpty e;
    const Bytes zeros16(16, 0x00);
    const Bytes expected = Cat({
        {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestPoint"), zeros16,
        {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestEmpty"),
        {0x02, 0x00},
        {0x04, 0x00},
        {0x01, 0x80}, zeros16,
        {0x05, 0x00},
    });
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &p1 << &e << &p1 << &e << &p2 << &p2; });
    EXPECT_EQ(bytes, expected);
}

TEST(ArchiveGolden, ObjectArrayWithEmptySlots)
{
    CTestPoint p(1, 2);
    CObArray array;
    // Leaves null pointers in the slots; slots 0 and 2 are never filled and are written as the
    // null tag 00 00.
    array.SetSize(4);
    array.SetAt(1, &p);
    array.SetAt(3, &p);
    const Bytes expected = Cat({
        {0x04, 0x00},                                                // size 4
        {0x00, 0x00},                                                // empty slot
        {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestPoint"),   // class 1, object 2
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F},
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40},
        {0x00, 0x00},                                                // empty slot
        {0x02, 0x00},                                                // object 2 again
    });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { array.Serialize(ar); }), expected);

    // The array owns what it loads: the second slot's reference to the
    // object of the first is refused; what was read stays for the owner.
    CObArray back;
    EXPECT_EQ(LoadBytes(expected, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException::badIndex);
    // The array gets its announced size before the objects are read, so a load that fails halfway
    // still leaves 4 slots.
    ASSERT_EQ(back.GetSize(), 4);
    EXPECT_EQ(back[0], nullptr);
    ASSERT_NE(back[1], nullptr);
    EXPECT_TRUE(back[1]->IsKindOf(RUNTIME_CLASS(CTestPoint)));
    // The refused slot stays null. An owner who deletes every slot therefore doesn't free the
    // shared point twice.
    EXPECT_EQ(back[3], nullptr);
    delete back[1];
}

TEST(ArchiveGolden, ObjectArrayLoadTakesOnlyWholeObjectsOfItsClass)
{
    // A complete first point: class tag, x = 1.0 and y = 2.0. Placed first after the count it
    // makes class 1 and object 2, which the cases then refer to.
    const Bytes point = Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestPoint"),
                             {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40}});
    struct Case {
        const char* what;
        Bytes bytes;
        // The class that Load demands of the objects in the slots.
        const CRuntimeClass* slotClass;
        int cause; // -1: loads
        // Number of slots after the load. It equals the announced count even when the load fails,
        // as in the third case: 2 slots, of which only the first can hold a point.
        int size;
    };
    // The second point of the first case starts with 0x8001, a new object of class 1, and loads.
    // The third has 0x0002 in that place, the point already read, and is refused.
    const Case cases[] = {
        {"two whole points", Cat({{0x02, 0x00}, point, {0x01, 0x80}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
         RUNTIME_CLASS(CTestPoint), -1, 2},
        {"a point where another class is asked", Cat({{0x01, 0x00}, point}), RUNTIME_CLASS(CTestEmpty),
         CArchiveException::badClass, 1},
        {"a reference to the point read before", Cat({{0x02, 0x00}, point, {0x02, 0x00}}), RUNTIME_CLASS(CTestPoint),
         CArchiveException::badIndex, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObArray back;
        EXPECT_EQ(LoadBytes(c.bytes, [&](CArchive& ar) { back.Load(ar, c.slotClass); }), c.cause);
        // Ends the whole test on a mismatch, not just this case.
        ASSERT_EQ(back.GetSize(), c.size);
        for (int i = 0; i < back.GetSize(); ++i) {
            if (back[i] != nullptr)
                EXPECT_TRUE(back[i]->IsKindOf(c.slotClass));
            // After a failed load the caller owns whatever reached the slots. Deleting a null slot
            // does nothing.
            delete back[i];
        }
    }
}

TEST(ArchiveGolden, ObjectListHeadToTail)
{
    CTestEmpty a, b;
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    // The same object twice: the second time only its index 2 is written. A list loads such a
    // reference, where an object array refuses it.
    list.AddTail(&a);
    const Bytes expected = Cat({
        {0x03, 0x00},
        {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestEmpty"), // class 1, object 2
        {0x01, 0x80},                                              // object 3
        {0x02, 0x00},
    });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { list.Serialize(ar); }), expected);

    ReadBytes(expected, [](CArchive& ar) {
        CObList back;
        // Lives on the stack, which works because the list does not delete its elements.
        CTestEmpty existing;
        back.AddTail(&existing); // loading appends at the tail
        back.Serialize(ar);
        ASSERT_EQ(back.GetCount(), 4);
        POSITION pos = back.GetHeadPosition();
        EXPECT_EQ(back.GetNext(pos), &existing);
        // GetNext returns the element at pos and moves pos on, so the order of these calls is the
        // order in the list.
        CObject* first = back.GetNext(pos);
        CObject* second = back.GetNext(pos);
        // The last element is the first loaded object again, hence only two deletes for three
        // loaded elements.
        EXPECT_EQ(back.GetNext(pos), first);
        EXPECT_NE(first, second);
        delete first;
        delete second;
    });
}

TEST(ArchiveGolden, StringArrayAndList)
{
    // Count 2, then "a" with its length byte, then the empty string as a single zero length. Array
    // and list write the same bytes.
    const Bytes expected{0x02, 0x00, 0x01, 'a', 0x00};
    CStringArray array;
    array.Add("a");
    array.Add("");
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { array.Serialize(ar); }), expected);
    CStringList list;
    list.AddTail("a");
    list.AddTail("");
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { list.Serialize(ar); }), expected);

    ReadBytes(expected, [](CArchive& ar) {
        CStringList back;
        back.Serialize(ar);
        ASSERT_EQ(back.GetCount(), 2);
        EXPECT_EQ(back.GetHead(), "a");
        EXPECT_EQ(back.GetTail(), "");
    });
}

TEST(ArchiveGolden, DWordArrayCountBelowAndAbove65535)
{
    CDWordArray small;
    small.Add(0x11223344);
    small.Add(5);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { small.Serialize(ar); }),
              (Bytes{0x02, 0x00, 0x44, 0x33, 0x22, 0x11, 0x05, 0x00, 0x00, 0x00}));

    // 65534 is the last count that fits the WORD; 65535 takes the long form.
    for (DWORD count : {DWORD(65534), DWORD(65535), DWORD(70000)}) {
        CDWordArray big;
        big.SetSize(int(count));
        // Values of i * 3 grow beyond 16 bits, so the upper bytes of the elements are tested too.
        for (DWORD i = 0; i < count; ++i)
            big[int(i)] = i * 3;
        const Bytes bytes = StoreBytes([&](CArchive& ar) { big.Serialize(ar); });
        // 65535 can't stand in the WORD, because FFFF there announces the DWORD that follows.
        // 70000 is 0x00011170.
        const Bytes prefix = count < 65535 ? Bytes{0xFE, 0xFF}
                             : count == 65535
                                 ? Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}
                                 : Bytes{0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00};
        ASSERT_EQ(bytes.size(), prefix.size() + 4 * size_t(count));
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(prefix.size())), prefix);
        // Offset of the last element. For 65534 elements it is 2 + 4 * 65533 = 262134, and the
        // value there is 65533 * 3 = 0x0002FFF7, stored as F7 FF 02 00.
        const size_t last = prefix.size() + 4 * (size_t(count) - 1);
        const DWORD v = (count - 1) * 3;
        EXPECT_EQ(Bytes(bytes.begin() + long(last), bytes.end()),
                  (Bytes{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}));

        ReadBytes(bytes, [&](CArchive& ar) {
            CDWordArray back;
            back.Serialize(ar);
            ASSERT_EQ(back.GetSize(), int(count));
            EXPECT_EQ(back[int(count) - 1], v);
        });
    }
}

TEST(ArchiveGolden, WordAndByteArrays)
{
    CWordArray words;
    words.Add(0x0102);
    CByteArray bytes;
    bytes.Add(9);
    bytes.Add(8);
    // The WORD 0x0102 is stored as 02 01 behind its count; bytes follow their count without
    // padding.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { words.Serialize(ar); }), (Bytes{0x01, 0x00, 0x02, 0x01}));
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { bytes.Serialize(ar); }), (Bytes{0x02, 0x00, 0x09, 0x08}));
    ReadBytes({0x02, 0x00, 0x09, 0x08}, [](CArchive& ar) {
        CByteArray back;
        back.Serialize(ar);
        ASSERT_EQ(back.GetSize(), 2);
        EXPECT_EQ(back[1], 8);
    });
}

TEST(ArchiveGolden, CountsAsWordOrLongForm)
{
    EXPECT_EQ(StoreBytes([](CArchive& ar) { ar.WriteCount(0xFFFE); }), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(StoreBytes([](CArchive& ar) { ar.WriteCount(0xFFFF); }),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    // The second count proves that the long form used up exactly six bytes: 0x10000 comes from the
    // DWORD, then 5 from the next WORD.
    ReadBytes({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 0x05, 0x00}, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 0x10000u);
        EXPECT_EQ(ar.ReadCount(), 5u);
    });
}

// With more than 0x7FFE indexes in use, references take the long forms:
// WORD 7FFF then DWORD i, or DWORD 80000000 | c for a class.
TEST(ArchiveGolden, BigIndexForms)
{
    constexpr int kEmpties = 0x7FFF; // class 1, objects 2 .. 0x8000
    // The archive knows objects by address, so the vector must keep its elements in place while
    // they are being stored.
    std::vector<CTestEmpty> empties(kEmpties);
    CTestPoint point(0, 0), point2(0, 0);
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (CTestEmpty& e : empties)
            ar << &e;
        ar << &point;          // class 0x8001, object 0x8002
        // Element k has index k + 2, as the class takes 1: 0x7FFD gives 0x7FFF and 0x7FFC gives
        // 0x7FFE. The WORD 7FFF announces the long form and so can't be an index itself.
        ar << &empties[0x7FFD]; // object 0x7FFF: the first in long form
        ar << &empties[0x7FFC]; // object 0x7FFE: still a WORD
        ar << &point2;          // class 0x8001 again, object 0x8003
    });
    // Skips the empties: 16 bytes for the first with its class name, then 2 bytes for each of the
    // other 32766, which is 65548.
    size_t at = 6 + 10 + 2 * size_t(kEmpties - 1);
    ASSERT_GE(bytes.size(), at);
    // The second empty object is just the tag 0x8001, a new object of class 1; the offset above
    // relies on this.
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 18), (Bytes{0x01, 0x80}));
    const Bytes tail(bytes.begin() + long(at), bytes.end());
    const Bytes zeros16(16, 0x00);
    // A new class is written in full however high its index is. The last tag is 7FFF and then
    // 0x80008001, the class bit joined with class index 0x8001.
    const Bytes expected = Cat({
        {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, Ascii("CTestPoint"), zeros16,
        {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00},
        {0xFE, 0x7F},
        {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80}, zeros16,
    });
    EXPECT_EQ(tail, expected);

    ReadBytes(bytes, [&](CArchive& ar) {
        std::vector<CObject*> loaded;
        // Four more than the empties: the point, the two references and the second point.
        for (int i = 0; i < kEmpties + 4; ++i) {
            CObject* p = nullptr;
            ar >> p;
            loaded.push_back(p);
        }
        EXPECT_EQ(loaded[size_t(kEmpties) + 1], loaded[0x7FFD]);
        EXPECT_EQ(loaded[size_t(kEmpties) + 2], loaded[0x7FFC]);
        EXPECT_TRUE(loaded[size_t(kEmpties) + 3]->IsKindOf(RUNTIME_CLASS(CTestPoint)));
        EXPECT_EQ(ar.GetBytesRemaining(), 0u);
        // The entries at kEmpties + 1 and + 2 are references to empties deleted in this loop, so
        // only the two points remain to be deleted after it.
        for (int i = 0; i < kEmpties; ++i)
            delete loaded[size_t(i)];
        delete loaded[size_t(kEmpties)];
        delete loaded[size_t(kEmpties) + 3];
    });
}

TEST(ArchiveGolden, PointsAndRectsInPlace)
{
    // Points and rectangles are plain values: no tag, no class name and no index, only four bytes
    // per coordinate in the order x, y and left, top, right, bottom.
    const Bytes bytes = StoreBytes([](CArchive& ar) { ar << CPoint(1, -1) << CRect(1, 2, 3, 4); });
    EXPECT_EQ(bytes, (Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
}

} // namespace
