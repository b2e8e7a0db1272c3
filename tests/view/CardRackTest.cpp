// The card rack over a library that the test writes: occasion pages, their
// scrolling and modes, the library and tone boxes, Select, Go Back, the
// developer delete, the card preview and the open-saved-card dialog.

#include "ViewTestSupport.h"

#include "CCardRackSheet.h"
#include "CardLibrary.h"
#include "CFont.h"
#include "CTemplateFilter.h"
#include "CFilename.h"
#include "COpenCardDlg.h"
#include "ModalOwner.h"
#include "CUiSeam.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ScopedSettings.h"
#include "WinPath.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>

namespace {

// Each test gets its own program folder, an empty dialog queue and the same starting settings, so
// a test writes only the library it needs. The library has to be on disk before a sheet calls
// AddOccasionPages, because that call decides which pages there are.
class RackFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the view and the scratch folder used below belong to
        // the base fixture.
        ViewFixture::SetUp();
        // The folder is kept before SetProgramDir replaces it. It is a process-wide value that
        // other fixtures share, so TearDown has to put it back.
        m_program = g_strProgramDir;
        SetProgramDir(ScratchPath("Program"));
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
        // "Everyday" is a folder name of the test library and Thumb 1 starts the rack with several
        // designs on a page. A test that needs another state overwrites these before it builds the
        // sheet.
        WriteProfileString("Debug", "SKU", "Everyday");
        WriteProfileInt("Preference", "Thumb", 1);
        WriteProfileInt("Debug", "DevOnly", 0);
    }
    void TearDown() override
    {
        // Some tests load templates themselves and leave them loaded. They are freed while the
        // view still exists, which means before the base fixture is torn down.
        m_view->FreeTemplates();
        g_strProgramDir = m_program;
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    // The path is put together at each call, so a test that assigns g_strProgramDir later, as the
    // sample library writer does, gets its files under the new folder.
    CString Greets() { return g_strProgramDir + "\\Template\\Greets"; }
    // Everyday: Birthday (11 designs, CR LF name.txt, tones), Thanks (20
    // designs, LF-only name.txt), Spare (no name.txt), Empty (a name.txt and
    // no design of fold 0); Seasons: Winter.
    void WriteLibrary()
    {
        const CString everyday = Greets() + "\\Everyday";
        WriteRawFile(everyday + "\\name.txt", "Everyday Cards\r\n");
        // The arguments are name prefix, number of designs, fold and tone. The designs are named
        // from 1 while the vector counts from 0, so birthday[1] is "Birthday 2" and birthday[4] is
        // "Birthday 5". The latter gets a spelling that differs from the "Humorous" in name.txt,
        // and the tone test relies on the two still matching.
        auto birthday = NumberedDesigns("Birthday", 11, 0, "Funny");
        birthday[1].tone = "Sweet";
        birthday[4].tone = "Humourous";
        // A name.txt holds the caption, then the number of tones, then one tone to a line. Here 4
        // is followed by four tones, and the tone box is expected to hold four items.
        WriteOccasion(m_view, everyday + "\\Birthday", "Birthday\r\n4\r\nAll\r\nFunny\r\nSweet\r\nHumorous\r\n",
                      birthday);
        // The count 9 is larger than the two tones that follow. The reader has to stop at the end
        // of the text and give two tones.
        WriteOccasion(m_view, everyday + "\\Thanks", "Thank You\n9\nAll\nWarm\n", NumberedDesigns("Thanks", 20, 0, "Warm"));
        WriteOccasion(m_view, everyday + "\\Spare", "", NumberedDesigns("Spare", 2, 0, "Warm"));
        // All three designs have fold 1, so this occasion is a page in both racks but shows
        // designs only in the rack of fold 1.
        WriteOccasion(m_view, everyday + "\\Empty", "Nothing\r\n1\r\nAll\r\n", NumberedDesigns("Wide", 3, 1, "Warm"));
        WriteRawFile(Greets() + "\\Seasons\\name.txt", "Seasons\r\n");
        WriteOccasion(m_view, Greets() + "\\Seasons\\Winter", "Winter\r\n1\r\nAll\r\n",
                      NumberedDesigns("Snow", 3, 0, "Cold"));
    }
    // Runs the rack of that fold; the check runs while it is up and its
    // answer ends it.
    int RunRack(int fold, const std::function<int(CCardRackSheet&)>& check, CProject** chosen = nullptr)
    {
        // The sheet lives on this stack frame, so nothing the check takes from it may be used
        // after RunRack returns, apart from the project handed out through chosen.
        CCardRackSheet sheet("Card Rack: Choose a ready-made card design", nullptr, 0);
        sheet.m_nFold = fold;
        // Without pages no rack is run. Leaving before the action is queued keeps a stale action
        // from answering the next dialog, and -1 differs from the IDOK and IDCANCEL that tests
        // compare with.
        if (sheet.AddOccasionPages() == 0)
            return -1;
        // DoModal blocks until the rack ends, so the action has to be queued beforehand. The sheet
        // is the next dialog to open, which is what makes the cast right. Capturing check by
        // reference is enough because it outlives DoModal.
        CUiSeam::QueueAction([&](CSeamRequest& r) { return check(*static_cast<CCardRackSheet*>(r.pDialog)); },
                             SeamKind::Dialog);
        const int result = sheet.DoModal();
        if (chosen != nullptr) {
            *chosen = sheet.m_pChosen;
            // The project passes to the caller, who must delete it. Clearing the member leaves the
            // sheet without a pointer to it when it goes out of scope.
            sheet.m_pChosen = nullptr;
        }
        return result;
    }
    // The names of the designs the shown places hold, "-" for a hidden one.
    std::vector<std::string> Shown(COccastionPage& page)
    {
        std::vector<std::string> names;
        // All eight places are visited even when the fold uses six, so the result has eight
        // entries in every mode and can be compared with a fixed list.
        for (int i = 0; i < 8; ++i) {
            CThumbButton& place = page.m_places[i];
            // A place can still hold a project while it is hidden, as in single-design mode, so
            // visibility is tested as well as the pointer.
            if (place.m_pProject == nullptr || !place.IsWindowVisible()) {
                names.emplace_back("-");
                continue;
            }
            // The question mark remains if a visible place holds a project that is no loaded
            // template's page. No expected list contains it, so such a place fails the comparison.
            std::string name = "?";
            // A place holds the current page of a template and not the template itself, so the
            // pages are compared by address and the name is taken from the template.
            for (int d = 0; d < m_view->GetTemplateCount(); ++d)
                if (m_view->GetTemplate(d)->GetCurrentPage() == place.m_pProject)
                    name = LPCSTR(m_view->GetTemplate(d)->GetName());
            names.push_back(name);
        }
        return names;
    }
    // Both ends count: Range("Birthday", 5, 11, 1) gives seven names and one dash, which makes the
    // eight entries that Shown returns.
    static std::vector<std::string> Range(const std::string& prefix, int from, int to, int dashes)
    {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i)
            names.push_back(prefix + " " + std::to_string(i));
        names.insert(names.end(), size_t(dashes), "-");
        return names;
    }
    // Gives the index of the highlighted place, -1 if there is none, and 100 if there are several.
    // As 100 is no valid place, a second highlight fails any comparison with an expected index.
    static int Highlighted(COccastionPage& page)
    {
        int found = -1;
        for (int i = 0; i < 8; ++i)
            if (page.m_places[i].m_bHighlight)
                found = found == -1 ? i : 100;
        return found;
    }
    static CString Counter(CCardRackSheet& sheet)
    {
        CString text;
        sheet.m_stCounter.GetWindowText(text);
        return text;
    }

    // As a member this is constructed before SetUp writes the first three of these entries, and
    // destroyed after TearDown has run.
    ScopedSettings m_settings{{"Debug", "SKU"}, {"Preference", "Thumb"}, {"Debug", "DevOnly"}, {"Temp", "Sentiment1"},
                              {"Temp", "Sentiment3"}};
    CString m_program;
};

} // namespace

