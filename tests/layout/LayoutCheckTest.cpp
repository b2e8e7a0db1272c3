// Every dialog, property page, palette and bar of the program, opened in
// turn on the program's own folder and checked as a user sees it: nothing
// outside its window, nothing covering anything, every text inside its
// control, no picture under its caption. With VM_SHOTS set (scripts/shots.sh)
// each one is also photographed.

#include "../app/AppTestSupport.h"
#include "LayoutCheck.h"
#include "WizardAnswers.h"

#include "CAddPaperStyleDlg.h"
#include "CCalendarPage.h"
#include "CCalendarProject.h"
#include "CCardApp.h"
#include "CCardRackSheet.h"
#include "CCardSetupDlg.h"
#include "CColorPicker.h"
#include "CEditTextDlg.h"
#include "CEffectPage.h"
#include "CGoToPageDlg.h"
#include "CGreetingCardProject.h"
#include "CHeadline.h"
#include "CHeadlinePage.h"
#include "CHiddenPages.h"
#include "CMainFrame.h"
#include "CMainView.h"
#include "CNewCardDialogs.h"
#include "COpenCardDlg.h"
#include "CPaperStyle1.h"
#include "CPersonalInfoDlg.h"
#include "CPrefsDlg.h"
#include "CPrintAlignDlg.h"
#include "CPrintConfigDlg.h"
#include "CPrintInsertDlg.h"
#include "CPropertySheet.h"
#include "CSelectTemplateDlg.h"
#include "CSentimentDlg.h"
#include "CShadowPage.h"
#include "CSideBars.h"
#include "CSpellCheckDlg.h"
#include "CTemplateNameDlg.h"
#include "CText.h"
#include "CTipDlg.h"
#include "CUnreferencedDialogs.h"
#include "ProcessValues.h"
#include "CFilename.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include <memory>

namespace {

// Several passes give work set off by an earlier pass, such as a repaint after a resize, a chance
// to run too.
void Pump()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// The program started once in this process on the folder the build made.
class LayoutCheck : public ::testing::Test {
protected:
    // Runs once before the first test, so all tests share one running program and whatever state
    // earlier tests leave in it.
    static void SetUpTestSuite()
    {
        // These settings must be written before InitInstance so that start-up finds them.
        ClearStartupSettings();
        WriteProfileInt("Debug", "ShowSplash", 0);
        WriteProfileInt("Debug", "DevOnly", 0);
        WriteProfileInt("Preference", "WarnMissingClipart", 0);
        const QString exe = QCoreApplication::applicationDirPath() + "/vellumore";
        // argv only points into these bytes, so they are held in a named variable and not in a
        // temporary.
        QByteArray arg0 = exe.toLocal8Bit();
        char* argv[] = {arg0.data()};
        AfxSetCommandLine(1, argv);
        CUiSeam::Reset();
        QueueConstructedCard();
        // The test's own folder has no pictures: the paper bar's missing one
        // is reported once.
        CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
        // The result is stored and not asserted here; SetUp checks it, so every test fails clearly
        // when the start did not succeed.
        s_started = theApp.InitInstance();
        Pump();
        // Start-up asks for the warning again; it has been seen.
        WriteProfileInt("Preference", "WarnMissingClipart", 0);
        // From here on the program works on the folder the build made, with
        // the shipped library, pictures, verses and rhymes.
        const CString program = AfxLinuxPathToWin(QString::fromUtf8(VM_PROGRAM_DIR));
        // Both folders and the current directory change together, so that relative file names lead
        // to the same place as names built from the folders.
        g_strProgramDir = program;
        g_strArtworkDir = program;
        SetCurrentDirectoryPath(program);
        if (g_pMainFrame) {
            // A fixed size keeps the room given to the bars the same from run to run. The layout
            // is recalculated after the resize so that they are placed for the new size.
            g_pMainFrame->ShowWindow(SW_SHOWNORMAL);
            g_pMainFrame->m_hWnd->resize(1200, 900);
            g_pMainFrame->RecalcLayout();
        }
        Pump();
    }
    static void TearDownTestSuite()
    {
        // The main window can be null when start-up failed.
        if (theApp.m_pMainWnd)
            theApp.m_pMainWnd->DestroyWindow();
        Pump();
    }
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, which is why the tests use
        // Frame() and View() without checking for null. The order matters too: View() goes through
        // the main frame, which must be known to exist.
        ASSERT_TRUE(s_started);
        ASSERT_NE(g_pMainFrame, nullptr);
        ASSERT_NE(View(), nullptr);
        CUiSeam::Reset();
    }
    static CMainFrame& Frame() { return *g_pMainFrame; }
    static CMainView* View() { return g_pMainFrame->GetMainView(); }

