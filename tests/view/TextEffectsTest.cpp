// The Text Effects command and its property sheet, driven headless through
// the seam: which pages a selection gets, what OK copies (and Undo gives
// back), what Cancel leaves, and each page's own behaviour.

#include "../controls/ControlTestSupport.h"
#include "CCalendarPage.h"
#include "CCalendarProject.h"
#include "CCmdUI.h"
#include "CDrawContext.h"
#include "CEffectPage.h"
#include "CHeadline.h"
#include "CHeadlinePage.h"
#include "CHiddenPages.h"
#include "CObjectSheet.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CShadowPage.h"
#include "CText.h"
#include "CUiSeam.h"
#include "HeadlinePresets.h"
#include "ProcessValues.h"
#include "ScopedSettings.h"
#include "ViewTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// An element's archive record on its own (no parent).
Bytes ElementBytes(const CPageElement* element)
{
    // The parent is cleared on a clone, so the element under test stays attached to its page; the
    // clone is freed when the function returns.
    std::unique_ptr<CPageElement> copy(element->Clone());
    copy->SetParent(nullptr);
    return StoreObject(copy.get());
}

// Where two records part, for failure messages.
std::string FirstDifference(const Bytes& a, const Bytes& b)
{
    // After the loop i is the first differing byte, or the length of the shorter record if one is
    // a prefix of the other.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    // Shows at most 16 bytes from the difference on, cut at the end of the longer record. With 10
    // and 12 bytes that agree on the first 10, i is 10 and end is min(26, 12) = 12.
    const size_t end = std::min(i + 16, std::max(a.size(), b.size()));
    // Both ends are clamped to each record's own size, so the shorter one gives an empty piece
    // instead of reading past its end. In the 10 and 12 byte example, a prints nothing and b
    // prints its last two bytes.
    auto piece = [&](const Bytes& v) { return Hex(Bytes(v.begin() + std::min(i, v.size()), v.begin() + std::min(end, v.size()))); };
    return "at byte " + std::to_string(i) + ": " + piece(a) + "| " + piece(b);
}

// Picks swatch n of the popup a colour button has open, as a click would.
void PickSwatch(CColorButton& button, int n)
{
    // The page's own colour handler has to run first, as it opens the popup. The ASSERT leaves
    // only this helper: the calling test goes on and fails later at its colour check.
    CColorPopup* popup = button.GetPopup();
    ASSERT_NE(popup, nullptr);
    CRect rect;
    // The cell's rectangle comes in screen coordinates, but the mouse handler takes client
    // coordinates of the popup, hence the conversion before the centre is used.
    popup->GetCell(n)->GetWindowRect(&rect);
    popup->ScreenToClient(&rect);
    popup->OnLButtonDown(MK_LBUTTON, rect.CenterPoint());
}

// Gives each test a new card with the new shell on, and drives the modal sheet through Run. A test
// adds elements with Add, selects them with Select, then hands Run a function that works the pages
// and returns IDOK or IDCANCEL; results are checked on the elements after Run returns.
class EffectsFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The shell mode outlives a test, so the mode found here is put back in TearDown; the
        // tests themselves may switch it, as the page order test does.
        m_bNewShell = IsNewShell();
        SetNewShell(1);
        CUiSeam::Reset();
        ResetStandardColors();
        WriteProfileInt("Preference", "WarnMissingClipart", 0);
        m_view->NewDefaultCard();
        // Taken after NewDefaultCard, so that it is the page of the new card; Add puts its
        // elements there.
        m_page = m_view->GetCurrentPage();
    }
    void TearDown() override
    {
        // Undoes SetUp while the view is still there; the base fixture goes last, as it came first
        // in SetUp.
        m_view->DeselectAll();
        CUiSeam::Reset();
        SetNewShell(m_bNewShell);
        ViewFixture::TearDown();
    }
    // Placed on the page and drawn once, as every element on a shown page
    // has been (a text's first drawing settles its fitting flag).
    template <class T>
    T* Add(T* element, double left)
    {
        // The frame is set 1 wide, and the tests step their left positions by 1.5 (0.5, 2, 3.5,
        // 5), which keeps neighbours apart.
        element->SetFrameRect(CDoubleRect(0, 0, 1, 0.5));
        element->SetPosition(CDoublePoint(left, 1));
        m_page->AddElement(element);
        m_view->Redraw(FALSE, nullptr);
        return element;
    }
    void Select(std::initializer_list<CPageElement*> elements)
    {
        // Elements are added in the order given, and that order matters: with several selected,
        // the sheet edits the first one's look and OK copies it to the rest.
        m_view->DeselectAll();
        for (CPageElement* e : elements)
            m_view->m_selection.Add(e);
    }
    // Runs the command; the drive sees the sheet once it is up and answers.
    void Run(const std::function<int(CObjectSheet&)>& drive)
    {
        // Cleared on each run, so that a test calling Run in a loop compares the captions of its
        // latest sheet alone.
        m_captions.clear();
        // The answer has to be queued before the command runs, because OnTextEffects returns only
        // after the sheet has closed. What the queued function returns becomes the sheet's result.
        CUiSeam::QueueAction(
            [this, drive](CSeamRequest& r) {
                auto* sheet = dynamic_cast<CObjectSheet*>(r.pDialog);
                // The lambda returns an int, so ASSERT, which returns nothing, can't be used in
                // it. The check is an EXPECT followed by IDCANCEL, which still closes whatever
                // dialog came up.
                EXPECT_NE(sheet, nullptr);
                if (sheet == nullptr)
                    return IDCANCEL;
                EXPECT_STREQ(r.caption, "Text Effects");
                // The captions are copied while the sheet exists, so a test can compare them once
                // Run has returned.
                for (int i = 0; i < sheet->GetPageCount(); ++i)
                    m_captions.emplace_back(LPCSTR(sheet->GetPage(i)->GetCaption()));
                return drive(*sheet);
            },
            SeamKind::Dialog);
        m_view->OnTextEffects();
        // An action still pending means that no dialog appeared and the drive never ran; without
        // this check its expectations would be skipped in silence.
        EXPECT_EQ(CUiSeam::Pending(), 0) << "the sheet came up";
    }
    template <class Page>
    static Page* PageOf(CObjectSheet& sheet)
    {
        // Pages are found by type, since their index changes with the selection: Color Fill is
        // page 0 for a text but page 1 for a single headline in the new shell. The result is null
        // if the sheet has no such page.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* page = dynamic_cast<Page*>(sheet.GetPage(i)))
                return page;
        return nullptr;
    }

    BOOL m_bNewShell = TRUE;
    CProject* m_page = nullptr;
    std::vector<std::string> m_captions;
};

