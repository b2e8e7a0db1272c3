// The view's template database: the file's layout against hand-written
// bytes, filtering on load, the default database of a missing file, the
// backup made before writing, and damaged files.

#include "ViewTestSupport.h"

#include "CGreetingCardProject.h"
#include "CProject.h"
#include "CSignProject.h"
#include "CStationeryProject.h"
#include "CTemplateFilter.h"
#include "CFaxProject.h"
#include "ProcessValues.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An object of a class that cannot be stored.
class CNotStorable : public CObject {
    DECLARE_DYNAMIC(CNotStorable)
};
IMPLEMENT_DYNAMIC(CNotStorable, CObject)

// A design of the hand-written card's shape: a card page, its one front
// panel holding a red square, the panel's and the card's paper. The first
// card brings the class tags (objects 1 to 9: class, card, class, front,
// class, square, class, front style, card style); a second one refers to
// them and numbers its objects 10 to 14.
void CardDesign(Golden& g, bool first, const std::string& name, const std::string& tone, unsigned fold,
                unsigned parent = 0)
{
    const unsigned front = first ? 4 : 11;
    first ? g.NewClass("CGreetingCardProject") : g.OldClass(1);
    ElementRecord(g, {0, 0, 8.5, 11}, {0, 0, 0, 0}, {0, 0}, 0, 0xC0C0C0, parent, 0x8);
    g.Word(0).Str(name).Str(tone).Str("Vol 1"); // no children; name, tone, volume
    first ? g.NewClass("CPanel1Project") : g.OldClass(3);
    ElementRecord(g, {0, 0, 4.25, 5.5}, {0, 0, 0, 0}, {0, 0}, 0, 0xC0C0C0, 0, 0x8);
    g.Word(1);
    first ? g.NewClass("CSquare") : g.OldClass(5);
    ElementRecord(g, {0, 0, 1, 1}, {0, 0, 0, 0}, {1, 1}, 1, kSquareRed, front, 0);
    g.Dword(5).Doubles({0, 0, 1, 0, 1, 1, 0, 1, 0, 0});
    g.Str("").Str("").Str("").Ref(front); // the front's names; its own current page
    first ? g.NewClass("CPaperStyle1") : g.OldClass(7);
    StyleRecord(g, {0, 0, 4.25, 5.5}, "pelloway.sty", 6, 1);
    g.OldClass(7);
    StyleRecord(g, {0, 0, 8.5, 11}, "pelloway.sty", 6, 0);
    g.Word(10).Ref(front);
    for (int i = 0; i < 9; ++i)
        g.Null();
    g.Dword(1);    // page count
    g.Dword(fold); // the card's fold
}

// Version word, count 2, the array's size (WORD 750), two cards and 748
// null references.
Bytes TwoCardDatabase()
{
    Golden g;
    g.Dword(kVersionWord).Dword(2).Word(750);
    CardDesign(g, true, "Balloons", "Humourous", 0);
    CardDesign(g, false, "Roses", "Sweet", 1);
    for (int i = 0; i < 748; ++i)
        g.Null();
    return g.bytes();
}

class TemplateFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        AfxResetMessageBoxLog();
    }
    CString Db(const std::string& name = "Greets.tpl") { return ScratchPath(name); }
    bool Exists(const CString& path) { return QFileInfo::exists(AfxWinPathToLinux(path)); }
    CString Load(const CString& path, const char* tone = "", int fold = -1)
    {
        return m_view->LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), tone, fold), path);
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_view->GetTemplateCount(); ++i)
            names.emplace_back(LPCSTR(m_view->GetTemplate(i)->GetName()));
        return names;
    }
    // A database of designs made here: each a card of that fold, or (fold
    // -1) a sign, with that name and tone.
    struct Design {
        const char* name;
        const char* tone;
        int fold;
    };
    void WriteDatabase(const CString& path, std::initializer_list<Design> designs)
    {
        m_view->FreeTemplates();
        int i = 0;
        for (const Design& d : designs) {
            CProject* project = d.fold < 0 ? m_view->CreateNewProject(RUNTIME_CLASS(CSignProject))
                                           : m_view->CreateNewProject(RUNTIME_CLASS(CGreetingCardProject));
            if (auto* card = dynamic_cast<CGreetingCardProject*>(project))
                card->SetFold(d.fold);
            project->SetName(d.name);
            project->SetTone(d.tone);
            m_view->m_arTemplates.SetAtGrow(i++, project);
        }
        m_view->m_nTemplates = i;
        ASSERT_TRUE(m_view->SaveTemplates(path));
        m_view->FreeTemplates();
    }
};

} // namespace

