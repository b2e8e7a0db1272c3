/*
 * Runs the program's file dialogs and keeps a picture preview in step with the file list.
 * RunProgramFileDialog builds the plain or the preview dialog, shows it modally and hands back the
 * chosen path. While a clip-art dialog is open it is registered as the active browse dialog, which
 * is how the static hook finds the object whose preview must follow a new selection. PreviewedFile
 * and SelectInFileDialog accept a dialog as a plain CObject and check its type themselves.
 */
#include "CFileDialogs.h"

#include "CClipart.h"
#include "CFile.h"
#include "CPageView.h"
#include "FileDialogRequest.h"
#include "ProcessValues.h"

#include <QWidget>

namespace {

// The class library's own hook, kept when a preview dialog is made so that
// ours passes every message on to it.
LPOFNHOOKPROC g_pfnLibraryHook = nullptr;

// Null when there is no page view or it is not a window; the dialog then stays where the class
// library put it.
CWnd* ViewWindow() { return dynamic_cast<CWnd*>(g_pPageView); }

} // namespace

BOOL CMyFileDialog::OnInitDialog()
{
    const BOOL result = CFileDialog::OnInitDialog();
    if (CWnd* view = ViewWindow())
        CenterWindow(view);
    return result;
}

// The base constructor has filled in m_ofn by now, so its hook can be saved and replaced. The
// saved hook is shared by all preview dialogs.
CPreviewFileDialog::CPreviewFileDialog(BOOL bOpen, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                                       LPCSTR lpszFilter, CWnd* pParent)
    : CFileDialog(bOpen, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParent)
{
    g_pfnLibraryHook = m_ofn.lpfnHook;
    m_ofn.lpfnHook = &CPreviewFileDialog::PreviewHook;
    // Windows ignores lpfnHook unless this flag is set.
    m_ofn.Flags |= OFN_ENABLEHOOK;
}

// The dialog owns the preview picture, not the button. The button is emptied before the delete so
// that it never points to a destroyed element.
CPreviewFileDialog::~CPreviewFileDialog()
{
    CPageElement* element = m_btnPreview.GetElement();
    m_btnPreview.SetElement(nullptr);
    delete element;
}

CClipart* CPreviewFileDialog::GetPreviewElement() const { return dynamic_cast<CClipart*>(m_btnPreview.m_pElement); }

// Being static, the hook has no dialog of its own and asks ActiveBrowseDialog; a preview dialog
// not registered there gets no updates. Selection changes refresh the preview under the new shell
// only, and every message still goes on to the library's hook, or returns 0 for default handling
// if there is none.
UINT CPreviewFileDialog::PreviewHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && IsNewShell()) {
        const auto* notify = reinterpret_cast<const OFNOTIFY*>(lParam);
        if (notify && notify->hdr.code == CDN_SELCHANGE) {
            if (auto* dialog = dynamic_cast<CPreviewFileDialog*>(ActiveBrowseDialog()))
                dialog->UpdatePreview();
        }
    }
    return g_pfnLibraryHook ? g_pfnLibraryHook(hWnd, message, wParam, lParam) : 0;
}

BOOL CPreviewFileDialog::OnInitDialog()
{
    m_bInitialized = FALSE;
    const BOOL result = CFileDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // The client width is taken before the window grows, so the button lands in the added strip.
    // With a client width of 420 it spans 430 to 590, a square of 160 pixels, with 30 left free at
    // the right.
    const int w = client.right;
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.Width() + 200, window.Height());
    m_hWnd->setMinimumWidth(window.Width() + 200);
    m_btnPreview.Create("Preview", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(w + 10, 40, w + 170, 200), this,
                        kPreviewId);
    if (!m_fnPreview.IsEmpty()) {
        auto* picture = new CClipart(m_fnPreview);
        m_btnPreview.SetElement(picture);
    }
    m_bInitialized = TRUE;
    // Centred last, since the extra 200 pixels would otherwise push the dialog off centre.
    CenterWindow();
    return result;
}

void CPreviewFileDialog::DoDataExchange(CDataExchange* pDX) { CFileDialog::DoDataExchange(pDX); }

