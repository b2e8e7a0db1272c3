// The view's paper-style database: the stored layout, defaults, backups,
// damaged and unwritable files, the lookups and putting a style on the card.

#include "CClipart.h"
#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "ProcessValues.h"
#include "ProjectTypeTable.h"
#include "ScopedSettings.h"
#include "ViewStrings.h"
#include "ViewTestSupport.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>

namespace {

// One style record in the order the style stores its fields: page, margins,
// spacing, name, part number, picture, database, the three flags, columns,
// rows, spare, category and page index.
Golden& PaperRecord(Golden& g, const std::string& name, const std::string& part, const std::string& picture,
                    unsigned printArt, unsigned category, unsigned pageIndex)
{
    // Page and margins are four doubles each and the spacing two. The database name is fixed, so
    // tests that load these bytes should expect kestova.sty in every style.
    g.Doubles({0, 0, 4.25, 5.5}).Doubles({0.25, 0.25, 0.25, 0.25}).Doubles({0, 0});
    g.Str(name).Str(part).Str(picture).Str("kestova.sty");
    // The flags take one byte each and the numbers after them four. Order and widths must match
    // what the style stores, since saved files are compared with these bytes one for one.
    g.Byte(printArt).Byte(1).Byte(0).Dword(1).Dword(1).Dword(0).Dword(category).Dword(pageIndex);
    return g;
}

// Two styles: the version word, the count, the 750 slots (the first style
// with the class tag, the second referring back to the class, 748 nulls).
Bytes TwoStyleDatabase(DWORD count = 2)
{
    // The count is written apart from the styles that follow, so a caller can pass 1 or 751 and
    // get a file whose count disagrees with its slots.
    Golden g;
    g.Dword(kVersionWord).Dword(count).Word(750);
    g.NewClass("CPaperStyle1");
    PaperRecord(g, "Rose", "K-100", ".\\cards\\rose.bmp", 1, 6, 1);
    // The archive numbers classes and objects together from 1: the class is 1 and Rose is 2. The
    // second style therefore refers back to class 1 instead of naming it again.
    g.OldClass(1);
    PaperRecord(g, "Lily", "K-200", ".\\cards\\lily.bmp", 0, 6, 0);
    // Two slots are already filled, so the nulls start at 2 and bring the total to the 750
    // announced above.
    for (int i = 2; i < 750; ++i)
        g.Null();
    return g.bytes();
}

// Points the program folder at the scratch folder, where LoadPaperStyles looks up the plain file
// names it is given. SavePaperStyles takes a full path instead. The folders are globals, so their
// old values are kept and restored.
class PaperFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        m_program = g_strProgramDir;
        m_artwork = g_strArtworkDir;
        // The scratch folder without a closing separator.
        g_strProgramDir = ScratchPath("");
        g_strArtworkDir = "c:\\nowhere\\art";
        AfxResetMessageBoxLog();
    }
    void TearDown() override
    {
        // The base teardown runs while both folders still hold the test's values; they are put
        // back afterwards.
        ViewFixture::TearDown();
        g_strProgramDir = m_program;
        g_strArtworkDir = m_artwork;
    }
    // The view is given Windows paths while the test reads and writes the disk itself, so this
    // turns a scratch file name into the path on disk.
    std::string DiskPath(const std::string& name) { return LinuxPath(ScratchPath(name)); }
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const AfxMessageBoxCall& call : AfxGetMessageBoxLog())
            texts.emplace_back(LPCSTR(call.text));
        return texts;
    }
    // The cast is not checked, so it relies on the array holding nothing but paper styles. An
    // empty slot comes back as null.
    CPaperStyle1* Slot(int i) { return static_cast<CPaperStyle1*>(m_view->m_arPaperStyles[i]); }
    // Puts styles into the database as a load would.
    CPaperStyle1* AddStyle(const char* name, int category, int pageIndex, BOOL printArt)
    {
        // The style goes into the slot numbered by the current count, which then rises by one, so
        // slots fill from zero without gaps. Styles of the same name get the same part number,
        // P-Rose for each Rose, and a test that must tell them apart has to change it.
        auto* style = new CPaperStyle1;
        style->m_strName = name;
        style->m_strPicturePath = CString("c:\\art\\") + name + ".bmp";
        style->m_strPartNumber = CString("P-") + name;
        style->m_nCategory = category;
        style->m_nPageIndex = pageIndex;
        style->m_bPrintArt = printArt;
        m_view->m_arPaperStyles[m_view->m_nPaperStyles++] = style;
        return style;
    }
    void MakeCard(int fold)
    {
        // The view is given the card before the card is initialised and completed. The modified
        // mark is cleared last, so a later IsModified reports what the test did and not the making
        // of the card.
        auto* card = new CGreetingCardProject(0);
        CNewProjectParams params(fold);
        m_view->ReplaceProject(card);
        card->InitNewProject(&params);
        card->CompleteCard();
        m_view->ClearModified();
    }
    CGreetingCardProject* Card() { return static_cast<CGreetingCardProject*>(m_view->GetProject()); }

    CString m_program;
    CString m_artwork;
};

} // namespace

