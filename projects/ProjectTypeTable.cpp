/*
 * Keeps one fixed row per project class and answers questions in two directions: from a class to
 * one of its columns, and from a file name to a class. Rows() owns the array, and the lookups scan
 * it from the top, so the first match wins. Lookups by class compare in FindRow and write to the
 * caller's variable only after a match. Lookups by file name first cut the name down to a
 * lower-case extension. Nothing here changes a row once it is built.
 */
#include "ProjectTypeTable.h"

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
#include "CPanel1Project.h"
#include "CPanel23Project.h"
#include "CPanel4Project.h"
#include "CSignProject.h"
#include "CStationeryProject.h"
#include "CSymbolProject.h"
#include "CTShirtProject.h"
#include "CWebSiteProject.h"

#include <utility>

// Takes the strings by value and moves them into the members, so a row built from literals makes
// each CString once. The class pointer is stored as it is; the row does not own it.
CProjectTypeInfo::CProjectTypeInfo(const CRuntimeClass* projectClass, int category, int pageIndex,
                                   CString extension, CString folder, CString displayName,
                                   CString templateBaseName)
    : m_pClass(projectClass), m_nCategory(category), m_nPageIndex(pageIndex),
      m_strExtension(std::move(extension)), m_strFolder(std::move(folder)),
      m_strDisplayName(std::move(displayName)), m_strTemplateBaseName(std::move(templateBaseName))
{
}

namespace {

// Must equal the number of rows below. With more rows the array does not compile, and with fewer
// it does not either, since CProjectTypeInfo has no default constructor to fill the gap.
constexpr int kRowCount = 21;

// Built on first use, so that a lookup made from another static initialiser
// already finds the rows.
const CProjectTypeInfo* Rows()
{
    // Order matters where an extension repeats: six rows have "crd", and CGreetingCardProject must
    // stay the first of them to be the class found for such a file. Write extensions in lower
    // case, because the search lowers only the file's side.
    static const CProjectTypeInfo kRows[kRowCount] = {
        {RUNTIME_CLASS(CStationeryProject), 0, 0, "sta", ".\\Projects\\Statnry", "Stationery", "Statnry"},
        {RUNTIME_CLASS(CLetterProject), 0, 1, "ltr", ".\\Projects\\Statnry", "Letter Head", "Statnry"},
        {RUNTIME_CLASS(CFaxProject), 0, 1, "fax", ".\\Projects\\Statnry", "Fax", "Statnry"},
        {RUNTIME_CLASS(CEnvelopeProject), 0, 2, "env", ".\\Projects\\Statnry", "Envelope", "Statnry"},
        {RUNTIME_CLASS(CBusinessCardPrintPrj), 0, 3, "bcp", ".\\Projects\\Statnry", "PBusiness Card", "Statnry"},
        {RUNTIME_CLASS(CBusinessCardProject), 0, 3, "bcd", ".\\Projects\\Statnry", "Business Card", "Statnry"},
        {RUNTIME_CLASS(CImagemapProject), 0, 0, "imp", ".\\Projects\\WebSite", "Image Map", "WebSite"},
        {RUNTIME_CLASS(CSymbolProject), 0, 0, "sym", ".\\Symbol", "Symbol", "Symbol"},
        {RUNTIME_CLASS(CWebSiteProject), 0, 0, "web", ".\\Projects\\WebSite", "Web Site", "WebSite"},
        {RUNTIME_CLASS(CCertificateProject), 1, 0, "cer", ".\\Projects\\Certif", "Certificate", "Certif"},
        {RUNTIME_CLASS(CBannerProject), 2, 0, "bnr", ".\\Projects\\Banner", "Banner", "Banner"},
        {RUNTIME_CLASS(CCalendarProject), 3, 0, "cal", ".\\Projects\\Calendar", "Calendar", "Calendar"},
        {RUNTIME_CLASS(CSignProject), 4, 0, "sgn", ".\\Projects\\Sign", "Sign", "Sign"},
        {RUNTIME_CLASS(CInvitationProject), 5, 0, "inv", ".\\Projects\\Invite", "Invitation", "Invite"},
        {RUNTIME_CLASS(CGreetingCardProject), 6, 0, "crd", ".\\MyCards", "Greeting Card", "Greets"},
        {RUNTIME_CLASS(CPanel1Project), 6, 1, "crd", ".\\MyCards", "Greet Page 1", "Greets"},
        {RUNTIME_CLASS(CPanel23Project), 6, 2, "crd", ".\\MyCards", "Greet Page 23", "Greets"},
        {RUNTIME_CLASS(CPanel4Project), 6, 3, "crd", ".\\MyCards", "Greet Page 4", "Greets"},
        {RUNTIME_CLASS(CGreetEnvelopeFrontProject), 6, 4, "crd", ".\\MyCards", "Greet Envelope", "Greets"},
        {RUNTIME_CLASS(CGreetEnvelopeBackProject), 6, 5, "crd", ".\\MyCards", "Greet Envelope", "Greets"},
        {RUNTIME_CLASS(CTShirtProject), 7, 0, "tsh", ".\\Projects\\Shirts", "T-Shirt", "Shirts"},
    };
    return kRows;
}

// Matches by the address of the runtime class, not by inheritance: a class derived from a listed
// one has no row unless it gets its own. Null matches no row, as each row holds the address of a
// real class.
const CProjectTypeInfo* FindRow(const CRuntimeClass* projectClass)
{
    const CProjectTypeInfo* rows = Rows();
    for (int i = 0; i < kRowCount; ++i) {
        if (rows[i].m_pClass == projectClass)
            return &rows[i];
    }
    return nullptr;
}

// The text after the last dot of the last path component; empty when that
// component has no dot.
CString FileExtension(const CString& fileName)
{
    // Ends up just past the last separator, so a dot in a folder name is not taken for an
    // extension. For "C:\my.dir\card" it is 10, the component is "card" and the result is empty.
    int start = 0;
    for (int i = 0; i < fileName.GetLength(); ++i) {
        char c = fileName[i];
        // The colon counts too, for names such as "C:card.crd" that have a drive but no backslash.
        if (c == '\\' || c == '/' || c == ':')
            start = i + 1;
    }
    CString component = fileName.Mid(start);
    int dot = component.ReverseFind('.');
    if (dot < 0)
        return CString();
    // "a.b.web" gives "web"; a name ending in a dot, such as "card.", gives an empty string just
    // like one with no dot.
    return component.Mid(dot + 1);
}

}  // namespace

