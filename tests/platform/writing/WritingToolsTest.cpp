// The three writing tools as the text editor calls them: the thesaurus on
// the system's English data and on a small thesaurus of our own, the rhyme
// look-up on a small dictionary and on the one the build makes, and the
// spelling check with its dialog answered through the seam.

#include "CControls.h"
#include "CDialog.h"
#include "CSpellCheckDlg.h"
#include "CUiSeam.h"
#include "DialogTemplate.h"
#include "MessageBox.h"
#include "RhymeLookup.h"
#include "SpellCheck.h"
#include "TestSupport.h"
#include "ThesaurusFixture.h"
#include "Thesaurus.h"
#include "WinPath.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Categories(THESHANDLE session, const char* word)
{
    std::vector<std::string> out;
    char buffer[32];
    for (short r = ThesDB_GetFirstCategory(session, word, buffer, 32); r == 1;
         r = ThesDB_GetNextCategory(session, buffer, 32))
        out.emplace_back(buffer);
    return out;
}

std::vector<std::string> Words(THESHANDLE session, const std::string& category)
{
    std::vector<std::string> out;
    char buffer[32];
    for (short r = ThesDB_GetFirstSynonym(session, category.c_str(), buffer, 32); r > 0;
         r = ThesDB_GetNextSynonym(session, buffer, 32))
        out.emplace_back(buffer);
    return out;
}

std::string Opposite(THESHANDLE session, const std::string& category)
{
    char buffer[32] = "unchanged";
    return ThesDB_GetCategoryAntonym(session, category.c_str(), buffer, 32) == 1 ? buffer : "";
}

class WritingToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
    void TearDown() override
    {
        AfxSetThesaurusData({}, {});
        AfxResetRhymeDictionary();
        CUiSeam::Reset();
    }
};

TEST_F(WritingToolsTest, EnglishThesaurusNamesEachMeaningAndItsOpposite)
{
    const THESHANDLE session = ThesDB_OpenSession();
    ASSERT_NE(ThesDB_OpenThesaurus(session, "c:\\nowhere\\Thes\\Thesdbam.cth"), 0);

    const std::vector<std::string> meanings = Categories(session, "happy");
    ASSERT_EQ(meanings.size(), 4u);
    EXPECT_EQ(meanings[0], "blessed.adj.1");
    EXPECT_EQ(meanings[2], "glad.adj.3");
    const std::vector<std::string> words = Words(session, meanings[0]);
    EXPECT_NE(std::find(words.begin(), words.end(), "blissful"), words.end());
    // The antonym is not offered as a synonym.
    EXPECT_EQ(std::find(words.begin(), words.end(), "unhappy"), words.end());

    const std::string opposite = Opposite(session, meanings[0]);
    EXPECT_EQ(opposite, "unhappy.adj.1");
    const std::vector<std::string> antonyms = Words(session, opposite);
    ASSERT_FALSE(antonyms.empty());
    EXPECT_EQ(antonyms.front(), "unhappy");
    EXPECT_EQ(Opposite(session, meanings[2]), "");

    // Looked up as typed, then in lower case.
    EXPECT_EQ(Categories(session, "Happy"), meanings);
    EXPECT_TRUE(Categories(session, "qzxwvk").empty());
    ThesDB_CloseSession(session);
    EXPECT_EQ(ThesDB_GetFirstCategory(session, "happy", nullptr, 0), 0);
}

TEST_F(WritingToolsTest, SmallThesaurusKeepsOnlyTermsTheProgramCanHold)
{
    const QString base = QString::fromStdString(MakeTempDir()) + "/small";
    const std::string longTerm(40, 'x');
    WriteThesaurus(base, {
                             {"bright", {"(adj)|ice cream cone|brilliant (similar term)|" + longTerm +
                                             "|\xE6\x97\xA5\xE6\x9C\xAC|dim (antonym)|dull (antonym)",
                                         "(adj)|" + std::string(25, 'a') + " bb|clever"}},
                             {"lonely", {"(adj)|solitary"}},
                         });
    AfxSetThesaurusData(base + ".idx", base + ".dat");
    const THESHANDLE session = ThesDB_OpenSession();
    ASSERT_NE(ThesDB_OpenThesaurus(session, ""), 0);

    const std::vector<std::string> meanings = Categories(session, "bright");
    ASSERT_EQ(meanings.size(), 2u);
    EXPECT_EQ(meanings[0], "ice-cream-cone.adj.1");
    // A first term too long for a name is shortened; a name never passes 31 bytes.
    EXPECT_EQ(meanings[1].size(), 31u);
    EXPECT_EQ(meanings[1], std::string(25, 'a') + ".adj.2");
    // The term of 40 bytes and the one without a code-page form are left out.
    EXPECT_EQ(Words(session, meanings[0]), (std::vector<std::string>{"ice cream cone", "brilliant"}));
    EXPECT_EQ(Words(session, meanings[1]), (std::vector<std::string>{std::string(25, 'a') + " bb", "clever"}));
    const std::string opposite = Opposite(session, meanings[0]);
    EXPECT_EQ(opposite, "dim.adj.1");
    EXPECT_EQ(Words(session, opposite), (std::vector<std::string>{"dim", "dull"}));

    EXPECT_EQ(Categories(session, "lonely"), (std::vector<std::string>{"solitary.adj.1"}));
    // A name given out earlier in the run still answers.
    EXPECT_EQ(Words(session, "dim.adj.1").size(), 2u);
    EXPECT_TRUE(Words(session, "unknown.adj.9").empty());
    ThesDB_CloseSession(session);
}