TEST_F(PaperFixture, TwoHandWrittenStylesLoadToTheirFieldsAndSaveToTheSameBytes)
{
    WriteBytes(DiskPath("kestova.sty"), TwoStyleDatabase());
    m_view->LoadPaperStyles("kestova.sty");
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(m_view->m_nPaperStyles, 2);
    // The array has all 750 slots although two are in use; m_nPaperStyles is what tells how many
    // hold a style.
    EXPECT_EQ(m_view->m_arPaperStyles.GetSize(), 750);
    struct Expected {
        const char* name;
        const char* part;
        const char* picture;
        BOOL printArt;
        int pageIndex;
    };
    const Expected expected[] = {{"Rose", "K-100", ".\\cards\\rose.bmp", TRUE, 1},
                                 {"Lily", "K-200", ".\\cards\\lily.bmp", FALSE, 0}};
    // The two styles differ in name, part number, picture, print flag and page index, so fields
    // read in the wrong order or from the wrong slot would show.
    for (int i = 0; i < 2; ++i) {
        const CPaperStyle1* style = Slot(i);
        ASSERT_NE(style, nullptr);
        EXPECT_STREQ(style->m_strName, expected[i].name);
        EXPECT_STREQ(style->m_strPartNumber, expected[i].part);
        EXPECT_STREQ(style->m_strPicturePath, expected[i].picture);
        EXPECT_EQ(style->m_bPrintArt, expected[i].printArt);
        EXPECT_EQ(style->m_nCategory, 6);
        EXPECT_EQ(style->m_nPageIndex, expected[i].pageIndex);
        EXPECT_DOUBLE_EQ(style->m_rcPage.right, 4.25);
        EXPECT_DOUBLE_EQ(style->m_rcMargins.top, 0.25);
        EXPECT_STREQ(style->m_strDatabaseFile, "kestova.sty");
    }
    EXPECT_EQ(Slot(2), nullptr);
    // Saved under a new name, so there is no earlier file to back up and no copy.st1 may appear.
    // Equal bytes also prove that the empty slots and the back reference to the class are written
    // the same way.
    m_view->SavePaperStyles(ScratchPath("copy.sty"));
    EXPECT_EQ(ReadBytes(DiskPath("copy.sty")), TwoStyleDatabase()) << Hex(ReadBytes(DiskPath("copy.sty")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(DiskPath("copy.st1"))));
}

