// The project base: paper style, page geometry, copies, the record and the
// default printing.

#include "CBannerProject.h"
#include "CDrawContext.h"
#include "CGroup.h"
#include "CMultiProject.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "DefaultPaperStyles.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Exercises a project from its paper style through to its print copy. Most tests build a project
// on the stack, hand it a style, and check the frame, insets and background picture derived from
// it. The archive tests write the expected record field by field, compare it with what storing
// yields, and load it back. Tests that measure pixels, print or draw install a ScopedPageView
// first, because that view is shared global state which supplies the zoom and the pixels per inch.
// The message box log and the ShowBackground profile value are shared too, so the tests that use
// them set them up themselves.
CPaperStyle1 RoseStyle(BOOL printArt = FALSE)
{
    CPaperStyle1 style;
    style.m_strName = "Rose";
    style.m_strPicturePath = ".\\backgrnd\\rose.jpg";
    style.m_rcPage = CDoubleRect(0, 0, 5, 7);
    style.m_rcMargins = CDoubleRect(0.5, 0.25, 0.75, 1);
    style.m_bPrintArt = printArt;
    return style;
}

// The record of a page that has default attributes and no elements.
Golden& EmptyPageRecord(Golden& g, unsigned selfIndex)
{
    // The record stops before the paper style reference, so the caller must write that next,
    // either as a style record or as a Null. The element part is written with parent reference 0,
    // which means the page has no parent.
    DefaultElementRecord(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 0x8);
    g.Word(0);                   // no children
    g.Str("").Str("").Str("");   // template name, tone, volume name
    // Classes and objects share one numbering in the archive, starting at 1. The index passed in
    // must therefore count the class entries written earlier as well as the objects.
    g.Ref(selfIndex);            // its own current page
    return g;
}

TestLeaf* AddLeaf(CContainer& container, const CDoubleRect& rect)
{
    // The leaf is handed over to the container and the pointer comes back just for inspection; no
    // test deletes it.
    auto* leaf = new TestLeaf;
    leaf->SetFrameRect(rect);
    container.AddElement(leaf);
    return leaf;
}

}  // namespace

TEST(Project, NewProjectHasTheResetPaper)
{
    CProject project;
    // A fresh project already owns a style, so a null style arises only after
    // SetPaperStyle(nullptr) or from a record that holds a null reference.
    ASSERT_NE(nullptr, project.GetPaperStyle());
    EXPECT_EQ(CString("No Paper"), project.GetPaperStyle()->m_strName);
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), project.GetFrameRect());
    EXPECT_EQ(CDoubleRect(0.25, 0.25, 0.25, 0.5), project.GetInsets());
    // The reset style bears the name "No Paper", and for that name no picture element is made.
    EXPECT_EQ(nullptr, project.GetBackgroundPicture());
    EXPECT_EQ(&project, project.GetCurrentPage());
    EXPECT_EQ(0, project.m_bPrintCopy);
    EXPECT_TRUE(project.GetName().IsEmpty());
    EXPECT_TRUE(project.GetTone().IsEmpty());
    EXPECT_TRUE(project.GetVolumeName().IsEmpty());
    EXPECT_NE(0u, project.GetFlags() & ELEMENT_FLAG_CONTAINER);
}

