// The text editor with its writing tools: word picking, the rhyme reply,
// the messages, the thesaurus look-ups with the meaning dialog, "<<" and the
// spelling check, on small data of the test's own and on the real data.

#include "CEditTextDlg.h"
#include "CSpellCheckDlg.h"
#include "CUiSeam.h"
#include "CWinApp.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "RhymeLookup.h"
#include "TestSupport.h"
#include "ThesaurusFixture.h"
#include "Thesaurus.h"
#include "WinFile.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Gives each test a fresh editor dialog whose handlers are mostly called directly. A dialog or
// message box that a handler opens is answered from the CUiSeam queue, so the answer has to be
// queued before the handler is called.
class EditTextDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
        ASSERT_TRUE(m_dlg.Create(CEditTextDlg::IDD));
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        // Thesaurus and rhyme data are process-wide. Without these resets the small thesaurus, or
        // a rhyme dictionary already loaded, would carry over into the next test.
        AfxSetThesaurusData({}, {});
        AfxResetRhymeDictionary();
        CUiSeam::Reset();
    }

    // The text goes in first, since setting it afterwards would lose the selection. Equal start
    // and end give a caret without a selection.
    void SetText(const char* text, int start, int end)
    {
        m_dlg.m_edit.SetWindowText(text);
        m_dlg.m_edit.SetSel(start, end);
    }
    CString Text()
    {
        CString t;
        m_dlg.m_edit.GetWindowText(t);
        return t;
    }
    std::vector<std::string> List()
    {
        std::vector<std::string> out;
        for (int i = 0; i < m_dlg.m_list.GetCount(); ++i) {
            CString s;
            m_dlg.m_list.GetText(i, s);
            out.emplace_back((LPCSTR)s);
        }
        return out;
    }
    CString Title()
    {
        CString t;
        m_dlg.m_title.GetWindowText(t);
        return t;
    }
    // Each meaning starts with its part of speech, followed by its terms. The entries are chosen
    // for their differences: "bright" has one meaning with an opposite, "calm" has none, and
    // "light" has three meanings of which only the adjective has an opposite.
    void UseSmallThesaurus()
    {
        const QString base = QString::fromStdString(MakeTempDir()) + "/th";
        WriteThesaurus(base, {{"bright", {"(adj)|brilliant|vivid (similar term)|dim (antonym)"}},
                              {"calm", {"(adj)|serene|placid (similar term)"}},
                              {"light", {"(adj)|pale|faint (similar term)|dark (antonym)",
                                         "(noun)|lamp|lantern (generic term)", "(verb)|ignite|kindle"}}});
        AfxSetThesaurusData(base + ".idx", base + ".dat");
    }
    // Queues the answer for the next meaning dialog; a negative item leaves the list without a
    // choice. The lambda copies its arguments because it runs after this function has returned.
    // The click normally ends the dialog, and the returned IDCANCEL matters when the click is
    // refused and the dialog is still open.
    static void AnswerMeaning(int item, int button = IDOK)
    {
        CUiSeam::QueueAction(
            [=](CSeamRequest& r) {
                auto* dlg = dynamic_cast<CSelectMeaningDlg*>(r.pDialog);
                if (dlg && item >= 0)
                    dlg->m_list.SetCurSel(item);
                CUiSeam::Click(r.pDialog, UINT(button));
                return IDCANCEL;
            },
            SeamKind::Dialog);
    }

    CEditTextDlg m_dlg;
};

