// The simple project types: type names, default content, paper, printer
// answers and template changes, their records, and the web site's pages.

#include "AlignElementVisitor.h"
#include "CBannerProject.h"
#include "CCertificateProject.h"
#include "CHeadline.h"
#include "CImagemapProject.h"
#include "CInvitationProject.h"
#include "CMultiProject.h"
#include "CPaperStyle1.h"
#include "CSignProject.h"
#include "CSymbolProject.h"
#include "CTShirtProject.h"
#include "CText.h"
#include "CWebSiteProject.h"
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One row of expected answers for a project class. The two table-driven tests walk the rows, so a
// new row is checked for its fresh state, its stored record and its clone without further code.
struct SimpleType {
    const char* name;
    // Gives a new heap object that the caller owns; both tests put it into a unique_ptr at once.
    std::function<CProject*()> make;
    const CRuntimeClass* cls;
    const char* typeName;
    const CRuntimeClass* contentClass; // none: no content
    const char* content;
    // In page coordinates, so it is compared with InParent() and not with the bare frame of the
    // element.
    CDoubleRect contentFrame;
    CDoubleRect page;
    BOOL landscape;
    int printerPaper;
    // Independent of the landscape flag of the paper: the invitation has a landscape paper and
    // still answers 1 here, while the certificate and the banner answer 2.
    int printerOrientation;
    BOOL canChangeTemplate;
};

// The values follow the field order of SimpleType. A row with a null contentClass expects an empty
// project, and its content text and frame are then not looked at.
const SimpleType kTypes[] = {
    {"Invitation", [] { return new CInvitationProject; }, RUNTIME_CLASS(CInvitationProject), "Invitation",
     RUNTIME_CLASS(CHeadline), "Invitation", CDoubleRect(1, 1, 3, 3), CDoubleRect(0, 0, 5, 5), TRUE, 1, 1, TRUE},
    {"Sign", [] { return new CSignProject; }, RUNTIME_CLASS(CSignProject), "Advertisement/Sign",
     RUNTIME_CLASS(CHeadline), "Sign", CDoubleRect(1, 1, 7, 9), CDoubleRect(0, 0, 8.5, 11), FALSE, 1, 1, TRUE},
    {"TShirt", [] { return new CTShirtProject; }, RUNTIME_CLASS(CTShirtProject), "T-Shirt", RUNTIME_CLASS(CText),
     "T-Shirt", CDoubleRect(1, 1, 7, 9), CDoubleRect(0, 0, 8.5, 11), FALSE, 1, 1, TRUE},
    {"Certificate", [] { return new CCertificateProject; }, RUNTIME_CLASS(CCertificateProject), "Certificate",
     RUNTIME_CLASS(CHeadline), "Certificate", CDoubleRect(1, 1, 9, 7), CDoubleRect(0, 0, 11, 8.5), TRUE, 1, 2,
     TRUE},
    {"Banner", [] { return new CBannerProject; }, RUNTIME_CLASS(CBannerProject), "Banner", RUNTIME_CLASS(CHeadline),
     "Banner", CDoubleRect(1, 1, 24, 6), CDoubleRect(0, 0, 40, 8.5), TRUE, 1, 2, TRUE},
    {"Symbol", [] { return new CSymbolProject; }, RUNTIME_CLASS(CSymbolProject), "Symbol", nullptr, "",
     CDoubleRect(), CDoubleRect(0, 0, 8.5, 5.5), FALSE, 1, 1, FALSE},
    {"ImageMap", [] { return new CImagemapProject; }, RUNTIME_CLASS(CImagemapProject), "Image Map",
     RUNTIME_CLASS(CHeadline), "ImageMap", CDoubleRect(1, 1, 6, 6), CDoubleRect(0, 0, 15, 15), FALSE, 1, 1, FALSE},
};

// Moves the frame by the element's position, one level up. A frame of (0, 0, 1, 2) at position (2,
// 2.5) gives (2, 2.5, 3, 4.5). Groups are not walked, which is enough for elements that lie
// directly on the page.
CDoubleRect InParent(const CPageElement& el)
{
    CDoubleRect r = el.GetFrameRect();
    r.OffsetRect(el.GetPosition());
    return r;
}

// Returned by value, so a test can change a field, such as the page size, before it hands the
// style to a project.
CPaperStyle1 Paper(const char* name, const char* picture)
{
    CPaperStyle1 style;
    style.m_strName = name;
    style.m_strPicturePath = picture;
    style.m_rcPage = CDoubleRect(0, 0, 6, 4);
    style.m_rcMargins = CDoubleRect(0.5, 0.5, 0.5, 0.5);
    return style;
}

} // namespace

