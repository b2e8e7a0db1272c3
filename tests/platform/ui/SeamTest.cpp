/*
 * Drives message boxes, help requests, file and colour dialogs and property sheets without a user.
 * A test first queues an answer or a callback in CUiSeam, then makes the call that takes it, and
 * finally checks the result, the request recorded or the state of the dialog. A callback runs
 * while the dialog is up, reaches it through the request's pDialog to type, click or switch pages,
 * and its return value becomes the result of the call. The queue and the recorded requests are
 * shared by the whole program, so the fixtures reset them around each test.
 */
#include "CCommonDialogs.h"
#include "CControls.h"
#include "CDataExchange.h"
#include "CPropertySheet.h"
#include "CUiSeam.h"
#include "CWinApp.h"
#include "DialogTemplate.h"
#include "MessageBox.h"
#include "ResourceIds.h"

#include <QApplication>
#include <QTabBar>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Resets on both sides of a test because a test may end with answers still queued, as the one on
// order and kind does; a leftover would otherwise answer a box in the next test.
class SeamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
    void TearDown() override
    {
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
};

} // namespace

TEST_F(SeamTest, MessageBoxOfAnyFloorIsAnsweredAndRecorded)
{
    CUiSeam::QueueAnswer(IDNO, SeamKind::MessageBox);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    const CSeamRequest* r = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->text, "Save changes?");
    EXPECT_EQ(r->type, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
    // Zero shows that the box consumed the queued answer rather than returning IDNO by some other
    // way.
    EXPECT_EQ(CUiSeam::Pending(), 0);
}

TEST_F(SeamTest, MessageBoxTextFromTheStringTable)
{
    // The callback checks the text from inside the request, when the string id has already been
    // turned into its text.
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            EXPECT_STREQ(r.text, "Please enter a number.");
            return IDOK;
        },
        SeamKind::MessageBox);
    EXPECT_EQ(AfxMessageBox(AFX_IDP_PARSE_REAL), IDOK);
}

