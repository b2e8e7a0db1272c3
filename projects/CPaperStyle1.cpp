/*
 * Holds one paper record and the table that ties supplier names to database files. A record is
 * filled by Reset, from an archive in Serialize or from an import line in ParseTextLine, and
 * copied by assignment. Both reading paths pass the database file name through
 * PlainDatabaseFileName before it is kept, and GetSupplierName later looks that name up in
 * kSuppliers. A new field has to be added to Reset, operator=, Serialize and, if it is imported,
 * ParseTextLine, since each lists the fields by hand.
 */
#include "CPaperStyle1.h"

#include "CArchive.h"
#include "CFilename.h"
#include "DefaultPaperStyles.h"
#include "LoadedValues.h"
#include "ProcessValues.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <climits>

IMPLEMENT_SERIAL(CPaperStyle1, CObject, 0)

const char* const kNoPaperName = "No Paper";
const char* const kNoPicturePath = "No Path";

namespace {

// databaseFile must be written in lower case: the lookup by file lowers the name it is given and
// then compares exactly, so a capital here would never match.
struct PaperSupplier {
    const char* shortName;
    const char* databaseFile;
    const char* fullName;
};

// Rows 1 and 5 share their names on purpose: a lookup by name finds row 1,
// so the old "pelloway.sty" database still shows as "Brenlow".
constexpr PaperSupplier kSuppliers[] = {
    {"Marrick", "marrick.sty", "Marrick Prints"},
    {"Brenlow", "pelloway.sty", "Brenlow"},
    {"Quillan", "quilln.sty", "Quillan"},
    {"Dovrell", "dovrell.sty", "Dovrell Recycled"},
    {"Kestova", "kestova.sty", "Kestova Designs"},
    {"Brenlow", "brenlow.sty", "Brenlow"},
};

// The stored form of a picture path: relative to the artwork folder when it
// lies below it, so cards keep their art when the artwork moves.
CString StoredPicturePath(const CString& path)
{
    CString lowered = path;
    lowered.MakeLower();
    const CString& artwork = g_strArtworkDir;
    // Only the path is lowered for this search, so the artwork folder matches only when
    // g_strArtworkDir is itself lower case. A path that does not contain it is stored with its
    // case kept.
    if (artwork.IsEmpty() || lowered.Find(artwork) < 0)
        return path;
    return CFilename(lowered).GetRelativePath(artwork);
}

// Reads the import line field by field: each read starts at the current
// field; Next() moves past the following comma, or to the end of the line.
class ImportLineReader {
public:
    explicit ImportLineReader(const CString& line) : m_text(line), m_length(line.GetLength()) {}

    // A text field counts only when a comma closes it: for "a,b" the first read gives "a", and
    // after Next() the second gives an empty string.
    CString Text() const
    {
        int comma = m_text.Find(',', m_pos);
        if (comma < 0)
            return CString();
        return m_text.Mid(m_pos, comma - m_pos);
    }

    // Parsing may run up to the end of the line because from_chars stops at the first character
    // that is no part of a number: " 8.5,11" gives 8.5. An empty field starts at its comma and
    // gives 0.
    double Decimal() const
    {
        const char* first = SkipBlanks();
        const char* last = End();
        // from_chars accepts a leading minus but no plus, so the plus is stepped over here.
        if (first < last && *first == '+')
            ++first;
        // Only decimal notation counts: no "inf", "nan" or hex forms.
        const char* digits = first < last && *first == '-' ? first + 1 : first;
        if (digits == last || !(IsDigit(*digits) || *digits == '.'))
            return 0.0;
        double value = 0.0;
        auto result = std::from_chars(first, last, value, std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range)
            return 0.0;
        return result.ec == std::errc() ? value : 0.0;
    }

