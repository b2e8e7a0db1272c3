// The editing view's project files: Open with its checks, Save and Save As,
// the save prompt and the personal-field copies.

#include "ViewTestSupport.h"
#include "WizardAnswers.h"

#include <functional>

#include "CArchive.h"
#include "CClipart.h"
#include "CFile.h"
#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CPanel1Project.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CStationeryProject.h"
#include "CText.h"
#include "ProjectFiles.h"
#include "Profile.h"
#include "ProcessValues.h"
#include "CUiSeam.h"
#include "ResourceIds.h"
#include "WinPath.h"

#include <map>
#include <memory>

#include <QDir>
#include <QTest>
#include <QFile>

namespace {

// Shared ground for the file tests: a helper writes a card's bytes to disk, another opens it in
// the view, and the log of message boxes serves as the record of what the user would have been
// told.
class FilesFixture : public ViewFixture {
protected:
    // The hand-written card as a file of this test.
    CString WriteCard(const std::string& name = "card.crd", const Bytes& bytes = CardFileBytes())
    {
        // The path stays in its Windows form for the view, and is converted only where the test
        // itself touches the disk.
        const CString path = ScratchPath(name);
        WriteBytes(LinuxPath(path), bytes);
        return path;
    }
    // A failed ASSERT in this helper returns from the helper alone, so the calling test runs on
    // with whatever project the view then holds.
    void OpenCard()
    {
        // The card is written afresh on every call, so a test that opens it again in a loop starts
        // from the same bytes even if an earlier pass changed the file.
        const CString path = WriteCard();
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
    }
    // The texts of the message boxes shown since the last reset.
    std::vector<std::string> Messages()
    {
        // Copies the log without clearing it. Tests that count messages therefore reset the log
        // just before the action they examine, or they would count earlier boxes too.
        std::vector<std::string> texts;
        for (const AfxMessageBoxCall& call : AfxGetMessageBoxLog())
            texts.emplace_back(LPCSTR(call.text));
        return texts;
    }
    static CPageElement* FirstElement(CProject* page)
    {
        // The head is read only when the list has one; an empty page gives null, which the callers
        // assert on before they use the element.
        return page->GetElements().IsEmpty() ? nullptr : static_cast<CPageElement*>(page->GetElements().GetHead());
    }
};

// A new two-page card (front and inside) held by the view, untitled.
void GiveNewCard(CMainView* view)
{
    view->NewDefaultCard();
    ASSERT_NE(view->GetProject(), nullptr);
    // At least two pages are needed because a test switches to index 1 before it saves.
    ASSERT_GE(view->GetProject()->GetPageCount(), 2);
}

} // namespace

TEST_F(FilesFixture, TheCardFileOpensAsAQuarterFoldCardWithItsSquare)
{
    OpenCard();
    auto* card = dynamic_cast<CGreetingCardProject*>(m_view->GetProject());
    // The cast gives null both for no project and for a project of another type, so this one check
    // covers the two failures.
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_nFold, kFoldQuarterPortrait);
    CProject* front = m_view->GetCurrentPage();
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->IsKindOf(RUNTIME_CLASS(CPanel1Project)));
    CPageElement* square = FirstElement(front);
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_EQ(square->GetPosition(), CDoublePoint(1, 1));
    EXPECT_FALSE(m_view->IsModified());
    EXPECT_EQ(m_view->GetCurrentFile().GetPath(), CFilename(ScratchPath("card.crd")).GetPath());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FilesFixture, ACardReadAndSavedUndrawnGivesBackItsBytes)
{
    OpenCard();
    const CString copy = ScratchPath("copy.crd");
    ASSERT_TRUE(m_view->SaveProjectFile(CFilename(copy)));
    // The comparison is byte for byte, so any change in what is written, even one that reads back
    // to equal values, fails here.
    EXPECT_EQ(ReadBytes(LinuxPath(copy)), CardFileBytes());
    EXPECT_EQ(m_view->GetCurrentFile().GetPath(), CFilename(copy).GetPath());
    EXPECT_FALSE(m_view->IsModified());
}