// Where the rack stands: its tab row and the active page right of its own
// column, that page where every other page stood, the page's places inside
// it and none of the rack's own controls on it.
void ExpectRackLaidOut(CCardRackSheet& sheet, QRect& pageArea)
{
    QTabBar* tabs = sheet.GetTabControl();
    COccastionPage* page = sheet.ActiveOccasion();
    // A failed ASSERT leaves this function alone, not the test that called it. It protects the
    // pointer uses below, and the caller goes on with its next step.
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsWindowVisible());
    const QRect p = page->m_hWnd->geometry();
    // QRect's bottom() is the last row inside the rectangle, so bottom() + 1 is the first row
    // under the tabs. The page starts there, one pixel right of the tab row's left edge, and the
    // tab row is three pixels wider than the page.
    EXPECT_EQ(tabs->geometry().topLeft(), QPoint(127, 7));
    EXPECT_EQ(tabs->width(), p.width() + 3);
    EXPECT_EQ(p.topLeft(), QPoint(128, tabs->geometry().bottom() + 1));
    // The caller passes an empty rectangle on the first call, which records the page's place.
    // Later calls with the same variable compare against it, so one variable has to serve the
    // whole test.
    if (pageArea.isEmpty())
        pageArea = p;
    EXPECT_EQ(p, pageArea) << "each page stands where the first one stood";
    EXPECT_TRUE(sheet.m_hWnd->rect().contains(p));
    // Hidden places are passed over: their geometry says nothing about what the user sees.
    for (int i = 0; i < 8; ++i) {
        if (page->m_places[i].IsWindowVisible()) {
            EXPECT_TRUE(page->m_hWnd->rect().contains(page->m_places[i].m_hWnd->geometry())) << "place " << i;
        }
    }
    // The names are there for the failure messages. Select and Help are looked up by their command
    // ids, the others are members of the sheet.
    const std::pair<const char*, CWnd*> own[] = {
        {"library label", &sheet.m_stLibrary}, {"library box", &sheet.m_cboLibrary}, {"tone label", &sheet.m_stTone},
        {"tone box", &sheet.m_cboTone},        {"Thumbnails", &sheet.m_chkThumbs},    {"scroll bar", &sheet.m_sbDesigns},
        {"counter", &sheet.m_stCounter},       {"Go Back", &sheet.m_btnGoBack},       {"Select", sheet.GetDlgItem(IDOK)},
        {"Help", sheet.GetDlgItem(int(IDHELP))}};
    for (const auto& [name, wnd] : own) {
        ASSERT_NE(wnd, nullptr) << name;
        ASSERT_TRUE(wnd->IsWindowVisible()) << name;
        const QRect r = wnd->m_hWnd->geometry();
        // geometry() is relative to the parent widget, so comparing these rectangles directly
        // takes the page and the controls to be children of the same sheet.
        EXPECT_FALSE(r.intersects(p)) << name << " lies on the page";
        EXPECT_TRUE(sheet.m_hWnd->rect().contains(r)) << name << " lies outside the rack";
    }
}

