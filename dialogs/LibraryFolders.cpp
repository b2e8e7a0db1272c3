/*
 * Lists the subfolders of a library folder and reads a folder's display name from its name.txt.
 */
#include "LibraryFolders.h"

#include "CFile.h"
#include "DrawUtil.h"
#include "WinFile.h"

std::vector<CString> LibrarySubFolders(const CString& folder)
{
    std::vector<CString> names;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(folder + "\\*.", &data);
    // Nothing matched or the folder is missing: both give an empty list.
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        const CString name = data.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFile(find, &data));
    FindClose(find);
    return names;
}

BOOL ReadDisplayName(const CString& folder, CString& name)
{
    CFile file;
    // shareDenyNone lets others keep the file open meanwhile.
    if (!file.Open(folder + "\\name.txt", CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    // An existing but empty file still counts as success.
    name = ReadLine(&file);
    file.Close();
    return TRUE;
}
