// The developer's template tools: the template name dialogs, storing the
// open design as a template, the walk over the template library and Gen
// Land's fold variants.
#include "ViewTestSupport.h"

#include "CCmdUI.h"
#include "CGreetingCardProject.h"
#include "CPolygon.h"
#include "CSignProject.h"
#include "CTemplateFilter.h"
#include "CTemplateNameDlg.h"
#include "CUiSeam.h"
#include "CardLibrary.h"
#include "ProcessValues.h"
#include "ScopedSettings.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the view's template commands against a small library written under a scratch program
// directory, then reads the databases back from disk. A test queues its dialog action or message
// box answer before the call that opens the box, because that call returns after the box has
// closed. Library paths are built from g_strProgramDir, so SetUp redirects it before anything is
// written and TearDown puts the old value back. Names loads a database into m_view and leaves it
// there, so a test can inspect the designs until FreeTemplates or another load drops them.
class DevTemplatesFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The directory in use is saved before SetProgramDir replaces it; the other way round
        // TearDown would restore the scratch path.
        m_program = g_strProgramDir;
        SetProgramDir(ScratchPath("Program"));
        QDir().mkpath(AfxWinPathToLinux(g_strProgramDir));
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
    void TearDown() override
    {
        m_view->FreeTemplates();
        g_strProgramDir = m_program;
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    CString Greets() { return g_strProgramDir + "\\Template\\Greets"; }
    // Everyday: Birthday (2 designs, tones), Thanks; Holiday: Christmas,
    // Easter, Valentine (tones Funny and Sweet).
    void WriteLibrary()
    {
        // The text gives the occasion's name, the number of tones and then that many tones. They
        // are listed as All, Warm, Silly so that the dialog's sorted order differs from the stored
        // one.
        WriteOccasion(m_view, Greets() + "\\Everyday\\Birthday", "Birthday\r\n3\r\nAll\r\nWarm\r\nSilly\r\n",
                      NumberedDesigns("Birthday", 2, 0, "Warm"));
        WriteOccasion(m_view, Greets() + "\\Everyday\\Thanks", "Thanks\r\n1\r\nAll\r\n",
                      NumberedDesigns("Thanks", 1, 3, "All"));
        WriteOccasion(m_view, Greets() + "\\Holiday\\Christmas", "Christmas\r\n1\r\nAll\r\n",
                      NumberedDesigns("Christmas", 1, 0, "All"));
        WriteOccasion(m_view, Greets() + "\\Holiday\\Easter", "Easter\r\n1\r\nAll\r\n",
                      NumberedDesigns("Easter", 1, 0, "All"));
        WriteOccasion(m_view, Greets() + "\\Holiday\\Valentine", "Valentine\r\n2\r\nFunny\r\nSweet\r\n",
                      NumberedDesigns("Valentine", 1, 0, "Funny"));
    }
    static std::vector<std::string> Items(const CComboBox& list)
    {
        std::vector<std::string> items;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetLBText(i, text);
            items.emplace_back(LPCSTR(text));
        }
        return items;
    }
    // Frees what is loaded, loads the database at path and lists the names in stored order. The
    // designs stay loaded: callers go on to use GetTemplate on the same database.
    std::vector<std::string> Names(const CString& path)
    {
        m_view->FreeTemplates();
        m_view->LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", -1), path);
        std::vector<std::string> names;
        for (int i = 0; i < m_view->GetTemplateCount(); ++i)
            names.emplace_back(LPCSTR(m_view->GetTemplate(i)->GetName()));
        return names;
    }

    CString m_program;
    // Covers the settings that the tests and the dialog write; a key left out of this list would
    // carry its value into later tests.
    ScopedSettings m_settings{{"Debug", "LastTmplType"}, {"Debug", "LastTmplSubType"}, {"Debug", "Volume"},
                              {"Debug", "DevOnly"}, {"Debug", "FixDB"}};
};

