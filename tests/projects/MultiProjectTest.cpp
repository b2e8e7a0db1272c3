// Multi-page projects: the page list, page switching through "Temp", page
// removal, copies and the record.

#include "CBannerProject.h"
#include "CMultiProject.h"
#include "CPaperStyle1.h"
#include "CSignProject.h"
#include "Profile.h"
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A multi-page project with plain pages, the last one current.
std::unique_ptr<CMultiProject> MakeProject(int pages)
{
    auto project = std::make_unique<CMultiProject>();
    // AddPage makes the added page current, so three pages leave index 2 current. Tests that need
    // another page must switch explicitly.
    for (int i = 0; i < pages; ++i)
        project->AddPage(new CProject);
    return project;
}

// A leaf bound to "YourName" on the page.
TestLeaf* AddNameField(CProject* page)
{
    auto* leaf = new TestLeaf;
    // The key is also the entry name under "Temp", so fields on different pages with this key
    // share one text.
    leaf->GetFieldInfo().m_strKey = "YourName";
    page->AddElement(leaf);
    return leaf;
}

// The "Temp" section outlives a project, so a text stored by one test could fill a field in the
// next. A null key removes the whole section, before and after each test.
class MultiProject : public ::testing::Test {
protected:
    void SetUp() override { WriteProfileString("Temp", nullptr, nullptr); }
    void TearDown() override { WriteProfileString("Temp", nullptr, nullptr); }
};

// The record of a page with default attributes, no elements and the reset
// paper style; the page is object selfIndex.
Golden& PageRecord(Golden& g, unsigned selfIndex, bool newStyleClass, unsigned styleClass)
{
    // The element part comes first, then the project part, then the paper style, in the order the
    // archive writes them.
    DefaultElementRecord(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 0x8);
    // A plain page is its own current page. It already has its object number when this member is
    // written, so a reference is enough and the caller must supply that number.
    g.Word(0).Str("").Str("").Str("").Ref(selfIndex);
    // An MFC archive spells out a class name once and afterwards refers to the class by number.
    // With newStyleClass set, styleClass is not used.
    if (newStyleClass)
        g.NewClass("CPaperStyle1");
    else
        g.OldClass(styleClass);
    ResetPaperStyleRecord(g);
    return g;
}

// A new multi-page project of three plain pages, the last one current:
// 1 CMultiProject, 2 the project, 3 CProject, 4 page 2 (written first, as
// the current page), 5 CPaperStyle1, 6 its style, 7 the project's style,
// 8 page 0, 9 its style, 10 page 1, 11 its style.
Bytes ThreePageRecord()
{
    // Classes and objects share one counter starting at 1, and a class gets its number just before
    // its first object. Nulls and references use up no number, so adding an object here shifts the
    // later numbers.
    Golden g;
    g.NewClass("CMultiProject");
    DefaultElementRecord(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 0x8);
    g.Word(0).Str("").Str("").Str("");
    // The current page precedes the page list, so page 2 is written in full here and takes number
    // 4 ahead of pages 0 and 1.
    g.NewClass("CProject");
    PageRecord(g, 4, true, 0);
    // This is the project's own style. Its class is known from the page before it, so no name is
    // written.
    g.OldClass(5);
    ResetPaperStyleRecord(g);
    // The whole array is stored, unused slots included: two new pages, one reference and seven
    // nulls make ten.
    g.Word(10);  // ten entries
    g.OldClass(3);
    PageRecord(g, 8, false, 5);
    g.OldClass(3);
    PageRecord(g, 10, false, 5);
    // Page 2 is already in the archive, so its slot holds just the number.
    g.Ref(4);
    for (int i = 0; i < 7; ++i)
        g.Null();
    // The page count follows the array, because the ten entries alone do not say how many are
    // pages.
    g.Dword(3);
    return g.bytes();
}

// The head of a multi-page project's record up to its current page.
Golden& MultiHead(Golden& g)
{
    // A caller continues with the current page, the project's style, the array with its size, and
    // the count. The next free number is 3, so a CProject named next becomes class 3 and its
    // object 4.
    g.NewClass("CMultiProject");  // class 1, object 2
    DefaultElementRecord(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 0x8);
    g.Word(0).Str("").Str("").Str("");
    return g;
}

// The result is -1 on success and otherwise the cause of the archive exception. The pointer is
// cleared first, so a failed load can be told from a finished one.
int LoadProject(const Bytes& bytes, CProject** loaded)
{
    *loaded = nullptr;
    return LoadBytes(bytes, [&](CArchive& ar) { ar >> *loaded; });
}

}  // namespace

