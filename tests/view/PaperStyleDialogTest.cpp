// The developer's paper style dialog, and Ctrl+E's paper style editing of
// the current page through it.
#include "ViewTestSupport.h"

#include "CAddPaperStyleDlg.h"
#include "CCmdUI.h"
#include "CFilename.h"
#include "CGreetingCardProject.h"
#include "CPaperStyle1.h"
#include "CSignProject.h"
#include "CUiSeam.h"
#include "DefaultPaperStyles.h"
#include "MenuTemplate.h"
#include "ProcessValues.h"
#include "ResourceIds.h"
#include "ScopedSettings.h"

#include <QApplication>
#include <QWidget>

#include <functional>

namespace {

// Tests share one pattern: build a record, open the dialog on its address, act on the controls
// from a queued action, then look at the record. The seam and the message box log are global, so
// SetUp clears both.
class PaperDialogFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
    void TearDown() override
    {
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    // The category and page index are not zero, so a dialog that dropped them would be noticed.
    // They also serve as list positions: 6 and 1 are the selections expected in the two combo
    // boxes.
    static CPaperStyle1 Record()
    {
        CPaperStyle1 style;
        style.m_strName = "Star";
        style.m_strPartNumber = "P-1";
        style.m_strPicturePath = ".\\backgrnd\\star.jpg";
        style.m_rcPage = CDoubleRect(0, 0, 8.5, 11);
        style.m_rcMargins = CDoubleRect(0.25, 0.25, 0.25, 0.5);
        style.m_strDatabaseFile = "pelloway.sty";
        style.m_nCategory = 6;
        style.m_nPageIndex = 1;
        return style;
    }
    int Run(CAddPaperStyleDlg& dialog, const std::function<int(CAddPaperStyleDlg*)>& action)
    {
        // The action's return value ends the dialog when no click has done so. Returning IDOK
        // therefore stores the fields, and returning IDCANCEL leaves typed text behind.
        CUiSeam::QueueAction([&](CSeamRequest& r) { return action(static_cast<CAddPaperStyleDlg*>(r.pDialog)); },
                             SeamKind::Dialog);
        return dialog.DoModal();
    }
    static CString Text(CWnd* d, int id)
    {
        CString text;
        d->GetDlgItemText(id, text);
        return text;
    }
    static BOOL Enabled(CWnd* d, int id) { return d->GetDlgItem(id)->IsWindowEnabled(); }

    // Names the setting that the Ctrl+E test writes, and lives as long as the fixture.
    ScopedSettings m_settings{{"Debug", "DevOnly"}};
};

TEST_F(PaperDialogFixture, EditAndAddModeDisableTheirFields)
{
    struct Case {
        BOOL edit;
        BOOL shortName;
        BOOL partNumber;
    };
    // The two modes are opposites: editing locks the short name (1040) and opens the part number
    // (1135), while adding does the reverse.
    for (const Case c : {Case{TRUE, FALSE, TRUE}, Case{FALSE, TRUE, FALSE}}) {
        SCOPED_TRACE(c.edit ? "edit" : "add");
        CPaperStyle1 style = Record();
        CAddPaperStyleDlg dialog(RUNTIME_CLASS(CGreetingCardProject), &style);
        // The mode has to be set before the dialog opens, since the fields are already enabled or
        // disabled when the action runs.
        dialog.m_bEditMode = c.edit;
        Run(dialog, [&](CAddPaperStyleDlg* d) {
            EXPECT_EQ(Enabled(d, 1040), c.shortName);
            EXPECT_EQ(Enabled(d, 1135), c.partNumber);
            // These four are disabled in both modes, among them the database file name in 1134.
            for (int id : {1051, 1052, 1046, 1134})
                EXPECT_FALSE(Enabled(d, id)) << id;
            EXPECT_TRUE(Enabled(d, 1025));
            EXPECT_EQ(Text(d, 1040), CString("Star"));
            EXPECT_EQ(Text(d, 1134), CString("pelloway.sty"));
            EXPECT_EQ(d->m_cboProjectType.GetCurSel(), 6);
            EXPECT_EQ(d->m_cboProjectPage.GetCurSel(), 1);
            return IDCANCEL;
        });
    }
}

TEST_F(PaperDialogFixture, OkKeepsCategoryAndPageIndexAndTakesTheFields)
{
    CPaperStyle1 style = Record();
    CAddPaperStyleDlg dialog(RUNTIME_CLASS(CSignProject), &style);
    dialog.m_bEditMode = TRUE;
    EXPECT_EQ(Run(dialog,
                  [&](CAddPaperStyleDlg* d) {
                      // Field 1034 is the left margin, 1055 the bottom edge of the page and 1135
                      // the part number, which can be typed into because this is edit mode.
                      CUiSeam::Type(d, 1034, "0.5");
                      CUiSeam::Type(d, 1055, "10");
                      CUiSeam::Type(d, 1135, "P-2");
                      // The lists are disabled; a selection made anyway is
                      // not taken.
                      d->m_cboProjectType.SetCurSel(2);
                      return IDOK;
                  }),
              IDOK);
    // Still 6 although the list was moved to 2: the category and page index come through OK
    // unchanged.
    EXPECT_EQ(style.m_nCategory, 6);
    EXPECT_EQ(style.m_nPageIndex, 1);
    EXPECT_DOUBLE_EQ(style.m_rcMargins.left, 0.5);
    EXPECT_DOUBLE_EQ(style.m_rcPage.bottom, 10);
    EXPECT_EQ(style.m_strPartNumber, CString("P-2"));
}

TEST_F(PaperDialogFixture, OutOfRangePageEdgesAreRefusedWithTheFocusInTheField)
{
    struct Case {
        int id;
        const char* text;
    };
    // Three numbers outside their field's range and one text that is no number. The bottom edge in
    // 1055 accepts 10 in the test above but refuses 50.5 here.
    for (const Case c : {Case{1028, "1.5"}, Case{1053, "0.1"}, Case{1055, "50.5"}, Case{1028, "wide"}}) {
        SCOPED_TRACE(c.text);
        CPaperStyle1 style = Record();
        CAddPaperStyleDlg dialog(RUNTIME_CLASS(CSignProject), &style);
        // Cleared for each case, because the check below expects exactly one message.
        AfxResetMessageBoxLog();
        Run(dialog, [&](CAddPaperStyleDlg* d) {
            // The focus moves only inside the active window.
            d->m_hWnd->activateWindow();
            QApplication::setActiveWindow(d->m_hWnd);
            // The focus is first sent to a field that no case uses, so finding it in the tested
            // field shows that the refusal moved it there.
            d->GetDlgItem(1040)->SetFocus();
            CUiSeam::Type(d, UINT(c.id), c.text);
            // A refused OK leaves the dialog open, so the action can go on to inspect it and must
            // end it with IDCANCEL itself.
            CUiSeam::Click(d, IDOK);
            EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
            CWnd* focus = CWnd::GetFocus();
            // Checked first because the focus can be null when no window is active, and the
            // control's id is read through the pointer.
            if (focus == nullptr)
                ADD_FAILURE() << "no focus";
            else
                EXPECT_EQ(focus->GetDlgCtrlID(), c.id);
            return IDCANCEL;
        });
    }
}

TEST_F(PaperDialogFixture, SetColsResetAndBrowseShowAtOnce)
{
    CPaperStyle1 style = Record();
    // The artwork folder and the file dialog runner are global; both old values are kept and put
    // back at the end of the test.
    const CString art = g_strArtworkDir;
    g_strArtworkDir = "c:\\art";
    // Takes the place of the file dialog: it checks what was asked for, then answers as if the
    // user had picked this picture.
    const FileDialogRunner previous = SetFileDialogRunner([](const CFileDialogRequest& request, CString& path) {
        EXPECT_EQ(request.strTitle, CString("Open Paper Style"));
        EXPECT_EQ(request.strDefExt, CString("jpg"));
        path = "c:\\art\\backgrnd\\sky.jpg";
        return TRUE;
    });
    CAddPaperStyleDlg dialog(RUNTIME_CLASS(CSignProject), &style);
    Run(dialog, [&](CAddPaperStyleDlg* d) {
        // The button writes to the record itself while the dialog is still open: two columns in
        // the style, with 2 and 5 shown in 1102 and 1103.
        CUiSeam::Click(d, 1143);
        EXPECT_EQ(style.m_nColumns, 2);
        EXPECT_EQ(Text(d, 1102), CString("2"));
        EXPECT_EQ(Text(d, 1103), CString("5"));
        // Compared as numbers, so the way the text is formatted does not matter.
        EXPECT_DOUBLE_EQ(atof(Text(d, 1032)), 0.125);
        EXPECT_DOUBLE_EQ(atof(Text(d, 1104)), 0.125);
        // The picked file lies under the artwork folder, so c:\art is replaced by a dot, giving
        // .\backgrnd\sky.jpg. The short name becomes the file name without its extension, sky.
        CUiSeam::Click(d, 1003);
        EXPECT_EQ(Text(d, 1025), CString(".\\backgrnd\\sky.jpg"));
        EXPECT_EQ(Text(d, 1040), CString("sky"));
        // Button 3 puts the defaults for the dialog's project class into the fields. The expected
        // values come from the same function, so the test does not depend on what they are.
        CUiSeam::Click(d, 3);
        CPaperStyle1 reset;
        SetDefaultPaperStyle(&reset, RUNTIME_CLASS(CSignProject));
        EXPECT_EQ(Text(d, 1040), reset.m_strName);
        EXPECT_DOUBLE_EQ(atof(Text(d, 1028)), reset.m_rcPage.right);
        return IDCANCEL;
    });
    // Their changes stay in the record after Cancel.
    CPaperStyle1 reset;
    SetDefaultPaperStyle(&reset, RUNTIME_CLASS(CSignProject));
    EXPECT_EQ(style.m_strName, reset.m_strName);
    SetFileDialogRunner(previous);
    g_strArtworkDir = art;
}

// Adds nothing to its base; it gives the Ctrl+E test a suite name of its own.
class EditPaperStyleFixture : public PaperDialogFixture {};

TEST_F(EditPaperStyleFixture, CtrlEEditsThePagesStyleInDeveloperModeOnly)
{
    const CString path = ScratchPath("card.crd");
    WriteBytes(LinuxPath(path), CardFileBytes());
    ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
    CProject* page = m_view->GetCurrentPage();
    // A flag set by hand, to show below that editing carries over what was not typed.
    page->GetPaperStyle()->m_bLandscape = TRUE;

    // The key sends the command; outside developer mode it is disabled.
    bool keyed = false;
    // One match in any table is enough. The modifier flags are compared for equality, so
    // Ctrl+Shift+E would not count.
    for (const CAcceleratorTable& table : StandardAccelerators())
        for (const auto& accel : table.entries)
            keyed |= accel.key == 'E' && accel.fVirt == (FVIRTKEY | FCONTROL) && accel.cmd == ID_EDIT_PAPER_STYLE;
    EXPECT_TRUE(keyed);
    // The loop ends on 1, so developer mode is on when the command runs below.
    for (int dev : {0, 1}) {
        WriteProfileInt("Debug", "DevOnly", dev);
        CCmdUI ui;
        ui.m_nID = ID_EDIT_PAPER_STYLE;
        m_view->OnUpdateDevOnly(&ui);
        EXPECT_EQ(ui.m_bEnabled, dev != 0);
    }

    // Queued first, because OnEditPaperStyle opens the dialog itself and returns after it has
    // closed. The disabled short name shows that the view opens it in edit mode.
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            EXPECT_EQ(r.caption, CString("Development Only: Add Paper Style"));
            EXPECT_FALSE(r.pDialog->GetDlgItem(1040)->IsWindowEnabled());
            CUiSeam::Type(r.pDialog, 1034, "0.75");
            return IDOK;
        },
        SeamKind::Dialog);
    m_view->OnEditPaperStyle();
    const CPaperStyle1* style = page->GetPaperStyle();
    EXPECT_TRUE(style->m_bLandscape);
    EXPECT_EQ(style->m_nCategory, 6);
    EXPECT_EQ(style->m_nPageIndex, 1);
    EXPECT_EQ(style->m_strDatabaseFile, CString("pelloway.sty"));
    EXPECT_DOUBLE_EQ(style->m_rcMargins.left, 0.75);
    // The page's insets follow the new margin, so the edit reaches the layout as well as the
    // style.
    EXPECT_DOUBLE_EQ(page->GetInsets().left, 0.75);

    // Cancel leaves the style as it was.
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            CUiSeam::Type(r.pDialog, 1034, "0.1");
            return IDCANCEL;
        },
        SeamKind::Dialog);
    // The typed 0.1 is dropped and the margin stays at the 0.75 stored by the earlier OK. Typed
    // text needs OK to reach the style, unlike the Set Cols, Reset and Browse buttons.
    m_view->OnEditPaperStyle();
    EXPECT_DOUBLE_EQ(page->GetPaperStyle()->m_rcMargins.left, 0.75);
}

} // namespace
