/*
 * Checks the array and list classes and the run-time class information. The arrays and lists are
 * driven through mixed edits and compared by contents, size and position, including indexes out of
 * range. The last test relies on the classes of TestObjects.h, which differ in whether they can be
 * created and serialized by their run-time class.
 */
#include "AfxCore.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

namespace {

TEST(CArray, GrowInsertRemove)
{
    CDWordArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.Add(1), 0);
    EXPECT_EQ(a.Add(2), 1);
    // The array has 2 elements; setting index 4 makes it 5 long, with the slots 2 and 3 added in
    // between.
    a.SetAtGrow(4, 5);
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[2], 0u); // new slots are zero
    EXPECT_EQ(a.GetUpperBound(), 4);
    // Puts two nines before index 1: 1, 2, 0, 0, 5 becomes 1, 9, 9, 2, 0, 0, 5. The old element 1
    // is then at 3, and RemoveAt(1, 2) brings the former state back.
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[1], 9u);
    EXPECT_EQ(a[3], 2u);
    a.RemoveAt(1, 2);
    EXPECT_EQ(a[1], 2u);
    a[0] = 7;
    EXPECT_EQ(a.GetAt(0), 7u);
    CDWordArray b;
    b.Copy(a);
    // Append answers the index of the first element added, which is the old size of 5.
    EXPECT_EQ(b.Append(a), 5);
    EXPECT_EQ(b.GetSize(), 10);
    b.InsertAt(0, &a);
    EXPECT_EQ(b.GetSize(), 15);
    b.RemoveAll();
    EXPECT_EQ(b.GetSize(), 0);
}

TEST(CArray, BadIndexesTouchNothing)
{
    CDWordArray a;
    a.Add(1);
    EXPECT_EQ(a.GetAt(5), 0u);
    EXPECT_EQ(a.GetAt(-1), 0u);
    a.SetAt(3, 9);
    // The range reaches beyond the single element, so nothing is removed, not even the part that
    // exists.
    a.RemoveAt(0, 2);
    EXPECT_EQ(a.GetSize(), 1);
    // ElementAt hands out a reference and so has no harmless value to answer, as GetAt does with
    // 0; it throws instead.
    EXPECT_THROW(a.ElementAt(1), std::out_of_range);
    CStringList empty;
    EXPECT_EQ(empty.RemoveHead(), "");
    EXPECT_EQ(empty.RemoveTail(), "");
}

TEST(CArray, PointerArraysStartNull)
{
    CObArray o;
    o.SetSize(3);
    EXPECT_EQ(o[2], nullptr);
    CPtrArray p;
    int x = 0;
    p.Add(&x);
    EXPECT_EQ(p[0], &x);
    CStringArray s;
    s.SetSize(2);
    s[1] = "b";
    EXPECT_EQ(s[0], "");
    EXPECT_EQ(s.GetAt(1), "b");
}

TEST(CList, PositionsWalkBothWays)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // The position stays with its element while others are inserted around it, as the later Find
    // and SetAt calls show.
    const POSITION c = list.AddTail("c");
    list.InsertBefore(c, "b2");
    list.InsertAfter(c, "d");
    ASSERT_EQ(list.GetCount(), 5);
    CString forward;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        forward += list.GetNext(pos);
    EXPECT_EQ(forward, "abb2cd");
    CString backward;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backward += list.GetPrev(pos);
    EXPECT_EQ(backward, "dcb2ba");

    EXPECT_EQ(list.Find("c"), c);
    EXPECT_EQ(list.Find("zz"), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(1)), "b");
    EXPECT_EQ(list.FindIndex(5), nullptr);
    list.SetAt(c, "C");
    list.RemoveAt(list.Find("b2"));
    EXPECT_EQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.RemoveTail(), "d");
    EXPECT_EQ(list.GetHead(), "b");
    EXPECT_EQ(list.GetTail(), "C");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(CList, ObjectListFindsFromAPositionAndAppendsLists)
{
    // The lists hold pointers, so one object can stand in a list twice; these live on the stack
    // and must not be deleted through a list.
    CTestEmpty a, b;
    CObList list;
    list.AddTail(&a);
    const POSITION second = list.AddTail(&b);
    list.AddTail(&a);
    const POSITION first = list.Find(&a);
    // The search starts after the given position, so it passes over the first entry and finds the
    // other one of the same object at the tail.
    EXPECT_EQ(list.Find(&a, first), list.GetTailPosition());
    EXPECT_EQ(list.Find(&b, second), nullptr);
    CObList other;
    other.AddTail(&list); // the list overload, not the object one
    EXPECT_EQ(other.GetCount(), 3);
    other.AddHead(&list);
    EXPECT_EQ(other.GetCount(), 6);
    EXPECT_EQ(other.GetHead(), &a);
    CPtrList ptrs;
    ptrs.AddTail(&a);
    EXPECT_EQ(ptrs.GetHead(), &a);
}

TEST(CRuntimeClass, KindTestsAndRegistryByName)
{
    CTestPoint p;
    EXPECT_TRUE(p.IsKindOf(RUNTIME_CLASS(CTestPoint)));
    EXPECT_TRUE(p.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(p.IsKindOf(RUNTIME_CLASS(CTestEmpty)));
    EXPECT_TRUE(p.IsSerializable());

    CRuntimeClass* cls = CRuntimeClass::FromName("CTestPoint");
    ASSERT_EQ(cls, RUNTIME_CLASS(CTestPoint));
    EXPECT_STREQ(cls->m_lpszClassName, "CTestPoint");
    EXPECT_EQ(cls->m_nObjectSize, int(sizeof(CTestPoint)));
    EXPECT_EQ(cls->m_wSchema, 0u);
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName("ctestpoint"), nullptr); // names are case-sensitive
    EXPECT_EQ(CRuntimeClass::FromName("CObList"), RUNTIME_CLASS(CObList));

    CObject* made = cls->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), cls);
    // CreateObject gives a new object that the caller owns.
    delete made;

    CTestDynamic d;
    EXPECT_FALSE(d.IsSerializable());
    // A class can have run-time information without being creatable; the answer is then null, not
    // an exception.
    EXPECT_EQ(RUNTIME_CLASS(CTestDynamic)->CreateObject(), nullptr);
    CObject* created = RUNTIME_CLASS(CTestCreatable)->CreateObject();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CTestPoint)));
    // CTestCreatable is a kind of CTestPoint, which is serializable, but it does not take that
    // over from its base.
    EXPECT_FALSE(created->IsSerializable());
    delete created;

    CArchiveException e(CArchiveException::badClass);
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
    char text[80];
    EXPECT_TRUE(e.GetErrorMessage(text, sizeof text));
}

} // namespace
