// The project-type table: its rows, the lookups by class and by file name.

#include "CBannerProject.h"
#include "CBusinessCardPrintPrj.h"
#include "CBusinessCardProject.h"
#include "CCalendarProject.h"
#include "CCertificateProject.h"
#include "CEnvelopeProject.h"
#include "CFaxProject.h"
#include "CGreetEnvelopeBackProject.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CGreetingCardProject.h"
#include "CImagemapProject.h"
#include "CInvitationProject.h"
#include "CLetterProject.h"
#include "CMultiProject.h"
#include "CPanel1Project.h"
#include "CPanel23Project.h"
#include "CPanel4Project.h"
#include "CSignProject.h"
#include "CStationeryProject.h"
#include "CSymbolProject.h"
#include "CTShirtProject.h"
#include "CWebSiteProject.h"
#include "ProjectTypeTable.h"

#include <gtest/gtest.h>

namespace {

// Checks the project-type table against a second, handwritten copy of its rows. The rows are
// compared once by position and once through the lookups by class, which write to an output
// parameter and leave it untouched when nothing matches. The remaining tests go the other way,
// from a file name's extension to a class, where several rows may share an extension and the first
// one wins. Row order is therefore part of what is tested.
struct Row {
    const CRuntimeClass* cls;
    int category;
    int pageIndex;
    const char* extension;
    const char* folder;
    const char* displayName;
    const char* templateFile;
};

// The order has to match ProjectTypeTable, since rows are compared by index. Six rows share "crd",
// and CGreetingCardProject must stay first among them because file name lookups return it.
// Category and page index together do not identify a row: CLetterProject and CFaxProject both have
// 0 and 1.
const Row kRows[] = {
    {RUNTIME_CLASS(CStationeryProject), 0, 0, "sta", ".\\Projects\\Statnry", "Stationery", "Statnry.tpl"},
    {RUNTIME_CLASS(CLetterProject), 0, 1, "ltr", ".\\Projects\\Statnry", "Letter Head", "Statnry.tpl"},
    {RUNTIME_CLASS(CFaxProject), 0, 1, "fax", ".\\Projects\\Statnry", "Fax", "Statnry.tpl"},
    {RUNTIME_CLASS(CEnvelopeProject), 0, 2, "env", ".\\Projects\\Statnry", "Envelope", "Statnry.tpl"},
    {RUNTIME_CLASS(CBusinessCardPrintPrj), 0, 3, "bcp", ".\\Projects\\Statnry", "PBusiness Card", "Statnry.tpl"},
    {RUNTIME_CLASS(CBusinessCardProject), 0, 3, "bcd", ".\\Projects\\Statnry", "Business Card", "Statnry.tpl"},
    {RUNTIME_CLASS(CImagemapProject), 0, 0, "imp", ".\\Projects\\WebSite", "Image Map", "WebSite.tpl"},
    {RUNTIME_CLASS(CSymbolProject), 0, 0, "sym", ".\\Symbol", "Symbol", "Symbol.tpl"},
    {RUNTIME_CLASS(CWebSiteProject), 0, 0, "web", ".\\Projects\\WebSite", "Web Site", "WebSite.tpl"},
    {RUNTIME_CLASS(CCertificateProject), 1, 0, "cer", ".\\Projects\\Certif", "Certificate", "Certif.tpl"},
    {RUNTIME_CLASS(CBannerProject), 2, 0, "bnr", ".\\Projects\\Banner", "Banner", "Banner.tpl"},
    {RUNTIME_CLASS(CCalendarProject), 3, 0, "cal", ".\\Projects\\Calendar", "Calendar", "Calendar.tpl"},
    {RUNTIME_CLASS(CSignProject), 4, 0, "sgn", ".\\Projects\\Sign", "Sign", "Sign.tpl"},
    {RUNTIME_CLASS(CInvitationProject), 5, 0, "inv", ".\\Projects\\Invite", "Invitation", "Invite.tpl"},
    {RUNTIME_CLASS(CGreetingCardProject), 6, 0, "crd", ".\\MyCards", "Greeting Card", "Greets.tpl"},
    {RUNTIME_CLASS(CPanel1Project), 6, 1, "crd", ".\\MyCards", "Greet Page 1", "Greets.tpl"},
    {RUNTIME_CLASS(CPanel23Project), 6, 2, "crd", ".\\MyCards", "Greet Page 23", "Greets.tpl"},
    {RUNTIME_CLASS(CPanel4Project), 6, 3, "crd", ".\\MyCards", "Greet Page 4", "Greets.tpl"},
    {RUNTIME_CLASS(CGreetEnvelopeFrontProject), 6, 4, "crd", ".\\MyCards", "Greet Envelope", "Greets.tpl"},
    {RUNTIME_CLASS(CGreetEnvelopeBackProject), 6, 5, "crd", ".\\MyCards", "Greet Envelope", "Greets.tpl"},
    {RUNTIME_CLASS(CTShirtProject), 7, 0, "tsh", ".\\Projects\\Shirts", "T-Shirt", "Shirts.tpl"},
};

CString TypeString(const CRuntimeClass* cls, int column)
{
    // The starting text occurs in no row, so getting it back shows that the lookup wrote nothing.
    CString out = "unchanged";
    GetProjectTypeString(cls, column, &out);
    return out;
}

int TypeInt(const CRuntimeClass* cls, int column)
{
    // No category or page index is negative, which makes -99 a clear sign that the output was not
    // written.
    int out = -99;
    GetProjectTypeInt(cls, column, &out);
    return out;
}

}  // namespace