TEST(Project, SinglePageAnswersOfTheProjectInterface)
{
    CProject project;
    EXPECT_EQ(1, project.GetPageCount());
    EXPECT_EQ(0, project.GetCurrentPageIndex());
    EXPECT_FALSE(project.IsMultiPage());
    // The indices cover both sides of the one valid value, 0. GetPage still returns the project
    // for -1, 1 and 5, so a non-null page does not prove that an index is valid; IsValidPageIndex
    // has to be asked.
    for (int index : {-1, 0, 1, 5}) {
        EXPECT_EQ(index == 0, project.IsValidPageIndex(index) != FALSE) << index;
        EXPECT_EQ(index == 0, project.IsCurrentPage(index) != FALSE) << index;
        EXPECT_EQ(&project, project.GetPage(index)) << index;
    }
    // Success is reported even for index 3, which is out of range, and the current page stays the
    // project itself.
    EXPECT_TRUE(project.GoToPage(3));
    EXPECT_EQ(&project, project.GetCurrentPage());
    CProject other;
    // The call has no effect on a single page: whatever page is passed, the project remains its
    // own current page.
    project.SetCurrentPage(&other);
    EXPECT_EQ(&project, project.GetCurrentPage());
    EXPECT_FALSE(project.DeletePage(&project));
    EXPECT_FALSE(project.AppendPageCopy(&other));
    // The refused AppendPageCopy must not leave parts of the other project behind as elements.
    EXPECT_EQ(0, project.GetElementCount());
    EXPECT_FALSE(project.CanAddPage());
    EXPECT_FALSE(project.CanRemovePage());
    EXPECT_FALSE(project.CanGoFirstPage());
    EXPECT_FALSE(project.CanStepPages());
    EXPECT_FALSE(project.IsPageRemovalBlocked());
    EXPECT_FALSE(project.UsesPersonalInfo());
    EXPECT_TRUE(project.CanChangeTemplate());
    EXPECT_EQ(1, project.GetPrinterPaperSize());
    EXPECT_EQ(1, project.GetPrinterOrientation());
    EXPECT_EQ(CString("Project"), project.GetTypeName());
}

TEST(Project, PaperStyleSetsFrameInsetsAndBackgroundPicture)
{
    CProject project;
    CPaperStyle1 rose = RoseStyle();
    project.SetPaperStyle(&rose);
    ASSERT_NE(nullptr, project.GetPaperStyle());
    // The project keeps its own copy of the style, so the caller's local object may change or go
    // away afterwards.
    EXPECT_NE(&rose, project.GetPaperStyle());
    EXPECT_EQ(CString("Rose"), project.GetPaperStyle()->m_strName);
    EXPECT_EQ(CDoubleRect(0, 0, 5, 7), project.GetFrameRect());
    EXPECT_EQ(CDoubleRect(0.5, 0.25, 0.75, 1), project.GetInsets());
    // The picture is a clipart element that carries the path as its text and fills the whole page
    // rectangle, not the area inside the margins.
    CPageElement* picture = project.GetBackgroundPicture();
    ASSERT_NE(nullptr, picture);
    EXPECT_TRUE(IsKindOfClassNamed(picture, "CClipart"));
    EXPECT_EQ(CString(".\\backgrnd\\rose.jpg"), picture->GetText());
    EXPECT_EQ(CDoubleRect(0, 0, 5, 7), picture->GetFrameRect());

    // This style keeps the name it was constructed with. Applying it has to remove the picture of
    // the previous style as well as set the new frame.
    CPaperStyle1 plain;
    plain.m_rcPage = CDoubleRect(0, 0, 4, 4);
    project.SetPaperStyle(&plain);
    EXPECT_EQ(nullptr, project.GetBackgroundPicture());
    EXPECT_EQ(CDoubleRect(0, 0, 4, 4), project.GetFrameRect());
}

TEST(Project, NoPaperIsAnExactName)
{
    CProject project;
    CPaperStyle1 style;
    // The comparison is case sensitive. The lower-case spelling counts as an ordinary style name,
    // so a picture element is made although the test set no picture path.
    style.m_strName = "no paper";
    project.SetPaperStyle(&style);
    EXPECT_NE(nullptr, project.GetBackgroundPicture());
}

