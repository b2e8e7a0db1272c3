// The paper style record: its bytes, the picture path as stored, the import
// line and the supplier table.

#include "CBusinessCardProject.h"
#include "CCertificateProject.h"
#include "CPaperStyle1.h"
#include "ProcessValues.h"
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A file holding the version word and one new paper style, written by hand
// from the record layout.
const Bytes kResetStyleFile = {
    0x01, 0x10, 0x00, 0x80,                                      // version word 0x80001001
    0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00,                          // new class, schema 0, 12 letters
    'C', 'P', 'a', 'p', 'e', 'r', 'S', 't', 'y', 'l', 'e', '1',  //
    0, 0, 0, 0, 0, 0, 0x00, 0x00,                                // page left 0
    0, 0, 0, 0, 0, 0, 0x00, 0x00,                                // page top 0
    0, 0, 0, 0, 0, 0, 0x21, 0x40,                                // page right 8.5
    0, 0, 0, 0, 0, 0, 0x26, 0x40,                                // page bottom 11
    0, 0, 0, 0, 0, 0, 0xD0, 0x3F,                                // margin left 0.25
    0, 0, 0, 0, 0, 0, 0xD0, 0x3F,                                // margin top 0.25
    0, 0, 0, 0, 0, 0, 0xD0, 0x3F,                                // margin right 0.25
    0, 0, 0, 0, 0, 0, 0xE0, 0x3F,                                // margin bottom 0.5
    0, 0, 0, 0, 0, 0, 0x00, 0x00,                                // spacing x 0
    0, 0, 0, 0, 0, 0, 0x00, 0x00,                                // spacing y 0
    0x08, 'N', 'o', ' ', 'P', 'a', 'p', 'e', 'r',                // name
    0x00,                                                        // part number
    0x07, 'N', 'o', ' ', 'P', 'a', 't', 'h',                     // picture path
    0x0C, 'p', 'e', 'l', 'l', 'o', 'w', 'a', 'y', '.', 's', 't', 'y',
    0x00, 0x01, 0x00,                                            // print-art, editable, landscape
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,              // columns, rows
    0x00, 0x00, 0x00, 0x00,                                      // spare
    0x00, 0x00, 0x00, 0x00,                                      // category
    0x00, 0x00, 0x00, 0x00,                                      // page index
};

// The archive, copy and golden-byte tests compare styles through this function, so a field added
// to CPaperStyle1 needs a line here or its loss goes unnoticed.
void ExpectSameStyle(const CPaperStyle1& a, const CPaperStyle1& b)
{
    EXPECT_EQ(a.m_strName, b.m_strName);
    EXPECT_EQ(a.m_strPartNumber, b.m_strPartNumber);
    EXPECT_EQ(a.m_strPicturePath, b.m_strPicturePath);
    EXPECT_EQ(a.m_rcPage, b.m_rcPage);
    EXPECT_EQ(a.m_rcMargins, b.m_rcMargins);
    EXPECT_EQ(a.m_bLandscape, b.m_bLandscape);
    EXPECT_EQ(a.m_bPrintArt, b.m_bPrintArt);
    EXPECT_EQ(a.m_bEditable, b.m_bEditable);
    EXPECT_EQ(a.m_strDatabaseFile, b.m_strDatabaseFile);
    EXPECT_EQ(a.m_nColumns, b.m_nColumns);
    EXPECT_EQ(a.m_nRows, b.m_nRows);
    EXPECT_EQ(a.m_ptSpacing, b.m_ptSpacing);
    EXPECT_EQ(a.m_nSpare, b.m_nSpare);
    EXPECT_EQ(a.m_nCategory, b.m_nCategory);
    EXPECT_EQ(a.m_nPageIndex, b.m_nPageIndex);
}

// The artwork folder for one test.
class ArtworkFolder {
public:
    // The old folder is saved in the initializer, which runs before the body replaces the global.
    // Turned round, the new folder would be saved.
    explicit ArtworkFolder(const char* folder) : m_previous(g_strArtworkDir) { SetArtworkDir(folder); }
    // The folder is process-wide state, so it goes back even when a failed ASSERT leaves the test
    // early.
    ~ArtworkFolder() { g_strArtworkDir = m_previous; }

private:
    CString m_previous;
};

