// The editing view's text format commands, the font colour, Format/Font, the
// view toggles, the calendar commands, the preferences, the personal fields
// and the about box.

#include "ViewTestSupport.h"

#include "CCalendarProject.h"
#include "CClipart.h"
#include "CDC.h"
#include "CCmdUI.h"
#include "CColorPicker.h"
#include "CCommonDialogs.h"
#include "CControls.h"
#include "CHeadline.h"
#include "CNewProjectParams.h"
#include "CPersonalInfoDlg.h"
#include "CPolygon.h"
#include "CPrefsDlg.h"
#include "CProject.h"
#include "CStationeryProject.h"
#include "CText.h"
#include "CTextFieldRequest.h"
#include "CTShirtProject.h"
#include "CTipDlg.h"
#include "CPaintDC.h"
#include "CUiSeam.h"
#include "FontDialogHands.h"
#include "Profile.h"
#include "ScopedSettings.h"
#include "SystemNotifications.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <utility>

namespace {

// Chooses what Add builds. The values index kKindNames in the trace messages, so a new kind needs
// a name at the same place in that array as well as a case in Add.
enum Kind { kBoldText, kPlainText, kHeadline, kPicture, kPolygon };
const char* const kKindNames[] = {"bold text", "plain text", "headline", "picture", "polygon"};

// As a COLORREF this is 0x0022C80C, with red in the low byte. It fits a positive int, so it passes
// through the int value of ApplyFormat unchanged. Red and blue differ, so a swap of the two
// channels would show in the comparisons.
constexpr COLORREF kPick = RGB(12, 200, 34);

// Gives each test a view holding a fresh default card at a fitted zoom. Elements are put on the
// page through Add and picked through Select. Commands and their enabling then go through the
// view's own command routing, by Send and Update, so the tests cover the wiring of an id as well
// as its handler.
class FormatFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Several tests count the requests made or expect none at all, so each test has to start
        // without requests or queued answers from the one before.
        CUiSeam::Reset();
        m_view->NewDefaultCard();
        m_view->OnZoomFitTo();
        // Fetched once, for the card made above. A test that replaces the project has to ask the
        // view for the current page again, as EmptyStationeryPage does, because this pointer still
        // means the card's page.
        m_page = m_view->GetCurrentPage();
        ASSERT_NE(m_page, nullptr);
    }
    void TearDown() override
    {
        // Queued actions often capture a test's local variables by reference, and those are gone
        // by the time TearDown runs. The reset comes before the view is torn down, so that nothing
        // done there meets a leftover action.
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    // Builds one element of the kind, two units wide and one high at (1, 1), and puts it on the
    // card's page. The pointer returned is borrowed: the element stays with the page unless a test
    // removes it first. Elements added one after another lie on top of each other, which does not
    // matter here because tests select by pointer and not by position.
    CPageElement* Add(Kind kind)
    {
        CPageElement* element = nullptr;
        switch (kind) {
        case kBoldText:
        case kPlainText: {
            auto* text = new CText;
            text->SetText(kind == kBoldText ? "Bold words" : "Plain words");
            // Set for both kinds, so that the plain text has a known weight of 400 and the bold
            // one 700. The toggle checks count on exactly these two values.
            text->SetBold(kind == kBoldText);
            element = text;
            break;
        }
        case kHeadline: {
            auto* headline = new CHeadline;
            headline->SetText("Headline");
            element = headline;
            break;
        }
        case kPicture:
            element = new CClipart(CString("c:\\art\\missing.wmf"));
            break;
        case kPolygon:
            // The polygon kind is a square. It stands for the elements that have a fill but no
            // text, so AsText gives null for it.
            element = new CSquare;
            break;
        }
        element->SetFrameRect(CDoubleRect(0, 0, 2, 1));
        element->SetPosition(CDoublePoint(1, 1));
        m_page->AddElement(element);
        return element;
    }
    // Replaces the selection with the given elements, in the given order. The order matters to
    // Format/Font, whose dialog starts from the last text selected.
    void Select(std::initializer_list<CPageElement*> elements)
    {
        m_view->DeselectAll();
        for (CPageElement* element : elements)
            m_view->SelectElement(element, 4);
    }
    struct UiState {
        bool enabled;
        bool checked;
    };
    // Asks the view how a command would look in a menu or toolbar just now. Just an m_nCheck of 1
    // counts as checked; another value reads as unchecked. The answer is a copy, so a test calls
    // this again after each change.
    UiState Update(UINT id)
    {
        CCmdUI state;
        state.m_nID = id;
        m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return UiState{bool(state.m_bEnabled), state.m_nCheck == 1};
    }
    // The result of OnCmdMsg is dropped, so an id that nobody handles passes silently. A test
    // therefore has to check the effect of the command. Nothing here asks first whether the
    // command is enabled, which lets the calendar test send disabled ones.
    void Send(UINT id) { m_view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // The page as it stands once drawn: every element's device frame and
    // font height as drawing leaves them.
    void Settle() { m_view->Redraw(FALSE, nullptr); }

    CProject* m_page = nullptr;
};

// Null for pictures and polygons. A headline is a CText too, so it comes back as one and goes
// through the text checks.
CText* AsText(CPageElement* element) { return dynamic_cast<CText*>(element); }

// The archive bytes of the element alone, without its parent.
Bytes Stored(const CPageElement* element)
{
    // Works on a clone because clearing the parent of the element itself would cut it off from its
    // page. With the parent gone, two results differ just where the element differs, so they can
    // be compared before and after a command.
    std::unique_ptr<CPageElement> copy(element->Clone());
    copy->SetParent(nullptr);
    return StoreObject(copy.get());
}

// --- the format codes ---------------------------------------------------------------

struct FormatCase {
    int code;
    // The colour for code 5. The other rows pass 0: face and point size, for instance, are taken
    // from the view's members and not from here.
    int value;
    // The check of a text element after the code, given its copy from before.
    std::function<void(const CText& before, const CText& after)> text;
};

TEST_F(FormatFixture, EachCodeOnEachKindOfElement)
{
    // Codes 4 and 6 read these two members when they are applied. They are set once, ahead of the
    // loops, and hold for all fifty combinations of ten codes and five kinds.
    m_view->m_strFaceName = "Courier New";
    m_view->m_nPointSize = 31;
    const FormatCase cases[] = {
        {1, 0, [](const CText& b, const CText& a) { EXPECT_EQ(a.GetFont().lfWeight, b.GetFont().lfWeight == 700 ? 400 : 700); }},
        {2, 0, [](const CText& b, const CText& a) { EXPECT_EQ(a.GetFont().lfItalic, b.GetFont().lfItalic ? 0 : 1); }},
        {3, 0, [](const CText& b, const CText& a) { EXPECT_EQ(a.GetFont().lfUnderline, b.GetFont().lfUnderline ? 0 : 1); }},
        {4, 0, [](const CText&, const CText& a) { EXPECT_EQ(a.GetFaceName(), "Courier New"); }},
        {5, int(kPick), [](const CText&, const CText& a) {
             EXPECT_EQ(a.GetFillShading().m_clrStart, kPick);
             EXPECT_NE(a.GetFillShading().m_nKind, SHADING_NONE);
         }},
        {6, 0, [](const CText&, const CText& a) {
             EXPECT_EQ(a.GetPointSize(), 31);
         }},
        {7, 0, [](const CText& b, const CText& a) { EXPECT_EQ(a.GetShadow().m_bOn, !b.GetShadow().m_bOn); }},
        {8, 0, [](const CText& b, const CText& a) {
             // Codes 8, 9 and 10 give the horizontal alignments 0, 1 and 2. For 8 and 10 the
             // vertical alignment is compared with the copy from before, so a code that resets
             // both directions fails.
             EXPECT_EQ(a.GetHorizontalAlignment(), 0);
             EXPECT_EQ(a.GetVerticalAlignment(), b.GetVerticalAlignment());
         }},
        {9, 0, [](const CText&, const CText& a) { EXPECT_EQ(a.GetHorizontalAlignment(), 1); }},
        {10, 0, [](const CText& b, const CText& a) {
             EXPECT_EQ(a.GetHorizontalAlignment(), 2);
             EXPECT_EQ(a.GetVerticalAlignment(), b.GetVerticalAlignment());
         }},
    };
    for (const FormatCase& c : cases) {
        for (Kind kind : {kBoldText, kPlainText, kHeadline, kPicture, kPolygon}) {
            SCOPED_TRACE(::testing::Message() << "code " << c.code << " on a " << kKindNames[kind]);
            CPageElement* element = Add(kind);
            // The headline gets a fixed alignment before the copy is taken. Were the copy made
            // first, it would differ from the element for a reason that has nothing to do with the
            // code under test.
            if (kind == kHeadline)
                static_cast<CText*>(element)->SetAlignment(0, 1);
            std::unique_ptr<CPageElement> before(element->Clone());
            Select({element});
            // Add and Select come before this, so a modified flag seen afterwards is the work of
            // ApplyFormat. It is expected even where the element ignores the code: a picture given
            // code 1 keeps its bytes, yet the document counts as changed.
            m_view->ClearModified();
            m_view->ApplyFormat(c.code, c.value);
            EXPECT_TRUE(m_view->IsModified());
            // Texts and headlines go to the check of their code. Of the other elements, just code
            // 5 may change anything, and the rest must leave their stored bytes as they were.
            if (CText* text = AsText(element)) {
                c.text(*AsText(before.get()), *text);
            } else if (c.code == 5) {
                // A shape without fill turns solid in the colour.
                EXPECT_EQ(element->GetFillShading().m_clrStart, kPick);
                EXPECT_EQ(element->GetFillShading().m_nKind, before->GetFillShading().m_nKind == SHADING_NONE
                                                                 ? SHADING_SOLID
                                                                 : before->GetFillShading().m_nKind);
            } else {
                EXPECT_EQ(Stored(element), Stored(before.get()));
            }
            // The order matters: the element leaves the selection, then the page, and is deleted
            // last. Deleting it earlier would leave the view or the page with a pointer to freed
            // memory. Removing it also keeps each round to a single element.
            m_view->DeselectAll();
            m_page->RemoveElement(element);
            delete element;
        }
    }
}

TEST_F(FormatFixture, AnUnfilledShapeTurnsSolidInThePickedColour)
{
    CPageElement* square = Add(kPolygon);
    CShading none = square->GetFillShading();
    // The table test covers this branch just when a new square happens to have no fill. Here the
    // missing fill is set explicitly, so the change from none to solid is tested whatever a new
    // square starts with.
    none.m_nKind = SHADING_NONE;
    square->SetFillShading(none);
    Select({square});
    m_view->ApplyFormat(5, int(kPick));
    EXPECT_EQ(square->GetFillShading().m_nKind, SHADING_SOLID);
    EXPECT_EQ(square->GetFillShading().m_clrStart, kPick);
}

TEST_F(FormatFixture, AMixedSelectionStaysMixed)
{
    CPageElement* bold = Add(kBoldText);
    CPageElement* plain = Add(kPlainText);
    Select({bold, plain});
    // Bold flips each text by its own state and not by a common one: the text at 700 goes to 400
    // while the one at 400 goes to 700. The two never become alike, however often the command is
    // sent.
    Send(32784);
    EXPECT_EQ(AsText(bold)->GetFont().lfWeight, 400);
    EXPECT_EQ(AsText(plain)->GetFont().lfWeight, 700);
}

TEST_F(FormatFixture, OneUndoGivesBackWhatAFormatCommandChanged)
{
    CPageElement* plain = Add(kPlainText);
    CPageElement* polygon = Add(kPolygon);
    // Compared as drawn: drawing a text fits it.
    m_view->RefreshAll();
    // Taken once, before the loop, and compared after each undo. A code that is not undone fully
    // therefore fails its own round and would show in the later ones too.
    const Bytes plainBefore = Stored(plain);
    const Bytes polygonBefore = Stored(polygon);
    for (int code : {1, 5, 6}) {
        Select({plain, polygon});
        m_view->m_nPointSize = 36;
        // The two elements are changed by one call, so a single undo has to restore both. Codes 1
        // and 6 leave the polygon alone, which is why just the text is required to differ here.
        // Both pointers are used again after the undo, so it has to restore the elements in place.
        m_view->ApplyFormat(code, int(RGB(0, 128, 0)));
        EXPECT_STREQ(m_view->m_undo.m_strLabel, "Change") << code;
        EXPECT_NE(Stored(plain), plainBefore) << code;
        m_view->OnEditUndo();
        EXPECT_EQ(Stored(plain), plainBefore) << code;
        EXPECT_EQ(Stored(polygon), polygonBefore) << code;
    }
}

TEST_F(FormatFixture, AFaceRefitsWithoutForcingAndASizeWithForcing)
{
    // An auto-fitting text keeps its frame unless the fit is forced.
    auto* text = AsText(Add(kPlainText));
    text->SetAutoFit(TRUE);
    // Much larger than two words need, so a refit that really happens is bound to show. After the
    // new face the frame is still 3.5 by 2.5. After the new size, 12 points, one short line needs
    // far less, and both height and width have to shrink.
    text->SetFrameRect(CDoubleRect(0, 0, 3.5, 2.5));
    Select({text});
    m_view->m_strFaceName = "Courier New";
    m_view->ApplyFormat(4, 0);
    EXPECT_EQ(text->GetFrameRect(), CDoubleRect(0, 0, 3.5, 2.5));
    m_view->m_nPointSize = 12;
    m_view->ApplyFormat(6, 0);
    EXPECT_LT(text->GetFrameRect().Height(), 1.0);
    EXPECT_LT(text->GetFrameRect().Width(), 3.5);
}

TEST_F(FormatFixture, WithNothingSelectedAColourChangesNothingAndMarksNothing)
{
    // Making the card in SetUp may have marked the view as modified, so the flag is cleared before
    // the call whose effect is measured.
    m_view->ClearModified();
    m_view->ApplyFormat(5, int(kPick));
    EXPECT_FALSE(m_view->IsModified());
}

// --- the update handlers ------------------------------------------------------------

TEST_F(FormatFixture, UpdateTable)
{
    CPageElement* bold = Add(kBoldText);
    AsText(bold)->SetAlignment(0, 2);
    CPageElement* headline = Add(kHeadline);
    AsText(headline)->SetBold(TRUE);
    // The headline is both bold and underlined, but the table expects a check at the first command
    // alone, which is Bold. None of the eight commands reports the underline for a headline.
    AsText(headline)->SetUnderline(1);
    CPageElement* picture = Add(kPicture);
    // The enabled and checked strings of the rows have one character for each id in this order. An
    // id added or moved here needs the same change in both strings of all rows. The first is Bold
    // and the last is Format/Font.
    const UINT ids[] = {32784, 32785, 32786, 32787, 32788, 32789, 32790, 32962};
    struct Row {
        const char* name;
        std::vector<CPageElement*> selection;
        const char* enabled; // one letter per id: 1 enabled
        const char* checked;
    };
    // One text in the selection is enough to enable all eight commands, even next to a headline
    // that enables four by itself. Check marks need a single element: headline and text are both
    // bold, and still Bold is unchecked for the pair.
    const Row rows[] = {
        {"nothing", {}, "00000000", "00000000"},
        {"one bold text", {bold}, "11111111", "10001000"},
        {"one headline", {headline}, "11000011", "10000000"},
        {"headline and text", {headline, bold}, "11111111", "00000000"},
        {"a picture", {picture}, "00000000", "00000000"},
    };
    for (const Row& row : rows) {
        m_view->DeselectAll();
        for (CPageElement* element : row.selection)
            m_view->SelectElement(element, 4);
        for (size_t i = 0; i < std::size(ids); ++i) {
            SCOPED_TRACE(::testing::Message() << row.name << ", command " << ids[i]);
            const UiState state = Update(ids[i]);
            EXPECT_EQ(state.enabled, row.enabled[i] == '1');
            EXPECT_EQ(state.checked, row.checked[i] == '1');
        }
    }
}

// --- the font colour ------------------------------------------------------------------

TEST_F(FormatFixture, TheColourPopupIsCompactForNothingOrAPlainTextElseFull)
{
    CPageElement* plain = Add(kPlainText);
    CPageElement* headline = Add(kHeadline);
    CPageElement* picture = Add(kPicture);
    struct Row {
        const char* name;
        CPageElement* selected;
        bool compact;
    };
    const Row rows[] = {
        {"nothing", nullptr, true}, {"plain text", plain, true}, {"headline", headline, false}, {"picture", picture, false}};
    CRect view;
    m_view->GetWindowRect(&view);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_view->DeselectAll();
        if (row.selected)
            m_view->SelectElement(row.selected, 0);
        // Command 103 opens the popup and returns while it is still open. It is reached through a
        // static accessor of CMainView, so there is one popup for the class and not one for each
        // view.
        Send(103);
        CColorPopup* popup = CMainView::GetFontColorPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(bool(popup->m_bCompact), row.compact);
        EXPECT_EQ(popup->m_nRows, 4);
        EXPECT_EQ(popup->m_nColumns, row.compact ? 4 : 7);
        CRect rect;
        popup->GetWindowRect(&rect);
        // The sizes fit cells of 20 pixels and 6 more for the edges: four columns give 4 * 20 + 6
        // = 86 and seven give 146. Both forms have four rows, so the full one is another 20 pixels
        // higher, 106 in place of 86, and it is the form that shows the More button.
        EXPECT_EQ(rect.Width(), row.compact ? 86 : 146);
        EXPECT_EQ(rect.Height(), row.compact ? 86 : 106);
        EXPECT_EQ(bool(popup->GetMoreButton().IsWindowVisible()), !row.compact);
        // No pick: the popup goes and nothing changes.
        popup->m_bPicked = FALSE;
        CMainView::OnColorPopupClosed(popup->m_pColor);
        EXPECT_EQ(CMainView::GetFontColorPopup(), nullptr);
    }
}

