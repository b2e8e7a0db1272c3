#pragma once
// Message boxes and the message beep, reached from every floor through these
// functions. The user-interface layer installs the real dialog with
// AfxSetMessageBoxHandler; tests queue answers and read what was shown.
//
// Order of service for one message box: the next queued answer or queued
// handler when there is one, else the installed handler, else the box's
// default button (headless runs without a handler never block).

#include "CString.h"

#include <functional>
#include <vector>

#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_ABORTRETRYIGNORE 0x00000002
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_RETRYCANCEL 0x00000005
#define MB_ICONHAND 0x00000010
#define MB_ICONSTOP 0x00000010
#define MB_ICONERROR 0x00000010
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONWARNING 0x00000030
#define MB_ICONASTERISK 0x00000040
#define MB_ICONINFORMATION 0x00000040
#define MB_DEFBUTTON1 0x00000000
#define MB_DEFBUTTON2 0x00000100
#define MB_DEFBUTTON3 0x00000200
#define MB_APPLMODAL 0x00000000
#define MB_SYSTEMMODAL 0x00001000
#define MB_TASKMODAL 0x00002000
#define MB_SETFOREGROUND 0x00010000
#define MB_TYPEMASK 0x0000000F
#define MB_ICONMASK 0x000000F0
#define MB_DEFMASK 0x00000F00

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Shows the text; answers the id of the button chosen. A box with only its
// OK button asked for while a paint is under way comes once the paint is
// over (its own loop run inside the paint would leave the window half
// painted under it, its painter open), and OK is answered at once.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is the string-table entry of that id (its help id by default).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
// The sound of that kind (MB_ICON* or 0xFFFFFFFF for the plain beep).
BOOL MessageBeep(UINT uType);

// A paint under way for the time of one scope: a window's, or an item an
// owner draws inside a control's paint.
class AfxPaintScope {
public:
    AfxPaintScope();
    ~AfxPaintScope();
    AfxPaintScope(const AfxPaintScope&) = delete;
    AfxPaintScope& operator=(const AfxPaintScope&) = delete;
};
[[nodiscard]] bool AfxIsPaintUnderWay();

// One message box as it was asked for.
struct AfxMessageBoxCall {
    CString text;
    UINT type = 0;
    UINT helpId = 0;
};

using AfxMessageBoxHandler = std::function<int(const CString& text, UINT nType, UINT nIDHelp)>;
using AfxMessageBeepHandler = std::function<void(UINT uType)>;

// The real dialog (the user-interface layer) or null for none.
void AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);
void AfxSetMessageBeepHandler(AfxMessageBeepHandler handler);

// The id of the default button of a box of that type.
[[nodiscard]] int AfxDefaultMessageBoxAnswer(UINT nType);

// Test seam. Answers and handlers are used once each, in the order queued.
void AfxQueueMessageBoxAnswer(int nAnswer);
void AfxQueueMessageBoxHandler(AfxMessageBoxHandler handler);
// Every box shown since the last reset, oldest first, and every beep.
[[nodiscard]] const std::vector<AfxMessageBoxCall>& AfxGetMessageBoxLog();
[[nodiscard]] const std::vector<UINT>& AfxGetMessageBeepLog();
// Empties the logs and the queue.
void AfxResetMessageBoxLog();
// Queued answers not yet used.
[[nodiscard]] int AfxPendingMessageBoxAnswers();