// Writes a style with this path and returns the path a second style reads. Loading does not alter
// the text, so the result is what the record holds.
CString StoredPicturePath(const CString& path)
{
    CPaperStyle1 style;
    style.m_strPicturePath = path;
    CPaperStyle1 loaded;
    // Serialize is called directly, so the bytes contain the fields alone, without version word,
    // class name or object number.
    Bytes bytes = StoreBytes([&](CArchive& ar) { style.Serialize(ar); });
    EXPECT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    // Storing works on a copy: the style keeps its own path.
    EXPECT_EQ(path, style.m_strPicturePath);
    return loaded.m_strPicturePath;
}

}  // namespace

TEST(PaperStyle, NewStyleHasTheResetValues)
{
    CPaperStyle1 style;
    EXPECT_EQ(CString("No Paper"), style.m_strName);
    EXPECT_TRUE(style.m_strPartNumber.IsEmpty());
    EXPECT_EQ(CString("No Path"), style.m_strPicturePath);
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), style.m_rcPage);
    EXPECT_EQ(CDoubleRect(0.25, 0.25, 0.25, 0.5), style.m_rcMargins);
    EXPECT_EQ(FALSE, style.m_bLandscape);
    EXPECT_EQ(FALSE, style.m_bPrintArt);
    // This is the one flag that starts as TRUE, so a cleared record would not equal a reset one.
    EXPECT_EQ(TRUE, style.m_bEditable);
    EXPECT_EQ(CString("pelloway.sty"), style.m_strDatabaseFile);
    EXPECT_EQ(1, style.m_nColumns);
    EXPECT_EQ(1, style.m_nRows);
    EXPECT_EQ(CDoublePoint(0, 0), style.m_ptSpacing);
    EXPECT_EQ(0, style.m_nSpare);
    EXPECT_EQ(0, style.m_nCategory);
    EXPECT_EQ(0, style.m_nPageIndex);
}

TEST(PaperStyle, DefaultStyleAsFirstObjectOfAFileHasTheGoldenBytes)
{
    CPaperStyle1 style;
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        // The version word goes first and is written low byte first, as 01 10 00 80. It uses up no
        // object number.
        ar << DWORD(0x80001001);
        ar << static_cast<const CObject*>(&style);
    });
    EXPECT_EQ(kResetStyleFile, bytes);
}

TEST(PaperStyle, GoldenBytesReadBackEqual)
{
    CPaperStyle1* loaded = nullptr;
    DWORD version = 0;
    // Extracting into a pointer makes the archive create the object, which the test must delete
    // afterwards.
    ASSERT_EQ(-1, LoadBytes(kResetStyleFile, [&](CArchive& ar) { ar >> version >> loaded; }));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(0x80001001u, version);
    // The temporary carries the reset values, so the handwritten bytes are compared with a new
    // style field by field.
    ExpectSameStyle(CPaperStyle1(), *loaded);
    delete loaded;
}

TEST(PaperStyle, EveryFieldTravelsThroughTheArchive)
{
    CPaperStyle1 style;
    // Flags, category, page index, grid, spacing and spare differ from the reset values here. A
    // field left out of the record would show up as the default in the loaded style.
    style.ParseTextLine("Rose,A1,.\\backgrnd\\rose.jpg,0,0,8.5,11,.25,.25,.25,.5,1,1,0,3,2,kestova.sty,2,5,0.125,0.25,7");
    CPaperStyle1 loaded;
    Bytes bytes = StoreBytes([&](CArchive& ar) { style.Serialize(ar); });
    ASSERT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    ExpectSameStyle(style, loaded);
}

TEST(PaperStyle, CopyTakesEveryField)
{
    CPaperStyle1 style;
    // Page edges 1 to 4 and margins 5 to 8 are all different, so swapped or mixed-up members would
    // be caught.
    style.ParseTextLine("Rose,A1,pic,1,2,3,4,5,6,7,8,1,1,0,3,2,kestova.sty,2,5,0.125,0.25,7");
    CPaperStyle1 copy(style);
    ExpectSameStyle(style, copy);
}