    // Checks the next modal dialog once it is up (every page of a sheet in
    // turn) and closes it.
    void InspectNext(const QString& name, const Overlaps& allowed = {},
                     std::function<void(CWnd*)> more = nullptr)
    {
        // The action runs later, inside the DoModal that follows, so this has to be called before
        // the dialog opens. Name, overlaps and callback are captured by value because the
        // references, and the temporaries behind default arguments, are gone by then.
        CUiSeam::QueueAction(
            [this, name, allowed, more](CSeamRequest& r) {
                // A failed assertion inside Inspect returns only from Inspect, so the extra
                // callback still runs.
                Inspect(r.pDialog, name, allowed);
                if (more)
                    more(r.pDialog);
                return IDCANCEL;
            },
            SeamKind::Dialog);
    }
    void Inspect(CWnd* pWnd, const QString& name, const Overlaps& allowed = {})
    {
        ASSERT_NE(pWnd, nullptr) << name.toStdString();
        // Counts windows, not pages: a sheet with ten pages adds one.
        ++m_inspected;
        if (auto* sheet = dynamic_cast<CPropertySheet*>(pWnd); sheet && sheet->GetPageCount() > 0) {
            for (int i = 0; i < sheet->GetPageCount(); ++i) {
                // A sheet shows one page at a time and hidden controls are skipped by the check,
                // so each page has to be made active and given time to settle before it is
                // measured.
                sheet->SetActivePage(i);
                Pump();
                CString title = sheet->GetPage(i)->m_strCaption;
                // A page without a caption is named by its index, counted from 0, so that its
                // report lines and picture file remain distinct.
                const QString page = name + " - " + (title.IsEmpty() ? QString::number(i) : title.ToQString());
                Report(LayoutProblems(pWnd->m_hWnd, page, allowed));
                TakeShot(pWnd->m_hWnd, page);
            }
            return;
        }
        Report(LayoutProblems(pWnd->m_hWnd, name, allowed));
        TakeShot(pWnd->m_hWnd, name);
    }
    static void Report(const QStringList& problems)
    {
        // These failures are not fatal, so one run lists all the problems of a window.
        for (const QString& p : problems)
            ADD_FAILURE() << p.toStdString();
    }
    // The dialog ran and was looked at.
    void ExpectInspected(int n = 1) { EXPECT_EQ(m_inspected, n); }

    static CProject* Page() { return View()->GetCurrentPage(); }

    // The card rack of the shipped library, looked at while it is up.
    static void RunRack(const std::function<void(CCardRackSheet&)>& look)
    {
        CCardRackSheet sheet("Card Rack: Choose a ready-made card design", View(), 0);
        sheet.m_nFold = 0;
        // Leaving here comes before the action is queued, so a rack without pages leaves nothing
        // waiting for a later dialog.
        ASSERT_GT(sheet.AddOccasionPages(), 0);
        // Capturing by reference works because DoModal runs the action before this function
        // returns. The cast relies on the rack being the next modal dialog to open.
        CUiSeam::QueueAction(
            [&](CSeamRequest& r) {
                look(*static_cast<CCardRackSheet*>(r.pDialog));
                return IDCANCEL;
            },
            SeamKind::Dialog);
        sheet.DoModal();
    }

    // The framework builds a new fixture for each test, so this count starts at 0 every time,
    // while the static flag below is kept for the whole suite.
    int m_inspected = 0;
    static inline bool s_started = false;
};

} // namespace

TEST_F(LayoutCheck, NewCardWizard)
{
    // Each InspectNext belongs to the DoModal right after it; changing the order would check a
    // dialog under another one's name.
    InspectNext("Choose a Card Type");
    CNewCardDlg(Frame().GetMainView()).DoModal();
    InspectNext("Choose Card Type");
    CCardTypeDlg(View()).DoModal();
    InspectNext("Choose Card Type (card rack)");
    CCardRackTypeDlg(View()).DoModal();
    InspectNext("Fill In Blank");
    CFillInBlankDlg(View()).DoModal();
    // Without this count a dialog that never opened would go unnoticed, as its checks would simply
    // not run.
    ExpectInspected(4);
}

TEST_F(LayoutCheck, CardRackAsItOpensAndItsPreview)
{
    RunRack([&](CCardRackSheet& rack) {
        // The rack is reported directly and does not raise the count, so the 1 expected at the end
        // stands for the preview alone.
        Report(LayoutProblems(rack.m_hWnd, "Card Rack"));
        TakeShot(rack.m_hWnd, "Card Rack");
        // The preview of the first design, from a double click.
        if (auto* page = dynamic_cast<COccastionPage*>(rack.GetActivePage())) {
            // The preview opens while the rack is still modal, so its action is queued from inside
            // the rack's own. If the active page is of another type, nothing is inspected and the
            // final count fails.
            InspectNext("Card Preview");
            page->OnPlaceDoubleClicked(page->m_places[0].GetDlgCtrlID());
        }
    });
    ExpectInspected(1);
}