TEST_F(FormatFixture, APickFillsTheSelectionAndNoPickChangesNothing)
{
    CPageElement* square = Add(kPolygon);
    CPageElement* text = Add(kPlainText);
    Select({square, text});
    // The popup colour is static in CMainView and outlives this test's view. It is put back at the
    // end, so that later tests don't start from the colour picked here.
    const COLORREF previous = CMainView::GetFontPopupColor();
    const Bytes before = Stored(square);
    Send(103);
    ASSERT_NE(CMainView::GetFontColorPopup(), nullptr);
    CMainView::GetFontColorPopup()->m_bPicked = FALSE;
    // Without a pick the colour pointer is of no interest, so null will do. The square's bytes
    // have to be the same as before the popup opened.
    CMainView::OnColorPopupClosed(nullptr);
    EXPECT_EQ(Stored(square), before);

    Send(103);
    CColorPopup* popup = CMainView::GetFontColorPopup();
    ASSERT_NE(popup, nullptr);
    // A click on the third swatch picks its colour and closes the popup.
    CRect cell;
    // Cells count from 0, so this is the third. GetWindowRect answers in screen coordinates while
    // OnLButtonDown expects a point in the popup's client area, hence the conversion in between.
    popup->GetCell(2)->GetWindowRect(&cell);
    popup->ScreenToClient(&cell);
    popup->OnLButtonDown(0, cell.CenterPoint());
    EXPECT_EQ(CMainView::GetFontColorPopup(), nullptr);
    const COLORREF picked = GetStandardColor(2);
    // The click both stores the colour for the class and applies it to the whole selection. The
    // square and the text take it in the same step.
    EXPECT_EQ(CMainView::GetFontPopupColor(), picked);
    EXPECT_EQ(square->GetFillShading().m_clrStart, picked);
    EXPECT_EQ(square->GetFillShading().m_nKind, SHADING_SOLID);
    EXPECT_EQ(AsText(text)->GetFillShading().m_clrStart, picked);
    CMainView::SetFontPopupColor(previous);
}