TEST_F(FilesFixture, ACardReadDrawnAndSavedReadsBackToTheSameElements)
{
    OpenCard();
    // The zoom command is the step that sets this test apart from the byte comparison: after it,
    // the saved copy is judged by the element's class, place, frame, colour and count, and not by
    // its bytes.
    m_view->OnZoom150();
    const CString copy = ScratchPath("drawn.crd");
    ASSERT_TRUE(m_view->SaveProjectFile(CFilename(copy)));
    ASSERT_TRUE(m_view->OpenProjectFile(CFilename(copy)));
    CPageElement* square = FirstElement(m_view->GetCurrentPage());
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_EQ(square->GetPosition(), CDoublePoint(1, 1));
    // The frame is relative to the position: a position of (1, 1) with a frame from (0, 0) to (1,
    // 1) covers the page from (1, 1) to (2, 2).
    EXPECT_EQ(square->GetFrameRect(), CDoubleRect(0, 0, 1, 1));
    EXPECT_EQ(square->GetBackgroundShading().m_clrStart, kSquareRed);
    EXPECT_EQ(m_view->GetCurrentPage()->GetElements().GetCount(), 1);
}

TEST_F(FilesFixture, SavingWritesPageZeroAsCurrentAndComesBackToThePageShown)
{
    GiveNewCard(m_view);
    // The card must show a page other than the first, or a save that forgot to come back could not
    // be told from one that did.
    m_view->SwitchToPage(1, TRUE);
    ASSERT_EQ(m_view->GetProject()->GetCurrentPageIndex(), 1);
    const CString path = ScratchPath("two.crd");
    ASSERT_TRUE(m_view->SaveProjectFile(CFilename(path)));
    EXPECT_EQ(m_view->GetProject()->GetCurrentPageIndex(), 1) << "back on the page it showed";
    EXPECT_EQ(m_view->m_nZoomMode, kZoomFitTo);
    EXPECT_EQ(m_view->m_selection.CountElements(), 0);

    // The file is read here without the view, because opening it there would show only the view's
    // own state afterwards. The archive is declared after the file it reads from and so is
    // destroyed before it.
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    // The version word comes first in the stream and has to be consumed before the object can be
    // read. The object then belongs to the unique_ptr, while the cast pointer only looks into it.
    ASSERT_EQ(ReadFileVersion(ar, kVersionWord), kVersionWord);
    std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CProject)));
    auto* project = dynamic_cast<CProject*>(read.get());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetCurrentPageIndex(), 0) << "the file records its first page as current";
}

TEST_F(FilesFixture, SavingACardUnderAnotherTypesExtensionWritesNothing)
{
    OpenCard();
    AfxResetMessageBoxLog();
    const CString path = ScratchPath("card.sta");
    EXPECT_FALSE(m_view->SaveProjectFile(CFilename(path)));
    // The missing file shows that the type check comes before anything is created on disk, not
    // merely that the save returned failure.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(LinuxPath(path))));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "\"Cannot save Stationery file type as Greeting Card.  Use file extention crd instead.\"");
}

TEST_F(FilesFixture, AFailedSaveIsReportedAndLeavesTheOldFileWhole)
{
    OpenCard();
    // A freshly opened card counts as unmodified, so the flag is set first; otherwise the check
    // after the failed save would have nothing to preserve.
    m_view->SetModified();
    const CString path = m_view->GetCurrentFile().GetPath();
    // The hook is a lambda without captures, so what it records has to live in static storage to
    // be reachable both there and in the test.
    static std::string s_target;
    static Bytes s_seen;
    s_target = LinuxPath(path);
    // At the moment the new file is complete, the old one is still whole;
    // then a folder takes the target's place so the replacement fails.
    AfxSetAtomicCommitHook([](const char* linuxPath) {
        // The order matters: the old bytes are read before the file is removed, and the file is
        // removed before a folder of the same name can be made. The inner folder leaves the target
        // a directory with content, which a file cannot replace.
        s_seen = ReadBytes(linuxPath);
        QFile::remove(linuxPath);
        QDir().mkpath(QString(linuxPath) + "/blocked");
    });
    AfxResetMessageBoxLog();
    EXPECT_FALSE(m_view->SaveProjectFile(CFilename(path)));
    // The hook is taken out before the fatal assertion below, which could end the test early and
    // leave the hook active for later saves.
    AfxSetAtomicCommitHook(nullptr);
    EXPECT_EQ(s_seen, CardFileBytes()) << "nothing replaced the card before the new one was complete";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Could not save project file: " + LinuxPath(path) + ".");
    EXPECT_TRUE(m_view->IsModified()) << "a failed save leaves the card modified";
    // The target is now a folder with another inside it, so removing it takes a recursive call and
    // not a plain file removal.
    QDir(QString::fromStdString(s_target)).removeRecursively();
}

