#pragma once
// The file and archive streams of the template and paper-style databases:
// fixed open modes and a 512-byte archive buffer. A failed open raises
// nothing here; the first read or write through the archive does.

#include "CArchive.h"
#include "CFile.h"

class CDatabaseFileIn : public CFile {
public:
    explicit CDatabaseFileIn(const CString& path);
};

// Creates the file or empties an existing one.
class CDatabaseFileOut : public CFile {
public:
    explicit CDatabaseFileOut(const CString& path);
};

class CDatabaseArchiveIn : public CArchive {
public:
    explicit CDatabaseArchiveIn(CFile* pFile) : CArchive(pFile, CArchive::load, 512) {}
};

class CDatabaseArchiveOut : public CArchive {
public:
    explicit CDatabaseArchiveOut(CFile* pFile) : CArchive(pFile, CArchive::store, 512) {}
};