TEST_F(WritingToolsTest, MissingThesaurusIsReportedOnceAndFindsNothing)
{
    const QString base = QString::fromStdString(MakeTempDir()) + "/absent";
    AfxSetThesaurusData(base + ".idx", base + ".dat");
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    const THESHANDLE session = ThesDB_OpenSession();
    EXPECT_EQ(ThesDB_OpenThesaurus(session, ""), 0);
    EXPECT_EQ(ThesDB_OpenThesaurus(session, ""), 0);
    EXPECT_TRUE(Categories(session, "happy").empty());
    int boxes = 0;
    for (const CSeamRequest& r : CUiSeam::Requests()) {
        if (r.kind != SeamKind::MessageBox)
            continue;
        ++boxes;
        EXPECT_EQ(r.caption, "Error");
        EXPECT_NE(r.text.Find("absent.dat"), -1) << (LPCSTR)r.text;
    }
    EXPECT_EQ(boxes, 1);
    ThesDB_CloseSession(session);
}

std::string Rhymes(const QString& dictionary, const char* word, int size = 12000)
{
    std::string dict = (LPCSTR)AfxLinuxPathToWin(dictionary);
    std::string w = word;
    std::vector<char> reply(size_t(size), '#');
    RhymeLookup(dict.data(), w.data(), 0, 0, reply.data(), size);
    return reply.data();
}

TEST_F(WritingToolsTest, RhymeReplyCountsTheWordsThatFit)
{
    const QString path = QString::fromStdString(MakeTempDir()) + "/rhyme.dic";
    WriteTestFile(path, "VELLUMORE RHYMES 1\nae t\tbat cat hat\nuw n\tmoon soon\nae t s\tcats hats\nuw n z\tcat noons\n");

    // Alphabetical, without the word, from every rhyme it belongs to.
    EXPECT_EQ(Rhymes(path, "cat"), "3\tcat\r\nbat\r\nhat\r\nnoons\r\n");
    EXPECT_EQ(Rhymes(path, "Moon"), "1\tMoon\r\nsoon\r\n");
    EXPECT_EQ(Rhymes(path, "zebra"), "0\tzebra\r\n");
    EXPECT_EQ(Rhymes(path, ""), "0\t\r\n");
    // "2\tcat\r\n" is 7 bytes, each rhyme 5: with the zero, 18 bytes hold two.
    EXPECT_EQ(Rhymes(path, "cat", 18), "2\tcat\r\nbat\r\nhat\r\n");
    EXPECT_EQ(Rhymes(path, "cat", 17), "1\tcat\r\nbat\r\n");
    EXPECT_EQ(Rhymes(path, "cat", 4), "");
}

TEST_F(WritingToolsTest, AWordRepeatedInItsRhymeCountsOnce)
{
    // A damaged line naming one word 200000 times: each rhyme is listed
    // once, and the look-up reads the line once rather than once for each
    // time the word appears (which would not end within the test's time).
    const QString path = QString::fromStdString(MakeTempDir()) + "/rhyme.dic";
    std::string line = "ae t\t";
    for (int i = 0; i < 200000; ++i)
        line += "cat ";
    WriteTestFile(path, ("VELLUMORE RHYMES 1\n" + line + "hat bat hat\nuw n\tmoon cat moon\n").c_str());
    EXPECT_EQ(Rhymes(path, "cat"), "3\tcat\r\nbat\r\nhat\r\nmoon\r\n");
    EXPECT_EQ(Rhymes(path, "hat"), "2\that\r\nbat\r\ncat\r\n");
}

TEST_F(WritingToolsTest, DamagedOrMissingRhymeDictionaryGivesNoRhymes)
{
    const QString folder = QString::fromStdString(MakeTempDir());
    WriteTestFile(folder + "/foreign.dic", "cat hat bat\n");
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
    EXPECT_EQ(Rhymes(folder + "/foreign.dic", "cat"), "");
    EXPECT_EQ(Rhymes(folder + "/missing.dic", "cat"), "");
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption, "Error");
    EXPECT_NE(box->text.Find("missing.dic"), -1);
    EXPECT_EQ(CUiSeam::Pending(), 0);
}

