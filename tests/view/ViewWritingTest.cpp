// A card's text edited in the Edit Text dialog from the view's content
// editor: OK takes the text and refits the frame, Cancel keeps it; the card
// is marked modified either way.

#include "CEditTextDlg.h"
#include "CProject.h"
#include "CText.h"
#include "CUiSeam.h"
#include "ViewTestSupport.h"

namespace {

class ViewWritingTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        CUiSeam::Reset();
        const CString path = ScratchPath("card.crd");
        WriteBytes(LinuxPath(path), CardFileBytes());
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        m_text = new CText;
        m_text->SetFrameRect(CDoubleRect(0.5, 3, 3.5, 3.4));
        m_text->SetText("Happy day");
        m_view->GetProject()->GetCurrentPage()->AddElement(m_text);
        m_view->SetModified(FALSE);
    }
    void TearDown() override
    {
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    // Answers the Edit Text dialog: the text typed, then the button.
    static void AnswerEditor(const char* typed, UINT button, CString* shown)
    {
        CUiSeam::QueueAction(
            [=](CSeamRequest& r) {
                EXPECT_EQ(r.templateId, UINT(CEditTextDlg::IDD));
                if (shown)
                    r.pDialog->GetDlgItemText(CEditTextDlg::IDC_TEXT, *shown);
                if (typed)
                    CUiSeam::Type(r.pDialog, CEditTextDlg::IDC_TEXT, typed);
                CUiSeam::Click(r.pDialog, button);
                return IDCANCEL;
            },
            SeamKind::Dialog);
    }

    CText* m_text = nullptr;
};

TEST_F(ViewWritingTest, OkTakesTheEditedTextAndRefits)
{
    CString shown;
    const CDoubleRect before = m_text->GetFrameRect();
    AnswerEditor("Happy birthday to you\r\nand many more", IDOK, &shown);
    EXPECT_EQ(m_view->EditElementContent(m_text), 1);
    // Two lines need a taller frame than one.
    EXPECT_GT(m_text->GetFrameRect().bottom - m_text->GetFrameRect().top, before.bottom - before.top);
    EXPECT_EQ(shown, "Happy day");
    EXPECT_EQ(m_text->GetText(), "Happy birthday to you\r\nand many more");
    EXPECT_TRUE(m_view->IsModified());
    EXPECT_EQ(CUiSeam::Pending(), 0);
}

TEST_F(ViewWritingTest, CancelKeepsTheTextButMarksTheCard)
{
    const CDoubleRect before = m_text->GetFrameRect();
    AnswerEditor("Something else", IDCANCEL, nullptr);
    EXPECT_EQ(m_view->EditElementContent(m_text), 1);
    EXPECT_EQ(m_text->GetText(), "Happy day");
    EXPECT_EQ(m_text->GetFrameRect().bottom, before.bottom);
    EXPECT_TRUE(m_view->IsModified());
}

} // namespace