TEST_F(FormatFixture, AViewThatGoesTakesAnOpenPopupWithIt)
{
    Send(103);
    ASSERT_NE(CMainView::GetFontColorPopup(), nullptr);
    DestroyView();
    EXPECT_EQ(CMainView::GetFontColorPopup(), nullptr);
    // Makes a view again after the test destroyed its own, so that TearDown finds one as it does
    // after the other tests. m_page still dates from the earlier view and is not used again.
    MakeView(640, 560);
}

TEST_F(FormatFixture, TheStripAppliesTheColourItIsGiven)
{
    CPageElement* square = Add(kPolygon);
    Select({square});
    COLORREF colour = kPick;
    // The call is static and names no view. It has to find the current view and its selection by
    // itself, and the colour comes through a pointer to the caller's variable.
    CMainView::ApplyButtonColor(&colour);
    EXPECT_EQ(square->GetFillShading().m_clrStart, kPick);
}

// --- Format/Font -------------------------------------------------------------------------

TEST_F(FormatFixture, FormatFontStartsFromTheLastTextAndAppliesToAll)
{
    CText* first = AsText(Add(kPlainText));
    CText* last = AsText(Add(kBoldText));
    CPageElement* square = Add(kPolygon);
    // This text gets a face and a size of its own, so the values the dialog starts with tell which
    // text it read. The square is selected after it, which shows that the dialog looks for the
    // last text and not for the last element.
    last->SetFaceName("Times New Roman");
    last->SetFontHeight(27);
    CShading fill = last->GetFillShading();
    fill.m_clrStart = RGB(1, 2, 3);
    last->SetFillShading(fill);
    // Drawing can change a text's frame and font height. It is done before the dialog opens, so
    // that a change seen afterwards comes from the dialog.
    Settle();
    Select({first, last, square});
    EXPECT_TRUE(Update(32962).enabled);
    CFontDialog* seen = nullptr;
    QString startFace, startSize;
    DWORD flags = 0;
    // The dialog is modal, so Send does not return until it has been answered. What the test does
    // inside it must be queued beforehand. The action runs during Send, while the locals it
    // captures by reference are still alive.
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            // Kept just to prove that the dialog opened, and later compared with null alone.
            // Anything needed from the dialog, such as its flags and starting values, is copied
            // out while it is open.
            seen = static_cast<CFontDialog*>(request.pDialog);
            flags = seen->m_cf.Flags;
            FontDialogHands hands(request.pDialog);
            startFace = hands.Current("face");
            startSize = hands.Control<QComboBox>("size")->currentText();
            hands.Pick("face", QStringLiteral("Courier New"));
            hands.Pick("style", QStringLiteral("Italic"));
            hands.TypeSize("14");
            hands.Click("strikeout");
            hands.ChooseColor(4); // navy
            hands.Ok();
            // OK was pressed in the dialog itself, and its changes are expected to be applied
            // although IDCANCEL is returned here. The pressed button decides and not this value.
            // The cancel test further down does the reverse and returns IDOK after Cancel.
            return IDCANCEL;
        },
        SeamKind::FontDialog);
    const Bytes squareBefore = Stored(square);
    Send(32962);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(startFace, QStringLiteral("Times New Roman"));
    EXPECT_EQ(startSize, QStringLiteral("27"));
    EXPECT_EQ(flags, 0x141u);
    for (CText* text : {first, last}) {
        EXPECT_EQ(text->GetFaceName(), "Courier New");
        EXPECT_EQ(text->GetPointSize(), 14);
        EXPECT_EQ(text->GetFont().lfItalic, 1);
        EXPECT_EQ(text->GetFont().lfStrikeOut, 1);
        // Picking Italic in the style list settles the weight as well. The last text was bold at
        // 700 and comes down to 400, because the chosen style is italic without bold.
        EXPECT_EQ(text->GetFont().lfWeight, 400);
        EXPECT_EQ(text->GetFillShading().m_clrStart, RGB(0, 0, 128));
    }
    EXPECT_EQ(Stored(square), squareBefore);
}