TEST(Project, HandingInTheOwnedStyleKeepsItAndAppliesItAgain)
{
    CProject project;
    CPaperStyle1 rose = RoseStyle();
    project.SetPaperStyle(&rose);
    // Passing the project's own style back in must not free it before it is read. The pointer has
    // to survive while its values are applied afresh.
    CPaperStyle1* owned = project.GetPaperStyle();
    CPageElement* oldPicture = project.GetBackgroundPicture();
    // Both the insets and the style's page are changed here, so that applying the style again
    // shows: the insets return to the style's margins and the frame takes the edited 6 by 6 page.
    project.SetInsets(CDoubleRect(1, 1, 1, 1));
    owned->m_rcPage = CDoubleRect(0, 0, 6, 6);

    project.SetPaperStyle(owned);
    EXPECT_EQ(owned, project.GetPaperStyle());
    EXPECT_EQ(CDoubleRect(0, 0, 6, 6), project.GetFrameRect());
    EXPECT_EQ(CDoubleRect(0.5, 0.25, 0.75, 1), project.GetInsets());
    ASSERT_NE(nullptr, project.GetBackgroundPicture());
    // The picture is rebuilt on each application, so a pointer to it must not be kept across
    // SetPaperStyle, even when the style is the same object.
    EXPECT_NE(oldPicture, project.GetBackgroundPicture());
    EXPECT_EQ(CDoubleRect(0, 0, 6, 6), project.GetBackgroundPicture()->GetFrameRect());
}

TEST(Project, WithoutAPaperStyleTheResetValuesServe)
{
    CProject project;
    CPaperStyle1 rose = RoseStyle(TRUE);
    project.SetPaperStyle(&rose);
    project.SetPaperStyle(nullptr);
    EXPECT_EQ(nullptr, project.GetPaperStyle());
    EXPECT_EQ(nullptr, project.GetBackgroundPicture());
    // Frame and insets stay as the last style left them.
    EXPECT_EQ(CDoubleRect(0, 0, 5, 7), project.GetFrameRect());
    // Frame and page rectangle part ways here: the frame keeps 5 by 7, while GetPageRect asks the
    // style and falls back to the reset 8.5 by 11 when there is none.
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), project.GetPageRect());
    EXPECT_EQ(CString("pelloway.sty"), project.GetPaperDatabaseFile());

    // At zoom 1 and 100 pixels per inch, 8.5 by 11 inches become 850 by 1100 pixels.
    ScopedPageView view(1.0, 100);
    EXPECT_EQ(CDoubleRect(0, 0, 850, 1100), project.GetPageExtent());
    // The insets still hold the last style's margins, so they are set by hand. The scale is the
    // share of the page left between them: 8.5 - 0.25 - 0.25 = 8 of 8.5 across, and 11 - 0.25 -
    // 0.5 = 10.25 of 11 down.
    project.SetInsets(CDoubleRect(0.25, 0.25, 0.25, 0.5));
    CDoublePoint scale = project.GetContentScale();
    EXPECT_DOUBLE_EQ(8.0 / 8.5, scale.x);
    EXPECT_DOUBLE_EQ(10.25 / 11.0, scale.y);

    // Cloning and printing both have to cope with a null style. The clone stays without one, and
    // the print copy is measured by the fallback page, which fits one sheet.
    std::unique_ptr<CProject> copy(static_cast<CProject*>(project.Clone()));
    EXPECT_EQ(nullptr, copy->GetPaperStyle());
    std::unique_ptr<CProject> printed(project.CreatePrintProject(nullptr));
    ASSERT_NE(nullptr, printed);
    EXPECT_EQ(1, printed->GetPageCount());
}

TEST(Project, PageGeometry)
{
    // Zoom 0.5 at 120 pixels per inch gives 60 pixels per inch, so 5 by 7 inches become 300 by
    // 420.
    ScopedPageView view(0.5, 120);
    CProject project;
    CPaperStyle1 rose = RoseStyle();
    project.SetPaperStyle(&rose);
    EXPECT_EQ(CDoubleRect(0, 0, 5, 7), project.GetPageRect());
    EXPECT_EQ(CDoubleRect(0, 0, 300, 420), project.GetPageExtent());
    CDoublePoint scale = project.GetContentScale();
    // The insets run left, top, right, bottom. Left and right take 0.5 + 0.75 = 1.25 inches, and
    // top and bottom take 0.25 + 1, also 1.25. The content offset is the left and top pair.
    EXPECT_DOUBLE_EQ((5 - 1.25) / 5, scale.x);
    EXPECT_DOUBLE_EQ((7 - 1.25) / 7, scale.y);
    EXPECT_EQ(CDoublePoint(0.5, 0.25), project.GetContentOffset());
}

