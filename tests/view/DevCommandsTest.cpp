// The other developer commands: the random-text test, the TrueType option,
// Fix Databases, Make Stamps, the print project shown in place of the open
// one, and which developer commands are enabled when.
#include "ViewTestSupport.h"

#include "CCmdUI.h"
#include "CFaxProject.h"
#include "CGreetingCardProject.h"
#include "CPaperStyle1.h"
#include "CPrintParams.h"
#include "CText.h"
#include "CUiSeam.h"
#include "CardLibrary.h"
#include "ImageLibrary.h"
#include "MenuTemplate.h"
#include "ProcessValues.h"
#include "ProjectTypeTable.h"
#include "ResourceIds.h"
#include "ScopedSettings.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <string>
#include <vector>

// Only the last test calls this, to set the menu it returns against the one registered under
// IDR_MAINFRAME.
const CMenuTemplate& DeveloperMainMenu();

namespace {

// Gives each test a view, a program folder of its own under the scratch path and an empty message
// log. The program folder, artwork folder and TrueType option are process-wide, so SetUp keeps
// their values and TearDown puts them back. Without that, a test that moves a folder or picks a
// TrueType value would change the start of the next one.
class DevCommandsFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The old values are read before SetProgramDir below overwrites the first of them.
        m_program = g_strProgramDir;
        m_art = g_strArtworkDir;
        m_trueType = GetPrinterTrueTypeOption();
        SetProgramDir(ScratchPath("Program"));
        // The Fix Databases tests write template files straight into this folder, so it has to
        // exist first.
        QDir().mkpath(AfxWinPathToLinux(g_strProgramDir));
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
    void TearDown() override
    {
        // Templates that a test loaded or placed by hand are dropped while the view is still
        // there, before the base class teardown.
        m_view->FreeTemplates();
        SetPrinterTrueTypeOption(m_trueType);
        g_strProgramDir = m_program;
        g_strArtworkDir = m_art;
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    CString m_program;
    CString m_art;
    short m_trueType = 0;
    // Names the profile entries that the tests write and the personal ones that Fix Databases may
    // fill with sample text. As a member it lives until after TearDown. A test that touches a
    // further setting should add it here.
    ScopedSettings m_settings{{"Debug", "DevOnly"},     {"Debug", "FixDB"},        {"Debug", "FixDB12"},
                              {"Debug", "JPEGQuality"}, {"Personal", "Address"},   {"Personal", "EMail"},
                              {"Personal", "Message"},  {"Personal", "CompanyName"}, {"Personal", "Fax"},
                              {"Personal", "Phone1"},   {"Personal", "Phone2"},    {"Personal", "Title"},
                              {"Personal", "YourName"}};
};

TEST_F(DevCommandsFixture, RandomTextsHoldShortWordsAndEndInXs)
{
    // A fixed seed keeps the run repeatable. The checks on the lowest and highest word count
    // depend on which 300 texts come up, so a changing seed could make them fail by chance.
    SeedDevRandom(12345);
    // Both start values lie outside the allowed 1 to 30 words, so the first text replaces them.
    int lowest = 99;
    int highest = -1;
    for (int n = 0; n < 300; ++n) {
        const std::string text = LPCSTR(MakeRandomText());
        // The ending is a space and seven X, 8 characters. A shorter text has to stop here,
        // because size() - 8 is unsigned and would wrap to a huge position in substr.
        ASSERT_GE(text.size(), 8u);
        ASSERT_EQ(text.substr(text.size() - 8), " XXXXXXX");
        const std::string body = text.substr(0, text.size() - 8);
        // Each word carries its own trailing space, and the loop below stores a word only on
        // reaching one. "Ab cD " gives Ab and cD; without the last space cD would be lost.
        ASSERT_EQ(body.back(), ' ');
        std::vector<std::string> words;
        std::string word;
        for (char c : body) {
            if (c == ' ') {
                // Two spaces in a row store an empty word, which the length check further down
                // rejects.
                words.push_back(word);
                word.clear();
            } else {
                // The range from 'A' to 'z' also admits the six ASCII characters between 'Z' and
                // 'a', such as '[' and '_'.
                ASSERT_GE(c, 'A');
                ASSERT_LE(c, 'z');
                word += c;
            }
        }
        ASSERT_GE(words.size(), 1u);
        ASSERT_LE(words.size(), 30u);
        for (const std::string& w : words) {
            ASSERT_GE(w.size(), 1u);
            ASSERT_LE(w.size(), 10u);
        }
        lowest = std::min(lowest, int(words.size()));
        highest = std::max(highest, int(words.size()));
    }
    EXPECT_EQ(lowest, 1);
    EXPECT_GE(highest, 25);
    // The same seed gives the same texts.
    SeedDevRandom(7);
    const CString first = MakeRandomText();
    SeedDevRandom(7);
    EXPECT_EQ(MakeRandomText(), first);

    // The command rewrites every text of the page.
    auto* text = new CText;
    text->SetFrameRect(CDoubleRect(1, 1, 3, 2));
    text->SetText("Hello");
    m_view->GetCurrentPage()->AddElement(text);
    m_view->OnRandomText();
    // Read through the pointer that was added to the page, so the command has to change the
    // existing element and not put a new one in its place.
    EXPECT_EQ(text->GetText().Right(8), CString(" XXXXXXX"));
}

TEST_F(DevCommandsFixture, EachTrueTypeCommandStoresItsValueAndChecksOnlyItself)
{
    WriteProfileInt("Debug", "DevOnly", 1);
    // Pairs of command ID and stored value. The last two cross over: 32924 stores 4 and 32925
    // stores 3, so the value can't be worked out from the ID.
    const std::pair<UINT, short> commands[] = {{32922, 1}, {32923, 2}, {32924, 4}, {32925, 3}};
    for (const auto& [id, value] : commands) {
        SCOPED_TRACE(id);
        CCmdUI send;
        // Code 0 is CN_COMMAND, so the view handles the ID as it would a menu choice.
        m_view->OnCmdMsg(id, 0, nullptr, nullptr);
        EXPECT_EQ(GetPrinterTrueTypeOption(), value);
        // After each command all four are asked for their state. After 32924, for instance, that
        // one must report a check of 1 and the other three 0, which shows that the previous mark
        // has gone.
        for (const auto& [other, otherValue] : commands) {
            CCmdUI ui;
            ui.m_nID = other;
            ui.DoUpdate(m_view, FALSE);
            EXPECT_EQ(ui.m_nCheck, other == id ? 1 : 0) << other;
            EXPECT_TRUE(ui.m_bEnabled);
        }
    }
}

TEST_F(DevCommandsFixture, FixDatabasesFitsAFaxLabelToItsMarkedText)
{
    auto* open = new CFaxProject;
    m_view->ReplaceProject(open);
    auto* design = new CFaxProject;
    design->SetName("Cover");
    auto* label = new CText;
    // Deliberately not the fitted size: the last check of the test needs the command to have
    // changed this frame.
    label->SetFrameRect(CDoubleRect(0, 0, 0.2, 0.1));
    label->SetText("To:");
    design->AddElement(label);
    CString file;
    // The file name comes from the project type table, so the file written here is the one the
    // command and LoadTemplatesFor look for.
    GetProjectTypeString(RUNTIME_CLASS(CFaxProject), kProjectTemplateFile, &file);
    const CString path = g_strProgramDir + "\\" + file;
    m_view->FreeTemplates();
    // SaveTemplates gets only a path and writes the view's own list, so the design is put into
    // that list by hand. The slot and the count must be set together.
    m_view->m_arTemplates.SetAtGrow(0, design);
    m_view->m_nTemplates = 1;
    m_view->SaveTemplates(path);
    // After this the test no longer uses design or label; it looks only at what is loaded again
    // from the file.
    m_view->FreeTemplates();
    AfxResetMessageBoxLog();
    m_view->OnFixDatabases();
    // The frame that fits the marked text at the command's zoom.
    CText marked;
    marked.SetFrameRect(CDoubleRect(0, 0, 0.2, 0.1));
    // The frame is measured with two m on each side of the text, so it comes out wider than "To:"
    // alone needs. The stored text must still be "To:" without the marks.
    marked.SetText("mmTo:mm");
    marked.AdjustToContent(FALSE);
    EXPECT_EQ(AfxGetMessageBeepLog().size(), 1u);
    EXPECT_EQ(GetProfileString("Personal", "YourName", ""), CString("123456789 123456789 1234567890"));
    // Loads the database afresh, so the checks below see what the command wrote to disk.
    m_view->LoadTemplatesFor(RUNTIME_CLASS(CFaxProject));
    ASSERT_EQ(m_view->GetTemplateCount(), 1);
    CPageElement* stored = nullptr;
    // The lambda captures nothing and gets the address of stored through the data pointer. If no
    // CText is found, stored remains null and the assertion stops the test before it is used.
    m_view->GetTemplate(0)->ForEachElement(
        [](CPageElement* e, void* data) {
            if (e->IsKindOf(RUNTIME_CLASS(CText)))
                *static_cast<CPageElement**>(data) = e;
            return TRUE;
        },
        &stored);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetText(), CString("To:"));
    EXPECT_EQ(stored->GetFrameRect(), marked.GetFrameRect());
    EXPECT_NE(stored->GetFrameRect(), CDoubleRect(0, 0, 0.2, 0.1));
}