// Sends a real mouse click to the tab bar, so the page change takes the road a user's click takes.
// Other tests call SetActivePage when the click itself does not matter.
void ClickTab(CCardRackSheet& sheet, int index)
{
    QTabBar* tabs = sheet.GetTabControl();
    // tabRect gives coordinates inside the tab bar, which is also what mouseClick expects for its
    // position.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

void ChooseLibrary(CCardRackSheet& sheet, const CString& folder)
{
    for (int i = 0; i < sheet.m_cboLibrary.GetCount(); ++i) {
        CString text;
        sheet.m_cboLibrary.GetLBText(i, text);
        // An item's text ends with a tab and the folder name, and the part after the tab is
        // compared. If there were no tab, Find would give -1 and Mid(0) the whole text.
        if (text.Mid(text.Find('\t') + 1) == folder)
            sheet.m_cboLibrary.SetCurSel(i);
    }
    // The handler is called directly after the selection is set. If no item matched, it runs for
    // the item that was selected before.
    sheet.OnLibraryChange();
}

// An owner that counts the idle messages a modal window sends it.
class IdleOwner : public CWnd {
public:
    // The message is recorded and then still passed to the base class, so the owner behaves like
    // any other window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE) {
            ++m_nIdle;
            m_wWhy = wParam;
            m_lFrom = lParam;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int m_nIdle = 0;
    // MSGF_DIALOGBOX is 0, so a start value of 0 would pass the test's comparison without any
    // message having come. 99 rules that out.
    WPARAM m_wWhy = 99;
    LPARAM m_lFrom = 0;
};

TEST_F(RackFixture, EveryPageStandsInTheRackAfterEveryTabSwitchAndLibraryChange)
{
    WriteLibrary();
    RunRack(0, [&](CCardRackSheet& sheet) {
        // Empty at first, so the check after opening sets the area that every later check in this
        // test must find again.
        QRect area;
        {
            // The inner block ends this trace, so failures in the loop below are not marked
            // "opened" as well.
            SCOPED_TRACE("opened");
            ExpectRackLaidOut(sheet, area);
        }
        // With fold 0 this library gives three pages. The order visits each of them and comes back
        // to tab 2, so a page shown for the second time is checked too.
        for (int tab : {1, 2, 0, 2}) {
            SCOPED_TRACE("tab " + std::to_string(tab));
            ClickTab(sheet, tab);
            EXPECT_EQ(sheet.GetActiveIndex(), tab);
            ExpectRackLaidOut(sheet, area);
        }
        // Tone, Thumbnails and the library still answer the mouse: the page
        // covers none of them.
        QWidget* tone = sheet.m_cboTone.m_hWnd;
        // widgetAt takes a point on the screen and returns the topmost widget there. A page lying
        // over the tone box would be returned in its place.
        EXPECT_EQ(QApplication::widgetAt(tone->mapToGlobal(tone->rect().center())), tone);
        for (const char* library : {"Seasons", "Everyday"}) {
            SCOPED_TRACE(library);
            // "Seasons" has a single page and "Everyday" three, so the pages are replaced twice
            // while the area has to stay the same.
            ChooseLibrary(sheet, library);
            ExpectRackLaidOut(sheet, area);
        }
        ClickTab(sheet, 1);
        ExpectRackLaidOut(sheet, area);
        return IDCANCEL;
    });
}

TEST_F(RackFixture, TheRackRowsFollowTheLightFontAndTheHiddenCancel)
{
    WriteLibrary();
    RunRack(0, [&](CCardRackSheet& sheet) {
        // The extra controls take the sheet's font at weight 300; its text
        // height is the labels' and the bottom row's height.
        const QFont light = sheet.m_stLibrary.m_hWnd->font();
        EXPECT_EQ(light.weight(), QFont::Light);
        EXPECT_EQ(sheet.m_sbDesigns.m_hWnd->font().weight(), QFont::Light);
        // The expected heights are derived from the font in use and not written as pixel numbers,
        // since fonts differ between machines. The tolerance of 1 below allows for rounding.
        const int h = QFontMetrics(light).height();
        EXPECT_NEAR(sheet.m_stLibrary.m_hWnd->height(), h, 1);
        EXPECT_EQ(sheet.m_stLibrary.m_hWnd->geometry().bottom() + 1, sheet.m_cboLibrary.m_hWnd->y());
        EXPECT_NEAR(sheet.m_chkThumbs.m_hWnd->height(), h, 1);
        // The scroll bar and the counter: one text line centred on the hidden
        // Cancel, 15 pixels lower.
        CWnd* cancel = sheet.GetDlgItem(IDCANCEL);
        // An ASSERT needs a function that returns void, and this lambda returns the dialog's
        // answer. So a failure is added by hand and the rack is ended.
        if (cancel == nullptr) {
            ADD_FAILURE() << "no Cancel";
            return IDCANCEL;
        }
        // Cancel is hidden but keeps its geometry, and the rows below are measured from it. It has
        // to exist for the layout even though no user sees it.
        EXPECT_FALSE(cancel->IsWindowVisible());
        const QRect c = cancel->m_hWnd->geometry();
        const QRect bar = sheet.m_sbDesigns.m_hWnd->geometry();
        EXPECT_NEAR(bar.center().y(), c.center().y() + 15, 1);
        EXPECT_NEAR(bar.height(), h, 1);
        EXPECT_EQ(sheet.m_stCounter.m_hWnd->geometry().top(), bar.top());
        // Select and Help share Help's old row, 20 pixels lower.
        const QRect select = sheet.GetDlgItem(IDOK)->m_hWnd->geometry();
        const QRect help = sheet.GetDlgItem(int(IDHELP))->m_hWnd->geometry();
        EXPECT_EQ(select.top(), help.top());
        EXPECT_EQ(help.top(), c.top() + 20);
        EXPECT_EQ(select.right() + 1, sheet.m_hWnd->width() - 10);
        // With buttons of equal width this leaves 15 pixels between them. In a sheet 600 wide with
        // buttons of 80, Select spans 510 to 590 and Help ends at 495.
        EXPECT_EQ(help.right() + 1, sheet.m_hWnd->width() - help.width() - 25);
        return IDCANCEL;
    });
}

TEST_F(RackFixture, TheVerseBoxesTakeNoMouseNorKeysAndAnEmptyToneEmptiesThem)
{
    WriteLibrary();
    // This overwrites the "Empty" occasion of WriteLibrary with one design of fold 0, so the page
    // has something to show here. "Cold" is listed as a tone although no design has it, which the
    // last part of the test needs.
    WriteOccasion(m_view, Greets() + "\\Everyday\\Empty", "Verses\r\n3\r\nAll\r\nWarm\r\nCold\r\n",
                  {{"Verse 1", "Warm", 0, "Front words", "Inside words"}});
    RunRack(0, [&](CCardRackSheet& sheet) {
        // The page is searched by caption because the order of the pages follows the directory
        // listing.
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (sheet.GetPage(i)->GetCaption() == "Verses")
                ClickTab(sheet, i);
        }
        COccastionPage& page = *sheet.ActiveOccasion();
        if (page.GetCaption() != "Verses") {
            ADD_FAILURE() << "no Verses page";
            return IDCANCEL;
        }
        sheet.m_hWnd->activateWindow();
        // Qt reports no focus widget while none of the program's windows is active. Without this
        // wait the focus check below could pass for that reason alone.
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.m_hWnd));
        // The Thumbnails switch, clicked, shows the design with its verses.
        QTest::mouseClick(sheet.m_chkThumbs.m_hWnd, Qt::LeftButton);
        EXPECT_FALSE(page.ThumbMode());
        for (CReadOnlyEdit* box : {&page.m_edFront, &page.m_edInside}) {
            auto* edit = qobject_cast<QPlainTextEdit*>(box->m_hWnd);
            if (edit == nullptr || !edit->isVisible()) {
                ADD_FAILURE() << "no verse box shown";
                return IDCANCEL;
            }
            const QString before = edit->toPlainText();
            // A text edit receives its mouse events through its viewport, so clicks sent to the
            // edit itself would not test what a user does.
            QWidget* viewport = edit->viewport();
            QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(8, 8));
            // In an ordinary text edit a double click selects the word under it, which the
            // selection check below would notice.
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(8, 8));
            QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(8, 8));
            EXPECT_NE(QApplication::focusWidget(), edit) << "the box took the keyboard";
            EXPECT_FALSE(edit->textCursor().hasSelection());
            // What the user types next goes where the keyboard is.
            if (QApplication::focusWidget() == edit)
                QTest::keyClicks(edit, "typed");
            // The text was read before the clicks, so this covers both them and the typing. Keys
            // are sent only if the box has the focus, because keyClicks delivers them to the named
            // widget whether it has the focus or not.
            EXPECT_EQ(edit->toPlainText(), before);
        }
        EXPECT_EQ(page.m_strFront, CString("Front words"));
        // A tone that no design has: no picture, no verses, no labels.
        sheet.m_cboTone.SetCurSel(2);
        // The items are All, Warm and Cold, so index 2 is the tone without designs.
        sheet.OnToneChange();
        // The counter shows the position plus one, and the position stays 0 when nothing is left
        // to show.
        EXPECT_EQ(Counter(sheet), CString("Design 1 of 0"));
        EXPECT_FALSE(page.m_btnFront.IsWindowVisible());
        EXPECT_EQ(page.m_strFront, CString());
        EXPECT_EQ(page.m_strInside, CString());
        for (int id : {1038, 1205, 1219, 1220})
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible()) << id;
        // The text in the box is checked as well as the member, because clearing the string alone
        // would leave the old words on the screen.
        CString shown;
        page.m_edFront.GetWindowText(shown);
        EXPECT_EQ(shown, CString());
        return IDCANCEL;
    });
}

TEST_F(RackFixture, TheRackAndWhatItOpensBelongToTheirOpenerAndHandTheFocusBack)
{
    WriteLibrary();
    m_host->show();
    // The checks on windowHandle and on activation need a native window that is really on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    // The sheet is built here and not by RunRack, which passes no owner.
    CCardRackSheet sheet("Card Rack", m_parent, 0);
    sheet.m_nFold = 0;
    ASSERT_GT(sheet.AddOccasionPages(), 0);
    bool previewSeen = false;
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto& rack = *static_cast<CCardRackSheet*>(r.pDialog);
            EXPECT_EQ(rack.m_hWnd->parentWidget(), m_host);
            EXPECT_EQ(rack.m_hWnd->windowHandle()->transientParent(), m_host->windowHandle());
            EXPECT_FALSE(m_host->isEnabled()) << "the opener is disabled while the rack is up";
            // A message box, or any dialog, opened now belongs to the rack.
            EXPECT_EQ(AfxSafeOwnerWidget(nullptr), rack.m_hWnd);
            // The preview's action has to be queued before the double click, since the click does
            // not return until the preview has closed. Queuing it inside the rack's own action
            // keeps the order of the two dialogs right.
            CUiSeam::QueueAction(
                [&](CSeamRequest& p) {
                    previewSeen = true;
                    QWidget* preview = p.pDialog->m_hWnd;
                    EXPECT_EQ(preview->parentWidget(), rack.m_hWnd);
                    EXPECT_EQ(preview->windowHandle()->transientParent(), rack.m_hWnd->windowHandle());
                    EXPECT_EQ(AfxSafeOwnerWidget(nullptr), preview);
                    return IDCANCEL;
                },
                SeamKind::Dialog);
            // A double click on a design opens its preview.
            QWidget* place = rack.ActiveOccasion()->m_places[0].m_hWnd;
            // The whole life of the preview lies inside this call, so previewSeen can be checked
            // on the next line.
            QTest::mouseDClick(place, Qt::LeftButton, {}, place->rect().center());
            EXPECT_TRUE(previewSeen);
            EXPECT_TRUE(rack.IsWindowVisible());
            // Activation arrives through the window system as an event, so it is waited for and
            // not read at once.
            EXPECT_TRUE(QTest::qWaitForWindowActive(rack.m_hWnd)) << "the preview handed the focus back";
            return IDCANCEL;
        },
        SeamKind::Dialog);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(previewSeen);
    EXPECT_TRUE(m_host->isEnabled());
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_host)) << "the rack handed the focus back";
    EXPECT_EQ(AfxSafeOwnerWidget(nullptr), nullptr);
    m_host->hide();
}

