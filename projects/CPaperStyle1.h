#pragma once
// One sheet of paper the user can print on: a supplier's pre-printed paper
// with a picture of its art, or plain paper. Every project owns one, and the
// supplier databases are arrays of them.

#include "CDoublePoint.h"
#include "CDoubleRect.h"
#include "CObject.h"
#include "CString.h"
#include "WinTypes.h"

class CArchive;
struct CRuntimeClass;

class CPaperStyle1 : public CObject {
    DECLARE_SERIAL(CPaperStyle1)
public:
    CPaperStyle1();
    CPaperStyle1(const CPaperStyle1& other);
    CPaperStyle1& operator=(const CPaperStyle1& other);
    ~CPaperStyle1() override;

    void Serialize(CArchive& ar) override;

    // The values of a new record.
    void Reset();

    // Gives every field the project type's default paper except the name,
    // picture path, database file and the print-art and editable flags.
    void ApplyProjectTypeDefaults(const CRuntimeClass* projectClass);

    // Fills every field from one line of the developer's paper import: 22
    // comma-separated fields (see the import file of the paper tools).
    void ParseTextLine(const CString& line);

    [[nodiscard]] CString GetSupplierName() const;
    [[nodiscard]] CString GetPartNumber() const { return m_strPartNumber; }

    CString m_strName;
    CString m_strPartNumber;
    CString m_strPicturePath;
    CDoubleRect m_rcPage;
    CDoubleRect m_rcMargins;  // left, top, right and bottom margins
    BOOL m_bLandscape = FALSE;
    BOOL m_bPrintArt = FALSE;
    BOOL m_bEditable = TRUE;
    CString m_strDatabaseFile;
    int m_nColumns = 1;
    int m_nRows = 1;
    CDoublePoint m_ptSpacing;
    LONG m_nSpare = 0;
    int m_nCategory = 0;
    int m_nPageIndex = 0;
};

// The name of the style that has no paper art.
extern const char* const kNoPaperName;
// The picture path of a style without a picture.
extern const char* const kNoPicturePath;

// The paper suppliers: short name, database file and full name per row.
extern const int g_nPaperSuppliers;

// The supplier of a database file: its full name when full is non-zero,
// else its short name; "No Paper" comes back as it is; empty when no row
// holds the file.
CString PaperSupplierNameForFile(const CString& fileName, BOOL full);
// The database file of the first supplier with exactly that short name;
// empty when none has it.
CString PaperSupplierFileForName(const CString& shortName);
// The database file of a supplier row (0 to g_nPaperSuppliers - 1); empty
// for any other row.
CString GetPaperSupplierFile(int row);

// A database file name as it may be used: its last path component only, and
// nothing when that is "." or "..". Names read from files go through it, so
// a stored name can never reach outside the program folder.
CString PlainDatabaseFileName(const CString& text);