// If the command went on to save after a failed load, it would write an empty list over the file.
// Comparing the seven bytes catches that.
TEST_F(DevCommandsFixture, FixDatabasesLeavesAnUnreadableDatabaseAlone)
{
    m_view->ReplaceProject(new CFaxProject);
    CString file;
    GetProjectTypeString(RUNTIME_CLASS(CFaxProject), kProjectTemplateFile, &file);
    const CString path = g_strProgramDir + "\\" + file;
    WriteRawFile(path, "damaged");
    m_view->OnFixDatabases();
    EXPECT_EQ(ReadBytes(LinuxPath(path)), (Bytes{'d', 'a', 'm', 'a', 'g', 'e', 'd'}));
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
}

TEST_F(DevCommandsFixture, MakeStampsResavesTheJpegsWithStamps)
{
    g_strArtworkDir = ScratchPath("art");
    const CString folder = g_strArtworkDir + "\\backgrnd";
    QDir().mkpath(AfxWinPathToLinux(folder));
    // With nothing to stamp the count is 0.
    m_view->OnMakeStamps();
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxLog()[0].text, CString("Added stamps to 0 files"));

    const QSize sizes[] = {{300, 200}, {120, 160}};
    const char* names[] = {"a.jpg", "b.jpeg"};
    for (int i = 0; i < 2; ++i) {
        QImage image(sizes[i], QImage::Format_RGB32);
        image.fill(i == 0 ? Qt::red : Qt::blue);
        ASSERT_TRUE(image.save(AfxWinPathToLinux(folder + "\\" + names[i]), "JPEG", 95));
    }
    // The PNG lies in the same folder but must not be counted: three pictures, yet the message
    // says 2 files.
    QImage png(50, 50, QImage::Format_RGB32);
    png.fill(Qt::green);
    png.save(AfxWinPathToLinux(folder + "\\c.png"), "PNG");
    WriteProfileInt("Debug", "JPEGQuality", 30);
    AfxResetMessageBoxLog();
    m_view->OnMakeStamps();
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxLog()[0].text, CString("Added stamps to 2 files"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const QString file = AfxWinPathToLinux(folder + "\\" + names[i]);
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.read().size(), sizes[i]);
        // The stamp is itself a JPEG. Missing or unreadable stamp bytes decode to a null image, so
        // this one check covers both cases.
        const QByteArray stamp = ImageReadStampBytes(folder + "\\" + names[i]);
        EXPECT_FALSE(QImage::fromData(stamp, "JPEG").isNull());
    }
    // A file that is no picture is reported and left as it was.
    WriteRawFile(folder + "\\d.jpg", "not a picture");
    AfxResetMessageBoxLog();
    m_view->OnMakeStamps();
    // The failure gets a box of its own, and the run still goes on to a second one.
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 2u);
    EXPECT_NE(AfxGetMessageBoxLog()[0].text.Find("d.jpg with stamp.File save failed!!!!!"), -1);
    EXPECT_EQ(ReadBytes(LinuxPath(folder + "\\d.jpg")), (Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't',
                                                              'u', 'r', 'e'}));
}