    // Reads leading digits and clamps to the int range instead of overflowing: "3000000000" gives
    // INT_MAX and "-3000000000" gives INT_MIN. A field without digits gives 0.
    int Integer() const
    {
        const char* p = SkipBlanks();
        const char* last = End();
        bool negative = false;
        if (p < last && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        // One more than INT_MAX, so that its negative is exactly INT_MIN. Capping at each digit
        // keeps value * 10 + 9 far inside long long, however many digits follow.
        constexpr long long kBeyond = 1LL + INT_MAX;
        long long value = 0;
        for (; p < last && IsDigit(*p); ++p)
            value = std::min(kBeyond, value * 10 + (*p - '0'));
        if (negative)
            value = -value;
        if (value > INT_MAX)
            return INT_MAX;
        if (value < INT_MIN)
            return INT_MIN;
        return int(value);
    }

    void Next()
    {
        int comma = m_text.Find(',', m_pos);
        m_pos = comma < 0 ? m_length : comma + 1;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

    const char* Begin() const { return static_cast<const char*>(m_text) + m_pos; }
    const char* End() const { return static_cast<const char*>(m_text) + m_length; }
    const char* SkipBlanks() const
    {
        const char* p = Begin();
        while (p < End() && IsBlank(*p))
            ++p;
        return p;
    }

    CString m_text;
    int m_length;
    int m_pos = 0;
};

}  // namespace

const int g_nPaperSuppliers = int(sizeof(kSuppliers) / sizeof(kSuppliers[0]));

CPaperStyle1::CPaperStyle1() { Reset(); }

// Copies through operator=, so the list of fields to copy exists only once.
CPaperStyle1::CPaperStyle1(const CPaperStyle1& other) : CObject() { *this = other; }

CPaperStyle1& CPaperStyle1::operator=(const CPaperStyle1& other)
{
    if (this == &other)
        return *this;
    m_strName = other.m_strName;
    m_strPartNumber = other.m_strPartNumber;
    m_strPicturePath = other.m_strPicturePath;
    m_rcPage = other.m_rcPage;
    m_rcMargins = other.m_rcMargins;
    m_bLandscape = other.m_bLandscape;
    m_bPrintArt = other.m_bPrintArt;
    m_bEditable = other.m_bEditable;
    m_strDatabaseFile = other.m_strDatabaseFile;
    m_nColumns = other.m_nColumns;
    m_nRows = other.m_nRows;
    m_ptSpacing = other.m_ptSpacing;
    m_nSpare = other.m_nSpare;
    m_nCategory = other.m_nCategory;
    m_nPageIndex = other.m_nPageIndex;
    return *this;
}

CPaperStyle1::~CPaperStyle1() = default;

// The default is an upright letter sheet, 8.5 by 11, holding one copy. m_rcMargins holds four
// distances from the edges, not corners, so its right and bottom are small numbers.
void CPaperStyle1::Reset()
{
    m_strName = kNoPaperName;
    m_strPartNumber.Empty();
    m_strPicturePath = kNoPicturePath;
    m_rcPage = CDoubleRect(0.0, 0.0, 8.5, 11.0);
    m_rcMargins = CDoubleRect(0.25, 0.25, 0.25, 0.5);
    m_bLandscape = FALSE;
    m_bPrintArt = FALSE;
    m_bEditable = TRUE;
    m_strDatabaseFile = "pelloway.sty";
    m_nColumns = 1;
    m_nRows = 1;
    m_ptSpacing = CDoublePoint(0.0, 0.0);
    m_nSpare = 0;
    m_nCategory = 0;
    m_nPageIndex = 0;
}

// The order and width of the values are the stored format: both branches must name the same fields
// in the same order, or everything read afterwards is shifted.
void CPaperStyle1::Serialize(CArchive& ar)
{
    m_rcPage.Serialize(ar);
    m_rcMargins.Serialize(ar);
    m_ptSpacing.Serialize(ar);
    if (ar.IsStoring()) {
        // Only the archive gets the shortened path; m_strPicturePath itself is unchanged by
        // saving.
        ar << m_strName << m_strPartNumber << StoredPicturePath(m_strPicturePath) << m_strDatabaseFile;
        ar << BYTE(m_bPrintArt) << BYTE(m_bEditable) << BYTE(m_bLandscape);
        ar << LONG(m_nColumns) << LONG(m_nRows);
        ar << LONG(m_nSpare) << LONG(m_nCategory) << LONG(m_nPageIndex);
        return;
    }
    ar >> m_strName >> m_strPartNumber >> m_strPicturePath >> m_strDatabaseFile;
    m_strDatabaseFile = PlainDatabaseFileName(m_strDatabaseFile);
    // The flags are stored as single bytes, so they are read into BYTE locals first; reading
    // straight into the wider BOOL members would not match what was written.
    BYTE printArt = 0, editable = 0, landscape = 0;
    ar >> printArt >> editable >> landscape;
    m_bPrintArt = printArt;
    m_bEditable = editable;
    m_bLandscape = landscape;
    LONG columns = 0, rows = 0, spare = 0, category = 0, pageIndex = 0;
    ar >> columns >> rows >> spare >> category >> pageIndex;
    m_nColumns = columns;
    m_nRows = rows;
    m_nSpare = spare;
    m_nCategory = category;
    m_nPageIndex = pageIndex;
}

void CPaperStyle1::ApplyProjectTypeDefaults(const CRuntimeClass* projectClass)
{
    // SetDefaultPaperStyle writes into this same object, so the values to keep are saved before
    // the call and put back after it.
    CString name = m_strName;
    CString picture = m_strPicturePath;
    CString database = m_strDatabaseFile;
    BOOL printArt = m_bPrintArt;
    BOOL editable = m_bEditable;
    SetDefaultPaperStyle(this, projectClass);
    m_strName = name;
    m_strPicturePath = picture;
    m_strDatabaseFile = database;
    m_bPrintArt = printArt;
    m_bEditable = editable;
}

// The calls below follow the column order of the line, which differs from the order in Serialize.
// A line that ends early does not keep old values: the remaining fields become empty or 0.
void CPaperStyle1::ParseTextLine(const CString& line)
{
    ImportLineReader in(line);
    auto text = [&in](CString& field) { field = in.Text(); in.Next(); };
    // A number the drawing cannot take (not finite, beyond the range of
    // stored values, or too near 0 to be drawn) reads as an empty field
    // does: 0.
    auto decimal = [&in](double& field) {
        field = UsableValue(in.Decimal());
        in.Next();
    };
    // Takes its target as auto& because the fields it fills are int, BOOL and LONG.
    auto integer = [&in](auto& field) { field = in.Integer(); in.Next(); };

    text(m_strName);
    text(m_strPartNumber);
    text(m_strPicturePath);
    decimal(m_rcPage.left);
    decimal(m_rcPage.top);
    decimal(m_rcPage.right);
    decimal(m_rcPage.bottom);
    decimal(m_rcMargins.left);
    decimal(m_rcMargins.top);
    decimal(m_rcMargins.right);
    decimal(m_rcMargins.bottom);
    integer(m_bLandscape);
    integer(m_bPrintArt);
    integer(m_bEditable);
    integer(m_nCategory);
    integer(m_nPageIndex);
    text(m_strDatabaseFile);
    m_strDatabaseFile = PlainDatabaseFileName(m_strDatabaseFile);
    integer(m_nColumns);
    integer(m_nRows);
    decimal(m_ptSpacing.x);
    decimal(m_ptSpacing.y);
    integer(m_nSpare);
}

CString CPaperStyle1::GetSupplierName() const { return PaperSupplierNameForFile(m_strDatabaseFile, TRUE); }

CString PaperSupplierNameForFile(const CString& fileName, BOOL full)
{
    // Tested before lowering, as the name has to match with its capitals.
    if (fileName == kNoPaperName)
        return fileName;
    CString lowered = fileName;
    lowered.MakeLower();
    for (const PaperSupplier& row : kSuppliers) {
        if (lowered == row.databaseFile)
            return full ? CString(row.fullName) : CString(row.shortName);
    }
    return CString();
}

// The comparison is case-sensitive and the first row wins, so file to name and back is not always
// the same file: "brenlow.sty" gives "Brenlow", which gives "pelloway.sty".
CString PaperSupplierFileForName(const CString& shortName)
{
    for (const PaperSupplier& row : kSuppliers) {
        if (shortName == row.shortName)
            return CString(row.databaseFile);
    }
    return CString();
}

CString GetPaperSupplierFile(int row)
{
    if (row < 0 || row >= g_nPaperSuppliers)
        return CString();
    return CString(kSuppliers[row].databaseFile);
}

CString PlainDatabaseFileName(const CString& text)
{
    // start ends up just past the last separator: for "C:\papers\Marrick.sty" it moves to 2, 3 and
    // then 10, leaving "Marrick.sty". Text that ends in a separator leaves an empty name.
    int start = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (c == '\\' || c == '/' || c == ':')
            start = i + 1;
    }
    CString name = text.Mid(start);
    // Checked after the cut, so that "papers\.." is caught as well as a bare "..".
    if (name == "." || name == "..")
        return CString();
    return name;
}