TEST(Project, ProjectRootHasNoParentAndIsNoPrintCopy)
{
    CProject project;
    EXPECT_TRUE(project.IsProjectRoot());
    // Either condition alone is enough to stop a project from being a root: first the print copy
    // mark without a parent, then a parent without the mark.
    project.SetPrintCopy(1);
    EXPECT_FALSE(project.IsProjectRoot());
    project.SetPrintCopy(0);
    CGroup group;
    project.SetParent(&group);
    EXPECT_FALSE(project.IsProjectRoot());
    // Locals are destroyed in reverse order, so the group goes before the project. The parent is
    // cleared while both still exist.
    project.SetParent(nullptr);
    EXPECT_EQ(&project, project.AsProject());
}

TEST(Project, CloneKeepsChangedInsetsWithItsOwnStyleAndPicture)
{
    CProject project;
    CPaperStyle1 rose = RoseStyle();
    project.SetPaperStyle(&rose);
    // These insets differ from the style's margins on all four sides. A clone that merely applied
    // the copied style again would end with 0.5, 0.25, 0.75, 1 and fail.
    project.SetInsets(CDoubleRect(1, 2, 3, 4));
    project.SetName("Design");
    project.SetTone("Warm");
    project.SetVolumeName("Vol 1");
    AddLeaf(project, CDoubleRect(1, 1, 2, 2));

    std::unique_ptr<CProject> copy(static_cast<CProject*>(project.Clone()));
    EXPECT_EQ(RUNTIME_CLASS(CProject), copy->GetRuntimeClass());
    EXPECT_EQ(CDoubleRect(1, 2, 3, 4), copy->GetInsets());
    ASSERT_NE(nullptr, copy->GetPaperStyle());
    EXPECT_NE(project.GetPaperStyle(), copy->GetPaperStyle());
    EXPECT_EQ(CString("Rose"), copy->GetPaperStyle()->m_strName);
    ASSERT_NE(nullptr, copy->GetBackgroundPicture());
    EXPECT_NE(project.GetBackgroundPicture(), copy->GetBackgroundPicture());
    // The current page is a pointer to the project itself, so it has to be redirected to the copy;
    // copied as it stands, it would point back at the source.
    EXPECT_EQ(copy.get(), copy->GetCurrentPage());
    EXPECT_EQ(CString("Design"), copy->GetName());
    EXPECT_EQ(CString("Warm"), copy->GetTone());
    EXPECT_EQ(CString("Vol 1"), copy->GetVolumeName());
    EXPECT_EQ(1, copy->GetElementCount());
    // Elements are cloned along with the project, so the two own separate children.
    EXPECT_NE(project.GetElementAt(0), copy->GetElementAt(0));
}

