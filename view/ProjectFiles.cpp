/*
 * Opens files and gathers a project's bound field texts into a settings section.
 * CopyFieldsToSection blanks the nine keys and walks the pages, filling a key only while it is
 * empty; HoldOwnFieldTexts empties the section and lets later stores replace earlier ones. Both
 * clear first, so stale values cannot survive.
 */
#include "ProjectFiles.h"

#include "CFile.h"
#include "CProject.h"
#include "CText.h"
#include "Profile.h"

const char* const kPersonalFieldKeys[9] = {"YourName", "Title", "Phone2", "Phone1", "Message",
                                           "Fax", "EMail", "CompanyName", "Address"};

// On success the caller owns the returned object and must delete it.
CFile* OpenFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    auto* file = new CFile;
    if (file->Open(lpszFileName, nOpenFlags, pError))
        return file;
    delete file;
    return nullptr;
}

namespace {
BOOL StoreUnsetField(CPageElement* element, void* data)
{
    // Every answer is yes: a container answered no would not be entered.
    const CString& section = *static_cast<const CString*>(data);
    if (!element->IsKindOf(RUNTIME_CLASS(CText)))
        return TRUE;
    const CString key = element->GetFieldKey();
    // A filled key is skipped: if pages 0 and 2 bind Fax to "1" and "2", "1" stays.
    if (key.IsEmpty() || !GetProfileText(section, key, CString()).IsEmpty())
        return TRUE;
    element->StoreFieldText(section);
    return TRUE;
}
} // namespace

void CopyFieldsToSection(CProject* pProject, const CString& strSection)
{
    if (pProject == nullptr)
        return;
    // Remembered because the walk below changes the current page.
    const int current = pProject->GetCurrentPageIndex();
    for (const char* key : kPersonalFieldKeys)
        WriteProfileText(strSection, key, CString());
    CString section = strSection;
    const int pages = pProject->GetPageCount();
    for (int i = 0; i < pages; ++i) {
        pProject->GoToPage(i);
        if (CProject* page = pProject->GetCurrentPage())
            page->ForEachElement(&StoreUnsetField, &section);
    }
    pProject->GoToPage(current);
}

void HoldOwnFieldTexts(CProject* pProject, const CString& strSection)
{
    // The null key removes the whole section, even when the project is null.
    WriteProfileString(strSection, nullptr, nullptr);
    if (pProject == nullptr)
        return;
    const int pages = pProject->GetPageCount();
    for (int i = 0; i < pages; ++i)
        if (CProject* page = pProject->GetPage(i))
            page->StoreFieldText(strSection);
    if (CProject* current = pProject->GetCurrentPage())
        current->StoreFieldText(strSection);
}
