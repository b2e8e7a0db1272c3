// The new-card wizard's dialogs on their own: the opening dialog's exit
// button, the two card type dialogs' folds and help, and the fill-in
// question.

#include "ViewTestSupport.h"

#include "CCardApp.h"
#include "CGreetingCardProject.h"
#include "CNewCardDialogs.h"
#include "CUiSeam.h"

#include <functional>
#include <memory>

namespace {

// The seam is static state shared by the whole program, so it is reset both before and after each
// test; otherwise a queued action or a recorded request could reach the next one.
class DialogsFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        CUiSeam::Reset();
    }
    void TearDown() override
    {
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    // Runs the dialog with the action on it; the dialog's result.
    template <class Dialog>
    int Run(Dialog& dialog, const std::function<void(Dialog&)>& action)
    {
        // The action must be queued before DoModal, which does not return until the dialog ends.
        // The IDCANCEL returned here does not override a result that a click has already set: the
        // tests below still get IDOK and 0.
        CUiSeam::QueueAction(
            [&](CSeamRequest& r) {
                action(*static_cast<Dialog*>(r.pDialog));
                return IDCANCEL;
            },
            SeamKind::Dialog);
        return dialog.DoModal();
    }
    static size_t HelpRequests()
    {
        size_t n = 0;
        // Counts since the last Reset, which is why a test that runs a second dialog resets the
        // seam first.
        for (const CSeamRequest& r : CUiSeam::Requests())
            n += r.kind == SeamKind::Help ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(DialogsFixture, TheOpeningDialogsExitClosesWithACardAndExitsWithout)
{
    const struct {
        bool card;
        const char* text;
        int result;
    } rows[] = {{true, "Close", IDCANCEL}, {false, "&Exit", 0}};
    for (const auto& row : rows) {
        // The view's state is set before the dialog is built, because the exit button's text and
        // result depend on whether a card is open.
        if (row.card)
            m_view->NewDefaultCard();
        else
            m_view->ReplaceProject(nullptr);
        CNewCardDlg dialog;
        CString text;
        BOOL backShown = FALSE;
        // Window text and visibility are read inside the action, while the windows exist. The
        // caption and picture names are plain members and can be read after DoModal.
        const int result = Run<CNewCardDlg>(dialog, [&](CNewCardDlg& d) {
            d.m_btnExit.GetWindowText(text);
            backShown = d.m_btnBack.IsWindowVisible();
            CUiSeam::Click(&d, 1014);
        });
        EXPECT_EQ(text, CString(row.text));
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(backShown, FALSE) << "the back button stays hidden";
        EXPECT_EQ(dialog.m_btnReadyMade.m_strCaption, CString("Choose From Ready-Made Cards"));
        EXPECT_EQ(dialog.m_btnOpen.m_strPicture, CString("OPENCARDUP"));
    }
}

TEST_F(DialogsFixture, TheCardTypeDialogsOfferTheirFoldsAndHelp)
{
    // The rack's type dialog: five folds, help context 0x2013b.
    CCardRackTypeDlg rack;
    // Starts as TRUE so that the check fails if the action never ran.
    BOOL preprintedShown = TRUE;
    EXPECT_EQ(Run<CCardRackTypeDlg>(rack,
                                    [&](CCardRackTypeDlg& d) {
                                        preprintedShown = d.m_btnPreprinted.IsWindowVisible();
                                        // Button 1155 asks for help and leaves the dialog open,
                                        // and 1213 then ends it with IDOK and the half landscape
                                        // fold.
                                        CUiSeam::Click(&d, 1155);
                                        CUiSeam::Click(&d, 1015); // nothing
                                        CUiSeam::Click(&d, 1213);
                                    }),
              IDOK);
    EXPECT_FALSE(preprintedShown);
    EXPECT_EQ(rack.m_nFold, kFoldHalfLandscape);
    // An assertion, because the next line follows the pointer to the last help request.
    ASSERT_EQ(HelpRequests(), 1u);
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::Help)->helpContext, MapHelpContext(0x2013b));

    // The construct road's: six folds, no help, and the card it makes.
    CUiSeam::Reset();
    CCardTypeDlg construct;
    EXPECT_EQ(Run<CCardTypeDlg>(construct,
                                [&](CCardTypeDlg& d) {
                                    // The same two buttons act differently here: 1155 makes no
                                    // help request, and 1015 picks the pre-printed fold and ends
                                    // the dialog.
                                    CUiSeam::Click(&d, 1155);
                                    CUiSeam::Click(&d, 1015);
                                }),
              IDOK);
    EXPECT_EQ(HelpRequests(), 0u);
    ASSERT_NE(construct.m_pCard, nullptr);
    // The dialog leaves the card it made to its caller, so the test takes ownership and deletes
    // it.
    std::unique_ptr<CGreetingCardProject> card(construct.m_pCard);
    EXPECT_EQ(card->GetFold(), kFoldPreprinted);
    EXPECT_EQ(card->GetPageCount(), 2);

    // Go Back makes nothing.
    CCardTypeDlg back;
    EXPECT_EQ(Run<CCardTypeDlg>(back, [](CCardTypeDlg& d) { CUiSeam::Click(&d, IDCANCEL); }), IDCANCEL);
    EXPECT_EQ(back.m_pCard, nullptr);
}

TEST_F(DialogsFixture, FillInBlankAsksItsQuestionAndKeepsTheAnswer)
{
    // An empty question leaves the label reading "Question"; any other text replaces it.
    const struct {
        const char* question;
        const char* shown;
    } rows[] = {{"", "Question"}, {"How old is the person?", "How old is the person?"}};
    for (const auto& row : rows) {
        CFillInBlankDlg dialog;
        dialog.m_strQuestion = row.question;
        CString shown, answer;
        CUiSeam::QueueAction(
            [&](CSeamRequest& r) {
                // Both fields are read before typing, to show that the answer starts out empty.
                r.pDialog->GetDlgItemText(1209, shown);
                r.pDialog->GetDlgItemText(1210, answer);
                CUiSeam::Type(r.pDialog, 1210, "12");
                CUiSeam::Click(r.pDialog, IDOK);
                return IDOK;
            },
            SeamKind::Dialog);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, CString(row.shown));
        EXPECT_EQ(answer, CString());
        EXPECT_EQ(dialog.m_strAnswer, CString("12"));
    }
}
