// Align, centre and drawing order of the selection; the in-place text editor
// over a letterhead's text.

#include "EditTestSupport.h"

#include "CInPlaceEdit.h"
#include "CLetterProject.h"
#include "CNewProjectParams.h"
#include "MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Command passes these numbers straight to the view, so they have to match the program's own
// command numbers. The enabling test below lists its numbers directly, some of them the same ones.
constexpr UINT ID_CENTER_PAGE = 32877;
constexpr UINT ID_CENTER_HORZ = 32878;
constexpr UINT ID_ALIGN_LEFT = 32880;
constexpr UINT ID_ALIGN_RIGHT = 32882;
constexpr UINT ID_BRING_TO_FRONT = 32884;
constexpr UINT ID_SEND_TO_BACK = 32885;
constexpr UINT ID_SAME_SIZE = 32891;

// Three squares of different places and sizes, added in the order a, b, c, so that an alignment
// has something to move and a change of drawing order shows. The tests drive them by command
// number and compare page coordinates.
class AlignFixture : public EditFixture {
public:
    void SetUp() override
    {
        EditFixture::SetUp();
        m_a = AddSquare(1.0, 1.0, 1.0, 0.5);
        m_b = AddSquare(2.0, 2.0, 0.5, 0.8);
        m_c = AddSquare(0.5, 3.0, 0.7, 0.7);
        ZoomTo(100);
    }
    void Select(std::initializer_list<CPageElement*> els)
    {
        // Clearing first makes the selection exactly the list given. The order of the list counts:
        // the first element is the reference the others are aligned to.
        m_view->DeselectAll();
        // MK_SHIFT adds to the selection; the tests with several elements depend on the earlier
        // ones staying in it.
        for (CPageElement* el : els)
            m_view->SelectElement(el, MK_SHIFT);
    }
    // Code 0 is CN_COMMAND, so the command runs through the view's message routing and not by a
    // direct call of its handler.
    void Command(UINT id) { m_view->OnCmdMsg(id, 0, nullptr, nullptr); }
    static CDoubleRect InParent(CPageElement* el)
    {
        // The frame is relative to the element's position. A frame of (0, 0, 1, 0.5) at (1, 1)
        // becomes (1, 1, 2, 1.5); an angle is not taken into account.
        CDoubleRect r = el->GetFrameRect();
        r.OffsetRect(el->GetPosition());
        return r;
    }

    CSquare* m_a = nullptr;
    CSquare* m_b = nullptr;
    CSquare* m_c = nullptr;
};

TEST_F(AlignFixture, AlignAndCentreAgainstThePageOrTheFirstSelected)
{
    const CDoubleRect paper = Page()->GetPageRect();
    // With one element selected the page is the reference; with two, as in the next step, it is
    // the first selected.
    Select({m_a});
    Command(ID_ALIGN_RIGHT);
    EXPECT_NEAR(InParent(m_a).right, paper.right, 1e-9);
    EXPECT_EQ(m_view->m_undo.m_strLabel, CString("Align"));

    Select({m_a, m_b});
    Command(ID_ALIGN_RIGHT);
    EXPECT_NEAR(InParent(m_b).right, InParent(m_a).right, 1e-9);

    // Read before the command, so that the later check can show the vertical place untouched.
    const double bTop = InParent(m_b).top;
    Select({m_a, m_b});
    Command(ID_CENTER_HORZ);
    const CDoubleRect a = InParent(m_a);
    const CDoubleRect b = InParent(m_b);
    EXPECT_NEAR((b.left + b.right) / 2, (a.left + a.right) / 2, 1e-9);
    EXPECT_NEAR(b.top, bTop, 1e-9) << "sideways only";

    Select({m_c});
    Command(ID_CENTER_HORZ);
    EXPECT_NEAR((InParent(m_c).left + InParent(m_c).right) / 2, (paper.left + paper.right) / 2, 1e-9);

    // Centring on the page keeps the page as reference even with three selected, so all three end
    // up on the same centre.
    Select({m_a, m_b, m_c});
    Command(ID_CENTER_PAGE);
    for (CPageElement* el : {static_cast<CPageElement*>(m_a), static_cast<CPageElement*>(m_b),
                             static_cast<CPageElement*>(m_c)}) {
        const CDoubleRect r = InParent(el);
        EXPECT_NEAR((r.left + r.right) / 2, (paper.left + paper.right) / 2, 1e-9);
        EXPECT_NEAR((r.top + r.bottom) / 2, (paper.top + paper.bottom) / 2, 1e-9);
    }
    EXPECT_EQ(m_view->m_nMouseState, 3);
    EXPECT_TRUE(m_view->IsModified());
}

