/*
 * These tests check the geometry of dialogs by opening them and measuring their windows. The file
 * dialogs are modal, so the measuring is done by actions queued in the UI seam beforehand: DoModal
 * runs the action while the dialog is up, and its IDCANCEL ends the dialog. The button layout
 * needs no modal loop and is checked on a plain window with three buttons.
 */
#include "AppTestSupport.h"
#include "CClipart.h"
#include "CFileDialogs.h"
#include "DialogLayout.h"
#include "CPropertySheet.h"
#include "ProcessValues.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(PreviewFileDialog, DialogIsTwoHundredPixelsWider)
{
    CUiSeam::Reset();
    int plainWidth = 0;
    int previewWidth = 0;
    int buttonLeft = 0;
    int clientBefore = 0;
    // The queue must be filled before DoModal, which would otherwise have nobody to answer it.
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            CRect r;
            request.pDialog->GetWindowRect(&r);
            plainWidth = r.Width();
            return IDCANCEL;
        },
        SeamKind::FileDialog);
    CMyFileDialog plain(TRUE, "wmf", "", OFN_HIDEREADONLY, "Pictures (*.wmf)|*.wmf||", nullptr);
    plain.DoModal();
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            CRect r;
            request.pDialog->GetWindowRect(&r);
            previewWidth = r.Width();
            auto* dialog = dynamic_cast<CPreviewFileDialog*>(request.pDialog);
            CRect button;
            dialog->GetPreviewButton().GetWindowRect(&button);
            dialog->ScreenToClient(&button);
            buttonLeft = button.left;
            // The width before widening is worked back from the result: a preview dialog 700 wide
            // gives 500, so its button is expected at 510.
            clientBefore = r.Width() - 200;
            return IDCANCEL;
        },
        SeamKind::FileDialog);
    CPreviewFileDialog preview(TRUE, "wmf", "", OFN_HIDEREADONLY, "Pictures (*.wmf)|*.wmf||", nullptr);
    preview.DoModal();
    EXPECT_EQ(previewWidth, plainWidth + 200);
    EXPECT_EQ(buttonLeft, clientBefore + 10);
    CUiSeam::Reset();
}

TEST(DialogLayout, ApplyHiddenAndCancelAndOkMoveRight)
{
    CWnd sheet;
    ASSERT_TRUE(sheet.CreateEx(0, nullptr, "sheet", WS_OVERLAPPED, CRect(0, 0, 400, 300), nullptr, 0));
    CButton ok, cancel, apply;
    ok.Create("OK", WS_CHILD | WS_VISIBLE, CRect(100, 250, 175, 273), &sheet, IDOK);
    cancel.Create("Cancel", WS_CHILD | WS_VISIBLE, CRect(180, 250, 255, 273), &sheet, IDCANCEL);
    apply.Create("Apply Now", WS_CHILD | WS_VISIBLE, CRect(260, 250, 335, 273), &sheet, ID_APPLY_NOW);
    // A child of a hidden window counts as invisible, so the parent is shown first; otherwise the
    // check on Apply would prove nothing.
    sheet.ShowWindow(SW_SHOW);
    LayoutDialogButtons(&sheet);
    EXPECT_FALSE(apply.IsWindowVisible());
    CRect r;
    cancel.GetWindowRect(&r);
    sheet.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(260, 250, 335, 273));
    ok.GetWindowRect(&r);
    sheet.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(180, 250, 255, 273));
    sheet.DestroyWindow();
}