TEST_F(EditTextDlgTest, SelectedWordIsTrimmedAndCounted)
{
    // The result is -1 without a selection, 0 when the trimmed selection contains a blank and 1
    // otherwise. A line break is not a blank, so "one\r\ntwo" gives 1. With lastOnly the word is
    // cut to "cat" at 9 to 12, yet the result stays 0. A selection of blanks only gives 1 with an
    // empty word at its end.
    struct Case {
        const char* text;
        int start, end;
        BOOL lastOnly;
        int result;
        const char* word;
        int wordStart, wordEnd;
    } cases[] = {
        {"I love the cat", 2, 2, FALSE, -1, "unchanged", -1, -1},
        {"a   b", 1, 4, FALSE, 1, "", 4, 4},
        {" love ", 0, 6, FALSE, 1, "love", 1, 5},
        {"love the cat", 0, 12, FALSE, 0, "love the cat", 0, 12},
        {"love the cat", 0, 12, TRUE, 0, "cat", 9, 12},
        {"one\r\ntwo", 0, 8, FALSE, 1, "one\r\ntwo", 0, 8},
        // Positions count a line break as two characters, as the text does.
        {"Dear Ann,\r\nteh cat", 11, 14, FALSE, 1, "teh", 11, 14},
    };
    for (const Case& c : cases) {
        SetText(c.text, c.start, c.end);
        // A marker value: without a selection the word must come back untouched, not emptied.
        CString word = "unchanged";
        int start = -1;
        int end = -1;
        EXPECT_EQ(CEditTextDlg::GetSelectedWord(&m_dlg.m_edit, word, c.lastOnly, &start, &end), c.result) << c.text;
        EXPECT_EQ(word, c.word) << c.text;
        if (c.result != -1) {
            EXPECT_EQ(start, c.wordStart) << c.text;
            EXPECT_EQ(end, c.wordEnd) << c.text;
        }
    }

    SetText("Dear Ann,\r\nteh cat", 11, 14);
    CEditTextDlg::ReplaceSelection(&m_dlg.m_edit, "the");
    EXPECT_EQ(Text(), "Dear Ann,\r\nthe cat");
    CString selected;
    // Replacing has to leave the new word selected, so that a following command works on it. "Dear
    // Ann," is 9 characters and the line break 2, so the word starts at 11.
    CEditTextDlg::GetSelectedWord(&m_dlg.m_edit, selected, FALSE);
    EXPECT_EQ(selected, "the");
}

TEST_F(EditTextDlgTest, RhymeReplyFillsTheListUntilTheWordsRunOut)
{
    // A reply is a count, a tab and the word asked for, then one rhyme per line. The count is an
    // upper limit: 2 stops before "mat", while 5 ends with the text after "hat". Leading blanks
    // and trailing letters around the number are tolerated, so "  3x" is 3, and the last word
    // needs no line end.
    struct Case {
        const char* reply;
        std::vector<std::string> list;
    } cases[] = {
        {"no tab here\r\nbat\r\n", {}},
        {"2\t\nbat\r\nhat\r\n", {}},
        {"2\tcat", {}},
        {"2\tcat\r\nbat\r\nhat\r\nmat\r\n", {"bat", "hat"}},
        {"5\tcat\r\nbat\r\nhat\r\n", {"bat", "hat"}},
        {"  3x\tcat\r\nbat\r\nhat\r\nmat\r\n", {"bat", "hat", "mat"}},
        // A CR without its LF takes the next character with it.
        {"2\tcat\r\nbat\rhat", {"bat", "at"}},
        {"2\tcat\r\nbat", {"bat"}},
    };
    for (const Case& c : cases) {
        // Added before each reply to show that the old list is cleared even when the reply is
        // malformed and yields nothing.
        m_dlg.m_list.AddString("old");
        m_dlg.FillRhymeList(c.reply);
        EXPECT_EQ(List(), c.list) << c.reply;
    }
}