// Filled in when this file's static initialisers run. Code that may run before that should use the
// lookup functions, which call Rows() themselves.
const CProjectTypeInfo* const ProjectTypeTable = Rows();
const int g_nProjectTypes = kRowCount;

void GetProjectTypeString(const CRuntimeClass* projectClass, int column, CString* out)
{
    const CProjectTypeInfo* row = FindRow(projectClass);
    // The caller gets no sign that the class was missing, so it should give the variable a usable
    // value beforehand.
    if (!row)
        return;
    switch (column) {
    case kProjectExtension: *out = row->m_strExtension; break;
    case kProjectFolder: *out = row->m_strFolder; break;
    case kProjectDisplayName: *out = row->m_strDisplayName; break;
    // The one column that is put together here: the six rows with base name "Statnry" all give
    // "Statnry.tpl".
    case kProjectTemplateFile: *out = row->m_strTemplateBaseName + ".tpl"; break;
    default: break;
    }
}

void GetProjectTypeInt(const CRuntimeClass* projectClass, int column, int* out)
{
    const CProjectTypeInfo* row = FindRow(projectClass);
    if (!row)
        return;
    if (column == kProjectCategory)
        *out = row->m_nCategory;
    else if (column == kProjectPageIndex)
        *out = row->m_nPageIndex;
}

const CRuntimeClass* ProjectClassFromFileName(const CString& fileName)
{
    CString extension = FileExtension(fileName);
    if (extension.IsEmpty())
        return nullptr;
    // Works on the copy returned by FileExtension, so the caller's name keeps its case.
    extension.MakeLower();
    const CProjectTypeInfo* rows = Rows();
    for (int i = 0; i < kRowCount; ++i) {
        // "Card.CRD" becomes "crd" and stops at index 14, CGreetingCardProject; the five later
        // "crd" rows can be reached only by class.
        if (extension == rows[i].m_strExtension)
            return rows[i].m_pClass;
    }
    return nullptr;
}

// Judges the name alone; the file need not exist.
BOOL IsProjectFileName(const CString& fileName) { return ProjectClassFromFileName(fileName) != nullptr; }