TEST_F(RackFixture, TheRacksOwnLoopTellsItsOwnerOfIdleTimeAndEndsOnAQuit)
{
    WriteLibrary();
    // The window belongs to the test. At the end the owner is detached before the window is
    // deleted, so it is not left with a handle to a widget that is gone.
    auto* window = new QWidget;
    IdleOwner owner;
    ASSERT_TRUE(owner.Attach(window));
    window->show();
    // Go Back, clicked once the rack waits for the user.
    {
        // No action is queued for this rack, so DoModal runs its own message loop and waits for
        // the user, which is the state this test is about.
        CCardRackSheet sheet("Card Rack", &owner, 0);
        ASSERT_GT(sheet.AddOccasionPages(), 0);
        bool visible = false;
        // The timer can fire only while some event loop runs, and here that is the rack's. Copying
        // the visibility into a variable outside lets the test prove afterwards that the timer
        // really fired.
        QTimer::singleShot(50, [&]() {
            visible = sheet.IsWindowVisible();
            EXPECT_GT(owner.m_nIdle, 0);
            EXPECT_EQ(owner.m_wWhy, MSGF_DIALOGBOX);
            // lParam carries the handle of the waiting window, so the owner can tell which dialog
            // is idle.
            EXPECT_EQ(owner.m_lFrom, reinterpret_cast<LPARAM>(sheet.m_hWnd));
            QTest::mouseClick(sheet.m_btnGoBack.m_hWnd, Qt::LeftButton);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_TRUE(visible);
    }
    // An owner that wants no idle messages gets none; a quit ends the rack
    // and goes on to the loops below with its code.
    owner.ModifyStyle(0, DS_NOIDLEMSG);
    // The count starts again from zero, or the messages of the first rack would be taken for
    // messages of the second.
    owner.m_nIdle = 0;
    {
        CCardRackSheet sheet("Card Rack", &owner, 0);
        ASSERT_GT(sheet.AddOccasionPages(), 0);
        // The quit arrives while the rack is waiting. The rack has to end as if cancelled, destroy
        // its window and keep the code 7 for the outer loop.
        QTimer::singleShot(50, []() { QCoreApplication::exit(7); });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(sheet.m_hWnd, nullptr);
        EXPECT_EQ(owner.m_nIdle, 0);
    }
    // If the quit were lost, exec() below would not return. The guard ends it after five seconds
    // with -1, so the test fails and does not hang.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(-1); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 7) << "the quit was passed on";
    owner.Detach();
    delete window;
}

TEST_F(RackFixture, OccasionsWithANameFileBecomePagesWithTheirTones)
{
    WriteLibrary();
    std::vector<std::string> captions;
    const int result = RunRack(0, [&](CCardRackSheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            captions.emplace_back(LPCSTR(sheet.GetPage(i)->GetCaption()));
        EXPECT_EQ(sheet.m_cboTone.GetCount(), 4);
        CString tone;
        sheet.m_cboTone.GetLBText(3, tone);
        EXPECT_EQ(tone, CString("Humorous"));
        EXPECT_EQ(Counter(sheet), CString("Design 1 of 11"));
        // The zoom is the place's height in inches over the frame's, not cut to
        // whole inches (a place under an inch would get none).
        COccastionPage& first = *sheet.ActiveOccasion();
        CRect place;
        first.m_places[0].GetClientRect(&place);
        // The cast makes this a floating-point division. A place 144 pixels high at 96 pixels per
        // inch is 1.5 inches, and over a frame of 5 inches the zoom is 0.3. Whole-number division
        // would make it 1 inch and 0.2, and a place of 90 pixels would give 0.
        const double expected = double(place.Height()) / m_view->GetPixelsPerInch().cy /
                                first.m_places[0].m_pProject->GetFrameRect().Height();
        EXPECT_GT(first.m_dThumbZoom, 0.0);
        EXPECT_DOUBLE_EQ(first.m_dThumbZoom, expected);
        CString library;
        sheet.m_cboLibrary.GetLBText(sheet.m_cboLibrary.GetCurSel(), library);
        EXPECT_EQ(library.Mid(library.Find('\t') + 1), CString("Everyday"));
        // An LF-only name.txt gives its caption and, of a count larger than
        // its lines, the tones it holds.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (sheet.GetPage(i)->GetCaption() == "Thank You")
                sheet.SetActivePage(i);
        // The tone box follows the active page: it held Birthday's four tones before and now holds
        // the two of Thanks.
        EXPECT_EQ(sheet.m_cboTone.GetCount(), 2);
        EXPECT_EQ(Counter(sheet), CString("Design 1 of 20"));
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDCANCEL);
    // The pages come in the order of the directory listing, so the captions are sorted before the
    // comparison. "Nothing" is among them although it has no design of this fold, since the name
    // file alone makes a page.
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(captions, (std::vector<std::string>{"Birthday", "Nothing", "Thank You"}));
    // The rack loads templates into the view while it is up, and has to leave the view with none
    // and with no path when it ends.
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
    EXPECT_EQ(m_view->GetTemplatePath(), CString());
}

TEST_F(RackFixture, ScrollingAndModesShowTheirDesigns)
{
    WriteLibrary();
    RunRack(0, [&](CCardRackSheet& sheet) {
        int birthday = -1, thanks = -1;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (sheet.GetPage(i)->GetCaption() == "Birthday")
                birthday = i;
            if (sheet.GetPage(i)->GetCaption() == "Thank You")
                thanks = i;
        }
        sheet.SetActivePage(birthday);
        COccastionPage& b = *sheet.ActiveOccasion();
        EXPECT_EQ(sheet.m_nScrollMax, 2); // (11 - 8) / 2 + 1
        // Each step acts on the state the step before it left, so steps cannot be moved or dropped
        // without working out the following ones again.
        struct Step {
            const char* what;
            std::function<void()> act;
            std::vector<std::string> shown;
            int selected;
            int highlighted;
        };
        // The highlight stays on its place while the designs move under it. With place 7 selected,
        // one column on makes the first design 2 and the selection 2 + 7 = 9. A further column
        // makes the first 4, and 4 + 7 = 11 is past the last index 10, so the selection falls back
        // to place 0, design 4. Selected and highlighted count from 0, the names from 1.
        const Step steps[] = {
            {"start", [] {}, Range("Birthday", 1, 8, 0), 0, 0},
            {"select place 7", [&] { b.OnPlaceClicked(1021); }, Range("Birthday", 1, 8, 0), 7, 7},
            {"second column", [&] { sheet.OnHScroll(SB_LINEDOWN, 0, nullptr); }, Range("Birthday", 3, 10, 0), 9, 7},
            {"third column: the place is empty", [&] { sheet.OnHScroll(SB_LINEDOWN, 0, nullptr); },
             Range("Birthday", 5, 11, 1), 4, 0},
            {"at the right end nothing moves", [&] { sheet.OnHScroll(SB_LINEDOWN, 0, nullptr); },
             Range("Birthday", 5, 11, 1), 4, 0},
            {"the left end", [&] { sheet.OnHScroll(SB_TOP, 0, nullptr); }, Range("Birthday", 1, 8, 0), 0, 0},
            {"thumb position", [&] { sheet.OnHScroll(SB_THUMBPOSITION, 1, nullptr); }, Range("Birthday", 3, 10, 0),
             2, 0},
            {"design 10 selected, thumbnails again",
             [&] {
                 // The selection is set from outside and UpdateThumbMode has to bring it into
                 // view. Index 9 is shown with first design 2, at place 9 - 2 = 7.
                 b.m_nSelected = 9;
                 b.UpdateThumbMode();
             },
             Range("Birthday", 3, 10, 0), 9, 7},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act();
            EXPECT_EQ(Shown(b), step.shown);
            EXPECT_EQ(b.m_nSelected, step.selected);
            EXPECT_EQ(Highlighted(b), step.highlighted);
        }
        CString counter;
        sheet.m_stCounter.GetWindowText(counter);
        EXPECT_EQ(counter, CString("Design 10 of 11"));

        // Single-design mode shows the selected design with its verses.
        WriteProfileInt("Preference", "Thumb", 0);
        // No click takes place here, so the stored setting and the check mark are both changed by
        // hand before the handler runs.
        sheet.m_chkThumbs.SetCheck(0);
        sheet.OnThumbSwitch();
        // In single-design mode the first shown design is the selected one: index 9, which is
        // "Birthday 10".
        EXPECT_EQ(b.m_nFirstShown, 9);
        EXPECT_EQ(b.m_strFront, CString("Front 10"));
        EXPECT_EQ(b.m_strInside, CString("Inside 10"));
        EXPECT_TRUE(b.m_btnFront.IsWindowVisible());
        EXPECT_EQ(Shown(b), std::vector<std::string>(8, "-"));
        // One design is shown at a time, so eleven designs give the positions 0 to 10 and a line
        // down moves by one design, not by a column of two.
        EXPECT_EQ(sheet.m_nScrollMax, 10);
        sheet.OnHScroll(SB_LINEDOWN, 0, nullptr);
        EXPECT_EQ(b.m_strInside, CString("Inside 11"));
        WriteProfileInt("Preference", "Thumb", 1);
        sheet.m_chkThumbs.SetCheck(1);
        sheet.OnThumbSwitch();

        // Twenty designs: positions 0 to 7, the last shows 15 to 20.
        sheet.SetActivePage(thanks);
        COccastionPage& t = *sheet.ActiveOccasion();
        // (20 - 8) / 2 + 1 = 7. Each position moves by two designs, so position 7 starts at index
        // 14, "Thanks 15", and six designs are left for the eight places.
        EXPECT_EQ(sheet.m_nScrollMax, 7);
        sheet.OnHScroll(SB_BOTTOM, 0, nullptr);
        EXPECT_EQ(Shown(t), Range("Thanks", 15, 20, 2));
        t.m_nSelected = 19;
        t.UpdateThumbMode();
        EXPECT_EQ(Shown(t), Range("Thanks", 5, 12, 0));
        // The selected design is number 20 and the places hold 5 to 12, so no place carries the
        // highlight.
        EXPECT_EQ(Highlighted(t), -1);

        // Coming back to a page starts again at design 1.
        sheet.SetActivePage(birthday);
        // The page object lives on while another page is active, so the reference b is still
        // valid. Its old position and selection are not kept.
        EXPECT_EQ(b.m_nFirstShown, 0);
        EXPECT_EQ(b.m_nSelected, 0);
        EXPECT_EQ(sheet.m_nScrollPos, 0);
        EXPECT_EQ(Counter(sheet), CString("Design 1 of 11"));
        EXPECT_EQ(Shown(b), Range("Birthday", 1, 8, 0));
        return IDCANCEL;
    });
}

TEST_F(RackFixture, AWideFoldShowsSixPlacesAndAToneFilters)
{
    WriteLibrary();
    RunRack(1, [&](CCardRackSheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (sheet.GetPage(i)->GetCaption() == "Nothing")
                sheet.SetActivePage(i);
        }
        COccastionPage& page = *sheet.ActiveOccasion();
        // Wide cards take more room, so six places are in use. The three designs fill the first
        // ones and Shown gives a dash for every other place up to eight.
        EXPECT_EQ(Shown(page), (std::vector<std::string>{"Wide 1", "Wide 2", "Wide 3", "-", "-", "-", "-", "-"}));
        EXPECT_EQ(sheet.m_dPerScreen, 6.0);
        // Three designs fit into six places, so there is nothing to scroll.
        EXPECT_EQ(sheet.m_nScrollMax, 0);
        return IDCANCEL;
    });
    RunRack(0, [&](CCardRackSheet& sheet) {
        // The first page is the one the file system lists first; find
        // Birthday and filter it by tone.
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (sheet.GetPage(i)->GetCaption() == "Birthday")
                sheet.SetActivePage(i);
        }
        COccastionPage& page = *sheet.ActiveOccasion();
        sheet.m_cboTone.SetCurSel(3); // "Humorous" keeps the "Humourous" design
        sheet.OnToneChange();
        // The design at index 4 is the one whose tone was written with the other spelling. It
        // moves to the first place because the filtered designs close up.
        EXPECT_EQ(Shown(page), (std::vector<std::string>{"Birthday 5", "-", "-", "-", "-", "-", "-", "-"}));
        EXPECT_EQ(Counter(sheet), CString("Design 1 of 1"));
        // Item 0 is "All", which lifts the filter and brings the eleven designs back.
        sheet.m_cboTone.SetCurSel(0);
        sheet.OnToneChange();
        EXPECT_EQ(Counter(sheet), CString("Design 1 of 11"));
        // An occasion whose designs are all of another fold shows nothing;
        // Select only beeps.
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (sheet.GetPage(i)->GetCaption() == "Nothing")
                sheet.SetActivePage(i);
        }
        EXPECT_EQ(Shown(*sheet.ActiveOccasion()), std::vector<std::string>(8, "-"));
        EXPECT_EQ(sheet.m_nScrollMax, 0);
        AfxResetMessageBoxLog();
        sheet.OnSelect();
        // With no design shown there is nothing to clone, so no choice is stored and a single beep
        // is logged.
        EXPECT_EQ(sheet.m_pChosen, nullptr);
        EXPECT_EQ(AfxGetMessageBeepLog().size(), 1u);
        return IDCANCEL;
    });
}