TEST(SimpleProjects, EveryTypeAnswersItsNameContentPaperAndPrinter)
{
    // Declared before the loop, so the view is destroyed after the projects made in it.
    ScopedPageView view;
    for (const SimpleType& t : kTypes) {
        // Puts the row's name into failure messages, which otherwise could not tell one pass of
        // the loop from another.
        SCOPED_TRACE(t.name);
        std::unique_ptr<CProject> project(t.make());
        EXPECT_EQ(t.cls, project->GetRuntimeClass());
        EXPECT_EQ(CString(t.typeName), project->GetTypeName());
        // Everything down to the page rectangle is asked before InitNewProject, so these answers
        // must already hold for a project that has just been constructed.
        EXPECT_EQ(t.printerPaper, project->GetPrinterPaperSize());
        EXPECT_EQ(t.printerOrientation, project->GetPrinterOrientation());
        EXPECT_EQ(t.canChangeTemplate, project->CanChangeTemplate());
        ASSERT_NE(nullptr, project->GetPaperStyle());
        EXPECT_EQ(t.page, project->GetPaperStyle()->m_rcPage);
        EXPECT_EQ(t.landscape, project->GetPaperStyle()->m_bLandscape);
        EXPECT_EQ(t.page, project->GetPageRect());

        project->InitNewProject(nullptr);
        if (!t.contentClass) {
            EXPECT_EQ(0, project->GetElementCount());
            // A project without default content is done here; the checks below need element 0.
            continue;
        }
        ASSERT_EQ(1, project->GetElementCount());
        // The cast accepts headlines too, since they are texts; the exact class is compared
        // separately below.
        auto* content = dynamic_cast<CText*>(project->GetElementAt(0));
        ASSERT_NE(nullptr, content);
        EXPECT_EQ(t.contentClass, content->GetRuntimeClass());
        EXPECT_EQ(CString(t.content), content->GetText());
        EXPECT_EQ(t.contentFrame, InParent(*content));
        EXPECT_EQ(0, content->GetVerticalAlignment());
        EXPECT_EQ(0, content->GetHorizontalAlignment());
        EXPECT_EQ(project.get(), content->GetParent());
    }
}

TEST(SimpleProjects, EveryTypeIsReadBackAsItsOwnClass)
{
    ScopedPageView view;
    for (const SimpleType& t : kTypes) {
        SCOPED_TRACE(t.name);
        std::unique_ptr<CProject> project(t.make());
        project->InitNewProject(nullptr);
        // The cast to CObject selects the archive operator that writes the class tag before the
        // object. Without the tag the reader could not tell which project class to create.
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(project.get()); });
        CProject* loaded = nullptr;
        ASSERT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; }));
        // Takes ownership before the first check on the pointer, so a failing assertion does not
        // leak the object.
        std::unique_ptr<CProject> owner(loaded);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(t.cls, loaded->GetRuntimeClass());
        EXPECT_EQ(CString(t.typeName), loaded->GetTypeName());
        // The default content must come back exactly once: the loaded project has the stored
        // elements and adds none of its own.
        EXPECT_EQ(project->GetElementCount(), loaded->GetElementCount());
        if (t.contentClass) {
            EXPECT_EQ(t.contentClass, loaded->GetElementAt(0)->GetRuntimeClass());
            EXPECT_EQ(CString(t.content), loaded->GetElementAt(0)->GetText());
        }
        // Nothing of its own is added to the project record.
        EXPECT_EQ(bytes, StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(loaded); }));

        std::unique_ptr<CPageElement> clone(project->Clone());
        EXPECT_EQ(t.cls, clone->GetRuntimeClass());
    }
}

TEST(SimpleProjects, AStoredInvitationIsAnInvitation)
{
    // Stored without InitNewProject, so the record is that of an empty invitation; the start of
    // the record is what matters here.
    CInvitationProject invitation;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&invitation); });
    // The class tag names the invitation.
    Golden tag;
    tag.NewClass("CInvitationProject");
    // The size is checked first because the next line copies that many bytes and would run past
    // the end of a shorter record.
    ASSERT_GE(bytes.size(), tag.bytes().size());
    EXPECT_EQ(tag.bytes(), Bytes(bytes.begin(), bytes.begin() + long(tag.bytes().size())));
    CProject* loaded = nullptr;
    ASSERT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; }));
    std::unique_ptr<CProject> owner(loaded);
    EXPECT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CInvitationProject)));
    EXPECT_EQ(CString("Invitation"), loaded->GetTypeName());
}

TEST(SimpleProjects, ANewBannerPrintsOnFourSheets)
{
    ScopedPageView view;
    CBannerProject banner;
    banner.InitNewProject(nullptr);
    // The print project is a separate object that the test owns. Its pages are the sheets, and the
    // banner must still hold its single headline afterwards.
    std::unique_ptr<CProject> printed(banner.CreatePrintProject(nullptr));
    ASSERT_NE(nullptr, printed);
    EXPECT_EQ(4, printed->GetPageCount());
    EXPECT_EQ(1, banner.GetElementCount());
}