// A path that cannot be found empties the preview, a folder leaves the last picture standing, and
// a file replaces the picture's name. One CClipart serves successive files and is made when first
// needed.
void CPreviewFileDialog::UpdatePreview()
{
    m_fnPreview = AbsoluteFilePath(GetSelectedPath());
    CFileStatus status;
    if (!CFile::GetStatus(m_fnPreview, status)) {
        CPageElement* element = m_btnPreview.GetElement();
        m_btnPreview.SetElement(nullptr);
        delete element;
    } else if (!IsFolderPath(m_fnPreview)) {
        if (!m_btnPreview.GetElement()) {
            auto* picture = new CClipart(m_fnPreview);
            picture->m_nRasterOption = 1;
            m_btnPreview.SetElement(picture);
        }
        m_btnPreview.GetElement()->SetText(m_fnPreview);
    }
    // The button has no window until OnInitDialog has created it.
    if (m_btnPreview.m_hWnd) {
        m_btnPreview.InvalidateRect(nullptr, FALSE);
        m_btnPreview.UpdateWindow();
    }
}

// Expects pairs of name and pattern, each ended by a bar. "BMP|*.bmp|JPEG|*.jpg|All|*.*||" gains
// "Pictures (*.bmp;*.jpg)|*.bmp;*.jpg|" in front. A filter without specific patterns comes back
// unchanged.
CString PicturesFirst(const CString& filter)
{
    CString patterns;
    int start = 0;
    for (;;) {
        const int bar = filter.Find('|', start);
        // A bar right at the start position is the closing double bar, and -1 means the text has
        // run out.
        if (bar <= start)
            break;
        const int end = filter.Find('|', bar + 1);
        if (end < 0)
            break;
        const CString pattern = filter.Mid(bar + 1, end - bar - 1);
        // A catch-all pattern would make the combined entry show files of every kind.
        if (pattern != "*.*" && pattern != "*")
            patterns += (patterns.IsEmpty() ? "" : ";") + pattern;
        start = end + 1;
    }
    if (patterns.IsEmpty())
        return filter;
    return "Pictures (" + patterns + ")|" + patterns + "|" + filter;
}

// Returns TRUE for OK alone; on Cancel chosenPath keeps its old value.
BOOL RunProgramFileDialog(const CFileDialogArgs& args, CString& chosenPath)
{
    CFileDialog* dialog = nullptr;
    // The clip-art dialog opens on every picture kind it offers.
    const CString filter = args.bClipart ? PicturesFirst(args.strFilter) : args.strFilter;
    if (args.bPreview) {
        auto* preview = new CPreviewFileDialog(args.bOpen, args.strDefExt, args.strFileText, args.dwFlags,
                                               filter, nullptr);
        preview->m_fnPreview = args.strPreviewName.IsEmpty() ? CString() : AbsoluteFilePath(args.strPreviewName);
        dialog = preview;
    } else {
        dialog = new CMyFileDialog(args.bOpen, args.strDefExt, args.strFileText, args.dwFlags, filter, nullptr);
    }
    dialog->m_ofn.lpstrTitle = args.strTitle;
    // Registered before DoModal so the hook can find the dialog from its first message, and
    // withdrawn before the delete so no one is handed a dead one.
    if (args.bClipart)
        SetActiveBrowseDialog(dialog);
    const int result = dialog->DoModal();
    if (result == IDOK)
        chosenPath = dialog->GetPathName();
    if (args.bClipart)
        SetActiveBrowseDialog(nullptr);
    delete dialog;
    return result == IDOK;
}

// Gives an empty string for a null pointer, another kind of dialog or an empty preview.
CString PreviewedFile(CObject* pDialog)
{
    auto* dialog = dynamic_cast<CPreviewFileDialog*>(pDialog);
    CClipart* picture = dialog ? dialog->GetPreviewElement() : nullptr;
    return picture ? picture->GetFullFileName() : CString();
}

void SelectInFileDialog(CObject* pDialog, const CString& path)
{
    if (auto* dialog = dynamic_cast<CFileDialog*>(pDialog))
        dialog->SimulateSelection(path);
}