TEST_F(EditTextDlgTest, MessagesOfTheLookUps)
{
    UseSmallThesaurus();
    // The rows follow the checks a look-up makes: no selection, more than one word, word unknown,
    // and word known but without an opposite. "zebra" and "calm" therefore give different messages
    // for antonyms.
    struct Case {
        const char* text;
        int start, end;
        void (CEditTextDlg::*command)();
        const char* message;
        const char* caption; // null: the application's title
    } cases[] = {
        {"cat", 0, 0, &CEditTextDlg::OnRhymes, "Please select a word to rhyme.", "Error"},
        {"cat", 0, 0, &CEditTextDlg::OnSynonyms, "Please highlight a word first.", "Error"},
        {"big cat", 0, 7, &CEditTextDlg::OnSynonyms, "Please select only single word.", "Error"},
        {"cat", 0, 0, &CEditTextDlg::OnAntonyms, "No word is highlighted.", "Error"},
        {"big cat", 0, 7, &CEditTextDlg::OnAntonyms, "Please select only single word.", nullptr},
        {"zebra", 0, 5, &CEditTextDlg::OnSynonyms, "No entries with meanings similar to 'zebra' were found.", nullptr},
        {"zebra", 0, 5, &CEditTextDlg::OnAntonyms, "No entries with meanings opposite to 'zebra' were found.",
         nullptr},
        {"calm", 0, 4, &CEditTextDlg::OnAntonyms, "No words with opposite meaning found.", nullptr},
    };
    for (const Case& c : cases) {
        SetText(c.text, c.start, c.end);
        m_dlg.m_list.ResetContent();
        m_dlg.m_list.AddString("kept");
        // Cleared on each pass so that LastRequest below can only find the box of this command. It
        // has to come before the answer is queued.
        CUiSeam::Reset();
        CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
        (m_dlg.*c.command)();
        const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
        ASSERT_NE(box, nullptr) << c.message;
        EXPECT_EQ(box->text, c.message);
        EXPECT_EQ(box->caption, c.caption ? CString(c.caption) : CString(AfxGetAppName())) << c.message;
        // The low four bits of a message box type hold its button set; the icon bits above them
        // are not compared.
        EXPECT_EQ(box->type & 0xF, UINT(MB_OK));
        EXPECT_EQ(Text(), c.text);
        // A refused thesaurus look-up must leave the list as it was; the rhyme command is left out
        // of this check.
        if (c.command != &CEditTextDlg::OnRhymes) {
            EXPECT_EQ(List(), std::vector<std::string>{"kept"}) << c.message;
        }
    }
}

TEST_F(EditTextDlgTest, SynonymsAndAntonymsFromTheThesaurus)
{
    UseSmallThesaurus();
    // One meaning: its words at once.
    SetText("so bright", 3, 9);
    m_dlg.OnSynonyms();
    EXPECT_EQ(List(), (std::vector<std::string>{"brilliant", "vivid"}));
    EXPECT_EQ(Title(), "Synonym for bright");
    // Works on the same selection, so the synonym look-up must have left "bright" selected.
    m_dlg.OnAntonyms();
    EXPECT_EQ(List(), (std::vector<std::string>{"dim"}));
    EXPECT_EQ(Title(), "Antonym for bright");

    // Several meanings: the meaning dialog lists each by its first term.
    SetText("light", 0, 5);
    std::vector<std::string> listed;
    // Capturing by reference is fine here, because the action runs inside the OnSynonyms call
    // below while listed is still alive.
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* dlg = dynamic_cast<CSelectMeaningDlg*>(r.pDialog);
            for (int i = 0; dlg && i < dlg->m_list.GetCount(); ++i) {
                CString s;
                dlg->m_list.GetText(i, s);
                listed.emplace_back((LPCSTR)s);
            }
            dlg->m_list.SetCurSel(1);
            CUiSeam::Click(r.pDialog, IDOK);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    m_dlg.OnSynonyms();
    ASSERT_EQ(listed.size(), 3u);
    // An entry is the first term, 72 blanks and a key made of term, part of speech and the
    // meaning's number, so the noun, second of the three, ends in "lamp.noun.2".
    EXPECT_EQ(listed[0], "pale" + std::string(72, ' ') + "pale.adj.1");
    EXPECT_EQ(listed[1], "lamp" + std::string(72, ' ') + "lamp.noun.2");
    EXPECT_EQ(List(), (std::vector<std::string>{"lamp", "lantern"}));
    EXPECT_EQ(Title(), "Synonym for light");

    // Cancel, and OK without a choice then Cancel, change nothing.
    AnswerMeaning(-1, IDCANCEL);
    m_dlg.OnSynonyms();
    // The message box appears while the dialog's action is running. Its answer can be queued first
    // because answers are matched by kind.
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            CUiSeam::Click(r.pDialog, IDOK); // no choice: refused, stays open
            return IDCANCEL;
        },
        SeamKind::Dialog);
    m_dlg.OnSynonyms();
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "No meaning selected.");
    // Still the words of the earlier "lamp" choice, so neither cancelled look-up touched the list.
    EXPECT_EQ(List(), (std::vector<std::string>{"lamp", "lantern"}));

    // Antonyms list only the meanings that have an opposite.
    listed.clear();
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* dlg = dynamic_cast<CSelectMeaningDlg*>(r.pDialog);
            // "light" has three meanings, but only the adjective has an antonym, so one entry is
            // expected. The count is stored as text to reuse the string vector.
            listed.push_back(std::to_string(dlg->m_list.GetCount()));
            dlg->m_list.SetCurSel(0);
            CUiSeam::Click(r.pDialog, IDOK);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    m_dlg.OnAntonyms();
    EXPECT_EQ(listed, std::vector<std::string>{"1"});
    EXPECT_EQ(List(), (std::vector<std::string>{"dark"}));
    // An empty queue proves that every dialog and box expected above really opened.
    EXPECT_EQ(CUiSeam::Pending(), 0);
}