using Captions = std::vector<std::string>;

} // namespace

// Runs the command on seven selections and compares the captions. The extra first page needs
// exactly one element: Shape Text for a headline in the new shell, Calendar Properties for a
// calendar. Two elements get the three common pages, whatever their types and order.
TEST_F(EffectsFixture, EachSelectionGetsItsPagesInOrder)
{
    CText* text = Add(new CText, 0.5);
    CHeadline* headline = Add(new CHeadline, 2);
    CHeadline* second = Add(new CHeadline, 3.5);
    auto* calendar = Add(new CCalendarProject, 5);
    const Captions common = {"Color Fill", "Shadow", "Background"};
    struct Case {
        const char* name;
        std::vector<CPageElement*> selection;
        int newShell;
        Captions captions;
    };
    const Case cases[] = {
        {"one text", {text}, 1, common},
        {"one headline, new shell", {headline}, 1, {"Shape Text", "Color Fill", "Shadow", "Background"}},
        {"one headline, old shell", {headline}, 0, common},
        {"one calendar", {calendar}, 1, {"Calendar Properties", "Color Fill", "Shadow", "Background"}},
        {"two headlines", {headline, second}, 1, common},
        {"headline and calendar", {headline, calendar}, 1, common},
        {"calendar and headline", {calendar, headline}, 1, common},
    };
    for (const Case& c : cases) {
        // The shell mode is set before the command runs, as it decides whether a single headline
        // gets its Shape Text page.
        SetNewShell(c.newShell);
        m_view->DeselectAll();
        for (CPageElement* e : c.selection)
            m_view->m_selection.Add(e);
        Run([](CObjectSheet& sheet) {
            // The first page is in front and every page has read the clone.
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                EXPECT_NE(sheet.GetPage(i)->m_hWnd, nullptr) << i;
            // The Apply button exists on the sheet but stays hidden, so OK and Cancel are the only
            // answers the tests use.
            EXPECT_FALSE(sheet.GetDlgItem(int(ID_APPLY_NOW))->IsWindowVisible());
            // Cancelling leaves the elements as they were for the next case, which uses them
            // again.
            return IDCANCEL;
        });
        EXPECT_EQ(m_captions, c.captions) << c.name;
    }
}

// Edits all three common pages with a text and a square selected, then checks the text's new
// values, the square's whole record, the undo entry, and that restoring it gives both records back
// byte for byte.
TEST_F(EffectsFixture, OkGivesEverySelectedElementTheEditedLookAndUndoTakesItBack)
{
    CText* text = Add(new CText, 0.5);
    CSquare* square = Add(new CSquare, 2);
    CDoubleRect insets(0.1, 0.2, 0.3, 0.4);
    // Four different insets make the copy visible: the square can only end up with them if OK
    // takes the insets over from the text.
    text->SetInsets(insets);
    const Bytes textBefore = ElementBytes(text);
    const Bytes squareBefore = ElementBytes(square);
    Select({text, square});
    const COLORREF swatch5 = GetStandardColor(5);
    const COLORREF swatch3 = GetStandardColor(3);
    Run([&](CObjectSheet& sheet) {
        auto* fill = PageOf<CEffectPage>(sheet);
        auto* shadow = PageOf<CShadowPage>(sheet);
        auto* shade = PageOf<CShadePage>(sheet);
        EXPECT_TRUE(fill && shadow && shade);
        if (!fill || !shadow || !shade)
            return IDCANCEL;
        fill->OnF3();
        fill->OnStartColor();
        PickSwatch(fill->m_startColor, 5);
        // Setting the check only changes the button, so the page's handler is called by hand
        // afterwards, as a click would do.
        static_cast<CButton*>(shadow->GetDlgItem(1122))->SetCheck(1);
        shadow->OnShowShadow();
        // Position 1 makes both offsets negative, and one step up then raises the spacing to 2
        // tenths. That gives the -0.2 on both axes expected below.
        shadow->m_position.SetCurSel(1);
        shadow->OnPositionChange();
        shadow->OnVScroll(SB_LINEUP, 0, &shadow->m_spacingBar);
        // Picking a colour is enough to switch the background on, so the stored kind becomes 1
        // without a call to OnCustom.
        shade->OnColor();
        PickSwatch(shade->m_colorButton, 3);
        return IDOK;
    });
    // What the sheet copies, from the first element as edited.
    const CShading f = text->GetFillShading();
    const CShading b = text->GetBackgroundShading();
    const CShadow s = text->GetShadow();
    EXPECT_EQ(f.m_nKind, 3);
    EXPECT_EQ(f.m_clrStart, swatch5);
    EXPECT_EQ(b.m_nKind, 1);
    EXPECT_EQ(b.m_clrStart, swatch3);
    EXPECT_TRUE(s.m_bOn);
    EXPECT_DOUBLE_EQ(s.m_offset.x, -0.2);
    EXPECT_DOUBLE_EQ(s.m_offset.y, -0.2);
    // The square took the text's look and kept its own geometry and content.
    std::unique_ptr<CSquare> squareExpected;
    // The expected square is rebuilt from its bytes from before the edit and given just the four
    // properties OK should copy. Comparing whole records then also catches a property copied by
    // mistake, such as size or position.
    LoadBytes(squareBefore, [&](CArchive& ar) { squareExpected.reset(static_cast<CSquare*>(ar.ReadObject(nullptr))); });
    ASSERT_NE(squareExpected, nullptr);
    squareExpected->SetFillShading(text->GetFillShading());
    squareExpected->SetBackgroundShading(text->GetBackgroundShading());
    squareExpected->SetShadow(text->GetShadow());
    squareExpected->SetInsets(insets);
    EXPECT_EQ(ElementBytes(square), ElementBytes(squareExpected.get()));
    EXPECT_TRUE(m_view->IsModified());
    EXPECT_STREQ(m_view->m_undo.m_strLabel, "Change");
    EXPECT_EQ(m_view->m_undo.m_nUndoKind, int(kUndoChange));
    EXPECT_EQ(text->GetVerticalAlignment(), CText().GetVerticalAlignment()) << "the preview's alignment stays there";

    // Restores straight from the view's undo record, which has to hold the state of both elements,
    // not only of the first.
    RestoreTextEffects(m_view->m_undo);
    EXPECT_EQ(ElementBytes(text), textBefore);
    EXPECT_EQ(ElementBytes(square), squareBefore);
}

