// The format bar, the View menu's frame toggles and the about box in the
// program's own main frame.
#include "../app/AppTestSupport.h"
#include "CCardApp.h"
#include "CCmdUI.h"
#include "CColorPicker.h"
#include "CCommonDialogs.h"
#include "FontDialogHands.h"
#include "CControls.h"
#include "CMainFrame.h"
#include "CMainView.h"
#include "CPolygon.h"
#include "CProject.h"
#include "WizardAnswers.h"
#include "CText.h"
#include "CWinApp.h"
#include "ResourceIds.h"
#include "ScopedSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Starts the application once for the suite and drives its own main frame with window messages and
// routed commands, then checks the selected element, the view's defaults and the bars. Dialogs are
// answered by actions queued on CUiSeam before the command that opens them. The frame, the view
// and the card are shared by the tests, so elements and colours left behind by one would be seen
// by the next. Pump makes a fixed number of passes over the event queue, which lets follow-up
// events run without waiting for an idle state.
void Pump()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// The program's own frame, started once for the suite.
class FormatFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // If the program's frame already exists in this process, it is used as it is and not
        // started a second time.
        if (g_pMainFrame != nullptr)
            return;
        ClearStartupSettings();
        WriteProfileInt("Debug", "ShowSplash", 0);
        WriteProfileInt("Preference", "WarnMissingClipart", 0);
        s_program = new CString(MakeProgramFolder("Vellumore"));
        const QString exe = AfxWinPathToLinux(*s_program + "\\vellumore");
        // Needs a name of its own because argv points into its buffer; a temporary would be gone
        // before the command line is read.
        QByteArray arg0 = exe.toLocal8Bit();
        char* argv[] = {arg0.data()};
        AfxSetCommandLine(1, argv);
        CUiSeam::Reset();
        // No start-up file: the first paint's wizard makes a new card.
        QueueConstructedCard();
        // The wizard's answer must be queued by now, since the paint that asks for it comes during
        // this call or the Pump after it.
        theApp.InitInstance();
        Pump();
    }
    static void TearDownTestSuite()
    {
        if (theApp.m_pMainWnd)
            theApp.m_pMainWnd->DestroyWindow();
        Pump();
        // The pointer is still null when SetUpTestSuite returned early, and deleting null does
        // nothing.
        delete s_program;
        s_program = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, which would otherwise
        // dereference a null frame or view.
        ASSERT_NE(g_pMainFrame, nullptr);
        ASSERT_NE(g_pMainView, nullptr);
        CUiSeam::Reset();
        View().DeselectAll();
    }
    void TearDown() override
    {
        View().DeselectAll();
        CUiSeam::Reset();
    }
    static CMainFrame& Frame() { return *g_pMainFrame; }
    static CMainView& View() { return *g_pMainView; }
    static CFormatBar& Bar() { return Frame().GetFormatBar(); }
    // A new text on the current page, selected alone.
    CText* SelectNewText()
    {
        auto* text = new CText;
        text->SetText("Words");
        text->SetFrameRect(CDoubleRect(0, 0, 2, 1));
        View().GetCurrentPage()->AddElement(text);
        View().SelectElement(text, 0);
        return text;
    }
    // The selection is dropped first so that it does not keep a pointer to a deleted element.
    // RemoveElement only detaches the element, so it is deleted here.
    static void Remove(CPageElement* element)
    {
        View().DeselectAll();
        View().GetCurrentPage()->RemoveElement(element);
        delete element;
    }
    // The events go straight to the widget without passing through the window system. Qt reports
    // the buttons still held after an event, so the release carries none.
    static void Click(QWidget* widget, const QPoint& at)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
    }
    // Asks the way a menu does before it opens: the command's update handler fills in a CCmdUI,
    // and its check mark is the answer.
    static bool Checked(UINT id)
    {
        CCmdUI state;
        state.m_nID = id;
        View().OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_nCheck == 1;
    }

    static inline CString* s_program = nullptr;
};