TEST_F(SeamTest, AnswersAreTakenInOrderAndByKind)
{
    CUiSeam::QueueAnswer(IDOK, SeamKind::FileDialog);
    CUiSeam::QueueAnswer(IDRETRY);
    CUiSeam::QueueAnswer(IDCANCEL);
    // The message box skips the file dialog's answer and takes the first
    // answer for any kind.
    EXPECT_EQ(AfxMessageBox("Retry?", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(AfxMessageBox("Again?", MB_RETRYCANCEL), IDCANCEL);
    // Three answers were queued and two taken; the one left is the IDOK meant for a file dialog.
    EXPECT_EQ(CUiSeam::Pending(), 1);
}

TEST_F(SeamTest, HelpRequestsAreRecordedWithoutTakingOtherAnswers)
{
    // This answer fits any kind, so it would be gone if a help request consumed one.
    CUiSeam::QueueAnswer(IDOK);
    CWinApp app;
    app.WinHelp(0x200BE, HELP_CONTEXT);
    EXPECT_EQ(CUiSeam::Pending(), 1);
    const CSeamRequest* help = CUiSeam::LastRequest(SeamKind::Help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->helpContext, 0x200BEu);
}

TEST_F(SeamTest, FileDialogAnsweredWithAPath)
{
    // Queues the path and the OK together, so no separate answer is needed for DoModal to return
    // IDOK.
    CUiSeam::QueueFile("c:\\home\\ann\\cards\\birthday.crd");
    CFileDialog dlg(TRUE, "crd", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    "Greeting Cards (*.crd)|*.crd|All Files (*.*)|*.*||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName(), "c:\\home\\ann\\cards\\birthday.crd");
    EXPECT_STREQ(dlg.GetFileName(), "birthday.crd");
    EXPECT_STREQ(dlg.GetFileExt(), "crd");
    EXPECT_STREQ(dlg.GetFileTitle(), "birthday");
    // The window is gone once DoModal returns, while the path and its parts can still be read from
    // the object.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(SeamTest, FileDialogCancelledLeavesNoPath)
{
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::FileDialog);
    CFileDialog dlg(FALSE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.GetPathName().IsEmpty());
}

TEST(FileDialogFilters, ResourceFilterBecomesQtFilters)
{
    // The string holds pairs of label and patterns, closed by a double bar. A label that already
    // shows its pattern does not get it twice, "Pictures" gains its own with the semicolon turned
    // into a space, and *.* becomes a single *.
    const QStringList filters = CFileDialog::QtFilters("Greeting Cards (*.crd)|*.crd|Pictures|*.bmp;*.jpg|All Files (*.*)|*.*||");
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[0], QStringLiteral("Greeting Cards (*.crd)"));
    EXPECT_EQ(filters[1], QStringLiteral("Pictures (*.bmp *.jpg)"));
    EXPECT_EQ(filters[2], QStringLiteral("All Files (*)"));
}

namespace {

// A file dialog as the clip-art browser builds it: wider, with a preview
// button, and a hook that hears of every selection.
std::vector<std::string> g_hookSelections;

// The hook is a plain function pointer without an object, so s_pActive tells it which dialog to
// ask. It holds one dialog, so two of these alive at once would overwrite each other's entry.
class CPreviewDlg : public CFileDialog {
public:
    CPreviewDlg() : CFileDialog(TRUE)
    {
        // The flag and the function go together: the hook is not called unless OFN_ENABLEHOOK is
        // set.
        m_ofn.Flags |= OFN_ENABLEHOOK;
        m_ofn.lpfnHook = &CPreviewDlg::Hook;
        s_pActive = this;
    }
    // Cleared so that a late notification cannot reach a destroyed dialog; the hook tests for
    // null.
    ~CPreviewDlg() override { s_pActive = nullptr; }
    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        CRect client;
        GetClientRect(&client);
        // Measured before the window is widened, since the button's place is counted from the old
        // right edge.
        m_nPlainWidth = client.Width();
        CRect window;
        GetWindowRect(&window);
        MoveWindow(window.left, window.top, window.Width() + 200, window.Height());
        // The button starts 10 past the old edge and ends at 170, which leaves 30 of the added 200
        // free on its right.
        m_btnPreview.Create("Preview", WS_CHILD | WS_VISIBLE, CRect(m_nPlainWidth + 10, 40, m_nPlainWidth + 170, 200),
                            this, 1027);
        return TRUE;
    }
    static UINT Hook(HWND, UINT message, WPARAM, LPARAM lParam)
    {
        // The cast is made for whatever message arrives, but the result is read only after the
        // test for WM_NOTIFY has passed.
        auto* notify = reinterpret_cast<OFNOTIFY*>(lParam);
        if (message == WM_NOTIFY && notify->hdr.code == CDN_SELCHANGE && s_pActive)
            g_hookSelections.push_back(s_pActive->GetSelectedPath().str());
        return 0;
    }
    static CPreviewDlg* s_pActive;
    CButton m_btnPreview;
    int m_nPlainWidth = 0;
};
CPreviewDlg* CPreviewDlg::s_pActive = nullptr;

} // namespace

TEST_F(SeamTest, FileDialogHookSeesSelectionsWhileTheDialogIsUp)
{
    // The fixture does not reset this list, so the test empties it itself.
    g_hookSelections.clear();
    QRect button;
    int width = 0;
    int plain = 0;
    // Sizes are copied out here because the windows exist only while the dialog is up. The
    // captured locals are held by reference and must outlive DoModal.
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* dlg = static_cast<CPreviewDlg*>(r.pDialog);
            plain = dlg->m_nPlainWidth;
            width = dlg->m_hWnd->width();
            button = dlg->GetDlgItem(1027)->m_hWnd->geometry();
            dlg->SimulateSelection("c:\\art\\rose.wmf");
            dlg->SimulateSelection("c:\\art\\tulip.wmf");
            return IDOK;
        },
        SeamKind::FileDialog);
    CPreviewDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(width, plain + 200);
    // CRect takes edges and QRect takes sizes: 170 - 10 and 200 - 40 both give 160.
    EXPECT_EQ(button, QRect(plain + 10, 40, 160, 160));
    ASSERT_EQ(g_hookSelections.size(), 2u);
    EXPECT_EQ(g_hookSelections[1], "c:\\art\\tulip.wmf");
    EXPECT_STREQ(dlg.GetPathName(), "c:\\art\\tulip.wmf") << "OK takes the selection";
}

TEST_F(SeamTest, ColorDialogAnsweredWithAColour)
{
    CUiSeam::QueueColor(RGB(255, 255, 192));
    CColorDialog dlg(RGB(0, 0, 0));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 192));
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::ColorDialog);
    // Starts from a colour unlike the one answered before, so the check after Cancel shows that
    // the dialog kept its own.
    CColorDialog other(RGB(1, 2, 3));
    EXPECT_EQ(other.DoModal(), IDCANCEL);
    EXPECT_EQ(other.GetColor(), RGB(1, 2, 3));
}

namespace {

// The templates are registered by address, so they live at namespace scope and outlast each test.
// Their captions become the tab labels.
const CDialogTemplate kPageA{9201, "Colour", 0, 0, 150, 80, WS_CHILD | DS_SETFONT, "MS Sans Serif", 8,
                             {{1300, CtlKind::EditText, "", 10, 10, 60, 12}}};
const CDialogTemplate kPageB{9202, "Shadow", 0, 0, 120, 100, WS_CHILD | DS_SETFONT, "MS Sans Serif", 8,
                             {{1301, CtlKind::CheckBox, "&Shadow", 10, 10, 60, 10}}};

std::vector<std::string> g_pageLog;

class CPageA : public CPropertyPage {
public:
    CPageA() : CPropertyPage(9201) {}
    // The range check follows the exchange of the same control, so it judges the value just read:
    // 7 passes, 12 brings up a message box.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1300, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 1, 9);
    }
    BOOL OnSetActive() override
    {
        g_pageLog.push_back("A active");
        return CPropertyPage::OnSetActive();
    }
    void OnOK() override
    {
        g_pageLog.push_back("A ok");
        CPropertyPage::OnOK();
    }
    int m_nValue = 5;
};

