#include "CCursorTable.h"
#include "CursorResource.h"
#include "ResourceIds.h"
#include "CWnd.h"
#include "WinUser.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

UINT g_curDefault = 0;
UINT g_curMove = 0;
UINT g_curWait = 0;
UINT g_curSizeNWSE = 0;
UINT g_curSizeNS = 0;
UINT g_curSizeNESW = 0;
UINT g_curSizeWE = 0;
UINT g_curRotate = 0;
UINT g_curVertex = 0;
UINT g_curGuideVert = 0;
UINT g_curGuideHorz = 0;
UINT g_curPlace = 0;
UINT g_curDragArt = 0;
UINT g_curDragPaper = 0;

namespace {

UINT g_currentId = 0;

// The widget that received the last mouse event: the window a cursor set
// while handling it is meant for.
QPointer<QWidget> g_mouseWidget;

class CMouseWidgetWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Enter:
            if (watched->isWidgetType())
                g_mouseWidget = static_cast<QWidget*>(watched);
            break;
        default: break;
        }
        return false;
    }
};

void WatchMouseWidgets()
{
    static CMouseWidgetWatcher* watcher = nullptr;
    if (!watcher && qApp) {
        watcher = new CMouseWidgetWatcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
    }
}

// The window a cursor applies to: the one holding the mouse capture during a
// drag, else the one the mouse is over.
QWidget* CursorWindow()
{
    if (CWnd* capture = CWnd::GetCapture(); capture && capture->m_hWnd)
        return capture->m_hWnd;
    return g_mouseWidget.data();
}

Qt::CursorShape SystemShape(UINT id)
{
    switch (id) {
    case IDC_ARROW: return Qt::ArrowCursor;
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_UPARROW: return Qt::UpArrowCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_NO: return Qt::ForbiddenCursor;
    default: return Qt::BlankCursor;
    }
}

} // namespace

bool AfxIsSystemCursorId(UINT id)
{
    return (id >= IDC_ARROW && id <= IDC_UPARROW) || (id >= IDC_SIZENWSE && id <= IDC_SIZEALL) || id == IDC_NO;
}

void BuildCursorTable()
{
    WatchMouseWidgets();
    g_curDefault = IDC_ARROW;
    g_curMove = IDC_ARROW;
    g_curWait = IDC_WAIT;
    g_curSizeNWSE = IDC_SIZENWSE;
    g_curSizeNS = IDC_SIZENS;
    g_curSizeNESW = IDC_SIZENESW;
    g_curSizeWE = IDC_SIZEWE;
    g_curRotate = IDC_ROTATE;
    g_curVertex = IDC_VERTEX;
    g_curGuideVert = IDC_GUIDE_VERT;
    g_curGuideHorz = IDC_GUIDE_HORZ;
    g_curPlace = IDC_PLACE;
    g_curDragArt = IDC_DRAG_ART;
    g_curDragPaper = IDC_DRAG_PAPER;
}

QCursor AfxLoadCursor(UINT id, bool* found)
{
    if (found)
        *found = true;
    if (AfxIsSystemCursorId(id))
        return QCursor(SystemShape(id));
    if (const CCursorResource* res = AfxFindCursorResource(id)) {
        const QPixmap picture(QString::fromLatin1(res->path));
        if (!picture.isNull())
            return QCursor(picture, res->xHotSpot, res->yHotSpot);
    }
    if (found)
        *found = false;
    return QCursor(Qt::BlankCursor);
}

void SetCursorById(UINT id)
{
    g_currentId = id;
    if (!qApp)
        return;
    WatchMouseWidgets();
    // The cursor belongs to one window, as on the platform: the mouse shows
    // it over that window (everywhere while the window holds the capture)
    // and the other windows' own cursors elsewhere.
    if (QWidget* window = CursorWindow())
        window->setCursor(AfxLoadCursor(id));
}

void AfxEndCursor(CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd)
        return;
    pWnd->m_hWnd->unsetCursor();
    // A list's mouse arrives on its viewport, which may carry one as well.
    for (QWidget* child : pWnd->m_hWnd->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->unsetCursor();
}

void RestoreDefaultCursor() { SetCursorById(g_curDefault); }

UINT AfxGetCurrentCursorId() { return g_currentId; }

HCURSOR AfxLoadCursorHandle(UINT id)
{
    bool found = false;
    AfxLoadCursor(id, &found);
    return found ? id : 0;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    const HCURSOR previous = g_currentId;
    // No cursor hides it, as on the platform.
    SetCursorById(hCursor);
    return previous;
}