TEST(Project, SinglePageProjectRecordHasTheGoldenBytes)
{
    CProject project;
    project.SetName("Rose");
    project.SetTone("Warm");
    project.SetVolumeName("V1");
    project.AddElement(new CGroup);

    Golden g;
    // This number is written by the test itself ahead of the project. It is neither a class nor an
    // object, so it does not shift the reference indices below.
    g.Dword(0x80001001);
    g.NewClass("CProject");  // class 1, the project is object 2
    DefaultElementRecord(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 0x8);
    g.Word(1);               // one child
    g.NewClass("CGroup");    // class 3, the group is object 4
    // Parent reference 2 is the project, which is already numbered when its child is written.
    DefaultElementRecord(g, {0, 0, 0, 0}, {0, 0, 0, 0}, 2, 0x8);
    g.Word(0);
    g.Str("Rose").Str("Warm").Str("V1");
    g.Ref(2);                // the project is its own current page
    // The style comes last, after the current page reference, and brings its class entry because
    // this is the first style in the archive.
    g.NewClass("CPaperStyle1");
    ResetPaperStyleRecord(g);

    Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << DWORD(0x80001001);
        ar << static_cast<const CObject*>(&project);
    });
    EXPECT_EQ(g.bytes(), bytes);

    CProject* loaded = nullptr;
    DWORD version = 0;
    // LoadBytes yields -1 when loading raised no archive exception, and the exception's cause
    // otherwise.
    ASSERT_EQ(-1, LoadBytes(g.bytes(), [&](CArchive& ar) { ar >> version >> loaded; }));
    // Ownership is taken before the next assertions, since a failed ASSERT returns from the test
    // at once.
    std::unique_ptr<CProject> owner(loaded);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(RUNTIME_CLASS(CProject), loaded->GetRuntimeClass());
    EXPECT_EQ(loaded, loaded->GetCurrentPage());
    EXPECT_EQ(CString("Rose"), loaded->GetName());
    EXPECT_EQ(CString("Warm"), loaded->GetTone());
    EXPECT_EQ(CString("V1"), loaded->GetVolumeName());
    ASSERT_EQ(1, loaded->GetElementCount());
    // The parent reference in the child's record must resolve to the newly loaded project.
    EXPECT_EQ(loaded, loaded->GetElementAt(0)->GetParent());
    ASSERT_NE(nullptr, loaded->GetPaperStyle());
    EXPECT_EQ(CString("No Paper"), loaded->GetPaperStyle()->m_strName);
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), loaded->GetFrameRect());
}

TEST(Project, ProjectWithoutPaperStyleStoresANullReference)
{
    CProject project;
    // Dropping the style leaves frame and insets at their reset values, so the element part
    // matches that of a fresh project and just the last reference turns into a null.
    project.SetPaperStyle(nullptr);
    Golden g;
    g.NewClass("CProject");
    DefaultElementRecord(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 0x8);
    g.Word(0).Str("").Str("").Str("").Ref(2).Null();
    EXPECT_EQ(g.bytes(), StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&project); }));

    CProject* loaded = nullptr;
    ASSERT_EQ(-1, LoadBytes(g.bytes(), [&](CArchive& ar) { ar >> loaded; }));
    std::unique_ptr<CProject> owner(loaded);
    EXPECT_EQ(nullptr, loaded->GetPaperStyle());
    // With no style loaded, the page size comes from the fallback values.
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), loaded->GetPageRect());
}

TEST(Project, LoadingReplacesTheOwnedStyle)
{
    CProject source;
    CPaperStyle1 rose = RoseStyle();
    source.SetPaperStyle(&rose);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&source); });
    CProject* loaded = nullptr;
    ASSERT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; }));
    std::unique_ptr<CProject> owner(loaded);
    // A project is constructed with the reset style before its record is read, so the stored style
    // has to take the place of that one.
    ASSERT_NE(nullptr, loaded->GetPaperStyle());
    EXPECT_EQ(CString("Rose"), loaded->GetPaperStyle()->m_strName);
    // The picture comes back with the element record.
    ASSERT_NE(nullptr, loaded->GetBackgroundPicture());
    EXPECT_EQ(CDoubleRect(0.5, 0.25, 0.75, 1), loaded->GetInsets());
}

TEST(Project, AnotherClassIsRefusedAsAProject)
{
    // A style is no page element at all, while the group below is a container whose record begins
    // like a project's. Both are refused by their class, and the target pointer stays null.
    Golden style;
    style.NewClass("CPaperStyle1");
    ResetPaperStyleRecord(style);
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::badClass, LoadBytes(style.bytes(), [&](CArchive& ar) { ar >> loaded; }));
    EXPECT_EQ(nullptr, loaded);

    Golden group;
    group.NewClass("CGroup");
    DefaultElementRecord(group, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0x8);
    group.Word(0);
    EXPECT_EQ(CArchiveException::badClass, LoadBytes(group.bytes(), [&](CArchive& ar) { ar >> loaded; }));
    EXPECT_EQ(nullptr, loaded);
}

