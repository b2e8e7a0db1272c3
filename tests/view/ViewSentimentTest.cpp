// Insert > Sentiments on a new card, over a template library the test
// writes: the verse pair replaces the card's verses or makes new ones, a
// blank line removes one, the inside verse follows the front's format and
// the spread's shape, and Cancel leaves every byte of the card.

#include "CArchive.h"
#include "CFile.h"
#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CSentimentDlg.h"
#include "CText.h"
#include "CTextFieldRequest.h"
#include "CUiSeam.h"
#include "ProcessValues.h"
#include "ScopedSettings.h"
#include "ViewTestSupport.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>

namespace {

// Missing folders are made first, and an existing file is emptied. The file is closed when it goes
// out of scope, which writes out the bytes. A failed open ends only this helper, though the test
// is marked as failed.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The project is stored through an archive into memory, so two results are equal only if
// everything it serializes is. The archive is closed before the length is read, because it may
// still hold buffered bytes, and the file is rewound because writing left it at its end.
Bytes ProjectBytes(CProject* project)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(project);
        ar.Close();
    }
    Bytes bytes(file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// This goes over the elements directly on each page and tells a replaced verse (still 1) from an
// added one (2). A null page counts as empty.
int CountField(CProject* card, const char* key)
{
    int count = 0;
    for (int i = 0; i < card->GetPageCount(); ++i) {
        CProject* page = card->GetPage(i);
        for (int j = 0; page && j < page->GetElementCount(); ++j)
            count += CString(page->GetElementAt(j)->GetFieldKey()) == key ? 1 : 0;
    }
    return count;
}

// The key is passed by address to the match function, so the local string has to live until the
// search returns. The tests take null to mean that no element has the key.
CPageElement* Field(CProject* card, const char* key)
{
    CString field = key;
    return card->FindElement(FindByFieldKey, &field, TRUE);
}

// The fixture points the program folder at a temporary template library and answers the dialog
// through a queue. A test makes a card, queues an answer, then sends the command. That order is
// needed because the command runs the dialog before it returns.
class ViewSentimentTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        CUiSeam::Reset();
        // The old folder is kept before the global is overwritten, and TearDown puts it back so
        // that tests run later don't look in the temporary one.
        m_oldProgramDir = g_strProgramDir;
        const QString root = QString::fromStdString(MakeTempDir());
        g_strProgramDir = AfxLinuxPathToWin(root);
        WriteFile(root + "/Template/Greets/Everyday/name.txt", "Everyday\r\n");
        WriteFile(root + "/Template/Greets/Everyday/birthday/name.txt", "Birthday\r\n");
        // The lines are read in pairs, front then inside. Verse 0 is the first two lines, with the
        // slash as a line break; verse 1 is "Only the front" with an inside line that holds just a
        // space.
        WriteFile(root + "/Template/Greets/Everyday/birthday/phrase.txt",
                  "Happy birthday/to you\r\nand many more\r\nOnly the front\r\n \r\n");
        // The stored choice is set to 0 so that the dialog starts on the same occasion whatever
        // was kept before.
        WriteProfileInt("Settings", "LastSentimentType", 0);
    }
    void TearDown() override
    {
        g_strProgramDir = m_oldProgramDir;
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    void NewCard(int fold)
    {
        auto* card = new CGreetingCardProject(0);
        CNewProjectParams params(fold);
        card->InitNewProject(&params);
        card->CompleteCard();
        m_view->ReplaceProject(card);
        // The flag is cleared last, so a test that finds the card modified knows that the command
        // did it.
        m_view->SetModified(FALSE);
    }
    // Answers the sentiment dialog: the verse given, then the button.
    void AnswerVerse(int verse, UINT button)
    {
        // The action runs later, when the dialog opens, by which time this call has returned. It
        // therefore captures the verse and button by value.
        CUiSeam::QueueAction(
            [=](CSeamRequest& r) {
                auto* dlg = dynamic_cast<CSentimentDlg*>(r.pDialog);
                EXPECT_NE(dlg, nullptr);
                // Verse 0 leaves the scroll bar where the dialog put it; a higher one is reached
                // by the message a dragged thumb would send.
                if (dlg && verse > 0)
                    dlg->OnHScroll(SB_THUMBPOSITION, UINT(verse), &dlg->m_scroll);
                CUiSeam::Click(r.pDialog, button);
                // The same value is returned for either button, so in the tests that press OK it
                // is the click that applies the verse.
                return IDCANCEL;
            },
            SeamKind::Dialog);
    }

    // Members are built before SetUp runs, so this sees the setting as it was before the fixture
    // writes its own value.
    ScopedSettings m_settings{{"Settings", "LastSentimentType"}};
    CString m_oldProgramDir;
};

TEST_F(ViewSentimentTest, VersesReplaceTheCardsOwnAndFollowTheFront)
{
    NewCard(0);
    CProject* card = m_view->GetProject();
    ASSERT_EQ(CountField(card, "Sentiment1"), 1);
    auto* front = dynamic_cast<CText*>(Field(card, "Sentiment1"));
    ASSERT_NE(front, nullptr);
    // A colour is given to the front alone, so finding it on the inside verse later shows that it
    // was taken over from there.
    front->SetTextColor(RGB(0, 0, 200));

    AnswerVerse(0, IDOK);
    m_view->SendMessage(WM_COMMAND, 32997, 0);
    // An empty queue proves that the dialog really opened and took its answer.
    EXPECT_EQ(CUiSeam::Pending(), 0);
    EXPECT_EQ(CountField(card, "Sentiment1"), 1);
    EXPECT_EQ(CountField(card, "Sentiment3"), 1);
    // The front is looked up again, since the command may have put a new element in the old one's
    // place.
    front = dynamic_cast<CText*>(Field(card, "Sentiment1"));
    auto* inside = dynamic_cast<CText*>(Field(card, "Sentiment3"));
    ASSERT_NE(front, nullptr);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(front->GetText(), "Happy birthday\r\nto you");
    EXPECT_EQ(inside->GetText(), "and many more");
    EXPECT_EQ(inside->GetParent(), card->GetPage(1));
    // The inside verse takes the front's format.
    EXPECT_EQ(inside->GetFillShading().m_clrStart, RGB(0, 0, 200));
    EXPECT_TRUE(m_view->IsModified());
}

