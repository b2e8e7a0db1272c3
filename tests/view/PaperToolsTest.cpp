// The developer's paper style database tools: import from text, the picture
// report, and the rebuilding of the databases the designs name.
#include "ViewTestSupport.h"

#include "CClipart.h"
#include "CCmdUI.h"
#include "CFilename.h"
#include "CGreetingCardProject.h"
#include "CPaperStyle1.h"
#include "CStdioFile.h"
#include "CUiSeam.h"
#include "CardLibrary.h"
#include "ProcessValues.h"
#include "ScopedSettings.h"

#include <QFileInfo>

#include <string>
#include <vector>

namespace {

// Drives the view's paper style commands on real files in a scratch folder and judges them by the
// bytes, loaded records and message boxes they leave. The fixture redirects the global program
// folder and afterwards restores it together with the artwork folder, which some tests move too.
// For export and generate, designs pass through the view's template list into Greets.tpl files and
// the list is then freed, so the tools have to find them on disk. The message box log is shared
// state and must be reset before its entries are counted.
const char* const kStarLine =
    "Star,P-1,.\\backgrnd\\star.jpg,0,0,8.5,11,0.25,0.25,0.25,0.5,0,1,1,6,0,pelloway.sty,1,1,0,0,0";

class PaperToolsFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        // The base runs first, so the folders saved next are the ones it leaves; TearDown restores
        // them before the base's own TearDown.
        ViewFixture::SetUp();
        m_program = g_strProgramDir;
        m_art = g_strArtworkDir;
        // The folder is named like the import file's extension, so replacing "txt" throughout the
        // path would put the result in another folder.
        SetProgramDir(ScratchPath("txt"));
        QDir().mkpath(AfxWinPathToLinux(g_strProgramDir));
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
    void TearDown() override
    {
        m_view->FreeTemplates();
        m_view->FreePaperStyles();
        g_strProgramDir = m_program;
        g_strArtworkDir = m_art;
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    // Gives the raw bytes, so the "\r\n" line ends stay visible to comparisons.
    std::string Text(const CString& path)
    {
        const Bytes bytes = ReadBytes(LinuxPath(path));
        return std::string(bytes.begin(), bytes.end());
    }
    // Built from g_strProgramDir on every call, so it is under the scratch folder only once SetUp
    // has changed that global.
    CString Greets() { return g_strProgramDir + "\\Template\\Greets"; }

    CString m_program;
    CString m_art;
    ScopedSettings m_settings{{"Debug", "DevOnly"}};
};

TEST_F(PaperToolsFixture, ImportTurnsEachLineIntoARecordBesideTheTextFile)
{
    const CString txt = g_strProgramDir + "\\cards.txt";
    // An empty line and one of spaces separate the records; both are skipped, as the count of 2
    // below shows.
    WriteRawFile(txt, std::string(kStarLine) + "\r\n\r\n   \r\nSecond,P-2,x,0,0,5,5,0,0,0,0,1,0,0,4,1,quillan.sty,2,5,"
                                               "0.125,0.125,7\r\n");
    // The runner is global and stands in for the file dialog; the previous one is kept so it can
    // be put back after the command.
    const FileDialogRunner previous = SetFileDialogRunner([](const CFileDialogRequest& r, CString& path) {
        EXPECT_EQ(r.strTitle, CString("Import File"));
        EXPECT_EQ(r.strDefExt, CString("txt"));
        path = g_strProgramDir + "\\cards.txt";
        return TRUE;
    });
    m_view->OnImportPaperBases();
    SetFileDialogRunner(previous);
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
    // The extension alone changes: the folder "txt" stays.
    EXPECT_TRUE(QFileInfo::exists(AfxWinPathToLinux(g_strProgramDir + "\\cards.sty")));
    m_view->FreePaperStyles();
    m_view->LoadPaperStyles("cards.sty");
    ASSERT_EQ(m_view->GetPaperStyleCount(), 2);
    // Follows the 22 fields of kStarLine in order: name, part number, picture, four for the page,
    // four for the margins, three flags, category 6, page index 0, database, columns, rows, two
    // for the spacing and a spare.
    const CPaperStyle1* star = m_view->GetLoadedPaperStyle(0);
    EXPECT_EQ(star->m_strName, CString("Star"));
    EXPECT_EQ(star->m_strPartNumber, CString("P-1"));
    EXPECT_EQ(star->m_strPicturePath, CString(".\\backgrnd\\star.jpg"));
    EXPECT_EQ(star->m_rcPage, CDoubleRect(0, 0, 8.5, 11));
    EXPECT_EQ(star->m_rcMargins, CDoubleRect(0.25, 0.25, 0.25, 0.5));
    EXPECT_FALSE(star->m_bLandscape);
    EXPECT_TRUE(star->m_bPrintArt);
    EXPECT_TRUE(star->m_bEditable);
    EXPECT_EQ(star->m_nCategory, 6);
    EXPECT_EQ(star->m_nPageIndex, 0);
    EXPECT_EQ(star->m_strDatabaseFile, CString("pelloway.sty"));
    EXPECT_EQ(star->m_nColumns, 1);
    EXPECT_EQ(star->m_nRows, 1);
    EXPECT_EQ(star->m_ptSpacing, CDoublePoint(0, 0));
    const CPaperStyle1* second = m_view->GetLoadedPaperStyle(1);
    // Fields 18 and 22 of the second line. The first line has 1 and 0 there, so values carried
    // over from it would show.
    EXPECT_EQ(second->m_nColumns, 2);
    EXPECT_EQ(second->m_nSpare, 7);
}

TEST_F(PaperToolsFixture, ImportReportsABadFileAndWritesNothing)
{
    std::string many;
    // One record over the limit of 1000, each valid by itself, so only the count can make the
    // import fail.
    for (int i = 0; i < 1001; ++i)
        many += std::string(kStarLine) + "\r\n";
    struct Case {
        const char* what;
        std::string contents; // none: the file is missing
        const char* message;
    };
    const Case cases[] = {
        {"short line", std::string(kStarLine) + "\r\n\r\nShort,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\r\n",
         "Line 3 of "},
        {"too many", many, "holds more than 1000 paper styles"},
        {"missing", "", "Could not open paper import file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString txt = g_strProgramDir + "\\cards.txt";
        // The previous case leaves its text file behind; without this the missing case would find
        // it.
        QFile::remove(AfxWinPathToLinux(txt));
        if (!c.contents.empty())
            WriteRawFile(txt, c.contents);
        // An existing database must survive a failed import unchanged, and no .st1 backup may
        // appear either.
        WriteRawFile(g_strProgramDir + "\\cards.sty", "old");
        AfxResetMessageBoxLog();
        EXPECT_FALSE(m_view->ImportPaperBases(txt));
        ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
        EXPECT_NE(AfxGetMessageBoxLog()[0].text.Find(c.message), -1) << LPCSTR(AfxGetMessageBoxLog()[0].text);
        EXPECT_EQ(Text(g_strProgramDir + "\\cards.sty"), "old");
        EXPECT_FALSE(QFileInfo::exists(AfxWinPathToLinux(g_strProgramDir + "\\cards.st1")));
    }
}

TEST_F(PaperToolsFixture, ReportLinesCarryThePicturesFlags)
{
    g_strArtworkDir = ScratchPath("art");
    // Only this picture exists on disk, which is what sets the third flag in its line; the
    // absolute path sets the second instead.
    WriteRawFile(g_strArtworkDir + "\\backgrnd\\an2.jpg", "x");
    const CString report = ScratchPath("report.txt");
    ASSERT_TRUE(g_devReportFile.Open(report, CFile::modeCreate | CFile::modeWrite));
    CClipart relative(".\\backgrnd\\an2.jpg");
    CClipart absolute("c:\\nowhere\\x.jpg");
    CClipart none;
    none.CPageElement::SetText(kNoPicturePath); // as stored, untouched
    ReportPicture(&relative);
    ReportPicture(&absolute);
    ReportPicture(&none);
    ReportPicture(nullptr);
    // Closed before the report is read back, so that everything written is in the file.
    g_devReportFile.Close();
    auto line = [](std::string name, const char* flags) {
        // Pads the name to 50 columns: the 18 characters of ".\backgrnd\an2.jpg" get 32 spaces.
        name.resize(50, ' ');
        return name + " --> " + flags + "\r\n";
    };
    // Three lines for four calls: the null picture adds none.
    EXPECT_EQ(Text(report), line(".\\backgrnd\\an2.jpg", " 1  0  1") + line("c:\\nowhere\\x.jpg", " 1  1  0") +
                                line("No Path", " 0  0  0"));
}

TEST_F(PaperToolsFixture, ExportReplacesTheFilesContents)
{
    g_strArtworkDir = ScratchPath("art");
    auto* card = static_cast<CGreetingCardProject*>(MakeDesign(m_view, {"A", "", 0, "front", ""}));
    auto* clip = new CClipart(".\\clipart\\cat.wmf");
    card->GetPage(0)->AddElement(clip);
    QDir().mkpath(AfxWinPathToLinux(Greets() + "\\Everyday\\Birthday"));
    m_view->FreeTemplates();
    // The list's array and its count are set by hand and must agree, as SaveTemplates works from
    // the list.
    m_view->m_arTemplates.SetAtGrow(0, card);
    m_view->m_nTemplates = 1;
    m_view->SaveTemplates(Greets() + "\\Everyday\\Birthday\\Greets.tpl");
    m_view->FreeTemplates();
    const CString report = ScratchPath("report.txt");
    // Far longer than the report of one picture, so a file overwritten without being emptied would
    // keep a tail of z.
    WriteRawFile(report, std::string(4000, 'z'));
    EXPECT_TRUE(m_view->ExportPaperBases(report));
    const std::string text = Text(report);
    EXPECT_EQ(text.find('z'), std::string::npos);
    EXPECT_NE(text.find(".\\clipart\\cat.wmf"), std::string::npos);
    // Missing reports nothing and writes nothing.
    EXPECT_FALSE(m_view->ExportPaperBases(ScratchPath("no\\such\\folder\\r.txt")));
}

// Styles made here differ only in these four values; the page size is fixed and the rest stays as
// constructed.
CPaperStyle1 PageStyle(const char* name, int category, int pageIndex, const char* database)
{
    CPaperStyle1 style;
    style.m_strName = name;
    style.m_rcPage = CDoubleRect(0, 0, 4.25, 5.5);
    style.m_nCategory = category;
    style.m_nPageIndex = pageIndex;
    style.m_strDatabaseFile = database;
    return style;
}

TEST_F(PaperToolsFixture, GenerateRebuildsEachNamedDatabaseSortedWithoutDuplicates)
{
    // Each design's pages carry the styles given, the design itself the
    // first database named.
    struct Design {
        const char* folder;
        const char* database;
        std::vector<CPaperStyle1> pages;
    };
    const std::vector<Design> designs = {
        {"Everyday\\Birthday", "pelloway.sty",
         {PageStyle("Zed", 6, 1, "pelloway.sty"), PageStyle("Holly", 6, 1, "pelloway.sty"),
          PageStyle("No Paper", 6, 0, "pelloway.sty"), PageStyle("Q", 6, 2, "quillan.sty")}},
        {"Holiday\\Christmas", "quillan.sty",
         {PageStyle("Holly", 6, 1, "pelloway.sty"), PageStyle("Holly", 6, 2, "pelloway.sty"),
          PageStyle("aaaaaaaaa", 6, 0, "pelloway.sty"), PageStyle("P", 6, 3, "quillan.sty")}},
    };
    for (const Design& d : designs) {
        auto* card = static_cast<CGreetingCardProject*>(MakeDesign(m_view, {"Card", "", 0, "", ""}));
        CPaperStyle1 own = PageStyle("Own", 6, 0, d.database);
        card->SetPaperStyle(&own);
        // Stops at the shorter of the two, so the record counts expected below need cards with at
        // least four pages.
        for (int i = 0; i < card->GetPageCount() && i < int(d.pages.size()); ++i)
            card->GetPage(i)->SetPaperStyle(&d.pages[size_t(i)]);
        QDir().mkpath(AfxWinPathToLinux(Greets() + "\\" + d.folder));
        m_view->FreeTemplates();
        m_view->m_arTemplates.SetAtGrow(0, card);
        m_view->m_nTemplates = 1;
        m_view->SaveTemplates(Greets() + "\\" + d.folder + "\\Greets.tpl");
        m_view->FreeTemplates();
    }
    // The old pelloway database goes to its backup as it was.
    m_view->FreePaperStyles();
    // No design uses this style, so its absence from the result shows that the database is
    // rebuilt, not added to.
    CPaperStyle1 old = PageStyle("Old", 6, 0, "pelloway.sty");
    m_view->AppendPaperStyle(new CPaperStyle1(old));
    m_view->SavePaperDatabase("pelloway.sty");
    m_view->FreePaperStyles();
    const Bytes oldBytes = ReadBytes(LinuxPath(g_strProgramDir + "\\pelloway.sty"));

    // Cancel writes nothing.
    AfxQueueMessageBoxAnswer(IDCANCEL);
    m_view->OnGeneratePaperDatabase();
    EXPECT_EQ(ReadBytes(LinuxPath(g_strProgramDir + "\\pelloway.sty")), oldBytes);
    EXPECT_FALSE(QFileInfo::exists(AfxWinPathToLinux(g_strProgramDir + "\\quillan.sty")));

    // Drops the box logged by the cancelled run. A full run then logs five: the list of files, and
    // two for each of the two databases.
    AfxResetMessageBoxLog();
    m_view->OnGeneratePaperDatabase();
    const auto& log = AfxGetMessageBoxLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].text.Left(log[0].text.Find("\n")), CString("Found 2 template files as follows:"));
    EXPECT_NE(log[0].text.Find("    0 --> pelloway.sty\n"), -1);
    EXPECT_NE(log[0].text.Find("    1 --> quillan.sty\n"), -1);
    // Three pages of each design name pelloway. Holly/6/1 occurs in both, so 6 records become 5;
    // the designs' own "Own" styles are not counted.
    EXPECT_EQ(log[1].text, CString("About to sort and remove duplicates with 6 records"));
    EXPECT_EQ(log[2].text, CString("Removed 1 duplicates leaving 5 paper style records"));
    EXPECT_EQ(log[4].text, CString("Removed 0 duplicates leaving 2 paper style records"));
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
    EXPECT_EQ(m_view->GetPaperStyleCount(), 0);
    EXPECT_EQ(ReadBytes(LinuxPath(g_strProgramDir + "\\pelloway.st1")), oldBytes);

