// The editing view's symbols: Insert Symbol, Save As Symbol, symbol projects
// opened and saved as symbol files, and what each does with a file it cannot
// use.

#include "ViewTestSupport.h"
#include "WinPath.h"

#include "CAnnotation.h"
#include "CCmdUI.h"
#include "CFile.h"
#include "CGreetingCardProject.h"
#include "CGroup.h"
#include "CPanel4Project.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CSymbolProject.h"
#include "CText.h"
#include "CUiSeam.h"
#include "FileDialogRequest.h"
#include "ProcessValues.h"
#include "ResourceIds.h"

#include <QDir>
#include <QFile>

namespace {

// An element record as ElementRecord writes it, with a content text and the
// default background (kind 0, light grey).
Golden& Element(Golden& g, std::initializer_list<double> frame, std::initializer_list<double> position,
                const std::string& text, unsigned parentRef, unsigned flags)
{
    // Nothing in the record names its fields, so the order and width of these calls are the
    // format. One missing or wrongly sized item shifts everything after it. The insets are fixed
    // at zero here.
    g.Doubles(frame).Doubles({0.5, 0.5}).Doubles({0, 0, 0, 0}).Doubles(position).Doubles({1, 1});
    g.Dword(0).Dword(0xC0C0C0).Dword(0).Dword(20).Dword(0).Dword(0);         // background shading
    g.Dword(0).Dword(0).Dword(0xC0C0C0).Dword(20).Dword(0).Dword(0);         // fill shading
    g.Dword(0).Dword(1).Dword(0);                                            // pen
    g.Doubles({0.1, 0.1}).Dword(0).Dword(1).Dword(0xC0C0C0).Dword(0xC0C0C0); // shadow
    g.Str(text).Str("").Str("").Dword(0xFFFFFFFF);                           // field: none bound
    // A parentRef of 0 writes no parent; any other value is the number of an object already in the
    // file.
    g.Ref(parentRef).Double(0).Byte(1).Dword(flags).Null();
    return g;
}

// A symbol file: the version word, then one group (class 1, object 2) at
// (1, 1), 2 by 1 inches, with no parent, holding a centred 20-point Arial
// text "Ann" (class 3, object 4) bound to no field, and a square (class 5,
// object 6) of 1 by 0.5 inches at (0.5, 0.5).
Bytes SymbolBytes(DWORD version = kVersionWord)
{
    // Classes and objects share one numbering in order of first appearance, so the members' parent
    // reference 2 means the group. Putting another class or object ahead of the group would change
    // that number.
    Golden g;
    g.Dword(version);
    g.NewClass("CGroup");
    Element(g, {0, 0, 2, 1}, {1, 1}, "", 0, 0x8);
    // The count comes before the members and must match the number of records that follow.
    g.Word(2); // two members
    g.NewClass("CText");
    Element(g, {0, 0, 2, 0.5}, {0, 0}, "Ann", 2, 0);
    g.Dword(0).Dword(2);                       // top, centred
    g.Byte(0).Byte(0).Byte(0);                 // no auto-fit, the zero byte, not blank
    g.Dword(0).Dword(0).Dword(400);            // escapement, orientation, weight
    g.Byte(0).Byte(2).Str("Arial");            // italic, pitch and family, face
    g.Dword(20).Dword(0);                      // height, width
    g.Byte(0).Byte(0).Byte(0).Byte(3).Byte(2).Byte(2);
    g.Dword(20);                               // point size
    g.NewClass("CSquare");
    Element(g, {0, 0, 1, 0.5}, {0.5, 0.5}, "", 2, 0);
    // Five vertices as x, y pairs: the four corners of the 1 by 0.5 rectangle, then the first
    // corner again to close the outline.
    g.Dword(5).Doubles({0, 0, 1, 0, 1, 0.5, 0, 0.5, 0, 0});
    return g.bytes();
}

// The same group built in memory, its text bound to "YourName".
CGroup* MakeSymbolGroup()
{
    auto* group = new CGroup;
    // The rectangle is given in the parent's coordinates and is stored as a size and a position.
    // (1, 1)-(3, 2) becomes frame (0, 0, 2, 1) at (1, 1), which is what SymbolBytes writes.
    group->SetFrameRect(CDoubleRect(1, 1, 3, 2));
    auto* text = new CText;
    text->SetFrameRect(CDoubleRect(0, 0, 2, 0.5));
    text->SetText("Ann");
    text->GetFieldInfo().m_strKey = "YourName";
    // The default text and maximum length are set along with the key so that a save has to clear
    // all three. SymbolBytes holds two empty strings and 0xFFFFFFFF in their place.
    text->GetFieldInfo().m_strDefault = "Your Name";
    text->GetFieldInfo().m_nMaxLength = 30;
    auto* square = new CSquare;
    square->SetFrameRect(CDoubleRect(0.5, 0.5, 1.5, 1.0));
    // Members are stored in the order they are added, so the text has to go in before the square
    // to match SymbolBytes byte for byte.
    group->AddElement(text);
    group->AddElement(square);
    return group;
}

// Adds scripted file dialogs to the view fixture. A test queues the path that the dialog is to
// return, calls the command, then looks at the recorded request, the page and the message box log.
class SymbolFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        // The view has to exist first: its creation queues and uses the answers to the start-up
        // wizard. The reset afterwards leaves the test with an empty queue and no recorded
        // requests from that phase.
        ViewFixture::SetUp();
        CUiSeam::Reset();
        // The runner is process-wide. The earlier one is only available as the result of this
        // call, so it is kept here, before the scripted runner is installed, for TearDown to put
        // back.
        m_previousRunner = SetFileDialogRunner(nullptr);
        InstallFileDialogRunner();
        // This global outlives a test, so it is set to the word SymbolBytes uses by default,
        // whatever an earlier test left in it.
        g_dwFileVersion = kVersionWord;
    }
    void TearDown() override
    {
        SetFileDialogRunner(m_previousRunner);
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    CString Write(const std::string& name, const Bytes& bytes)
    {
        // The view takes Windows paths and the stream helpers take Linux ones, so the path is
        // converted for writing only. A folder within the name must already exist, because
        // WriteBytes creates none.
        const CString path = ScratchPath(name);
        WriteBytes(LinuxPath(path), bytes);
        return path;
    }
    // A new card showing its back page.
    CProject* CardBack()
    {
        m_view->NewDefaultCard();
        m_view->SwitchToPage(2, TRUE);
        CProject* back = m_view->GetCurrentPage();
        // A fatal ASSERT needs a void function, so this is only an EXPECT. Callers therefore check
        // the returned pointer for null themselves before using it.
        EXPECT_TRUE(back != nullptr && back->IsKindOf(RUNTIME_CLASS(CPanel4Project)));
        return back;
    }
    std::vector<std::string> Messages()
    {
        // The log grows until it is reset, so a test that expects one message after several steps
        // has to clear it first.
        std::vector<std::string> texts;
        for (const AfxMessageBoxCall& call : AfxGetMessageBoxLog())
            texts.emplace_back(LPCSTR(call.text));
        return texts;
    }
    bool Enabled(UINT id)
    {
        // Sends the update request that a menu or toolbar would send, through the view's own
        // command routing. The result is what the handler leaves in state.
        CCmdUI state;
        state.m_nID = id;
        m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return bool(state.m_bEnabled);
    }
    // How a message names the file: the display form of its stored,
    // program-relative name.
    static CString Relative(const CString& path)
    {
        return AfxDisplayPath(CFilename(path).GetRelativePath(g_strProgramDir));
    }

    FileDialogRunner m_previousRunner = nullptr;
};

} // namespace

