#pragma once
// The system's file calls the program makes, on Windows-form paths: listing a
// folder with a wildcard, copying, deleting, renaming, making folders and
// asking for attributes. Names match without regard to case, as on the
// original's file system.

#include "CString.h"
#include "CStringArray.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif
#ifndef _MAX_PATH
#define _MAX_PATH 260
#endif

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFF
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(-1))

struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD dwReserved0 = 0;
    DWORD dwReserved1 = 0;
    char cFileName[MAX_PATH] = {};
    char cAlternateFileName[14] = {};
};
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

// "folder\pattern": the pattern (* and ?, "*.*" for every name) applies to
// the last component, case-insensitively. Names come in name order; "." and
// ".." are listed for any folder but the root, as the original's system did.
// INVALID_HANDLE_VALUE when nothing matches.
HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// Copies through a temporary file, so that a failure leaves the target as it was.
BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
BOOL DeleteFile(LPCSTR lpFileName);
BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
BOOL CreateDirectory(LPCSTR lpPathName, void* lpSecurityAttributes = nullptr);
BOOL RemoveDirectory(LPCSTR lpPathName);
DWORD GetFileAttributes(LPCSTR lpFileName);
// The current directory in the Windows form, as the system call fills it.
DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer);
BOOL SetCurrentDirectory(LPCSTR lpPathName);

// TRUE when a file or folder of that path exists.
BOOL AfxPathExists(LPCSTR lpszPath);
// The names (not paths) of the files, not folders, in the folder that match
// the wildcard pattern case-insensitively, in name order. Answers the count.
int AfxFindFiles(LPCSTR lpszFolder, LPCSTR lpszPattern, CStringArray& names);
// Whether a name matches a wildcard pattern (* and ?), case-insensitively.
BOOL AfxMatchWildcard(LPCSTR lpszPattern, LPCSTR lpszName);