TEST_F(EditTextDlgTest, CopyButtonAppendsRhymesAndReplacesOtherWords)
{
    // Nothing chosen: nothing happens.
    SetText("the cat", 4, 7);
    m_dlg.OnInsertWord();
    EXPECT_EQ(Text(), "the cat");

    m_dlg.m_list.AddString("hat");
    m_dlg.m_list.SetCurSel(0);
    // This flag decides what "<<" does: set, the word is added at the end of the text after a
    // blank; clear, it replaces the selected word.
    m_dlg.m_bRhymeList = 1;
    m_dlg.OnInsertWord(); // appended, wherever the selection is
    EXPECT_EQ(Text(), "the cat hat");

    m_dlg.m_bRhymeList = 0;
    // The selection 5 to 10 is trimmed to 6 to 9 before replacing, so both double blanks survive.
    // "hat" is still the chosen row from above.
    SetText("love  teh  cat", 5, 10); // " teh " with its blanks
    m_dlg.OnInsertWord();
    EXPECT_EQ(Text(), "love  hat  cat");
    SetText("love cat", 2, 2); // no selection: nothing inserted
    m_dlg.OnInsertWord();
    EXPECT_EQ(Text(), "love cat");
}

// Answers the next spelling dialog; records the word it showed.
void AnswerSpelling(UINT button, std::vector<std::string>* shown)
{
    // The pointer is copied into the action, so the vector must live until the dialog has been
    // answered. The word is read before the click, which can end the dialog. A null pointer
    // records nothing.
    CUiSeam::QueueAction(
        [=](CSeamRequest& r) {
            if (auto* dlg = dynamic_cast<CSpellCheckDlg*>(r.pDialog); dlg && shown)
                shown->push_back((LPCSTR)dlg->m_strWord);
            CUiSeam::Click(r.pDialog, button);
            return IDCANCEL;
        },
        SeamKind::Dialog);
}