TEST_F(WritingToolsTest, BuiltRhymeDictionaryRhymesCatWithHat)
{
    const std::string reply = Rhymes(QString::fromUtf8(VM_RHYME_DIC), "cat");
    ASSERT_EQ(reply.rfind("\tcat\r\n") == std::string::npos, false) << reply.substr(0, 40);
    EXPECT_NE(reply.find("\r\nhat\r\n"), std::string::npos);
    EXPECT_EQ(reply.find("\r\ncat\r\n"), std::string::npos);
    // Names drop out: only words the spelling dictionary knows in lower case.
    EXPECT_EQ(Rhymes(QString::fromUtf8(VM_RHYME_DIC), "paris").substr(0, 2), "0\t");
}

// Answers the next spelling dialog with a button; records the word it showed.
void AnswerSpelling(UINT button, std::vector<std::string>* shown = nullptr, const char* changeTo = nullptr)
{
    CUiSeam::QueueAction(
        [=](CSeamRequest& r) {
            auto* dlg = dynamic_cast<CSpellCheckDlg*>(r.pDialog);
            if (dlg && shown)
                shown->push_back((LPCSTR)dlg->m_strWord);
            if (changeTo)
                CUiSeam::Type(r.pDialog, CSpellCheckDlg::IDC_CHANGE_TO, changeTo);
            CUiSeam::Click(r.pDialog, button);
            return IDCANCEL;
        },
        SeamKind::Dialog);
}

TEST_F(WritingToolsTest, BlockCheckCorrectsWithinTheBuffer)
{
    bool known = false;
    ASSERT_TRUE(AfxSpellWord("love", known));
    EXPECT_TRUE(known);
    ASSERT_TRUE(AfxSpellWord("lvoe", known));
    EXPECT_FALSE(known);

    char buffer[64] = "I lvoe teh cat";
    std::vector<std::string> shown;
    AnswerSpelling(CSpellCheckDlg::IDC_CHANGE, &shown);
    AnswerSpelling(CSpellCheckDlg::IDC_CHANGE, &shown);
    EXPECT_EQ(SSCE_CheckBlockDlg(nullptr, buffer, 14, 64), 2);
    EXPECT_STREQ(buffer, "I love the cat");
    EXPECT_EQ(shown, (std::vector<std::string>{"lvoe", "teh"}));
    EXPECT_EQ(CUiSeam::Pending(), 0);

    // Cancel leaves the buffer as it was.
    char cancelled[64] = "teh end";
    AnswerSpelling(IDCANCEL);
    EXPECT_LT(SSCE_CheckBlockDlg(nullptr, cancelled, 7, 64), 0);
    EXPECT_STREQ(cancelled, "teh end");

    // A correction that would not fit the buffer is not taken.
    char tight[8] = "teh cat";
    AnswerSpelling(CSpellCheckDlg::IDC_CHANGE, nullptr, "theeeee");
    EXPECT_EQ(SSCE_CheckBlockDlg(nullptr, tight, 7, 8), 0);
    EXPECT_STREQ(tight, "teh cat");
    // Only the given length is checked.
    char part[64] = "good teh";
    EXPECT_EQ(SSCE_CheckBlockDlg(nullptr, part, 4, 64), 0);
    EXPECT_STREQ(part, "good");
}

const CDialogTemplate kEditTemplate{
    9301, "Text", 0, 0, 200, 100, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
    {{1024, CtlKind::EditText, "", 5, 5, 150, 60, ES_MULTILINE | ES_WANTRETURN}}};

TEST_F(WritingToolsTest, WholeTextCheckCorrectsTheBoxInPlace)
{
    AfxRegisterDialogTemplate(&kEditTemplate);
    CDialog dlg(9301);
    ASSERT_TRUE(dlg.Create(9301));
    auto* edit = dynamic_cast<CEdit*>(dlg.GetDlgItem(1024));
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("Dear Ann,\r\nteh wedding was teh best. Thx HAPPPY");

    SSCE_SetMainLexPath("c:\\nowhere\\Lex");
    SSCE_SetMainLexFiles("ssceam.tlx,ssceam1.clx");
    SSCE_SetAlwaysSuggest(1);
    const short sid = SSCE_GetSid();
    SSCE_SetOption(sid, SSCE_IGNORE_DIGITS_OPT, 1);
    SSCE_SetOption(sid, SSCE_IGNORE_CAPS_OPT, 1);

    std::vector<std::string> shown;
    // Change All takes the second "teh" without asking; Ignore leaves "Thx".
    AnswerSpelling(CSpellCheckDlg::IDC_CHANGE_ALL, &shown, "the");
    AnswerSpelling(CSpellCheckDlg::IDC_IGNORE, &shown);
    SSCE_CheckCtrlDlg(&dlg, edit, 0);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "Dear Ann,\r\nthe wedding was the best. Thx HAPPPY");
    EXPECT_EQ(shown, (std::vector<std::string>{"teh", "Thx"}));
    // The word being asked about was selected, past the line break.
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(text.Mid(start, end - start), "Thx");
    SSCE_SetOption(sid, SSCE_IGNORE_CAPS_OPT, 0);
    SSCE_SetOption(sid, SSCE_IGNORE_DIGITS_OPT, 0);
    dlg.DestroyWindow();
}

} // namespace
