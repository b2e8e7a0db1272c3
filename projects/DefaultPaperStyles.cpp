/*
 * Fills a paper style in two layers: the reset values first, then the differences a table row
 * lists for the project class. Category and page index come from the project type table instead,
 * so a class without a row still gets them. The same routine serves project constructors, which
 * pass the style they own, and the list builder, which creates one style per listed class and
 * hands it to the array.
 */
#include "DefaultPaperStyles.h"

#include "CBannerProject.h"
#include "CBusinessCardProject.h"
#include "CCalendarProject.h"
#include "CCertificateProject.h"
#include "CEnvelopeProject.h"
#include "CGreetEnvelopeBackProject.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CGreetingCardProject.h"
#include "CImagemapProject.h"
#include "CInvitationProject.h"
#include "CLetterProject.h"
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
#include "ProjectTypeTable.h"

namespace {

// What a project type changes of the reset paper; a field left unset keeps
// the reset value.
struct PaperDefault {
    const CRuntimeClass* projectClass;
    // Each flag tells whether the rectangle after it counts. The envelope row has hasMargins
    // false, so its empty margins are ignored and the reset margins stay.
    bool hasPage;
    CDoubleRect page;
    bool hasMargins;
    CDoubleRect margins;
    bool landscape;
    int columns;
    int rows;
};

// Builds a row with equal margins on all four sides and a 1 by 1 grid; types with uneven margins,
// a larger grid or an unset rectangle are written out in full. The margins rectangle holds four
// distances, not corners.
PaperDefault Page(const CRuntimeClass* cls, double w, double h, double margin, bool landscape = false)
{
    return {cls, true, CDoubleRect(0, 0, w, h), true, CDoubleRect(margin, margin, margin, margin), landscape, 1, 1};
}

// Matches the exact class, so a derived class does not inherit its base's row. The table is
// static, which keeps the returned pointer valid after the call.
const PaperDefault* FindPaperDefault(const CRuntimeClass* cls)
{
    static const PaperDefault kDefaults[] = {
        {RUNTIME_CLASS(CCertificateProject), true, CDoubleRect(0, 0, 11, 8.5), true,
         CDoubleRect(0.25, 0.25, 0.5, 0.25), true, 1, 1},
        Page(RUNTIME_CLASS(CBannerProject), 40, 8.5, 0.25, true),
        {RUNTIME_CLASS(CBusinessCardProject), true, CDoubleRect(0, 0, 3.25, 2), true, CDoubleRect(0, 0, 0, 0),
         false, 2, 5},
        {RUNTIME_CLASS(CEnvelopeProject), true, CDoubleRect(0, 0, 9.5, 4.125), false, CDoubleRect(), false, 1, 1},
        Page(RUNTIME_CLASS(CImagemapProject), 15, 15, 0.25),
        Page(RUNTIME_CLASS(CSymbolProject), 8.5, 5.5, 0.25),
        Page(RUNTIME_CLASS(CWebSiteProject), 15, 15, 0.25),
        Page(RUNTIME_CLASS(CInvitationProject), 5, 5, 0.25, true),
        {RUNTIME_CLASS(CGreetingCardProject), false, CDoubleRect(), true, CDoubleRect(0, 0, 0, 0), false, 1, 1},
        Page(RUNTIME_CLASS(CPanel1Project), 4.25, 5.5, 0),
        Page(RUNTIME_CLASS(CPanel23Project), 8.5, 5.5, 0),
        Page(RUNTIME_CLASS(CPanel4Project), 4.25, 5.5, 0),
        Page(RUNTIME_CLASS(CGreetEnvelopeFrontProject), 5.5, 4.25, 0),
        Page(RUNTIME_CLASS(CGreetEnvelopeBackProject), 5.5, 4.25, 0),
        {RUNTIME_CLASS(CTShirtProject), false, CDoubleRect(), true, CDoubleRect(0, 0, 0, 0), false, 1, 1},
    };
    for (const PaperDefault& row : kDefaults) {
        if (row.projectClass == cls)
            return &row;
    }
    return nullptr;
}

}  // namespace

void SetDefaultPaperStyle(CPaperStyle1* style, const CRuntimeClass* projectClass)
{
    // The reset must come first, because it would otherwise undo the values set below.
    style->Reset();
    GetProjectTypeInt(projectClass, 1, &style->m_nCategory);
    GetProjectTypeInt(projectClass, 2, &style->m_nPageIndex);
    const PaperDefault* paper = FindPaperDefault(projectClass);
    // Letter, calendar, sign and stationery have no row and keep the reset page, margins,
    // orientation and grid.
    if (!paper)
        return;
    if (paper->hasPage)
        style->m_rcPage = paper->page;
    if (paper->hasMargins)
        style->m_rcMargins = paper->margins;
    // These three have no flag, so every row must state them. A business card gets 2 columns and 5
    // rows: ten cards of 3.25 by 2, or 6.5 by 10 together without gaps.
    style->m_bLandscape = paper->landscape;
    style->m_nColumns = paper->columns;
    style->m_nRows = paper->rows;
}

void AppendDefaultPaperStyles(CObArray* styles, int* count, const CString& databasePath)
{
    // The order here decides the slots in the array.
    const CRuntimeClass* const kOrder[] = {
        RUNTIME_CLASS(CStationeryProject),   RUNTIME_CLASS(CLetterProject),
        RUNTIME_CLASS(CEnvelopeProject),     RUNTIME_CLASS(CBusinessCardProject),
        RUNTIME_CLASS(CCertificateProject),  RUNTIME_CLASS(CBannerProject),
        RUNTIME_CLASS(CCalendarProject),     RUNTIME_CLASS(CSignProject),
        RUNTIME_CLASS(CInvitationProject),   RUNTIME_CLASS(CGreetingCardProject),
        RUNTIME_CLASS(CPanel1Project),       RUNTIME_CLASS(CPanel23Project),
        RUNTIME_CLASS(CPanel4Project),       RUNTIME_CLASS(CGreetEnvelopeFrontProject),
        RUNTIME_CLASS(CGreetEnvelopeBackProject), RUNTIME_CLASS(CTShirtProject),
    };
    const CString databaseFile = PlainDatabaseFileName(databasePath);
    for (const CRuntimeClass* cls : kOrder) {
        auto* style = new CPaperStyle1;
        SetDefaultPaperStyle(style, cls);
        // Set after SetDefaultPaperStyle so that its reset cannot clear the name.
        style->m_strDatabaseFile = databaseFile;
        // Storing starts at *count and grows the array as needed: a count of 3 on entry fills
        // slots 3 to 18 and ends at 19.
        styles->SetAtGrow(*count, style);
        ++*count;
    }
}