// Covers the parts of undo that only some element types have: a headline's shape and insets, then
// a calendar's grid and header colour.
TEST_F(EffectsFixture, UndoGivesBackTheHeadlineShapeAndTheCalendarLayout)
{
    CHeadline* first = Add(new CHeadline, 0.5);
    CHeadline* second = Add(new CHeadline, 2);
    // The presets have to be in the profile before ApplyPreset is called. Presets 4 and 9 start
    // the headlines off with different shapes, so the copy has something to change.
    WriteDefaultHeadlinePresets();
    first->ApplyPreset(4);
    second->ApplyPreset(9);
    const Bytes secondBefore = ElementBytes(second);
    Select({first, second});
    // OK without any edit still copies the first headline's shape and insets to the second, which
    // is the change undone below.
    Run([](CObjectSheet&) { return IDOK; });
    EXPECT_EQ(second->GetShapeType(), first->GetShapeType());
    EXPECT_EQ(second->GetInsets().left, first->GetInsets().left);
    RestoreTextEffects(m_view->m_undo);
    EXPECT_EQ(ElementBytes(second), secondBefore) << FirstDifference(ElementBytes(second), secondBefore);

    auto* calendar = Add(new CCalendarProject, 3.5);
    // Starts from layout 0, which is not the layout 6 picked below, so that undo has a different
    // grid to bring back.
    calendar->SetLayout(0);
    const Bytes calendarBefore = ElementBytes(calendar);
    const int rows = calendar->GetRows();
    Select({calendar});
    Run([](CObjectSheet& sheet) {
        auto* page = PageOf<CCalendarPage>(sheet);
        EXPECT_NE(page, nullptr);
        if (page == nullptr)
            return IDCANCEL;
        // Selecting an entry from code does not notify the page, so the handler is called by hand.
        page->m_type.SetCurSel(6);
        page->OnTypeChange();
        page->OnHeaderColor();
        PickSwatch(page->m_headerColor, 2);
        return IDOK;
    });
    // Entry 6 is the layout listed as "Month 1", a grid of 5 rows by 7 columns.
    EXPECT_EQ(calendar->GetRows(), 5);
    EXPECT_EQ(calendar->GetColumns(), 7);
    EXPECT_EQ(calendar->GetHeaderMode(), 3);
    EXPECT_EQ(calendar->GetHeaderColor(-1, -1), GetStandardColor(2));
    RestoreTextEffects(m_view->m_undo);
    EXPECT_EQ(calendar->GetRows(), rows);
    EXPECT_EQ(ElementBytes(calendar), calendarBefore);
}

// Edits three pages and cancels. The edits go to the sheet's own copy, so the records, the undo
// label and the modified flag must all stay as they were.
TEST_F(EffectsFixture, CancelChangesNoBytesNoUndoAndNoModifiedFlag)
{
    CText* text = Add(new CText, 0.5);
    CHeadline* headline = Add(new CHeadline, 2);
    const Bytes textBefore = ElementBytes(text);
    const Bytes headlineBefore = ElementBytes(headline);
    // A marker label: if Cancel recorded an undo step, "Move" would be replaced by "Change". The
    // modified flag is cleared for the same reason, so that a TRUE at the end can only come from
    // the sheet.
    m_view->m_undo.m_strLabel = "Move";
    m_view->ClearModified();
    Select({headline});
    Run([](CObjectSheet& sheet) {
        if (auto* shape = PageOf<CHeadlinePage>(sheet)) {
            shape->m_styles.SetCurSel(2);
            shape->OnStyleChange();
        }
        PageOf<CEffectPage>(sheet)->OnF4();
        PageOf<CShadePage>(sheet)->OnCustom();
        return IDCANCEL;
    });
    EXPECT_EQ(ElementBytes(headline), headlineBefore);
    EXPECT_EQ(ElementBytes(text), textBefore);
    EXPECT_STREQ(m_view->m_undo.m_strLabel, "Move");
    EXPECT_FALSE(m_view->IsModified());
}

// Unlike Cancel, OK runs the copying back, so this shows that reading an element into the pages
// and writing it out again loses nothing. The text carries a field besides its plain text, so that
// data is in the compared record too.
TEST_F(EffectsFixture, OkWithoutChangesLeavesEveryByteAndTheHiddenPagesTouchNothing)
{
    CText* text = Add(new CText, 0.5);
    text->SetText("Hello");
    text->SetField("Personal", "YourName", "Ann", 12);
    CSquare* square = Add(new CSquare, 2);
    auto* calendar = Add(new CCalendarProject, 3.5);
    for (CPageElement* element : std::initializer_list<CPageElement*>{text, square, calendar}) {
        const Bytes before = ElementBytes(element);
        // One element at a time, since with two selected OK would give the second the look of the
        // first and its bytes would rightly change.
        Select({element});
        Run([](CObjectSheet&) { return IDOK; });
        EXPECT_EQ(ElementBytes(element), before)
            << element->GetRuntimeClass()->m_lpszClassName << " " << FirstDifference(ElementBytes(element), before);
    }
}