TEST_F(SymbolFixture, InsertSymbolCentresTheStoredGroupOnTheBackAndSelectsIt)
{
    CProject* back = CardBack();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(Enabled(ID_INSERT_SYMBOL));
    // The count also serves as the index of the new element, since an inserted symbol is appended
    // as the topmost one.
    const int before = back->GetElementCount();
    // Cleared so that the modified flag checked at the end can only come from the insertion.
    m_view->ClearModified();
    // The answer must be queued before the command runs, because the dialog opens and closes
    // within OnInsertSymbol.
    CUiSeam::QueueFile(Write("party.sym", SymbolBytes()));
    m_view->OnInsertSymbol();

    const CSeamRequest* dialog = CUiSeam::LastRequest(SeamKind::FileDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, CString("Open Symbol"));
    ASSERT_EQ(back->GetElementCount(), before + 1);
    auto* group = dynamic_cast<CGroup*>(back->GetElementAt(before));
    ASSERT_NE(group, nullptr) << "on top";
    const CDoublePoint centre = back->GetFrameRect().CenterPoint();
    // The group is 2 by 1 inches, so its centre is its position plus (1, 0.5). On a page of 4.25
    // by 5.5 inches it would land at (1.125, 2.25), not at the (1, 1) stored in the file.
    EXPECT_NEAR(group->GetPosition().x + 1.0, centre.x, 1e-9);
    EXPECT_NEAR(group->GetPosition().y + 0.5, centre.y, 1e-9);
    EXPECT_EQ(group->GetParent(), back);
    ASSERT_EQ(group->GetElementCount(), 2);
    EXPECT_EQ(group->GetElementAt(0)->GetText(), CString("Ann"));
    EXPECT_TRUE(group->GetElementAt(0)->GetFieldKey().IsEmpty());
    EXPECT_EQ(m_view->m_selection.CountElements(), 1);
    EXPECT_EQ(m_view->m_selection.GetFirst(), group);
    EXPECT_EQ(m_view->m_nMouseState, 3);
    EXPECT_TRUE(m_view->IsModified());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SymbolFixture, SaveAsSymbolWritesACopyWithoutBindingsOrParent)
{
    CProject* back = CardBack();
    ASSERT_NE(back, nullptr);
    CGroup* group = MakeSymbolGroup();
    back->AddElement(group);
    m_view->m_selection.SelectOnly(group);
    EXPECT_TRUE(Enabled(ID_EDIT_SAVE_AS_SYMBOL));
    const CString path = ScratchPath("saved.sym");
    CUiSeam::QueueFile(path);
    m_view->OnSaveAsSymbol();
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::FileDialog)->caption, CString("Save Symbol"));
    const Bytes written = ReadBytes(LinuxPath(path));
    // Equal bytes prove several things at once: the parent reference is 0 although the group lies
    // on the page, and the text's key, default and maximum length are back to the unbound values.
    EXPECT_EQ(written, SymbolBytes()) << Hex(written);
    // The bindings are removed from what is written, not from the elements on the page.
    EXPECT_EQ(group->GetElementAt(0)->GetFieldKey(), CString("YourName")) << "the page's own text keeps its binding";
    EXPECT_EQ(group->GetParent(), back);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SymbolFixture, SaveAsSymbolNeedsOneGroupOutsideASymbolProject)
{
    CProject* back = CardBack();
    ASSERT_NE(back, nullptr);
    auto* text = new CText;
    CGroup* first = MakeSymbolGroup();
    CGroup* second = MakeSymbolGroup();
    back->AddElement(text);
    back->AddElement(first);
    back->AddElement(second);
    m_view->m_selection.SelectOnly(text);
    EXPECT_FALSE(Enabled(ID_EDIT_SAVE_AS_SYMBOL)) << "one text";
    m_view->m_selection.SelectOnly(first);
    m_view->m_selection.Add(second);
    EXPECT_FALSE(Enabled(ID_EDIT_SAVE_AS_SYMBOL)) << "two groups";
    m_view->m_selection.SelectOnly(first);
    EXPECT_TRUE(Enabled(ID_EDIT_SAVE_AS_SYMBOL));
    // Emptied so that the selection counted after opening the symbol is the work of
    // OpenSymbolProject alone.
    m_view->DeselectAll();

    CFilename file(Write("edit.sym", SymbolBytes()));
    ASSERT_TRUE(m_view->OpenSymbolProject(&file));
    // With one group selected, the selection itself would allow the command. The refusal below
    // must then come from the kind of project.
    ASSERT_EQ(m_view->m_selection.CountElements(), 1) << "the symbol's group is selected";
    EXPECT_FALSE(Enabled(ID_EDIT_SAVE_AS_SYMBOL)) << "inside a symbol project";
    EXPECT_FALSE(Enabled(ID_INSERT_SYMBOL)) << "only a card's back takes a symbol";
}

