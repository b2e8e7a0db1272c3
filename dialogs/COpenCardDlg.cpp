/*
 * Lets the user pick a saved project and previews the selection from the file itself. Filling the
 * list selects its first entry, and each selection sets the chosen path, loads the project and
 * fits the preview to its page. The preview button points into the loaded project, so it has to be
 * detached before that project is deleted. The caller reads the path from m_strChosen after IDOK;
 * the new-project command ends with its own code and an empty path.
 */
#include "COpenCardDlg.h"

#include "CArchive.h"
#include "CDataExchange.h"
#include "CDoublePoint.h"
#include "CException.h"
#include "CFile.h"
#include "CFilename.h"
#include "CPageView.h"
#include "CProject.h"
#include "CWinApp.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ProjectTypeTable.h"
#include "StringTable.h"
#include "SymbolFile.h"
#include "WinFile.h"
#include "WinUser.h"

namespace {
constexpr UINT kOpenCardTemplate = 318;

CString AbsoluteFolder(const CString& folder)
{
    CFilename name(folder);
    name.MakeAbsolute();
    return name.GetPath();
}
} // namespace

COpenCardDlg::COpenCardDlg(const CRuntimeClass* pClass, CWnd* pParent)
    : CDialog(kOpenCardTemplate, pParent), m_pClass(pClass)
{
    MapControl(LBN_SELCHANGE, 1136, &COpenCardDlg::OnSelChange);
    MapCommand(1003, &COpenCardDlg::OnBrowse);
    MapCommand(1012, &COpenCardDlg::OnNewProject);
    MapCommand(1155, &COpenCardDlg::OnHelpButton);
}

COpenCardDlg::~COpenCardDlg()
{
    // The button is a member and outlives this body, so it must let go of the page before the
    // project that holds it is deleted.
    m_btnPreview.SetElement(nullptr);
    delete m_pPreview;
}

CString COpenCardDlg::TypeString(int column) const
{
    CString text;
    GetProjectTypeString(m_pClass, column, &text);
    return text;
}

void COpenCardDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1018, m_grpPreview);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnBack);
    DDX_Control(pDX, 1012, m_btnNewProject);
    DDX_Control(pDX, 1136, m_lstFiles);
    DDX_Control(pDX, 1027, m_btnPreview);
    DDX_Control(pDX, 1026, m_grpNewProject);
}

BOOL COpenCardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnBack.LoadBitmaps("GOBACKUP", "GOBACKUP");
    m_btnBack.SetSize(32, 32);
    m_btnBack.SetCaption("Go Back", "GOBACKUP");
    m_btnNewProject.LoadBitmaps("NEWPROJUP", "NEWPROJDOWN", "NEWPROJUP");
    // Its picture's size, centred over its group and 7 pixels lower; both
    // stay hidden.
    m_btnNewProject.SizeToContent(this, 0, 0);
    // A group at left 100 and 200 wide with a button 80 wide gives 100 + (200 - 80) / 2 = 160. The
    // button's rectangle needs no conversion, since only its width and height are used.
    if (m_btnNewProject.m_hWnd && m_grpNewProject.m_hWnd) {
        CRect group;
        m_grpNewProject.GetWindowRect(&group);
        ScreenToClient(&group);
        CRect button;
        m_btnNewProject.GetWindowRect(&button);
        m_btnNewProject.MoveWindow(group.left + (group.Width() - button.Width()) / 2,
                                   group.top + (group.Height() - button.Height()) / 2 + 7, button.Width(),
                                   button.Height());
    }
    FillList();
    SetWindowText("Open " + TypeString(kProjectDisplayName) + " Project");
    return TRUE;
}

int COpenCardDlg::FillList()
{
    m_lstFiles.ResetContent();
    const CString folder = TypeString(kProjectFolder);
    CStringArray names;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(AbsoluteFolder(folder) + "\\*." + TypeString(kProjectExtension), &data);
    // When nothing matches there is no search handle to step or close, and the list stays empty.
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const CString name = data.cFileName;
            if (name != "." && name != "..")
                m_lstFiles.AddString(name);
        } while (FindNextFile(find, &data));
        FindClose(find);
    }
    const int count = m_lstFiles.GetCount();
    if (count > 0) {
        // The first file is chosen as a click would choose it, so OK opens
        // the card the preview shows.
        m_lstFiles.SetCurSel(0);
        // SetCurSel sends no LBN_SELCHANGE, so the handler has to be called directly.
        OnSelChange();
        m_btnOK.EnableWindow(TRUE);
    } else if (GetProfileInt("Debug", "DevOnly", 0) == 0) {
        // An empty list leaves nothing to open. A non-zero DevOnly setting skips this and leaves
        // OK as it was.
        m_btnOK.EnableWindow(FALSE);
    }
    return count;
}

void COpenCardDlg::OnSelChange()
{
    const int selected = m_lstFiles.GetCurSel();
    // GetCurSel gives -1 when nothing is selected.
    if (selected < 0)
        return;
    CString item;
    m_lstFiles.GetText(selected, item);
    CFilename path(TypeString(kProjectFolder) + "\\" + item);
    path.MakeAbsolute();
    m_strChosen = path.GetPath();
    LoadPreview(m_strChosen);
    FitPreview();
    m_grpPreview.Invalidate();
    m_btnPreview.Invalidate();
}