TEST(Project, ASinglePageWhoseCurrentPageIsAnotherProjectIsABadFormat)
{
    // Each part of this record is well formed: the inner project names itself, as object 3, as its
    // current page. The load can thus fail just because the outer project, object 2, does not name
    // itself.
    Golden g;
    g.NewClass("CProject");  // class 1, object 2
    DefaultElementRecord(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 0x8);
    g.Word(0).Str("").Str("").Str("");
    g.OldClass(1);           // a second, whole project as its current page: object 3
    EmptyPageRecord(g, 3);
    g.Null();                // that page's paper style
    g.Null();                // the project's paper style
    CProject* loaded = nullptr;
    EXPECT_EQ(CArchiveException::generic, LoadBytes(g.bytes(), [&](CArchive& ar) { ar >> loaded; }));
    EXPECT_EQ(nullptr, loaded);
}

TEST(Project, TruncatedProjectIsAnEndOfFile)
{
    CProject project;
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&project); });
    // In the MFC layout a new class takes six bytes before its name, so ten bytes end inside
    // "CProject". One byte short of the end cuts the last integer of the paper style.
    for (size_t cut : {size_t(10), bytes.size() / 2, bytes.size() - 1}) {
        Bytes part(bytes.begin(), bytes.begin() + long(cut));
        CProject* loaded = nullptr;
        EXPECT_EQ(CArchiveException::endOfFile, LoadBytes(part, [&](CArchive& ar) { ar >> loaded; })) << cut;
        EXPECT_EQ(nullptr, loaded);
    }
}

TEST(Project, PrintTilesCountWholeTenThousandthsOfAnInch)
{
    // Sizes are rounded to whole ten-thousandths before dividing. A width of 8.50004 becomes 85000
    // and fits one sheet, while 8.5001 becomes 85001 and needs two. Zero and negative sizes still
    // give one tile. The huge width is capped: 2147483647 / 85000 is about 25264.5, rounded up to
    // 25265.
    struct Case {
        double width, height, sheetWidth, sheetHeight;
        int columns, rows;
    } cases[] = {
        {8.5, 11, 8.5, 11, 1, 1},     {8.5, 11.01, 8.5, 11, 1, 2}, {8.50004, 11, 8.5, 11, 1, 1},
        {8.5001, 11, 8.5, 11, 2, 1},  {40, 8.5, 11, 8.5, 4, 1},    {17, 22, 8.5, 11, 2, 2},
        {0, 0, 8.5, 11, 1, 1},        {-5, 3, 8.5, 11, 1, 1},      {1e300, 1, 8.5, 11, 25265, 1},
    };
    for (const Case& c : cases) {
        // Zero is not a valid count, so an output left unwritten fails the comparison.
        int columns = 0, rows = 0;
        CountPrintTiles(c.width, c.height, c.sheetWidth, c.sheetHeight, &columns, &rows);
        EXPECT_EQ(c.columns, columns) << c.width << " x " << c.height;
        EXPECT_EQ(c.rows, rows) << c.width << " x " << c.height;
    }
}

TEST(Project, ALetterPageIsPrintedAsOneClone)
{
    ScopedPageView view;
    CProject project;
    AddLeaf(project, CDoubleRect(1, 1, 2, 2));
    std::unique_ptr<CProject> printed(project.CreatePrintProject(nullptr));
    ASSERT_NE(nullptr, printed);
    // The exact class matters: a page that fits one sheet is cloned as it is and not wrapped in a
    // CMultiProject.
    EXPECT_EQ(RUNTIME_CLASS(CProject), printed->GetRuntimeClass());
    EXPECT_NE(&project, printed.get());
    EXPECT_EQ(1, printed->GetElementCount());
}