TEST_F(SymbolFixture, ASymbolProjectSavesItsVisibleElementsFramedByThemAndLeavesThePageAsItWas)
{
    const CString path = Write("edit.sym", SymbolBytes());
    ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
    ASSERT_TRUE(m_view->GetProject()->IsKindOf(RUNTIME_CLASS(CSymbolProject)));
    EXPECT_EQ(m_view->GetCurrentFile().GetPath(), CFilename(path).GetPath());
    EXPECT_FALSE(m_view->IsModified());
    CProject* page = m_view->GetCurrentPage();
    EXPECT_EQ(page->GetFrameRect(), CDoubleRect(0, 0, 8.5, 5.5)) << "the symbol paper";
    ASSERT_EQ(page->GetElementCount(), 1);
    CPageElement* group = page->GetElementAt(0);
    // The stored position (1, 1) is not used: half of the 2 by 1 group is taken from the page's
    // middle (4.25, 2.75), which gives (3.25, 2.25).
    EXPECT_EQ(group->GetPosition(), CDoublePoint(4.25 - 1, 2.75 - 0.5)) << "centred on the page";
    // A hidden square, a developer's note and a shape bound to a field join
    // the page.
    auto* hidden = new CSquare;
    // The hidden square and the note lie well outside the visible elements, so counting either one
    // would noticeably enlarge the saved frame.
    hidden->SetFrameRect(CDoubleRect(0.25, 0.25, 0.75, 0.75));
    hidden->Hide();
    auto* note = new CAnnotationText;
    note->SetFrameRect(CDoubleRect(7, 5, 8, 5.25));
    auto* logo = new CSquare;
    logo->SetFrameRect(CDoubleRect(3, 3.5, 4, 4));
    logo->GetFieldInfo().m_strKey = "Logo";
    for (CPageElement* el : std::initializer_list<CPageElement*>{hidden, note, logo})
        page->AddElement(el);
    m_view->SetModified();
    // Where the visible members lie on the page, in inches.
    m_view->UpdateDeviceFrames();
    // UnionRect ignores an empty rectangle, so the first pass yields the group's own bounds.
    // Leaving pens aside, the group (3.25, 2.25)-(5.25, 3.25) and the logo (3, 3.5)-(4, 4)
    // together span 2.25 by 1.75 inches.
    CRect members;
    for (CPageElement* el : std::initializer_list<CPageElement*>{group, logo}) {
        CRect r;
        el->GetBoundingRect(&r);
        members.UnionRect(&members, &r);
    }
    // Bounding rectangles are in whole pixels while frames are in inches. Each edge may be
    // rounded, hence the tolerance of two pixels below.
    const CDoublePoint perInch = page->GetDeviceScale();
    const double pixel = 1.0 / perInch.x;

    ASSERT_TRUE(m_view->SaveProjectFile(CFilename(path)));
    EXPECT_FALSE(m_view->IsModified());
    // The grouping exists only in the file: the page still has its four elements, as the same
    // objects in the same order.
    ASSERT_EQ(page->GetElementCount(), 4) << "the page is not regrouped";
    EXPECT_EQ(page->GetElementAt(0), group);
    EXPECT_EQ(page->GetElementAt(3), logo);
    EXPECT_EQ(m_view->m_undo.CountElements(), 0) << "no undo from the save";

    // Opening replaces the project, so page is fetched again and the element pointers from before
    // are not used past this point.
    ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
    page = m_view->GetCurrentPage();
    ASSERT_EQ(page->GetElementCount(), 1);
    auto* symbol = dynamic_cast<CGroup*>(page->GetElementAt(0));
    ASSERT_NE(symbol, nullptr);
    ASSERT_EQ(symbol->GetElementCount(), 2) << "the visible elements, in order, without the hidden one or the note";
    auto* inner = dynamic_cast<CGroup*>(symbol->GetElementAt(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetElementCount(), 2);
    EXPECT_EQ(inner->GetElementAt(0)->GetFieldKey(), CString()) << "texts lose their bindings";
    EXPECT_EQ(symbol->GetElementAt(1)->GetFieldKey(), CString("Logo")) << "other elements keep theirs";
    // Framed by its members, not by the page (which would take every click
    // on a card's back), and centred on the page when inserted.
    const CDoubleRect frame = symbol->GetFrameRect();
    EXPECT_NEAR(frame.right - frame.left, members.Width() / perInch.x, 2 * pixel);
    EXPECT_NEAR(frame.bottom - frame.top, members.Height() / perInch.y, 2 * pixel);
    EXPECT_NEAR(symbol->GetPosition().x + (frame.right - frame.left) / 2, 4.25, 2 * pixel);
    const CDoublePoint innerAt = inner->GetPosition();
    const CDoublePoint logoAt = symbol->GetElementAt(1)->GetPosition();
    // Centring moves the whole symbol, but the offset cancels out in a difference, so this can be
    // checked exactly: the logo is 0.25 left of the inner group and 1.25 below it.
    EXPECT_NEAR(logoAt.x - innerAt.x, 3 - 3.25, 1e-9) << "the members keep their places relative to each other";
    EXPECT_NEAR(logoAt.y - innerAt.y, 3.5 - 2.25, 1e-9);

    // A page holding only the symbol's group stores that group again, no
    // group of it.
    ASSERT_TRUE(m_view->SaveProjectFile(CFilename(path)));
    ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
    symbol = dynamic_cast<CGroup*>(m_view->GetCurrentPage()->GetElementAt(0));
    ASSERT_NE(symbol, nullptr);
    // Wrapping the group once more would leave a single member here, the old symbol, instead of
    // the inner group and the logo.
    EXPECT_EQ(symbol->GetElementCount(), 2) << "no extra level at the next save";
    EXPECT_NE(dynamic_cast<CGroup*>(symbol->GetElementAt(0)), nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SymbolFixture, OnlyTheLastExtensionMakesASymbolFile)
{
    // One name has ".sym" inside the file name, the other in its folder. The folder has to be made
    // before Write can put a file in it.
    QDir().mkpath(QString::fromStdString(m_dir + "/cards.sym"));
    for (const char* name : {"party.symphony.crd", "cards.sym/card.crd"}) {
        SCOPED_TRACE(name);
        const CString path = Write(name, CardFileBytes());
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        EXPECT_TRUE(m_view->GetProject()->IsKindOf(RUNTIME_CLASS(CGreetingCardProject)));
        ASSERT_TRUE(m_view->SaveProjectFile(CFilename(path)));
        // The card comes back byte for byte, so the save also chose the card format and not the
        // symbol format.
        EXPECT_EQ(ReadBytes(LinuxPath(path)), CardFileBytes());
    }
}

TEST_F(SymbolFixture, AFileInsertSymbolCannotUseIsReportedAndNothingIsInserted)
{
    // The first half still begins with a valid version word, so reading gets past the version
    // check and fails inside the group.
    Bytes cut = SymbolBytes();
    cut.resize(cut.size() / 2);
    const CString missing = ScratchPath("missing.sym");
    // The content is a good symbol, which leaves the extension as the only reason to refuse it.
    const CString notes = Write("notes.txt", SymbolBytes());
    const CString folder = ScratchPath("folder.sym");
    // A folder with a symbol's name exists and has the right extension, but cannot be read as a
    // file.
    QDir().mkpath(QString::fromStdString(LinuxPath(folder)));
    // The message field selects the check: empty looks for the version number in the text, "open"
    // stands for the common message about a file that could not be opened, and anything else is
    // the exact text.
    struct Case {
        const char* what;
        CString path;
        std::string message; // empty: the version message
    };
    const Case cases[] = {
        {"missing", missing, "\"File: " + std::string(LPCSTR(AfxDisplayPath(CFilename(missing).GetPath()))) + " does not exist.\"  Try Again."},
        {"no project extension", notes,
         "File : " + std::string(LPCSTR(AfxDisplayPath(CFilename(notes).GetPath()))) + " is not a Symbol file.  Please try Again."},
        {"another version word", Write("old.sym", SymbolBytes(0x80001000)), ""},
        {"shorter than the word", Write("short.sym", Bytes{0x01, 0x10}), "open"},
        {"truncated", Write("cut.sym", cut), "open"},
        {"a card", Write("card.crd", CardFileBytes()), "open"},
        {"unreadable", folder, "open"},
    };
    CProject* back = CardBack();
    ASSERT_NE(back, nullptr);
    const int before = back->GetElementCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag and the log are cleared for each case, so one case cannot pass or fail on what
        // the previous one left.
        m_view->ClearModified();
        AfxResetMessageBoxLog();
        CUiSeam::QueueFile(c.path);
        m_view->OnInsertSymbol();
        EXPECT_EQ(back->GetElementCount(), before);
        EXPECT_FALSE(m_view->IsModified());
        // This must be fatal, since the checks below read the first message.
        ASSERT_EQ(Messages().size(), 1u);
        if (c.message.empty()) {
            EXPECT_NE(Messages()[0].find("0x80001000"), std::string::npos) << Messages()[0];
        } else if (c.message == "open") {
            EXPECT_EQ(Messages()[0], "Could not open symbol file: " + std::string(LPCSTR(Relative(c.path))) + ".");
            // The type also carries the button choice, so only the icon bits are compared.
            EXPECT_EQ(AfxGetMessageBoxLog()[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        } else {
            EXPECT_EQ(Messages()[0], c.message);
            EXPECT_EQ(AfxGetMessageBoxLog()[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
    }
}

TEST_F(SymbolFixture, ASymbolProjectThatCannotBeReadStaysEmptyAndUntitled)
{
    const CString card = Write("card.crd", CardFileBytes());
    // A card is opened first so that the checks below can tell a new, empty symbol project from
    // the project that was there before.
    ASSERT_TRUE(m_view->OpenProjectFile(CFilename(card)));
    // The first four bytes are 0x80001001 in little-endian order, the accepted version word. The
    // single byte after it is too little for a group, so the failure comes after the version
    // check.
    const CString damaged = Write("damaged.sym", Bytes{0x01, 0x10, 0x00, 0x80, 0xFF});
    AfxResetMessageBoxLog();
    EXPECT_FALSE(m_view->OpenProjectFile(CFilename(damaged)));
    ASSERT_NE(m_view->GetProject(), nullptr);
    EXPECT_TRUE(m_view->GetProject()->IsKindOf(RUNTIME_CLASS(CSymbolProject)));
    EXPECT_EQ(m_view->GetCurrentPage()->GetElementCount(), 0);
    // The damaged file's name is not taken over as the current file; only the extension of the
    // project's kind is set.
    EXPECT_EQ(m_view->GetCurrentFile().GetTitle(), CString("Untitled"));
    EXPECT_EQ(m_view->GetCurrentFile().GetExtension(), CString("sym"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Could not open symbol file: " + std::string(LPCSTR(Relative(damaged))) + ".");
}

TEST_F(SymbolFixture, AFailedSymbolSaveIsReportedAndKeepsTheOldFile)
{
    CProject* back = CardBack();
    ASSERT_NE(back, nullptr);
    CGroup* group = MakeSymbolGroup();
    back->AddElement(group);
    m_view->m_selection.SelectOnly(group);

    // A file that cannot be created.
    CFilename nowhere(ScratchPath("no folder/x.sym"));
    // The folder in this path is never created, so the file cannot be either. WriteSymbolFile is
    // called directly, without the dialog, and takes the selected group.
    EXPECT_FALSE(m_view->WriteSymbolFile(&nowhere));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Could not save symbol file: " + std::string(LPCSTR(AfxDisplayPath(nowhere.GetPath()))) + ".");

    // A write that fails when the new file replaces the old one.
    const Bytes old{1, 2, 3, 4, 5};
    CFilename file(Write("kept.sym", old));
    // The hook's lambda captures nothing, so what it records has to be in static storage. Statics
    // keep their values between runs, hence the separate assignment of s_target.
    static std::string s_target;
    static Bytes s_seen;
    s_target = LinuxPath(file.GetPath());
    // At the moment the new file is complete the old one is still whole;
    // then a folder takes its place, so the replacement fails.
    AfxSetAtomicCommitHook([](const char* linuxPath) {
        // The old content is read before the file is removed. The folder gets a subfolder so that
        // it is not empty and cannot simply be replaced by the new file.
        s_seen = ReadBytes(linuxPath);
        QFile::remove(linuxPath);
        QDir().mkpath(QString(linuxPath) + "/blocked");
    });
    AfxResetMessageBoxLog();
    EXPECT_FALSE(m_view->WriteSymbolFile(&file));
    // The hook is process-wide and is removed before the next ASSERT, which could leave the test
    // early with it still in place.
    AfxSetAtomicCommitHook(nullptr);
    EXPECT_EQ(s_seen, old);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Could not save symbol file: " + std::string(LPCSTR(AfxDisplayPath(file.GetPath()))) + ".");
    // Puts the five old bytes back, so the last write starts from the same state as the failed one
    // and differs only in having no hook.
    QDir(QString::fromStdString(s_target)).removeRecursively();
    WriteBytes(s_target, old);

    // The same write without the failure replaces it.
    EXPECT_TRUE(m_view->WriteSymbolFile(&file));
    EXPECT_EQ(ReadBytes(s_target), SymbolBytes());
}