TEST_F(DevTemplatesFixture, TheNameDialogOffersTheLibraryFoldersAndBuildsThePath)
{
    WriteLibrary();
    // The two settings are positions in the lists, not names. With 1 and 2 stored, the dialog
    // opens on Holiday, the second type, and on Valentine, its third occasion.
    WriteProfileInt("Debug", "LastTmplType", 1);
    WriteProfileInt("Debug", "LastTmplSubType", 2);
    CTemplateNameDlg dialog;
    dialog.m_strName = "New One";
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* d = static_cast<CTemplateNameDlg*>(r.pDialog);
            EXPECT_EQ(Items(d->m_cboType), (std::vector<std::string>{"Everyday", "Holiday"}));
            EXPECT_EQ(d->m_cboType.GetCurSel(), 1);
            EXPECT_EQ(Items(d->m_cboSubType), (std::vector<std::string>{"Christmas", "Easter", "Valentine"}));
            EXPECT_EQ(d->m_cboSubType.GetCurSel(), 2);
            EXPECT_EQ(Items(d->m_cboTone), (std::vector<std::string>{"Funny", "Sweet"}));
            EXPECT_EQ(d->m_cboTone.GetCurSel(), 0);
            CString volume;
            d->GetDlgItemText(1216, volume);
            // Holiday is the volume's starting text and just happens to match the type: the
            // storing test below gets the same volume for a card put under Everyday.
            EXPECT_EQ(volume, CString("Holiday"));
            // Another type starts at its first occasion with its tones.
            d->m_cboType.SetCurSel(0);
            // SetCurSel sends no change notification, so the handler is called by hand.
            d->OnTypeChange();
            EXPECT_EQ(d->m_cboSubType.GetCurSel(), 0);
            EXPECT_EQ(Items(d->m_cboTone), (std::vector<std::string>{"All", "Silly", "Warm"})); // sorted
            // The new positions are stored as soon as the type changes, before OK is chosen.
            EXPECT_EQ(GetProfileInt("Debug", "LastTmplType", -1), 0);
            EXPECT_EQ(GetProfileInt("Debug", "LastTmplSubType", -1), 0);
            d->m_cboSubType.SetCurSel(1);
            d->OnSubTypeChange();
            EXPECT_EQ(Items(d->m_cboTone), (std::vector<std::string>{"All"}));
            d->m_cboType.SetCurSel(1);
            d->OnTypeChange();
            d->m_cboSubType.SetCurSel(2);
            d->OnSubTypeChange();
            CUiSeam::Type(d, 1216, "Vol 2");
            return IDOK;
        },
        SeamKind::Dialog);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strPath, g_strProgramDir + "\\Template\\Greets\\Holiday\\Valentine\\Greets.tpl");
    EXPECT_EQ(dialog.m_strTone, CString("Funny"));
    EXPECT_EQ(dialog.m_strName, CString("New One"));
    EXPECT_EQ(GetProfileString("Debug", "Volume", ""), CString("Vol 2"));
}

// An occasion lies two folders below Greets, so ".." leads back to Greets itself and
// "..\..\Elsewhere" out of it, while "Missing" stays inside but names no folder. Each must give
// one message and leave the path empty.
TEST_F(DevTemplatesFixture, TheNameDialogRefusesATypedFolderOutsideTheLibrary)
{
    WriteLibrary();
    for (const char* typed : {"..", "..\\..\\Elsewhere", "Missing"}) {
        SCOPED_TRACE(typed);
        CTemplateNameDlg dialog;
        AfxResetMessageBoxLog();
        CUiSeam::QueueAction(
            [&](CSeamRequest& r) {
                auto* d = static_cast<CTemplateNameDlg*>(r.pDialog);
                d->m_cboSubType.SetCurSel(-1);
                d->m_cboSubType.SetWindowText(typed);
                // A refused OK leaves the dialog open, so the action can still look at the log and
                // then close with IDCANCEL.
                CUiSeam::Click(d, IDOK);
                EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
                return IDCANCEL;
            },
            SeamKind::Dialog);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(dialog.m_strPath.IsEmpty());
    }
}