TEST_F(FormatFrameTest, TheCombosSetTheSelectionsFaceAndSizeAndTheDefaults)
{
    CText* text = SelectNewText();
    ASSERT_GE(Bar().m_cboSize.SelectString(-1, "36"), 0);
    // Selecting an item from code sends no notification, so the test sends it. The low word is the
    // control's id, the high word the notification code, and the last argument the control's
    // window.
    Frame().SendMessage(WM_COMMAND, MAKELONG(102, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Bar().m_cboSize.m_hWnd));
    EXPECT_EQ(text->GetPointSize(), 36);
    EXPECT_EQ(View().m_nPointSize, 36);
    // A combo without a current item changes nothing to nothing.
    Bar().m_cboSize.SetCurSel(-1);
    Frame().SendMessage(WM_COMMAND, MAKELONG(102, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Bar().m_cboSize.m_hWnd));
    EXPECT_EQ(text->GetPointSize(), 36);
    EXPECT_EQ(View().m_nPointSize, 36);
    const int faces = Bar().m_cboFont.GetCount();
    ASSERT_GT(faces, 0);
    CString face;
    Bar().m_cboFont.GetLBText(faces - 1, face);
    Bar().m_cboFont.SetCurSel(faces - 1);
    Frame().SendMessage(WM_COMMAND, MAKELONG(101, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Bar().m_cboFont.m_hWnd));
    // A LOGFONT face name has room for 31 characters and a terminator, so the text may hold a cut
    // name while the view keeps the whole one.
    EXPECT_EQ(text->GetFaceName(), face.Left(31));
    EXPECT_EQ(View().m_strFaceName, face);
    Remove(text);
    // With nothing selected a choice is only the default for new texts.
    Bar().m_cboSize.SelectString(-1, "20");
    Frame().SendMessage(WM_COMMAND, MAKELONG(102, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Bar().m_cboSize.m_hWnd));
    EXPECT_EQ(View().m_nPointSize, 20);
    Bar().m_cboFont.SelectString(-1, "Arial");
    Frame().SendMessage(WM_COMMAND, MAKELONG(101, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Bar().m_cboFont.m_hWnd));
}

TEST_F(FormatFrameTest, ThePopupOpensByTheColourButtonAndAPickShowsOnIt)
{
    auto* square = new CSquare;
    square->SetFrameRect(CDoubleRect(0, 0, 1, 1));
    View().GetCurrentPage()->AddElement(square);
    View().SelectElement(square, 0);
    // This colour is static and the button belongs to the shared bar, so both values are saved
    // here and put back at the end.
    const COLORREF previous = CMainView::GetFontPopupColor();
    const COLORREF shown = Bar().m_btnColor.GetColor();
    Frame().SendMessage(WM_COMMAND, MAKELONG(103, BN_CLICKED), 0);
    CColorPopup* popup = CMainView::GetFontColorPopup();
    ASSERT_NE(popup, nullptr);
    // Both measured where the platform put them on the screen.
    CRect button;
    Bar().m_btnColor.GetWindowRect(&button);
    const QPoint at = popup->m_hWnd->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(at.x(), button.left + 7);
    EXPECT_EQ(at.y(), button.bottom - 1);
    EXPECT_EQ(popup->m_hWnd->width(), 7 * 20 + 6);
    EXPECT_EQ(popup->m_hWnd->height(), 86 + 20);
    CRect cell;
    popup->GetCell(5)->GetWindowRect(&cell);
    // GetWindowRect answers in screen coordinates, but OnLButtonDown takes a point in the popup's
    // client area.
    popup->ScreenToClient(&cell);
    popup->OnLButtonDown(0, cell.CenterPoint());
    Pump();
    EXPECT_EQ(CMainView::GetFontColorPopup(), nullptr);
    EXPECT_EQ(square->GetFillShading().m_clrStart, GetStandardColor(5));
    EXPECT_EQ(Bar().m_btnColor.GetColor(), GetStandardColor(5));
    // The strip callback the view handed over stays.
    EXPECT_NE(Bar().m_btnColor.m_pfnStrip, nullptr);
    Remove(square);
    Bar().m_btnColor.SetColor(shown, Bar().m_btnColor.m_pfnStrip);
    CMainView::SetFontPopupColor(previous);
}