TEST_F(DevCommandsFixture, ThePrintProjectOfTheEnvelopeReplacesTheCardUntilRegular)
{
    WriteProfileInt("Debug", "DevOnly", 1);
    CProject* card = m_view->GetProject();
    ASSERT_TRUE(card->IsKindOf(RUNTIME_CLASS(CGreetingCardProject)));
    card->GoToPage(kCardEnvelopeFront);
    CPrintParams params;
    params.m_bEnvelope = 1;
    // Built while the card is still the open project, from the same envelope page as the command
    // uses. It is a separate object that the test deletes itself, so the comparison below goes by
    // class and page rectangle, not by pointer.
    CProject* expected = card->CreatePrintProject(&params);
    ASSERT_NE(expected, nullptr);
    m_view->OnShowPrintingProject();
    ASSERT_NE(m_view->GetProject(), card);
    EXPECT_EQ(m_view->m_pSavedProject, card);
    EXPECT_EQ(m_view->GetProject()->GetRuntimeClass(), expected->GetRuntimeClass());
    EXPECT_EQ(m_view->GetProject()->GetPageRect(), expected->GetPageRect());
    EXPECT_FALSE(m_view->GetProject()->GetPaperStyle()->m_bEditable);
    delete expected;
    // While the print project is shown, the command that shows it must be off. There is only the
    // one pointer, m_pSavedProject, to hold a project set aside.
    CCmdUI show;
    show.m_nID = 32966;
    show.DoUpdate(m_view, FALSE);
    EXPECT_FALSE(show.m_bEnabled);
    m_view->OnShowRegularProject();
    EXPECT_EQ(m_view->GetProject(), card);
    EXPECT_EQ(m_view->m_pSavedProject, nullptr);

    // The save question concerns the card itself, not the print project.
    m_view->OnShowPrintingProject();
    // With nothing marked as modified the query is expected to return TRUE, and it must bring the
    // card back along the way.
    m_view->ClearModified();
    EXPECT_TRUE(m_view->QuerySaveChanges(FALSE));
    EXPECT_EQ(m_view->GetProject(), card);
    EXPECT_EQ(m_view->m_pSavedProject, nullptr);

    // A new project while the print project is shown: the card comes back
    // first and goes with it.
    m_view->OnShowPrintingProject();
    // The card is gone after this call, so the pointer card must not be used any more.
    m_view->ReplaceProject(new CGreetingCardProject(0));
    EXPECT_EQ(m_view->m_pSavedProject, nullptr);
}