TEST_F(AlignFixture, UndoFollowsAlignButNotADrawOrderChange)
{
    Select({m_b, m_c});
    // The stored bytes of the whole project are compared, so undo has to restore everything that
    // is saved, not just the positions.
    const Bytes before = ProjectBytes();
    Command(ID_ALIGN_LEFT);
    EXPECT_NE(ProjectBytes(), before);
    m_view->OnEditUndo();
    Rerender();
    EXPECT_EQ(ProjectBytes(), before);

    Select({m_b, m_c});
    Command(ID_ALIGN_LEFT);
    Command(ID_SEND_TO_BACK);
    // The align before it could have been undone; the change of drawing order drops that step too.
    EXPECT_FALSE(UpdateEnabled(ID_EDIT_UNDO));
    // The last in selection order ends at the bottom.
    EXPECT_EQ(PageElements(), (std::vector<CPageElement*>{m_c, m_b, m_a}));
    Command(ID_BRING_TO_FRONT);
    // The selection is still b, then c: both rise above a, and c, selected last, ends on top.
    EXPECT_EQ(PageElements(), (std::vector<CPageElement*>{m_a, m_b, m_c}));
}

TEST_F(AlignFixture, TheCommandsAreEnabledByTheSizeOfTheSelection)
{
    const struct {
        int selected;
        // One selected element is enough for aligning, since the page can be the reference;
        // matching sizes needs a second element.
        bool align, sameSize;
    } rows[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.selected);
        m_view->DeselectAll();
        if (r.selected >= 1)
            m_view->SelectElement(m_a, MK_SHIFT);
        if (r.selected >= 2)
            m_view->SelectElement(m_b, MK_SHIFT);
        for (UINT id : {32880u, 32881u, 32882u, 32883u, 32877u, 32878u, 32879u, 32884u, 32885u, 32893u})
            EXPECT_EQ(bool(UpdateEnabled(id)), r.align) << id;
        for (UINT id : {32890u, 32891u, 32892u, 32901u, 32902u})
            EXPECT_EQ(bool(UpdateEnabled(id)), r.sameSize) << id;
        // These stay disabled for each of the three selection sizes.
        for (UINT id : {32886u, 32887u, 32874u, 32875u, 32876u})
            EXPECT_FALSE(UpdateEnabled(id)) << id;
    }
    Select({m_a, m_b});
    Command(ID_SAME_SIZE);
    // b takes both measures from a, the first selected.
    EXPECT_NEAR(InParent(m_b).Width(), InParent(m_a).Width(), 1e-9);
    EXPECT_NEAR(InParent(m_b).Height(), InParent(m_a).Height(), 1e-9);
}

// --- the in-place editor ----------------------------------------------------------------

class EditorFixture : public EditFixture {
public:
    void SetUp() override
    {
        EditFixture::SetUp();
        CNewProjectParams params;
        auto* letter = new CLetterProject;
        // The view gets the new project before it is initialised, and the elements that
        // initialising may have put on the page are then removed, so the text added next is the
        // only one there.
        m_view->ReplaceProject(letter);
        letter->InitNewProject(&params);
        Page()->DeleteAllElements();
        // Near the middle of the letter page, in sight when scrolled there.
        m_text = AddText(4.0, 5.3, 1.0, 0.3, "Old words");
        ZoomTo(100);
    }
    void TearDown() override
    {
        // The clipboard belongs to the whole process, so text left by the pasting case would reach
        // later tests.
        QApplication::clipboard()->clear();
        EditFixture::TearDown();
    }
    CInPlaceEdit* Editor() { return m_view->m_pInPlaceEdit; }
    // The editor's window handle is the Qt widget itself; the cast gives null if it is not a plain
    // text box.
    QPlainTextEdit* Box() { return qobject_cast<QPlainTextEdit*>(Editor()->m_hWnd); }
    void Open()
    {
        // Cleared first, so that a later IsModified can show that opening the editor sets the mark
        // by itself.
        m_view->ClearModified();
        m_view->EditElementContent(m_text);
        // A failed ASSERT in a helper returns from the helper only; the test that called Open
        // carries on.
        ASSERT_NE(Editor(), nullptr);
        ASSERT_TRUE(m_view->IsEditorOpen());
    }
    // Opening selects the whole text, so keys typed straight after Open replace it instead of
    // adding to it.
    void Type(const char* text) { QTest::keyClicks(Box(), text); }
    CString EditorText()
    {
        CString s;
        Editor()->GetWindowText(s);
        return s;
    }

