// The editing view's page commands: stepping with wrap-around, the card
// panels and their enabling rule, Go to Page through its dialog, and Remove
// Page.

#include "ViewTestSupport.h"

#include "CCmdUI.h"
#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CSignProject.h"
#include "CUiSeam.h"
#include "CWebSiteProject.h"
#include "ResourceIds.h"
#include "ScopedSettings.h"

namespace {

// The tests drive the view through its command interface: State asks the update handlers how a
// command would look on a menu, and Run sends the command itself. The project put into the view
// first decides which pages exist and so which commands are enabled. Disturb then puts the zoom
// and the undo record into a known state, the command runs, and the page index, zoom mode and undo
// record tell whether the page changed. Commands that open a dialog or message box need their
// answer queued before they are sent.
struct CommandState {
    bool enabled;
    int checked;
};

class PagesFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The seam's state is static and outlives a test, so it is reset on both sides of each
        // one; an action left in the queue would otherwise answer a later test's dialog.
        CUiSeam::Reset();
    }
    void TearDown() override
    {
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    CommandState State(UINT id)
    {
        CCmdUI state;
        state.m_nID = id;
        m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return {bool(state.m_bEnabled), state.m_nCheck};
    }
    // SendMessage returns after the handler has finished, so the effects can be checked on the
    // next line.
    void Run(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    int Current() { return m_view->GetProject()->GetCurrentPageIndex(); }
    // Zoom 150 and an undo record, which every interactive page change drops.
    void Disturb()
    {
        m_view->OnZoom150();
        m_view->m_undo.TakeSnapshot(*m_view->GetCurrentPage());
        // The kind is set by hand, so that the later check for kUndoNone means something even when
        // the page has no elements to record.
        m_view->m_undo.m_nUndoKind = kUndoChange;
    }
    void ExpectRefitWithoutUndo()
    {
        EXPECT_EQ(m_view->m_nZoomMode, kZoomFitTo);
        EXPECT_EQ(m_view->m_undo.CountElements(), 0);
        EXPECT_EQ(m_view->m_undo.m_nUndoKind, kUndoNone);
    }
    // A card of its front and inside only.
    void TwoPageCard()
    {
        auto* card = new CGreetingCardProject(0);
        m_view->ReplaceProject(card);
        CNewProjectParams params(kFoldQuarterPortrait);
        card->InitNewProject(&params);
        card->GoToPage(0);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(card->GetPageCount(), 2);
    }
    // A web site of three pages, a square on each, showing page 1.
    CWebSiteProject* ThreePageSite()
    {
        auto* site = new CWebSiteProject; // with its first page
        while (site->GetPageCount() < 3)
            site->AddPage(new CProject);
        for (int i = 0; i < 3; ++i) {
            auto* square = new CSquare;
            // Page i gets its square from x = i to i + 1, so the middle page's runs from 1 to 2.
            square->SetFrameRect(CDoubleRect(i, 0, i + 1, 1));
            site->GetPage(i)->AddElement(square);
        }
        m_view->ReplaceProject(site);
        // The middle page has one on either side, so a removal shows which neighbour takes its
        // place.
        site->GoToPage(1);
        return site;
    }
};

} // namespace

TEST_F(PagesFixture, NextAndPreviousWrapAroundACardOfFourPages)
{
    m_view->NewDefaultCard();
    ASSERT_EQ(m_view->GetProject()->GetPageCount(), 4);
    struct Case {
        int from;
        UINT command;
        int to;
    };
    // Front, inside, back and envelope are pages 0 to 3. Next from 3 comes round to 0, and
    // previous from 0 to 3. Each case starts on a page other than its target, so a command that
    // did nothing would fail.
    const Case cases[] = {
        {3, ID_NEXT_PAGE, 0}, {0, ID_PREV_PAGE, 3}, {1, ID_NEXT_PAGE, 2}, {2, ID_PREV_PAGE, 1},
        {1, ID_FIRST_PAGE, 0}, {1, ID_LAST_PAGE, 3}, {0, ID_CARD_BACK, 2}, {2, ID_CARD_ENVELOPE, 3},
        {3, ID_CARD_INSIDE, 1}, {1, ID_CARD_FRONT, 0},
    };
    for (const Case& c : cases) {
        // The last digit of the trace is the starting page and the digits before it are the
        // command's number.
        SCOPED_TRACE(c.command * 10 + c.from);
        m_view->SwitchToPage(c.from, FALSE);
        ASSERT_EQ(Current(), c.from);
        // Done after the switch, so that the refit and the dropped undo record are the command's
        // own work.
        Disturb();
        Run(c.command);
        EXPECT_EQ(Current(), c.to);
        ExpectRefitWithoutUndo();
    }
    for (UINT id : {ID_FIRST_PAGE, ID_LAST_PAGE, ID_NEXT_PAGE, ID_PREV_PAGE, ID_GOTO_PAGE, ID_ADD_PAGE})
        EXPECT_TRUE(State(id).enabled) << id;
    EXPECT_FALSE(State(ID_REMOVE_PAGE).enabled) << "a card's print projects take its panels by place";
}