TEST_F(DevCommandsFixture, WhichDeveloperCommandsAreEnabled)
{
    auto* text = new CText;
    text->SetFrameRect(CDoubleRect(1, 1, 3, 2));
    m_view->GetCurrentPage()->AddElement(text);
    m_view->SelectElement(text, 0);
    WriteProfileInt("Debug", "FixDB", 1);
    WriteProfileInt("Debug", "FixDB12", 1);
    // One command with its expected state for DevOnly 1 and DevOnly 0; the text serves only the
    // failure message. The rows hold for the state set up above: a greeting card open, a text
    // selected and both FixDB settings on.
    struct Row {
        UINT id;
        const char* what;
        BOOL inDevMode;
        BOOL outOfDevMode;
    };
    const Row rows[] = {
        {32798, "Add Template", TRUE, FALSE},       {32862, "Random Text", TRUE, FALSE},
        {32863, "Edit Paper Style", TRUE, FALSE},   {32864, "Regenerate Page (a card)", FALSE, FALSE},
        {32922, "TrueType 1", TRUE, FALSE},         {32925, "TrueType 3", TRUE, FALSE},
        {32927, "Fix Databases (FixDB12)", TRUE, TRUE}, {32928, "AutoTest (FixDB)", TRUE, TRUE},
        {32929, "Make Stamps", TRUE, FALSE},        {32966, "Show Printing Project", TRUE, FALSE},
        {32967, "Show Regular Project (none set aside)", FALSE, FALSE},
        {32989, "Generate Paper Database", TRUE, FALSE}, {33001, "Gen Land", TRUE, FALSE},
        {33003, "Export Paper Bases", TRUE, FALSE}, {33006, "Import Paper Bases", TRUE, FALSE},
    };
    // Developer mode comes first and 0 last, so DevOnly is still 0 for the checks after the loop.
    for (int dev : {1, 0}) {
        WriteProfileInt("Debug", "DevOnly", dev);
        for (const Row& row : rows) {
            CCmdUI ui;
            ui.m_nID = row.id;
            // As in MFC, TRUE disables a command that has no handler, so an ID that lost its
            // handler fails its TRUE row.
            ui.DoUpdate(m_view, TRUE);
            EXPECT_EQ(ui.m_bEnabled, dev ? row.inDevMode : row.outOfDevMode) << row.what << " dev " << dev;
        }
    }
    // Outside developer mode the two settings of their own still decide.
    WriteProfileInt("Debug", "FixDB", 0);
    WriteProfileInt("Debug", "FixDB12", 0);
    for (UINT id : {32927u, 32928u}) {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_view, TRUE);
        EXPECT_FALSE(ui.m_bEnabled) << id;
    }
}

TEST_F(DevCommandsFixture, TheDeveloperMenuStandsOnlyInACopyNeverLoaded)
{
    const CMenuTemplate& copy = DeveloperMainMenu();
    ASSERT_FALSE(copy.items.empty());
    // The developer popup must be the last one of the menu. The assertion before this keeps back()
    // from being called on an empty list.
    const CMenuItemTemplate& dev = copy.items.back();
    EXPECT_STREQ(dev.text, "&Dev Only");
    std::vector<UINT> ids;
    for (const CMenuItemTemplate& item : dev.items)
        ids.push_back(item.id);
    // The comparison covers order and repeats: 33003 has to appear twice, and the two entries with
    // ID 0 have to keep their places.
    EXPECT_EQ(ids, (std::vector<UINT>{32798, 32863, 32989, 33003, 33006, 0, 32927, 33003, 33001, 32928, 32929, 32965,
                                      0, 32966, 32967}));
    const CMenuTemplate* loaded = AfxFindMenuTemplate(IDR_MAINFRAME);
    ASSERT_NE(loaded, nullptr);
    for (const CMenuItemTemplate& popup : loaded->items)
        EXPECT_STRNE(popup.text, "&Dev Only");
}

} // namespace