// The update handler is called directly with the same state object twice: disabled while nothing
// is selected, enabled after one text is.
TEST_F(EffectsFixture, TheEnablingFollowsTheSelection)
{
    CText* text = Add(new CText, 0.5);
    CCmdUI state;
    state.m_nID = ID_TEXT_EFFECTS;
    m_view->OnUpdateTextEffects(&state);
    EXPECT_FALSE(state.m_bEnabled);
    Select({text});
    m_view->OnUpdateTextEffects(&state);
    EXPECT_TRUE(state.m_bEnabled);
}

// --- the pages ------------------------------------------------------------------------

TEST_F(EffectsFixture, ColorFillPresetsSetTheKindAndShowItPressed)
{
    CSquare* square = Add(new CSquare, 0.5);
    struct Case {
        int kind;     // the stored kind
        int pressed;  // 1..4: F1..F4
    };
    // Kinds 0 and 1 both show F1 pressed; 2 to 4 match their buttons one to one.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (const Case& c : cases) {
        // The square is shared by the five cases and each OK changes it, so the kind and band
        // count are set anew every time.
        CShading fill = square->GetFillShading();
        fill.m_nKind = c.kind;
        fill.m_nBands = 200; // outside 4..100, as only a file brings it: kept
        square->SetFillShading(fill);
        Select({square});
        Run([&](CObjectSheet& sheet) {
            auto* page = PageOf<CEffectPage>(sheet);
            // Index 0 holds F1, so button i stands for kind i + 1 in the checks below.
            CCaptionButton* buttons[] = {&page->m_f1, &page->m_f2, &page->m_f3, &page->m_f4};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(buttons[i]->m_bHeldDown, i + 1 == c.pressed ? 1 : 0) << c.kind << " F" << i + 1;
            EXPECT_EQ(page->m_startColor.GetColor(), fill.m_clrStart);
            EXPECT_EQ(page->m_endColor.GetColor(), fill.m_clrEnd);
            EXPECT_FALSE(page->m_gradesEdit.IsWindowVisible());
            auto press = [page](int n) {
                switch (n) {
                case 1: page->OnF1(); break;
                case 2: page->OnF2(); break;
                case 3: page->OnF3(); break;
                default: page->OnF4(); break;
                }
            };
            // Each press has to reach the edited copy at once, before OK, and show its own button
            // held down.
            for (int n = 1; n <= 4; ++n) {
                press(n);
                EXPECT_EQ(page->GetEditedElement()->GetFillShading().m_nKind, n);
                EXPECT_EQ(buttons[n - 1]->m_bHeldDown, 1);
            }
            // The loop ends on kind 4, so the button first shown is pressed again. A square stored
            // with kind 0 therefore comes back as 1, which is why the result is compared with
            // pressed and not with kind.
            press(c.pressed);
            page->OnEndColor();
            PickSwatch(page->m_endColor, 9);
            EXPECT_EQ(page->m_endColor.GetColor(), GetStandardColor(9));
            return IDOK;
        });
        EXPECT_EQ(square->GetFillShading().m_nKind, c.pressed) << c.kind;
        EXPECT_EQ(square->GetFillShading().m_clrEnd, GetStandardColor(9)) << c.kind;
        EXPECT_EQ(square->GetFillShading().m_nBands, 200) << "the band count is kept";
    }
}

// Choosing None turns the colour button white but the page remembers the former colour, so Custom
// can bring it back. Custom stores kind 1, even where the element came in with kind 5.
TEST_F(EffectsFixture, BackgroundNoneThenCustomBringsTheColourBack)
{
    CSquare* square = Add(new CSquare, 0.5);
    CShading background = square->GetBackgroundShading();
    background.m_nKind = 5; // a frame outline, only from files
    background.m_clrStart = RGB(10, 20, 30);
    square->SetBackgroundShading(background);
    Select({square});
    Run([&](CObjectSheet& sheet) {
        auto* page = PageOf<CShadePage>(sheet);
        EXPECT_EQ(page->m_custom.GetCheck(), 1);
        EXPECT_EQ(page->m_none.GetCheck(), 0);
        // Kind 5 is no choice on the page, yet it counts as Custom and shows its colour, since
        // only kind 0 is None.
        EXPECT_EQ(page->m_colorButton.GetColor(), RGB(10, 20, 30));
        page->OnNone();
        EXPECT_EQ(page->GetEditedElement()->GetBackgroundShading().m_nKind, 0);
        EXPECT_EQ(page->m_none.GetCheck(), 1);
        EXPECT_EQ(page->m_colorButton.GetColor(), RGB(255, 255, 255));
        page->OnCustom();
        EXPECT_EQ(page->GetEditedElement()->GetBackgroundShading().m_nKind, 1);
        EXPECT_EQ(page->m_colorButton.GetColor(), RGB(10, 20, 30));
        // A pick while None is checked switches to Custom with that colour.
        page->OnNone();
        page->OnColor();
        PickSwatch(page->m_colorButton, 4);
        EXPECT_EQ(page->m_custom.GetCheck(), 1);
        EXPECT_EQ(page->m_none.GetCheck(), 0);
        return IDOK;
    });
    // The last pick was made while None was checked, and OK stores both its colour and the switch
    // to kind 1.
    EXPECT_EQ(square->GetBackgroundShading().m_nKind, 1);
    EXPECT_EQ(square->GetBackgroundShading().m_clrStart, GetStandardColor(4));
}