TEST_F(PaperFixture, AMissingDatabaseIsMadeWithTheSixteenDefaultsAndNoBackup)
{
    m_view->LoadPaperStyles("fresh.sty");
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(m_view->m_nPaperStyles, 16);
    const Bytes bytes = ReadBytes(DiskPath("fresh.sty"));
    // Makes sure there are ten bytes to take before the header is cut out.
    ASSERT_GT(bytes.size(), 10u);
    // The header is the version word and the count, four bytes each, and the two-byte number of
    // slots: 4 + 4 + 2 = 10.
    const Bytes head(bytes.begin(), bytes.begin() + 10);
    EXPECT_EQ(head, Golden().Dword(kVersionWord).Dword(16).Word(750).bytes());
    // The 734 empty slots close the file.
    const Bytes tail(bytes.end() - 734 * 2, bytes.end());
    EXPECT_EQ(tail, Bytes(734 * 2, 0));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(DiskPath("fresh.st1"))));
    // The defaults take the name of the database they were made for.
    for (int i = 0; i < 16; ++i)
        EXPECT_STREQ(Slot(i)->m_strDatabaseFile, "fresh.sty") << i;
    // The file made reads back to the same sixteen.
    m_view->LoadPaperStyles("fresh.sty");
    // Still 16 and not 32: a load replaces the styles held before it and does not add to them.
    EXPECT_EQ(m_view->m_nPaperStyles, 16);
}

TEST_F(PaperFixture, SavingOverADatabaseKeepsTheOldBytesAsItsBackup)
{
    const Bytes old = TwoStyleDatabase();
    WriteBytes(DiskPath("kestova.sty"), old);
    m_view->LoadPaperStyles("kestova.sty");
    // Changes the style in memory, so the new file has to differ from the old one.
    Slot(0)->m_strName = "Daisy";
    m_view->SavePaperStyles(ScratchPath("kestova.sty"));
    // The backup keeps the name and takes the extension st1. It holds the bytes from before the
    // save, so Daisy is not in it.
    EXPECT_EQ(ReadBytes(DiskPath("kestova.st1")), old);
    // Loading again replaces what is in memory, so finding Daisy afterwards proves that the name
    // reached the disk.
    m_view->LoadPaperStyles("kestova.sty");
    ASSERT_EQ(m_view->m_nPaperStyles, 2);
    EXPECT_STREQ(Slot(0)->m_strName, "Daisy");
}