TEST_F(MultiProject, NewProjectHasTenEmptyEntriesAndNoPage)
{
    CMultiProject project;
    EXPECT_EQ(0, project.GetPageCount());
    // The array size and the page count are separate numbers: ten slots exist before the first
    // page does.
    EXPECT_EQ(10, project.m_arPages.GetSize());
    // Without pages the project stands in as its own current page, so the answer is not null.
    EXPECT_EQ(&project, project.GetCurrentPage());
    EXPECT_TRUE(project.IsMultiPage());
    EXPECT_EQ(CString("Project"), project.GetTypeName());
    EXPECT_FALSE(project.IsValidPageIndex(0));
    EXPECT_EQ(nullptr, project.GetPage(0));
    EXPECT_FALSE(project.GoToPage(0));
}

TEST_F(MultiProject, AddingAPageMakesItCurrentAndTheArrayGrowsPastTen)
{
    // Ten pages fill the slots exactly, so the array has not grown yet.
    auto project = MakeProject(10);
    EXPECT_EQ(10, project->m_arPages.GetSize());
    EXPECT_EQ(9, project->GetCurrentPageIndex());
    // The eleventh page is the first one without a slot, and the array grows by one entry.
    auto* eleventh = new CProject;
    EXPECT_TRUE(project->AddPage(eleventh));
    EXPECT_EQ(11, project->GetPageCount());
    EXPECT_EQ(11, project->m_arPages.GetSize());
    EXPECT_EQ(eleventh, project->GetCurrentPage());
    EXPECT_EQ(10, project->FindPage(eleventh));
    // A page cannot be added twice, nor the project to itself.
    EXPECT_FALSE(project->AddPage(eleventh));
    EXPECT_FALSE(project->AddPage(project.get()));
    EXPECT_FALSE(project->AddPage(nullptr));
    // The three refused calls left the count alone.
    EXPECT_EQ(11, project->GetPageCount());
}

TEST_F(MultiProject, PageInterfaceAnswers)
{
    auto project = MakeProject(1);
    // Going to the first page and stepping both need a second page, as the same questions after
    // the next AddPage show.
    EXPECT_FALSE(project->CanGoFirstPage());
    EXPECT_FALSE(project->CanStepPages());
    EXPECT_TRUE(project->CanAddPage());
    // The answer is TRUE for a single page too; the refusal to remove the last one comes from
    // DeletePage.
    EXPECT_TRUE(project->CanRemovePage());
    EXPECT_FALSE(project->IsPageRemovalBlocked());
    project->AddPage(new CProject);
    EXPECT_TRUE(project->CanGoFirstPage());
    EXPECT_TRUE(project->CanStepPages());
    // With two pages, -1 and 2 are the nearest indexes outside the range, and index 1 is current.
    for (int index : {-1, 0, 1, 2}) {
        // Comparing with FALSE turns the BOOL into a bool, so any nonzero answer counts as true.
        EXPECT_EQ(index == 0 || index == 1, project->IsValidPageIndex(index) != FALSE) << index;
        EXPECT_EQ(index == 1, project->IsCurrentPage(index) != FALSE) << index;
    }
    EXPECT_EQ(nullptr, project->GetPage(2));
    EXPECT_EQ(nullptr, project->GetPage(-1));
}

TEST_F(MultiProject, GoingToAPageThatIsNoneChangesNothing)
{
    auto project = MakeProject(3);
    CProject* current = project->GetCurrentPage();
    // Index 3 is inside the ten-slot array but past the count, so the limit must be the number of
    // pages. Index 100 is past both.
    for (int index : {-1, 3, 100}) {
        EXPECT_FALSE(project->GoToPage(index)) << index;
        EXPECT_EQ(current, project->GetCurrentPage()) << index;
    }
    EXPECT_TRUE(project->GoToPage(0));
    EXPECT_EQ(project->GetPage(0), project->GetCurrentPage());
}

TEST_F(MultiProject, SetCurrentPageTakesOnlyItsOwnPages)
{
    auto project = MakeProject(3);
    project->SetCurrentPage(project->GetPage(1));
    EXPECT_EQ(1, project->GetCurrentPageIndex());
    // The stranger lives on the stack and is in no list. If it became current, the project would
    // point at an object it does not hold.
    CProject stranger;
    project->SetCurrentPage(&stranger);
    EXPECT_EQ(1, project->GetCurrentPageIndex());
    project->SetCurrentPage(nullptr);
    EXPECT_EQ(1, project->GetCurrentPageIndex());
}