void COpenCardDlg::LoadPreview(const CString& path)
{
    // Each early return below has to call EndWaitCursor itself, or the wait cursor's count stays
    // unbalanced.
    BeginWaitCursor();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive)) {
        EndWaitCursor();
        return;
    }
    CArchive ar(&file, CArchive::load, 512);
    try {
        // The version is read ahead of the project and kept in a global. A result of 0 ends the
        // load with the previous preview still in place.
        if (ReadFileVersion(ar, g_dwFileVersion) == 0) {
            ar.Close();
            file.Close();
            EndWaitCursor();
            return;
        }
        m_btnPreview.SetElement(nullptr);
        delete m_pPreview;
        // Cleared before the read because ReadObject can throw; a stale pointer would be deleted a
        // second time by the next load or the destructor.
        m_pPreview = nullptr;
        // Passing the runtime class makes ReadObject reject an object of another kind, which the
        // static_cast relies on.
        m_pPreview = static_cast<CProject*>(ar.ReadObject(RUNTIME_CLASS(CProject)));
        ar.Close();
        file.Close();
        if (m_pPreview != nullptr)
            m_btnPreview.SetElement(m_pPreview->GetCurrentPage());
    } catch (CException* e) {
        e->Delete();
        // Abort closes without throwing, unlike Close, so no second exception can leave this
        // handler.
        ar.Abort();
        file.Abort();
        m_btnPreview.SetElement(nullptr);
        CString text;
        // The string resource must take two strings, the kind of file and then its path, as the
        // fallback text does.
        const char* format = AfxFindStringResource(5010);
        text.Format(format ? format : "Could not open %s file: %s.", "project",
                    LPCSTR(CFilename(path).GetRelativePath(g_pPageView ? g_pPageView->GetProgramDirectory() : "")));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    EndWaitCursor();
}

void COpenCardDlg::FitPreview()
{
    if (m_pPreview == nullptr || g_pPageView == nullptr || !m_grpPreview.m_hWnd)
        return;
    CProject* page = m_pPreview->GetCurrentPage();
    if (page == nullptr)
        return;
    CRect group;
    m_grpPreview.GetWindowRect(&group);
    const CDoubleRect r = page->GetPageRect();
    // Rules out an empty page, which would cause a division by zero below.
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    const double a = r.Width() / r.Height();
    double bw = 0;
    double bh = 0;
    // The longer side takes 90 percent of the group. A 5 by 7 page in a group 200 wide and 300
    // high gets a height of 270 and a width of 270 * 5 / 7, about 192.9.
    if (a < 1) {
        bh = 0.9 * group.Height();
        bw = bh * a;
    } else {
        bw = 0.9 * group.Width();
        bh = bw / a;
    }
    CRect box;
    box.left = TruncateToInt((group.left + group.right) * 0.5 - bw * 0.5);
    box.top = TruncateToInt((group.top + group.bottom) * 0.5 - bh * 0.5);
    box.right = TruncateToInt(box.left + bw);
    box.bottom = TruncateToInt(box.top + bh);
    const CSize ppi = g_pPageView->GetPixelsPerInch();
    // Continuing that example with the box truncated to 192 by 270 pixels at 96 per inch: 192 / 96
    // / 5 = 0.4 and 270 / 96 / 7 is about 0.402. The smaller, 0.4, is used so that the page fits
    // both ways. The zoom is set on the shared page view, not on the preview alone.
    const double zx = double(box.Width()) / ppi.cx / r.Width();
    const double zy = double(box.Height()) / ppi.cy / r.Height();
    g_pPageView->SetZoomFactor(zx < zy ? zx : zy);
    // The box was worked out in screen coordinates, and MoveWindow needs the dialog's own.
    ScreenToClient(&box);
    // A page wider than high is lined up with the top of the file list; a square or tall one stays
    // centred in the group.
    if (a > 1) {
        CRect list;
        m_lstFiles.GetWindowRect(&list);
        ScreenToClient(&list);
        box.OffsetRect(0, list.top - box.top);
    }
    m_btnPreview.MoveWindow(&box);
    m_btnPreview.Invalidate();
}

void COpenCardDlg::OnBrowse()
{
    CFileBrowseInfo info;
    info.bOpen = TRUE;
    info.strDefExt = "crd";
    info.strFilter = "All Files (*.*)|*.*|Greeting Card Projects (*.crd)|*.crd||";
    info.strTitle = "Open Project File";
    info.strInitialDir = AbsoluteFolder(TypeString(kProjectFolder));
    CFilename chosen;
    // Cancelling the file dialog returns to this one with the earlier choice intact.
    if (!BrowseForFile(info, chosen))
        return;
    m_strChosen = chosen.GetPath();
    EndDialog(IDOK);
}

void COpenCardDlg::OnNewProject()
{
    // A list selection has usually filled the path already, so it is emptied to keep the caller
    // from taking it as the choice.
    m_strChosen.Empty();
    EndDialog(-10);
}

void COpenCardDlg::OnHelpButton()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0x20000 + kOpenCardTemplate);
}