// With several texts selected only what the user changed is applied: a new
// face leaves a red and a blue text red and blue, at their own sizes and
// styles. Format > Font records no undo step: the step before stays.
TEST_F(FormatFixture, FormatFontAppliesOnlyWhatWasChangedAndRecordsNoUndo)
{
    CText* red = AsText(Add(kPlainText));
    CText* blue = AsText(Add(kBoldText));
    // The two texts differ in colour, size and underline. If the dialog wrote back all it shows in
    // place of just the new face, at least one text would take over a value of the other.
    for (auto [text, colour, size] : {std::tuple{red, RGB(255, 0, 0), 18}, std::tuple{blue, RGB(0, 0, 255), 30}}) {
        CShading fill = text->GetFillShading();
        fill.m_clrStart = colour;
        text->SetFillShading(fill);
        text->SetFontHeight(size);
        text->SetUnderline(text == red);
    }
    Settle();
    Select({red, blue});
    Send(32784); // Bold: an undo step of its own
    ASSERT_EQ(m_view->m_undo.CountElements(), 2);
    // Two texts are in the Bold step, and a step recorded by Format/Font could hold two as well.
    // The count alone would not tell them apart, so the bytes of the first stored element are kept
    // for comparison.
    const Bytes undoBefore = Stored(m_view->m_undo.GetFirst());
    // Read after the Bold command, which has just turned both weights around: the red text is now
    // at 700 and the blue one at 400. Format/Font has to leave them there.
    const LONG redWeight = red->GetFont().lfWeight;
    const LONG blueWeight = blue->GetFont().lfWeight;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            FontDialogHands hands(request.pDialog);
            hands.Pick("face", QStringLiteral("Courier New"));
            hands.Ok();
            return IDCANCEL;
        },
        SeamKind::FontDialog);
    // The Bold command has marked the view as modified. Without clearing the flag here the check
    // after Format/Font would pass even if the dialog marked nothing.
    m_view->ClearModified();
    Send(32962);
    EXPECT_TRUE(m_view->IsModified());
    EXPECT_EQ(red->GetFaceName(), "Courier New");
    EXPECT_EQ(blue->GetFaceName(), "Courier New");
    EXPECT_EQ(red->GetFillShading().m_clrStart, RGB(255, 0, 0));
    EXPECT_EQ(blue->GetFillShading().m_clrStart, RGB(0, 0, 255));
    EXPECT_EQ(red->GetPointSize(), 18);
    EXPECT_EQ(blue->GetPointSize(), 30);
    EXPECT_EQ(red->GetFont().lfUnderline, 1);
    EXPECT_EQ(blue->GetFont().lfUnderline, 0);
    EXPECT_EQ(red->GetFont().lfWeight, redWeight);
    EXPECT_EQ(blue->GetFont().lfWeight, blueWeight);
    EXPECT_EQ(m_view->m_undo.CountElements(), 2);
    EXPECT_EQ(Stored(m_view->m_undo.GetFirst()), undoBefore) << "the Bold step is still the one to undo";
}

TEST_F(FormatFixture, FormatFontOkWithoutAChangeKeepsTheBytesAndCancelChangesNothing)
{
    CText* text = AsText(Add(kBoldText));
    text->SetFontHeight(18);
    CShading fill = text->GetFillShading();
    fill.m_clrStart = RGB(200, 10, 10);
    text->SetFillShading(fill);
    text->SetUnderline(1);
    // Fitting and drawing come before the bytes are taken. A refit after OK then finds the text at
    // its final size and has nothing to change.
    text->AdjustToContent(FALSE);
    Settle();
    Select({text});
    const Bytes before = Stored(text);
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            FontDialogHands(request.pDialog).Ok();
            return IDCANCEL;
        },
        SeamKind::FontDialog);
    Send(32962);
    EXPECT_EQ(Stored(text), before);
    // From here on the flag concerns the cancelled dialog alone. Whether OK without a change marks
    // the view as modified is not checked.
    m_view->ClearModified();
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            FontDialogHands hands(request.pDialog);
            hands.Pick("face", QStringLiteral("Courier New"));
            hands.Cancel();
            // The dialog was left by Cancel, so nothing may be applied although IDOK is returned
            // here.
            return IDOK;
        },
        SeamKind::FontDialog);
    // Another command id than before, with an action queued for the same kind of dialog.
    Send(32919);
    EXPECT_EQ(Stored(text), before);
    EXPECT_FALSE(m_view->IsModified());
}

// --- the view toggles ----------------------------------------------------------------

class ToggleFixture : public FormatFixture {
protected:
    // Lists the profile keys that the toggle tests write. As a member it is constructed before
    // SetUp and destroyed after TearDown, so it spans the whole test. A test that writes a further
    // key needs that key added here.
    ScopedSettings m_settings{{"Preference", "ShowBackground"},   {"Preference", "ShowNavigatorBar"},
                              {"Preference", "ShowSnapTo"},       {"Preference", "ShowMargin"},
                              {"Preference", "ShowInternalMargin"}, {"Preference", "ShowObjectOutline"},
                              {"Preference", "ShowTShirt"},       {"Settings", "ShowFieldNames"},
                              {"Preference", "SnapTo"}};
};

TEST_F(ToggleFixture, ToggleTable)
{
    struct Row {
        UINT id;
        const char* section;
        const char* key;
        int fallback;
        bool marksModified;
    };
    const Row rows[] = {
        {32917, "Preference", "ShowBackground", 1, false},   {32895, "Preference", "ShowSnapTo", 1, false},
        {32776, "Preference", "ShowMargin", 0, false},       {32897, "Preference", "ShowObjectOutline", 0, false},
        {32898, "Preference", "ShowInternalMargin", 0, false}, {32965, "Settings", "ShowFieldNames", 0, true},
    };
    // The grid command is disabled and unchecked while SnapTo is 0, whatever its own key holds.
    // Its row in the table could not pass without this.
    WriteProfileInt("Preference", "SnapTo", 1);
    // The page gets a background picture so that Background is enabled.
    auto* paper = new CClipart(CString("c:\\art\\paper.wmf"));
    m_page->SetBackgroundPicture(paper);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // A null value removes the key, so the next check sees the default built into the command.
        // The row's fallback says what that is: a background is shown unless switched off, margins
        // are hidden unless switched on.
        WriteProfileString(row.section, row.key, nullptr);
        EXPECT_EQ(Update(row.id).checked, row.fallback != 0);
        m_view->ClearModified();
        Send(row.id);
        // The default of 9 is a value no toggle writes. If the command stored nothing, 9 would
        // come back and the check would fail, where a default of 0 or 1 could hide it.
        EXPECT_EQ(GetProfileInt(row.section, row.key, 9), row.fallback ? 0u : 1u);
        EXPECT_EQ(Update(row.id).checked, row.fallback == 0);
        EXPECT_TRUE(Update(row.id).enabled);
        EXPECT_EQ(bool(m_view->IsModified()), row.marksModified);
        // A stored value other than 0 or 1 is on and becomes 0.
        WriteProfileInt(row.section, row.key, 7);
        EXPECT_TRUE(Update(row.id).checked);
        Send(row.id);
        EXPECT_EQ(GetProfileInt(row.section, row.key, 9), 0u);
    }
}

