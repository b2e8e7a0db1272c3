/*
 * Adds line reading and writing on top of CFile. Both ReadString forms take characters from
 * GetChar, which folds CR LF in text mode and may hold one character back in m_nPending; opening,
 * closing or aborting discards it.
 */
#include "CStdioFile.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Text is the default, and both mode flags are removed before CFile sees them.
    m_bText = (nOpenFlags & typeBinary) == 0;
    m_nPending = -1;
    return CFile::Open(lpszFileName, nOpenFlags & ~UINT(typeText | typeBinary), pError);
}

void CStdioFile::Close()
{
    m_nPending = -1;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_nPending = -1;
    CFile::Abort();
}

int CStdioFile::GetChar()
{
    if (m_nPending >= 0) {
        const int c = m_nPending;
        m_nPending = -1;
        return c;
    }
    BYTE b = 0;
    if (Read(&b, 1) != 1)
        return -1;
    if (m_bText && b == '\r') {
        BYTE next = 0;
        if (Read(&next, 1) != 1)
            return '\r';
        if (next == '\n')
            return '\n';
        // A lone CR is returned as itself, and the character read after it waits for the next
        // call: CR then b yields CR, then b.
        m_nPending = next;
    }
    return b;
}

LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax)
{
    if (lpsz == nullptr || nMax == 0)
        return nullptr;
    UINT n = 0;
    // One place is kept for the terminator. With nMax 4, "hello" and its line feed come back as
    // "hel", then "lo" with the line feed.
    while (n + 1 < nMax) {
        const int c = GetChar();
        if (c < 0)
            break;
        lpsz[n++] = char(c);
        if (c == '\n')
            break;
    }
    lpsz[n] = '\0';
    return n == 0 ? nullptr : lpsz;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    std::string line;
    int c = GetChar();
    // Only an end before any character gives FALSE; an empty line, or a last line without a line
    // feed, gives TRUE.
    if (c < 0) {
        rString.Empty();
        return FALSE;
    }
    while (c >= 0 && c != '\n') {
        line.push_back(char(c));
        c = GetChar();
    }
    rString = line.c_str();
    return TRUE;
}

void CStdioFile::WriteString(LPCSTR lpsz)
{
    if (lpsz == nullptr)
        return;
    std::string out;
    for (const char* p = lpsz; *p; ++p) {
        if (m_bText && *p == '\n')
            out.push_back('\r');
        out.push_back(*p);
    }
    if (!out.empty())
        Write(out.data(), UINT(out.size()));
}