TEST_F(EditTextDlgTest, SpellingChecksTheSelectionOrTheWholeText)
{
    // Without a selection the whole text, corrected in the box.
    SetText("I lvoe teh cat", 0, 0);
    std::vector<std::string> shown;
    // Each misspelled word opens its own dialog, so two mistakes need two answers, used in text
    // order.
    AnswerSpelling(CSpellCheckDlg::IDC_CHANGE, &shown);
    AnswerSpelling(CSpellCheckDlg::IDC_CHANGE, &shown);
    m_dlg.OnSpellCheck();
    EXPECT_EQ(Text(), "I love the cat");
    EXPECT_EQ(shown, (std::vector<std::string>{"lvoe", "teh"}));

    // A selection of 63 characters after trimming is checked as a block:
    // only its words; blanks around it stay.
    const std::string words63 = "the cat sat on the mat and the dog ran to the park with a big red";
    // The cut leaves "big r" at the end, which is exactly 63 characters.
    const std::string block = words63.substr(0, 63);
    ASSERT_EQ(block.size(), 63u);
    const std::string text = "zzqxv  teh" + block.substr(3) + "  end";
    shown.clear();
    AnswerSpelling(CSpellCheckDlg::IDC_CHANGE, &shown);
    // The selection starts after "zzqxv" and takes in two blanks, the 63 characters and two more
    // blanks, 5 to 72. As "zzqxv" lies outside it, a check of the whole text would show that word
    // first.
    SetText(text.c_str(), 5, 5 + 2 + 63 + 2);
    m_dlg.OnSpellCheck();
    EXPECT_EQ(shown, std::vector<std::string>{"teh"});
    EXPECT_EQ(Text(), ("zzqxv  the" + block.substr(3) + "  end").c_str());
    EXPECT_EQ(CUiSeam::Pending(), 0);

    // One character more checks the whole text instead.
    const std::string text64 = "zzqxv " + std::string("the") + block + "  end";
    shown.clear();
    // "zzqxv" is ignored and the next dialog is cancelled, which is enough to see where the check
    // started.
    AnswerSpelling(CSpellCheckDlg::IDC_IGNORE, &shown);
    AnswerSpelling(IDCANCEL, &shown);
    // The selection is "the" plus the block, 3 + 63 = 66 characters, and so above the limit.
    // "zzqxv" lies before it at 0 to 5 and is reported only when the whole text is checked.
    SetText(text64.c_str(), 6, 6 + 66);
    m_dlg.OnSpellCheck();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "zzqxv");
}

TEST_F(EditTextDlgTest, EnglishDataGivesMeaningsRhymesAndSpelling)
{
    // The program folder holds the rhyme dictionary the build made.
    const CString oldDir = g_strProgramDir;
    char old[512];
    GetCurrentDirectory(sizeof(old), old);
    ASSERT_TRUE(SetCurrentDirectory(AfxLinuxPathToWin(QString::fromUtf8(VM_PROGRAM_DIR))));

    // The capital letter is deliberate input: the look-up has to find the entry regardless of
    // case.
    SetText("so Happy", 3, 8);
    std::vector<std::string> listed;
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* dlg = dynamic_cast<CSelectMeaningDlg*>(r.pDialog);
            for (int i = 0; dlg && i < dlg->m_list.GetCount(); ++i) {
                CString s;
                dlg->m_list.GetText(i, s);
                // Keeps only the term in front of the blanks and drops the key behind them.
                listed.emplace_back((LPCSTR)s.Left(s.Find(' ')));
            }
            dlg->m_list.SetCurSel(0);
            CUiSeam::Click(r.pDialog, IDOK);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    m_dlg.OnSynonyms();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], "blessed");
    std::vector<std::string> words = List();
    EXPECT_NE(std::find(words.begin(), words.end(), "blissful"), words.end());

    AnswerMeaning(0);
    m_dlg.OnAntonyms();
    ASSERT_FALSE(List().empty());
    EXPECT_EQ(List().front(), "unhappy");

    SetText("a fat cat", 6, 9);
    m_dlg.OnRhymes();
    words = List();
    EXPECT_EQ(Title(), "Rhymes for 'cat'");
    EXPECT_NE(std::find(words.begin(), words.end(), "hat"), words.end());
    // The word asked for must not be offered as its own rhyme.
    EXPECT_EQ(std::find(words.begin(), words.end(), "cat"), words.end());
    EXPECT_EQ(CUiSeam::Pending(), 0);
    SetCurrentDirectory(old);
    g_strProgramDir = oldDir;
}

// A real click on a control of a shown dialog.
void ClickControl(CWnd& dialog, UINT id)
{
    CWnd* control = dialog.GetDlgItem(int(id));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(control, nullptr) << id;
    QTest::mouseClick(control->m_hWnd, Qt::LeftButton);
}

// A real click (or double click) on a row of a list box.
void ClickRow(CWnd& dialog, UINT id, int row, bool twice = false)
{
    auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(int(id))->m_hWnd);
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->count());
    // Item rectangles are in viewport coordinates, which is why the clicks go to the viewport and
    // not to the list widget.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // A double click may close the dialog and destroy the list. QPointer then becomes null, and
    // the release is sent only to a viewport that still exists and is visible.
    QPointer<QWidget> viewport = list->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    if (twice) { // the second press of a double click comes as one
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        if (viewport && viewport->isVisible())
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
}