// Every occasion page the rack switches to stands as the first one does.
TEST_F(LayoutCheck, CardRackAfterEveryTabSwitch)
{
    RunRack([&](CCardRackSheet& rack) {
        // Inspect goes through all the pages and leaves the last one active. Returning to page 0
        // then shows whether switching has disturbed a page that was laid out before.
        Inspect(&rack, "Card Rack");
        rack.SetActivePage(0);
        Pump();
        Report(LayoutProblems(rack.m_hWnd, "Card Rack - back to the first tab"));
    });
    ExpectInspected(1);
}

TEST_F(LayoutCheck, OpenAndTemplateDialogs)
{
    InspectNext("Open Card");
    COpenCardDlg(RUNTIME_CLASS(CGreetingCardProject), View()).DoModal();
    InspectNext("Select Template");
    // The same class is opened with 183 and again with 199, and each form is measured under its
    // own name.
    CSelectTemplateDlg(RUNTIME_CLASS(CGreetingCardProject), 183, View()).DoModal();
    InspectNext("Dev Only: Select Template");
    CSelectTemplateDlg(RUNTIME_CLASS(CGreetingCardProject), 199, View()).DoModal();
    InspectNext("Enter Template Name");
    CTemplateNameDlg(View()).DoModal();
    InspectNext("Dev Only: Template Name");
    CDevTemplateNameDlg(View()).DoModal();
    CPaperStyle1 style;
    InspectNext("Add Paper Style");
    CAddPaperStyleDlg(RUNTIME_CLASS(CGreetingCardProject), &style, View()).DoModal();
    ExpectInspected(6);
}

TEST_F(LayoutCheck, WritingTools)
{
    InspectNext("Edit Text");
    CEditTextDlg edit(View());
    // The text is set before DoModal so that the dialog opens with something to show; an empty
    // edit line would be passed over by the text check.
    edit.m_strText = "Happy birthday";
    edit.DoModal();
    InspectNext("Select Meaning");
    CSelectMeaningDlg meaning(View());
    meaning.m_strWord = "light";
    meaning.DoModal();
    InspectNext("Check Spelling");
    CSpellCheckDlg spell(View());
    spell.m_strWord = "frend";
    // Filled by hand, because no spelling run stands behind this dialog.
    spell.m_suggestions = {"friend", "fiend", "fend"};
    spell.DoModal();
    InspectNext("Select Sentiment");
    CSentimentDlg(Page(), View()).DoModal();
    ExpectInspected(4);
}

TEST_F(LayoutCheck, SettingsAndPrinting)
{
    InspectNext("Preferences");
    CPrefsDlg(View()).DoModal();
    InspectNext("Personal Information");
    CPersonalInfoDlg("Personal", View()).DoModal();
    InspectNext("Go to page");
    CGoToPageDlg(View()).DoModal();
    InspectNext("Print Alignment");
    CPrintAlignDlg(View()).DoModal();
    InspectNext("Printer Configuration 1");
    CPrintConfigDlg(View()).DoModal();
    InspectNext("Printer Configuration 2");
    CPrintConfig2Dlg(View()).DoModal();
    InspectNext("Card Setup");
    CCardSetupDlg(View()).DoModal();
    InspectNext("Print Insert");
    CPrintInsertDlg(0, 1, FALSE, 3, View()).DoModal();
    InspectNext("About");
    CTipDlg(203, View()).DoModal();
    ExpectInspected(9);
}

TEST_F(LayoutCheck, DevelopersDialogs)
{
    InspectNext("Auto Test");
    CAutoTestDlg(View()).DoModal();
    InspectNext("First Template");
    CFirstTemplateDlg(View()).DoModal();
    InspectNext("Dev OK Cancel");
    CDevOkCancelDlg(View()).DoModal();
    InspectNext("Start");
    CStartDlg(View()).DoModal();
    ExpectInspected(4);
}