// The page splits an offset into a position, given by the two signs, and a spacing in tenths taken
// from the x distance. Choosing a position changes only the signs; a spin sets both distances to
// the new spacing.
TEST_F(EffectsFixture, ShadowPositionAndSpinKeepTheirDistances)
{
    CSquare* square = Add(new CSquare, 0.5);
    struct Case {
        const char* name;
        CDoublePoint offset;
        int shownPosition;
        int shownSpacing;
        // Differs from the shown spacing in the last case alone: the bar doesn't go below 1, even
        // where the spacing reads 0.
        int barAfterOpen;
        int choose;     // position chosen, -1 none
        int spin;       // +1 a step up, -1 a step down, 0 none
        int spins;
        CDoublePoint after;
    };
    // With offset (-0.3, -0.1) the spacing shows 3, from x; one step up makes it 4, so both become
    // -0.4 and the different y is lost. With 0.05 the spacing shows 0 but the bar stands at 1, so
    // a step up goes to 2 and gives 0.2. Steps stop at 1 and 10.
    const Case cases[] = {
        {"defaults", {0.1, 0.1}, 3, 1, 1, -1, 0, 0, {0.1, 0.1}},
        {"position keeps the distances", {0.3, 0.1}, 3, 3, 3, 1, 0, 0, {-0.3, -0.1}},
        {"a spin sets both distances", {-0.3, -0.1}, 1, 3, 3, -1, 1, 1, {-0.4, -0.4}},
        {"top right", {0.2, -0.2}, 0, 2, 2, -1, 0, 0, {0.2, -0.2}},
        {"bottom left", {-0.2, 0.2}, 2, 2, 2, -1, 0, 0, {-0.2, 0.2}},
        {"at 10 a step up keeps 10", {1.0, 1.0}, 3, 10, 10, -1, 1, 1, {1.0, 1.0}},
        {"at 1 a step down keeps 1", {0.1, 0.1}, 3, 1, 1, -1, -1, 1, {0.1, 0.1}},
        {"a small offset shows 0 and steps to 2", {0.05, 0.05}, 3, 0, 1, -1, 1, 1, {0.2, 0.2}},
    };
    for (const Case& c : cases) {
        CShadow shadow = square->GetShadow();
        // The shadow is off throughout: moving or spacing it must not switch it on, which the last
        // check of the loop confirms.
        shadow.m_bOn = FALSE;
        shadow.m_offset = c.offset;
        square->SetShadow(shadow);
        Select({square});
        Run([&](CObjectSheet& sheet) {
            auto* page = PageOf<CShadowPage>(sheet);
            EXPECT_EQ(page->m_position.GetCurSel(), c.shownPosition) << c.name;
            EXPECT_EQ(page->m_nSpacing, c.shownSpacing) << c.name;
            EXPECT_EQ(page->m_spacingBar.GetScrollPos(), c.barAfterOpen) << c.name;
            EXPECT_EQ(page->m_bShow, 0) << c.name;
            if (c.choose >= 0) {
                page->m_position.SetCurSel(c.choose);
                page->OnPositionChange();
            }
            for (int i = 0; i < c.spins; ++i)
                page->OnVScroll(c.spin > 0 ? SB_LINEUP : SB_LINEDOWN, 0, &page->m_spacingBar);
            return IDOK;
        });
        // Compared with a tolerance, since tenths such as 0.3 and 0.4 have no exact binary value
        // and may differ in the last digits after the page's arithmetic.
        EXPECT_NEAR(square->GetShadow().m_offset.x, c.after.x, 1e-9) << c.name;
        EXPECT_NEAR(square->GetShadow().m_offset.y, c.after.y, 1e-9) << c.name;
        EXPECT_FALSE(square->GetShadow().m_bOn) << c.name;
    }
}

// Opens the shadow colour popup for three element types: only the plain text gets the compact
// form. Swatch 1 can be picked in both forms, and the colour lands in the shadow's m_clrEnd.
TEST_F(EffectsFixture, ShadowColourPopupIsCompactForPlainTextOnly)
{
    CText* text = Add(new CText, 0.5);
    CHeadline* headline = Add(new CHeadline, 2);
    CSquare* square = Add(new CSquare, 3.5);
    struct Case {
        CPageElement* element;
        BOOL compact;
    };
    const Case cases[] = {{text, TRUE}, {headline, FALSE}, {square, FALSE}};
    for (const Case& c : cases) {
        Select({c.element});
        Run([&](CObjectSheet& sheet) {
            auto* page = PageOf<CShadowPage>(sheet);
            page->OnColor();
            // The popup exists only after OnColor has opened it, so the check has to sit between
            // that call and the pick.
            EXPECT_EQ(page->m_colorButton.GetPopup()->m_bCompact, c.compact);
            PickSwatch(page->m_colorButton, 1);
            return IDOK;
        });
        EXPECT_EQ(c.element->GetShadow().m_clrEnd, GetStandardColor(1));
    }
}

TEST_F(EffectsFixture, TheStyleListShowsTheCountedPresetsAndAStyleSetsShapeAndInsets)
{
    // Names the four profile entries written below; an entry added to this test belongs in this
    // list as well.
    ScopedSettings keep{{"Headlines", "Count"}, {"Headlines", "0"}, {"Headlines", "1"}, {"Headlines", "2"}};
    CHeadline* headline = Add(new CHeadline, 0.5);
    Select({headline});
    // The entries are written before Run, because the page fills its list when the sheet opens.
    // Count says how many are listed.
    WriteProfileInt("Headlines", "Count", 3);
    WriteProfileString("Headlines", "0", "Wave;1;0.1;0.1;0.1;0.1;4;0.5;0;0;0;0.1;0.2;0.3;0.4");
    // The name comes first, then the shape type, here 5; the last four numbers are the insets in
    // the order left, top, right, bottom, so the right inset is 0.07.
    WriteProfileString("Headlines", "1", "Arch;5;0.2;0.2;0.3;0.3;2;0.25;0.5;0.5;0.5;0.05;0.06;0.07;0.08");
    // A record without a semicolon has an empty name, and its list entry becomes just ".bmp".
    WriteProfileString("Headlines", "2", "NoFields");
    Run([&](CObjectSheet& sheet) {
        auto* page = PageOf<CHeadlinePage>(sheet);
        EXPECT_NE(page, nullptr);
        if (page == nullptr)
            return IDCANCEL;
        std::vector<std::string> items;
        for (int i = 0; i < page->m_styles.GetCount(); ++i) {
            CString item;
            page->m_styles.GetText(i, item);
            items.emplace_back(LPCSTR(item));
        }
        EXPECT_EQ(items, (std::vector<std::string>{"Wave.bmp", "Arch.bmp", ".bmp"}));
        // Each style's row is a fifth of the list's height, so its picture reads.
        CRect list;
        page->m_styles.GetWindowRect(&list);
        CRect row;
        page->m_styles.GetItemRect(1, &row);
        // Makes sure that the list has a real height, as the row check would also pass for a list
        // of height 0.
        EXPECT_GT(list.Height(), 100);
        EXPECT_EQ(row.Height(), list.Height() / 5);
        EXPECT_FALSE(page->m_guidelines.IsWindowVisible());
        // Row 1 is "Arch", whose shape type, control point and insets are checked on the headline
        // after OK.
        page->m_styles.SetCurSel(1);
        page->OnStyleChange();
        static_cast<CButton*>(page->GetDlgItem(1092))->SetCheck(1);
        page->OnOutlineOnly();
        return IDOK;
    });
    EXPECT_EQ(headline->GetShapeType(), 5);
    EXPECT_DOUBLE_EQ(headline->GetControlPoint2().y, 0.3);
    EXPECT_DOUBLE_EQ(headline->GetInsets().right, 0.07);
    EXPECT_TRUE(headline->GetOutlineOnly());
}