TEST_F(PaperFixture, ADamagedDatabaseIsRefusedWithItsMessageAndNothingLoaded)
{
    const Bytes good = TwoStyleDatabase();
    // Replaces the first four bytes and leaves the rest sound, so the version alone can be the
    // cause of the refusal.
    auto withVersion = [&](DWORD word) {
        Bytes b = good;
        const Bytes w = Golden().Dword(word).bytes();
        std::copy(w.begin(), w.end(), b.begin());
        return b;
    };
    // The second slot names the first style again.
    auto repeated = [&] {
        Golden g;
        g.Dword(kVersionWord).Dword(2).Word(750).NewClass("CPaperStyle1");
        // Object 2 is Rose, since the class took number 1. The archive is well formed, but two
        // slots would share one style.
        PaperRecord(g, "Rose", "K-100", "x", 0, 6, 0).Ref(2);
        for (int i = 2; i < 750; ++i)
            g.Null();
        return g.bytes();
    };
    // A point where a style belongs.
    auto foreign = [&] {
        Golden g;
        // The archive reads correctly as a point, so the class of the object has to be checked,
        // not just whether reading succeeds.
        g.Dword(kVersionWord).Dword(1).Word(2).NewClass("CDoublePoint").Doubles({1, 2}).Null();
        return g.bytes();
    };
    // A small file of three slots with Rose in the first or the second. With a count of 1 and the
    // first slot empty, the one slot counted holds nothing; with Rose first the file is sound, and
    // it serves as the good case at the end.
    auto slotsAndCount = [&](DWORD count, bool firstEmpty) {
        Golden g;
        g.Dword(kVersionWord).Dword(count).Word(3);
        if (firstEmpty)
            g.Null();
        g.NewClass("CPaperStyle1");
        PaperRecord(g, "Rose", "K-100", "x", 0, 6, 0);
        if (!firstEmpty)
            g.Null();
        g.Null();
        return g.bytes();
    };
    const std::string openMessage = "Could not open paper style database file: " +
                                    std::string(LPCSTR(AfxDisplayPath(ScratchPath("kestova.sty")))) + ".";
    struct Case {
        const char* name;
        Bytes bytes;
        std::string message;
    };
    // An empty message marks the version case, whose text is just searched for "version". Cutting
    // at 60 bytes leaves the 10-byte header, the 18-byte class tag and the 32 bytes of the page
    // rectangle, so the style ends before its margins. Dropping the last byte cuts the final empty
    // slot in half. The count 0xFFFFFFFF reads as -1.
    const Case cases[] = {
        {"wrong version word", withVersion(0x80001002), ""},
        {"truncated in a style", Bytes(good.begin(), good.begin() + 60), openMessage},
        {"truncated in the slots", Bytes(good.begin(), good.end() - 1), openMessage},
        {"shorter than the version word", Bytes{0x01, 0x10}, openMessage},
        {"a slot names an earlier style", repeated(), openMessage},
        {"a slot holds another class", foreign(), openMessage},
        {"count beyond the array", TwoStyleDatabase(751), openMessage},
        {"negative count", TwoStyleDatabase(0xFFFFFFFF), openMessage},
        {"count below the styles held", TwoStyleDatabase(1), openMessage},
        {"an empty slot below the count", slotsAndCount(1, true), openMessage},
    };
    for (const Case& c : cases) {
        WriteBytes(DiskPath("kestova.sty"), c.bytes);
        // The log gathers messages until it is reset, and each case must find exactly one.
        AfxResetMessageBoxLog();
        m_view->LoadPaperStyles("kestova.sty");
        EXPECT_EQ(m_view->m_nPaperStyles, 0) << c.name;
        // Looks at every slot as well as the count, since a style left behind in a slot would not
        // show in a count of zero.
        for (int i = 0; i < m_view->m_arPaperStyles.GetSize(); ++i)
            ASSERT_EQ(Slot(i), nullptr) << c.name << " slot " << i;
        // A damaged file is left as it is. Unlike a missing one, it is not replaced by the
        // defaults.
        EXPECT_EQ(ReadBytes(DiskPath("kestova.sty")), c.bytes) << c.name;
        const std::vector<std::string> messages = Messages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        if (!c.message.empty())
            EXPECT_EQ(messages[0], c.message) << c.name;
        else
            EXPECT_NE(messages[0].find("version"), std::string::npos) << c.name << ": " << messages[0];
        // The mask keeps the bits of the message box type that choose the icon and drops those for
        // the buttons.
        if (!c.message.empty())
            EXPECT_EQ(AfxGetMessageBoxLog()[0].type & 0xF0, UINT(MB_ICONEXCLAMATION)) << c.name;
    }
    // A sound database still loads afterwards.
    WriteBytes(DiskPath("kestova.sty"), slotsAndCount(1, false));
    // Refused loads leave nothing behind that hinders the next one. The file has three slots, so a
    // database need not have 750 to be accepted.
    m_view->LoadPaperStyles("kestova.sty");
    EXPECT_EQ(m_view->m_nPaperStyles, 1);
}

