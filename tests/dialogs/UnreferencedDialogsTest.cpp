// The dialogs nothing opens: what each of their buttons does, and the
// template sheet's "Defaults" button and height.
#include "CCertificateProject.h"
#include "CSignProject.h"
#include "CStationeryProject.h"
#include "CSymbolProject.h"
#include "CUiSeam.h"
#include "CUnreferencedDialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class UnreferencedFixture : public ::testing::Test {
protected:
    void SetUp() override { CUiSeam::Reset(); }
    void TearDown() override { CUiSeam::Reset(); }
    // Lets a test write its action in terms of the dialog window alone. The action is copied into
    // the queued one, so a temporary lambda may be passed, but locals it captures by reference
    // must live until DoModal has returned. Its result is the value the dialog closes with if no
    // click has ended it before.
    static void Queue(const std::function<int(CWnd*)>& action)
    {
        CUiSeam::QueueAction([action](CSeamRequest& r) { return action(r.pDialog); }, SeamKind::Dialog);
    }
};

TEST_F(UnreferencedFixture, TheStartDialogsButtonsChooseAClassAndExitCancels)
{
    struct Case {
        UINT id;
        const CRuntimeClass* chosen;
        int result;
    };
    // The four class buttons close the dialog with IDOK and leave their class in m_pChoice. Cancel
    // leaves the pointer null, so a caller can tell that nothing was chosen.
    const Case cases[] = {
        {1007, RUNTIME_CLASS(CStationeryProject), IDOK}, {1010, RUNTIME_CLASS(CCertificateProject), IDOK},
        {1009, RUNTIME_CLASS(CSignProject), IDOK},       {1011, RUNTIME_CLASS(CSymbolProject), IDOK},
        {IDCANCEL, nullptr, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CStartDlg dialog;
        Queue([&](CWnd* d) {
            // The click ends the dialog first. The IDCANCEL returned after it does not replace
            // that result, or the four class cases could not give IDOK.
            CUiSeam::Click(d, c.id);
            return IDCANCEL;
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_pChoice, c.chosen);
    }
    CStartDlg help;
    Queue([](CWnd* d) {
        // Help does not close the dialog, so here the returned IDCANCEL does. What counts is the
        // help request left in the seam.
        CUiSeam::Click(d, 1005);
        return IDCANCEL;
    });
    help.DoModal();
    ASSERT_NE(CUiSeam::LastRequest(SeamKind::Help), nullptr);
}

TEST_F(UnreferencedFixture, TheDeveloperDialogsButtons)
{
    CAutoTestDlg autoTest;
    Queue([](CWnd* d) {
        // The action returns the opposite of what is expected, here and for the next dialog, so
        // the results can only come from the buttons.
        CUiSeam::Click(d, 1158);
        return IDCANCEL;
    });
    EXPECT_EQ(autoTest.DoModal(), IDOK);
    EXPECT_EQ(autoTest.m_nResult, 1);

    CDevOkCancelDlg okCancel;
    Queue([](CWnd* d) {
        CUiSeam::Click(d, 1161);
        return IDOK;
    });
    EXPECT_EQ(okCancel.DoModal(), IDCANCEL);

    CFirstTemplateDlg first;
    Queue([](CWnd* d) {
        // The combo box exists only while the dialog is open, so it is filled from inside the
        // action. Setting the selection from code sends no notification, hence the direct call of
        // the handler.
        auto* f = static_cast<CFirstTemplateDlg*>(d);
        f->m_cboPage.AddString("0");
        f->m_cboPage.AddString("1");
        f->m_cboPage.SetCurSel(1);
        f->OnPageChange();
        return IDOK;
    });
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_nPage, 1);
}

TEST_F(UnreferencedFixture, TheTemplateSheetShowsDefaultsWhereApplyNowStoodAndIsTaller)
{
    // The plain sheet is measured first, and these two rectangles carry its size and the button's
    // place over to the second run.
    CRect plainWindow;
    CRect applyPlace;
    {
        CPropertyPage page(317);
        CPropertySheet plain("Templates");
        plain.AddPage(&page);
        Queue([&](CWnd* d) {
            d->GetWindowRect(&plainWindow);
            CWnd* apply = d->GetDlgItem(int(ID_APPLY_NOW));
            // ASSERT cannot be used in a lambda that returns a value, so the pointer is checked
            // again before use.
            EXPECT_NE(apply, nullptr);
            if (apply) {
                apply->GetWindowRect(&applyPlace);
                // Window rectangles are in screen coordinates. Converting them to the sheet's own
                // makes the places comparable even if the two sheets open at different positions.
                d->ScreenToClient(&applyPlace);
            }
            return IDCANCEL;
        });
        plain.DoModal();
    }
    CPropertyPage page(317);
    CTemplateSheet sheet("Templates");
    sheet.AddPage(&page);
    Queue([&](CWnd* d) {
        CRect window;
        d->GetWindowRect(&window);
        EXPECT_EQ(window.Height(), plainWindow.Height() + 200);
        EXPECT_EQ(window.Width(), plainWindow.Width());
        // The standard button must be gone, not just hidden: no control answers to its id, and
        // button 301 takes its place.
        EXPECT_EQ(d->GetDlgItem(int(ID_APPLY_NOW)), nullptr);
        CWnd* defaults = d->GetDlgItem(301);
        EXPECT_NE(defaults, nullptr);
        if (defaults) {
            CString text;
            defaults->GetWindowText(text);
            EXPECT_EQ(text, CString("Defaults"));
            EXPECT_TRUE(defaults->IsWindowVisible());
            CRect place;
            defaults->GetWindowRect(&place);
            d->ScreenToClient(&place);
            EXPECT_EQ(place, applyPlace);
        }
        return IDCANCEL;
    });
    sheet.DoModal();
    EXPECT_STREQ(RUNTIME_CLASS(CTemplateSheet)->m_lpszClassName, "CTemplateSheet");
    // 0xFFFF is the schema MFC gives to classes that are not declared serializable.
    EXPECT_EQ(RUNTIME_CLASS(CTemplateSheet)->m_wSchema, 0xFFFFu);
}

} // namespace
