#pragma once
// The table of every project class the program knows: its paper kind, file
// extension, save folder, display name and template database.

#include "CString.h"
#include "WinTypes.h"

struct CRuntimeClass;

class CProjectTypeInfo {
public:
    CProjectTypeInfo(const CRuntimeClass* projectClass, int category, int pageIndex, CString extension,
                     CString folder, CString displayName, CString templateBaseName);

    const CRuntimeClass* m_pClass;
    int m_nCategory;   // paper category
    int m_nPageIndex;  // which page of a multi-page kind
    CString m_strExtension;
    CString m_strFolder;  // relative to the program folder
    CString m_strDisplayName;
    CString m_strTemplateBaseName;
};

// The rows in table order; the order decides lookups by file name.
extern const CProjectTypeInfo* const ProjectTypeTable;
extern const int g_nProjectTypes;

// Column codes of the lookups by class.
enum ProjectTypeColumn {
    kProjectCategory = 1,
    kProjectPageIndex = 2,
    kProjectExtension = 3,
    kProjectFolder = 4,
    kProjectDisplayName = 5,
    kProjectTemplateFile = 6,
};

// Column 3 the extension, 4 the folder, 5 the display name, 6 the template
// database file ("Greets.tpl"). A class without a row, or any other column,
// leaves out unchanged.
void GetProjectTypeString(const CRuntimeClass* projectClass, int column, CString* out);
// Column 1 the category, 2 the page index; otherwise out is unchanged.
void GetProjectTypeInt(const CRuntimeClass* projectClass, int column, int* out);

// The project class whose extension is the file's own extension (the text
// after the last dot of the last path component, in any case), the first
// such row in table order; none when no row has it.
const CRuntimeClass* ProjectClassFromFileName(const CString& fileName);
BOOL IsProjectFileName(const CString& fileName);