// The cases work on one file and depend on their order: the first adds a third name, the second
// replaces Birthday 1 where it stands, and the third declines to replace Birthday 2. The three
// names and their order therefore stay the same after the first case.
TEST_F(DevTemplatesFixture, StoringACardKeepsFrontAndInsideAndReplacesByName)
{
    WriteLibrary();
    const CString birthday = Greets() + "\\Everyday\\Birthday\\Greets.tpl";
    struct Case {
        int pages;
        const char* name;
        int answer; // to the replacing question; 0 when none is asked
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {4, "Birthday New", 0, {"Birthday 1", "Birthday 2", "Birthday New"}},
        {5, "Birthday 1", IDOK, {"Birthday 1", "Birthday 2", "Birthday New"}},
        {4, "Birthday 2", IDCANCEL, {"Birthday 1", "Birthday 2", "Birthday New"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = static_cast<CGreetingCardProject*>(MakeDesign(m_view, {c.name, "", 0, "Front", "Inside"}));
        if (c.pages == 5)
            card->AppendPageCopy(card->GetPage(0));
        ASSERT_EQ(card->GetPageCount(), c.pages);
        // Set again in each round because the dialog stores its own choices here. Positions 0 and
        // 0 are Everyday and Birthday, the database read below.
        WriteProfileInt("Debug", "LastTmplType", 0);
        WriteProfileInt("Debug", "LastTmplSubType", 0);
        CUiSeam::QueueAction(
            [&](CSeamRequest& r) {
                CUiSeam::Click(r.pDialog, 1022); // nothing
                return IDOK;
            },
            SeamKind::Dialog);
        AfxResetMessageBoxLog();
        if (c.answer != 0)
            AfxQueueMessageBoxAnswer(c.answer);
        // Read in each round, so the declined case is compared with the file as the two earlier
        // cases left it.
        const Bytes before = ReadBytes(LinuxPath(birthday));
        m_view->SaveAsTemplate(card);
        if (c.answer != 0) {
            ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
            EXPECT_EQ(AfxGetMessageBoxLog()[0].text, CString("Replacing Template: ") + c.name);
            EXPECT_EQ(AfxGetMessageBoxLog()[0].type, UINT(MB_OKCANCEL | MB_ICONINFORMATION));
        }
        // No templates stay loaded after the call, stored or declined, so Names has to load the
        // file.
        EXPECT_EQ(m_view->GetTemplateCount(), 0);
        if (c.answer == IDCANCEL) {
            EXPECT_EQ(ReadBytes(LinuxPath(birthday)), before);
            continue;
        }
        EXPECT_EQ(Names(birthday), c.names);
        CProject* stored = nullptr;
        for (int i = 0; i < m_view->GetTemplateCount(); ++i)
            if (m_view->GetTemplate(i)->GetName() == c.name)
                stored = m_view->GetTemplate(i);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetPageCount(), 2);
        EXPECT_EQ(stored->GetTone(), CString("All"));
        EXPECT_EQ(stored->GetVolumeName(), CString("Holiday"));
        m_view->FreeTemplates();
    }
}

TEST_F(DevTemplatesFixture, CancelWritesNothingAndOtherTypesLoseTheirPaper)
{
    // Cancel in the name dialog: no file.
    CProject* sign = m_view->CreateNewProject(RUNTIME_CLASS(CSignProject));
    sign->SetInsets(CDoubleRect(0.5, 0.5, 0.5, 0.5));
    CUiSeam::QueueAction([](CSeamRequest&) { return IDCANCEL; }, SeamKind::Dialog);
    m_view->SaveAsTemplate(sign);
    EXPECT_FALSE(QFileInfo::exists(AfxWinPathToLinux(g_strProgramDir + "\\Sign.tpl")));

    // OK: the sign goes into its type's database without paper and insets.
    sign = m_view->CreateNewProject(RUNTIME_CLASS(CSignProject));
    sign->SetInsets(CDoubleRect(0.5, 0.5, 0.5, 0.5));
    sign->SetName("");
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            EXPECT_EQ(r.caption, CString("Dev Only: Template Name"));
            CUiSeam::Type(r.pDialog, 1024, "Yard Sale");
            return IDOK;
        },
        SeamKind::Dialog);
    m_view->SaveAsTemplate(sign);
    m_view->LoadTemplatesFor(RUNTIME_CLASS(CSignProject));
    ASSERT_EQ(m_view->GetTemplateCount(), 2); // the default design and the new one
    CProject* stored = m_view->GetTemplate(1);
    EXPECT_EQ(stored->GetName(), CString("Yard Sale"));
    EXPECT_EQ(stored->GetPaperStyle(), nullptr);
    const CDoubleRect insets = stored->GetInsets();
    // Insets kept at 0.5 each would add up to 2.0 here.
    EXPECT_EQ(insets.left + insets.top + insets.right + insets.bottom, 0.0);
    EXPECT_TRUE(stored->GetTone().IsEmpty());
}