TEST_F(EffectsFixture, CalendarPageOpensWithoutAChoiceAndKeepsAnOwnGrid)
{
    // A grid of its own, as a file may bring.
    struct COwnGridCalendar : CCalendarProject {
        // A 3 by 4 grid is none of the listed layouts, so GetLayout reports an own layout. The
        // counts are set in a derived constructor because no layout call could produce them.
        COwnGridCalendar()
        {
            m_nRows = 3;
            m_nColumns = 4;
        }
    };
    CCalendarProject* calendar = Add(new COwnGridCalendar, 0.5);
    ASSERT_EQ(calendar->GetLayout(), kCalendarOwnLayout);
    Select({calendar});
    Run([&](CObjectSheet& sheet) {
        auto* page = PageOf<CCalendarPage>(sheet);
        EXPECT_EQ(page->m_type.GetCount(), 15);
        // With an own grid no list entry matches, so the combo opens with nothing selected instead
        // of the first layout.
        EXPECT_EQ(page->m_type.GetCurSel(), CB_ERR);
        EXPECT_EQ(page->m_gridTypeColor.GetColor(), COLORREF(0x00FFFF));
        EXPECT_EQ(page->m_dayFontColor.GetColor(), COLORREF(0));
        page->OnDayFontColor();
        EXPECT_TRUE(page->m_dayFontColor.GetPopup()->m_bCompact);
        PickSwatch(page->m_dayFontColor, 1);
        EXPECT_EQ(page->m_dayFontColor.GetColor(), GetStandardColor(1));
        page->OnHoldersColor();
        PickSwatch(page->m_holdersColor, 6);
        return IDOK;
    });
    // OK wrote the colour but left the grid alone, because no type was chosen; taking the empty
    // selection for a layout would have lost the 3 by 4 cells.
    EXPECT_EQ(calendar->GetRows(), 3);
    EXPECT_EQ(calendar->GetColumns(), 4);
    EXPECT_EQ(calendar->GetHolderColor(-1, -1), GetStandardColor(6));
}

// A calendar as the default constructor makes it, without cells: its type
// list drops with the fifteen layouts, and "Month 1" picked with the mouse
// gives the clone, its preview and, on OK, the calendar that grid.
TEST_F(EffectsFixture, ABareCalendarsTypeListOffersEveryLayout)
{
    CCalendarProject* calendar = Add(new CCalendarProject, 0.5);
    // Blue cells give the preview a colour that can be counted: none while the calendar has no
    // rows, some once a layout is picked.
    calendar->SetHolderColor(RGB(0, 0, 255), -1, -1);
    ASSERT_EQ(calendar->GetRows(), 0);
    Select({calendar});
    std::vector<std::string> offered;
    Run([&](CObjectSheet& sheet) {
        auto* page = PageOf<CCalendarPage>(sheet);
        if (page == nullptr) {
            ADD_FAILURE() << "no calendar page";
            return IDCANCEL;
        }
        // The list is driven through its Qt widget with real mouse events, unlike the other tests,
        // which set the selection from code and so never open the drop-down.
        auto* combo = qobject_cast<QComboBox*>(page->GetDlgItem(1004)->m_hWnd);
        QWidget* preview = page->GetDlgItem(1027)->m_hWnd;
        // Draws the preview into an image and counts the pixels that are exactly blue.
        auto bluePixels = [&] {
            const QImage image = preview->grab().toImage();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixel(x, y) == qRgb(0, 0, 255);
            return n;
        };
        EXPECT_EQ(combo->currentText(), QString());
        EXPECT_EQ(bluePixels(), 0) << "no cells to show yet";
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* list = combo->view();
        // The list drops down in a window of its own, which has to be on screen before a click can
        // reach it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        for (int i = 0; i < list->model()->rowCount(); ++i)
            offered.push_back(list->model()->index(i, 0).data().toString().toStdString());
        // A release as soon as the list shows is taken for the end of the
        // press that opened it.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // Row 6 is "Month 1"; its centre is in the coordinates of the list's viewport, so the
        // mouse events go to the viewport and not to the list.
        const QPoint month = list->visualRect(list->model()->index(6, 0)).center();
        QTest::mouseMove(list->viewport(), month);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, month);
        EXPECT_EQ(combo->currentText(), QString("Month 1"));
        // Checked while the sheet is open: the pick changes the page's clone first, and the
        // calendar itself gets the grid only with OK.
        EXPECT_EQ(page->m_pCalendar->GetRows(), 5);
        EXPECT_EQ(page->m_pCalendar->GetColumns(), 7);
        EXPECT_GT(bluePixels(), 0) << "the preview shows the cells";
        return IDOK;
    });
    // Compared after the run as one list, so both the wording and the order of the fifteen entries
    // count; other tests rely on the order when they choose entry 6.
    EXPECT_EQ(offered, (std::vector<std::string>{"Day 1", "Day 2", "Day 3", "Week 1", "Week 2", "Week 3", "Month 1",
                                                  "Month 2", "Month 3", "Year 1", "Year 2", "Year 3", "Other 1",
                                                  "Other 2", "Other 3"}));
    EXPECT_EQ(calendar->GetRows(), 5);
    EXPECT_EQ(calendar->GetColumns(), 7);
}