TEST_F(TemplateFixture, AHandWrittenDatabaseReadsAndWritesBackByteForByte)
{
    const CString path = Db();
    WriteBytes(LinuxPath(path), TwoCardDatabase());
    ASSERT_EQ(Load(path), path);
    ASSERT_EQ(m_view->GetTemplateCount(), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Balloons", "Roses"}));
    EXPECT_EQ(m_view->GetTemplate(0)->GetTone(), CString("Humourous"));
    EXPECT_EQ(m_view->GetTemplate(1)->GetVolumeName(), CString("Vol 1"));
    EXPECT_EQ(static_cast<CGreetingCardProject*>(m_view->GetTemplate(1))->GetFold(), 1);
    EXPECT_EQ(m_view->m_arTemplates.GetSize(), 750);
    EXPECT_EQ(m_view->m_arTemplates[2], nullptr);
    EXPECT_EQ(m_view->GetTemplatePath(), path);

    const CString copy = Db("Copy.tpl");
    ASSERT_TRUE(m_view->SaveTemplates(copy));
    EXPECT_EQ(ReadBytes(LinuxPath(copy)), TwoCardDatabase());
    EXPECT_FALSE(Exists(Db("Copy.tp1"))) << "no backup of a file that was not there";
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
}

TEST_F(TemplateFixture, TheFilterKeepsDesignsOfItsToneAndFold)
{
    const CString path = Db();
    WriteDatabase(path, {{"a", "Humourous", 0},
                         {"b", "Humorous", 1},
                         {"c", "Sweet", 0},
                         {"d", "", 4},
                         {"sign", "Humorous", -1},
                         {"e", "humorous", 0}});
    const struct {
        const char* tone;
        int fold;
        std::vector<std::string> kept;
    } rows[] = {
        {"All", -1, {"a", "b", "c", "d", "sign", "e"}},
        {"", -1, {"a", "b", "c", "d", "sign", "e"}},
        {"Humorous", -1, {"a", "b", "sign"}}, // "Humourous" is read as "Humorous"
        {"Humourous", -1, {}},
        {"All", 0, {"a", "c", "sign", "e"}}, // a design that is no card counts as fold 0
        {"", 1, {"b"}},
        {"Humorous", 0, {"a", "sign"}},
        {"Sweet", 4, {}},
    };
    for (const auto& row : rows) {
        m_view->FreeTemplates();
        ASSERT_EQ(Load(path, row.tone, row.fold), path);
        EXPECT_EQ(Names(), row.kept) << row.tone << " " << row.fold;
        for (int i = m_view->GetTemplateCount(); i < m_view->m_arTemplates.GetSize(); ++i)
            ASSERT_EQ(m_view->m_arTemplates[i], nullptr) << i;
    }
    // A load of the path already loaded keeps what the first load left.
    ASSERT_EQ(Load(path, "All", -1), path);
    EXPECT_TRUE(Names().empty());
}

TEST_F(TemplateFixture, AMissingDatabaseIsMadeWithTheDefaultDesign)
{
    const CString path = Db();
    ASSERT_EQ(Load(path, "Sweet", 3), path);
    ASSERT_EQ(m_view->GetTemplateCount(), 1);
    auto* card = dynamic_cast<CGreetingCardProject*>(m_view->GetTemplate(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetName(), CString("Project: 0"));
    EXPECT_EQ(card->GetFold(), 0) << "unfiltered, a card of fold 0";
    EXPECT_EQ(card->GetCurrentPageIndex(), 0);
    ASSERT_TRUE(Exists(path));
    m_view->FreeTemplates();
    ASSERT_EQ(Load(path), path);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Project: 0"}));

    // A class without a default design loads empty and writes nothing.
    m_view->FreeTemplates();
    const CString fax = Db("Fax.tpl");
    EXPECT_EQ(m_view->LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CFaxProject), "", -1), fax), fax);
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
    EXPECT_FALSE(Exists(fax));
    // A folder of that name is no database file: the default database
    // cannot be written there, and says so.
    m_view->FreeTemplates();
    QDir().mkpath(QString::fromStdString(LinuxPath(Db("Folder.tpl"))));
    AfxResetMessageBoxLog();
    EXPECT_EQ(Load(Db("Folder.tpl")), Db("Folder.tpl"));
    EXPECT_EQ(m_view->GetTemplateCount(), 1);
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxLog()[0].text,
              CString("Could not save template database file: ") + AfxDisplayPath(Db("Folder.tpl")) + ".");
}