TEST_F(RackFixture, SelectHandsBackACloneAndEveryEndingEmptiesTheTemplates)
{
    WriteLibrary();
    CProject* chosen = nullptr;
    CProject* shown = nullptr;
    const int result = RunRack(
        0,
        [&](CCardRackSheet& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                if (sheet.GetPage(i)->GetCaption() == "Birthday")
                    sheet.SetActivePage(i);
            }
            sheet.ActiveOccasion()->OnPlaceClicked(1014); // place 2
            // The templates are gone once the rack has ended. From then on this pointer serves
            // only to show that the chosen project is a different object.
            shown = m_view->GetTemplate(2);
            CUiSeam::Click(&sheet, IDOK);
            return IDOK;
        },
        &chosen);
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(chosen, nullptr);
    // The clone now belongs to the test, and the unique_ptr deletes it even if a later check
    // leaves the function.
    std::unique_ptr<CProject> owner(chosen);
    EXPECT_NE(chosen, shown);
    EXPECT_EQ(chosen->GetName(), CString("Birthday 3"));
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
    EXPECT_EQ(m_view->GetTemplatePath(), CString());

    // The check answers IDOK, yet the click has already ended the rack, so the result is the
    // IDCANCEL of that click.
    EXPECT_EQ(RunRack(0, [](CCardRackSheet& sheet) {
                  CUiSeam::Click(&sheet, 917);
                  return IDOK;
              }),
              IDCANCEL);
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
}

