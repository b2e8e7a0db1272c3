#pragma once
// A file read and written line by line. In text mode (the default; binary
// when typeBinary is given) a CR LF pair reads as one line feed and a line
// feed is written as CR LF, as text files of the program's own kind hold
// their lines.

#include "CFile.h"

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;

    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    void Abort() override;

    // Up to nMax - 1 characters, up to and including the line feed, ending
    // in a zero; nullptr at the end of the file.
    LPSTR ReadString(LPSTR lpsz, UINT nMax);
    // One line without its end; FALSE at the end of the file.
    BOOL ReadString(CString& rString);
    void WriteString(LPCSTR lpsz);

private:
    // The next character, -1 at the end of the file.
    int GetChar();

    BOOL m_bText = TRUE;
    int m_nPending = -1;
};
