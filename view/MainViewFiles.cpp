// The editing view's project files: reading, writing, the File menu's Open,
// Save and Save As, and the save-changes prompt.

#include "CMainView.h"

#include "CArchive.h"
#include "CCmdUI.h"
#include "CException.h"
#include "CFile.h"
#include "CGreetingCardProject.h"
#include "CProject.h"
#include "CSymbolProject.h"
#include "CMainFrame.h"
#include "CWinApp.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ProjectFiles.h"
#include "ProjectTypeTable.h"
#include "ViewStrings.h"
#include "WinFile.h"
#include "WinPath.h"

namespace {
// Project files are read and written through a 512-byte archive buffer.
constexpr int kProjectBufferSize = 512;

class CWaitScope {
public:
    explicit CWaitScope(CCmdTarget* target) : m_target(target) { m_target->BeginWaitCursor(); }
    ~CWaitScope() { m_target->EndWaitCursor(); }
    CWaitScope(const CWaitScope&) = delete;
    CWaitScope& operator=(const CWaitScope&) = delete;

private:
    CCmdTarget* m_target;
};

void ShowError(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Whether the file's own extension (after the last dot of its name, in any
// case) is the symbol type's.
BOOL IsSymbolPath(const CFilename& path)
{
    return ProjectClassFromFileName(path.GetPath()) == RUNTIME_CLASS(CSymbolProject);
}

void AddToRecentFiles(const CFilename& path)
{
    if (CWinApp* app = AfxGetApp())
        app->AddToRecentFileList(path.GetPath());
}

CString TypeString(const CRuntimeClass* projectClass, int column)
{
    CString text;
    GetProjectTypeString(projectClass, column, &text);
    return text;
}

// A project type's save folder as an absolute path, made when it does not
// exist yet, so the file dialogs start there rather than elsewhere.
CString SaveFolder(const CRuntimeClass* projectClass)
{
    CFilename name(TypeString(projectClass, kProjectFolder));
    name.MakeAbsolute();
    const CString folder = name.GetPath();
    if (!folder.IsEmpty() && !AfxPathExists(folder))
        CreateDirectory(folder);
    return folder;
}
} // namespace

void CMainView::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pProject);
        return;
    }
    // ReadObject refuses an object of another class with an archive
    // exception, which the reader reports.
    auto* project = static_cast<CProject*>(ar.ReadObject(RUNTIME_CLASS(CProject)));
    if (project == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    ReplaceProject(project);
}

BOOL CMainView::ReadProjectFile(const CFilename& path)
{
    CWaitScope wait(this);
    CFile* file = OpenFile(path.GetPath(), CFile::modeRead | CFile::shareExclusive, nullptr);
    if (file == nullptr)
        return FALSE;
    CArchive ar(file, CArchive::load, kProjectBufferSize);
    // A file shorter than the version word is damaged like any other: the
    // word is read inside the guard, so it is reported and never ends the
    // program.
    try {
        if (ReadFileVersion(ar, g_dwFileVersion) == 0) {
            ar.Close();
            file->Close();
            delete file;
            return FALSE;
        }
        Serialize(ar);
        ar.Close();
        file->Close();
        delete file;
    } catch (CException* e) {
        e->Delete();
        ar.Abort();
        file->Abort();
        delete file;
        // Whatever the failed read made is not a project to edit.
        ReplaceProject(nullptr);
        CString text;
        text.Format(ViewString(IDS_VIEW_COULD_NOT_OPEN), "project", LPCSTR(AfxDisplayPath(path.GetPath())));
        ShowError(text);
        return FALSE;
    }
    m_fnCurrentFile = path;
    AddToRecentFiles(path);
    ClearModified();
    return TRUE;
}

