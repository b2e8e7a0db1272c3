/*
 * Runs the modal file and colour dialogs and keeps the choice for the caller. The file dialog is
 * driven by m_ofn, whose lpstrFile points at m_szFile: the constructor puts the starting name
 * there, CreateWidget reads it, and DoModal overwrites it on IDOK, so the path getters work after
 * the window is gone. A selection goes from Qt's signal through SimulateSelection to
 * OnFileNameChange and the hook. Changes to the filter, title, folder or flags in m_ofn must be
 * made before DoModal, because the widget is built from them there.
 */
#include "CCommonDialogs.h"
#include "ModalOwner.h"
#include "CUiSeam.h"
#include "CWinApp.h"
#include "CWndWidget.h"
#include "WinPath.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CWnd)
IMPLEMENT_DYNAMIC(CColorDialog, CWnd)

namespace {

QWidget* OwnerWidget(CWnd* pParent) { return AfxSafeOwnerWidget(pParent); }

// Converted channel by channel because the layouts differ: a COLORREF keeps red in its lowest
// byte, a Qt RGB value keeps blue there.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The Windows-form folder of a path, and its name.
void SplitPath(const CString& path, CString& folder, CString& name)
{
    // "C:\data\a.txt" gives folder "C:\data", without the closing backslash, and name "a.txt"; a
    // bare "a.txt" gives an empty folder.
    const int slash = path.ReverseFind('\\');
    folder = slash >= 0 ? path.Left(slash) : CString();
    name = slash >= 0 ? path.Mid(slash + 1) : path;
}

} // namespace

// CFileDialog

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strFilter(lpszFilter), m_strDefExt(lpszDefExt),
      m_strInitialName(lpszFileName), m_pParentWnd(pParentWnd)
{
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    // These pointers lead into this object's own members, so they hold only while it lives and
    // while the two strings are not reassigned.
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = sizeof m_szFile;
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : m_strFilter.GetString();
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    if (lpszFileName)
        std::strncpy(m_szFile, lpszFileName, sizeof m_szFile - 1);
}

CFileDialog::~CFileDialog() = default;

QStringList CFileDialog::QtFilters(LPCSTR lpszFilter)
{
    QStringList filters;
    const QString all = CString(lpszFilter).ToQString();
    const QStringList parts = all.split(QLatin1Char('|'));
    // Takes the parts in pairs of label and patterns: "Images (*.bmp)|*.bmp;*.png||" becomes
    // "Images (*.bmp *.png)". The label's own bracket is cut because Qt reads the patterns from
    // the bracket. An empty label marks the end of the list, and a last part without a partner is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "*.*" means every file, with or without a dot.
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        QString label = parts[i];
        const int paren = int(label.indexOf(QLatin1Char('(')));
        if (paren >= 0)
            label = label.left(paren).trimmed();
        filters << label + QLatin1String(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

QWidget* CFileDialog::CreateWidget(QWidget* parent)
{
    auto* dialog = new QFileDialog(parent);
    // Set before the other properties, as Qt asks, since it decides which kind of dialog they
    // apply to.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                               : QFileDialog::AnyFile);
    if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT))
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = QtFilters(m_ofn.lpstrFilter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // nFilterIndex counts from 1, so 1 picks filters[0]; 0 or a number past the list leaves
        // Qt's own choice.
        const int index = int(m_ofn.nFilterIndex) - 1;
        if (index >= 0 && index < filters.size())
            dialog->selectNameFilter(filters[index]);
    }
    if (m_ofn.lpstrDefExt)
        dialog->setDefaultSuffix(QString::fromLatin1(m_ofn.lpstrDefExt));
    if (m_ofn.lpstrTitle)
        dialog->setWindowTitle(CString(m_ofn.lpstrTitle).ToQString());
    CString folder, name;
    SplitPath(CString(m_szFile), folder, name);
    // An explicit initial folder wins over the one in the starting path; the name part is still
    // used.
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
        folder = m_ofn.lpstrInitialDir;
    if (!folder.IsEmpty())
        dialog->setDirectory(AfxResolveWinPath(folder));
    if (!name.IsEmpty())
        dialog->selectFile(name.ToQString());
    // Connected after the starting folder and name are set, so signals sent while setting them do
    // not reach the hook. With the dialog as context object, the connection ends when the widget
    // does.
    QObject::connect(dialog, &QFileDialog::currentChanged, dialog, [this](const QString& path) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        SimulateSelection(AfxLinuxPathToWin(absolute));
    });
    return dialog;
}

BOOL CFileDialog::OnInitDialog() { return TRUE; }

BOOL CFileDialog::UpdateData(BOOL) { return TRUE; }