// A card that cannot be written where it is to go (the folder is a file,
// or not writable) is reported, stays modified, and the closing prompt's Yes
// then keeps it as Cancel does.
TEST_F(FilesFixture, ASaveThatCannotCreateItsFileIsReportedAndKeepsTheCard)
{
    // An ordinary file stands where the path needs a folder, so creating the card below it fails
    // whatever rights the user running the tests has.
    const std::string notAFolder = m_dir + "/plain.txt";
    WriteBytes(notAFolder, Bytes{'x'});
    const CString path = AfxLinuxPathToWin(QString::fromStdString(notAFolder + "/card.crd"));
    struct Road {
        const char* name;
        std::function<BOOL()> save;
        BOOL result;
    };
    // Both roads end in the same failing write. The second queues its Yes immediately before the
    // query, so that the prompt finds the answer waiting.
    const Road roads[] = {
        {"Save", [this] { return m_view->SaveCurrentProject(); }, FALSE},
        {"the prompt's Yes", [this] {
             AfxQueueMessageBoxAnswer(IDYES);
             return m_view->QuerySaveChanges(TRUE);
         }, FALSE},
    };
    for (const Road& road : roads) {
        // The pass before ended in a failed save that left its card modified; that state is
        // dropped before the next card is opened.
        m_view->ClearModified();
        OpenCard();
        // Only the name is redirected. The card itself was read from a good file, so the failure
        // can come from nothing but the place it is to be written to.
        m_view->SetCurrentFile(CFilename(path));
        m_view->SetModified();
        AfxResetMessageBoxLog();
        EXPECT_EQ(road.save(), road.result) << road.name;
        const std::string report = "Could not save project file: " + LinuxPath(path) + ".";
        bool reported = false;
        // The texts are searched and not counted, because the prompt's road also logs the question
        // it asked before the save failed.
        for (const std::string& text : Messages())
            reported = reported || text == report;
        EXPECT_TRUE(reported) << road.name;
        EXPECT_NE(m_view->GetProject(), nullptr) << road.name;
        EXPECT_TRUE(m_view->IsModified()) << road.name;
        EXPECT_EQ(ReadBytes(notAFolder), Bytes{'x'}) << road.name;
    }
}

TEST_F(FilesFixture, OpenRefusesWhatIsNoProjectFileAndKeepsTheCard)
{
    OpenCard();
    m_view->SetModified();
    // The pointer is kept to show that the very same project object survives a refusal, not an
    // equal one read again.
    CProject* before = m_view->GetProject();
    const CString name = m_view->GetCurrentFile().GetPath();
    const CString missing = ScratchPath("missing.crd");
    // The text file holds the bytes of a valid card, so its refusal must come from its name and
    // not from its content.
    const CString text = WriteCard("notes.txt");
    struct Case {
        CString path;
        std::string message;
    };
    const Case cases[] = {
        {missing, "\"File: " + LinuxPath(missing) + " does not exist.\"  Try Again."},
        {text, "File : " + LinuxPath(text) + " is not a Project file.  Please try Again."},
    };
    for (const Case& c : cases) {
        AfxResetMessageBoxLog();
        EXPECT_FALSE(m_view->OpenProjectFile(CFilename(c.path)));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], c.message);
        EXPECT_EQ(m_view->GetProject(), before);
        EXPECT_EQ(m_view->GetCurrentFile().GetPath(), name);
        EXPECT_TRUE(m_view->IsModified());
    }
}