TEST_F(RackFixture, TheLibraryBoxPrefersTheLastFolderHoldingTheSkuText)
{
    WriteLibrary();
    WriteRawFile(Greets() + "\\EverydayPlus\\name.txt", "More\r\n");
    WriteOccasion(m_view, Greets() + "\\EverydayPlus\\Get Well", "Get Well\r\n1\r\nAll\r\n",
                  NumberedDesigns("Well", 2, 0, "Warm"));
    // "Every" is part of both "Everyday" and "EverydayPlus" but equals neither, so it tests the
    // match by part of a name.
    WriteProfileString("Debug", "SKU", "Every");
    // "Every" names no library: the first with occasions is taken; the box
    // shows the last folder whose name holds the text.
    RunRack(0, [&](CCardRackSheet& sheet) {
        EXPECT_EQ(sheet.m_cboLibrary.GetCount(), 3);
        CString item;
        sheet.m_cboLibrary.GetLBText(sheet.m_cboLibrary.GetCurSel(), item);
        // The folders are read in the order of the box and the last match is worked out from them,
        // because that order depends on the directory listing.
        std::vector<std::string> folders;
        for (int i = 0; i < sheet.m_cboLibrary.GetCount(); ++i) {
            CString text;
            sheet.m_cboLibrary.GetLBText(i, text);
            folders.emplace_back(LPCSTR(text.Mid(text.Find('\t') + 1)));
        }
        std::string last;
        for (const std::string& f : folders)
            if (f.find("Every") != std::string::npos)
                last = f;
        EXPECT_EQ(std::string(LPCSTR(item.Mid(item.Find('\t') + 1))), last);
        EXPECT_GT(sheet.GetPageCount(), 0);
        // Choosing a library writes it at once and shows its occasions.
        for (int i = 0; i < sheet.m_cboLibrary.GetCount(); ++i) {
            CString text;
            sheet.m_cboLibrary.GetLBText(i, text);
            if (text.Mid(text.Find('\t') + 1) == "Seasons")
                sheet.m_cboLibrary.SetCurSel(i);
        }
        sheet.OnLibraryChange();
        // The setting is read while the rack is still up, which shows that the choice is stored at
        // once and does not wait for the rack to end.
        EXPECT_EQ(GetProfileString("Debug", "SKU", ""), CString("Seasons"));
        EXPECT_EQ(sheet.GetPageCount(), 1);
        EXPECT_EQ(sheet.GetActivePage()->GetCaption(), CString("Winter"));
        EXPECT_EQ(Counter(sheet), CString("Design 1 of 3"));
        return IDCANCEL;
    });
}

TEST_F(RackFixture, ALibraryWithoutOccasionsKeepsTheShownOneAndWritesNothing)
{
    WriteLibrary();
    // A library whose one folder has no name file: no occasion to show.
    WriteRawFile(Greets() + "\\Bare\\name.txt", "Bare Shelf\r\n");
    // An empty text means that no name.txt is written for "Loose". The library has its own name
    // file, so it still appears in the box, but it yields no page.
    WriteOccasion(m_view, Greets() + "\\Bare\\Loose", "", NumberedDesigns("Loose", 2, 0, "Warm"));
    RunRack(0, [&](CCardRackSheet& sheet) {
        // The test drives the Qt widget itself so that the choice arrives as a key press, and does
        // not call OnLibraryChange directly.
        auto* combo = qobject_cast<QComboBox*>(sheet.m_cboLibrary.m_hWnd);
        EXPECT_NE(combo, nullptr);
        if (combo == nullptr)
            return IDCANCEL;
        const int shownItem = combo->currentIndex();
        int bare = -1;
        // The folder name after the tab is matched, since the text before it is the display name
        // "Bare Shelf".
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).endsWith(QStringLiteral("\tBare")))
                bare = i;
        EXPECT_GE(bare, 0);
        std::vector<std::string> before;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            before.emplace_back(LPCSTR(sheet.GetPage(i)->GetCaption()));
        const std::vector<std::string> shownDesigns = Shown(*sheet.ActiveOccasion());
        AfxResetMessageBoxLog();
        // The user picks the bare library with the keyboard.
        combo->setFocus();
        // The box is first put on the neighbour of the bare library, so one key press lands on it:
        // if bare is 2, from 1 with Down. Item 0 has no neighbour above, so there the test starts
        // at 1 and presses Up.
        combo->setCurrentIndex(bare == 0 ? 1 : bare - 1);
        QTest::keyClick(combo, bare == 0 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(GetProfileString("Debug", "SKU", ""), CString("Everyday")) << "nothing written";
        // The box has to return to the library it showed when the rack opened, not to the
        // neighbour that the test set a moment ago.
        EXPECT_EQ(combo->currentIndex(), shownItem) << "the box names the library shown";
        std::vector<std::string> after;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            after.emplace_back(LPCSTR(sheet.GetPage(i)->GetCaption()));
        EXPECT_EQ(after, before) << "the shown occasions stay, none under another name";
        EXPECT_EQ(Shown(*sheet.ActiveOccasion()), shownDesigns);
        EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
        // EXPECT does not stop the test, so an empty log has to be ruled out before its first
        // entry is read.
        if (!AfxGetMessageBoxLog().empty())
            EXPECT_NE(AfxGetMessageBoxLog()[0].text.Find("Bare Shelf"), -1) << LPCSTR(AfxGetMessageBoxLog()[0].text);
        return IDCANCEL;
    });
    EXPECT_EQ(GetProfileString("Debug", "SKU", ""), CString("Everyday"));
}

