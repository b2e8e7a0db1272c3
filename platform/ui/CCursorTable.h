#pragma once
// The program's fourteen mouse cursors by role, and setting a cursor by id
// whether it is a system cursor (IDC_ARROW ...) or one of the program's own
// cursor pictures (res/).

#include "WinTypes.h"

#include <QCursor>

extern UINT g_curDefault;
extern UINT g_curMove;
extern UINT g_curWait;
extern UINT g_curSizeNWSE;
extern UINT g_curSizeNS;
extern UINT g_curSizeNESW;
extern UINT g_curSizeWE;
extern UINT g_curRotate;
extern UINT g_curVertex;
extern UINT g_curGuideVert;
extern UINT g_curGuideHorz;
extern UINT g_curPlace;
extern UINT g_curDragArt;
extern UINT g_curDragPaper;

// Fills the table; the same in new-shell and old-shell mode.
void BuildCursorTable();
// Makes the cursor with that id the current cursor. An id that is neither a
// system cursor nor a cursor picture of the program hides the cursor.
void SetCursorById(UINT id);
void RestoreDefaultCursor();
// A drag of the window has ended: the cursor set for it no longer applies.
class CWnd;
void AfxEndCursor(CWnd* pWnd);

// A cursor handle names its id here (0: none).
using HCURSOR = UINT;
// The platform's calls: LoadCursor answers the id when such a cursor exists,
// else 0; SetCursor makes it current and answers the one before.
[[nodiscard]] HCURSOR AfxLoadCursorHandle(UINT id);
HCURSOR SetCursor(HCURSOR hCursor);

// The cursor of an id: found is false when there is none (a blank cursor).
[[nodiscard]] QCursor AfxLoadCursor(UINT id, bool* found = nullptr);
// The id last given to SetCursorById (0 before the first).
[[nodiscard]] UINT AfxGetCurrentCursorId();
[[nodiscard]] bool AfxIsSystemCursorId(UINT id);