TEST_F(FormatFrameTest, ThePopupIsAToolWindowThatAClickOutsideEnds)
{
    CText* text = SelectNewText();
    const COLORREF before = text->GetFillShading().m_clrStart;
    Frame().SendMessage(WM_COMMAND, MAKELONG(103, BN_CLICKED), 0);
    CColorPopup* popup = CMainView::GetFontColorPopup();
    ASSERT_NE(popup, nullptr);
    QWidget* window = popup->m_hWnd;
    EXPECT_TRUE(window->isWindow());
    // The window type is one value and can be compared whole; the frameless hint is a single flag
    // among others and has to be masked out.
    EXPECT_EQ(window->windowType(), Qt::Tool) << "no window buttons, no task-bar entry";
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->parentWidget(), Frame().m_hWnd->window()) << "kept above the frame";
    // A click on the frame, away from the popup, ends it with nothing picked.
    QTest::mouseClick(Frame().m_hWnd->windowHandle(), Qt::LeftButton, {}, QPoint(3, Frame().m_hWnd->height() - 3));
    Pump();
    EXPECT_EQ(CMainView::GetFontColorPopup(), nullptr);
    EXPECT_EQ(text->GetFillShading().m_clrStart, before);
    Remove(text);
}

TEST_F(FormatFrameTest, AClickOnTheStripAppliesTheButtonsColour)
{
    ASSERT_EQ(Bar().m_btnColor.m_pfnStrip, &CMainView::ApplyButtonColor);
    CText* text = SelectNewText();
    const COLORREF shown = Bar().m_btnColor.GetColor();
    // SetColor takes the strip callback along with the colour, so the present one is passed back
    // in to keep it.
    Bar().m_btnColor.SetColor(RGB(0, 0, 200), Bar().m_btnColor.m_pfnStrip);
    Click(Bar().m_btnColor.m_hWnd, QPoint(4, Bar().m_btnColor.m_hWnd->height() / 2));
    EXPECT_EQ(text->GetFillShading().m_clrStart, RGB(0, 0, 200));
    // No popup shows that the click was taken by the strip and not by the part of the button that
    // opens the colours.
    EXPECT_EQ(CMainView::GetFontColorPopup(), nullptr);
    Remove(text);
    Bar().m_btnColor.SetColor(shown, Bar().m_btnColor.m_pfnStrip);
}

TEST_F(FormatFrameTest, TheSideBarAndTheRulersToggle)
{
    ScopedSettings rulers{{"Settings", "RulerOn"}};
    // The starting state is read, not assumed. One toggle must give its opposite, and the second
    // brings the shared frame back to where it was.
    const bool sideBar = Checked(32896);
    View().OnCmdMsg(32896, CN_COMMAND, nullptr, nullptr);
    EXPECT_NE(Checked(32896), sideBar);
    EXPECT_EQ(Frame().GetSidePanelMode() > 0, !sideBar);
    View().OnCmdMsg(32896, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(Checked(32896), sideBar);

    const bool on = Checked(32774);
    EXPECT_EQ(on, Frame().IsRulerOn() != 0);
    View().OnCmdMsg(32774, CN_COMMAND, nullptr, nullptr);
    EXPECT_NE(Checked(32774), on);
    EXPECT_EQ(bool(Frame().GetHorzRuler().IsWindowVisible()), !on);
    View().OnCmdMsg(32774, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(Checked(32774), on);
}

TEST_F(FormatFrameTest, FormatFontSetsTheCombosFromTheText)
{
    CText* text = SelectNewText();
    text->SetFaceName("Arial");
    text->SetFontHeight(20);
    // 40 is neither the text's size nor the one typed below, so a combo that was not updated
    // cannot pass.
    Bar().m_cboSize.SelectString(-1, "40");
    // Queued before the command, because the command shows the dialog and comes back only when it
    // has been answered.
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            FontDialogHands hands(request.pDialog);
            hands.TypeSize("48");
            hands.Ok();
            // The typed size reaches the text although this returns IDCANCEL, so it is the Ok
            // pressed through the hands that counts.
            return IDCANCEL;
        },
        SeamKind::FontDialog);
    View().OnCmdMsg(32962, CN_COMMAND, nullptr, nullptr);
    CString size;
    Bar().m_cboSize.GetLBText(Bar().m_cboSize.GetCurSel(), size);
    EXPECT_EQ(size, "48");
    EXPECT_EQ(text->GetPointSize(), 48);
    Remove(text);
}