TEST(WebSite, StartsWithOneImageMapPageAndItsOwnPaper)
{
    CWebSiteProject site;
    EXPECT_EQ(1, site.GetPageCount());
    // A plain pointer to a page the site made itself; the test looks at it but does not delete it.
    CProject* page = site.GetPage(0);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(RUNTIME_CLASS(CImagemapProject), page->GetRuntimeClass());
    EXPECT_EQ(page, site.GetCurrentPage());
    EXPECT_EQ(0, page->GetElementCount());
    ASSERT_NE(nullptr, site.GetPaperStyle());
    EXPECT_EQ(CDoubleRect(0, 0, 15, 15), site.GetPaperStyle()->m_rcPage);
    ASSERT_NE(nullptr, page->GetPaperStyle());
    EXPECT_EQ(CDoubleRect(0, 0, 15, 15), page->GetPaperStyle()->m_rcPage);
    // The site answers for itself, not for its image map.
    EXPECT_EQ(CString("Web Site"), site.GetTypeName());
    EXPECT_EQ(CString("Image Map"), page->GetTypeName());

    // An image map on its own gets a headline from InitNewProject. As the page of a site it stays
    // empty, and the site gains no element either.
    site.InitNewProject(nullptr);
    EXPECT_EQ(0, page->GetElementCount());
    EXPECT_EQ(0, site.GetElementCount());
}

TEST(WebSite, APaperStyleGoesToEveryPageButNotToTheSite)
{
    CWebSiteProject site;
    // With the page the site starts with, two additions make three, the count the loop below
    // relies on.
    site.AddPage(new CImagemapProject);
    site.AddPage(new CImagemapProject);
    const CPaperStyle1 style = Paper("Stars", ".\\backgrnd\\stars.jpg");
    site.ApplyPaperStyle(&style);
    for (int i = 0; i < 3; ++i) {
        CProject* page = site.GetPage(i);
        ASSERT_NE(nullptr, page->GetPaperStyle()) << i;
        EXPECT_EQ(CString("Stars"), page->GetPaperStyle()->m_strName) << i;
        // The page must hold its own copy, because the style passed in is a local of this test.
        EXPECT_NE(&style, page->GetPaperStyle()) << i;
        EXPECT_EQ(CDoubleRect(0, 0, 6, 4), page->GetFrameRect()) << i;
        EXPECT_NE(nullptr, page->GetBackgroundPicture()) << i;
    }
    // Copies and pictures are not shared between pages either, so changing one page's paper cannot
    // change its neighbour.
    EXPECT_NE(site.GetPage(0)->GetPaperStyle(), site.GetPage(1)->GetPaperStyle());
    EXPECT_NE(site.GetPage(0)->GetBackgroundPicture(), site.GetPage(1)->GetBackgroundPicture());
    EXPECT_EQ(CString("No Paper"), site.GetPaperStyle()->m_strName);
    EXPECT_EQ(CDoubleRect(0, 0, 15, 15), site.GetPaperStyle()->m_rcPage);
    EXPECT_EQ(nullptr, site.GetBackgroundPicture());
}

TEST(WebSite, ASiteReadBackHasTheStoredPagesOnly)
{
    CWebSiteProject site;
    site.AddPage(new CImagemapProject);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&site); });
    CProject* loaded = nullptr;
    ASSERT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; }));
    std::unique_ptr<CProject> owner(loaded);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(RUNTIME_CLASS(CWebSiteProject), loaded->GetRuntimeClass());
    // The constructor already makes one page. Reading has to replace it: two pages were stored,
    // and keeping the first one would give three.
    EXPECT_EQ(2, loaded->GetPageCount());
    // The added page became the current one, and that index is part of the record.
    EXPECT_EQ(1, loaded->GetCurrentPageIndex());
    EXPECT_EQ(RUNTIME_CLASS(CImagemapProject), loaded->GetPage(0)->GetRuntimeClass());

    std::unique_ptr<CPageElement> clone(site.Clone());
    auto* copy = dynamic_cast<CWebSiteProject*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(2, copy->GetPageCount());
    // The clone owns copies of the pages; shared pages would be deleted twice.
    EXPECT_NE(site.GetPage(0), copy->GetPage(0));
}

TEST(AlignVisitorOnProjects, AProjectReferenceStandsForItsPaperPage)
{
    CProject page;
    CPaperStyle1 style = Paper("Stars", ".\\backgrnd\\stars.jpg");
    style.m_rcPage = CDoubleRect(0, 0, 5, 7);
    page.SetPaperStyle(&style);
    // Set after the paper, so that frame and paper differ and the result shows which of them the
    // visitor used.
    page.SetFrameRect(CDoubleRect(0, 0, 1, 1));
    auto* text = new CText;
    text->SetFrameRect(CDoubleRect(0, 0, 1, 2));
    page.AddElement(text);

    CAlignRecord record;
    record.reference = &page;
    record.mode = 7;
    page.ForEachElement(&AlignElementVisitor, &record);
    // The centre of the 5 by 7 paper is (2.5, 3.5), so a text of 1 by 2 goes to (2, 2.5, 3, 4.5).
    // Centred on the 1 by 1 frame it would start at (0, -0.5).
    EXPECT_EQ(CDoubleRect(2, 2.5, 3, 4.5), InParent(*text));
    // The page itself is the reference and stays.
    EXPECT_EQ(CDoubleRect(0, 0, 1, 1), page.GetFrameRect());
}