TEST(ProjectTypeTable, HoldsTwentyOneRowsInOrder)
{
    // This has to be an ASSERT: with a different count the loop would index past the end of kRows
    // or leave rows unchecked.
    ASSERT_EQ(21, g_nProjectTypes);
    for (int i = 0; i < g_nProjectTypes; ++i) {
        const Row& row = kRows[i];
        const CProjectTypeInfo& info = ProjectTypeTable[i];
        EXPECT_EQ(row.cls, info.m_pClass) << i;
        EXPECT_EQ(row.category, info.m_nCategory) << i;
        EXPECT_EQ(row.pageIndex, info.m_nPageIndex) << i;
        EXPECT_EQ(CString(row.extension), info.m_strExtension) << i;
        EXPECT_EQ(CString(row.folder), info.m_strFolder) << i;
        // The template file is left out of this comparison and is checked through the lookup by
        // class instead.
        EXPECT_EQ(CString(row.displayName), info.m_strDisplayName) << i;
    }
}

TEST(ProjectTypeTable, LookupsByClass)
{
    // Each class appears in one row only, so the class alone is enough to find it, even where
    // extension, folder and template are shared.
    for (const Row& row : kRows) {
        const char* name = row.cls->m_lpszClassName;
        EXPECT_EQ(row.category, TypeInt(row.cls, kProjectCategory)) << name;
        EXPECT_EQ(row.pageIndex, TypeInt(row.cls, kProjectPageIndex)) << name;
        EXPECT_EQ(CString(row.extension), TypeString(row.cls, kProjectExtension)) << name;
        EXPECT_EQ(CString(row.folder), TypeString(row.cls, kProjectFolder)) << name;
        EXPECT_EQ(CString(row.displayName), TypeString(row.cls, kProjectDisplayName)) << name;
        EXPECT_EQ(CString(row.templateFile), TypeString(row.cls, kProjectTemplateFile)) << name;
    }
}

TEST(ProjectTypeTable, ExamplesOfTheLookupsByClass)
{
    // Plain column numbers are used here to pin the numbering itself: 1 is the category, 2 the
    // page index, 4 the folder and 6 the template file.
    EXPECT_EQ(CString("Greets.tpl"), TypeString(RUNTIME_CLASS(CPanel23Project), 6));
    EXPECT_EQ(CString(".\\Projects\\Certif"), TypeString(RUNTIME_CLASS(CCertificateProject), 4));
    EXPECT_EQ(5, TypeInt(RUNTIME_CLASS(CGreetEnvelopeBackProject), 2));
    EXPECT_EQ(7, TypeInt(RUNTIME_CLASS(CTShirtProject), 1));
}

