// The archive records of points, rectangles and vertex lists, against bytes
// written by hand from the archive format.

#include "CDoubleRect.h"
#include "CPolygonBase.h"
#include "GoldenBytes.h"

#include <gtest/gtest.h>

namespace {
// IEEE 754 doubles, little-endian, written out by hand.
const Bytes k0 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// The sign and exponent are in the last two bytes, as the lowest byte comes first: 1.0 is 0x3FF0
// followed by zeros, and so ends in F0 3F.
const Bytes k1 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
const Bytes k2 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40};
const Bytes k3 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40};
const Bytes k4 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x40};
const Bytes kMinusHalf = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0xBF};
// 8.5 is 1.0625 times 2 to the power 3: exponent 1023 + 3 = 0x402, fraction 1/16 = 0x1, so the top
// bytes are 0x4021.
const Bytes k8_5 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0x40};
const Bytes k11 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x26, 0x40};

// Storing and loading are each checked against the hand-written bytes, not against each other, so
// a mistake made the same way in both still shows. Stored in place, a point has no class tag, just
// 16 bytes.
TEST(GeometryRecord, PointInPlaceIsTwoDoubles)
{
    const Bytes golden = Cat({k1, kMinusHalf});
    CDoublePoint p(1.0, -0.5);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { p.Serialize(ar); }), golden);

    CDoublePoint loaded;
    EXPECT_EQ(LoadBytes(golden, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    EXPECT_EQ(loaded, p);
}

TEST(GeometryRecord, RectInPlaceIsLeftTopRightBottom)
{
    // Four different values, so that two sides swapped in the record would be noticed.
    const Bytes golden = Cat({k0, kMinusHalf, k8_5, k11});
    CDoubleRect r(0.0, -0.5, 8.5, 11.0);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { r.Serialize(ar); }), golden);

    // Starts with 9 on each side, a value the record does not hold, so a side that loading left
    // alone would fail the comparison.
    CDoubleRect loaded(9, 9, 9, 9);
    EXPECT_EQ(LoadBytes(golden, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    EXPECT_EQ(loaded, r);
}

// The worked example of the archive format: one point twice, a second point,
// a null pointer.
TEST(GeometryRecord, PointAsObjectWithClassTagAndBackReference)
{
    // The tag is FFFF, the schema, the name's length (0x000C = 12) and the name. Classes and
    // objects share one numbering: the class takes 1, the first point 2, the second point 3. Hence
    // 0x0002 refers back to the first point, and 0x8001 is class 1 with the top bit set to
    // announce a new object.
    const Bytes golden = Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00, 0x43, 0x44, 0x6F, 0x75, 0x62, 0x6C, 0x65, 0x50,
                                0x6F, 0x69, 0x6E, 0x74}, // new class, schema 0, "CDoublePoint"
                               k1, k2,                   // object 2: (1, 2)
                               {0x02, 0x00},             // object 2 again
                               {0x01, 0x80},             // new object of class 1
                               k3, k4,                   // object 3: (3, 4)
                               {0x00, 0x00}});           // null
    CDoublePoint first(1.0, 2.0);
    CDoublePoint second(3.0, 4.0);
    // The same address is stored twice on purpose: the archive knows an object by its pointer, and
    // the second time writes only its number.
    const Bytes written = StoreBytes([&](CArchive& ar) {
        ar << static_cast<const CObject*>(&first) << static_cast<const CObject*>(&first)
           << static_cast<const CObject*>(&second) << static_cast<const CObject*>(nullptr);
    });
    EXPECT_EQ(written, golden);

    CDoublePoint* a = nullptr;
    CDoublePoint* b = nullptr;
    CDoublePoint* c = nullptr;
    CDoublePoint* d = nullptr;
    EXPECT_EQ(LoadBytes(golden, [&](CArchive& ar) { ar >> a >> b >> c >> d; }), -1);
    ASSERT_NE(a, nullptr);
    // Compares the pointers, not the values: a back reference must give the object already loaded
    // and not a copy.
    EXPECT_EQ(a, b);
    EXPECT_EQ(*a, first);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(*c, second);
    EXPECT_EQ(d, nullptr);
    // Loading made two objects, and the caller owns them. As b is the same object as a, deleting
    // it too would free it twice.
    delete a;
    delete c;
}

