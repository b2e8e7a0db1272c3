/*
 * Reads and writes the four-byte version word of stored files, and loads one group from a symbol
 * file. ReadSymbolGroup opens the file, checks the word through ReadFileVersion and only then
 * reads the object. A CException raised while reading ends in its catch block, which reports the
 * file and returns null.
 */
#include "SymbolFile.h"

#include "CArchive.h"
#include "CException.h"
#include "CFile.h"
#include "CFilename.h"
#include "CGroup.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "WinPath.h"

namespace {

// The archive's buffer size of the original symbol files.
constexpr int kSymbolBufferSize = 512;

// Built byte by byte, so the result does not depend on the machine's byte order: 78 56 34 12 gives
// 0x12345678.
DWORD FromLittleEndian(const BYTE bytes[4])
{
    return DWORD(bytes[0]) | DWORD(bytes[1]) << 8 | DWORD(bytes[2]) << 16 | DWORD(bytes[3]) << 24;
}

void ReportUnreadable(const CFilename& file)
{
    CString message;
    message.Format("Could not open %s file: %s.", "symbol", LPCSTR(AfxDisplayPath(file.GetPath())));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

DWORD ReadFileVersion(CArchive& ar, DWORD dwExpected)
{
    BYTE bytes[4] = {};
    if (ar.Read(bytes, 4) != 4)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const DWORD dwRead = FromLittleEndian(bytes);
    if (dwRead == dwExpected)
        return dwRead;
    CString message;
    message.Format("This file has the version 0x%08lx; the program reads files of version 0x%08lx.",
                   (unsigned long)dwRead, (unsigned long)dwExpected);
    AfxMessageBox(message, MB_OK);
    return 0;
}

void WriteFileVersion(CArchive& ar, DWORD dwVersion)
{
    const BYTE bytes[4] = {BYTE(dwVersion), BYTE(dwVersion >> 8), BYTE(dwVersion >> 16), BYTE(dwVersion >> 24)};
    ar.Write(bytes, 4);
}

CGroup* ReadSymbolGroup(const CFilename& file)
{
    CFile input;
    if (!input.Open(file.GetPath(), CFile::modeRead | CFile::shareExclusive))
        return nullptr;
    CArchive ar(&input, CArchive::load, kSymbolBufferSize);
    // The version word is read inside the guard too: a file shorter than
    // the word is damaged like any other and must not end the program.
    try {
        if (ReadFileVersion(ar, g_dwFileVersion) == 0) {
            // ReadFileVersion has already told the user, so no second message follows.
            ar.Close();
            input.Close();
            return nullptr;
        }
        auto* group = static_cast<CGroup*>(ar.ReadObject(RUNTIME_CLASS(CGroup)));
        // Thrown so that a null object takes the same way out as a damaged file, message included.
        if (group == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        ar.Close();
        input.Close();
        return group;
    } catch (CException* e) {
        e->Delete();
        // Abort, unlike Close, lets go of the archive without throwing, which matters inside a
        // handler.
        ar.Abort();
        input.Abort();
        ReportUnreadable(file);
        return nullptr;
    }
}
