// The developer tools of the editing view: the services the template and
// paper dialog uses, the road of a new project through that dialog, and the
// paper style editing that developer mode offers (Ctrl+E).

#include "CMainView.h"

#include "CAddPaperStyleDlg.h"
#include "CCmdUI.h"
#include "CMainFrame.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "CSelectTemplateDlg.h"
#include "DefaultPaperStyles.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ResourceIds.h"

namespace {
// The developer commands; only Edit Paper Style has a key.
enum : UINT {
    kCmdAddTemplate = 32798,
    kCmdAutoTest = 32928,
    kCmdGenLand = 33001,
    kCmdGeneratePaperDatabase = 32989,
    kCmdExportPaperBases = 33003,
    kCmdImportPaperBases = 33006,
    kCmdRandomText = 32862,
    kCmdRegeneratePage = 32864,
    // The four TrueType ids run without a gap, 32922 to 32925. MapDevCommands maps them as one
    // range and TrueTypeOptionOf lists each of them, so a new id needs a change in both places.
    kCmdTrueTypeFirst = 32922,
    kCmdTrueTypeLast = 32925,
    kCmdFixDatabases = 32927,
    kCmdMakeStamps = 32929,
    kCmdShowPrintingProject = 32966,
    kCmdShowRegularProject = 32967,
};
} // namespace

// Pairs each command with a handler and an update handler. Commands without a rule of their own
// share OnUpdateDevOnly; the others add a condition, such as the kind of project that is open.
void CMainView::MapDevCommands()
{
    MapCommand(ID_EDIT_PAPER_STYLE, &CMainView::OnEditPaperStyle);
    MapUpdateCommandUI(ID_EDIT_PAPER_STYLE, &CMainView::OnUpdateDevOnly);
    MapCommand(kCmdAddTemplate, &CMainView::OnAddTemplate);
    MapUpdateCommandUI(kCmdAddTemplate, &CMainView::OnUpdateAddTemplate);
    MapCommand(kCmdAutoTest, &CMainView::OnAutoTest);
    MapUpdateCommandUI(kCmdAutoTest, &CMainView::OnUpdateAutoTest);
    MapCommand(kCmdGenLand, &CMainView::OnGenLand);
    MapUpdateCommandUI(kCmdGenLand, &CMainView::OnUpdateGenLand);
    MapCommand(kCmdGeneratePaperDatabase, &CMainView::OnGeneratePaperDatabase);
    MapUpdateCommandUI(kCmdGeneratePaperDatabase, &CMainView::OnUpdateGeneratePaperDatabase);
    MapCommand(kCmdExportPaperBases, &CMainView::OnExportPaperBases);
    MapUpdateCommandUI(kCmdExportPaperBases, &CMainView::OnUpdateDevOnly);
    MapCommand(kCmdImportPaperBases, &CMainView::OnImportPaperBases);
    MapUpdateCommandUI(kCmdImportPaperBases, &CMainView::OnUpdateDevOnly);
    MapCommand(kCmdRandomText, &CMainView::OnRandomText);
    MapUpdateCommandUI(kCmdRandomText, &CMainView::OnUpdateRandomText);
    MapCommand(kCmdRegeneratePage, &CMainView::OnRegeneratePage);
    MapUpdateCommandUI(kCmdRegeneratePage, &CMainView::OnUpdateRegeneratePage);
    MapCommandRange(kCmdTrueTypeFirst, kCmdTrueTypeLast, &CMainView::OnTrueTypeOption);
    // The range call above covers the command handler, but update handlers are mapped one id at a
    // time, so this loop runs four times.
    for (UINT id = kCmdTrueTypeFirst; id <= kCmdTrueTypeLast; ++id)
        MapUpdateCommandUI(id, &CMainView::OnUpdateTrueTypeOption);
    MapCommand(kCmdFixDatabases, &CMainView::OnFixDatabases);
    MapUpdateCommandUI(kCmdFixDatabases, &CMainView::OnUpdateFixDatabases);
    MapCommand(kCmdMakeStamps, &CMainView::OnMakeStamps);
    MapUpdateCommandUI(kCmdMakeStamps, &CMainView::OnUpdateDevOnly);
    MapCommand(kCmdShowPrintingProject, &CMainView::OnShowPrintingProject);
    MapUpdateCommandUI(kCmdShowPrintingProject, &CMainView::OnUpdateShowPrintingProject);
    MapCommand(kCmdShowRegularProject, &CMainView::OnShowRegularProject);
    MapUpdateCommandUI(kCmdShowRegularProject, &CMainView::OnUpdateShowRegularProject);
}

// Looked up on each call instead of being kept in a member. A missing entry gives the default 0,
// which means developer mode is off.
BOOL CMainView::IsDeveloperMode() { return GetProfileInt("Debug", "DevOnly", 0) != 0; }

void CMainView::OnUpdateDevOnly(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDeveloperMode()); }

// --- services of the template and paper dialog ------------------------------------------