class CPageB : public CPropertyPage {
public:
    CPageB() : CPropertyPage(9202) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, 1301, m_bShadow); }
    BOOL OnSetActive() override
    {
        g_pageLog.push_back("B active");
        return CPropertyPage::OnSetActive();
    }
    void OnOK() override
    {
        g_pageLog.push_back("B ok");
        CPropertyPage::OnOK();
    }
    int m_bShadow = 0;
};

// Pages find their templates by id, so both are registered before a test builds a sheet and
// withdrawn afterwards.
class PropertySheetTest : public SeamTest {
protected:
    void SetUp() override
    {
        SeamTest::SetUp();
        g_pageLog.clear();
        AfxRegisterDialogTemplate(&kPageA);
        AfxRegisterDialogTemplate(&kPageB);
    }
    void TearDown() override
    {
        AfxUnregisterDialogTemplate(9201);
        AfxUnregisterDialogTemplate(9202);
        SeamTest::TearDown();
    }
};

} // namespace

TEST_F(PropertySheetTest, PagesSwitchAndTheSheetTakesEveryPagesData)
{
    // The sheet is given the addresses of the pages, so they are declared before it and destroyed
    // after it.
    CPageA a;
    CPageB b;
    CPropertySheet sheet("Properties");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    bool bMadeLate = false;
    QString tabs;
    CUiSeam::QueueAction([&](CSeamRequest& r) {
        auto* s = static_cast<CPropertySheet*>(r.pDialog);
        // Must be read before page 1 is activated, as that creates its window.
        bMadeLate = b.m_hWnd == nullptr;
        tabs = s->GetTabControl()->tabText(0) + QLatin1Char('|') + s->GetTabControl()->tabText(1);
        CUiSeam::Type(&a, 1300, "7");
        EXPECT_TRUE(s->SetActivePage(1));
        EXPECT_FALSE(a.IsWindowVisible());
        EXPECT_TRUE(b.IsWindowVisible());
        // The box starts unchecked, so one click makes m_bShadow 1 when the data is taken.
        CUiSeam::Click(&b, 1301);
        // The user's click on the first tab.
        s->GetTabControl()->setCurrentIndex(0);
        EXPECT_EQ(s->GetActiveIndex(), 0);
        return IDOK;
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(bMadeLate) << "a page is made when first shown";
    EXPECT_EQ(tabs, QStringLiteral("Colour|Shadow"));
    EXPECT_EQ(a.m_nValue, 7);
    EXPECT_EQ(b.m_bShadow, 1);
    // A is activated on opening, B by SetActivePage and A again by the tab. OK then reaches both
    // pages in the order they were added, though B is hidden by then.
    const std::vector<std::string> expected = {"A active", "B active", "A active", "A ok", "B ok"};
    EXPECT_EQ(g_pageLog, expected);
}

TEST_F(PropertySheetTest, PageThatDoesNotValidateCannotBeLeft)
{
    CPageA a;
    CPageB b;
    CPropertySheet sheet("Properties");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    CUiSeam::QueueAction([&](CSeamRequest& r) {
        auto* s = static_cast<CPropertySheet*>(r.pDialog);
        CUiSeam::Type(&a, 1300, "12");
        // Queued from inside the callback, before the tab change: leaving the page validates "12"
        // against 1 to 9, and the resulting box needs an answer at once.
        CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
        s->GetTabControl()->setCurrentIndex(1);
        EXPECT_EQ(s->GetActiveIndex(), 0);
        // The tab control has to go back as well, or it would show the second tab above the first
        // page.
        EXPECT_EQ(s->GetTabControl()->currentIndex(), 0);
        EXPECT_EQ(b.m_hWnd, nullptr);
        return IDCANCEL;
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->text, "Please enter an integer between 1 and 9.");
}

TEST_F(PropertySheetTest, SheetHasItsFourButtons)
{
    CPageA a;
    CPropertySheet sheet("Properties");
    sheet.AddPage(&a);
    std::vector<bool> present;
    CUiSeam::QueueAction([&](CSeamRequest& r) {
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (UINT id : {UINT(IDOK), UINT(IDCANCEL), ID_APPLY_NOW, UINT(IDHELP)})
            present.push_back(r.pDialog->GetDlgItem(int(id)) != nullptr);
        // Clicked while the sheet is still up; the request stays recorded and is read after it
        // closes.
        CUiSeam::Click(r.pDialog, IDHELP);
        return IDCANCEL;
    });
    sheet.DoModal();
    EXPECT_EQ(present, std::vector<bool>(4, true));
    const CSeamRequest* help = CUiSeam::LastRequest(SeamKind::Help);
    ASSERT_NE(help, nullptr);
    // The context is the active page's template id added to 0x20000: 9201 is 0x23F1, giving
    // 0x223F1.
    EXPECT_EQ(help->helpContext, 0x20000u + 9201u);
}
