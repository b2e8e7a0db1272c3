#include "CCursorTable.h"
#include "CursorResource.h"
#include "ResourceIds.h"
#include "WinUser.h"

#include <QGuiApplication>
#include <QPixmap>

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
    const QCursor cursor = AfxLoadCursor(id);
    // One cursor is current at a time, as on the platform: it stays until
    // the next call sets another.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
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
