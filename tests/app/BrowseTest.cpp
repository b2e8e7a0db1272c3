// The clip-art browse of the elements through the program's preview file
// dialog (kept apart from the common dialogs' header, see FileDialogRequest.h).
#include "AppTestSupport.h"
#include "CFilename.h"
#include "CWnd.h"
#include "MessageBox.h"
#include "FileDialogRequest.h"
#include "ProcessValues.h"

#include <QFileDialog>
#include <gtest/gtest.h>

TEST(BrowseForClipart, PreviewFollowsTheSelection)
{
    CUiSeam::Reset();
    InstallFileDialogRunner();
    SetNewShell(1);
    // The empty picture files would warn; nobody is there to answer.
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    const CString folder = MakeProgramFolder("art");
    const CString first = folder + "\\rose.wmf";
    const CString second = folder + "\\tulip.wmf";
    TouchWinPath(first);
    TouchWinPath(second);
    CString initial, afterFile, afterFolder, afterMissing = "?";
    bool published = false;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            CObject* dialog = request.pDialog;
            published = g_pActiveBrowseDialog == dialog;
            initial = PreviewedFile(dialog);
            SelectInFileDialog(dialog, second);
            afterFile = PreviewedFile(dialog);
            SelectInFileDialog(dialog, folder);
            afterFolder = PreviewedFile(dialog);
            SelectInFileDialog(dialog, folder + "\\nothing.wmf");
            afterMissing = PreviewedFile(dialog);
            return IDCANCEL;
        },
        SeamKind::FileDialog);
    CFileBrowseInfo info;
    info.strFilter = "Pictures (*.wmf)|*.wmf||";
    info.strTitle = "Insert Clip-Art";
    info.strInitialDir = folder;
    CFilename name(first);
    EXPECT_FALSE(BrowseForClipart(info, name));
    EXPECT_TRUE(published);
    EXPECT_EQ(g_pActiveBrowseDialog, nullptr);
    CString lowerFirst = first;
    lowerFirst.MakeLower();
    CString lowerSecond = second;
    lowerSecond.MakeLower();
    // The current picture shows at once; another file replaces it; a folder
    // keeps it; a name that does not exist clears it.
    EXPECT_STREQ(initial, lowerFirst);
    EXPECT_STREQ(afterFile, lowerSecond);
    EXPECT_STREQ(afterFolder, lowerSecond);
    EXPECT_STREQ(afterMissing, "");
    CUiSeam::Reset();
}

TEST(BrowseForClipart, TheDialogOpensOnEveryPictureKind)
{
    CUiSeam::Reset();
    InstallFileDialogRunner();
    SetNewShell(1);
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    QStringList filters;
    QString selected;
    CUiSeam::QueueAction(
        [&](CSeamRequest& request) {
            if (auto* wnd = dynamic_cast<CWnd*>(request.pDialog))
                if (auto* dialog = qobject_cast<QFileDialog*>(wnd->m_hWnd)) {
                    filters = dialog->nameFilters();
                    selected = dialog->selectedNameFilter();
                }
            return IDCANCEL;
        },
        SeamKind::FileDialog);
    CFileBrowseInfo info;
    info.strFilter = "All Files (*.*)|*.*|Windows Metafile (*.wmf)|*.wmf|JPEG (*.jpg)|*.jpg;*.jff||";
    info.strTitle = "Insert Clipart";
    info.strInitialDir = MakeProgramFolder("art");
    CFilename name;
    EXPECT_FALSE(BrowseForClipart(info, name));
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters[0], QStringLiteral("Pictures (*.wmf *.jpg *.jff)"));
    EXPECT_EQ(selected, filters[0]);
    EXPECT_EQ(filters[1], QStringLiteral("All Files (*)"));
    // A filter of every file alone stays as it is.
    EXPECT_EQ(PicturesFirst("All Files (*.*)|*.*||"), CString("All Files (*.*)|*.*||"));
    CUiSeam::Reset();
}
