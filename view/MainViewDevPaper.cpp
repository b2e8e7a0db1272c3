// The developer's paper style database tools: a database imported from a
// comma-separated text file, the report of the pictures the greeting card
// designs use, and the rebuilding of every paper style database the designs
// name, sorted and without duplicates. Each database is built in memory and
// written once, after one backup copy of the old file.

#include "CMainView.h"

#include "CClipart.h"
#include "CException.h"
#include "CCmdUI.h"
#include "CFilename.h"
#include "CGreetingCardProject.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "CStdioFile.h"
#include "CTemplateFilter.h"
#include "DrawUtil.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "ViewStrings.h"
#include "WinFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The developer's report file, open only inside Import and Export.
CStdioFile g_devReportFile;

namespace {

// The limit counts records, not lines: a text file with exactly 1000 styles is imported, and the
// next line that is not blank makes the whole import fail.
constexpr int kMaxImportRecords = 1000;
// The least number of fields in a line, which means at least 21 commas. Longer lines are accepted.
constexpr int kImportFields = 22;
// Counted over both volume folders together; template files found after the hundredth are left out
// of the list.
constexpr size_t kMaxTemplateFiles = 100;
// Names found after the twentieth are not collected, so their databases are not rebuilt.
constexpr size_t kMaxPaperDatabases = 20;
constexpr size_t kMaxSortRecords = 5000;

// The name a record sorts by: "No Paper" before every letter.
const char* SortName(const CPaperStyle1* style)
{
    return style->m_strName == kNoPaperName ? "aaaaaaaaa" : LPCSTR(style->m_strName);
}

// The chosen path with its extension (the text after the file name's last
// dot) replaced by "sty", or ".sty" added.
CString StyPathFor(const CString& path)
{
    // The last separator of either kind is found so that a dot in a folder name is not taken for
    // an extension. In "C:\a.b\list" the dot is at 4 and the separator at 6, so ".sty" is added;
    // "C:\a\list.txt" becomes "C:\a\list.sty".
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    const int dot = path.ReverseFind('.');
    // With neither a dot nor a separator both positions are -1, the test fails and the extension
    // is added.
    if (dot > slash)
        return path.Left(dot + 1) + "sty";
    return path + ".sty";
}

// An empty line counts as blank too, as the loop then finds nothing to object to. Carriage returns
// and line feeds are accepted in case the reader leaves them in.
BOOL IsBlankLine(const CString& line)
{
    for (int i = 0; i < line.GetLength(); ++i)
        if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
            return FALSE;
    return TRUE;
}

// Counts commas and adds one, so "a,b,,d" has four fields and an empty line has one. Quotes have
// no special meaning: a comma inside them counts as well.
int CountFields(const CString& line)
{
    int fields = 1;
    for (int i = 0; i < line.GetLength(); ++i)
        fields += line[i] == ',' ? 1 : 0;
    return fields;
}

void ReportImport(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

// A database name a design may give: a plain ".sty" file name.
BOOL IsPlainStyName(const CString& name)
{
    // The name must come back unchanged from PlainDatabaseFileName, and five characters is the
    // least that leaves one before ".sty". "Cards.STY" passes because the ending is compared in
    // lower case; ".sty" alone does not.
    if (name.IsEmpty() || PlainDatabaseFileName(name) != name || name.GetLength() < 5)
        return FALSE;
    CString ext = name.Right(4);
    ext.MakeLower();
    return ext == ".sty";
}

// Joins the name to the program folder without checking it. The names passed in have already gone
// through IsPlainStyName in CollectPaperDatabaseNames.
CString DatabasePath(const CString& name)
{
    CFilename file(g_strProgramDir + "\\" + name);
    file.MakeAbsolute();
    return file.GetPath();
}

// Element callback for ForEachElement. The class test makes the static cast valid, and other kinds
// of element are passed over.
BOOL ReportClipartElement(CPageElement* element, void* /*data*/)
{
    if (element->IsKindOf(RUNTIME_CLASS(CClipart)))
        ReportPicture(static_cast<CClipart*>(element));
    return TRUE;
}

// ForEachTemplateDatabase takes a plain function pointer, so the view is reached through the
// global. The result is 1 in each case because a 0 would end the walk.
int ExportStep(int /*nReserved*/, CTemplateDatabaseInfo* pInfo)
{
    if (g_pMainView != nullptr)
        g_pMainView->ExportTemplateDatabasePictures(pInfo->m_strPath);
    return 1;
}

} // namespace

// Orders by name, then category, then page index, and gives -1, 0 or 1.
// SortAndRemoveDuplicatePaperStyles tests the same three fields for equality, so a change to the
// key here must be made there as well, or duplicates may no longer lie side by side.
int ComparePaperStyles(const CPaperStyle1* a, const CPaperStyle1* b)
{
    const int names = strcmp(SortName(a), SortName(b));
    if (names != 0)
        return names < 0 ? -1 : 1;
    if (a->m_nCategory != b->m_nCategory)
        return a->m_nCategory < b->m_nCategory ? -1 : 1;
    if (a->m_nPageIndex != b->m_nPageIndex)
        return a->m_nPageIndex < b->m_nPageIndex ? -1 : 1;
    return 0;
}

// Writes one report line for a picture: its name and three flags for having a path, being absolute
// and existing on disk. The name of "no picture" gives 0 0 0 without a look at the disk.
void ReportPicture(CClipart* pPicture)
{
    if (pPicture == nullptr)
        return;
    CString name = pPicture->GetText();
    int hasPath = 0;
    int absolute = 0;
    int exists = 0;
    if (name.CompareNoCase(kNoPicturePath) != 0) {
        hasPath = 1;
        CString file = name;
        // A name that starts with a dot is relative to the artwork folder: the dot is dropped and
        // the rest, with its separator, is joined to the folder. Other names are tested as they
        // stand and flagged absolute.
        if (!name.IsEmpty() && name[0] == '.')
            file = g_strArtworkDir + name.Mid(1);
        else
            absolute = 1;
        CFileStatus status;
        exists = CFile::GetStatus(file, status) ? 1 : 0;
    }
    CString line;
    // The name is padded or cut to exactly 50 characters, so the flags line up in columns.
    line.Format("%-50.50s --> %2d %2d %2d\n", LPCSTR(name), hasPath, absolute, exists);
    // The global file is open for writing only while ExportPaperBases runs; a call at another time
    // writes nothing.
    if (g_devReportFile.IsOpen())
        g_devReportFile.WriteString(line);
}

// --- import -----------------------------------------------------------------------------

void CMainView::OnImportPaperBases()
{
    CFileBrowseInfo info;
    info.bOpen = TRUE;
    info.strDefExt = "txt";
    info.strFilter = "*.*|A||";
    info.strTitle = "Import File";
    info.strInitialDir = g_strProgramDir;
    CFilename chosen;
    if (!BrowseForFile(info, chosen))
        return;
    ImportPaperBases(chosen.GetPath());
}

// All or nothing: the records are read into a local list, and the loaded styles are replaced only
// after the whole text file was read without an error. The message text doubles as the error flag,
// empty meaning success.
BOOL CMainView::ImportPaperBases(const CString& path)
{
    CString text;
    if (!g_devReportFile.Open(path, CFile::modeRead | CFile::typeText)) {
        text.Format(ViewString(IDS_VIEW_COULD_NOT_OPEN), "paper import", LPCSTR(path));
        ReportImport(text);
        return FALSE;
    }
    std::vector<CPaperStyle1*> records;
    // Until they are handed to the view's table the records belong to the local list, so a failed
    // import must delete them here.
    auto discard = [&records] {
        for (CPaperStyle1* record : records)
            delete record;
        records.clear();
    };
    CString line;
    int number = 0;
    try {
        while (g_devReportFile.ReadString(line)) {
            // Blank lines are counted too, so that the number in the message is the line's place
            // in the text file.
            ++number;
            if (IsBlankLine(line))
                continue;
            if (CountFields(line) < kImportFields) {
                // Setting the text marks the import as failed. The break leaves just the loop, so
                // the file is still closed below before the records are discarded.
                text.Format("Line %d of %s has fewer than %d fields; nothing was imported.", number, LPCSTR(path),
                            kImportFields);
                break;
            }
            // Tested before the record is created, so the list never grows past the limit.
            if (int(records.size()) == kMaxImportRecords) {
                text.Format("%s holds more than %d paper styles; nothing was imported.", LPCSTR(path),
                            kMaxImportRecords);
                break;
            }
            auto* record = new CPaperStyle1;
            record->ParseTextLine(line);
            records.push_back(record);
        }
        // Closing is inside the try block, so an error raised by it ends the import as a read
        // error does.
        g_devReportFile.Close();
    } catch (CException* e) {
        e->Delete();
        // Abort closes the file without throwing, which leaves the shared file object ready for
        // the next Open.
        g_devReportFile.Abort();
        text.Format(ViewString(IDS_VIEW_COULD_NOT_OPEN), "paper import", LPCSTR(path));
    }
    if (!text.IsEmpty()) {
        discard();
        ReportImport(text);
        return FALSE;
    }
    // The old styles must be freed before their slots are overwritten, or the pointers to them
    // would be lost.
    FreePaperStyles();
    // The array is grown and not shrunk. After a smaller import it may have unused slots at the
    // end, and m_nPaperStyles tells how many count.
    if (m_arPaperStyles.GetSize() < int(records.size()))
        m_arPaperStyles.SetSize(int(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        m_arPaperStyles[int(i)] = records[i];
    // From here the table holds the records, and the local list just drops its pointers. The
    // imported styles stay loaded after they are saved next to the text file, under the same name
    // with the ending "sty".
    m_nPaperStyles = int(records.size());
    SavePaperStyles(StyPathFor(path));
    return TRUE;
}

// --- export -----------------------------------------------------------------------------

void CMainView::OnExportPaperBases()
{
    CFileBrowseInfo info;
    info.bOpen = TRUE;
    info.strDefExt = "txt";
    info.strFilter = "*.*|A||";
    info.strTitle = "Export File";
    info.strInitialDir = g_strProgramDir;
    CFilename chosen;
    if (!BrowseForFile(info, chosen))
        return;
    ExportPaperBases(chosen.GetPath());
}

// Gives FALSE when the report cannot be opened or an exception ends the walk. The file has to stay
// open for the whole walk, because ReportPicture reaches it through the global and not through an
// argument.
BOOL CMainView::ExportPaperBases(const CString& path)
{
    // The report replaces what the file held.
    if (!g_devReportFile.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return FALSE;
    try {
        ForEachTemplateDatabase(&ExportStep, 0);
        g_devReportFile.Close();
    } catch (CException* e) {
        e->Delete();
        g_devReportFile.Abort();
        return FALSE;
    }
    return TRUE;
}

// Two passes over the loaded designs: first the background pictures of all designs and their
// pages, then the pictures among their elements. The lines of one design are therefore not next to
// each other in the report.
void CMainView::ExportTemplateDatabasePictures(const CString& path)
{
    if (LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", -1), path).IsEmpty())
        return;
    for (int i = 0; i < m_nTemplates; ++i) {
        CProject* design = GetTemplate(i);
        // A background that is not a CClipart becomes null in the cast, and ReportPicture ignores
        // null.
        ReportPicture(dynamic_cast<CClipart*>(design->GetBackgroundPicture()));
        for (int page = 0; page < design->GetPageCount(); ++page) {
            design->GoToPage(page);
            if (CProject* current = design->GetCurrentPage())
                ReportPicture(dynamic_cast<CClipart*>(current->GetBackgroundPicture()));
        }
    }
    for (int i = 0; i < m_nTemplates; ++i) {
        CProject* design = GetTemplate(i);
        design->ForEachElement(&ReportClipartElement, nullptr);
        for (int page = 0; page < design->GetPageCount(); ++page) {
            design->GoToPage(page);
            // A design may be its own current page. Its elements were reported just before the
            // loop, so it is left out here to keep them from appearing twice.
            if (CProject* current = design->GetCurrentPage(); current != nullptr && current != design)
                current->ForEachElement(&ReportClipartElement, nullptr);
        }
    }
}

// --- generate ---------------------------------------------------------------------------

void CMainView::OnGeneratePaperDatabase()
{
    // Works in two stages: find the template files and the databases they name, then, after the
    // user agrees, rebuild each database. The files are loaded again for each name: with 30 files
    // and 5 names that is 30 loads for the names and 150 for the styles.
    FreeTemplates();
    FreePaperStyles();
    std::vector<CString> files;
    for (const char* volume : {"everyday\\", "holiday\\"}) {
        const CString folder = g_strProgramDir + "\\Template\\Greets\\" + volume;
        WIN32_FIND_DATA data;
        HANDLE find = FindFirstFile(folder + "*.", &data);
        // A volume folder that is missing or has no match is passed over, and the other one is
        // still searched.
        if (find == INVALID_HANDLE_VALUE)
            continue;
        do {
            const CString name = data.cFileName;
            const CString file = folder + name + "\\Greets.tpl";
            // The pattern may match more than design folders; an entry counts only when it holds a
            // Greets.tpl.
            if (name != "." && name != ".." && files.size() < kMaxTemplateFiles && FileExists(file))
                files.push_back(file);
        } while (FindNextFile(find, &data));
        FindClose(find);
    }
    std::vector<CString> names;
    for (const CString& file : files)
        CollectPaperDatabaseNames(file, names);

    CString text;
    CString line;
    text.Format("Found %d template files as follows:\n", int(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        line.Format("  %3d --> %s\n", int(i), LPCSTR(files[i]));
        text += line;
    }
    text += "\nWhich reference these paper databases:\n";
    for (size_t i = 0; i < names.size(); ++i) {
        line.Format("  %3d --> %s\n", int(i), LPCSTR(names[i]));
        text += line;
    }
    text += "\n\nContinuing will overwrite existing paper databases (making backups).\n";
    // No database has been written up to this point, so Cancel leaves the files alone. The
    // templates and styles held in memory are already gone.
    if (AfxMessageBox(text, MB_OKCANCEL) != IDOK)
        return;

    for (const CString& name : names) {
        // A fresh list for each name, filled with copies from all the template files before it is
        // sorted, so duplicates are found across files as well.
        std::vector<CPaperStyle1*> records;
        for (const CString& file : files)
            AppendTemplatePaperStyles(name, file, records);
        SortAndRemoveDuplicatePaperStyles(name, records);
        // Empties the table before its slots are reused. The second call, after saving, deletes
        // the records, which belong to the table by then.
        FreePaperStyles();
        if (m_arPaperStyles.GetSize() < int(records.size()))
            m_arPaperStyles.SetSize(int(records.size()));
        for (size_t i = 0; i < records.size(); ++i)
            m_arPaperStyles[int(i)] = records[i];
        m_nPaperStyles = int(records.size());
        SavePaperStyles(DatabasePath(name));
        FreePaperStyles();
    }
}

void CMainView::OnUpdateGeneratePaperDatabase(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDeveloperMode() && m_pProject != nullptr && m_pProject->IsKindOf(RUNTIME_CLASS(CGreetingCardProject)));
}

// Adds to the list, without repeats, the database names given by the designs' own paper styles;
// the styles of single pages are not looked at here. Names that fail IsPlainStyName are passed
// over, since they later become file names.
void CMainView::CollectPaperDatabaseNames(const CString& path, std::vector<CString>& names)
{
    if (!LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", -1), path).IsEmpty()) {
        for (int i = 0; i < m_nTemplates; ++i) {
            const CPaperStyle1* style = GetTemplate(i)->GetPaperStyle();
            if (style == nullptr || !IsPlainStyName(style->m_strDatabaseFile))
                continue;
            if (std::find(names.begin(), names.end(), style->m_strDatabaseFile) == names.end() &&
                names.size() < kMaxPaperDatabases)
                names.push_back(style->m_strDatabaseFile);
        }
    }
    // Runs even when nothing could be loaded, so each call ends with an empty template table.
    FreeTemplates();
}

// Unlike the collecting of names, this looks at the style of each page, so one design can add
// several records. The caller owns what is added.
void CMainView::AppendTemplatePaperStyles(const CString& name, const CString& path, std::vector<CPaperStyle1*>& records)
{
    if (!LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", -1), path).IsEmpty()) {
        for (int i = 0; i < m_nTemplates; ++i) {
            CProject* design = GetTemplate(i);
            for (int page = 0; page < design->GetPageCount(); ++page) {
                design->GoToPage(page);
                CProject* current = design->GetCurrentPage();
                const CPaperStyle1* style = current ? current->GetPaperStyle() : nullptr;
                // The style is copied because the designs are freed at the end of this method,
                // while the records must last until the database is saved.
                if (style != nullptr && style->m_strDatabaseFile == name)
                    records.push_back(new CPaperStyle1(*style));
            }
        }
    }
    FreeTemplates();
}

// Sorts the list in place, then keeps the first record of each run of equal ones. It deletes the
// others, so the caller must hold no other pointers to the records.
void CMainView::SortAndRemoveDuplicatePaperStyles(const CString& /*name*/, std::vector<CPaperStyle1*>& records)
{
    CString text;
    text.Format("About to sort and remove duplicates with %d records", int(records.size()));
    AfxMessageBox(text);
    // Records past the table's size are kept as they come.
    const size_t sorted = std::min(records.size(), kMaxSortRecords);
    // std::sort needs a strict "less than", so two equal records must give false both ways;
    // testing for below zero does that.
    std::sort(records.begin(), records.begin() + std::ptrdiff_t(sorted),
              [](const CPaperStyle1* a, const CPaperStyle1* b) { return ComparePaperStyles(a, b) < 0; });
    std::vector<CPaperStyle1*> kept;
    const CPaperStyle1* last = nullptr;
    int removed = 0;
    for (CPaperStyle1* record : records) {
        // A record is compared with the last one kept, which is enough where equal records are
        // neighbours: A, A, B loses one and becomes A, B. In the unsorted part past the limit only
        // neighbours are caught.
        if (last != nullptr && record->m_strName == last->m_strName && record->m_nCategory == last->m_nCategory &&
            record->m_nPageIndex == last->m_nPageIndex) {
            // The marker stays on the kept record, so the next comparison does not read the
            // deleted one.
            delete record;
            ++removed;
            continue;
        }
        kept.push_back(record);
        last = record;
    }
    // Replaces the list as a whole, which drops the pointers to the records deleted above.
    records = kept;
    text.Format("Removed %d duplicates leaving %d paper style records", removed, int(records.size()));
    AfxMessageBox(text);
}
