/*
 * Keeps a stack of open modal windows and picks the owner of the next one from it. CModalScope
 * pushes its window when constructed and takes it out when destroyed; AfxSafeOwnerWidget searches
 * that stack before it falls back on the given parent and then the main window. The entries are
 * guarded pointers, so a window destroyed early reads as null.
 */
#include "ModalOwner.h"

#include "CWinApp.h"
#include "CWnd.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

std::vector<QPointer<QWidget>>& ModalStack()
{
    static std::vector<QPointer<QWidget>> stack;
    return stack;
}

} // namespace

QWidget* AfxSafeOwnerWidget(CWnd* pParent)
{
    // The modal window opened last that is still up is above every other
    // window of the program; a new modal window belongs to it.
    const auto& stack = ModalStack();
    // Searched from the newest entry: with A and then B pushed and B hidden, A's window is the
    // answer.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (*it && (*it)->isVisible())
            return (*it)->window();
    }
    if (pParent && pParent->m_hWnd)
        return pParent->m_hWnd->window();
    CWnd* main = AfxGetMainWnd();
    return main && main->m_hWnd ? main->m_hWnd->window() : nullptr;
}

void AfxKeepModalWindowsEnabled()
{
    for (const QPointer<QWidget>& window : ModalStack()) {
        if (window && !window->isEnabled())
            window->setEnabled(true);
    }
}

CWnd* AfxGetSafeOwner(CWnd* pParent) { return CWnd::FromHandlePermanent(AfxSafeOwnerWidget(pParent)); }

CModalScope::CModalScope(QWidget* window, QWidget* owner) : m_pWindow(window), m_pOwner(new QPointer<QWidget>(owner))
{
    ModalStack().emplace_back(window);
    if (window != nullptr && !window->isEnabled())
        window->setEnabled(true);
}

CModalScope::~CModalScope()
{
    // The window is removed by value, not popped, so scopes may end in any order.
    auto& stack = ModalStack();
    // Entries of windows already gone (null) go too.
    stack.erase(std::remove_if(stack.begin(), stack.end(),
                               [this](const QPointer<QWidget>& w) { return w.isNull() || w.data() == m_pWindow; }),
                stack.end());
    auto* owner = static_cast<QPointer<QWidget>*>(m_pOwner);
    if (*owner && (*owner)->isVisible()) {
        (*owner)->raise();
        (*owner)->activateWindow();
    }
    // Allocated in the constructor under this same type; copying is deleted, so it is freed once.
    delete owner;
}