    CText* m_text = nullptr;
};

TEST_F(EditorFixture, TheEditorOpensOverTheTextInAnUprightFontHeldBetween20And36)
{
    const struct {
        int height;
        BYTE italic;
        int shown;
    } cases[] = {{48, 0, 36}, {8, 0, 20}, {24, 1, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        m_text->SetFontHeight(c.height);
        m_text->SetItalic(c.italic);
        Open();
        LOGFONT lf{};
        Editor()->m_font.GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, c.shown);
        EXPECT_EQ(lf.lfItalic, 0);
        EXPECT_EQ(m_text->GetFont().lfHeight, c.height) << "the element keeps its own";
        EXPECT_EQ(m_text->GetFont().lfItalic, c.italic);
        // Closes the editor so that the next case opens a new one with its own font.
        m_view->HideInPlaceEditor();
    }
    CShading fill = m_text->GetFillShading();
    // The start colour of the fill serves as the text colour, which is where the red expected from
    // the palette below comes from.
    fill.m_clrStart = RGB(200, 0, 0);
    m_text->SetFillShading(fill);
    Open();
    CRect r;
    Editor()->GetWindowRect(&r);
    EXPECT_GE(r.Width(), 200);
    EXPECT_GE(r.Height(), 120);
    EXPECT_EQ(EditorText(), CString("Old words"));
    int start = -1;
    int end = -1;
    Editor()->GetSel(start, end);
    EXPECT_EQ(start, 0);
    // "Old words" has 9 characters, so a selection from 0 to 9 covers it all.
    EXPECT_EQ(end, 9) << "the whole text selected";
    // The view colours it when it paints: the element's text colour on the
    // application's light yellow.
    (void)Box()->viewport()->grab();
    EXPECT_EQ(Box()->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(Box()->palette().color(QPalette::Text), QColor(200, 0, 0));
    EXPECT_TRUE(m_view->IsModified());
}

TEST_F(EditorFixture, EnterAppliesEscapeRestoresAClickAwayAppliesTabIsDropped)
{
    Open();
    Type("New\tone");
    // The typed text replaced the selected old words, and the tab between "New" and "one" left
    // nothing behind.
    EXPECT_EQ(EditorText(), CString("Newone"));
    // Opening has set the mark already; clearing it here makes the check after Enter prove that
    // applying the text sets it again.
    m_view->ClearModified();
    QTest::keyClick(Box(), Qt::Key_Return);
    EXPECT_FALSE(m_view->IsEditorOpen());
    EXPECT_EQ(m_text->GetText(), CString("Newone"));
    EXPECT_TRUE(m_view->IsModified());

    Open();
    Type("Gone");
    QTest::keyClick(Box(), Qt::Key_Escape);
    // "Gone" is thrown away and the text applied by the earlier Enter remains.
    EXPECT_EQ(m_text->GetText(), CString("Newone"));

    Open();
    Type("Clicked");
    CRect client;
    m_view->GetClientRect(&client);
    // A point 5 pixels inside the far corner of the view, away from the editor near the middle of
    // the page.
    Click(CPoint(client.right - 5, client.bottom - 5));
    EXPECT_EQ(m_text->GetText(), CString("Clicked"));

    // A save takes the text being typed.
    Open();
    Type("Saved");
    ASSERT_TRUE(m_view->SaveProjectFile(CFilename(ScratchPath("letter.ltr"))));
    EXPECT_EQ(m_text->GetText(), CString("Saved"));
}

TEST_F(EditorFixture, TheFieldLimitHoldsTheLiveTextButLeavesTheEditingKeys)
{
    // The limit is set through the returned reference, so it holds for each case below.
    m_text->GetFieldInfo().m_nMaxLength = 5;
    m_text->SetText("abc");
    struct Case {
        const char* name;
        const char* start;
        std::function<void(EditorFixture&)> act;
        const char* expected;
        bool beeped;
    };
    // The limit is 5 characters. Typing over a full but selected text is allowed, since the
    // selection makes room. Pasting "WXYZ" after "abc" would give 7, so only "WX" goes in and the
    // beep tells of the rest.
    const std::vector<Case> cases = {
        {"typing below", "abc", [](EditorFixture& f) { f.Box()->moveCursor(QTextCursor::End); f.Type("d"); }, "abcd",
         false},
        {"typing over the selection at", "abcde", [](EditorFixture& f) { f.Type("z"); }, "z", false},
        {"typing at", "abcde", [](EditorFixture& f) { f.Box()->moveCursor(QTextCursor::End); f.Type("f"); }, "abcde", true},
        {"pasting over", "abc",
         [](EditorFixture& f) {
             QApplication::clipboard()->setText("WXYZ");
             // The whole text is selected on opening; moving the cursor drops that, so the paste
             // adds to the text instead of replacing it.
             f.Box()->moveCursor(QTextCursor::End);
             f.Editor()->PasteLimited();
         },
         "abcWX", true},
        {"Backspace at", "abcde",
         [](EditorFixture& f) {
             f.Box()->moveCursor(QTextCursor::End);
             QTest::keyClick(f.Box(), Qt::Key_Backspace);
         },
         "abcd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_text->SetText(c.start);
        Open();
        // Emptied after opening, so that only beeps caused by the action itself are counted.
        AfxResetMessageBoxLog();
        c.act(*this);
        EXPECT_EQ(EditorText(), CString(c.expected));
        EXPECT_EQ(!AfxGetMessageBeepLog().empty(), c.beeped);
        QTest::keyClick(Box(), Qt::Key_Return);
        EXPECT_FALSE(m_view->IsEditorOpen()) << "Enter works at the limit";
        EXPECT_EQ(m_text->GetText(), CString(c.expected));
    }
    m_text->SetText("abcde");
    Open();
    QTest::keyClick(Box(), Qt::Key_Escape);
    EXPECT_FALSE(m_view->IsEditorOpen()) << "Escape works at the limit";
}

TEST_F(EditorFixture, ADoubleClickOnTheTextOpensTheEditorWhereItStands)
{
    const CPoint c = CentreOf(m_text);
    Move(c);
    QTest::mouseDClick(W(), Qt::LeftButton, {}, QPoint(c.x, c.y));
    ASSERT_TRUE(m_view->IsEditorOpen());
    EXPECT_EQ(Editor()->GetElement(), static_cast<CPageElement*>(m_text));
    CRect r;
    Editor()->GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates, while the element's bounds are turned into
    // client ones; both must be in the same system to be compared.
    m_view->ScreenToClient(&r);
    const CRect b = Bounds(m_text);
    EXPECT_NEAR(r.left, ToClient(b.TopLeft()).x, 2) << "over the element's place";
    EXPECT_EQ(m_view->m_nMouseState, 0) << "the text's editor answers no element to select";
}

TEST_F(EditorFixture, WhileTheEditorIsOpenTheEditCommandsGoToIt)
{
    Open();
    // Enabled as soon as the editor is open, before anything is typed.
    EXPECT_TRUE(UpdateEnabled(ID_EDIT_UNDO));
    EXPECT_TRUE(UpdateEnabled(ID_EDIT_DELETE));
    EXPECT_TRUE(UpdateEnabled(ID_EDIT_PASTE));
    EXPECT_TRUE(UpdateEnabled(ID_EDIT_CUT)) << "the whole text is selected";
    // With an element selected and no editor open this would concern the element; here it removes
    // the selected characters and the element survives.
    m_view->OnEditDelete();
    EXPECT_EQ(EditorText(), CString(""));
    EXPECT_EQ(PageElements().size(), 1u) << "the element stays";
    // Cleared so that the check below shows the undo inside the editor marking the project as
    // changed, with the editor still open afterwards.
    m_view->ClearModified();
    m_view->OnEditUndo();
    EXPECT_TRUE(m_view->IsModified());
    EXPECT_TRUE(m_view->IsEditorOpen());
}

} // namespace