BOOL CMainView::WriteProjectFile(const CFilename& path)
{
    // modeCreate without modeNoTruncate writes a temporary file that replaces
    // the old one only when it is closed complete, so a failed save leaves
    // the previous card as it was.
    CFile* file =
        OpenFile(path.GetPath(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, nullptr);
    if (file == nullptr) {
        // A file that cannot be created (a read-only file or folder) is a
        // failed save like any other: said, and the card stays modified.
        CString text;
        text.Format(ViewString(IDS_VIEW_COULD_NOT_SAVE), "project", LPCSTR(AfxDisplayPath(path.GetPath())));
        ShowError(text);
        return FALSE;
    }
    BOOL result = TRUE;
    {
        CArchive ar(file, CArchive::store, kProjectBufferSize);
        try {
            WriteFileVersion(ar, g_dwFileVersion);
            Serialize(ar);
            ar.Close();
            file->Close();
            delete file;
            file = nullptr;
            m_fnCurrentFile = path;
            AddToRecentFiles(path);
            ClearModified();
        } catch (CException* e) {
            e->Delete();
            ar.Abort();
            file->Abort();
            delete file;
            file = nullptr;
            CString text;
            text.Format(ViewString(IDS_VIEW_COULD_NOT_SAVE), "project", LPCSTR(AfxDisplayPath(path.GetPath())));
            ShowError(text);
            result = FALSE;
        }
    }
    return result;
}

BOOL CMainView::SaveProjectFile(const CFilename& path)
{
    CWaitScope wait(this);
    // Text being typed is part of what is saved.
    ApplyInPlaceEditor();
    if (m_pProject == nullptr)
        return FALSE;
    const CRuntimeClass* ownClass = m_pProject->GetRuntimeClass();
    const CRuntimeClass* pathClass = ProjectClassFromFileName(path.GetPath());
    if (pathClass != ownClass) {
        CString text;
        text.Format(ViewString(IDS_VIEW_WRONG_FILE_TYPE), TypeString(pathClass, kProjectDisplayName),
                    TypeString(ownClass, kProjectDisplayName), TypeString(ownClass, kProjectExtension));
        ShowError(text);
        return FALSE;
    }
    if (IsSymbolPath(path)) {
        // A symbol project is stored as a symbol file.
        CFilename file = path;
        return SaveSymbolProject(&file);
    }
    const int remembered = m_pProject->GetCurrentPageIndex();
    SwitchToPage(0, FALSE);
    const BOOL result = WriteProjectFile(path);
    if (result && m_pProject->UsesPersonalInfo())
        CopyFieldsToSection(m_pProject, "Personal");
    if (m_pProject->GetPageCount() >= 2)
        SwitchToPage(remembered, TRUE);
    return result;
}

BOOL CMainView::OpenProjectFile(const CFilename& path)
{
    CFileStatus status;
    if (!CFile::GetStatus(path.GetPath(), status)) {
        CString text;
        text.Format(ViewString(IDS_VIEW_FILE_MISSING) + "  Try Again.", LPCSTR(AfxDisplayPath(path.GetPath())));
        ShowError(text);
        return FALSE;
    }
    if (!IsProjectFileName(path.GetPath())) {
        CString text;
        text.Format(ViewString(IDS_VIEW_NOT_A_FILE_OF), LPCSTR(AfxDisplayPath(path.GetPath())), "Project");
        ShowError(text);
        return FALSE;
    }
    if (!QuerySaveChanges(TRUE))
        return FALSE;
    CFilename file = path;
    const BOOL result = IsSymbolPath(path) ? OpenSymbolProject(&file) : ReadProjectFile(path);
    if (result)
        AfterProjectRead();
    return result;
}

void CMainView::AfterProjectRead()
{
    if (m_pProject == nullptr)
        return;
    CMainFrame* frame = GetViewFrame();
    if (m_pProject->IsMultiPage()) {
        WriteProfileInt("Preference", "ShowNavigatorBar", 1);
        if (frame)
            frame->SetBarState(4);
    } else if (frame) {
        frame->SetBarState(5);
    }
    if (frame)
        frame->SetBarState(6);
    if (m_pProject->UsesPersonalInfo())
        CopyFieldsToSection(m_pProject, "Temp");
}

BOOL CMainView::QuerySaveChanges(BOOL bDiscard)
{
    m_nLastSaveAnswer = 0;
    // The open project, not a print project shown in its place, is saved.
    RestoreRegularProject();
    if (m_pProject == nullptr)
        return TRUE;
    if (m_bModified) {
        CString text;
        text.Format(ViewString(IDS_VIEW_SAVE_CHANGES), m_fnCurrentFile.GetFileName());
        const int answer = AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION);
        m_nLastSaveAnswer = answer;
        if (answer == IDCANCEL)
            return FALSE;
        // A save that did not happen (failed, or its Save As cancelled) must
        // not let the card be thrown away.
        if (answer == IDYES && !SaveCurrentProject())
            return FALSE;
    }
    ClearModified();
    if (bDiscard)
        ReplaceProject(nullptr);
    return TRUE;
}

void CMainView::OnFileOpen()
{
    // Without a project the dialog starts in the greeting card's folder.
    const CString folder =
        SaveFolder(m_pProject != nullptr ? m_pProject->GetRuntimeClass() : RUNTIME_CLASS(CGreetingCardProject));
    CFileBrowseInfo info;
    info.bOpen = TRUE;
    info.strDefExt = "crd";
    info.strFilter = "All Files (*.*)|*.*|Greeting Card Projects (*.crd)|*.crd||";
    info.strTitle = "Open Project File";
    info.strInitialDir = folder;
    CFilename chosen;
    if (!BrowseForFile(info, chosen))
        return;
    OpenProjectFile(chosen);
    OnZoomFitTo();
}

BOOL CMainView::SaveCurrentProject()
{
    if (m_pProject == nullptr)
        return FALSE;
    if (m_fnCurrentFile.GetTitle() == "Untitled" || m_fnCurrentFile.GetPath().IsEmpty())
        return SaveProjectAs();
    return SaveProjectFile(m_fnCurrentFile);
}

BOOL CMainView::SaveProjectAs()
{
    if (m_pProject == nullptr)
        return FALSE;
    const CRuntimeClass* ownClass = m_pProject->GetRuntimeClass();
    const CString extension = TypeString(ownClass, kProjectExtension);
    CFileBrowseInfo info;
    info.bOpen = FALSE;
    info.strDefExt = extension;
    info.strFilter = TypeString(ownClass, kProjectDisplayName) + " (*." + extension + ")|*." + extension + "||";
    info.strTitle = "Save File As";
    info.strInitialDir = SaveFolder(ownClass);
    CFilename chosen = m_fnCurrentFile;
    if (!BrowseForFile(info, chosen))
        return FALSE;
    return SaveProjectFile(chosen);
}

CString CMainView::PrintFileFolder() const
{
    CString folder = m_fnCurrentFile.GetTitle() != "Untitled" ? m_fnCurrentFile.GetDirectory() : CString();
    if (folder.IsEmpty())
        folder = SaveFolder(m_pProject != nullptr ? m_pProject->GetRuntimeClass() : RUNTIME_CLASS(CGreetingCardProject));
    if (!folder.IsEmpty() && folder.Right(1) != "\\")
        folder += "\\";
    return folder;
}

void CMainView::OnFileSave() { SaveCurrentProject(); }

void CMainView::OnFileSaveAs() { SaveProjectAs(); }

void CMainView::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CMainView::OnUpdateFileSaveAs(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