TEST_F(DevTemplatesFixture, AddTemplateStoresACopyAndClearsTheModifiedFlag)
{
    WriteLibrary();
    WriteProfileInt("Debug", "DevOnly", 1);
    m_view->GetProject()->SetName("Mine");
    m_view->SetModified();
    CCmdUI ui;
    m_view->OnUpdateAddTemplate(&ui);
    EXPECT_TRUE(ui.m_bEnabled);
    WriteProfileInt("Debug", "LastTmplType", 0);
    WriteProfileInt("Debug", "LastTmplSubType", 1);
    CUiSeam::QueueAction([](CSeamRequest&) { return IDOK; }, SeamKind::Dialog);
    CProject* open = m_view->GetProject();
    m_view->OnAddTemplate();
    EXPECT_EQ(m_view->GetProject(), open);
    // A stored card has two pages; four here mean that the cut was made on a copy.
    EXPECT_EQ(open->GetPageCount(), 4);
    EXPECT_FALSE(m_view->IsModified());
    EXPECT_EQ(Names(Greets() + "\\Everyday\\Thanks\\Greets.tpl"), (std::vector<std::string>{"Thanks 1", "Mine"}));
}

TEST_F(DevTemplatesFixture, TheWalkVisitsEverydayBeforeHoliday)
{
    WriteLibrary();
    QDir().mkpath(AfxWinPathToLinux(Greets() + "\\Everyday\\NoDatabase"));
    // Static because the walk's callback captures nothing and still has to reach it. It outlives
    // the test body, hence the clear.
    static std::vector<std::string> s_visited;
    s_visited.clear();
    // Loads templates first, so that the count of 0 afterwards shows that the walk leaves none
    // loaded.
    m_view->LoadTemplatesFor(RUNTIME_CLASS(CSignProject));
    m_view->ForEachTemplateDatabase(
        [](int reserved, CTemplateDatabaseInfo* info) {
            EXPECT_EQ(reserved, 0);
            EXPECT_EQ(info->m_dwData, DWORD(7));
            const CString path = info->m_strPath;
            // Cuts off the file name and takes the last folder: a path ending in
            // Everyday\Birthday\Greets.tpl gives Birthday.
            const CString occasion = path.Left(path.GetLength() - int(strlen("\\Greets.tpl")));
            s_visited.emplace_back(LPCSTR(occasion.Mid(occasion.ReverseFind('\\') + 1)));
            return 1;
        },
        7);
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
    // The order of occasions within a type is left open, so the two of Everyday and the three of
    // Holiday are sorted apart. Sorting all five together would hide a Holiday occasion visited
    // too early.
    std::sort(s_visited.begin(), s_visited.begin() + 2);
    std::sort(s_visited.begin() + 2, s_visited.end());
    EXPECT_EQ(s_visited, (std::vector<std::string>{"Birthday", "Thanks", "Christmas", "Easter", "Valentine"}));
    // A step that answers 0 ends the walk.
    s_visited.clear();
    m_view->ForEachTemplateDatabase(
        [](int, CTemplateDatabaseInfo*) {
            s_visited.emplace_back("x");
            return 0;
        },
        0);
    EXPECT_EQ(s_visited.size(), 1u);
}