TEST_F(ToggleFixture, AToggleRedrawsThePage)
{
    WriteProfileInt("Preference", "ShowObjectOutline", 0);
    Add(kPlainText);
    // Fits the text by drawing it once. Otherwise the first picture could differ from the later
    // ones because of the fit and not because of the outline.
    Settle();
    const QImage plain = PaintClient();
    Send(32897);
    const QImage outlined = PaintClient();
    EXPECT_NE(plain, outlined);
    Send(32897);
    EXPECT_EQ(PaintClient(), plain);
}

TEST_F(ToggleFixture, TheEdgeCasesOfTheEnablingRules)
{
    // Grids stays disabled until snapping is on, whatever ShowSnapTo holds.
    WriteProfileInt("Preference", "SnapTo", 0);
    WriteProfileInt("Preference", "ShowSnapTo", 1);
    EXPECT_FALSE(Update(32895).enabled);
    EXPECT_FALSE(Update(32895).checked);
    // Background: a page without a background picture disables it.
    m_page->SetBackgroundPicture(nullptr);
    EXPECT_FALSE(Update(32917).enabled);
    // Guidelines: disabled without guides, enabled and checked with one.
    EXPECT_FALSE(Update(32775).enabled);
    m_view->m_guides.AddGuide(TRUE, 1.0);
    EXPECT_TRUE(Update(32775).enabled);
    EXPECT_TRUE(Update(32775).checked);
    Send(32775);
    // This toggle keeps its state in the guides themselves and not in the profile, so it is
    // checked there. Hiding the guides removes the check mark.
    EXPECT_EQ(m_view->m_guides.m_bVisible, 0);
    EXPECT_FALSE(Update(32775).checked);
    // The T-shirt toggle is only for T-shirt pages, and a T-shirt is one
    // page: no navigator bar.
    EXPECT_FALSE(Update(32991).enabled);
    // The view is handed the new project and takes the place of the card with it; the test does
    // not delete it. m_page is not used from here on.
    m_view->ReplaceProject(new CTShirtProject);
    EXPECT_TRUE(Update(32991).enabled);
    EXPECT_FALSE(Update(32916).enabled);
    // Without a project Background is enabled and follows its setting.
    m_view->ReplaceProject(nullptr);
    WriteProfileInt("Preference", "ShowBackground", 0);
    EXPECT_TRUE(Update(32917).enabled);
    EXPECT_FALSE(Update(32917).checked);
    EXPECT_FALSE(Update(32916).enabled);
}

TEST_F(ToggleFixture, TheNavigatorBarIsOnlyForProjectsOfSeveralPages)
{
    auto* set = new CStationeryProject;
    CNewProjectParams params;
    // The view gets the set first and the set is filled afterwards, the same order as in
    // EmptyStationeryPage.
    m_view->ReplaceProject(set);
    set->InitNewProject(&params);
    ASSERT_GE(set->GetPageCount(), 2);
    // Without a stored value the navigator bar counts as shown, so the first command switches it
    // off and stores 0.
    WriteProfileString("Preference", "ShowNavigatorBar", nullptr);
    EXPECT_TRUE(Update(32916).enabled);
    EXPECT_TRUE(Update(32916).checked);
    Send(32916);
    EXPECT_EQ(GetProfileInt("Preference", "ShowNavigatorBar", 9), 0u);
    EXPECT_FALSE(Update(32916).checked);
}

TEST_F(FormatFixture, EachCalendarCommandInsertsItsLayoutAndTheOthersAreDisabled)
{
    struct Row {
        UINT id;
        // Layout 0 is a real layout, the one for command 32944, so the test for a disabled command
        // is below 0 and not equal to 0.
        int layout; // -1: disabled
    };
    const Row rows[] = {{32941, 9},  {32942, 10}, {32943, 11}, {32944, 0},  {32945, -1}, {32946, -1},
                        {32947, 3},  {32948, -1}, {32949, -1}, {32950, 6},  {32951, 7},  {32952, -1},
                        {32955, -1}, {32956, -1}, {32957, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Inserted calendars stay on the page, so the count is taken anew for each row. The new
        // element is expected at the end, at the index that equals the old count.
        const int count = m_page->GetElementCount();
        EXPECT_EQ(Update(row.id).enabled, row.layout >= 0);
        // Sent for the disabled commands too. They must leave the page as it is even when they
        // arrive without the menu's check.
        Send(row.id);
        if (row.layout < 0) {
            EXPECT_EQ(m_page->GetElementCount(), count);
            continue;
        }
        ASSERT_EQ(m_page->GetElementCount(), count + 1);
        auto* calendar = dynamic_cast<CCalendarProject*>(m_page->GetElementAt(count));
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetLayout(), row.layout);
        EXPECT_EQ(calendar->GetHeaderColor(-1, -1), RGB(0, 127, 0));
        EXPECT_EQ(calendar->GetHolderColor(-1, -1), RGB(255, 255, 255));
    }
}

TEST_F(FormatFixture, SettingsAndDeviceChangesReopenThePrinter)
{
    // A printer context of a resolution no printer has: re-opening the
    // printer replaces it.
    const CSize real = m_view->GetDrawDCResolution();
    auto reopened = [&] { return m_view->GetDrawDCResolution() == real; };
    // The view owns its printer context: the one replaced goes here.
    auto markPrinter = [&] {
        CDC* open = m_view->GetDrawDC();
        // The old context is fetched first, replaced and then deleted. Deleting it first would
        // leave the view holding a freed context for a moment. The new one belongs to the view
        // from here on, and its resolution of 7 by 7 can be told from the real one.
        m_view->SetDrawDC(new CDC, 7, 7);
        delete open;
    };
    markPrinter();
    // Makes sure that the mark took hold. If the real resolution were 7 by 7, the later checks
    // would pass without anything having been opened again.
    ASSERT_FALSE(reopened());
    AfxBroadcastSystemChange(WM_WININICHANGE);
    EXPECT_TRUE(reopened());
    markPrinter();
    AfxBroadcastSystemChange(WM_DEVMODECHANGE);
    EXPECT_TRUE(reopened());
    // The desktop's font changing is such a change of the settings.
    markPrinter();
    QEvent fontChange(QEvent::ApplicationFontChange);
    // sendEvent delivers at once and returns when the event has been handled, so the result can be
    // checked on the next line.
    QApplication::sendEvent(qApp, &fontChange);
    EXPECT_TRUE(reopened());
    EXPECT_NE(m_view->GetDrawDC(), nullptr);
}

// --- preferences ----------------------------------------------------------------------

class PrefsFixture : public FormatFixture {
protected:
    ScopedSettings m_settings{{"Preference", "AllowSound"}, {"Preference", "SnapTo"},
                              {"Preference", "Units"},      {"Preference", "GuideSnap"},
                              {"Preference", "SnapWidth"},  {"Preference", "SnapHeight"},
                              {"Preference", "WarnMissingClipart"}, {"Preference", "DesktopColor"}};
    void SetUp() override
    {
        FormatFixture::SetUp();
        // Removes the stored values, so each preferences test starts from the built-in defaults
        // and writes just the ones it is about. A key left in place could also hide that a
        // cancelled dialog wrote something.
        for (const char* key : {"AllowSound", "SnapTo", "Units", "GuideSnap", "SnapWidth", "SnapHeight",
                                "WarnMissingClipart", "DesktopColor"})
            WriteProfileString("Preference", key, nullptr);
    }
    static CString Selected(CComboBox& list)
    {
        const int index = list.GetCurSel();
        // A combo box without a selection answers -1, which is no valid index for GetLBText. The
        // test with a step outside the list expects exactly this text.
        if (index < 0)
            return "<none>";
        CString text;
        list.GetLBText(index, text);
        return text;
    }
};