// Draws the preview button without an element, with a square and with a calendar, and checks that
// neither the element nor the view's drawing state is changed by it. Mouse events then show that
// it does not act as a button.
TEST_F(EffectsFixture, ThePreviewShowsAFillClonesAProjectAndTakesNoClicks)
{
    CTestHostWnd host(200, 200);
    CElementButton button;
    ASSERT_TRUE(button.Create("Preview", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 110, 110), &host, 1027));
    // Without an element: a white box.
    QImage empty = DrawToImage(button, 100, 100);
    EXPECT_EQ(PixelAt(empty, 50, 50), RGB(255, 255, 255));

    CSquare square;
    square.SetFrameRect(CDoubleRect(0, 0, 1, 1));
    CShading fill = square.GetBackgroundShading();
    fill.m_nKind = 1;
    fill.m_clrStart = RGB(255, 0, 0);
    square.SetBackgroundShading(fill);
    const Bytes before = ElementBytes(&square);
    button.SetElement(&square);
    QImage shown = DrawToImage(button, 100, 100);
    EXPECT_EQ(PixelAt(shown, 50, 50), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(shown, 2, 50), RGB(0, 0, 0)) << "the black outline of the box";
    EXPECT_EQ(ElementBytes(&square), before) << "a clone is drawn, not the element";

    CCalendarProject calendar;
    calendar.SetLayout(6);
    button.SetElement(&calendar);
    // Drawing a calendar must leave the view's resolution and drawing context as it found them, so
    // both are noted first and compared afterwards.
    const CSize pixels = m_view->GetPixelsPerInch();
    CDC* drawDC = m_view->GetDrawDC();
    // The 7 is a marker that the drawing has to replace with 0. Reading with a default of 9 tells
    // a stored 0 from a missing entry.
    WriteProfileInt("Debug", "ThumbText", 7);
    DrawToImage(button, 100, 100);
    EXPECT_EQ(GetProfileInt("Debug", "ThumbText", 9), 0u);
    EXPECT_EQ(m_view->GetPixelsPerInch(), pixels);
    EXPECT_EQ(m_view->GetDrawDC(), drawDC);

    // A press and a double click do nothing: no click reaches the owner.
    int clicks = 0;
    QObject::connect(qobject_cast<QAbstractButton*>(button.m_hWnd), &QAbstractButton::clicked, [&] { ++clicks; });
    SendMouse(button.m_hWnd, QEvent::MouseButtonPress, CPoint(20, 20));
    SendMouse(button.m_hWnd, QEvent::MouseButtonRelease, CPoint(20, 20));
    SendMouse(button.m_hWnd, QEvent::MouseButtonDblClick, CPoint(20, 20));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.GetState() & 0x0004);
    // The calendar and the square were declared after the button and so are destroyed before it;
    // the button lets go of its element first.
    button.SetElement(nullptr);
}

// Drives the parameter page on a hand-built sheet, since the command's own sheet does not include
// it. Checks the bar positions on opening, then three saves: two refused names and one accepted.
TEST_F(EffectsFixture, ParameterPageRoundsItsBarsAndRefusesASemicolonName)
{
    ScopedSettings keep{{"Headlines", "Count"}, {"Headlines", "18"}};
    WriteDefaultHeadlinePresets();
    CHeadline headline;
    // Chosen for their rounding: 0.29 * 100 is 28.999999999999996 and 0.57 * 100 is
    // 56.99999999999999 in doubles, so cutting off the fraction would give 28 and 56 instead of 29
    // and 57.
    headline.SetControlPoint1(CDoublePoint(0.29, 0.57));
    headline.SetControlPoint2(CDoublePoint(0.1, 0.2));
    headline.SetShapeValues(0.28, 0.29, 0.57, 0, 0);
    CObjectSheet sheet("Text Effects", nullptr, 0);
    CHeadParamPage page(&headline);
    sheet.AddPage(&page);
    CUiSeam::QueueAction(
        [&](CSeamRequest&) {
            EXPECT_EQ(page.m_bar1109.GetScrollPos(), 29);
            EXPECT_EQ(page.m_bar1110.GetScrollPos(), 57);
            EXPECT_EQ(page.m_bar1107.GetScrollPos(), 29);
            EXPECT_EQ(page.m_bar1108.GetScrollPos(), 57);
            EXPECT_EQ(page.m_bar1106.GetScrollPos(), 7);
            // Opening the page only reads: the headline keeps 0.29 itself, not a value taken back
            // from the bar.
            EXPECT_DOUBLE_EQ(headline.GetControlPoint1().x, 0.29);
            AfxResetMessageBoxLog();
            CUiSeam::Type(&page, 1113, "");
            page.OnSave();
            // A semicolon separates the fields of a stored preset, so a name containing one would
            // shift all the fields after it. Like the empty name, it is refused with a message and
            // the count stays 18.
            CUiSeam::Type(&page, 1113, "Bad;Name");
            page.OnSave();
            EXPECT_EQ(GetProfileInt("Headlines", "Count", 0), 18u);
            // With 18 presets stored as 0 to 17, the new one goes to entry 18 and the count
            // becomes 19. Saving writes to the profile at once, so the IDCANCEL below doesn't take
            // it back.
            CUiSeam::Type(&page, 1113, "Mine");
            page.OnSave();
            return IDCANCEL;
        },
        SeamKind::Dialog);
    sheet.DoModal();
    // The page was declared after the sheet and is destroyed before it, so it is taken out first
    // and the sheet is not left with a dead page.
    while (sheet.GetPageCount() > 0)
        sheet.RemovePage(0);
    // Exactly two messages, one for each refused name; the accepted save shows none.
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 2u);
    EXPECT_STREQ(AfxGetMessageBoxLog()[0].text, "Must specify a name");
    EXPECT_EQ(GetProfileInt("Headlines", "Count", 0), 19u);
    const CString saved = GetProfileString("Headlines", "18", "");
    EXPECT_EQ(saved.Find("Mine;"), 0) << LPCSTR(saved);
}