TEST_F(FilesFixture, ADamagedFileIsReportedAndLeavesNoProject)
{
    const Bytes card = CardFileBytes();
    // This stream begins with the right version word and holds a readable object, but of class
    // CSquare. It gets past the version check and fails only because the object is no project,
    // hence the general message and not the version report.
    Golden square;
    square.Dword(kVersionWord).NewClass("CSquare");
    ElementRecord(square, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0}, 0, 0, 0, 0);
    square.Dword(0);
    struct Case {
        const char* what;
        Bytes bytes;
        bool versionReport;
    };
    // Two bytes are too few for the four-byte version word; they are the low half of 0x80001001 in
    // little-endian order. The truncated card keeps the first half of its bytes, rounded down.
    const Case cases[] = {
        {"another version word", CardFileBytes(0x80001002), true},
        {"shorter than the version word", Bytes{0x01, 0x10}, false},
        {"truncated", Bytes(card.begin(), card.begin() + long(card.size() / 2)), false},
        {"an object that is no project", square.bytes(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an open card, so that there is a project to lose. Unlike a file
        // refused by its name, one that fails while it is read leaves the view without a project.
        OpenCard();
        const CString name = m_view->GetCurrentFile().GetPath();
        const CString path = WriteCard("damaged.crd", c.bytes);
        AfxResetMessageBoxLog();
        EXPECT_FALSE(m_view->OpenProjectFile(CFilename(path)));
        EXPECT_EQ(m_view->GetProject(), nullptr);
        EXPECT_EQ(m_view->GetCurrentFile().GetPath(), name) << "the file name stays";
        ASSERT_EQ(Messages().size(), 1u);
        // The version report has to name both words, the one found in the file and the one
        // expected, so each is searched for separately.
        if (c.versionReport) {
            EXPECT_NE(Messages()[0].find("0x80001002"), std::string::npos);
            EXPECT_NE(Messages()[0].find("0x80001001"), std::string::npos);
            // The mask leaves only the bits that choose the buttons; an icon flag in the type
            // would otherwise break the comparison.
            EXPECT_EQ(AfxGetMessageBoxLog()[0].type & MB_TYPEMASK, UINT(MB_OK));
        } else {
            EXPECT_EQ(Messages()[0], "Could not open project file: " + LinuxPath(path) + ".");
        }
        m_view->OnZoomFitTo(); // what File > Open does next: nothing to fit
    }
}

TEST_F(FilesFixture, ThePromptsAnswersDecideWhatHappensToTheCard)
{
    struct Case {
        int answer;
        bool titled;
        BOOL result;
        bool keepsProject;
        bool writesFile;
    };
    // A titled card answered with Yes is written and then let go. The untitled one has to ask for
    // a name first; that dialog counts as cancelled, so the query returns FALSE and the card stays
    // open and modified.
    const Case cases[] = {
        {IDCANCEL, true, FALSE, true, false},
        {IDNO, true, TRUE, false, false},
        {IDYES, true, TRUE, false, true},
        {IDYES, false, FALSE, true, false}, // Save As cancelled: no file, nothing lost
    };
    for (const Case& c : cases) {
        // The trace number joins the answer and the title flag: Cancel is 2, No is 7 and Yes is 6,
        // so the rows show as 21, 71, 61 and 60.
        SCOPED_TRACE(c.answer * 10 + c.titled);
        OpenCard();
        const CString path = ScratchPath("prompt.crd");
        // The third row writes this file and the fourth expects it to be absent, so without the
        // removal the last row would find its predecessor's file.
        QFile::remove(QString::fromStdString(LinuxPath(path)));
        m_view->SetCurrentFile(CFilename(c.titled ? path : ScratchPath("Untitled.crd")));
        m_view->SetModified();
        AfxResetMessageBoxLog();
        // The answer has to be queued before the query, which shows its box and takes the answer
        // within the one call.
        AfxQueueMessageBoxAnswer(c.answer);
        EXPECT_EQ(m_view->QuerySaveChanges(TRUE), c.result);
        ASSERT_FALSE(AfxGetMessageBoxLog().empty());
        const AfxMessageBoxCall& call = AfxGetMessageBoxLog()[0];
        EXPECT_EQ(std::string(LPCSTR(call.text)),
                  "Would you like to save changes to " + std::string(c.titled ? "prompt.crd" : "Untitled.crd") + "?");
        EXPECT_EQ(call.type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
        EXPECT_EQ(call.type & MB_ICONMASK, UINT(MB_ICONQUESTION));
        EXPECT_EQ(m_view->GetProject() != nullptr, c.keepsProject);
        EXPECT_EQ(QFile::exists(QString::fromStdString(LinuxPath(path))), c.writesFile);
        if (c.keepsProject)
            EXPECT_TRUE(m_view->IsModified());
    }
}

TEST_F(FilesFixture, AnUnmodifiedCardIsDiscardedWithoutAQuestion)
{
    OpenCard();
    AfxResetMessageBoxLog();
    // With FALSE the call only settles whether the card may go and leaves it in place; with TRUE
    // it also drops the project, as the next query shows.
    EXPECT_TRUE(m_view->QuerySaveChanges(FALSE));
    EXPECT_NE(m_view->GetProject(), nullptr) << "kept without bDiscard";
    EXPECT_TRUE(m_view->QuerySaveChanges(TRUE));
    EXPECT_EQ(m_view->GetProject(), nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(m_view->QuerySaveChanges(TRUE)) << "nothing to ask without a project";
}

TEST_F(FilesFixture, ReplacingTheProjectEmptiesTheUndoBufferAndFreesTheClipboard)
{
    OpenCard();
    CProject* front = m_view->GetCurrentPage();
    m_view->m_undo.TakeSnapshot(*front);
    CPageElement* copy = FirstElement(front)->Clone();
    // The copy is given the page as its parent on purpose: that page goes away with the old
    // project, and the later check for a null parent shows that the clipboard's element no longer
    // points to it.
    copy->SetParent(front);
    m_view->m_clipboard.Add(copy);
    ASSERT_EQ(m_view->m_undo.CountElements(), 1);

    OpenCard();
    EXPECT_EQ(m_view->m_undo.CountElements(), 0);
    EXPECT_TRUE(m_view->m_undo.GetLiveElements().IsEmpty());
    ASSERT_EQ(m_view->m_clipboard.CountElements(), 1) << "the clipboard can still be pasted";
    EXPECT_EQ(copy->GetParent(), nullptr);
}

TEST_F(FilesFixture, SaveOfAnUntitledCardAsksForANameFirst)
{
    GiveNewCard(m_view);
    EXPECT_EQ(m_view->GetCurrentFile().GetTitle(), CString("Untitled"));
    // Without a file dialog every browse answers as cancelled.
    EXPECT_FALSE(m_view->SaveCurrentProject());
    m_view->OnFileSave();
    EXPECT_EQ(m_view->GetCurrentFile().GetTitle(), CString("Untitled"));
}

TEST_F(FilesFixture, StationeryFieldTextsReachTempWhenOpenedAndPersonalWhenSaved)
{
    // Both sections receive the same texts before the set is built, so its default content is the
    // same whichever of the two it reads.
    for (const char* section : {"Personal", "Temp"}) {
        WriteProfileText(section, "YourName", "Ann Example");
        WriteProfileText(section, "CompanyName", "Ostrel Papers");
        WriteProfileText(section, "Phone1", "555 0100");
    }
    auto* set = new CStationeryProject;
    CNewProjectParams params;
    // The view receives the set before its content is made. The test keeps a plain pointer for the
    // walk below and does not delete the set.
    m_view->ReplaceProject(set);
    set->InitNewProject(&params);
    // The first element bound to each personal key, in page and walk order.
    std::map<std::string, std::string> expected;
    const int current = set->GetCurrentPageIndex();
    for (int i = 0; i < set->GetPageCount(); ++i) {
        set->GoToPage(i);
        set->GetCurrentPage()->ForEachElement(
            [](CPageElement* el, void* data) -> BOOL {
                // The pointer arrives untyped and must be cast to exactly the map type passed at
                // the end of the call.
                auto& found = *static_cast<std::map<std::string, std::string>*>(data);
                // The key is tested before the map is indexed, so an unbound element adds no
                // entry. An empty text does not claim its key: with the texts "", "A" and "B"
                // bound to one key, "A" is recorded.
                const std::string key = LPCSTR(el->GetFieldKey());
                if (el->IsKindOf(RUNTIME_CLASS(CText)) && !key.empty() && found[key].empty())
                    found[key] = LPCSTR(el->GetText());
                return TRUE; // into every container
            },
            &expected);
    }
    // The walk moved through the pages, so the page that was current is restored before the set is
    // saved.
    set->GoToPage(current);
    int bound = 0;
    // Indexing adds an empty entry for a personal key that no element binds, so the comparisons
    // below expect an empty text for it.
    for (const char* key : kPersonalFieldKeys)
        bound += !expected[key].empty();
    ASSERT_GT(bound, 0) << "the set's default content binds personal fields";

    // The old texts are overwritten first, or a save that copied nothing would still find the
    // right values. The default "?" in the check tells a missing key from an empty text.
    for (const char* key : kPersonalFieldKeys)
        WriteProfileText("Personal", key, "stale");
    const CString path = ScratchPath("letter.sta");
    ASSERT_TRUE(m_view->SaveProjectFile(CFilename(path)));
    for (const char* key : kPersonalFieldKeys)
        EXPECT_EQ(std::string(LPCSTR(GetProfileText("Personal", key, "?"))), expected[key]) << key;

    // The same is done to Temp only after the save, so the values found there later must come from
    // opening the file.
    for (const char* key : kPersonalFieldKeys)
        WriteProfileText("Temp", key, "stale");
    ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
    for (const char* key : kPersonalFieldKeys)
        EXPECT_EQ(std::string(LPCSTR(GetProfileText("Temp", key, "?"))), expected[key]) << key;
}

TEST_F(FilesFixture, ACardCopiesNoFieldTextsToPersonalAndTempHoldsOnlyItsOwn)
{
    const CString before = GetProfileText("Personal", "YourName", "");
    WriteProfileText("Temp", "YourName", "another card's");
    WriteProfileText("Personal", "YourName", "kept");
    OpenCard();
    // The default comes back only if the key is gone, so opening the card must have removed the
    // other card's text and not merely emptied it.
    EXPECT_EQ(GetProfileText("Temp", "YourName", "none"), CString("none")) << "a key the card does not bind";
    ASSERT_TRUE(m_view->SaveProjectFile(CFilename(ScratchPath("again.crd"))));
    EXPECT_EQ(GetProfileText("Personal", "YourName", ""), CString("kept"));
    WriteProfileText("Personal", "YourName", before);
}

TEST_F(FilesFixture, ClosingStoresTheFileNameUnlessTheCardWasNeverSaved)
{
    GiveNewCard(m_view);
    m_view->SaveViewSettings();
    // The default "x" differs from the expected empty text, which shows that the setting was
    // really written and not just absent.
    EXPECT_EQ(GetProfileString("Settings", "CurrentFile", "x"), CString(""));
    OpenCard();
    m_view->m_dZoom = 1.5;
    m_view->SaveViewSettings();
    EXPECT_EQ(GetProfileString("Settings", "CurrentFile", ""), m_view->GetCurrentFile().GetPath());
    // The zoom is stored as a whole number in units of 1/100000, so 1.5 becomes 150000. The
    // default of 7 on the next line likewise proves that a 0 was stored.
    EXPECT_EQ(GetProfileInt("Settings", "Reduction", 0), 150000u);
    EXPECT_EQ(GetProfileInt("Settings", "FitToPage", 7), 0u);
}

// The first paint opens the file the settings name: the road of
// "vellumore card.crd".
class StartupFixture : public FilesFixture {
protected:
    // The inherited set-up is suppressed because the settings have to be in place before the view
    // exists; each test makes its own view, and its own folder where it needs one.
    void SetUp() override {}
};

TEST_F(StartupFixture, TheFirstPaintOpensTheStartUpFileAtFitTo)
{
    m_dir = MakeTempDir();
    const CString path = AfxLinuxPathToWin(QString::fromStdString(m_dir + "/start.crd"));
    WriteBytes(m_dir + "/start.crd", CardFileBytes());
    // The setting must be written before the first paint, which is what reads it and opens the
    // file.
    WriteProfileString("Settings", "CurrentFile", path);
    MakeView(640, 560, false);
    (void)PaintClient();
    ASSERT_NE(m_view->GetProject(), nullptr);
    EXPECT_TRUE(m_view->GetProject()->IsKindOf(RUNTIME_CLASS(CGreetingCardProject)));
    EXPECT_NE(FirstElement(m_view->GetCurrentPage()), nullptr) << "the file's card, not a new one";
    EXPECT_EQ(m_view->m_nZoomMode, kZoomFitTo);
    EXPECT_NE(m_view->m_pPageBitmap, nullptr);
}

TEST_F(StartupFixture, WithoutAStartUpFileTheFirstPaintRunsTheNewCardWizard)
{
    // The wizard comes up once the first paint is over; MakeView answers it
    // with a quarter-fold card built from scratch.
    CUiSeam::Reset();
    MakeView(640, 560);
    std::vector<UINT> shown;
    for (const CSeamRequest& r : CUiSeam::Requests())
        shown.push_back(r.templateId);
    // The whole list is compared, so a further dialog or a changed order fails as well as a
    // missing one.
    EXPECT_EQ(shown, (std::vector<UINT>{314, 315}));
    (void)PaintClient();
    auto* card = dynamic_cast<CGreetingCardProject*>(m_view->GetProject());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_nFold, kFoldQuarterPortrait);
    EXPECT_EQ(m_view->GetCurrentFile().GetTitle(), CString("Untitled"));
    // Only the last 21 characters are compared, 8 for "\MyCards" and 13 for "\Untitled.crd", since
    // the folder in front depends on where the test runs.
    EXPECT_EQ(m_view->GetCurrentFile().GetPath().Right(21), CString("\\MyCards\\Untitled.crd"));
    EXPECT_FALSE(m_view->IsModified());
    EXPECT_EQ(card->GetPageCount(), 4);
}

// The start-up card's message comes once the first paint is over, as the
// wizard does: a box's own loop run inside a paint would leave the window's
// painter open while the box and the windows under it paint.
TEST_F(StartupFixture, TheStartUpFilesMessageComesOnceTheFirstPaintIsOver)
{
    m_dir = MakeTempDir();
    WriteProfileString("Settings", "CurrentFile", AfxLinuxPathToWin(QString::fromStdString(m_dir + "/none.crd")));
    int shown = 0;
    bool duringPaint = false;
    MakeView(640, 560, false, [&] {
        // The handler is queued before the window is shown, so it is ready when the message comes.
        // One box raised inside a paint is enough to set the flag for good, and returning the
        // default answer lets the box close.
        AfxQueueMessageBoxHandler([&](const CString&, UINT type, UINT) {
            ++shown;
            duringPaint = duringPaint || CWnd::IsPaintUnderWay();
            return AfxDefaultMessageBoxAnswer(type);
        });
        // The first paint comes from the window system, as on a screen.
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        // Being exposed is not enough: the message is put off until the paint has ended, so the
        // pending events are run once more to bring it up.
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(duringPaint);
    EXPECT_EQ(m_view->GetProject(), nullptr);
}

// "vellumore none.crd" with no such file: the message, then an empty view
// that still works: a card opened into it is drawn at one scale (the page's
// outline and its content agree), and New Card makes a card.
TEST_F(StartupFixture, AfterAMissingStartUpFileTheViewStillOpensAndMakesCards)
{
    m_dir = MakeTempDir();
    WriteProfileString("Settings", "CurrentFile", AfxLinuxPathToWin(QString::fromStdString(m_dir + "/none.crd")));
    MakeView(640, 560, false);
    (void)PaintClient();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("does not exist"), std::string::npos) << Messages()[0];
    EXPECT_EQ(m_view->GetProject(), nullptr);

    struct Road {
        const char* name;
        std::function<void()> run;
    };
    const Road roads[] = {
        {"open a card", [this] {
             ASSERT_TRUE(m_view->OpenProjectFile(CFilename(WriteCard())));
             m_view->OnZoomFitTo();
         }},
        {"New Card",
         [this] {
             // The wizard runs inside the command, so its answers have to be waiting before the
             // command is sent.
             QueueConstructedCard();
             m_view->OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
         }},
    };
    for (const Road& road : roads) {
        // Each road starts from an empty view, so New Card cannot pass on the strength of the card
        // the first road opened.
        m_view->ReplaceProject(nullptr);
        road.run();
        ASSERT_NE(m_view->GetProject(), nullptr) << road.name;
        CProject* page = m_view->GetCurrentPage();
        ASSERT_NE(page, nullptr) << road.name;
        // The scale is device pixels per inch of page. With 96 pixels per inch and a zoom of 0.5
        // it is 48, so a page 5.5 inches high has its lower edge at 264.
        const double scale = m_view->GetPixelsPerInch().cy * m_view->GetZoomFactor();
        EXPECT_DOUBLE_EQ(page->GetDeviceScale().y, scale) << road.name << ": the content's scale";
        EXPECT_NEAR(page->GetPageExtent().bottom, page->GetPageRect().bottom * scale, 1e-6)
            << road.name << ": the page's outline";
        EXPECT_EQ(m_view->m_nZoomMode, kZoomFitTo) << road.name;
        ASSERT_NE(m_view->m_pPageBitmap, nullptr) << road.name;
        // Adding 0.5 before the cut to a whole number rounds to the nearest pixel: an edge at
        // 260.6 calls for a bitmap 261 pixels high, not 260.
        EXPECT_EQ(m_view->m_pPageBitmap->Image().height(), int(page->GetPageRect().bottom * scale + 0.5)) << road.name;
    }
}

namespace {
// The runner is installed as a plain function and can carry no state of its own, so the request it
// saw and the answer it is to give live here.
CFileDialogRequest s_lastRequest;
BOOL s_answer = FALSE;
BOOL RecordingRunner(const CFileDialogRequest& request, CString& chosen)
{
    s_lastRequest = request;
    // A path is filled in even when the answer is Cancel, so the cancelled pass also shows that
    // the view ignores it then.
    chosen = "c:\\tmp\\pic.wmf";
    return s_answer;
}
} // namespace

TEST_F(FilesFixture, ChangingAClipartsPictureAsksWithThePictureFilterAndMarksTheCard)
{
    OpenCard();
    auto* picture = new CClipart(CString("c:\\tmp\\old.wmf"));
    m_view->GetCurrentPage()->AddElement(picture);
    const FileDialogRunner previous = SetFileDialogRunner(&RecordingRunner);
    for (BOOL answer : {FALSE, TRUE}) {
        s_answer = answer;
        m_view->ClearModified();
        EXPECT_EQ(m_view->EditElementContent(picture), 1);
        EXPECT_TRUE(m_view->IsModified()) << "also after Cancel";
        EXPECT_EQ(s_lastRequest.strTitle, CString("Choose Clipart File"));
        // The 36 characters end right after "Windows Metafile", so whatever follows in the filter
        // is left open.
        EXPECT_EQ(std::string(LPCSTR(s_lastRequest.strFilter)).substr(0, 36), "All Files (*.*)|*.*|Windows Metafile");
        const std::string text = LPCSTR(picture->GetText());
        // Both file names are seven characters long, so comparing the tail tells the new picture
        // from the old whatever folder stands before it.
        EXPECT_EQ(text.substr(text.size() - 7), answer ? "pic.wmf" : "old.wmf");
    }
    SetFileDialogRunner(previous);
}

namespace {
CString s_openedIn;
BOOL FolderRecordingRunner(const CFileDialogRequest&, CString&)
{
    // The folder is noted at the moment the dialog would appear; answering FALSE then cancels, so
    // no file is opened.
    s_openedIn = GetCurrentDirectoryPath();
    return FALSE;
}
} // namespace

// File > Open starts in the card's save folder, made when it is missing,
// with a card or without one.
TEST_F(FilesFixture, OpenStartsInTheCardFolderAndMakesIt)
{
    // The current directory belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const CString before = GetCurrentDirectoryPath();
    const CString program = AfxLinuxPathToWin(QString::fromStdString(MakeTempDir()));
    ASSERT_TRUE(SetCurrentDirectoryPath(program));
    const FileDialogRunner previous = SetFileDialogRunner(&FolderRecordingRunner);
    for (bool withCard : {false, true}) {
        // The folder is removed on each pass, so that the second has to make it again and cannot
        // rely on the first.
        QDir(AfxWinPathToLinux(program + "\\MyCards")).removeRecursively();
        if (withCard)
            GiveNewCard(m_view);
        else
            m_view->ReplaceProject(nullptr);
        // Without this, a second pass whose dialog never came up would still hold the first pass's
        // folder and pass.
        s_openedIn.Empty();
        m_view->OnFileOpen();
        // The comparison ignores case, as Windows paths do.
        EXPECT_EQ(s_openedIn.CompareNoCase(program + "\\MyCards"), 0) << withCard << " " << LPCSTR(s_openedIn);
        EXPECT_TRUE(QFileInfo(AfxWinPathToLinux(program + "\\MyCards")).isDir()) << withCard;
    }
    SetFileDialogRunner(previous);
    SetCurrentDirectoryPath(before);
}