TEST_F(DevTemplatesFixture, GenLandAddsTheFoldVariantsOfPortraitDesigns)
{
    const CString birthday = Greets() + "\\Everyday\\Birthday";
    // The third field is the fold. A and C have fold 0 and count as portrait; B, D and E must be
    // passed over.
    std::vector<CDesignSpec> designs = {
        {"A", "", 0, "front", "inside"}, {"B", "", 1, "front", "inside"}, {"C", "", 0, "front", "inside"},
        {"D", "", 3, "front", "inside"}, {"E", "", 2, "front", "inside"}};
    QDir().mkpath(AfxWinPathToLinux(birthday));
    m_view->FreeTemplates();
    for (size_t i = 0; i < designs.size(); ++i) {
        CProject* card = MakeDesign(m_view, designs[i]);
        CProject* inside = card->GetPage(1);
        // The line and the square serve as probes: a variant's layout shows in how the line lies
        // and where the square ends up.
        auto* line = new CLine;
        line->SetFrameRect(CDoubleRect(0, 0, 1, 1));
        inside->AddElement(line);
        auto* square = new CSquare;
        square->SetFrameRect(CDoubleRect(0, 0, 0.5, 0.5));
        square->SetPosition(CDoublePoint(1, 2));
        inside->AddElement(square);
        m_view->m_arTemplates.SetAtGrow(int(i), card);
    }
    m_view->m_nTemplates = int(designs.size());
    m_view->SaveTemplates(birthday + "\\Greets.tpl");
    // Thanks holds no fold-0 design.
    WriteOccasion(m_view, Greets() + "\\Everyday\\Thanks", "", NumberedDesigns("Thanks", 2, 3, "All"));
    const Bytes thanks = ReadBytes(LinuxPath(Greets() + "\\Everyday\\Thanks\\Greets.tpl"));
    AfxResetMessageBoxLog();
    m_view->OnGenLand();

    ASSERT_EQ(AfxGetMessageBoxLog().size(), 2u);
    const CString first = AfxGetMessageBoxLog()[0].text;
    // The rest of the message names the file, which lies in a scratch directory, so the text is
    // cut there.
    EXPECT_EQ(first.Left(first.Find(" in file:")), CString("Found 2 portrait templates"));
    EXPECT_NE(AfxGetMessageBoxLog()[1].text.Find("Found 0 portrait templates"), -1);
    EXPECT_EQ(ReadBytes(LinuxPath(Greets() + "\\Everyday\\Thanks\\Greets.tpl")), thanks);

    // Four variants for each of the two portrait designs make 5 + 2 * 4 = 13 names. They follow
    // the originals, grouped by design.
    EXPECT_EQ(Names(birthday + "\\Greets.tpl"),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "A Trad Portrait", "A2", "A3", "A4",
                                        "C Trad Portrait", "C2", "C3", "C4"}));
    // Folds of the four variants in stored order. Position 5, A Trad Portrait, gives (5 - 5) % 4 =
    // 0 and fold 3; position 10, C2, gives 5 % 4 = 1 and fold 5.
    const int folds[] = {3, 5, 1, 4};
    for (int i = 5; i < 13; ++i) {
        auto* variant = static_cast<CGreetingCardProject*>(m_view->GetTemplate(i));
        SCOPED_TRACE(LPCSTR(variant->GetName()));
        EXPECT_EQ(variant->GetFold(), folds[(i - 5) % 4]);
        CProject* inside = variant->GetPage(1);
        const CDoubleRect page = inside->GetPageRect();
        // The callback captures nothing and writes through its data pointer. Both entries start
        // null, so a missing element fails the asserts below.
        CPageElement* found[2] = {nullptr, nullptr};
        inside->ForEachElement(
            [](CPageElement* e, void* data) {
                auto** f = static_cast<CPageElement**>(data);
                if (e->IsKindOf(RUNTIME_CLASS(CLine)))
                    f[0] = e;
                else if (e->IsKindOf(RUNTIME_CLASS(CSquare)))
                    f[1] = e;
                return TRUE;
            },
            found);
        CPageElement* line = found[0];
        CPageElement* square = found[1];
        ASSERT_NE(line, nullptr);
        ASSERT_NE(square, nullptr);
        // Folds 1 and 4, as in A3 and A4, are the landscape ones.
        const bool landscape = folds[(i - 5) % 4] == 1 || folds[(i - 5) % 4] == 4;
        const CDoubleRect f = line->GetFrameRect();
        if (landscape) {
            // The line lies flat across nine tenths of the page width, and the square's x and y
            // have changed places.
            EXPECT_NEAR(f.top, f.bottom, 1e-9);
            EXPECT_NEAR(f.Width(), 0.9 * page.Width(), 1e-9);
            EXPECT_EQ(square->GetPosition(), CDoublePoint(2, 1));
        } else {
            EXPECT_NEAR(f.left, f.right, 1e-9);
            EXPECT_NEAR(f.Height(), 0.9 * page.Height(), 1e-9);
            EXPECT_EQ(square->GetPosition(), CDoublePoint(1, 2));
        }
    }
}