TEST_F(EffectsFixture, AStyleItemLetsItsGroundShowThroughThePictureWhite)
{
    // A picture of the program folder: white with a black right half.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    // The program folder is a global and is pointed at the scratch folder, so that the list finds
    // the picture written here; the old value is put back at the end.
    const CString program = g_strProgramDir;
    g_strProgramDir = ScratchPath("");
    ASSERT_TRUE(picture.save(QString::fromStdString(LinuxPath(ScratchPath("Half.bmp"))), "BMP"));
    CTestHostWnd host(200, 200);
    CStyleListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 100, 200), &host,
                            1006));
    list.AddString("Half.bmp");
    struct Case {
        UINT state;
        COLORREF ground;
    };
    // A plain item has a white ground and a selected one a cyan ground. The cyan case is the
    // telling one, as a picture drawn with its white opaque would look right on white.
    for (const Case& c : {Case{0, RGB(255, 255, 255)}, Case{ODS_SELECTED, RGB(0, 255, 255)}}) {
        QImage image(100, 40, QImage::Format_RGB32);
        // Magenta is neither ground, so a pixel that DrawItem fails to paint shows up in the
        // checks.
        image.fill(Qt::magenta);
        CDC dc;
        dc.AttachImage(&image);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.itemID = 0;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = c.state;
        dis.rcItem = CRect(0, 0, 100, 40);
        dis.pDC = &dc;
        list.DrawItem(&dis);
        dc.DeleteDC();
        // The three points lie at mid height of the 40 pixel row: x = 2 is left of the picture, 25
        // falls in its white half and 80 in its black half.
        EXPECT_EQ(PixelAt(image, 2, 20), c.ground) << "the margin";
        EXPECT_EQ(PixelAt(image, 25, 20), c.ground) << "the picture's white";
        EXPECT_EQ(PixelAt(image, 80, 20), RGB(0, 0, 0)) << "the picture's black";
    }
    list.DestroyWindow();
    g_strProgramDir = program;
}

// The preview numbers the ends of the headline's two curves: top first 1, top last 2, bottom first
// 3, bottom last 4. A press within 5 pixels of one shows its number in a message box; any other
// press shows nothing.
TEST_F(EffectsFixture, APressNearACurvePointOfTheHeadlinePreviewShowsItsNumber)
{
    WriteDefaultHeadlinePresets();
    CHeadline* headline = Add(new CHeadline, 0.5);
    headline->SetText("Shape");
    headline->ApplyPreset(5);
    headline->SetFrameRect(CDoubleRect(0, 0, 3, 1.5));
    // The curve points belong to the last drawing, so the redraw must come after the text, preset,
    // frame and zoom are set; the points read below would otherwise be those of the older drawing.
    m_view->ApplyZoomFactor(1.0);
    m_view->Redraw(FALSE, nullptr); // the curves of the last drawing
    ASSERT_FALSE(headline->GetTopCurve().empty());
    CTestHostWnd host(300, 300);
    CHeadPreviewButton preview;
    ASSERT_TRUE(preview.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 250, 250), &host, 1090));
    preview.SetElement(headline);
    struct Case {
        CDoublePoint point;
        int number;
    };
    const CDoublePoint topFirst = headline->GetTopFirstPoint();
    // The last two cases mark the edge of the reach: 3 across and 4 down is exactly 5 away and
    // still hits, while 4 and 4 is about 5.66 away and gives 0.
    const Case cases[] = {
        {topFirst, 1},
        {headline->GetTopLastPoint(), 2},
        {headline->GetBottomFirstPoint(), 3},
        {headline->GetBottomLastPoint(), 4},
        {CDoublePoint(topFirst.x + 3, topFirst.y + 4), 1}, // 5 pixels away
        {CDoublePoint(topFirst.x + 4, topFirst.y + 4), 0}, // just beyond
    };
    for (const Case& c : cases) {
        AfxResetMessageBoxLog();
        const CPoint press(int(c.point.x), int(c.point.y));
        // The hit test is checked by itself first, then through a real press, whose message must
        // show the same number.
        EXPECT_EQ(preview.HitCurvePoint(press), c.number) << c.number;
        preview.OnLButtonDown(MK_LBUTTON, press);
        if (c.number == 0) {
            EXPECT_TRUE(AfxGetMessageBoxLog().empty());
            continue;
        }
        ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
        EXPECT_EQ(std::string(LPCSTR(AfxGetMessageBoxLog()[0].text)), std::to_string(c.number));
    }
    preview.SetElement(nullptr);
    preview.DestroyWindow();
}

// Works the field page directly on a text, with no clone between them, so typed contents can be
// read from the text while the sheet is still open.
TEST_F(EffectsFixture, FieldInfoShowsTheKeyAndWritesEveryTypedCharacter)
{
    CText text;
    text.SetFrameRect(CDoubleRect(0, 0, 2, 1));
    // A length of -1 is shown as an unsigned 32-bit number, 2^32 - 1 = 4294967295, and not as a
    // negative one.
    text.SetField("Personal", "YourName", "Ann", -1);
    CObjectSheet sheet("Text Effects", nullptr, 0);
    CFieldPage page(&text);
    sheet.AddPage(&page);
    CUiSeam::QueueAction(
        [&](CSeamRequest&) {
            CString shown;
            page.GetDlgItem(1164)->GetWindowText(shown);
            EXPECT_STREQ(shown, "YourName");
            page.GetDlgItem(1026)->GetWindowText(shown);
            EXPECT_STREQ(shown, "4294967295");
            CUiSeam::Type(&page, 1050, "Bo");
            // The text changes with the handler call and does not wait for OK, so cancelling the
            // sheet afterwards would not undo it.
            page.OnContentsChanged();
            EXPECT_STREQ(text.GetText(), "Bo");
            CUiSeam::Type(&page, 1164, "Other");
            page.OnContentsChanged();
            EXPECT_STREQ(text.GetFieldKey(), "YourName") << "the key is never written back";
            return IDCANCEL;
        },
        SeamKind::Dialog);
    sheet.DoModal();
    // As above, the page goes away before the sheet and is therefore removed first.
    while (sheet.GetPageCount() > 0)
        sheet.RemovePage(0);
}
