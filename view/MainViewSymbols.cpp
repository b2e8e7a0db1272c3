// The editing view's symbols: the symbol file dialog, reading and writing
// symbol files, Insert Symbol, Save As Symbol, and symbol projects opened and
// saved as symbol files.

#include "CMainView.h"
#include "WinPath.h"

#include "CArchive.h"
#include "CCmdUI.h"
#include "CException.h"
#include "CFile.h"
#include "CGroup.h"
#include "CProject.h"
#include "CSymbolProject.h"
#include "CText.h"
#include "CDrawContext.h"
#include "CWinApp.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "ProjectFiles.h"
#include "ProjectTypeTable.h"
#include "SymbolFile.h"
#include "ViewStrings.h"

#include <memory>

namespace {

// Symbol files are read and written through a 512-byte archive buffer.
constexpr int kSymbolBufferSize = 512;

class CSymbolWait {
public:
    explicit CSymbolWait(CCmdTarget* target) : m_target(target) { m_target->BeginWaitCursor(); }
    ~CSymbolWait() { m_target->EndWaitCursor(); }
    CSymbolWait(const CSymbolWait&) = delete;
    CSymbolWait& operator=(const CSymbolWait&) = delete;

private:
    CCmdTarget* m_target;
};

void ShowSymbolError(UINT nFormat, const CString& path)
{
    CString text;
    text.Format(ViewString(nFormat), "symbol", LPCSTR(AfxDisplayPath(path)));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// A stored symbol's texts lose their field bindings; pictures keep theirs.
BOOL ClearFieldCallback(CPageElement* element, void*)
{
    if (element->IsKindOf(RUNTIME_CLASS(CText)))
        element->ClearField();
    return 1;
}

CString SymbolTypeString(int column)
{
    CString text;
    GetProjectTypeString(RUNTIME_CLASS(CSymbolProject), column, &text);
    return text;
}

void AddToRecentFileList(const CFilename& file)
{
    if (CWinApp* app = AfxGetApp())
        app->AddToRecentFileList(file.GetPath());
}

} // namespace

BOOL CMainView::BrowseSymbolFile(BOOL bOpen, CFilename* pFile)
{
    if (pFile == nullptr)
        return FALSE;
    const CString extension = SymbolTypeString(kProjectExtension);
    CFileBrowseInfo info;
    info.bOpen = bOpen;
    info.strDefExt = extension;
    info.strFilter = SymbolTypeString(kProjectDisplayName) + " (*." + extension + ")||";
    info.strTitle = bOpen ? "Open Symbol" : "Save Symbol";
    info.strInitialDir = SymbolTypeString(kProjectFolder);
    return BrowseForFile(info, *pFile);
}

CGroup* CMainView::ReadSymbolFile(CFilename* pFile, BOOL bReportUnopened)
{
    if (pFile == nullptr)
        return nullptr;
    CSymbolWait wait(this);
    if (bReportUnopened) {
        // A file the user chose that cannot be opened is said so; the
        // reader itself stays silent for it.
        CFile probe;
        if (!probe.Open(pFile->GetPath(), CFile::modeRead | CFile::shareDenyNone)) {
            ShowSymbolError(IDS_VIEW_COULD_NOT_OPEN, pFile->GetRelativePath(g_strProgramDir));
            return nullptr;
        }
        probe.Close();
    }
    return ReadSymbolGroup(*pFile);
}

BOOL CMainView::WriteSymbolGroup(const CPageElement& source, const CFilename& file)
{
    CSymbolWait wait(this);
    // The stored group is a copy: its texts lose their field bindings and
    // it belongs to no parent.
    std::unique_ptr<CPageElement> group(source.Clone());
    if (group == nullptr)
        return FALSE;
    group->ForEachElement(&ClearFieldCallback, nullptr);
    group->SetParent(nullptr);
    // modeCreate writes a new file that replaces the old one only when it is
    // closed complete.
    CFile* out = OpenFile(file.GetPath(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, nullptr);
    if (out == nullptr) {
        ShowSymbolError(IDS_VIEW_COULD_NOT_SAVE, file.GetPath());
        return FALSE;
    }
    CArchive ar(out, CArchive::store, kSymbolBufferSize);
    try {
        WriteFileVersion(ar, g_dwFileVersion);
        ar.WriteObject(group.get());
        ar.Close();
        out->Close();
        delete out;
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        ar.Abort();
        out->Abort();
        delete out;
        ShowSymbolError(IDS_VIEW_COULD_NOT_SAVE, file.GetPath());
        return FALSE;
    }
}

BOOL CMainView::WriteSymbolFile(CFilename* pFile)
{
    CPageElement* first = m_selection.GetFirst();
    if (pFile == nullptr || first == nullptr)
        return FALSE;
    return WriteSymbolGroup(*first, *pFile);
}

BOOL CMainView::InsertSymbolFile(CFilename* pFile)
{
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return FALSE;
    CGroup* group = ReadSymbolFile(pFile, TRUE);
    if (group == nullptr)
        return FALSE;
    group->AlignToRect(7, page->GetFrameRect());
    page->AddElement(group);
    RefreshAll();
    SelectElement(group, 0);
    m_nMouseState = 3;
    return TRUE;
}

void CMainView::OnSaveAsSymbol()
{
    CFilename file;
    if (BrowseSymbolFile(FALSE, &file))
        WriteSymbolFile(&file);
}

void CMainView::OnUpdateSaveAsSymbol(CCmdUI* pCmdUI)
{
    CPageElement* first = m_selection.GetFirst();
    CProject* page = GetCurrentPage();
    pCmdUI->Enable(m_selection.CountElements() == 1 && first != nullptr && first->IsKindOf(RUNTIME_CLASS(CGroup)) &&
                   !(page != nullptr && page->IsKindOf(RUNTIME_CLASS(CSymbolProject))));
}

void CMainView::OnInsertSymbol()
{
    CFilename file;
    if (!BrowseSymbolFile(TRUE, &file))
        return;
    CFileStatus status;
    if (!CFile::GetStatus(file.GetPath(), status)) {
        CString text;
        text.Format(ViewString(IDS_VIEW_FILE_MISSING) + "  Try Again.", LPCSTR(AfxDisplayPath(file.GetPath())));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!IsProjectFileName(file.GetPath())) {
        CString text;
        text.Format(ViewString(IDS_VIEW_NOT_A_FILE_OF), LPCSTR(AfxDisplayPath(file.GetPath())), "Symbol");
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (InsertSymbolFile(&file))
        SetModified();
}

BOOL CMainView::OpenSymbolProject(CFilename* pFile)
{
    auto* project = new CSymbolProject;
    // One page of the symbol paper: its frame and insets come from the style.
    project->SetPaperStyle(project->GetPaperStyle());
    ReplaceProject(project);
    // Until a symbol is read the empty project has no name of its own.
    CFilename untitled(SymbolTypeString(kProjectFolder) + "\\Untitled." + SymbolTypeString(kProjectExtension));
    untitled.MakeAbsolute();
    m_fnCurrentFile = untitled;
    ClearModified();
    if (pFile == nullptr || !InsertSymbolFile(pFile))
        return FALSE;
    ClearModified();
    AddToRecentFileList(*pFile);
    m_fnCurrentFile = *pFile;
    return TRUE;
}

CPageElement* CMainView::MakeSymbolOfPage(const CProject& page)
{
    std::unique_ptr<CPageElement> copyElement(page.Clone());
    auto* copy = dynamic_cast<CProject*>(copyElement.get());
    if (copy == nullptr)
        return nullptr;
    CPageElement* only = nullptr;
    int members = 0;
    for (POSITION pos = copy->GetElements().GetHeadPosition(); pos != nullptr;) {
        auto* child = static_cast<CPageElement*>(copy->GetElements().GetNext(pos));
        child->Unmark();
        if (!child->IsVisible() || child->IsAnnotation())
            continue;
        child->Mark();
        only = child;
        ++members;
    }
    if (members == 1 && only->IsKindOf(RUNTIME_CLASS(CGroup))) {
        copy->RemoveElement(only);
        only->Unmark();
        return only;
    }
    // The members' device frames, from a drawing of the copy with drawing
    // off, give the group its frame.
    CDrawContext ctx(nullptr);
    ctx.SetDrawingOn(FALSE);
    ctx.DrawElement(copy);
    auto* group = new CGroup(copy);
    copy->RemoveElement(group);
    for (POSITION pos = group->GetElements().GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(group->GetElements().GetNext(pos))->Unmark();
    return group;
}

BOOL CMainView::SaveSymbolProject(CFilename* pFile)
{
    CProject* page = GetCurrentPage();
    if (pFile == nullptr || page == nullptr)
        return FALSE;
    HideInPlaceEditor();
    DeselectAll();
    // The page's visible elements other than notes become one group framed
    // by its members, as grouping them on the page would make it; the group
    // is made on a copy, so the page and the undo buffer stay as they are. A
    // page whose one such element is a group gives a copy of that group.
    std::unique_ptr<CPageElement> symbol(MakeSymbolOfPage(*page));
    if (symbol == nullptr)
        return FALSE;
    const BOOL ok = WriteSymbolGroup(*symbol, *pFile);
    if (ok) {
        m_fnCurrentFile = *pFile;
        AddToRecentFileList(*pFile);
        ClearModified();
    }
    return ok;
}