TEST_F(DevTemplatesFixture, GenLandCancelAndAnUnreadableDatabaseWriteNothing)
{
    WriteLibrary();
    const CString christmas = Greets() + "\\Holiday\\Christmas\\Greets.tpl";
    WriteRawFile(christmas, "not a database");
    const Bytes birthday = ReadBytes(LinuxPath(Greets() + "\\Everyday\\Birthday\\Greets.tpl"));
    AfxResetMessageBoxLog();
    // Answers Cancel to the boxes of the first run. Birthday has two fold-0 designs that would
    // otherwise get variants, so its unchanged bytes show the effect of Cancel.
    AfxSetMessageBoxHandler([](const CString&, UINT, UINT) { return IDCANCEL; });
    m_view->OnGenLand();
    // Without the handler the second run is not cancelled and gets to the unreadable database.
    AfxSetMessageBoxHandler(nullptr);
    EXPECT_EQ(ReadBytes(LinuxPath(Greets() + "\\Everyday\\Birthday\\Greets.tpl")), birthday);
    AfxResetMessageBoxLog();
    m_view->OnGenLand();
    EXPECT_EQ(ReadBytes(LinuxPath(christmas)), (Bytes{'n', 'o', 't', ' ', 'a', ' ', 'd', 'a', 't', 'a', 'b', 'a',
                                                      's', 'e'}));
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
}

TEST_F(DevTemplatesFixture, GenLandAndAutoTestEnabling)
{
    // The four combinations show that DevOnly alone governs Gen Land and FixDB alone governs Auto
    // Test.
    for (int dev : {0, 1}) {
        for (int fix : {0, 1}) {
            WriteProfileInt("Debug", "DevOnly", dev);
            WriteProfileInt("Debug", "FixDB", fix);
            CCmdUI gen;
            m_view->OnUpdateGenLand(&gen);
            EXPECT_EQ(gen.m_bEnabled, dev != 0);
            CCmdUI autoTest;
            m_view->OnUpdateAutoTest(&autoTest);
            EXPECT_EQ(autoTest.m_bEnabled, fix != 0);
        }
    }
    // Loads templates so that the count of 0 shows that OnAutoTest frees them.
    m_view->LoadTemplatesFor(RUNTIME_CLASS(CSignProject));
    m_view->OnAutoTest();
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
}

} // namespace