TEST_F(MultiProject, TypeNameFollowsTheCurrentPage)
{
    CMultiProject project;
    project.AddPage(new CBannerProject);
    project.AddPage(new CSignProject);
    // The sign was added last and is therefore current; no GoToPage was needed for its name.
    EXPECT_EQ(CString("Advertisement/Sign"), project.GetTypeName());
    project.GoToPage(0);
    EXPECT_EQ(CString("Banner"), project.GetTypeName());
}

TEST_F(MultiProject, FieldTextsTravelThroughTempOnEveryPageSwitch)
{
    auto project = MakeProject(2);
    TestLeaf* first = AddNameField(project->GetPage(0));
    TestLeaf* second = AddNameField(project->GetPage(1));
    // The texts are set after both pages were added, so no page switch has mixed them yet. Page 1
    // is current.
    first->SetText("Ann");
    second->SetText("Bob");

    // Leaving page 1 stores its "Bob" under "Temp", and entering page 0 reads it back over "Ann".
    // Storing must come before filling, or the old text would win.
    ASSERT_TRUE(project->GoToPage(0));
    EXPECT_EQ(CString("Bob"), GetProfileText("Temp", "YourName", "none"));
    EXPECT_EQ(CString("Bob"), first->GetText());

    // The way back proves the other direction: the edited page 0 supplies "Cy" and page 1 loses
    // "Bob".
    first->SetText("Cy");
    ASSERT_TRUE(project->GoToPage(1));
    EXPECT_EQ(CString("Cy"), GetProfileText("Temp", "YourName", "none"));
    EXPECT_EQ(CString("Cy"), second->GetText());
}

TEST_F(MultiProject, DeletingAPageGoesToItsSuccessor)
{
    auto project = MakeProject(5);
    // The pointer is taken before the deletion because the pages behind the removed one move down,
    // here from index 3 to 2.
    CProject* third = project->GetPage(3);
    EXPECT_TRUE(project->DeletePage(project->GetPage(2)));
    EXPECT_EQ(4, project->GetPageCount());
    // Page 4 was current before, so the successor becomes current even when another page was
    // deleted.
    EXPECT_EQ(third, project->GetCurrentPage());
    EXPECT_EQ(2, project->GetCurrentPageIndex());
    // Four pages remain at indexes 0 to 3. The vacated slot is cleared and the array keeps its ten
    // entries.
    EXPECT_EQ(nullptr, project->m_arPages.GetAt(4));
    EXPECT_EQ(10, project->m_arPages.GetSize());

    CProject* newLast = project->GetPage(2);
    // Index 3 is now the last page and has no successor, so the page before it, at index 2,
    // becomes current.
    EXPECT_TRUE(project->DeletePage(project->GetPage(3)));
    EXPECT_EQ(3, project->GetPageCount());
    EXPECT_EQ(newLast, project->GetCurrentPage());
    EXPECT_EQ(2, project->GetCurrentPageIndex());
}

TEST_F(MultiProject, DeletingAPageStoresItsFieldTextsFirst)
{
    auto project = MakeProject(2);
    TestLeaf* first = AddNameField(project->GetPage(0));
    TestLeaf* second = AddNameField(project->GetPage(1));
    first->SetText("Ann");
    second->SetText("Dee");
    // "Dee" must reach "Temp" before its page goes, since the remaining page is filled from there
    // and would otherwise keep "Ann".
    EXPECT_TRUE(project->DeletePage(project->GetPage(1)));
    EXPECT_EQ(CString("Dee"), GetProfileText("Temp", "YourName", "none"));
    EXPECT_EQ(CString("Dee"), first->GetText());
}

TEST_F(MultiProject, RemovingTheOnlyPageOrAStrangerIsRefused)
{
    auto project = MakeProject(1);
    CProject* only = project->GetPage(0);
    EXPECT_FALSE(project->DeletePage(only));
    EXPECT_EQ(1, project->GetPageCount());
    EXPECT_EQ(only, project->GetCurrentPage());

    // A second page rules out the only-page refusal, so the next two calls fail because of their
    // arguments.
    project->AddPage(new CProject);
    CProject stranger;
    EXPECT_FALSE(project->DeletePage(&stranger));
    EXPECT_FALSE(project->DeletePage(nullptr));
    EXPECT_EQ(2, project->GetPageCount());
    EXPECT_EQ(1, project->GetCurrentPageIndex());
}

TEST_F(MultiProject, AppendPageCopyStoresAClone)
{
    auto project = MakeProject(1);
    // This page stays on the stack and is never listed; the project receives the clone.
    CProject page;
    page.AddElement(new TestLeaf);
    EXPECT_TRUE(project->AppendPageCopy(&page));
    EXPECT_EQ(2, project->GetPageCount());
    CProject* copy = project->GetCurrentPage();
    EXPECT_NE(&page, copy);
    // One element on each side shows that the leaf was copied and not moved out of the source
    // page.
    EXPECT_EQ(1, copy->GetElementCount());
    EXPECT_EQ(1, page.GetElementCount());
    EXPECT_FALSE(project->AppendPageCopy(nullptr));
}

