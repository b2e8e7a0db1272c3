// The sentiment dialog over a template library the test writes: the verse
// file's reading, the occasions of every library sorted by their names, the
// scroll codes, the remembered occasion and the preview's front verse.

#include "CPanel1Project.h"
#include "CText.h"
#include "CTextFieldRequest.h"
#include "CSentimentDlg.h"
#include "CUiSeam.h"
#include "ProcessValues.h"
#include "ScopedSettings.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Creates missing folders and replaces an existing file completely, which the scroll test needs
// when it writes the birthday verses again. ASSERT leaves this function only; the calling test
// goes on after a failed open.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The dialog finds its templates below g_strProgramDir, a global. The fixture points it at a small
// library on disk, new for each test, and puts the old folder back afterwards.
class SentimentDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUiSeam::Reset();
        m_oldProgramDir = g_strProgramDir;
        m_root = QString::fromStdString(MakeTempDir());
        // The code under test joins paths with backslashes, so the temporary folder is stored in
        // its Windows form. The Linux form stays in m_root for writing files.
        g_strProgramDir = AfxLinuxPathToWin(m_root);
        const QString greets = m_root + "/Template/Greets";
        // Two libraries; one folder of each without a name.txt stays out.
        WriteFile(greets + "/Everyday/name.txt", "Everyday Cards\r\n");
        // The second line is there to be ignored: the occasion is listed as "Birthday" alone.
        WriteFile(greets + "/Everyday/birthday/name.txt", "Birthday\r\nFunny\r\n");
        // The verses come in pairs of lines, front then inside. The slash in the first line stands
        // for a line break. The fifth line has no partner, and the empty line after it ends the
        // reading.
        WriteFile(greets + "/Everyday/birthday/phrase.txt",
                  "Another year/another cake\r\nHave a great day\r\nYou're not old\r\nyou're vintage\r\nleft over\r\n\r\n"
                  "never read\r\nnever read\r\n");
        WriteFile(greets + "/Everyday/anniversary/name.txt", "Anniversary\n");
        // Plain LF line ends, unlike the other files, so both kinds are read.
        WriteFile(greets + "/Everyday/anniversary/phrase.txt", "Ten years\nand counting\nTo us\nalways\n");
        WriteFile(greets + "/Everyday/unnamed/phrase.txt", "x\r\ny\r\n");
        WriteFile(greets + "/Holiday/name.txt", "Holiday Cards\r\n");
        WriteFile(greets + "/Holiday/christmas/name.txt", "Christmas\r\n");
        WriteFile(greets + "/Holiday/christmas/phrase.txt", "Merry Christmas\r\nand a happy new year\r\n");
        // A name without a phrase.txt: this occasion is listed but has no verses.
        WriteFile(greets + "/Holiday/empty/name.txt", "Easter\r\n");
        // The occasion has a name, but the library folder above it has none, and that keeps
        // "Thanks" out of the list.
        WriteFile(greets + "/Nameless/thanks/name.txt", "Thanks\r\n");
        // The preview page: a front panel with its verse.
        m_page = std::make_unique<CPanel1Project>();
        m_page->SetFrameRect(CDoubleRect(0, 0, 4.25, 5.5));
        // The tests keep this pointer to see what the dialog writes into the page's front verse.
        // They never delete it and use it only while m_page lives.
        m_verse = new CText;
        m_verse->SetField("Personal", "Sentiment1", "Sentiment 1", -1);
        m_verse->SetText("Sentiment 1");
        m_verse->SetFrameRect(CDoubleRect(1, 1, 2, 2));
        m_page->AddElement(m_verse);
    }
    void TearDown() override
    {
        CUiSeam::Reset();
        g_strProgramDir = m_oldProgramDir;
    }

    // Returns the items in the order they are listed, so comparing the result checks the sorting
    // as well as the names.
    std::vector<std::string> Occasions(CSentimentDlg& dlg)
    {
        std::vector<std::string> names;
        for (int i = 0; i < dlg.m_occasions.GetCount(); ++i) {
            CString item;
            dlg.m_occasions.GetLBText(i, item);
            names.emplace_back((LPCSTR)item);
        }
        return names;
    }
    CString Control(CSentimentDlg& dlg, UINT id)
    {
        CString t;
        dlg.GetDlgItemText(int(id), t);
        return t;
    }
    // Selecting an item from code sends no change notification, so the handler is called by hand,
    // as a user's choice would do. An unknown name is reported as a failure, but the calling test
    // continues.
    void Choose(CSentimentDlg& dlg, const char* name)
    {
        for (int i = 0; i < dlg.m_occasions.GetCount(); ++i) {
            CString item;
            dlg.m_occasions.GetLBText(i, item);
            if (item == name) {
                dlg.m_occasions.SetCurSel(i);
                dlg.OnSelchangeOccasion();
                return;
            }
        }
        FAIL() << name;
    }

    ScopedSettings m_settings{{"Settings", "LastSentimentType"}};
    CString m_oldProgramDir;
    QString m_root;
    std::unique_ptr<CPanel1Project> m_page;
    CText* m_verse = nullptr;
};

TEST_F(SentimentDlgTest, VerseFileLinesEndAtTheFirstEmptyLine)
{
    const CString birthday = g_strProgramDir + "\\Template\\Greets\\Everyday\\birthday";
    const std::vector<CString> lines = ReadVerseLines(birthday);
    // This has to be an ASSERT, since the next line indexes the vector.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Another year\r\nanother cake");
    // Four lines ended by LF alone count as four, the last one included.
    EXPECT_EQ(ReadVerseLines(g_strProgramDir + "\\Template\\Greets\\Everyday\\anniversary").size(), 4u);
    // A folder without a verse file gives an empty result and no error.
    EXPECT_TRUE(ReadVerseLines(g_strProgramDir + "\\Template\\Greets\\Holiday\\empty").empty());
}