void CFileDialog::OnFileNameChange()
{
    if (!(m_ofn.Flags & OFN_ENABLEHOOK) || !m_ofn.lpfnHook)
        return;
    // The notification lives on the stack, so the hook may use it only during the call. Its return
    // value is ignored.
    OFNOTIFY notify;
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.code = CDN_SELCHANGE;
    notify.lpOFN = &m_ofn;
    m_ofn.lpfnHook(m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

void CFileDialog::SimulateSelection(LPCSTR lpszPath)
{
    // Stored before the notification, so that a hook calling GetSelectedPath gets the new path.
    m_strSelected = lpszPath;
    OnFileNameChange();
}

void CFileDialog::EndDialog(int nResult)
{
    // The result is recorded before the Qt dialog closes: m_bEnded tells DoModal to keep it and
    // not the code that exec returns. Called before exec, it keeps the dialog from running at all.
    m_nResult = nResult;
    m_bEnded = true;
    // Called through QDialog because QFileDialog makes done protected; being virtual, it still
    // runs the file dialog's version.
    if (auto* dialog = qobject_cast<QFileDialog*>(m_hWnd); dialog && dialog->isVisible())
        static_cast<QDialog*>(dialog)->done(nResult == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

int CFileDialog::DoModal()
{
    m_bEnded = false;
    m_nResult = IDCANCEL;
    m_strResult.Empty();
    m_dwStyle = WS_POPUP | WS_CAPTION;
    QWidget* owner = OwnerWidget(m_pParentWnd);
    QWidget* widget = CreateWidget(owner);
    AttachWidget(widget, 0, m_dwStyle);
    const CModalScope modal(widget, owner);
    auto* dialog = static_cast<QFileDialog*>(widget);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    OnInitDialog();

    CSeamRequest request;
    request.kind = SeamKind::FileDialog;
    request.caption = CString::FromQString(dialog->windowTitle());
    request.pDialog = this;
    int answer = IDCANCEL;
    // A seam answer replaces the event loop. For IDOK the given path comes first, then the current
    // selection; with neither, the answer turns into IDCANCEL, so IDOK from here always carries a
    // path.
    if (CUiSeam::Answer(request, answer)) {
        if (answer == IDOK) {
            m_strResult = !request.answerPath.IsEmpty() ? request.answerPath : m_strSelected;
            if (m_strResult.IsEmpty())
                answer = IDCANCEL;
        }
        m_nResult = answer == IDOK ? IDOK : IDCANCEL;
    } else if (!m_bEnded) {
        const int rc = dialog->exec();
        if (!m_bEnded) {
            m_nResult = rc == QDialog::Accepted ? IDOK : IDCANCEL;
            const QStringList files = dialog->selectedFiles();
            if (m_nResult == IDOK && !files.isEmpty())
                m_strResult = AfxLinuxPathToWin(files.front());
        }
        // Back to counting from 1, also after a cancel; a filter not in the list gives -1 + 1 = 0.
        m_ofn.nFilterIndex = DWORD(dialog->nameFilters().indexOf(dialog->selectedNameFilter()) + 1);
    }
    if (m_nResult == IDOK) {
        std::strncpy(m_szFile, m_strResult, sizeof m_szFile - 1);
        // strncpy adds no terminator when the path fills the space, so a path over 259 characters
        // is cut and closed here. On a cancel the buffer keeps its earlier content.
        m_szFile[sizeof m_szFile - 1] = '\0';
    }
    // Comes after the last read of the Qt dialog, since the widget goes with the window.
    DestroyWindow();
    return m_nResult;
}

CString CFileDialog::GetPathName() const { return CString(m_szFile); }

CString CFileDialog::GetFileName() const
{
    CString folder, name;
    SplitPath(GetPathName(), folder, name);
    return name;
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    // Both this and GetFileExt split at the last dot: "a.tar.gz" has the title "a.tar" and the
    // extension "gz". Without a dot the title is the whole name and the extension is empty.
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}

// CColorDialog

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    m_cc.rgbResult = clrInit;
    m_cc.Flags = dwFlags | (clrInit ? CC_RGBINIT : 0);
}

int CColorDialog::DoModal()
{
    // Unlike the file dialog, this asks the seam before any widget exists. On either path
    // rgbResult changes only on IDOK, so after a cancel GetColor still returns the starting
    // colour.
    CSeamRequest request;
    request.kind = SeamKind::ColorDialog;
    request.answerColor = m_cc.rgbResult;
    int answer = IDCANCEL;
    if (CUiSeam::Answer(request, answer)) {
        if (answer == IDOK)
            m_cc.rgbResult = request.answerColor;
        return answer == IDOK ? IDOK : IDCANCEL;
    }
    QWidget* owner = OwnerWidget(m_pParentWnd);
    QColorDialog dialog(ToQColor(m_cc.rgbResult), owner);
    const CModalScope modal(&dialog, owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    m_cc.rgbResult = FromQColor(dialog.currentColor());
    return IDOK;
}