TEST_F(MultiProject, CopyHasTheCloneOfTheCurrentPageAndExactlyItsPages)
{
    auto project = MakeProject(3);
    // The middle page is made current, so a copy that simply took the last page would be noticed.
    project->GoToPage(1);
    std::unique_ptr<CMultiProject> copy(static_cast<CMultiProject*>(project->Clone()));
    EXPECT_EQ(RUNTIME_CLASS(CMultiProject), copy->GetRuntimeClass());
    EXPECT_EQ(3, copy->GetPageCount());
    // The copy's array has exactly as many slots as pages, 3, while the original keeps its 10.
    EXPECT_EQ(3, copy->m_arPages.GetSize());
    EXPECT_EQ(1, copy->GetCurrentPageIndex());
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(project->GetPage(i), copy->GetPage(i)) << i;
    // The current page must be the very object in the copy's list. A separate clone would leave
    // edits outside the pages.
    EXPECT_EQ(copy->GetPage(1), copy->GetCurrentPage());

    CMultiProject empty;
    std::unique_ptr<CMultiProject> emptyCopy(static_cast<CMultiProject*>(empty.Clone()));
    // The self-reference of an empty project must lead to the copy and not back to the original.
    EXPECT_EQ(emptyCopy.get(), emptyCopy->GetCurrentPage());
    EXPECT_EQ(0, emptyCopy->GetPageCount());
}

TEST_F(MultiProject, FindElementAsksThePagesOnly)
{
    auto project = MakeProject(2);
    TestLeaf* leaf = AddNameField(project->GetPage(1));
    // A lambda without captures can serve as a plain callback, so the wanted element travels
    // through the data pointer.
    auto isLeaf = [](CPageElement* element, void* data) -> BOOL { return element == data; };
    EXPECT_EQ(leaf, project->FindElement(isLeaf, leaf, TRUE));
    // The project is not offered to the callback, so searching for it finds nothing, whereas a
    // page itself can match.
    EXPECT_EQ(nullptr, project->FindElement(isLeaf, project.get(), TRUE));
    EXPECT_EQ(project->GetPage(0), project->FindElement(isLeaf, project->GetPage(0), FALSE));
}

TEST_F(MultiProject, ThreePageRecordHasTheGoldenBytes)
{
    auto project = MakeProject(3);
    // The cast to CObject selects the archive operator that writes the class and object numbers
    // along with the data.
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(project.get()); });
    EXPECT_EQ(ThreePageRecord(), bytes);
}

TEST_F(MultiProject, ThreePageRecordReadsBackEqual)
{
    CProject* loaded = nullptr;
    ASSERT_EQ(-1, LoadProject(ThreePageRecord(), &loaded));
    std::unique_ptr<CProject> owner(loaded);
    ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CMultiProject)));
    auto* multi = static_cast<CMultiProject*>(loaded);
    EXPECT_EQ(3, multi->GetPageCount());
    // The size comes from the stored ten entries, not from the three pages.
    EXPECT_EQ(10, multi->m_arPages.GetSize());
    // The record names object 4 both as current page and in slot 2, so both lead to the same page.
    EXPECT_EQ(2, multi->GetCurrentPageIndex());
    for (int i = 0; i < 3; ++i) {
        CProject* page = multi->GetPage(i);
        ASSERT_NE(nullptr, page) << i;
        // Each page's reference to its own number must come back as a pointer to itself.
        EXPECT_EQ(page, page->GetCurrentPage()) << i;
        EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), page->GetPageRect()) << i;
    }
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(nullptr, multi->m_arPages.GetAt(i)) << i;
    // Storing once more also checks the style contents and the sharing of objects, which the
    // checks above do not reach.
    Bytes again = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(loaded); });
    EXPECT_EQ(ThreePageRecord(), again);
}

TEST_F(MultiProject, APageCountLargerThanTheArrayIsABadFormat)
{
    Golden g;
    MultiHead(g).Ref(2).Null();  // itself as current page, no paper style
    // The array has no entries while the count claims five pages, so pages 0 to 4 would have no
    // slots.
    g.Word(0).Dword(5);
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::generic, LoadProject(g.bytes(), &loaded));
    EXPECT_EQ(nullptr, loaded);
}