TEST_F(RackFixture, TheDeveloperDeleteRemovesEveryDesignOfTheNameAndKeepsABackup)
{
    const CString occasion = Greets() + "\\Everyday\\Birthday";
    WriteRawFile(Greets() + "\\Everyday\\name.txt", "Everyday\r\n");
    // After the changes the names are Card 1, Card 2, Card 1, Card 1, and the last one has fold 1,
    // which this rack does not show. Deleting "Card 1" should therefore leave Card 2 alone, hidden
    // design included.
    auto designs = NumberedDesigns("Card", 4, 0, "Funny");
    designs[2].name = "Card 1";
    designs[3].fold = 1;
    designs[3].name = "Card 1";
    WriteOccasion(m_view, occasion, "Birthday\r\n2\r\nFunny\r\nAll\r\n", designs);
    // The bytes are kept to show two things: refused and cancelled deletes leave the file as it
    // was, and the backup equals the file before the real delete.
    const Bytes before = ReadBytes(LinuxPath(occasion + "\\Greets.tpl"));
    // This is set before the rack is built, because the check expects the delete button to exist
    // as soon as the rack is up.
    WriteProfileInt("Debug", "DevOnly", 1);
    const int result = RunRack(0, [&](CCardRackSheet& sheet) {
        EXPECT_NE(sheet.m_btnDelete.m_hWnd, nullptr);
        // The first tone is "Funny": refused.
        AfxResetMessageBoxLog();
        sheet.OnDelete();
        EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
        EXPECT_EQ(ReadBytes(LinuxPath(occasion + "\\Greets.tpl")), before);
        // "All", and the confirmation cancelled: nothing changes.
        sheet.m_cboTone.SetCurSel(1);
        sheet.OnToneChange();
        // OnDelete asks its question before it returns, so the answer has to be waiting in the
        // queue.
        AfxQueueMessageBoxAnswer(IDCANCEL);
        sheet.OnDelete();
        EXPECT_EQ(AfxGetMessageBoxLog().back().text, CString("Are you sure you want to delete template Card 1?"));
        EXPECT_EQ(ReadBytes(LinuxPath(occasion + "\\Greets.tpl")), before);
        AfxQueueMessageBoxAnswer(IDOK);
        sheet.OnDelete();
        return IDOK;
    });
    // The completed delete ends the rack by itself with IDCANCEL, and that counts over the IDOK
    // the check returns afterwards.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
    EXPECT_EQ(m_view->GetTemplatePath(), CString());
    // The backup's extension ends in the digit 1, the template file's in the letter l. The two
    // names are easy to confuse here.
    EXPECT_EQ(ReadBytes(LinuxPath(occasion + "\\Greets.tp1")), before);
    // The file is read again from disk, so the names below are what was really saved.
    // LoadTemplates returns the path it loaded, and the fixture's TearDown frees these templates.
    ASSERT_EQ(m_view->LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", -1),
                                    occasion + "\\Greets.tpl"),
              occasion + "\\Greets.tpl");
    std::vector<std::string> names;
    for (int i = 0; i < m_view->GetTemplateCount(); ++i)
        names.emplace_back(LPCSTR(m_view->GetTemplate(i)->GetName()));
    EXPECT_EQ(names, (std::vector<std::string>{"Card 2"})) << "the design of another fold went too";
}

TEST_F(RackFixture, APreviewShowsTheFrontAndItsVersesFittedToTheFold)
{
    WriteLibrary();
    // The fold 1 occasion is written again with a single design, so the verses expected in the
    // preview are known exactly.
    WriteOccasion(m_view, Greets() + "\\Everyday\\Empty", "Wide\r\n1\r\nAll\r\n",
                  {{"Wide 1", "Warm", 1, "Front wide", "Inside wide"}});
    for (const int fold : {0, 1}) {
        SCOPED_TRACE(fold);
        RunRack(fold, [&](CCardRackSheet& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                if (sheet.GetPage(i)->GetCaption() == (fold == 0 ? "Birthday" : "Wide"))
                    sheet.SetActivePage(i);
            }
            COccastionPage& page = *sheet.ActiveOccasion();
            page.OnPlaceClicked(1177);
            bool seen = false;
            // The double click further down returns only when the preview has closed, so
            // everything to be checked in the preview is queued first.
            CUiSeam::QueueAction(
                [&](CSeamRequest& r) {
                    auto* preview = static_cast<CCardPreviewDlg*>(r.pDialog);
                    seen = true;
                    EXPECT_EQ(r.templateId, 319u);
                    EXPECT_EQ(preview->m_strFront, CString(fold == 0 ? "Front 1" : "Front wide"));
                    EXPECT_EQ(preview->m_strInside, CString(fold == 0 ? "Inside 1" : "Inside wide"));
                    CRect open, closed;
                    preview->m_btnOpen.GetWindowRect(&open);
                    preview->m_btnClosed.GetWindowRect(&closed);
                    const CDoubleRect r0 = m_view->GetTemplate(0)->GetPage(0)->GetPageRect();
                    // The shape of the front page decides which side limits it, so the test
                    // branches on the measured page and not on the fold number.
                    if (r0.Width() < r0.Height()) {
                        EXPECT_EQ(closed.Height(), open.Height()) << "a portrait front takes the full height";
                        EXPECT_NEAR(closed.CenterPoint().x, open.CenterPoint().x, 1);
                    } else {
                        EXPECT_LE(closed.Width(), open.Width());
                        EXPECT_NEAR(closed.CenterPoint().y, open.CenterPoint().y, 1);
                    }
                    // The button has whole pixels, so its proportions can match those of the page
                    // only roughly.
                    EXPECT_NEAR(double(closed.Width()) / closed.Height(), r0.Width() / r0.Height(), 0.05);
                    // The hidden switch shows the inside and back; a click on
                    // the open card closes it again.
                    // The view draws the closed card at the zoom that fits it.
                    const double closedZoom = double(closed.Height()) / m_view->GetPixelsPerInch().cy / r0.Height();
                    // The zoom is the button's height in inches over the page's height in inches.
                    // A button of 480 pixels at 96 per inch is 5 inches, and for a page 10 inches
                    // high that gives 0.5.
                    EXPECT_NEAR(m_view->GetZoomFactor(), closedZoom, 1e-9);
                    CString text;
                    preview->m_btnSwitch.GetWindowText(text);
                    EXPECT_EQ(text, CString("&Open"));
                    // A zoom that fits neither card is set on purpose. If OnSwitch did not set the
                    // zoom itself, the check below would find 3.0.
                    m_view->SetZoomFactor(3.0);
                    preview->OnSwitch();
                    preview->m_btnSwitch.GetWindowText(text);
                    EXPECT_EQ(text, CString("&Close"));
                    EXPECT_TRUE(preview->m_btnOpen.IsWindowVisible());
                    EXPECT_FALSE(preview->m_btnClosed.IsWindowVisible());
                    // Page 0 of a template is the front and page 1 is what the open card shows.
                    EXPECT_EQ(preview->m_btnOpen.m_pProject, m_view->GetTemplate(0)->GetPage(1));
                    // ... and the open card at the zoom that fits that one.
                    const CDoubleRect inside = preview->m_btnOpen.m_pProject->GetPageRect();
                    CRect place;
                    preview->m_btnOpen.GetClientRect(&place);
                    // The smaller of the two ratios lets the page fit both ways. A place of 6 by 4
                    // inches for a page of 10 by 8 gives 0.6 and 0.5, so 0.5 is used; 0.6 would
                    // make the page 4.8 inches high.
                    EXPECT_NEAR(m_view->GetZoomFactor(),
                                std::min(double(place.Width()) / m_view->GetPixelsPerInch().cx / inside.Width(),
                                         double(place.Height()) / m_view->GetPixelsPerInch().cy / inside.Height()),
                                1e-9);
                    m_view->SetZoomFactor(3.0);
                    preview->OnOpenPicture();
                    EXPECT_EQ(preview->m_bClosedShown, 1);
                    EXPECT_TRUE(preview->m_btnClosed.IsWindowVisible());
                    EXPECT_EQ(preview->m_btnOpen.m_bUseStamp, 0);
                    EXPECT_NEAR(m_view->GetZoomFactor(), closedZoom, 1e-9);
                    return IDCANCEL;
                },
                SeamKind::Dialog);
            page.OnPlaceDoubleClicked(1177);
            // Had no preview opened, none of the checks inside the action would have run and the
            // test would pass without them. This flag rules that out.
            EXPECT_TRUE(seen);
            return IDCANCEL;
        });
    }
}