TEST_F(PrefsFixture, OkWithoutAChangeWritesBackWhatWasRead)
{
    // Snap steps are stored in sixteenths of an inch: 16 is shown as 1" and 8 as 1/2". The list
    // has sixteen entries, and the entry at index n stands for n + 1 sixteenths.
    WriteProfileInt("Preference", "GuideSnap", 30);
    WriteProfileInt("Preference", "SnapWidth", 16);
    WriteProfileInt("Preference", "SnapHeight", 8);
    WriteProfileInt("Preference", "DesktopColor", int(RGB(10, 20, 30)));
    CString width, height;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            auto* dialog = static_cast<CPrefsDlg*>(request.pDialog);
            width = Selected(dialog->m_cboSnapWidth);
            height = Selected(dialog->m_cboSnapHeight);
            EXPECT_EQ(dialog->m_cboSnapWidth.GetCount(), 16);
            EXPECT_FALSE(dialog->m_chkSound.IsWindowVisible());
            return IDOK;
        },
        SeamKind::Dialog);
    Send(32859);
    EXPECT_EQ(width, "   1\"");
    EXPECT_EQ(height, "    1/2\"");
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::Dialog)->templateId, 168u);
    EXPECT_EQ(GetProfileInt("Preference", "GuideSnap", 0), 30u);
    EXPECT_EQ(GetProfileInt("Preference", "SnapWidth", 0), 16u);
    EXPECT_EQ(GetProfileInt("Preference", "SnapHeight", 0), 8u);
    // The keys that were absent are written as well, with the defaults the dialog read: sound and
    // the clipart warning on, units and snapping 0. The default of 9 in these calls would reveal a
    // key that was not written.
    EXPECT_EQ(GetProfileInt("Preference", "AllowSound", 9), 1u);
    EXPECT_EQ(GetProfileInt("Preference", "WarnMissingClipart", 9), 1u);
    EXPECT_EQ(GetProfileInt("Preference", "DesktopColor", 0), UINT(RGB(10, 20, 30)));
    EXPECT_EQ(GetProfileInt("Preference", "Units", 9), 0u);
    EXPECT_EQ(GetProfileInt("Preference", "SnapTo", 9), 0u);

    // The defaults: 12500 comes back as 12500.
    WriteProfileString("Preference", "GuideSnap", nullptr);
    WriteProfileString("Preference", "DesktopColor", nullptr);
    CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
    Send(32859);
    EXPECT_EQ(GetProfileInt("Preference", "GuideSnap", 0), 12500u);
    // Read as a COLORREF, this is blue 255, green 127 and red 0. The missing key is filled with
    // the default colour when the dialog is closed with OK.
    EXPECT_EQ(GetProfileInt("Preference", "DesktopColor", 0), 0xFF7F00u);
}

TEST_F(PrefsFixture, CancelWritesNothingAndTheHandlesComeBack)
{
    CPageElement* square = Add(kPolygon);
    Select({square});
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            auto* dialog = static_cast<CPrefsDlg*>(request.pDialog);
            // Both controls are really changed before the cancel. A dialog opened and left
            // untouched could not show whether its changes are dropped.
            dialog->m_cboSnapWidth.SetCurSel(0);
            CUiSeam::Click(dialog, 1077);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    Send(32859);
    // Read as text with a default that is never stored, since the point is that the key does not
    // exist at all. SetUp removed it, and a stored 0 or 1 would be a failure too.
    EXPECT_EQ(GetProfileString("Preference", "SnapWidth", "absent"), "absent");
    EXPECT_EQ(GetProfileString("Preference", "SnapTo", "absent"), "absent");
    EXPECT_EQ(m_view->m_selection.CountElements(), 1);
}

TEST_F(PrefsFixture, AUnitChangeKeepsTheListPositionsAndCentimetresStoreWhatIsChosen)
{
    WriteProfileInt("Preference", "SnapWidth", 16);
    WriteProfileInt("Preference", "SnapHeight", 3);
    CString width, height;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            auto* dialog = static_cast<CPrefsDlg*>(request.pDialog);
            dialog->m_cboUnits.SetCurSel(1);
            // SetCurSel does not notify the parent when a program calls it. The change message is
            // therefore sent by hand, as it would come from a user's choice, so that the dialog
            // rewrites its step lists.
            dialog->SendMessage(WM_COMMAND, MAKELONG(1022, CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(dialog->m_cboUnits.m_hWnd));
            width = Selected(dialog->m_cboSnapWidth);
            height = Selected(dialog->m_cboSnapHeight);
            CString first;
            dialog->m_cboSnapWidth.GetLBText(0, first);
            // One sixteenth of an inch is 2.54 / 16 = 0.15875 cm, shown as 0.159. In the same way
            // 3 sixteenths become 0.476 cm and 16 become 2.540 cm. Just the labels change with the
            // unit; the selected positions stay.
            EXPECT_EQ(first, " 0.159 cm");
            // Index 7 is the eighth entry, so 8 is stored. The profile keeps sixteenths of an inch
            // even while centimetres are shown.
            dialog->m_cboSnapHeight.SetCurSel(7);
            return IDOK;
        },
        SeamKind::Dialog);
    Send(32859);
    EXPECT_EQ(width, " 2.540 cm");
    EXPECT_EQ(height, " 0.476 cm");
    EXPECT_EQ(GetProfileInt("Preference", "Units", 9), 1u);
    EXPECT_EQ(GetProfileInt("Preference", "SnapWidth", 0), 16u);
    EXPECT_EQ(GetProfileInt("Preference", "SnapHeight", 0), 8u);
    EXPECT_EQ(m_view->GetUnits(), 1);
}

TEST_F(PrefsFixture, AStepOutsideTheListIsKeptAndAStoredZeroIsReadAsOne)
{
    // The list ends at 16, so 40 selects nothing. OK then keeps the stored number, and the grid
    // uses it: 40 / 16 = 2.5. The stored 0 stays 0 as well but works as 1, which gives 1 / 16 =
    // 0.0625.
    WriteProfileInt("Preference", "SnapWidth", 40);
    WriteProfileInt("Preference", "SnapHeight", 0);
    WriteProfileInt("Preference", "SnapTo", 1);
    CString width;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            width = Selected(static_cast<CPrefsDlg*>(request.pDialog)->m_cboSnapWidth);
            return IDOK;
        },
        SeamKind::Dialog);
    Send(32859);
    EXPECT_EQ(width, "<none>");
    EXPECT_EQ(GetProfileInt("Preference", "SnapWidth", 0), 40u);
    EXPECT_EQ(GetProfileInt("Preference", "SnapHeight", 9), 0u);
    EXPECT_DOUBLE_EQ(m_view->m_ptSnapGrid.x, 2.5);
    EXPECT_DOUBLE_EQ(m_view->m_ptSnapGrid.y, 0.0625);
    EXPECT_TRUE(m_view->IsSnapToGrid());
}

