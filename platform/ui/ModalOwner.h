#pragma once
// Who owns a modal window. A dialog, property sheet, message box or common
// dialog belongs to the window that opened it: the top-level window of its
// parent (the application's main window when it has none), or rather the
// modal window opened last over that one that is still up, so a dialog
// opened from inside another dialog stays above that dialog. The owner is
// the new window's transient parent, and it gets the focus back, raised
// above its other windows, when the modal window ends (a window manager
// would do so; without one nobody else does).

class CWnd;
class QWidget;

// The widget a modal window opened with that parent belongs to (none when
// there is no window at all).
[[nodiscard]] QWidget* AfxSafeOwnerWidget(CWnd* pParent);
// The same as a window object (none when the owner has no object).
[[nodiscard]] CWnd* AfxGetSafeOwner(CWnd* pParent);

// Modal windows that are up stay usable when a window they belong to is
// disabled (the toolkit passes a window's disabling on to the windows it
// owns; the platform does not).
void AfxKeepModalWindowsEnabled();

// While it lives, the window counts as the modal window opened last (and is
// enabled, whatever its owner's state); when it ends, the owner is raised
// and activated again if it is still shown.
class CModalScope {
public:
    CModalScope(QWidget* window, QWidget* owner);
    ~CModalScope();
    CModalScope(const CModalScope&) = delete;
    CModalScope& operator=(const CModalScope&) = delete;

private:
    QWidget* m_pWindow;
    void* m_pOwner; // a guarded pointer, so an owner closed meanwhile is left alone
};
