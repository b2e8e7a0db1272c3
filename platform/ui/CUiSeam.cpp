/*
 * Holds two lists for the whole process: queued answers and a record of requests. Answer takes the
 * first queued entry that fits the request, uses it up and records the request; entries of other
 * kinds keep their place. The lists have no lock, so the calls must not overlap between threads.
 */
#include "CUiSeam.h"
#include "CWnd.h"

#include <QAbstractButton>

#include <deque>

namespace {

// A non-empty action decides the result; nResult counts only without one.
struct Entry {
    SeamKind kind;
    int nResult;
    SeamAction action;
};

std::deque<Entry>& Queue()
{
    // Made on first use, so queuing works even during the start-up of other static objects.
    static std::deque<Entry> queue;
    return queue;
}

std::vector<CSeamRequest>& Record()
{
    static std::vector<CSeamRequest> record;
    return record;
}

bool Matches(SeamKind entry, SeamKind request)
{
    if (entry == request)
        return true;
    return entry == SeamKind::Any && request != SeamKind::Help;
}

} // namespace

void CUiSeam::QueueAnswer(int nResult, SeamKind kind) { Queue().push_back(Entry{kind, nResult, {}}); }

void CUiSeam::QueueAction(SeamAction action, SeamKind kind)
{
    Queue().push_back(Entry{kind, 0, std::move(action)});
}

void CUiSeam::QueueFile(const CString& path)
{
    QueueAction(
        [path](CSeamRequest& r) {
            r.answerPath = path;
            return IDOK;
        },
        SeamKind::FileDialog);
}

void CUiSeam::QueueColor(COLORREF color)
{
    QueueAction(
        [color](CSeamRequest& r) {
            r.answerColor = color;
            return IDOK;
        },
        SeamKind::ColorDialog);
}

void CUiSeam::Reset()
{
    Queue().clear();
    Record().clear();
}

int CUiSeam::Pending() { return int(Queue().size()); }

const std::vector<CSeamRequest>& CUiSeam::Requests() { return Record(); }

const CSeamRequest* CUiSeam::LastRequest(SeamKind kind)
{
    const auto& record = Record();
    for (auto it = record.rbegin(); it != record.rend(); ++it) {
        // The pointer leads into the record's vector and holds only until another request is
        // recorded or Reset is called.
        if (kind == SeamKind::Any || it->kind == kind)
            return &*it;
    }
    return nullptr;
}

bool CUiSeam::Answer(CSeamRequest& request, int& nResult)
{
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!Matches(it->kind, request.kind))
            continue;
        // Taken out of the queue before the action runs: the action may queue entries or open
        // another dialog, which would spoil the iterator or find this entry again.
        Entry entry = std::move(*it);
        queue.erase(it);
        nResult = entry.action ? entry.action(request) : entry.nResult;
        // Copied after the action, so the record includes the path or colour it filled in.
        // Requests made inside the action are recorded before this one.
        CSeamRequest recorded = request;
        recorded.pDialog = nullptr;  // the dialog is gone once the request is over
        Record().push_back(recorded);
        return true;
    }
    // nResult is left untouched when nothing matches.
    CSeamRequest recorded = request;
    recorded.pDialog = nullptr;
    Record().push_back(recorded);
    return false;
}

void CUiSeam::Click(CWnd* pDialog, UINT nID)
{
    if (!pDialog)
        return;
    // A real click where the button exists, so check boxes and radio
    // buttons change as they would under the mouse.
    if (CWnd* item = pDialog->GetDlgItem(int(nID))) {
        if (auto* button = qobject_cast<QAbstractButton*>(item->m_hWnd)) {
            button->click();
            return;
        }
    }
    pDialog->SendMessage(WM_COMMAND, MAKELONG(WORD(nID), WORD(BN_CLICKED)), 0);
}

void CUiSeam::Type(CWnd* pDialog, UINT nID, const char* text)
{
    if (pDialog)
        pDialog->SetDlgItemText(int(nID), text);
}
