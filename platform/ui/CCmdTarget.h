#pragma once
// Objects that receive commands by id: the application, documents, views,
// frames and dialogs. Each object keeps a small table of the commands and
// control notifications it handles, filled in its constructor with
// MapCommand and its siblings (the readable equivalent of a message map:
// an entry added by a derived class's constructor comes before its base's).

#include "CObject.h"
#include "WinTypes.h"

#include <functional>
#include <vector>

class CCmdUI;

// Notification codes of OnCmdMsg besides the controls' own.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Given to OnCmdMsg to ask only whether a handler exists, without running it.
struct AFX_CMDHANDLERINFO {
    class CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    ~CCmdTarget() override = default;

    // Handles command nID with notification nCode: CN_COMMAND (also
    // BN_CLICKED) runs the command, CN_UPDATE_COMMAND_UI asks the update
    // handler with pExtra as the CCmdUI; a control's notification code runs
    // its notification handler. With pHandlerInfo set nothing runs: the
    // answer only says whether a handler exists. Routing classes extend it
    // to pass an unhandled command on.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Runs the wait cursor while a long operation lasts.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    template <class T>
    void MapCommand(UINT nID, void (T::*pfn)())
    {
        AddEntry(CN_COMMAND, nID, nID, [this, pfn](UINT) { (static_cast<T*>(this)->*pfn)(); });
    }
    // ON_COMMAND_RANGE: the handler receives the command id.
    template <class T>
    void MapCommandRange(UINT nFirst, UINT nLast, void (T::*pfn)(UINT))
    {
        AddEntry(CN_COMMAND, nFirst, nLast, [this, pfn](UINT id) { (static_cast<T*>(this)->*pfn)(id); });
    }
    template <class T>
    void MapUpdateCommandUI(UINT nID, void (T::*pfn)(CCmdUI*))
    {
        AddUpdateEntry(nID, nID, [this, pfn](CCmdUI* p) { (static_cast<T*>(this)->*pfn)(p); });
    }
    template <class T>
    void MapUpdateCommandUIRange(UINT nFirst, UINT nLast, void (T::*pfn)(CCmdUI*))
    {
        AddUpdateEntry(nFirst, nLast, [this, pfn](CCmdUI* p) { (static_cast<T*>(this)->*pfn)(p); });
    }
    // ON_CONTROL and its forms (ON_BN_CLICKED, ON_CBN_SELCHANGE, ON_EN_CHANGE...):
    // notification nCode of control nID.
    template <class T>
    void MapControl(int nCode, UINT nID, void (T::*pfn)())
    {
        AddEntry(nCode, nID, nID, [this, pfn](UINT) { (static_cast<T*>(this)->*pfn)(); });
    }
    template <class T>
    void MapControlRange(int nCode, UINT nFirst, UINT nLast, void (T::*pfn)(UINT))
    {
        AddEntry(nCode, nFirst, nLast, [this, pfn](UINT id) { (static_cast<T*>(this)->*pfn)(id); });
    }

    // This object's own handlers only, without routing.
    BOOL DispatchOwnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

private:
    struct Entry {
        int nCode;
        UINT nFirst;
        UINT nLast;
        std::function<void(UINT)> onCommand;
        std::function<void(CCmdUI*)> onUpdate;
    };
    void AddEntry(int nCode, UINT nFirst, UINT nLast, std::function<void(UINT)> fn);
    void AddUpdateEntry(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> fn);

    std::vector<Entry> m_entries;
    int m_nWaitCursor = 0;
};