TEST(ProjectTypeTable, OtherColumnsAndClassesWithoutARowLeaveTheOutputAlone)
{
    // The text lookup answers columns 3 to 6 and the integer lookup columns 1 and 2. A column of
    // the other kind is ignored in the same way as one out of range, so a caller must give the
    // output a value beforehand.
    for (int column : {0, 1, 2, 7, -1}) {
        EXPECT_EQ(CString("unchanged"), TypeString(RUNTIME_CLASS(CGreetingCardProject), column)) << column;
    }
    for (int column : {0, 3, 6, 7}) {
        EXPECT_EQ(-99, TypeInt(RUNTIME_CLASS(CGreetingCardProject), column)) << column;
    }
    // The columns asked for are valid here, and it is the class that has no row. The lookup does
    // not move on to a related class that has one.
    for (const CRuntimeClass* cls : {RUNTIME_CLASS(CProject), RUNTIME_CLASS(CMultiProject)}) {
        EXPECT_EQ(CString("unchanged"), TypeString(cls, 3));
        EXPECT_EQ(CString("unchanged"), TypeString(cls, 6));
        EXPECT_EQ(-99, TypeInt(cls, 1));
        EXPECT_EQ(-99, TypeInt(cls, 2));
    }
}

TEST(ProjectTypeTable, FileNamesFindTheClassOfTheirExtension)
{
    // Case is ignored, as "LETTER.LTR" and "award.Cer" show. For "crd" the class is that of the
    // first of the six rows, never one of the panels or envelopes.
    struct Case {
        const char* name;
        const CRuntimeClass* cls;
    } cases[] = {
        {"c:\\cards\\birthday.crd", RUNTIME_CLASS(CGreetingCardProject)},
        {"LETTER.LTR", RUNTIME_CLASS(CLetterProject)},
        {"c:\\x\\Sheet.BCP", RUNTIME_CLASS(CBusinessCardPrintPrj)},
        {"notes.txt", nullptr},
        {"set.sta", RUNTIME_CLASS(CStationeryProject)},
        {"fax.fax", RUNTIME_CLASS(CFaxProject)},
        {"e.env", RUNTIME_CLASS(CEnvelopeProject)},
        {"b.bcd", RUNTIME_CLASS(CBusinessCardProject)},
        {"m.imp", RUNTIME_CLASS(CImagemapProject)},
        {"default.sym", RUNTIME_CLASS(CSymbolProject)},
        {"site.web", RUNTIME_CLASS(CWebSiteProject)},
        {"award.Cer", RUNTIME_CLASS(CCertificateProject)},
        {"b.bnr", RUNTIME_CLASS(CBannerProject)},
        {"year.cal", RUNTIME_CLASS(CCalendarProject)},
        {"shop.sgn", RUNTIME_CLASS(CSignProject)},
        {"party.inv", RUNTIME_CLASS(CInvitationProject)},
        {"shirt.tsh", RUNTIME_CLASS(CTShirtProject)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cls, ProjectClassFromFileName(c.name)) << c.name;
        // The yes or no answer must agree with the class lookup: a name counts as a project file
        // exactly when a class is found for it.
        EXPECT_EQ(c.cls != nullptr, IsProjectFileName(c.name) != FALSE) << c.name;
    }
}

TEST(ProjectTypeTable, OnlyTheRealExtensionCounts)
{
    // What counts is the text after the last dot, provided that dot follows the last slash or
    // backslash. "c:\old.sta\card.crd" gives "crd", while in "c:\cards.crd\readme" the dot belongs
    // to the folder and nothing is found. The match must be whole, so "crdx" and "cr" both fail.
    // "crd" has no dot and "card." has nothing after it, but ".crd" is accepted with an empty base
    // name.
    struct Case {
        const char* name;
        const CRuntimeClass* cls;
    } cases[] = {
        // An earlier row's extension elsewhere in the name does not win.
        {"my.statement.crd", RUNTIME_CLASS(CGreetingCardProject)},
        {"c:\\old.sta\\card.crd", RUNTIME_CLASS(CGreetingCardProject)},
        {"c:/old.sta/card.crd", RUNTIME_CLASS(CGreetingCardProject)},
        // A folder with a dot is never an extension.
        {"c:\\cards.crd\\readme", nullptr},
        {"c:\\cards.crd\\", nullptr},
        {"card.crd.bak", nullptr},
        {"card.crdx", nullptr},
        {"card.cr", nullptr},
        {"crd", nullptr},
        {".crd", RUNTIME_CLASS(CGreetingCardProject)},
        {"card.", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cls, ProjectClassFromFileName(c.name)) << c.name;
        EXPECT_EQ(c.cls != nullptr, IsProjectFileName(c.name) != FALSE) << c.name;
    }
}