TEST_F(RackFixture, WithoutAnyOccasionTheRackHasNoPages)
{
    WriteRawFile(Greets() + "\\Everyday\\name.txt", "Everyday\r\n");
    // The one occasion folder holds designs but no name file, so the library as a whole offers no
    // page.
    WriteOccasion(m_view, Greets() + "\\Everyday\\Spare", "", NumberedDesigns("Spare", 2, 0, "Warm"));
    CCardRackSheet sheet("Card Rack", nullptr, 0);
    EXPECT_EQ(sheet.AddOccasionPages(), 0);
    // The new-card road says so and comes back without a card.
    CProject* before = m_view->GetProject();
    AfxResetMessageBoxLog();
    EXPECT_EQ(m_view->RunCardRack(0), kCardRackNoDesigns);
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxLog()[0].text, CString("No ready-made card designs were found."));
    EXPECT_EQ(m_view->GetProject(), before);
    // The seam notes each dialog that is run, and SetUp emptied it, so zero requests means that
    // the message came in place of the rack.
    EXPECT_EQ(CUiSeam::Requests().size(), 0u) << "no rack came up";
}

// --- the open-saved-card dialog ----------------------------------------------------------

namespace {
// The runner is a plain function and cannot capture anything, so the request is copied here for
// the test to examine later.
CFileDialogRequest s_browseRequest;
// Stands in for the file dialog: it answers at once with a fixed path, and TRUE means that the
// user chose a file.
BOOL ChooseElsewhere(const CFileDialogRequest& request, CString& chosen)
{
    s_browseRequest = request;
    chosen = "c:\\elsewhere\\x.crd";
    return TRUE;
}
} // namespace

TEST_F(RackFixture, TheOpenCardDialogListsSortedFilesAndPreviewsTheFirst)
{
    const CString cards = g_strProgramDir + "\\MyCards";
    QDir().mkpath(AfxWinPathToLinux(cards));
    WriteBytes(LinuxPath(cards + "\\b.crd"), CardFileBytes());
    WriteBytes(LinuxPath(cards + "\\A.crd"), CardFileBytes());
    Bytes broken = CardFileBytes();
    // Half of a valid card file serves as a damaged one. It is still listed, since the list goes
    // by the file name, and fails only when it is selected for the preview.
    broken.resize(broken.size() / 2);
    WriteBytes(LinuxPath(cards + "\\c.crd"), broken);
    // The content is a valid card but the extension is not, so this file must stay out of the
    // list.
    WriteBytes(LinuxPath(cards + "\\note.txt"), CardFileBytes());
    // The current directory belongs to the whole process, so it is kept here and put back at the
    // end of the test.
    const CString current = GetCurrentDirectoryPath();
    SetCurrentDirectoryPath(g_strProgramDir);

    // OK at once opens the card shown first.
    COpenCardDlg dialog(RUNTIME_CLASS(CGreetingCardProject), nullptr);
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* d = static_cast<COpenCardDlg*>(r.pDialog);
            EXPECT_EQ(r.caption, CString("Open Greeting Card Project"));
            std::vector<std::string> items;
            for (int i = 0; i < d->m_lstFiles.GetCount(); ++i) {
                CString text;
                d->m_lstFiles.GetText(i, text);
                items.emplace_back(LPCSTR(text));
            }
            EXPECT_EQ(items, (std::vector<std::string>{"A.crd", "b.crd", "c.crd"}));
            // Nothing has been selected by the test yet, so the dialog itself must have chosen and
            // loaded the first file.
            EXPECT_NE(d->m_pPreview, nullptr);
            EXPECT_TRUE(d->m_btnOK.IsWindowEnabled());
            // The hidden new-project button has its picture's size, centred
            // over its hidden group and 7 pixels lower.
            EXPECT_FALSE(d->m_btnNewProject.IsWindowVisible());
            BITMAP bm{};
            EXPECT_TRUE(d->m_btnNewProject.m_bitmap.GetBitmap(&bm));
            const QRect button = d->m_btnNewProject.m_hWnd->geometry();
            const QRect group = d->m_grpNewProject.m_hWnd->geometry();
            EXPECT_EQ(button.size(), QSize(bm.bmWidth, bm.bmHeight));
            EXPECT_NEAR(button.center().x(), group.center().x(), 1);
            EXPECT_NEAR(button.center().y(), group.center().y() + 7, 1);
            // The unreadable file is reported and leaves the list usable.
            AfxResetMessageBoxLog();
            // Index 2 is c.crd, the file cut in half. One message is expected and the preview has
            // to be emptied, or the picture of the earlier card would stay beside the wrong name.
            d->m_lstFiles.SetCurSel(2);
            d->OnSelChange();
            EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
            EXPECT_EQ(d->m_btnPreview.GetElement(), nullptr);
            d->m_lstFiles.SetCurSel(0);
            d->OnSelChange();
            EXPECT_NE(d->m_btnPreview.GetElement(), nullptr);
            // The selection is back on item 0 by now, so OK must hand out A.crd.
            CUiSeam::Click(d, IDOK);
            return IDOK;
        },
        SeamKind::Dialog);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(CFilename(dialog.m_strChosen).GetFileName(), CString("A.crd"));

    // Browse ends the dialog with the file chosen there.
    COpenCardDlg browse(RUNTIME_CLASS(CGreetingCardProject), nullptr);
    // The runner is shared by the whole process. The previous one is kept and put back as soon as
    // the dialog has ended.
    const FileDialogRunner previous = SetFileDialogRunner(&ChooseElsewhere);
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            // The click makes the dialog call the runner and end with IDOK, so the IDCANCEL that
            // the action returns afterwards has no effect.
            CUiSeam::Click(r.pDialog, 1003);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    EXPECT_EQ(browse.DoModal(), IDOK);
    SetFileDialogRunner(previous);
    EXPECT_EQ(s_browseRequest.strTitle, CString("Open Project File"));
    EXPECT_EQ(s_browseRequest.strDefExt, CString("crd"));
    EXPECT_EQ(browse.m_strChosen, CString("c:\\elsewhere\\x.crd"));
    SetCurrentDirectoryPath(current);
}

// Not run with the suite: writes a small library under the folder named by
// VM_SAMPLE_PROGRAM_DIR, for trying the rack by hand in a real window.
TEST_F(RackFixture, DISABLED_WriteASampleLibrary)
{
    // The DISABLED_ prefix makes googletest skip this test unless disabled tests are asked for,
    // and without the variable it stops at once.
    const char* target = std::getenv("VM_SAMPLE_PROGRAM_DIR");
    ASSERT_NE(target, nullptr);
    // The scratch folder set by SetUp is replaced, so Greets() now points into the target.
    // TearDown restores the earlier folder, and the files written here stay.
    g_strProgramDir = AfxLinuxPathToWin(QString::fromLocal8Bit(target));
    WriteRawFile(Greets() + "\\Everyday\\name.txt", "Everyday Cards\r\n");
    auto designs = NumberedDesigns("Birthday", 12, 0, "Funny");
    for (int i = 0; i < 12; ++i)
        designs[size_t(i)].front = "Happy Birthday, number " + std::to_string(i + 1) + "!";
    WriteOccasion(m_view, Greets() + "\\Everyday\\Birthday", "Birthday\r\n3\r\nAll\r\nFunny\r\nSweet\r\n", designs);
    // Nine designs are one more than the eight places, so this page just begins to scroll: (9 - 8)
    // / 2 + 1 = 1.
    WriteOccasion(m_view, Greets() + "\\Everyday\\Thanks", "Thank You\r\n1\r\nAll\r\n",
                  NumberedDesigns("Thanks", 9, 0, "Warm"));
    // Seven designs of fold 1 are likewise one more than the six places of a wide fold.
    WriteOccasion(m_view, Greets() + "\\Everyday\\Wide", "Wide Cards\r\n1\r\nAll\r\n",
                  NumberedDesigns("Wide", 7, 1, "Warm"));
}