    m_view->LoadPaperStyles("pelloway.sty");
    std::vector<std::string> rows;
    for (int i = 0; i < m_view->GetPaperStyleCount(); ++i) {
        const CPaperStyle1* s = m_view->GetLoadedPaperStyle(i);
        rows.push_back(std::string(LPCSTR(s->m_strName)) + "/" + std::to_string(s->m_nCategory) + "/" +
                       std::to_string(s->m_nPageIndex));
    }
    ASSERT_EQ(rows.size(), 5u);
    // "No Paper" and a style named "aaaaaaaaa" sort alike and keep their
    // names; their order is not fixed.
    std::sort(rows.begin() + 3, rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"Holly/6/1", "Holly/6/2", "Zed/6/1", "No Paper/6/0", "aaaaaaaaa/6/0"}));
    // Loading replaces the list: 2 records here, not 7.
    m_view->LoadPaperStyles("quillan.sty");
    ASSERT_EQ(m_view->GetPaperStyleCount(), 2);
    EXPECT_EQ(m_view->GetLoadedPaperStyle(0)->m_strName, CString("P"));
    EXPECT_EQ(m_view->GetLoadedPaperStyle(1)->m_strName, CString("Q"));
}

TEST_F(PaperToolsFixture, TheSortOrder)
{
    struct Case {
        CPaperStyle1 a, b;
        int order;
    };
    // The name decides first, then the category, then the page index: Holly/5/3 precedes
    // Holly/6/0. "No Paper" compares as nine a's, hence after "Zed" but before "aaaaaaaab". As a
    // signed byte, \xE9 would be negative and precede "z"; unsigned it is 233 against 122.
    const Case cases[] = {
        {PageStyle("B", 6, 0, ""), PageStyle("a", 0, 0, ""), -1},   // bytes: upper case first
        {PageStyle("No Paper", 6, 0, ""), PageStyle("Zed", 6, 0, ""), 1},
        {PageStyle("No Paper", 6, 0, ""), PageStyle("aaaaaaaab", 0, 0, ""), -1},
        {PageStyle("Holly", 6, 1, ""), PageStyle("Holly", 6, 2, ""), -1},
        {PageStyle("Holly", 5, 3, ""), PageStyle("Holly", 6, 0, ""), -1},
        {PageStyle("Holly", 6, 1, ""), PageStyle("Holly", 6, 1, ""), 0},
        {PageStyle("\xE9", 6, 1, ""), PageStyle("z", 6, 1, ""), 1}, // unsigned bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComparePaperStyles(&c.a, &c.b), c.order) << LPCSTR(c.a.m_strName) << " " << LPCSTR(c.b.m_strName);
        // Swapping the arguments must flip the sign exactly, which a sort relies on.
        EXPECT_EQ(ComparePaperStyles(&c.b, &c.a), -c.order);
    }
}

TEST_F(PaperToolsFixture, GenerateIsEnabledForACardInDeveloperMode)
{
    for (int dev : {0, 1}) {
        // Written between updates of the same view, so the setting has to be read anew at each
        // update.
        WriteProfileInt("Debug", "DevOnly", dev);
        CCmdUI ui;
        m_view->OnUpdateGeneratePaperDatabase(&ui);
        EXPECT_EQ(ui.m_bEnabled, dev != 0);
    }
}

} // namespace