TEST_F(FormatFrameTest, TheNavigatorBarFloatsWhenShownAndHidesWhenNot)
{
    ScopedSettings navigator{{"Preference", "ShowNavigatorBar"}, {"Settings", "NavX"}, {"Settings", "NavY"}};
    // Starts hidden, so the first command has to show the bar and the second to hide it.
    WriteProfileInt("Preference", "ShowNavigatorBar", 0);
    View().OnCmdMsg(32916, CN_COMMAND, nullptr, nullptr);
    Pump();
    // The default of 9 is neither state, so a setting that was never written fails the check.
    EXPECT_EQ(GetProfileInt("Preference", "ShowNavigatorBar", 9), 1u);
    EXPECT_TRUE(Frame().GetPanelBar().IsFloating());
    EXPECT_TRUE(Frame().GetPanelBar().IsWindowVisible());
    View().OnCmdMsg(32916, CN_COMMAND, nullptr, nullptr);
    Pump();
    EXPECT_EQ(GetProfileInt("Preference", "ShowNavigatorBar", 9), 0u);
    EXPECT_FALSE(Frame().GetPanelBar().IsFloating());
    EXPECT_FALSE(Frame().GetPanelBar().IsWindowVisible());
}

TEST_F(FormatFrameTest, AfterPreferencesTheRulersShowTheNewUnits)
{
    ScopedSettings preferences{{"Preference", "Units"},      {"Preference", "AllowSound"},
                               {"Preference", "SnapTo"},     {"Preference", "GuideSnap"},
                               {"Preference", "SnapWidth"},  {"Preference", "SnapHeight"},
                               {"Preference", "DesktopColor"}, {"Preference", "WarnMissingClipart"}};
    // The units are set and the events run before the first picture is taken, so the ruler is
    // drawn in units 0.
    WriteProfileInt("Preference", "Units", 0);
    Pump();
    QWidget* ruler = Frame().GetHorzRuler().m_hWnd;
    ASSERT_TRUE(Frame().IsRulerOn());
    const QImage inches = ruler->grab().toImage();
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            auto* list = dynamic_cast<CComboBox*>(request.pDialog->GetDlgItem(1022));
            // The cast gives null if the control is absent or is no combo box. The units then stay
            // at 0 and the check after the command fails without a crash.
            if (list != nullptr)
                list->SetCurSel(1);
            return IDOK;
        },
        SeamKind::Dialog);
    View().OnCmdMsg(32859, CN_COMMAND, nullptr, nullptr);
    Pump();
    EXPECT_EQ(View().GetUnits(), 1);
    // Each grab draws the ruler afresh, so the pictures compare what a user would see: different
    // in units 1, and the same to the pixel once back in units 0.
    EXPECT_NE(ruler->grab().toImage(), inches);
    CUiSeam::QueueAction(
        [](CSeamRequest& request) {
            if (auto* list = dynamic_cast<CComboBox*>(request.pDialog->GetDlgItem(1022)))
                list->SetCurSel(0);
            return IDOK;
        },
        SeamKind::Dialog);
    View().OnCmdMsg(32859, CN_COMMAND, nullptr, nullptr);
    Pump();
    EXPECT_EQ(View().GetUnits(), 0);
    EXPECT_EQ(ruler->grab().toImage(), inches);
}

TEST_F(FormatFrameTest, TheHelpMenusAboutShowsTheAboutBox)
{
    // Stays 0 if no dialog comes up, which fails the check. The action may write to this local
    // because SendMessage returns only after the dialog has been answered.
    UINT shownTemplate = 0;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            shownTemplate = request.templateId;
            return IDCANCEL;
        },
        SeamKind::Dialog);
    Frame().SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
    EXPECT_EQ(shownTemplate, 181u);
}

} // namespace