TEST_F(PrefsFixture, AfterOkTheViewFollowsTheGridAndTheDesktopColour)
{
    // Snapping starts switched off and the remainder is not zero, so both have to be changed by
    // the preferences for the checks below to pass.
    m_view->m_bSnapTo = FALSE;
    m_view->m_ptSnapRemainder = POINT{3, 4};
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            auto* dialog = static_cast<CPrefsDlg*>(request.pDialog);
            CUiSeam::Click(dialog, 1077);
            // Index 1 is 2 sixteenths, or 0.125, and index 5 is 6 sixteenths, or 0.375. Different
            // steps for width and height show up a mix-up of the two.
            dialog->m_cboSnapWidth.SetCurSel(1);
            dialog->m_cboSnapHeight.SetCurSel(5);
            dialog->m_btnColor.SetColor(RGB(0, 200, 0), nullptr);
            return IDOK;
        },
        SeamKind::Dialog);
    Send(32859);
    EXPECT_TRUE(m_view->IsSnapToGrid());
    EXPECT_DOUBLE_EQ(m_view->m_ptSnapGrid.x, 0.125);
    EXPECT_DOUBLE_EQ(m_view->m_ptSnapGrid.y, 0.375);
    EXPECT_EQ(m_view->m_ptSnapRemainder.x, 0);
    EXPECT_EQ(m_view->m_ptSnapRemainder.y, 0);
    const QImage image = PaintClient();
    // The corner of the client area shows the desktop beside the page. A QImage pixel carries
    // alpha in its top byte, which is masked away, and green 200 is 0xC8.
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0x00C800u);
}

TEST_F(PrefsFixture, DefaultPutsTheDesktopColourBack)
{
    WriteProfileInt("Preference", "DesktopColor", int(RGB(1, 1, 1)));
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            auto* dialog = static_cast<CPrefsDlg*>(request.pDialog);
            EXPECT_EQ(dialog->m_btnColor.GetColor(), RGB(1, 1, 1));
            // Changes the colour in the dialog alone. It takes the IDOK below to store the default
            // in the profile.
            CUiSeam::Click(dialog, 1151);
            return IDOK;
        },
        SeamKind::Dialog);
    Send(32859);
    EXPECT_EQ(GetProfileInt("Preference", "DesktopColor", 0), 0xFF7F00u);
}

// --- personal information ------------------------------------------------------------

class PersonalFixture : public FormatFixture {
protected:
    ScopedSettings m_settings{{"Settings", "FirstTime"}, {"Temp", "YourName"},  {"Temp", "Title"},
                              {"Temp", "Phone2"},        {"Temp", "Phone1"},    {"Temp", "Message"},
                              {"Temp", "Fax"},           {"Temp", "EMail"},     {"Temp", "CompanyName"},
                              {"Temp", "Address"}};
    void SetUp() override
    {
        FormatFixture::SetUp();
        // With all the field keys gone, the dialog shows its default texts until a test stores
        // something.
        for (int n = 0; n < CPersonalInfoDlg::kFieldCount; ++n)
            WriteProfileString("Temp", CPersonalInfoDlg::FieldKey(n), nullptr);
        // The shell setting belongs to the whole program and not to the view. One test changes it,
        // so it is remembered here and put back in TearDown.
        m_newShell = AfxIsNewShell();
    }
    void TearDown() override
    {
        AfxSetNewShell(m_newShell ? 1 : 0);
        FormatFixture::TearDown();
    }
    // A stationery set whose current page holds nothing.
    CProject* EmptyStationeryPage()
    {
        auto* set = new CStationeryProject;
        CNewProjectParams params;
        m_view->ReplaceProject(set);
        set->InitNewProject(&params);
        // Asked from the view after the replacement, because m_page still means the card. A new
        // set comes with elements of its own, and these are deleted so that the tests can count
        // from zero.
        CProject* page = m_view->GetCurrentPage();
        page->DeleteAllElements();
        return page;
    }
    BOOL m_newShell = TRUE;
};

TEST_F(PersonalFixture, TheDialogShowsTheDefaultsAndOkWritesEveryKey)
{
    WriteProfileInt("Settings", "FirstTime", 1);
    CString shown;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            CWnd* dialog = request.pDialog;
            // The ids are in the order in which the expected string lists the fields, with the
            // name first although its id is the highest. They are not sorted by number.
            for (int id : {1036, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035}) {
                CString text;
                dialog->GetDlgItem(id)->GetWindowText(text);
                shown += text + "|";
            }
            return IDOK;
        },
        SeamKind::Dialog);
    CPersonalInfoDlg dialog("Temp");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::Dialog)->templateId, 146u);
    EXPECT_EQ(shown, "Name|Title|Company Name|Address|Phone 1|Phone 2|Fax|E-Mail/Internet|Message|");
    // OK also clears the mark for the first run, which was set to 1 above.
    EXPECT_EQ(GetProfileInt("Settings", "FirstTime", 9), 0u);
    EXPECT_EQ(GetProfileText("Temp", "YourName", "?"), "Name");
    EXPECT_EQ(GetProfileText("Temp", "Address", "?"), "Address");
    EXPECT_EQ(GetProfileText("Temp", "EMail", "?"), "E-Mail/Internet");
}

TEST_F(PersonalFixture, AClearedFieldStoresEmptyAndAnAddressKeepsItsLineBreaks)
{
    AfxSetNewShell(1);
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            CUiSeam::Type(request.pDialog, 1028, "");
            request.pDialog->GetDlgItem(1030)->SetWindowText("1 Mill Lane\r\nOstrel");
            // The name takes no more than 30 characters, the e-mail 80, the
            // address 120.
            for (auto [id, limit] : {std::pair{1036, 30}, std::pair{1034, 80}, std::pair{1030, 120}}) {
                auto* edit = dynamic_cast<CEdit*>(request.pDialog->GetDlgItem(id));
                EXPECT_TRUE(edit != nullptr && edit->GetLimitText() == limit) << id;
            }
            return IDOK;
        },
        SeamKind::Dialog);
    CPersonalInfoDlg dialog("Temp");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // An empty text is stored as a value of its own. If the key were removed instead, the default
    // "?" would come back.
    EXPECT_EQ(GetProfileText("Temp", "Title", "?"), "");
    EXPECT_EQ(GetProfileText("Temp", "Address", "?"), "1 Mill Lane\r\nOstrel");
    CString address;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            request.pDialog->GetDlgItem(1030)->GetWindowText(address);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    // A second dialog reads the profile afresh, so the line break has made the whole way into the
    // store and back into the edit field.
    CPersonalInfoDlg again("Temp");
    again.DoModal();
    EXPECT_EQ(address, "1 Mill Lane\r\nOstrel");
}

TEST_F(PersonalFixture, CancelWritesNothingAndHelpAsksForItsTopic)
{
    // The help of this kind of request shows the context it was asked for.
    ScopedSettings help{{"Debug", "Help"}};
    WriteProfileInt("Debug", "Help", 2);
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            CUiSeam::Type(request.pDialog, 1036, "Nobody");
            CUiSeam::Click(request.pDialog, 1155);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    CPersonalInfoDlg dialog("Temp");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(GetProfileText("Temp", "YourName", "absent"), "absent");
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    // The context is 0x20000 plus the number of the dialog template: 0x92 is 146, and 131072 + 146
    // = 131218. A new template number would change this text. Exactly 32 characters are compared,
    // which ends the comparison at the closing bracket.
    EXPECT_EQ(AfxGetMessageBoxLog()[0].text.Left(32), "help context: 0x00020092(131218)");
}

// Fills the dialog's nine fields: the named ones with their values, the
// others cleared.
SeamAction FillFields(std::map<int, const char*> values)
{
    // The map is captured by value. The action runs long after FillFields has returned, when a
    // reference to its parameter would no longer be valid.
    return [values](CSeamRequest& request) {
        for (int id : {1036, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035}) {
            auto it = values.find(id);
            request.pDialog->GetDlgItem(id)->SetWindowText(it == values.end() ? "" : it->second);
        }
        return IDOK;
    };
}