TEST_F(EditTextDlgTest, RhymesThatFindNoDictionaryLeaveNoEarlierWordsBehind)
{
    UseSmallThesaurus();
    m_dlg.ShowWindow(SW_SHOW);
    SetText("so bright", 3, 9);
    ClickControl(m_dlg, CEditTextDlg::IDC_SYNONYM);
    // Makes sure there are earlier words in the list; without them the empty list expected later
    // would prove nothing.
    ASSERT_EQ(List(), (std::vector<std::string>{"brilliant", "vivid"}));

    // The current folder holds no rhyme dictionary: the user is told, and
    // the list under the rhyme title is empty, so "<<" has nothing to add.
    char old[512];
    GetCurrentDirectory(sizeof(old), old);
    // A new temporary folder, so no rhyme dictionary can be found in it.
    ASSERT_TRUE(SetCurrentDirectory(AfxLinuxPathToWin(QString::fromStdString(MakeTempDir()))));
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    SetText("so bright", 3, 9);
    ClickControl(m_dlg, CEditTextDlg::IDC_RHYME);
    SetCurrentDirectory(old);
    EXPECT_EQ(CUiSeam::Pending(), 0) << "the missing dictionary is reported";
    EXPECT_EQ(Title(), "Rhymes for 'bright'");
    EXPECT_EQ(List(), std::vector<std::string>{});
    // If old words were left, one is chosen here, so that "<<" would write it and the final text
    // check would fail too.
    if (m_dlg.m_list.GetCount() > 0)
        ClickRow(m_dlg, CEditTextDlg::IDC_WORDS, 0);
    ClickControl(m_dlg, CEditTextDlg::IDC_INSERT_WORD);
    EXPECT_EQ(Text(), "so bright");
}

TEST_F(EditTextDlgTest, TheSuggestionClickedIsTheOneWritten)
{
    // "frend" has several suggestions; the one clicked goes into "Change to"
    // and is written by Change, and a double click changes at once.
    struct Case {
        bool doubleClick;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        // Set anew on each pass, because the first pass has already corrected the text. The
        // selection 3 to 8 is "frend".
        SetText("my frend", 3, 8);
        std::vector<std::string> offered;
        std::string changeTo;
        CUiSeam::QueueAction(
            [&](CSeamRequest& r) {
                auto* dlg = dynamic_cast<CSpellCheckDlg*>(r.pDialog);
                if (!dlg)
                    return IDCANCEL;
                for (const CString& s : dlg->m_suggestions)
                    offered.emplace_back((LPCSTR)s);
                const auto friendAt = std::find(offered.begin(), offered.end(), "friend");
                // If "friend" came first, a click that was ignored could still give the right
                // text. The lambda returns a value and so cannot use ASSERT; it cancels, and the
                // checks after OnSpellCheck report the reason.
                if (friendAt == offered.end() || friendAt == offered.begin())
                    return IDCANCEL;
                const int row = int(friendAt - offered.begin());
                ClickRow(*dlg, CSpellCheckDlg::IDC_SUGGESTIONS, row, c.doubleClick);
                // Only a single click leaves the dialog open, so the field is read and Change is
                // pressed in that case alone. The double click has to do the replacing by itself.
                if (!c.doubleClick && dlg->m_hWnd) {
                    CString text;
                    dlg->GetDlgItemText(CSpellCheckDlg::IDC_CHANGE_TO, text);
                    changeTo = (LPCSTR)text;
                    ClickControl(*dlg, CSpellCheckDlg::IDC_CHANGE);
                }
                return IDCANCEL;
            },
            SeamKind::Dialog);
        m_dlg.OnSpellCheck();
        ASSERT_GT(offered.size(), 1u) << "several suggestions";
        ASSERT_NE(offered.front(), "friend") << "the word clicked is not the first";
        if (!c.doubleClick)
            EXPECT_EQ(changeTo, "friend");
        EXPECT_EQ(Text(), "my friend") << (c.doubleClick ? "double click" : "click, then Change");
        EXPECT_EQ(CUiSeam::Pending(), 0);
    }
}

} // namespace
