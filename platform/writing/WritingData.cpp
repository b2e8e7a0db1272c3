/*
 * Gives the writing tools their common helpers: picking a data file, reporting a missing one,
 * converting between UTF-8 and the program's code page, and filling caller buffers.
 */
#include "WritingData.h"

#include "MessageBox.h"
#include "CUiSeam.h"
#include "CWinApp.h"

#include <QFileInfo>
#include <cstring>
#include <set>

QString AfxFirstReadableFile(std::initializer_list<QString> candidates)
{
    for (const QString& path : candidates) {
        if (path.isEmpty())
            continue;
        QFileInfo info(path);
        if (info.isFile() && info.isReadable())
            return info.absoluteFilePath();
    }
    return {};
}

void AfxReportMissingWritingData(const QString& linuxPath)
{
    static std::set<QString> reported;
    // The insert fails for a path already in the set, which keeps its box from showing twice.
    if (!reported.insert(linuxPath).second)
        return;
    CString text;
    text.Format("The file %s, which this writing tool needs, cannot be read.",
                (LPCSTR)CString::FromQString(linuxPath));
    AfxCaptionedMessageBox(text, "Error", MB_OK | MB_ICONEXCLAMATION);
}

bool AfxUtf8ToCp1252(const std::string& utf8, CString& out)
{
    const QString unicode = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    out = CString::FromQString(unicode);
    // A character the code page lacks does not survive the way there and back. The output is
    // overwritten even when the answer is false.
    return out.ToQString() == unicode;
}

std::string AfxCp1252ToUtf8(const CString& text) { return text.ToQString().toUtf8().toStdString(); }

bool AfxCopyToBuffer(const CString& text, char* pBuffer, int nSize)
{
    if (!pBuffer || nSize <= 0)
        return false;
    // Counts the terminating zero: "glad" needs 5 bytes.
    if (text.GetLength() + 1 > nSize) {
        pBuffer[0] = '\0';
        return false;
    }
    std::memcpy(pBuffer, (LPCSTR)text, size_t(text.GetLength()) + 1);
    return true;
}