TEST(PaperStyle, APictureBelowTheArtworkFolderIsStoredRelativeAndLowerCase)
{
    ArtworkFolder artwork("c:\\art");
    // The folder is matched without regard to case, its part becomes ".\" and the rest turns to
    // lower case.
    EXPECT_EQ(CString(".\\backgrnd\\rose.jpg"), StoredPicturePath("C:\\Art\\Backgrnd\\Rose.jpg"));
    // A picture outside the folder keeps its full path and its capitals.
    EXPECT_EQ(CString("D:\\Other\\Rose.jpg"), StoredPicturePath("D:\\Other\\Rose.jpg"));
    // The placeholder is no path below the folder and passes through unchanged.
    EXPECT_EQ(CString("No Path"), StoredPicturePath("No Path"));
}

TEST(PaperStyle, LoadingKeepsThePictureTextAsRead)
{
    // The stored picture lies below this folder, so a loader that shortened paths as storing does
    // would change it.
    ArtworkFolder artwork("c:\\art");
    Golden g;
    // Ten doubles come first: page, margins and spacing. Four length-prefixed strings, three flag
    // bytes and five 32-bit numbers follow.
    g.Doubles({0, 0, 8.5, 11}).Doubles({0.25, 0.25, 0.25, 0.5}).Doubles({0, 0});
    g.Str("Rose").Str("").Str("C:\\Art\\Rose.JPG").Str("kestova.sty");
    // The bytes are print-art, editable and landscape; the numbers are columns, rows, spare,
    // category and page index.
    g.Byte(0).Byte(1).Byte(0).Dword(1).Dword(1).Dword(0).Dword(0).Dword(0);
    CPaperStyle1 loaded;
    ASSERT_EQ(-1, LoadBytes(g.bytes(), [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(CString("C:\\Art\\Rose.JPG"), loaded.m_strPicturePath);
}

TEST(PaperStyle, FlagBytesWidenOnLoading)
{
    Golden g;
    ResetPaperStyleRecord(g);
    Bytes bytes = g.bytes();
    // print-art, editable and landscape sit right after the four strings.
    const size_t flags = 80 + 9 + 1 + 8 + 13;
    // The ten doubles take 80 bytes, and each string takes one more than its length: "No Paper" 9,
    // the empty part number 1, "No Path" 8, "pelloway.sty" 13. The flags therefore start at offset
    // 111. Each is set to the opposite of its reset value.
    bytes[flags] = 1;
    bytes[flags + 1] = 0;
    bytes[flags + 2] = 1;
    CPaperStyle1 loaded;
    ASSERT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(TRUE, loaded.m_bPrintArt);
    EXPECT_EQ(FALSE, loaded.m_bEditable);
    EXPECT_EQ(TRUE, loaded.m_bLandscape);
}

TEST(PaperStyle, TruncatedRecordIsAnEndOfFile)
{
    Golden g;
    ResetPaperStyleRecord(g);
    // Three of the last number's four bytes are missing, so the read fails inside the final field.
    Bytes bytes(g.bytes().begin(), g.bytes().end() - 3);
    CPaperStyle1 loaded;
    EXPECT_EQ(CArchiveException::endOfFile, LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST(PaperStyle, DatabaseFileFromAFileIsAPlainFileName)
{
    // What follows the last slash, backslash or colon is kept. A remainder of ".." names a folder,
    // and "d:" leaves nothing, so both give an empty name.
    struct Case {
        const char* stored;
        const char* used;
    } cases[] = {
        {"kestova.sty", "kestova.sty"},
        {"..\\..\\windows\\evil.sty", "evil.sty"},
        {"c:\\other\\marrick.sty", "marrick.sty"},
        {"../up.sty", "up.sty"},
        {"..", ""},
        {"sub\\..", ""},
        {"d:", ""},
    };
    // Each name goes through both ways into a style, the archive and the import line, because both
    // must reduce it alike.
    for (const Case& c : cases) {
        Golden g;
        g.Doubles({0, 0, 8.5, 11}).Doubles({0.25, 0.25, 0.25, 0.5}).Doubles({0, 0});
        g.Str("Rose").Str("").Str("No Path").Str(c.stored);
        g.Byte(0).Byte(1).Byte(0).Dword(1).Dword(1).Dword(0).Dword(0).Dword(0);
        CPaperStyle1 loaded;
        ASSERT_EQ(-1, LoadBytes(g.bytes(), [&](CArchive& ar) { loaded.Serialize(ar); })) << c.stored;
        EXPECT_EQ(CString(c.used), loaded.m_strDatabaseFile) << c.stored;

        CPaperStyle1 imported;
        // The first piece is made a CString because two character pointers cannot be added.
        imported.ParseTextLine(CString("Rose,A1,p,0,0,8.5,11,.25,.25,.25,.5,0,1,1,0,0,") + c.stored + ",1,1,0,0,7");
        EXPECT_EQ(CString(c.used), imported.m_strDatabaseFile) << c.stored;
    }
}

TEST(PaperStyle, ImportLineSetsAllTwentyTwoFields)
{
    CPaperStyle1 style;
    // The 22 fields are three texts, eight decimals, three flags, category, page index, the file,
    // columns, rows, two spacings and spare. This order differs from the archive record, so the
    // two must not be derived from each other.
    style.ParseTextLine("Rose,A1,.\\backgrnd\\rose.jpg,0,0,8.5,11,.25,.25,.25,.5,0,1,1,0,0,kestova.sty,1,1,0,0,7");
    EXPECT_EQ(CString("Rose"), style.m_strName);
    EXPECT_EQ(CString("A1"), style.m_strPartNumber);
    EXPECT_EQ(CString(".\\backgrnd\\rose.jpg"), style.m_strPicturePath);
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), style.m_rcPage);
    EXPECT_EQ(CDoubleRect(0.25, 0.25, 0.25, 0.5), style.m_rcMargins);
    // In the line landscape precedes print-art and editable, while the record stores it after
    // them. The values 0, 1, 1 would expose a mix-up.
    EXPECT_EQ(0, style.m_bLandscape);
    EXPECT_EQ(1, style.m_bPrintArt);
    EXPECT_EQ(1, style.m_bEditable);
    EXPECT_EQ(0, style.m_nCategory);
    EXPECT_EQ(0, style.m_nPageIndex);
    EXPECT_EQ(CString("kestova.sty"), style.m_strDatabaseFile);
    EXPECT_EQ(1, style.m_nColumns);
    EXPECT_EQ(1, style.m_nRows);
    EXPECT_EQ(CDoublePoint(0, 0), style.m_ptSpacing);
    EXPECT_EQ(7, style.m_nSpare);
}

TEST(PaperStyle, ImportLineAssignsEveryFieldFromTheLine)
{
    // Fields the line does not reach read as empty text or 0: nothing of
    // the record's earlier state survives.
    CPaperStyle1 style;
    // The comma after A1 closes that field; the line then ends before the picture path.
    style.ParseTextLine("Rose,A1,");
    EXPECT_EQ(CString("Rose"), style.m_strName);
    EXPECT_EQ(CString("A1"), style.m_strPartNumber);
    EXPECT_TRUE(style.m_strPicturePath.IsEmpty());
    EXPECT_EQ(CDoubleRect(0, 0, 0, 0), style.m_rcPage);
    EXPECT_EQ(CDoubleRect(0, 0, 0, 0), style.m_rcMargins);
    // The flag was TRUE in the new style, so 0 shows that a missing field is assigned and not
    // skipped.
    EXPECT_EQ(0, style.m_bEditable);
    EXPECT_TRUE(style.m_strDatabaseFile.IsEmpty());
    // A short line leaves a grid of 0 by 0, not the 1 by 1 of a reset style.
    EXPECT_EQ(0, style.m_nColumns);
    EXPECT_EQ(0, style.m_nRows);
    EXPECT_EQ(0, style.m_nSpare);
}

TEST(PaperStyle, ImportTextFieldNeedsAFollowingComma)
{
    CPaperStyle1 style;
    // A text field ends at its comma. "Rose" has one, but "A1" runs into the end of the line.
    style.ParseTextLine("Rose,A1");
    EXPECT_EQ(CString("Rose"), style.m_strName);
    // No comma follows the part number: the field is empty.
    EXPECT_TRUE(style.m_strPartNumber.IsEmpty());

    // The same style is used again, so the earlier "Rose" must be overwritten by the empty line.
    style.ParseTextLine("");
    EXPECT_TRUE(style.m_strName.IsEmpty());
    EXPECT_EQ(CDoubleRect(0, 0, 0, 0), style.m_rcPage);
}

TEST(PaperStyle, ImportTextFieldsKeepTheirSpaces)
{
    CPaperStyle1 style;
    // Text is taken from comma to comma without trimming, unlike numbers, which skip leading
    // spaces.
    style.ParseTextLine(" Rose Red , A 1 ,pic,");
    EXPECT_EQ(CString(" Rose Red "), style.m_strName);
    EXPECT_EQ(CString(" A 1 "), style.m_strPartNumber);
}

TEST(PaperStyle, MalformedImportNumbersReadAsFarAsTheyAreNumeric)
{
    // Each text has two expected readings, because decimals and integers stop at different places:
    // "1e1" is 10 as a decimal but 1 as an integer, which ends at the letter.
    struct Case {
        const char* field;
        double decimal;
        int integer;
    } cases[] = {
        {"1.5", 1.5, 1},    {" 2.25", 2.25, 2}, {"3.5in", 3.5, 3}, {"abc", 0, 0},  {"", 0, 0},
        {"-0.5", -0.5, 0},  {"+4", 4, 4},       {".75", 0.75, 0},  {"1e1", 10, 1}, {"0x10", 0, 0},
        {"inf", 0, 0},      {"nan", 0, 0},      {" -7x", -7, -7},  {"12 3", 12, 12},
    };
    // Reading stops at the first character that does not fit, so "12 3" gives 12 and "0x10" gives
    // 0. The words "inf" and "nan" count as no number.
    for (const Case& c : cases) {
        // The field under test is the page's left edge (a decimal) and the
        // category (an integer); all others are well formed.
        CString line;
        // The text is inserted twice, as the 4th and the 15th field, so one line tests both
        // readings.
        line.Format("n,p,q,%s,0,8.5,11,.25,.25,.25,.5,0,1,1,%s,0,kestova.sty,1,1,0,0,7", c.field, c.field);
        CPaperStyle1 style;
        style.ParseTextLine(line);
        EXPECT_DOUBLE_EQ(c.decimal, style.m_rcPage.left) << c.field;
        EXPECT_EQ(c.integer, style.m_nCategory) << c.field;
        // The next fields must keep their places: leftovers such as the "in" of "3.5in" are
        // skipped up to the comma and do not shift the rest.
        EXPECT_DOUBLE_EQ(8.5, style.m_rcPage.right) << c.field;
        EXPECT_EQ(CString("kestova.sty"), style.m_strDatabaseFile) << c.field;
        EXPECT_EQ(7, style.m_nSpare) << c.field;
    }
}

TEST(PaperStyle, HugeImportIntegersStayInRange)
{
    CPaperStyle1 style;
    // Both numbers have twenty digits, far beyond 32 bits, and are held at the nearest limit
    // instead of wrapping round.
    style.ParseTextLine("n,p,q,0,0,8.5,11,.25,.25,.25,.5,0,1,1,99999999999999999999,-99999999999999999999,f,1,1,0,0,7");
    EXPECT_EQ(2147483647, style.m_nCategory);
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit an int.
    EXPECT_EQ(-2147483647 - 1, style.m_nPageIndex);
}

TEST(PaperStyle, SupplierNameForFile)
{
    // The full flag chooses between two names of a supplier, as in "Kestova Designs" and
    // "Kestova".
    struct Case {
        const char* file;
        BOOL full;
        const char* name;
    } cases[] = {
        {"KESTOVA.STY", TRUE, "Kestova Designs"},
        {"kestova.sty", FALSE, "Kestova"},
        {"pelloway.sty", TRUE, "Brenlow"},
        {"brenlow.sty", FALSE, "Brenlow"},
        {"marrick.sty", TRUE, "Marrick Prints"},
        {"dovrell.sty", TRUE, "Dovrell Recycled"},
        {"quilln.sty", FALSE, "Quillan"},
        {"No Paper", TRUE, "No Paper"},
        {"no paper", TRUE, ""},
        {"other.sty", TRUE, ""},
        {"", FALSE, ""},
    };
    // File names match in any case, but "No Paper" must match exactly, so "no paper" gives an
    // empty name just as an unknown file does.
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.name), PaperSupplierNameForFile(c.file, c.full)) << c.file;
}

TEST(PaperStyle, SupplierFileForNameIsExactAndFindsTheFirstRow)
{
    // Two files share the name Brenlow, and pelloway.sty stands in the earlier row. A name looked
    // up from brenlow.sty therefore does not lead back to that file.
    EXPECT_EQ(CString("pelloway.sty"), PaperSupplierFileForName("Brenlow"));
    EXPECT_EQ(CString(""), PaperSupplierFileForName("brenlow"));
    EXPECT_EQ(CString("kestova.sty"), PaperSupplierFileForName("Kestova"));
    // The search uses the short names, so a full name finds nothing.
    EXPECT_EQ(CString(""), PaperSupplierFileForName("Kestova Designs"));
}

TEST(PaperStyle, SupplierFileByRow)
{
    // The row order is part of the behaviour, because a search by name stops at the first match.
    const char* files[] = {"marrick.sty", "pelloway.sty", "quilln.sty", "dovrell.sty", "kestova.sty", "brenlow.sty"};
    // A different number of rows would make the fixed loop below meaningless, so the test stops
    // here.
    ASSERT_EQ(6, g_nPaperSuppliers);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(CString(files[row]), GetPaperSupplierFile(row));
    // The rows just before the first and just after the last give an empty name.
    EXPECT_EQ(CString(""), GetPaperSupplierFile(-1));
    EXPECT_EQ(CString(""), GetPaperSupplierFile(6));
}

TEST(PaperStyle, StyleNamesItsSupplierAndPartNumber)
{
    CPaperStyle1 style;
    // A new style names pelloway.sty, so it already has a supplier.
    EXPECT_EQ(CString("Brenlow"), style.GetSupplierName());
    style.m_strDatabaseFile = "Kestova.sty";
    style.m_strPartNumber = "K-12";
    // The style asks for the full name, and the capital K in the file name does not matter.
    EXPECT_EQ(CString("Kestova Designs"), style.GetSupplierName());
    EXPECT_EQ(CString("K-12"), style.GetPartNumber());
}

TEST(PaperStyle, ProjectTypeDefaultsKeepNamePictureFileAndFlags)
{
    CPaperStyle1 style;
    // The 3 by 3 grid, spacing 1 and spare 7 all differ from the defaults, so a value that was not
    // replaced would be seen.
    style.ParseTextLine("Rose,A1,.\\backgrnd\\rose.jpg,0,0,8.5,11,.25,.25,.25,.5,0,1,0,0,0,kestova.sty,3,3,1,1,7");
    style.ApplyProjectTypeDefaults(RUNTIME_CLASS(CCertificateProject));
    EXPECT_EQ(CString("Rose"), style.m_strName);
    // The part number is cleared although the name stays.
    EXPECT_TRUE(style.m_strPartNumber.IsEmpty());
    EXPECT_EQ(CString(".\\backgrnd\\rose.jpg"), style.m_strPicturePath);
    // The file is kept here, whereas SetDefaultPaperStyle puts in the reset name.
    EXPECT_EQ(CString("kestova.sty"), style.m_strDatabaseFile);
    EXPECT_EQ(TRUE, style.m_bPrintArt);
    // Editable was 0 in the line and stays so. A full reset would have made it TRUE.
    EXPECT_EQ(FALSE, style.m_bEditable);
    EXPECT_EQ(CDoubleRect(0, 0, 11, 8.5), style.m_rcPage);
    EXPECT_EQ(CDoubleRect(0.25, 0.25, 0.5, 0.25), style.m_rcMargins);
    EXPECT_EQ(TRUE, style.m_bLandscape);
    EXPECT_EQ(1, style.m_nCategory);
    EXPECT_EQ(1, style.m_nColumns);
    EXPECT_EQ(CDoublePoint(0, 0), style.m_ptSpacing);
    EXPECT_EQ(0, style.m_nSpare);
}