CString CMainView::LoadTemplatesOfType(const CRuntimeClass* pClass) { return LoadTemplatesFor(pClass); }

// Deletes the design itself and closes the gap, so later designs move down by one index. With four
// designs, deleting index 1 moves 2 to 1 and 3 to 2 and leaves slot 3 null. An index out of range
// changes nothing and gives FALSE.
BOOL CMainView::DeleteTemplateAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nTemplates)
        return FALSE;
    delete m_arTemplates[nIndex];
    for (int i = nIndex; i + 1 < m_nTemplates; ++i)
        m_arTemplates[i] = m_arTemplates[i + 1];
    --m_nTemplates;
    // Without this the freed slot would keep a second pointer to the design just moved down, or a
    // pointer to the deleted one when that was the last.
    m_arTemplates[m_nTemplates] = nullptr;
    return TRUE;
}

void CMainView::LoadPaperDatabase(const CString& name) { LoadPaperStyles(name); }

// The name is cut down by PlainDatabaseFileName before it is joined to the program folder, and the
// path is made absolute before the styles are written.
void CMainView::SavePaperDatabase(const CString& name)
{
    CFilename file(g_strProgramDir + "\\" + PlainDatabaseFileName(name));
    file.MakeAbsolute();
    SavePaperStyles(file.GetPath());
}

void CMainView::FreePaperDatabase() { FreePaperStyles(); }

int CMainView::GetPaperStyleCount() { return m_nPaperStyles; }

CPaperStyle1* CMainView::GetLoadedPaperStyle(int nIndex)
{
    // Both bounds are needed: the array may be longer than the number of loaded styles, because it
    // is grown for a large database and the count alone is set for a small one.
    if (nIndex < 0 || nIndex >= m_nPaperStyles || nIndex >= m_arPaperStyles.GetSize())
        return nullptr;
    return dynamic_cast<CPaperStyle1*>(m_arPaperStyles[nIndex]);
}

// Stores the pointer itself, not a copy, so the caller must not delete the style afterwards. It
// goes in the slot at the current count, which then rises by one; a null style leaves the count
// alone.
void CMainView::AppendPaperStyle(CPaperStyle1* pStyle)
{
    if (pStyle == nullptr)
        return;
    m_arPaperStyles.SetAtGrow(m_nPaperStyles++, pStyle);
}

// --- a new project from a ready-made design ------------------------------------------------

int CMainView::SelectTemplateOfType(const CRuntimeClass* pClass)
{
    CSelectTemplateDlg dialog(pClass, IsDeveloperMode() ? kDevSelectTemplateDialog : kSelectTemplateDialog, nullptr);
    // A result can be present even when the dialog was not closed with OK, so it is deleted here;
    // deleting null does nothing. The method gives 2 when no design was taken and 1 when one was.
    if (dialog.DoModal() != IDOK || dialog.m_pResult == nullptr) {
        delete dialog.m_pResult;
        return 2;
    }
    CProject* project = dialog.m_pResult;
    // The dialog's pointer is cleared once the project is taken over, so that the dialog no longer
    // refers to a project the view is about to hold.
    dialog.m_pResult = nullptr;
    QuerySaveChanges(TRUE);
    ReplaceProject(project);
    project->AdjustToContent(FALSE);
    return 1;
}

// --- paper style editing ---------------------------------------------------------------

void CMainView::OnEditPaperStyle()
{
    if (CMainFrame* frame = GetViewFrame())
        frame->SetBarState(7);
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    CPaperStyle1* own = page->GetPaperStyle();
    // A page without a style of its own edits the reset values and takes
    // them on OK.
    CPaperStyle1 copy = own != nullptr ? *own : CPaperStyle1();
    // The dialog works on the local copy, so leaving it without OK keeps the page's style as it
    // was.
    CAddPaperStyleDlg dialog(page->GetRuntimeClass(), &copy, nullptr);
    dialog.m_bEditMode = TRUE;
    if (dialog.DoModal() != IDOK)
        return;
    if (own == nullptr) {
        // The pointer is read back from the page, so the later call gets the page's own style and
        // not the address of the local copy.
        page->SetPaperStyle(&copy);
        own = page->GetPaperStyle();
    } else {
        // The fields are copied one by one into the existing object. Those not listed, such as the
        // database file, the category and the page index, keep the page's values whatever the
        // dialog did to the copy.
        own->m_strName = copy.m_strName;
        own->m_strPartNumber = copy.m_strPartNumber;
        own->m_strPicturePath = copy.m_strPicturePath;
        own->m_rcPage = copy.m_rcPage;
        own->m_rcMargins = copy.m_rcMargins;
        own->m_bPrintArt = copy.m_bPrintArt;
        own->m_bEditable = copy.m_bEditable;
        own->m_nColumns = copy.m_nColumns;
        own->m_nRows = copy.m_nRows;
        own->m_ptSpacing = copy.m_ptSpacing;
        own->m_nSpare = copy.m_nSpare;
    }
    page->SetPaperStyle(own);
    RefreshAll();
}