TEST_F(PersonalFixture, OnAnEmptyPageTwoFieldsAreStackedFromTheCentre)
{
    CProject* page = EmptyStationeryPage();
    EXPECT_TRUE(Update(32910).enabled);
    CUiSeam::QueueAction(FillFields({{1036, "Ann Example"}, {1030, "1 Mill Lane"}}), SeamKind::Dialog);
    Send(32910);
    // The seven cleared fields have no element on the page, so they must not create one. The two
    // new ones come in the dialog's order, the name before the address, although the address has
    // the lower id.
    ASSERT_EQ(page->GetElementCount(), 2);
    CPageElement* name = page->GetElementAt(0);
    CPageElement* address = page->GetElementAt(1);
    EXPECT_EQ(name->GetFieldKey(), "YourName");
    EXPECT_EQ(name->GetText(), "Ann Example");
    EXPECT_EQ(address->GetFieldKey(), "Address");
    const CDoublePoint centre = page->GetFrameRect().CenterPoint();
    CDoubleRect nameRect = name->GetFrameRect();
    // A frame is relative to its element's position, so the position is added to get page
    // coordinates. The name's top left corner then lies at the centre of the page, and the address
    // starts where the name ends, at the same left edge.
    nameRect.OffsetRect(name->GetPosition());
    CDoubleRect addressRect = address->GetFrameRect();
    addressRect.OffsetRect(address->GetPosition());
    EXPECT_NEAR(nameRect.left, centre.x, 1e-9);
    EXPECT_NEAR(nameRect.top, centre.y, 1e-9);
    EXPECT_NEAR(addressRect.left, nameRect.left, 1e-9);
    EXPECT_NEAR(addressRect.top, nameRect.bottom, 1e-9);
    EXPECT_TRUE(m_view->IsModified());
}

TEST_F(PersonalFixture, NinePresentFieldsGetNoNewElementsAndAClearedOneShowsItsKey)
{
    CProject* page = EmptyStationeryPage();
    std::map<int, const char*> all = {{1036, "Ann"}, {1028, "Owner"}, {1029, "Ostrel"}, {1030, "Lane"},
                                      {1031, "1"},   {1032, "2"},     {1033, "3"},      {1034, "a@b"},
                                      {1035, "Hi"}};
    CUiSeam::QueueAction(FillFields(all), SeamKind::Dialog);
    Send(32910);
    ASSERT_EQ(page->GetElementCount(), 9);
    // FillFields clears the fields missing from the map. The Title element stays on the page and
    // shows its key in double angle brackets, so the place remains visible, and the count is still
    // nine.
    all.erase(1028); // Title cleared
    CUiSeam::QueueAction(FillFields(all), SeamKind::Dialog);
    Send(32910);
    EXPECT_EQ(page->GetElementCount(), 9);
    CString key = "Title";
    CPageElement* title = page->FindElement(&FindByFieldKey, &key, TRUE);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "<<Title>>");
    key = "YourName";
    EXPECT_EQ(page->FindElement(&FindByFieldKey, &key, TRUE)->GetText(), "Ann");

    // Cancel changes nothing on the page.
    const Bytes before = StoreObject(page);
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::Dialog);
    Send(32910);
    EXPECT_EQ(StoreObject(page), before);
}

TEST_F(PersonalFixture, DisabledOnACardAndWithoutAProject)
{
    // The default card from SetUp is no place for personal fields; the stationery set in the tests
    // above is.
    EXPECT_FALSE(Update(32910).enabled);
    m_view->ReplaceProject(nullptr);
    EXPECT_FALSE(Update(32910).enabled);
}

// --- the about box --------------------------------------------------------------------

// Equal within one step per channel: the offscreen surface rounds colours.
bool SameColour(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 && std::abs(qBlue(a) - qBlue(b)) <= 1;
}

TEST_F(FormatFixture, TheAboutBoxLaysItselfOutFromThePicture)
{
    CRect window, frame, button;
    // Starts as the opposite of what is expected. If the queued action never ran, the check at the
    // end would fail and not pass by chance.
    bool tipsVisible = true;
    CString buttonText;
    QImage shot;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            auto* dialog = static_cast<CTipDlg*>(request.pDialog);
            // The dialog lives just as long as the call that shows it, so all measurements and the
            // picture are copied to locals here. Child windows give screen coordinates, which are
            // turned into the dialog's own before they are compared.
            dialog->GetWindowRect(&window);
            dialog->m_wndFrame.GetWindowRect(&frame);
            dialog->ScreenToClient(&frame);
            dialog->m_btnClose.GetWindowRect(&button);
            dialog->ScreenToClient(&button);
            dialog->m_btnClose.GetWindowText(buttonText);
            tipsVisible = dialog->m_chkTips.IsWindowVisible();
            shot = dialog->m_hWnd->grab().toImage();
            // Escape closes the box like the button.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog->m_hWnd, &escape);
            EXPECT_EQ(dialog->GetModalResult(), IDCANCEL);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    m_view->ShowAboutBox(0, 1);
    ASSERT_EQ(CUiSeam::Requests().size(), 1u);
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::Dialog)->templateId, 181u);
    EXPECT_EQ(window.Width(), 391);
    EXPECT_EQ(window.Height(), 429);
    EXPECT_EQ(frame, CRect(9, 9, 9 + 372, 9 + 371));
    EXPECT_EQ(buttonText, "&OK");
    // The button is centred in the width of 391, by whole-number division, and ends 8 pixels above
    // the lower edge.
    EXPECT_EQ(button.left, (391 - button.Width()) / 2);
    EXPECT_EQ(button.bottom, 429 - 8);
    EXPECT_FALSE(tipsVisible);
    EXPECT_EQ(GetTipLayout().PictureOrigin(), CPoint(17, 26));
    QImage picture(":/res/bitmaps/203.png");
    ASSERT_EQ(picture.size(), QSize(356, 353));
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SameColour(shot.pixel(17, 26), picture.pixel(0, 0)));
    // A second point, 355 columns and 345 rows from the first, has to match as well. This shows
    // that the picture is drawn at its own size and not stretched to the frame.
    EXPECT_TRUE(SameColour(shot.pixel(17 + 355, 26 + 345), picture.pixel(355, 345)));
    // Left of and above the origin the dialog's own background shows.
    EXPECT_FALSE(SameColour(shot.pixel(16, 26), picture.pixel(0, 0)));
    EXPECT_FALSE(SameColour(shot.pixel(17, 25), picture.pixel(0, 0)));
}

TEST_F(FormatFixture, AShowFlagOfZeroShowsNothing)
{
    // The second argument is the show flag. With 0 the call returns without making a request, so
    // no answer needs to be queued.
    m_view->ShowAboutBox(1, 0);
    EXPECT_TRUE(CUiSeam::Requests().empty());
}

TEST_F(FormatFixture, AnotherPictureShowsTheTipsBox)
{
    CRect window;
    bool tipsVisible = false;
    bool transparent = false;
    bool frameless = false;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            auto* dialog = static_cast<CTipDlg*>(request.pDialog);
            dialog->GetWindowRect(&window);
            tipsVisible = dialog->m_chkTips.IsWindowVisible();
            // The check box's text stands on the dialog's background.
            CClientDC dc(&dialog->m_chkTips);
            // The context is set to the other mode first. Finding it transparent afterwards can
            // then just be the work of OnCtlColor.
            dc.SetBkMode(OPAQUE);
            dialog->OnCtlColor(&dc, &dialog->m_chkTips, CTLCOLOR_BTN);
            transparent = dc.GetBkMode() == TRANSPARENT;
            // A thin border and no caption.
            frameless = dialog->m_hWnd->windowFlags().testFlag(Qt::FramelessWindowHint);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    // The dialog is made directly and not through ShowAboutBox, with another picture number. The
    // window size follows the picture, 539 by 421 in place of 391 by 429, and the tips check box,
    // hidden in the about box, is shown.
    CTipDlg dialog(200);
    dialog.DoModal();
    EXPECT_EQ(window.Width(), 539);
    EXPECT_EQ(window.Height(), 421);
    EXPECT_TRUE(tipsVisible);
    EXPECT_TRUE(transparent);
    EXPECT_TRUE(frameless);
}

} // namespace