TEST_F(MultiProject, ANegativePageCountIsABadFormat)
{
    Golden g;
    MultiHead(g).Ref(2).Null();
    // As a signed 32-bit number this is -1, which a test against the array size alone would let
    // through.
    g.Word(0).Dword(0xFFFFFFFF);
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::generic, LoadProject(g.bytes(), &loaded));
}

TEST_F(MultiProject, ACurrentPageOutsideThePageListIsABadFormat)
{
    // The current page is read whole but the list holds no page.
    Golden g;
    MultiHead(g);
    g.NewClass("CProject");  // class 3, object 4
    PageRecord(g, 4, true, 0);
    g.Null();
    g.Word(10);
    for (int i = 0; i < 10; ++i)
        g.Null();
    // The ten slots are null and the count is 0, yet the current page is object 4. It is neither
    // the project nor a listed page.
    g.Dword(0);
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::generic, LoadProject(g.bytes(), &loaded));
    EXPECT_EQ(nullptr, loaded);
}

TEST_F(MultiProject, ACurrentPageThatIsAnotherListedPageOnlyByCountIsABadFormat)
{
    // The current page stands in the list beyond the count.
    Golden g;
    MultiHead(g);
    g.NewClass("CProject");  // class 3, object 4
    PageRecord(g, 4, true, 0);
    g.Null();
    g.Word(2);
    // The project's null style took no number, so the next object after page 4, style class 5 and
    // style 6 is 7.
    g.OldClass(3);  // object 7
    PageRecord(g, 7, false, 5);
    g.Ref(4);
    // With a count of 1 just slot 0 is a page, although object 4 does stand in slot 1.
    g.Dword(1);
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::generic, LoadProject(g.bytes(), &loaded));
}

TEST_F(MultiProject, AnEmptySlotAmongThePagesIsABadFormat)
{
    Golden g;
    MultiHead(g);
    g.NewClass("CProject");  // class 3, object 4
    PageRecord(g, 4, true, 0);
    g.Null();
    // Null entries are allowed behind the count, but slot 0 lies within a count of 2.
    g.Word(2).Null().Ref(4);
    g.Dword(2);
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::generic, LoadProject(g.bytes(), &loaded));
}

TEST_F(MultiProject, APageListedTwiceIsABadFormat)
{
    Golden g;
    MultiHead(g);
    g.NewClass("CProject");  // class 3, object 4
    PageRecord(g, 4, true, 0);
    g.Null();
    // One object under two indexes would make FindPage ambiguous and leave a dangling entry once
    // the page is deleted.
    g.Word(2).Ref(4).Ref(4);
    g.Dword(2);
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::generic, LoadProject(g.bytes(), &loaded));
}

TEST_F(MultiProject, TheProjectAmongItsOwnPagesIsABadFormat)
{
    Golden g;
    MultiHead(g).Ref(2).Null();
    // Object 2 is the project itself, so the list would contain its own owner.
    g.Word(1).Ref(2);
    g.Dword(1);
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::generic, LoadProject(g.bytes(), &loaded));
}

TEST_F(MultiProject, AnotherClassInThePageListIsRefused)
{
    Golden g;
    MultiHead(g).Ref(2).Null();
    // The entry is well formed but is not a project, so the archive's class check stops it with
    // badClass instead of the generic cause used for inconsistent lists.
    g.Word(1).NewClass("CPaperStyle1");
    ResetPaperStyleRecord(g);
    g.Dword(1);
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::badClass, LoadProject(g.bytes(), &loaded));
}

TEST_F(MultiProject, AnEmptyProjectMayNameItselfAsCurrentPage)
{
    CMultiProject project;
    // Storing a real empty project, not handwritten bytes, shows that the loader accepts what the
    // writer produces for it.
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&project); });
    CProject* loaded = nullptr;
    ASSERT_EQ(-1, LoadProject(bytes, &loaded));
    std::unique_ptr<CProject> owner(loaded);
    EXPECT_EQ(loaded, loaded->GetCurrentPage());
    EXPECT_EQ(0, loaded->GetPageCount());
}

TEST_F(MultiProject, TruncatedRecordsFailCleanly)
{
    const Bytes whole = ThreePageRecord();
    // Steps of 97 take samples at lengths 1, 98, 195 and so on, so the cuts fall in different
    // parts of the record without trying each length.
    for (size_t cut = 1; cut < whole.size(); cut += 97) {
        Bytes part(whole.begin(), whole.begin() + long(cut));
        CProject* loaded = nullptr;
        EXPECT_EQ(CArchiveException::endOfFile, LoadProject(part, &loaded)) << cut;
        // The failed read must not hand out a half-filled project.
        EXPECT_EQ(nullptr, loaded) << cut;
    }
}