TEST_F(PagesFixture, TheCardPanelsFollowThePagesTheCardHas)
{
    TwoPageCard();
    const UINT panels[] = {ID_CARD_FRONT, ID_CARD_INSIDE, ID_CARD_BACK, ID_CARD_ENVELOPE};
    struct Expect {
        bool enabled;
        int checked;
    };
    // The panel on show is checked but disabled. The inside can be chosen, while back and envelope
    // would need pages 2 and 3 of a card that ends at 1.
    const Expect onFront[] = {{false, 1}, {true, 0}, {false, 0}, {false, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(State(panels[k]).enabled, onFront[k].enabled) << k;
        EXPECT_EQ(State(panels[k]).checked, onFront[k].checked) << k;
    }
    Run(ID_CARD_INSIDE);
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(State(ID_CARD_FRONT).enabled);
    EXPECT_EQ(State(ID_CARD_FRONT).checked, 0);
    EXPECT_EQ(State(ID_CARD_INSIDE).checked, 1);

    m_view->ReplaceProject(nullptr);
    for (UINT id : panels) {
        EXPECT_FALSE(State(id).enabled);
        EXPECT_EQ(State(id).checked, 0);
    }
    for (UINT id : {ID_FIRST_PAGE, ID_LAST_PAGE, ID_NEXT_PAGE, ID_PREV_PAGE, ID_GOTO_PAGE, ID_ADD_PAGE, ID_REMOVE_PAGE})
        EXPECT_FALSE(State(id).enabled) << id;
}

TEST_F(PagesFixture, ASignOnlyBeepsAndStillShowsTheNavigatorBar)
{
    ScopedSettings keep{{"Preference", "ShowNavigatorBar"}};
    // Written as 0 first, so the 1 read back further down must come from the command.
    WriteProfileInt("Preference", "ShowNavigatorBar", 0);
    auto* sign = new CSignProject;
    m_view->ReplaceProject(sign);
    EXPECT_TRUE(State(ID_CARD_FRONT).enabled);
    // Enabled yet unchecked, the reverse of a card showing its front.
    EXPECT_EQ(State(ID_CARD_FRONT).checked, 0);
    for (UINT id : {ID_CARD_INSIDE, ID_CARD_BACK, ID_CARD_ENVELOPE, ID_NEXT_PAGE, ID_FIRST_PAGE, ID_REMOVE_PAGE})
        EXPECT_FALSE(State(id).enabled) << id;
    m_view->OnZoom150();
    // The log may hold earlier beeps, so the checks count from here.
    const size_t beeps = AfxGetMessageBeepLog().size();
    Run(ID_CARD_FRONT);
    EXPECT_EQ(AfxGetMessageBeepLog().size(), beeps + 1);
    EXPECT_EQ(m_view->m_nZoomMode, kZoom150) << "the view is left as it was";
    EXPECT_EQ(GetProfileInt("Preference", "ShowNavigatorBar", 0), 1u);
    // Called directly because the menu command is disabled for a sign.
    m_view->OnNextPage();
    EXPECT_EQ(AfxGetMessageBeepLog().size(), beeps + 2) << "the key's road beeps too";
}

TEST_F(PagesFixture, GoToPageTakesANumberInTheRangeOfThePages)
{
    m_view->NewDefaultCard();
    struct Case {
        const char* typed;
        int button;
        int page;
        const char* refusal;
    };
    // The number typed is the page index itself, counted from 0: "2" shows page 2 of pages 0 to 3.
    // "4" and "-1" lie just outside on either side, and the cancelled "3" is valid, so only the
    // button keeps page 0.
    const Case cases[] = {
        {"2", IDOK, 2, nullptr},
        {"3", IDCANCEL, 0, nullptr},
        {"4", IDOK, 0, "Please enter an integer between 0 and 3."},
        {"-1", IDOK, 0, "Please enter an integer between 0 and 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_view->SwitchToPage(0, FALSE);
        m_view->OnZoom150();
        AfxResetMessageBoxLog();
        // Queued before the command, which returns only once the dialog is done. Capturing c by
        // reference holds because the action runs within this round of the loop.
        CUiSeam::QueueAction(
            [&c](CSeamRequest& r) {
                CUiSeam::Type(r.pDialog, 1047, c.typed);
                CUiSeam::Click(r.pDialog, UINT(c.button));
                return IDCANCEL; // a refused number leaves the dialog up
            },
            SeamKind::Dialog);
        Run(ID_GOTO_PAGE);
        const CSeamRequest* dialog = CUiSeam::LastRequest(SeamKind::Dialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->templateId, 196u);
        EXPECT_EQ(dialog->caption, CString("Go to page"));
        EXPECT_EQ(Current(), c.page);
        // Only a real page change refits; a cancelled or refused number leaves 150%.
        EXPECT_EQ(m_view->m_nZoomMode, c.page != 0 ? kZoomFitTo : kZoom150);
        if (c.refusal) {
            ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
            EXPECT_EQ(std::string(LPCSTR(AfxGetMessageBoxLog()[0].text)), c.refusal);
        } else {
            EXPECT_TRUE(AfxGetMessageBoxLog().empty());
        }
    }
}

TEST_F(PagesFixture, RemovePageAsksFirstAndCancelChangesNothing)
{
    CWebSiteProject* site = ThreePageSite();
    CProject* shown = m_view->GetCurrentPage();
    // Pages are compared by pointer, since a removal shifts the indices.
    CProject* last = site->GetPage(2);
    EXPECT_TRUE(State(ID_REMOVE_PAGE).enabled);
    m_view->OnZoom150();
    m_view->ClearModified();
    AfxQueueMessageBoxAnswer(IDCANCEL);
    Run(ID_REMOVE_PAGE);
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(std::string(LPCSTR(AfxGetMessageBoxLog()[0].text)), "Are you sure you want to delete this page?");
    // The buttons and the icon occupy separate bits of the type, so each is masked out before
    // comparing.
    EXPECT_EQ(AfxGetMessageBoxLog()[0].type & MB_TYPEMASK, UINT(MB_OKCANCEL));
    EXPECT_EQ(AfxGetMessageBoxLog()[0].type & MB_ICONMASK, UINT(MB_ICONQUESTION));
    EXPECT_EQ(site->GetPageCount(), 3);
    EXPECT_EQ(m_view->GetCurrentPage(), shown);
    EXPECT_FALSE(m_view->IsModified());
    EXPECT_EQ(m_view->m_nZoomMode, kZoom150);

    // OK, with the page's square selected: the page that followed takes its place.
    m_view->m_selection.SelectOnly(static_cast<CPageElement*>(shown->GetElements().GetHead()));
    Disturb();
    AfxQueueMessageBoxAnswer(IDOK);
    Run(ID_REMOVE_PAGE);
    EXPECT_EQ(site->GetPageCount(), 2);
    EXPECT_EQ(m_view->GetCurrentPage(), last);
    // A selection still holding the square would refer to an element of a page the site no longer
    // has.
    EXPECT_EQ(m_view->m_selection.CountElements(), 0);
    EXPECT_TRUE(m_view->IsModified());
    ExpectRefitWithoutUndo();

    m_view->ClearModified();
    AfxQueueMessageBoxAnswer(IDOK);
    Run(ID_REMOVE_PAGE);
    ASSERT_EQ(site->GetPageCount(), 1);
    EXPECT_FALSE(State(ID_REMOVE_PAGE).enabled) << "the last page stays";
    AfxResetMessageBoxLog();
    // No answer is queued here: the disabled command must stop before it asks.
    Run(ID_REMOVE_PAGE);
    EXPECT_EQ(site->GetPageCount(), 1);
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
}