TEST_F(TemplateFixture, SavingKeepsABackupAndAFailedWriteLeavesTheFileWhole)
{
    const CString path = Db();
    WriteBytes(LinuxPath(path), TwoCardDatabase());
    ASSERT_EQ(Load(path), path);
    m_view->RemoveTemplatesNamed("Balloons");
    ASSERT_TRUE(m_view->SaveTemplates(path));
    EXPECT_EQ(ReadBytes(LinuxPath(Db("Greets.tp1"))), TwoCardDatabase());
    m_view->FreeTemplates();
    ASSERT_EQ(Load(path), path);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Roses"}));
    const Bytes written = ReadBytes(LinuxPath(path));

    // A write that fails part-way (an object the archive cannot store) is
    // reported; the file there before stays as it was.
    m_view->m_arTemplates.SetAtGrow(1, new CNotStorable);
    m_view->m_nTemplates = 2;
    AfxResetMessageBoxLog();
    EXPECT_FALSE(m_view->SaveTemplates(path));
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxLog()[0].text, CString("Could not save template database file: ") + AfxDisplayPath(path) + ".");
    EXPECT_EQ(ReadBytes(LinuxPath(path)), written);
    m_view->m_nTemplates = 1;
    delete m_view->m_arTemplates[1];
    m_view->m_arTemplates[1] = nullptr;
    EXPECT_EQ(m_view->GetTemplateCount(), 1) << "the designs stay loaded";
}

