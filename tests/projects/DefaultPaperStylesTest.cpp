// The default paper of every project type.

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
#include "CObArray.h"
#include "CPanel1Project.h"
#include "CPanel23Project.h"
#include "CPanel4Project.h"
#include "CPaperStyle1.h"
#include "CSignProject.h"
#include "CStationeryProject.h"
#include "CSymbolProject.h"
#include "CTShirtProject.h"
#include "CWebSiteProject.h"
#include "DefaultPaperStyles.h"

#include <gtest/gtest.h>

namespace {

// One row holds what a class's default style must contain. The margins rectangle carries four
// widths, left, top, right and bottom, and not corner coordinates.
struct DefaultPaper {
    const CRuntimeClass* cls;
    CDoubleRect page;
    CDoubleRect margins;
    BOOL landscape;
    int columns;
    int rows;
    int category;
    int pageIndex;
};

const CDoubleRect kLetter(0, 0, 8.5, 11);
// The last number is the bottom margin, so this frame leaves 0.5 below and 0.25 on the other three
// sides.
const CDoubleRect kResetMargins(0.25, 0.25, 0.25, 0.5);
const CDoubleRect kQuarter(0.25, 0.25, 0.25, 0.25);
const CDoubleRect kNone(0, 0, 0, 0);

// Columns and rows give how often the page repeats on a sheet: a 3.25 by 2 card in 2 columns and 5
// rows covers 6.5 by 10. The certificate is turned, so its wide 0.5 margin stands on the right
// instead of the bottom. CProject and CMultiProject expect the plain reset values.
const DefaultPaper kDefaults[] = {
    {RUNTIME_CLASS(CStationeryProject), kLetter, kResetMargins, 0, 1, 1, 0, 0},
    {RUNTIME_CLASS(CLetterProject), kLetter, kResetMargins, 0, 1, 1, 0, 1},
    {RUNTIME_CLASS(CFaxProject), kLetter, kResetMargins, 0, 1, 1, 0, 1},
    {RUNTIME_CLASS(CEnvelopeProject), CDoubleRect(0, 0, 9.5, 4.125), kResetMargins, 0, 1, 1, 0, 2},
    {RUNTIME_CLASS(CBusinessCardPrintPrj), kLetter, kResetMargins, 0, 1, 1, 0, 3},
    {RUNTIME_CLASS(CBusinessCardProject), CDoubleRect(0, 0, 3.25, 2), kNone, 0, 2, 5, 0, 3},
    {RUNTIME_CLASS(CImagemapProject), CDoubleRect(0, 0, 15, 15), kQuarter, 0, 1, 1, 0, 0},
    {RUNTIME_CLASS(CSymbolProject), CDoubleRect(0, 0, 8.5, 5.5), kQuarter, 0, 1, 1, 0, 0},
    {RUNTIME_CLASS(CWebSiteProject), CDoubleRect(0, 0, 15, 15), kQuarter, 0, 1, 1, 0, 0},
    {RUNTIME_CLASS(CCertificateProject), CDoubleRect(0, 0, 11, 8.5), CDoubleRect(0.25, 0.25, 0.5, 0.25), 1, 1, 1, 1, 0},
    {RUNTIME_CLASS(CBannerProject), CDoubleRect(0, 0, 40, 8.5), kQuarter, 1, 1, 1, 2, 0},
    {RUNTIME_CLASS(CCalendarProject), kLetter, kResetMargins, 0, 1, 1, 3, 0},
    {RUNTIME_CLASS(CSignProject), kLetter, kResetMargins, 0, 1, 1, 4, 0},
    {RUNTIME_CLASS(CInvitationProject), CDoubleRect(0, 0, 5, 5), kQuarter, 1, 1, 1, 5, 0},
    {RUNTIME_CLASS(CGreetingCardProject), kLetter, kNone, 0, 1, 1, 6, 0},
    {RUNTIME_CLASS(CPanel1Project), CDoubleRect(0, 0, 4.25, 5.5), kNone, 0, 1, 1, 6, 1},
    {RUNTIME_CLASS(CPanel23Project), CDoubleRect(0, 0, 8.5, 5.5), kNone, 0, 1, 1, 6, 2},
    {RUNTIME_CLASS(CPanel4Project), CDoubleRect(0, 0, 4.25, 5.5), kNone, 0, 1, 1, 6, 3},
    {RUNTIME_CLASS(CGreetEnvelopeFrontProject), CDoubleRect(0, 0, 5.5, 4.25), kNone, 0, 1, 1, 6, 4},
    {RUNTIME_CLASS(CGreetEnvelopeBackProject), CDoubleRect(0, 0, 5.5, 4.25), kNone, 0, 1, 1, 6, 5},
    {RUNTIME_CLASS(CTShirtProject), kLetter, kNone, 0, 1, 1, 7, 0},
    {RUNTIME_CLASS(CProject), kLetter, kResetMargins, 0, 1, 1, 0, 0},
    {RUNTIME_CLASS(CMultiProject), kLetter, kResetMargins, 0, 1, 1, 0, 0},
};

// Everything a project type does not set keeps the reset value.
void ExpectResetRest(const CPaperStyle1& style, const char* name)
{
    // The name is streamed into each check because the caller runs through many classes, and a
    // bare mismatch would not tell which one failed.
    EXPECT_EQ(CString("No Paper"), style.m_strName) << name;
    EXPECT_TRUE(style.m_strPartNumber.IsEmpty()) << name;
    EXPECT_EQ(CString("No Path"), style.m_strPicturePath) << name;
    EXPECT_EQ(FALSE, style.m_bPrintArt) << name;
    // The caller's import line sets this flag to 0, so TRUE here shows that the reset wrote it.
    EXPECT_EQ(TRUE, style.m_bEditable) << name;
    EXPECT_EQ(CDoublePoint(0, 0), style.m_ptSpacing) << name;
    // The import line leaves 7 here, which must not survive.
    EXPECT_EQ(0, style.m_nSpare) << name;
}

}  // namespace