TEST(Project, APageOfMoreThanAThousandSheetsIsRefusedWithAMessage)
{
    ScopedPageView view;
    // 25 by 40 letter sheets is the most; a damaged page of 1e6 inches
    // square would need 25265 by 25265.
    const struct {
        double width, height;
        int sheets; // 0: refused
    } cases[] = {{212.5, 440.0, 1000}, {212.5, 440.01, 0}, {1e6, 1e6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CProject project;
        CPaperStyle1 style;
        style.m_rcPage = CDoubleRect(0.0, 0.0, c.width, c.height);
        project.SetPaperStyle(&style);
        AddLeaf(project, CDoubleRect(1, 1, 2, 2));
        // The log is global and keeps growing, so it is cleared on each pass before messages are
        // counted.
        AfxResetMessageBoxLog();
        std::unique_ptr<CProject> printed(project.CreatePrintProject(nullptr));
        if (c.sheets == 0) {
            // A refusal returns null after one message, so a caller has to test the result before
            // using it.
            EXPECT_EQ(nullptr, printed);
            ASSERT_EQ(1u, AfxGetMessageBoxLog().size());
            EXPECT_NE(-1, AfxGetMessageBoxLog()[0].text.Find("at most 1000"));
            continue;
        }
        ASSERT_NE(nullptr, printed);
        EXPECT_EQ(c.sheets, printed->GetPageCount());
        EXPECT_TRUE(AfxGetMessageBoxLog().empty());
    }
}

TEST(Project, ArtIsPrintedOnlyWhenTheStyleSaysSo)
{
    ScopedPageView view;
    for (BOOL printArt : {FALSE, TRUE}) {
        CProject project;
        // The 5 by 7 page fits one sheet, so this covers the path that prints a single clone;
        // tiled printing treats art differently.
        CPaperStyle1 rose = RoseStyle(printArt);
        project.SetPaperStyle(&rose);
        std::unique_ptr<CProject> printed(project.CreatePrintProject(nullptr));
        EXPECT_EQ(printArt != FALSE, printed->GetBackgroundPicture() != nullptr) << printArt;
        // The document keeps its art either way.
        EXPECT_NE(nullptr, project.GetBackgroundPicture()) << printArt;
    }
}

TEST(Project, ABannerIsPrintedOnFourLandscapeTilesLeavingTheDocumentUnchanged)
{
    ScopedPageView view(0.5, 96);
    for (BOOL printArt : {FALSE, TRUE}) {
        CBannerProject banner;
        CPaperStyle1 style;
        SetDefaultPaperStyle(&style, RUNTIME_CLASS(CBannerProject));
        // A name other than "No Paper" is needed for the banner to have a picture that printing
        // could drop.
        style.m_strName = "Stars";
        style.m_strPicturePath = ".\\backgrnd\\stars.jpg";
        style.m_bPrintArt = printArt;
        banner.SetPaperStyle(&style);
        AddLeaf(banner, CDoubleRect(1, 1, 24, 6));
        auto* group = new CGroup;
        AddLeaf(*group, CDoubleRect(0, 0, 1, 1));
        group->SetFrameRect(CDoubleRect(12, 2, 13, 3));
        banner.AddElement(group);

        std::unique_ptr<CProject> printed(banner.CreatePrintProject(nullptr));
        ASSERT_NE(nullptr, printed);
        ASSERT_TRUE(printed->IsKindOf(RUNTIME_CLASS(CMultiProject)));
        // The page is 40 inches wide and a landscape sheet 11, so 40 / 11 = 3.64 rounds up to four
        // tiles, the last one covering inches 33 to 44.
        ASSERT_EQ(4, printed->GetPageCount());
        EXPECT_EQ(0, printed->GetCurrentPageIndex());
        // Tiled printing never prints the paper's art, even art marked for it.
        EXPECT_EQ(nullptr, printed->GetBackgroundPicture());
        for (int c = 0; c < 4; ++c) {
            CProject* tile = printed->GetPage(c);
            ASSERT_NE(nullptr, tile);
            EXPECT_EQ(CDoubleRect(0, 0, 11, 8.5), tile->GetPageRect()) << c;
            EXPECT_EQ(nullptr, tile->GetBackgroundPicture()) << c;
            ASSERT_EQ(2, tile->GetElementCount()) << c;
            // Each tile holds copies of both elements, moved left by 11 inches per tile, whether
            // or not they fall on that sheet. The leaf lies at x = 1, -10, -21 and -32, and the
            // group at 12, 1, -10 and -21.
            EXPECT_EQ(CDoublePoint(1 - 11.0 * c, 1), tile->GetElementAt(0)->GetPosition()) << c;
            EXPECT_EQ(CDoublePoint(12 - 11.0 * c, 2), tile->GetElementAt(1)->GetPosition()) << c;
            // The count includes the group itself and the leaf inside it, so the nested content
            // was copied as well.
            EXPECT_EQ(2, tile->GetElementAt(1)->CountElements()) << c;
            EXPECT_EQ(tile, tile->GetElementAt(0)->GetParent()) << c;
        }
        // Moving the originals instead of copies would show up here as changed positions, parents
        // or counts.
        EXPECT_EQ(2, banner.GetElementCount());
        EXPECT_EQ(CDoublePoint(1, 1), banner.GetElementAt(0)->GetPosition());
        EXPECT_EQ(CDoublePoint(12, 2), banner.GetElementAt(1)->GetPosition());
        EXPECT_EQ(&banner, banner.GetElementAt(0)->GetParent());
        EXPECT_EQ(2, banner.GetElementAt(1)->CountElements());
        EXPECT_NE(nullptr, banner.GetBackgroundPicture());
        EXPECT_EQ(CDoubleRect(0, 0, 40, 8.5), banner.GetPageRect());
    }
}

TEST(Project, APortraitPageTallerThanALetterSheetPrintsInRows)
{
    ScopedPageView view;
    CProject project;
    CPaperStyle1 tall;
    tall.m_rcPage = CDoubleRect(0, 0, 8.5, 11.01);
    project.SetPaperStyle(&tall);
    // The leaf starts at y = 12, beyond the page's own bottom edge at 11.01, and is still carried
    // over. The second row starts at 11, so it lands at y = 1.
    AddLeaf(project, CDoubleRect(1, 12, 2, 13));
    std::unique_ptr<CProject> printed(project.CreatePrintProject(nullptr));
    ASSERT_EQ(2, printed->GetPageCount());
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), printed->GetPage(1)->GetPageRect());
    EXPECT_EQ(CDoublePoint(1, 1), printed->GetPage(1)->GetElementAt(0)->GetPosition());
}