TEST_F(TemplateFixture, ADamagedDatabaseIsReportedKeepsNothingAndWritesNothing)
{
    const Bytes whole = TwoCardDatabase();
    auto withNulls = [](Golden& g, int n) {
        for (int i = 0; i < n; ++i)
            g.Null();
    };
    Golden countAbove;
    countAbove.Dword(kVersionWord).Dword(3).Word(2);
    CardDesign(countAbove, true, "a", "", 0);
    CardDesign(countAbove, false, "b", "", 0);
    Golden nullBelow;
    nullBelow.Dword(kVersionWord).Dword(2).Word(750);
    CardDesign(nullBelow, true, "a", "", 0);
    withNulls(nullBelow, 749);
    Golden notAProject;
    notAProject.Dword(kVersionWord).Dword(1).Word(750).NewClass("CSquare");
    ElementRecord(notAProject, {0, 0, 1, 1}, {0, 0, 0, 0}, {1, 1}, 1, kSquareRed, 0, 0);
    notAProject.Dword(5).Doubles({0, 0, 1, 0, 1, 1, 0, 1, 0, 0});
    withNulls(notAProject, 749);
    Golden twice;
    twice.Dword(kVersionWord).Dword(2).Word(750);
    CardDesign(twice, true, "a", "", 0);
    twice.Ref(2); // the same card again
    withNulls(twice, 748);
    Golden afterCount;
    afterCount.Dword(kVersionWord).Dword(1).Word(750);
    CardDesign(afterCount, true, "a", "", 0);
    CardDesign(afterCount, false, "b", "", 0);
    withNulls(afterCount, 748);
    Golden pageInSlot;
    pageInSlot.Dword(kVersionWord).Dword(2).Word(750);
    CardDesign(pageInSlot, true, "a", "", 0);
    pageInSlot.Ref(4); // the first card's front panel
    withNulls(pageInSlot, 748);
    Golden childTaken;
    childTaken.Dword(kVersionWord).Dword(2).Word(750);
    CardDesign(childTaken, true, "a", "", 0);
    childTaken.OldClass(1); // a second card (object 10)
    ElementRecord(childTaken, {0, 0, 8.5, 11}, {0, 0, 0, 0}, {0, 0}, 0, 0xC0C0C0, 0, 0x8);
    childTaken.Word(1).Ref(2); // the first card as its one child
    childTaken.Str("").Str("").Str("").Ref(99); // names; a current page never read
    withNulls(childTaken, 748);
    Golden style;
    style.Dword(kVersionWord).Dword(1).Word(750).NewClass("CPaperStyle1");
    StyleRecord(style, {0, 0, 8.5, 11}, "pelloway.sty", 6, 0);
    withNulls(style, 749);
    Golden withParent;
    withParent.Dword(kVersionWord).Dword(2).Word(750);
    CardDesign(withParent, true, "a", "", 0);
    CardDesign(withParent, false, "b", "", 0, 2); // the first card named as its parent
    withNulls(withParent, 748);

    const struct {
        const char* what;
        Bytes bytes;
    } rows[] = {
        {"truncated", Bytes(whole.begin(), whole.begin() + long(whole.size() / 2))},
        {"cut in the count", Bytes(whole.begin(), whole.begin() + 6)},
        {"count above the slots", countAbove.bytes()},
        {"a null below the count", nullBelow.bytes()},
        {"a non-project below the count", notAProject.bytes()},
        {"one project in two slots", twice.bytes()},
        {"an object after the count", afterCount.bytes()},
        {"a card's page in a slot", pageInSlot.bytes()},
        {"a card that takes an earlier design as its child", childTaken.bytes()},
        {"a paper style below the count", style.bytes()},
        {"a card whose parent is an earlier design", withParent.bytes()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const CString path = Db();
        WriteBytes(LinuxPath(path), row.bytes);
        m_view->FreeTemplates();
        AfxResetMessageBoxLog();
        EXPECT_EQ(Load(path), CString());
        EXPECT_EQ(m_view->GetTemplateCount(), 0);
        EXPECT_EQ(m_view->GetTemplatePath(), CString());
        ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
        EXPECT_EQ(AfxGetMessageBoxLog()[0].text, CString("Could not open template database file: ") + AfxDisplayPath(path) + ".");
        EXPECT_EQ(ReadBytes(LinuxPath(path)), row.bytes) << "nothing written";
        EXPECT_FALSE(Exists(Db("Greets.tp1")));
    }

    // A foreign version word: its own report, nothing kept.
    Bytes foreign = whole;
    foreign[0] = 0x02;
    const CString path = Db();
    WriteBytes(LinuxPath(path), foreign);
    m_view->FreeTemplates();
    AfxResetMessageBoxLog();
    EXPECT_EQ(Load(path), CString());
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
    EXPECT_EQ(m_view->GetTemplatePath(), CString());
    EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(ReadBytes(LinuxPath(path)), foreign);
}

TEST_F(TemplateFixture, EveryProjectClassHasItsDefaultDesign)
{
    const struct {
        const CRuntimeClass* cls;
        const char* name;
    } rows[] = {
        {RUNTIME_CLASS(CStationeryProject), "Paper"},
        {RUNTIME_CLASS(CSignProject), "Sign"},
        {RUNTIME_CLASS(CGreetingCardProject), "Greeting Card"},
    };
    for (const auto& row : rows) {
        std::unique_ptr<CProject> project(m_view->CreateNewProject(row.cls));
        ASSERT_NE(project, nullptr) << row.name;
        EXPECT_EQ(project->GetRuntimeClass(), row.cls);
        EXPECT_EQ(project->GetName(), CString(row.name));
    }
    std::unique_ptr<CProject> card(m_view->CreateNewProject(RUNTIME_CLASS(CGreetingCardProject)));
    EXPECT_EQ(static_cast<CGreetingCardProject*>(card.get())->GetFold(), 0);
    EXPECT_EQ(card->GetPageCount(), 2) << "front and inside; the rest comes when the card is completed";
    EXPECT_EQ(m_view->CreateNewProject(RUNTIME_CLASS(CFaxProject)), nullptr);
}