TEST_F(PaperFixture, AFailedSaveIsReportedAndTheOldDatabaseStays)
{
    const Bytes old = TwoStyleDatabase();
    WriteBytes(DiskPath("kestova.sty"), old);
    m_view->LoadPaperStyles("kestova.sty");
    Slot(0)->m_strName = "Daisy";
    // Static, so that the hook can use it without a capture.
    static std::string s_target;
    s_target = DiskPath("kestova.sty");
    // A folder takes the target's place when the new file is complete, so
    // the replacement fails.
    AfxSetAtomicCommitHook([](const char* linuxPath) {
        // The hook is called for the backup file too, and that one has to succeed; anything but
        // the database itself is let through.
        if (s_target != linuxPath)
            return; // the backup copy
        // The folder is given a child because a file cannot be renamed over a folder that has
        // something in it.
        QFile::remove(linuxPath);
        QDir().mkpath(QString(linuxPath) + "/blocked");
    });
    const CString path = ScratchPath("kestova.sty");
    m_view->SavePaperStyles(path);
    // Taken off at once, so that it does not act on the next save.
    AfxSetAtomicCommitHook(nullptr);
    QDir(QString::fromStdString(s_target)).removeRecursively();
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Could not save paper style database file: " + std::string(LPCSTR(AfxDisplayPath(path))) + ".");
    // The backup is written before the database is replaced, so the old styles survive when the
    // replacement fails.
    EXPECT_EQ(ReadBytes(DiskPath("kestova.st1")), old) << "the backup holds the previous database";

    // A folder that does not exist: reported, nothing made.
    AfxResetMessageBoxLog();
    // Neither folder in the path exists, and saving does not create them.
    const CString missing = ScratchPath("no\\such\\kestova.sty");
    m_view->SavePaperStyles(missing);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Could not save paper style database file: " + std::string(LPCSTR(AfxDisplayPath(missing))) + ".");
}