TEST(GeometryRecord, PolygonIsCountThenVertices)
{
    const Bytes golden = Cat({{0x02, 0x00, 0x00, 0x00}, k1, k2, k3, k4});
    CPolygonBase list(2);
    list.SetPoint(CDoublePoint(1, 2), 0);
    list.SetPoint(CDoublePoint(3, 4), 1);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { list.Serialize(ar); }), golden);

    // Begins with more vertices than the record has, so loading must also bring the count down
    // from 7 to 2.
    CPolygonBase loaded(7);
    EXPECT_EQ(LoadBytes(golden, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    // Stops the test when the count is wrong, before vertices that may not exist are read.
    ASSERT_EQ(loaded.count, 2);
    EXPECT_EQ(loaded.GetPoint(0), CDoublePoint(1, 2));
    EXPECT_EQ(loaded.GetPoint(1), CDoublePoint(3, 4));
}

TEST(GeometryRecord, EmptyPolygonIsACountOfZero)
{
    const Bytes golden = {0x00, 0x00, 0x00, 0x00};
    CPolygonBase empty;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { empty.Serialize(ar); }), golden);

    // Loading a count of zero must drop the five vertices held before and leave a null pointer,
    // not an empty allocation.
    CPolygonBase loaded(5);
    EXPECT_EQ(LoadBytes(golden, [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    EXPECT_EQ(loaded.count, 0);
    EXPECT_EQ(loaded.points, nullptr);
}

// A damaged list is refused before anything is allocated for it, and the list
// being loaded keeps what it held.
TEST(GeometryRecord, DamagedPolygonCountsAreRefused)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // The cause tells the two kinds of damage apart: a negative count can never be right and is
    // generic, while a count the bytes cannot fill is endOfFile. 0x7FFFFFFF vertices of 16 bytes
    // would need about 34 GB, with a single vertex present; the third case needs 32 bytes and has
    // 24.
    const Case cases[] = {
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, CArchiveException::generic},
        {"count beyond the bytes", Cat({{0xFF, 0xFF, 0xFF, 0x7F}, k1, k2}), CArchiveException::endOfFile},
        {"one vertex short", Cat({{0x02, 0x00, 0x00, 0x00}, k1, k2, k3}), CArchiveException::endOfFile},
        {"truncated count", {0x02, 0x00}, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, holding one known vertex that must still be there after the
        // refusal.
        CPolygonBase loaded(1);
        loaded.SetPoint(CDoublePoint(7, 8), 0);
        EXPECT_EQ(LoadBytes(c.bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), c.cause) << c.what;
        ASSERT_EQ(loaded.count, 1) << c.what;
        EXPECT_EQ(loaded.GetPoint(0), CDoublePoint(7, 8)) << c.what;
    }
}

// A stored number is one the drawing can use: nearer 0 than one device unit
// at the largest zoom (a denormal, 1e-300) it reads as 0, so a page or frame
// of that size is empty; beyond the bound or not finite it marks a damaged
// file.
TEST(GeometryRecord, RectSidesTooNearZeroToDrawReadAsZero)
{
    const Bytes kDenormal = {0xA6, 0x07, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00};      // 2.6e-318
    const Bytes kTiny = {0x59, 0xF3, 0xF8, 0xC2, 0x1F, 0x6E, 0xA5, 0x01};          // 1e-300
    const Bytes kMinusTiny = {0x59, 0xF3, 0xF8, 0xC2, 0x1F, 0x6E, 0xA5, 0x81};     // -1e-300
    const Bytes kSmall = {0xF1, 0x68, 0xE3, 0x88, 0xB5, 0xF8, 0xE4, 0x3E};         // 1e-5
    const Bytes kBound = {0x00, 0x00, 0x00, 0x00, 0x80, 0x84, 0x2E, 0x41};         // 1e6
    const Bytes kBeyond = {0x00, 0x00, 0x00, 0x00, 0x60, 0xE3, 0x36, 0x41};        // 1.5e6
    const Bytes kNaN = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F};

    CDoubleRect loaded(9, 9, 9, 9);
    // One side is exactly 0 and the others are too small, of either sign and denormal or not; all
    // must come out as 0.
    EXPECT_EQ(LoadBytes(Cat({kMinusTiny, k0, kDenormal, kTiny}), [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    EXPECT_EQ(loaded, CDoubleRect(0, 0, 0, 0));
    EXPECT_TRUE(loaded.Width() <= 0 && loaded.Height() <= 0);
    // The two values that must survive: 1e-5 is small but not rounded away, and 1e6, the bound
    // itself, is still accepted.
    EXPECT_EQ(LoadBytes(Cat({k0, k0, kSmall, kBound}), [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    EXPECT_EQ(loaded, CDoubleRect(0, 0, 1e-5, 1e6));
    CDoublePoint point;
    // Each coordinate is judged by itself: the first becomes 0 and the second keeps its 8.5.
    EXPECT_EQ(LoadBytes(Cat({kDenormal, k8_5}), [&](CArchive& ar) { point.Serialize(ar); }), -1);
    EXPECT_EQ(point, CDoublePoint(0, 8.5));
    // The good coordinate comes first, so the refusal must come from the second one.
    for (const Bytes& damaged : {kBeyond, kNaN})
        EXPECT_EQ(LoadBytes(Cat({k0, damaged}), [&](CArchive& ar) { point.Serialize(ar); }), CArchiveException::generic);
}

TEST(GeometryRecord, PointTruncatedAtEveryOffsetIsEndOfFile)
{
    const Bytes golden = Cat({k1, k2});
    // Cuts of 0 to 15 bytes. At 8 the first number is whole and the second missing altogether,
    // which must fail just like a cut inside a number.
    for (size_t n = 0; n < golden.size(); ++n) {
        const Bytes cut(golden.begin(), golden.begin() + long(n));
        CDoublePoint p;
        EXPECT_EQ(LoadBytes(cut, [&](CArchive& ar) { p.Serialize(ar); }), CArchiveException::endOfFile) << n;
    }
}

// Loading through a pointer finds the class by the name in the tag and creates the object from it,
// so each class needs its registered name and a create function. The schema is part of the stored
// tag, as in the golden bytes above, so changing it would change the files.
TEST(GeometryRecord, ClassesAreRegisteredWithSchemaZero)
{
    for (const char* name : {"CDoublePoint", "CDoubleRect", "CPolygonBase"}) {
        const CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(pClass, nullptr) << name;
        EXPECT_EQ(pClass->m_wSchema, 0u) << name;
        EXPECT_NE(pClass->m_pfnCreateObject, nullptr) << name;
    }
}
}