TEST_F(ViewSentimentTest, BlankLineRemovesItsVerse)
{
    NewCard(0);
    CProject* card = m_view->GetProject();
    AnswerVerse(0, IDOK);
    m_view->SendMessage(WM_COMMAND, 32997, 0);
    // The inside verse has to exist first, or its absence after the second command would prove
    // nothing.
    ASSERT_EQ(CountField(card, "Sentiment3"), 1);
    // The second verse's inside line is blank: the inside verse goes.
    AnswerVerse(1, IDOK);
    m_view->SendMessage(WM_COMMAND, 32997, 0);
    EXPECT_EQ(CountField(card, "Sentiment3"), 0);
    ASSERT_NE(Field(card, "Sentiment1"), nullptr);
    EXPECT_EQ(Field(card, "Sentiment1")->GetText(), "Only the front");
}

TEST_F(ViewSentimentTest, InsideVerseFollowsTheShapeOfTheSpread)
{
    for (int fold : {0, 1}) {
        NewCard(fold);
        CProject* card = m_view->GetProject();
        AnswerVerse(0, IDOK);
        m_view->SendMessage(WM_COMMAND, 32997, 0);
        CPageElement* inside = Field(card, "Sentiment3");
        ASSERT_NE(inside, nullptr) << fold;
        CProject* page = card->GetPage(1);
        CDoubleRect placed = page->GetFrameRect();
        // A frame is relative to its element's position. Page and verse are both shifted by theirs
        // so that their edges can be compared.
        placed.OffsetRect(page->GetPosition());
        CDoubleRect verse = inside->GetFrameRect();
        verse.OffsetRect(inside->GetPosition());
        const double midX = (placed.left + placed.right) / 2;
        const double midY = (placed.top + placed.bottom) / 2;
        // The page's measured shape decides, not the fold. For a page 5 wide and 8 high the middle
        // is 2.5, 4, so the verse starts at 4.25 and is centred on 2.5. On a wide page the quarter
        // inch goes to the right of the middle instead.
        if (placed.bottom - placed.top >= placed.right - placed.left) {
            EXPECT_NEAR(verse.top, midY + 0.25, 1e-9) << fold;
            EXPECT_NEAR((verse.left + verse.right) / 2, midX, 1e-9) << fold;
        } else {
            EXPECT_NEAR(verse.left, midX + 0.25, 1e-9) << fold;
            EXPECT_NEAR((verse.top + verse.bottom) / 2, midY, 1e-9) << fold;
        }
    }
}

TEST_F(ViewSentimentTest, CancelAndCloseBoxChangeNoByte)
{
    NewCard(0);
    CProject* card = m_view->GetProject();
    // Drawing fits a new card's texts; the card is compared as drawn.
    m_view->RefreshAll();
    const Bytes before = ProjectBytes(card);
    const double zoom = m_view->GetZoomFactor();
    // The dialog is moved to the second verse before Cancel, so there is a choice that must leave
    // no trace.
    AnswerVerse(1, IDCANCEL);
    m_view->SendMessage(WM_COMMAND, 32997, 0);
    EXPECT_EQ(ProjectBytes(card), before);
    EXPECT_FALSE(m_view->IsModified());

    // The close box gives the view its zoom back at once.
    double during = 0;
    double after = 0;
    // The locals can be captured by reference here because the command below runs the action while
    // this function is still active.
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* dlg = dynamic_cast<CSentimentDlg*>(r.pDialog);
            during = m_view->GetZoomFactor();
            EXPECT_DOUBLE_EQ(during, dlg->m_dPreviewZoom);
            dlg->OnClose();
            // The zoom is read inside the action, right after the close handler, so the handler
            // itself must have restored it and not some later step of the command.
            after = m_view->GetZoomFactor();
            return IDCANCEL;
        },
        SeamKind::Dialog);
    m_view->SendMessage(WM_COMMAND, 32997, 0);
    // Had the dialog never changed the zoom, the next check would pass without anything being
    // restored.
    EXPECT_NE(during, zoom);
    EXPECT_DOUBLE_EQ(after, zoom);
    EXPECT_EQ(ProjectBytes(card), before);
    // The occasion chosen is remembered even after Cancel.
    EXPECT_EQ(GetProfileInt("Settings", "LastSentimentType", -1), 0u);
}

TEST_F(ViewSentimentTest, WithoutProjectItOnlyBeeps)
{
    m_view->ReplaceProject(nullptr);
    // The log is cleared after the project is taken away, so the single beep counted below comes
    // from the command.
    AfxResetMessageBoxLog();
    m_view->SendMessage(WM_COMMAND, 32997, 0);
    EXPECT_EQ(AfxGetMessageBeepLog().size(), 1u);
    EXPECT_TRUE(CUiSeam::Requests().empty());
}

} // namespace