TEST_F(PaperFixture, OnlyAPlainStyNameIsLoadedOrCreated)
{
    QDir().mkpath(QString::fromStdString(DiskPath("sub")));
    // In turn: a parent folder, a subfolder, another extension, an extension with no name before
    // it, a full path and a forward slash. The folder sub exists, so it is the name that is
    // refused and not a missing folder.
    for (const char* name : {"..\\outside.sty", "sub\\inner.sty", "notes.txt", ".sty", "c:\\tmp\\x.sty", "a/b.sty"}) {
        m_view->LoadPaperStyles(name);
        EXPECT_EQ(m_view->m_nPaperStyles, 0) << name;
    }
    // A name that was accepted would create a file of defaults, so empty folders show that each
    // was refused before anything was written.
    EXPECT_EQ(QDir(QString::fromStdString(m_dir)).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(QDir(QString::fromStdString(DiskPath("sub"))).entryList(QDir::Files).size(), 0);
    // The extension is accepted in capitals. No such file exists, so it is made with the sixteen
    // defaults.
    m_view->LoadPaperStyles("UPPER.STY");
    EXPECT_EQ(m_view->m_nPaperStyles, 16);
    // The log was not reset in this test, so this covers the refused names too: they are turned
    // down without a message.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PaperFixture, LookupsAnswerByCategoryPageIndexFoldAndPrintArt)
{
    // The styles take slots 0 to 4 in this order, and the table below refers to them by those
    // numbers. The names repeat across categories and page indexes, so a name alone does not
    // settle a lookup.
    AddStyle("Rose", 6, 0, TRUE);
    AddStyle("Rose", 6, 1, FALSE);
    AddStyle("Lily", 6, 0, FALSE);
    AddStyle("Lily", 7, 0, FALSE);
    AddStyle("Iris", 6, 1, FALSE);
    struct Case {
        int fold;
        int category;
        int pageIndex;
        const char* find;      // the name looked up
        int foundSlot;         // -1 for none
        int listed[3];         // GetPaperStyle for n = 0, 1, 2 as slots, -1 for none
    };
    // For category 6 and page index 0 the fitting styles are slots 0 and 2, so n = 0 gives Rose, n
    // = 1 gives Lily and n = 2 gives none. Names are matched with case, so "rose" finds nothing.
    // On a pre-printed card, slot 2 is the one style of category 6 with page index 0 and no
    // printed art, so Rose is not found there and Lily is found even for page index 1.
    const Case cases[] = {
        {kFoldQuarterPortrait, 6, 0, "Rose", 0, {0, 2, -1}},
        {kFoldQuarterPortrait, 6, 1, "Rose", 1, {1, 4, -1}},
        {kFoldQuarterPortrait, 6, 1, "rose", -1, {1, 4, -1}},
        {kFoldQuarterPortrait, 7, 0, "Lily", 3, {3, -1, -1}},
        {kFoldQuarterPortrait, 7, 1, "Lily", -1, {-1, -1, -1}},
        // A pre-printed card takes the unprinted first-page sheets, whatever
        // page index it asks for.
        {kFoldPreprinted, 6, 0, "Rose", -1, {2, -1, -1}},
        {kFoldPreprinted, 6, 1, "Lily", 2, {2, -1, -1}},
        {kFoldPreprinted, 6, 1, "Iris", -1, {2, -1, -1}},
    };
    for (const Case& c : cases) {
        // A new card for each case, because the lookups depend on the fold of the card in the view
        // as well as on the kind passed in.
        MakeCard(c.fold);
        CPaperKind kind;
        kind.nCategory = c.category;
        kind.nPageIndex = c.pageIndex;
        const std::string label = std::to_string(c.fold) + "/" + std::to_string(c.category) + "/" +
                                  std::to_string(c.pageIndex) + " " + c.find;
        EXPECT_EQ(m_view->FindPaperStyle(c.find, kind), c.foundSlot < 0 ? nullptr : Slot(c.foundSlot)) << label;
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(m_view->GetPaperStyle(n, kind), c.listed[n] < 0 ? nullptr : Slot(c.listed[n])) << label << " n=" << n;
    }
}

TEST_F(PaperFixture, ACardTakesTheStyleMadeForEachOfItsPages)
{
    MakeCard(kFoldQuarterPortrait);
    CGreetingCardProject* card = Card();
    int category = 0;
    // The category is read from the first page and used for all four styles; the page index is
    // read from each page's own class.
    GetProjectTypeInt(card->GetPage(0)->GetRuntimeClass(), kProjectCategory, &category);
    std::vector<CPaperStyle1*> made;
    for (int i = 0; i < 4; ++i) {
        int pageIndex = 0;
        GetProjectTypeInt(card->GetPage(i)->GetRuntimeClass(), kProjectPageIndex, &pageIndex);
        CPaperStyle1* style = AddStyle("Rose", category, pageIndex, FALSE);
        // The four styles share a name and a category, so the part numbers R-0 to R-3 are what
        // tells them apart.
        style->m_strPartNumber.Format("R-%d", i);
        made.push_back(style);
    }
    // Given the first page's style alone, the card must find for every other page the style of the
    // same name made for that page.
    card->ApplyPaperStyle(made[0]);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(card->GetPage(i)->GetPaperStyle(), nullptr) << i;
        EXPECT_STREQ(card->GetPage(i)->GetPaperStyle()->m_strPartNumber, made[i]->m_strPartNumber) << i;
    }
}

TEST_F(PaperFixture, SettingAStylePutsItsArtOnTheFrontOfTheCard)
{
    ScopedSettings keep{{"Preference", "ShowBackground"}, {"Preference", "WarnMissingClipart"}};
    // Switched off because the checks below count every message, and the styles name picture files
    // that this test does not create.
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    struct Case {
        int fold;
        int shownPage;
        const char* name; // the style's name; "No Paper" has no art
    };
    const Case cases[] = {
        {kFoldQuarterPortrait, 0, "Rose"},    {kFoldQuarterPortrait, 1, "Rose"},
        {kFoldQuarterPortrait, 0, "No Paper"}, {kFoldQuarterPortrait, 1, "No Paper"},
        {kFoldPreprinted, 0, "Rose"},          {kFoldPreprinted, 1, "Rose"},
        {kFoldPreprinted, 0, "No Paper"},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.fold) + "/" + std::to_string(c.shownPage) + " " + c.name;
        MakeCard(c.fold);
        // Drops the styles added in the previous round, so that the index passed below counts from
        // this round's styles.
        m_view->FreePaperStyles();
        Card()->GoToPage(c.shownPage);
        // The category and page index are taken from the style the page already has, so the styles
        // added below fit the page without fixed numbers.
        const CPaperStyle1* shown = m_view->GetCurrentPage()->GetPaperStyle();
        ASSERT_NE(shown, nullptr) << label;
        // A style of another kind first, so that the index counts fitting
        // styles only; on a pre-printed card the styles are unprinted sheets
        // of the first page.
        const int pageIndex = c.fold == kFoldPreprinted ? 0 : shown->m_nPageIndex;
        AddStyle("Other", shown->m_nCategory + 1, pageIndex, FALSE);
        AddStyle("Tulip", shown->m_nCategory, pageIndex, FALSE);
        // The list now holds Other, Tulip and the wanted style in slots 0 to 2. Other has the next
        // category and is passed over, so Tulip is fitting style 0 and the wanted one is 1, the
        // index given to SetPaperStyle.
        CPaperStyle1* style = AddStyle(c.name, shown->m_nCategory, pageIndex, FALSE);
        // A size and a database name that none of the other styles added here were given, so the
        // checks can tell whether a page took the whole style or just its art.
        style->m_rcPage = CDoubleRect(0, 0, 5, 7);
        style->m_strDatabaseFile = "pelloway.sty";
        // Set to 0 so that the 1 found afterwards must come from SetPaperStyle.
        WriteProfileInt("Preference", "ShowBackground", 0);
        AfxResetMessageBoxLog();
        m_view->SetPaperStyle(1);

        const std::vector<std::string> messages = Messages();
        // The user is told about the change of page when another page was showing; on the front
        // there is nothing to announce.
        if (c.shownPage != 0) {
            ASSERT_EQ(messages.size(), 1u) << label;
            EXPECT_EQ(messages[0], "The background art for the card has changed.  The front of the card will now be "
                                   "displayed.")
                << label;
            EXPECT_EQ(AfxGetMessageBoxLog()[0].type & 0xF0, UINT(MB_ICONINFORMATION)) << label;
        } else {
            EXPECT_TRUE(messages.empty()) << label;
        }
        EXPECT_EQ(Card()->GetCurrentPageIndex(), 0) << label;
        // MakeCard cleared the mark, so it was set by changing the style.
        EXPECT_TRUE(m_view->IsModified()) << label;
        EXPECT_EQ(GetProfileInt("Preference", "ShowBackground", 0), 1u) << label;
        CProject* front = Card()->GetPage(0);
        const bool art = std::string(c.name) != "No Paper";
        EXPECT_EQ(front->GetBackgroundPicture() != nullptr, art) << label;
        // The style was added with Rose.bmp but the search is for rose.bmp. Find tells capitals
        // apart, so the picture's text must hold the path in lower case.
        if (art)
            EXPECT_NE(front->GetBackgroundPicture()->GetText().Find("rose.bmp"), -1) << label;
        EXPECT_STREQ(front->GetPaperStyle()->m_strName, c.name) << label;
        EXPECT_STREQ(front->GetPaperStyle()->m_strPartNumber, style->m_strPartNumber) << label;
        if (c.fold == kFoldPreprinted) {
            // Every page comes from the supplier's sheet; the front takes the
            // style whole.
            for (int i = 1; i < Card()->GetPageCount(); ++i)
                EXPECT_STREQ(Card()->GetPage(i)->GetPaperStyle()->m_strDatabaseFile, "pelloway.sty") << label << i;
            EXPECT_DOUBLE_EQ(front->GetPaperStyle()->m_rcPage.right, 5) << label;
        } else {
            // Only the art changes: the page keeps its own size.
            EXPECT_NE(front->GetPaperStyle()->m_rcPage.right, 5) << label;
            EXPECT_STREQ(Card()->GetPage(1)->GetPaperStyle()->m_strName, "No Paper") << label;
        }
    }

    // An index with no style changes nothing.
    MakeCard(kFoldQuarterPortrait);
    m_view->FreePaperStyles();
    AfxResetMessageBoxLog();
    // The list is empty, so index 3 matches no style. The card must stay unmodified and without a
    // background picture.
    m_view->SetPaperStyle(3);
    EXPECT_FALSE(m_view->IsModified());
    EXPECT_EQ(Card()->GetPage(0)->GetBackgroundPicture(), nullptr);
}
