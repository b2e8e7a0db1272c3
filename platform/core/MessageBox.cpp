/*
 * Answers each box from the queue, the installed handler or a computed default, logging it first.
 * Handlers, queue and logs share one state object; a separate counter tracks paints. A box put off
 * by a paint returns later through the event loop and takes the same path.
 */
#include "MessageBox.h"

#include <QCoreApplication>
#include <QTimer>

#include <deque>

namespace {
struct MessageBoxState {
    AfxMessageBoxHandler handler;
    AfxMessageBeepHandler beepHandler;
    std::deque<AfxMessageBoxHandler> queue;
    std::vector<AfxMessageBoxCall> log;
    std::vector<UINT> beeps;
};

// Built at first use, so it is ready even for calls made during static initialisation.
MessageBoxState& State()
{
    static MessageBoxState state;
    return state;
}

// A count, because scopes nest: when an inner one ends it falls from 2 to 1 and the paint still
// counts.
int g_paints = 0;
}

AfxPaintScope::AfxPaintScope() { ++g_paints; }
AfxPaintScope::~AfxPaintScope() { --g_paints; }
bool AfxIsPaintUnderWay() { return g_paints > 0; }

// MB_YESNO | MB_DEFBUTTON2 is 0x104, so row 4, column 1: IDNO.
int AfxDefaultMessageBoxAnswer(UINT nType)
{
    static const int kButtons[6][3] = {
        {IDOK, IDOK, IDOK},
        {IDOK, IDCANCEL, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, IDNO},
        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    const UINT kind = nType & MB_TYPEMASK;
    const UINT def = (nType & MB_DEFMASK) >> 8;
    if (kind > 5)
        return IDOK;
    return kButtons[kind][def > 2 ? 0 : def];
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    MessageBoxState& s = State();
    const CString text(lpszText);
    // A box put off is neither logged nor given a queued answer until the timer fires. Boxes with
    // a choice are served at once, since their caller needs the real answer.
    if (g_paints > 0 && (nType & MB_TYPEMASK) == MB_OK && QCoreApplication::instance() != nullptr) {
        QTimer::singleShot(0, QCoreApplication::instance(), [text, nType, nIDHelp] { AfxMessageBox(text, nType, nIDHelp); });
        return IDOK;
    }
    s.log.push_back({text, nType, nIDHelp});
    if (!s.queue.empty()) {
        // Taken off the queue before it runs, so that a box it shows itself gets the next entry.
        AfxMessageBoxHandler next = std::move(s.queue.front());
        s.queue.pop_front();
        return next(text, nType, nIDHelp);
    }
    if (s.handler)
        return s.handler(text, nType, nIDHelp);
    return AfxDefaultMessageBoxAnswer(nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    if (nIDHelp == UINT(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(text, nType, nIDHelp);
}

BOOL MessageBeep(UINT uType)
{
    MessageBoxState& s = State();
    s.beeps.push_back(uType);
    if (s.beepHandler)
        s.beepHandler(uType);
    return TRUE;
}

void AfxSetMessageBoxHandler(AfxMessageBoxHandler handler) { State().handler = std::move(handler); }
void AfxSetMessageBeepHandler(AfxMessageBeepHandler handler) { State().beepHandler = std::move(handler); }

void AfxQueueMessageBoxAnswer(int nAnswer)
{
    State().queue.push_back([nAnswer](const CString&, UINT, UINT) { return nAnswer; });
}

void AfxQueueMessageBoxHandler(AfxMessageBoxHandler handler) { State().queue.push_back(std::move(handler)); }

const std::vector<AfxMessageBoxCall>& AfxGetMessageBoxLog() { return State().log; }
const std::vector<UINT>& AfxGetMessageBeepLog() { return State().beeps; }

// The installed handlers stay.
void AfxResetMessageBoxLog()
{
    MessageBoxState& s = State();
    s.log.clear();
    s.beeps.clear();
    s.queue.clear();
}

int AfxPendingMessageBoxAnswers() { return int(State().queue.size()); }
