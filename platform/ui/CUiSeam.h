#pragma once
// The one place where a test answers what would need a person at the
// screen: message boxes, modal dialogs, property sheets, the common dialogs
// and help requests. A test queues an answer (a result) or an action (a
// function run on the dialog once it is up, whose result ends the dialog
// when it is still open). Every request is recorded, answered or not.
// Without a queued entry the real dialog runs (and a help request is only
// recorded: there is no help system here).

#include "CString.h"
#include "WinTypes.h"

#include <functional>
#include <vector>

class CWnd;

enum class SeamKind {
    Any,          // queued entries only: answers the next request of a dialog kind
    MessageBox,
    Dialog,       // a modal CDialog (also a property sheet)
    FileDialog,
    ColorDialog,
    FontDialog,
    PrintDialog,
    Help,         // queued only for Help; never answered by an Any entry
    PopupMenu,    // a context menu: the answer is the chosen command id, 0 for none
};

struct CSeamRequest {
    SeamKind kind = SeamKind::Any;
    CString text;          // the message of a message box
    CString caption;       // the caption of the box or dialog
    UINT type = 0;         // a message box's MB_ flags
    UINT templateId = 0;   // a dialog's template (0 for a common dialog)
    DWORD helpContext = 0; // a help request's context
    UINT helpCommand = 0;
    CWnd* pDialog = nullptr;  // the dialog that is up (dialogs only)
    // Answers a file dialog may carry back: the chosen path (Windows form).
    CString answerPath;
    COLORREF answerColor = 0;
};

using SeamAction = std::function<int(CSeamRequest&)>;

class CUiSeam {
public:
    // Queue an answer for the next request of that kind (Any: any kind but Help).
    static void QueueAnswer(int nResult, SeamKind kind = SeamKind::Any);
    static void QueueAction(SeamAction action, SeamKind kind = SeamKind::Any);
    // A file dialog answered with OK and that path.
    static void QueueFile(const CString& path);
    // A colour dialog answered with OK and that colour.
    static void QueueColor(COLORREF color);

    // Drops every queued entry and the record.
    static void Reset();
    [[nodiscard]] static int Pending();
    [[nodiscard]] static const std::vector<CSeamRequest>& Requests();
    [[nodiscard]] static const CSeamRequest* LastRequest(SeamKind kind);

    // For the layer: records the request and, when an entry matches, answers
    // it (running the action). Returns false when the real dialog must run.
    static bool Answer(CSeamRequest& request, int& nResult);

    // Helpers for actions: press a dialog's button (through its command, as a
    // click would), type into a control.
    static void Click(CWnd* pDialog, UINT nID);
    static void Type(CWnd* pDialog, UINT nID, const char* text);
};