TEST(DefaultPaperStyles, EveryProjectTypeGetsItsPaper)
{
    // The checks in the loop are EXPECTs, so one wrong row does not hide the results of the rows
    // after it.
    for (const DefaultPaper& row : kDefaults) {
        const char* name = row.cls->m_lpszClassName;
        CPaperStyle1 style;
        // Start from a style that differs everywhere: the reset comes first.
        style.ParseTextLine("Rose,A1,pic,1,2,3,4,5,6,7,8,1,1,0,9,9,kestova.sty,4,4,2,2,7");
        // For CFaxProject the earlier category 9 and page index 9 must become 0 and 1, and the 4
        // by 4 grid must become 1 by 1.
        SetDefaultPaperStyle(&style, row.cls);
        EXPECT_EQ(row.page, style.m_rcPage) << name;
        EXPECT_EQ(row.margins, style.m_rcMargins) << name;
        EXPECT_EQ(row.landscape, style.m_bLandscape) << name;
        EXPECT_EQ(row.columns, style.m_nColumns) << name;
        EXPECT_EQ(row.rows, style.m_nRows) << name;
        EXPECT_EQ(row.category, style.m_nCategory) << name;
        EXPECT_EQ(row.pageIndex, style.m_nPageIndex) << name;
        // The imported kestova.sty must give way to the reset name. ApplyProjectTypeDefaults
        // differs here: it keeps the file a style already has.
        EXPECT_EQ(CString("pelloway.sty"), style.m_strDatabaseFile) << name;
        ExpectResetRest(style, name);
    }
}