TEST_F(SentimentDlgTest, OccasionsOfEveryLibrarySortedByName)
{
    WriteProfileInt("Settings", "LastSentimentType", 0);
    CSentimentDlg dlg(m_page.get());
    // Create opens the dialog without a modal loop, so the test can call its handlers and read its
    // controls directly until DestroyWindow.
    ASSERT_TRUE(dlg.Create(CSentimentDlg::IDD));
    // Each item shows its name only; the folder stays behind it.
    EXPECT_EQ(Occasions(dlg), (std::vector<std::string>{"Anniversary", "Birthday", "Christmas", "Easter"}));

    // Item 0 shows its first verse; LF-only lines read as CR LF ones.
    EXPECT_EQ(dlg.m_nVerses, 2);
    EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_FRONT), "Ten years");
    EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_INSIDE), "and counting");
    EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_COUNTER), "Sentiment 1 of 2");

    // Five lines and an empty one: two verses, the odd line never shown.
    Choose(dlg, "Birthday");
    // "Birthday" is item 1 of the sorted list, and that index is what is stored. The default of -5
    // could not pass for it.
    EXPECT_EQ(GetProfileInt("Settings", "LastSentimentType", -5), 1u);
    // Five lines halved give two whole pairs.
    EXPECT_EQ(dlg.m_nVerses, 2);
    EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_FRONT), "Another year\r\nanother cake");
    // The preview's front verse has the text and two blanks.
    EXPECT_EQ(m_verse->GetText(), "Another year\r\nanother cake  ");

    // No verse file: the counter says so and the boxes keep their texts.
    Choose(dlg, "Easter");
    EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_COUNTER), "Sentiment 1 of 0");
    EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_FRONT), "Another year\r\nanother cake");
    dlg.DestroyWindow();
}

TEST_F(SentimentDlgTest, ScrollCodesStepThroughTheVerses)
{
    // The file is replaced before the dialog is created, which loads its verses while opening.
    // Each line carries its verse number, so the front box tells which verse is shown.
    WriteFile(m_root + "/Template/Greets/Everyday/birthday/phrase.txt",
              "f0\r\ni0\r\nf1\r\ni1\r\nf2\r\ni2\r\nf3\r\ni3\r\n");
    // Item 1 is "Birthday" in the sorted list, the occasion whose file was just written.
    WriteProfileInt("Settings", "LastSentimentType", 1);
    CSentimentDlg dlg(m_page.get());
    ASSERT_TRUE(dlg.Create(CSentimentDlg::IDD));
    ASSERT_EQ(dlg.m_nVerses, 4);
    // The steps run in order, each from the verse the one before it left. Line and page codes both
    // move by one and stop at 0 and 3; the end-scroll code changes nothing. Only the thumb codes
    // use pos: after bottom gives 3 and page up gives 2, tracking to 1 shows verse 1.
    struct Step {
        UINT code;
        UINT pos;
        int verse;
    } steps[] = {
        {SB_LINEUP, 0, 0},      {SB_LINEDOWN, 0, 1},  {SB_PAGEDOWN, 0, 2}, {SB_ENDSCROLL, 0, 2},
        {SB_BOTTOM, 0, 3},      {SB_LINEDOWN, 0, 3},  {SB_PAGEUP, 0, 2},   {SB_THUMBTRACK, 1, 1},
        {SB_THUMBPOSITION, 3, 3}, {SB_TOP, 0, 0},
    };
    for (const Step& s : steps) {
        dlg.OnHScroll(s.code, s.pos, &dlg.m_scroll);
        EXPECT_EQ(dlg.m_nVerse, s.verse) << s.code;
        EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_FRONT), ("f" + std::to_string(s.verse)).c_str()) << s.code;
        // A scroll bar does not move its own thumb, so the handler must set the position along
        // with the verse.
        EXPECT_EQ(dlg.m_scroll.GetScrollPos(), s.verse) << s.code;
    }
    EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_COUNTER), "Sentiment 1 of 4");
    dlg.DestroyWindow();
}

TEST_F(SentimentDlgTest, RememberedOccasionThatNamesNoItem)
{
    // The list has four items, so index 9 lies past its end.
    WriteProfileInt("Settings", "LastSentimentType", 9);
    {
        // The inner block ends the first dialog before the program folder is changed for the
        // second.
        CSentimentDlg dlg(m_page.get());
        ASSERT_TRUE(dlg.Create(CSentimentDlg::IDD));
        // Item 0 is shown and the setting is left alone.
        EXPECT_EQ(dlg.m_occasions.GetCurSel(), 0);
        EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_FRONT), "Ten years");
        // Falling back to item 0 is for display only; the stored 9 must survive until the user
        // makes a choice.
        EXPECT_EQ(GetProfileInt("Settings", "LastSentimentType", -5), 9u);
        dlg.DestroyWindow();
    }
    // No library at all: nothing listed, nothing read, nothing stored.
    g_strProgramDir = AfxLinuxPathToWin(QString::fromStdString(MakeTempDir()));
    CSentimentDlg dlg(m_page.get());
    ASSERT_TRUE(dlg.Create(CSentimentDlg::IDD));
    EXPECT_EQ(dlg.m_occasions.GetCount(), 0);
    EXPECT_EQ(Control(dlg, CSentimentDlg::IDC_COUNTER), "Sentiment 1 of 0");
    // With an empty list there is no selection, and the handler must not store that as the
    // remembered occasion.
    dlg.OnSelchangeOccasion();
    EXPECT_EQ(GetProfileInt("Settings", "LastSentimentType", -5), 9u);
    dlg.DestroyWindow();
}

} // namespace