TEST_F(LayoutCheck, EveryPropertyPage)
{
    // The property pages below are given real elements, which are first added to the current card
    // page.
    auto* headline = new CHeadline;
    headline->SetFrameRect(CDoubleRect(1, 1, 3, 2));
    headline->SetText("Shape Text");
    Page()->AddElement(headline);
    auto* calendar = new CCalendarProject;
    calendar->SetFrameRect(CDoubleRect(0.5, 2.5, 3.5, 4.5));
    Page()->AddElement(calendar);
    {
        // The inner block makes sure that the pages and the sheet are gone before the elements
        // they were given are deleted.
        CShadePage shade(headline);
        CEffectPage effect(headline);
        CShapePage shape(headline, 0);
        CHeadlinePage shapeText(headline);
        CHeadParamPage parameters(headline);
        CShadowPage shadow(headline);
        CLinkPage link(headline);
        CFieldPage field(headline);
        CPenPage pen(headline);
        CCalendarPage calendarPage(calendar);
        // Declared after the pages, so it is destroyed before them and does not outlive the pages
        // added to it.
        CPropertySheet sheet("Text Effects", View(), 0);
        // The list's type is spelled out because pointers to different page classes have no common
        // type to deduce.
        for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{
                 &shade, &effect, &shape, &shapeText, &parameters, &shadow, &link, &field, &pen, &calendarPage})
            sheet.AddPage(page);
        // The link page offers its two kinds of link.
        std::vector<std::string> linkTypes;
        InspectNext("Text Effects", {}, [&](CWnd*) {
            // By now Inspect has left the last page active, so the link page is brought back
            // before its control is read.
            sheet.SetActivePage(&link);
            if (auto* types = dynamic_cast<CComboBox*>(link.GetDlgItem(1004)))
                for (int i = 0; i < types->GetCount(); ++i) {
                    CString t;
                    types->GetLBText(i, t);
                    linkTypes.emplace_back(LPCSTR(t));
                }
        });
        sheet.DoModal();
        // If control 1004 is missing or is not a combo box, the list stays empty and this
        // comparison fails.
        EXPECT_EQ(linkTypes, (std::vector<std::string>{"to Page", "to URL"}));
    }
    // The elements leave the card page before they are deleted. Otherwise the page would keep
    // pointers to freed objects for the tests that follow.
    Page()->RemoveElement(headline);
    Page()->RemoveElement(calendar);
    delete headline;
    delete calendar;
    ExpectInspected(1);
}

TEST_F(LayoutCheck, BarsAndPalettes)
{
    struct Bar {
        const char* name;
        CWnd* wnd;
    };
    Frame().SetBarState(7);
    Pump();
    const Bar bars[] = {
        {"Format bar", &Frame().GetFormatBar()}, {"Tools bar", &Frame().GetToolsBar()},
        {"Card panels", &Frame().GetPanelBar()}, {"Status bar", &Frame().GetStatusBar()},
        {"Horizontal ruler", &Frame().GetHorzRuler()}, {"Vertical ruler", &Frame().GetVertRuler()},
        {"Clip-art bar", &Frame().GetClipartBar()},
    };
    for (const Bar& b : bars) {
        ASSERT_NE(b.wnd->m_hWnd, nullptr) << b.name;
        // A bar that is not showing in this state is passed over and does not fail the test.
        if (!b.wnd->m_hWnd->isVisible())
            continue;
        Report(LayoutProblems(b.wnd->m_hWnd, b.name));
        TakeShot(b.wnd->m_hWnd, b.name);
    }
    // The paper bar is checked in bar state 6; state 7 is set again before the pop-outs are
    // floated.
    Frame().SetBarState(6);
    Pump();
    Report(LayoutProblems(Frame().GetPaperBar().m_hWnd, "Paper bar"));
    TakeShot(Frame().GetPaperBar().m_hWnd, "Paper bar");
    Frame().SetBarState(7);
    for (int n = 0; n < 5; ++n) {
        Frame().FloatPopout(n);
        Pump();
        CWnd& popout = Frame().GetPopout(n);
        const QString name = QStringLiteral("Pop-out %1").arg(n);
        ASSERT_NE(popout.m_hWnd, nullptr) << n;
        Report(LayoutProblems(popout.m_hWnd, name));
        // The check looks at the pop-out's own controls, but the picture is taken of the top-level
        // window around it, so the floating frame is included.
        TakeShot(popout.m_hWnd->window(), name);
    }
    Frame().HidePopouts();
    // The format bar's colour pop-up.
    Frame().SendMessage(WM_COMMAND, MAKELONG(103, BN_CLICKED), 0);
    Pump();
    CColorPopup* popup = CMainView::GetFontColorPopup();
    ASSERT_NE(popup, nullptr);
    Report(LayoutProblems(popup->m_hWnd, "Colour pop-up"));
    TakeShot(popup->m_hWnd, "Colour pop-up");
    // The right button closes the pop-up, so the pointer must not be used after this; the last
    // check asks for it afresh and expects null.
    popup->OnRButtonDown(0, CPoint(0, 0));
    Pump();
    EXPECT_EQ(CMainView::GetFontColorPopup(), nullptr);
}

TEST_F(LayoutCheck, MainWindow)
{
    Pump();
    // This test only takes a picture, so without VM_SHOTS nothing is checked beyond what SetUp
    // asserts.
    TakeShot(Frame().m_hWnd, "Main window");
    SUCCEED();
}