TEST(Project, DrawingShowsThePaperOnlyWhileShowBackgroundIsOn)
{
    ScopedPageView view;
    CProject project;
    CPaperStyle1 rose = RoseStyle();
    project.SetPaperStyle(&rose);
    CPageElement* picture = project.GetBackgroundPicture();
    ASSERT_NE(nullptr, picture);
    CDrawContext dc(nullptr);
    // The context has no device behind it and drawing is switched off, so what is tested is the
    // visibility that Draw and DrawClipped set on the picture.
    dc.SetDrawingOn(FALSE);

    // The setting is read anew at each draw, so a change takes effect without touching the
    // project. Both entry points have to honour it.
    WriteProfileInt("Preference", "ShowBackground", 0);
    project.Draw(dc);
    EXPECT_FALSE(picture->IsVisible());
    WriteProfileInt("Preference", "ShowBackground", 1);
    project.DrawClipped(dc, RECT{0, 0, 100, 100});
    EXPECT_TRUE(picture->IsVisible());
    WriteProfileInt("Preference", "ShowBackground", 0);
    project.DrawClipped(dc, RECT{0, 0, 100, 100});
    EXPECT_FALSE(picture->IsVisible());
    // Without the setting the paper shows.
    WriteProfileString("Preference", "ShowBackground", nullptr);
    project.Draw(dc);
    EXPECT_TRUE(picture->IsVisible());
}
