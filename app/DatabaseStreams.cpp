/*
 * Opens both streams with shareDenyNone, so others may read or write the file meanwhile.
 */
#include "DatabaseStreams.h"

CDatabaseFileIn::CDatabaseFileIn(const CString& path) { Open(path, CFile::modeRead | CFile::shareDenyNone); }

CDatabaseFileOut::CDatabaseFileOut(const CString& path)
{
    Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone);
}