TEST(DefaultPaperStyles, ConstructorsFillTheOwnedStyleButKeepTheBaseFrame)
{
    CBannerProject banner;
    // The following lines dereference the pointer, so a null must end the test at once.
    ASSERT_NE(nullptr, banner.GetPaperStyle());
    EXPECT_EQ(CDoubleRect(0, 0, 40, 8.5), banner.GetPaperStyle()->m_rcPage);
    EXPECT_EQ(2, banner.GetPaperStyle()->m_nCategory);
    // The project's own frame stays at 8.5 by 11 although its paper is 40 by 8.5. The constructor
    // changes the style and does not resize the element.
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), banner.GetFrameRect());
    EXPECT_EQ(CDoubleRect(0.25, 0.25, 0.25, 0.5), banner.GetInsets());

    // This class has a page index other than 0, so both category and index are seen to arrive.
    CGreetEnvelopeBackProject back;
    EXPECT_EQ(CDoubleRect(0, 0, 5.5, 4.25), back.GetPaperStyle()->m_rcPage);
    EXPECT_EQ(6, back.GetPaperStyle()->m_nCategory);
    EXPECT_EQ(5, back.GetPaperStyle()->m_nPageIndex);
}

TEST(DefaultPaperStyles, AppendStoresSixteenStylesNamingTheDatabase)
{
    CObArray styles;
    // The count is read and written: appending starts at index 4 and leaves 4 + 16 = 20.
    int count = 4;
    AppendDefaultPaperStyles(&styles, &count, "c:\\prog\\kestova.sty");
    EXPECT_EQ(20, count);
    ASSERT_EQ(20, styles.GetSize());
    // Position i here belongs to array index 4 + i. CFaxProject, CBusinessCardPrintPrj,
    // CImagemapProject, CSymbolProject, CWebSiteProject, CProject and CMultiProject get no
    // appended style.
    const CRuntimeClass* order[] = {
        RUNTIME_CLASS(CStationeryProject),   RUNTIME_CLASS(CLetterProject),
        RUNTIME_CLASS(CEnvelopeProject),     RUNTIME_CLASS(CBusinessCardProject),
        RUNTIME_CLASS(CCertificateProject),  RUNTIME_CLASS(CBannerProject),
        RUNTIME_CLASS(CCalendarProject),     RUNTIME_CLASS(CSignProject),
        RUNTIME_CLASS(CInvitationProject),   RUNTIME_CLASS(CGreetingCardProject),
        RUNTIME_CLASS(CPanel1Project),       RUNTIME_CLASS(CPanel23Project),
        RUNTIME_CLASS(CPanel4Project),       RUNTIME_CLASS(CGreetEnvelopeFrontProject),
        RUNTIME_CLASS(CGreetEnvelopeBackProject), RUNTIME_CLASS(CTShirtProject),
    };
    // The array was empty, so storing at index 4 first creates the slots 0 to 3, which stay null.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nullptr, styles.GetAt(i));
    for (int i = 0; i < 16; ++i) {
        auto* style = static_cast<CPaperStyle1*>(styles.GetAt(4 + i));
        ASSERT_NE(nullptr, style);
        EXPECT_TRUE(style->IsKindOf(RUNTIME_CLASS(CPaperStyle1)));
        CPaperStyle1 expected;
        // The expected values come from SetDefaultPaperStyle, so this loop checks order and
        // agreement, while the table above pins the numbers.
        SetDefaultPaperStyle(&expected, order[i]);
        EXPECT_EQ(expected.m_rcPage, style->m_rcPage) << order[i]->m_lpszClassName;
        EXPECT_EQ(expected.m_nCategory, style->m_nCategory) << order[i]->m_lpszClassName;
        EXPECT_EQ(expected.m_nPageIndex, style->m_nPageIndex) << order[i]->m_lpszClassName;
        // The folder part of the passed path is dropped. The name is compared with a literal
        // because expected still holds pelloway.sty.
        EXPECT_EQ(CString("kestova.sty"), style->m_strDatabaseFile);
        // CObArray does not delete the objects it points to, so the test frees each style.
        delete style;
    }
}
