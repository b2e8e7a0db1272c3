#pragma once
// The container through which the editing view handles elements that are not
// a page: the selection (pointers to live elements), the internal clipboard
// (copies) and the undo buffer (copies with a link to the live element each
// was taken from). It also carries the snapped drag steps of the mouse and
// keyboard tools and the drawing and hit-testing of the selection handles.
//
// The class has no run-time record of its own: it answers with the
// container's, and it is never archived. Listed elements keep the parent
// they had; the selection never sets or clears a parent pointer.

#include "CContainer.h"
#include "CElementList.h"
#include "CString.h"
#include "WinTypes.h"

class CDC;

// What the owner makes of a selection (the role member).
enum SelectionRole {
    kSelectionReferences = 0, // lists live elements, owns nothing
    kSelectionUndoBuffer = 1, // owns copies; m_liveElements names their sources
    kSelectionClipboard = 2,  // owns copies (any role but 0 and 1 does)
};

// The change an undo buffer holds (the undoKind member).
enum UndoKind {
    kUndoNone = -1,
    kUndoDelete = 1,   // put the copies back on the current page
    kUndoGeometry = 2, // move, resize, rotate, align
    kUndoPaste = 3,    // delete the pasted elements again
    kUndoGroup = 4,    // ungroup the selected group
    kUndoUngroup = 5,  // group the selected members
    kUndoChange = 6,   // attributes, format and geometry
};

class CSelection : public CContainer {
public:
    CSelection();
    // A temporary owner of one clone of each of the source's children, in
    // order; the source's own element fields are not taken.
    explicit CSelection(const CContainer& source);
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;
    // A reference list lets go of its elements; any other deletes them.
    ~CSelection() override;

    // A selection is never cloned.
    [[nodiscard]] CPageElement* Clone() const override;
    // The number of listed elements, nested children not counted.
    [[nodiscard]] int CountElements() const override;

    // Replaces what the selection holds by clones of the source's children
    // and the source's element fields; an undo buffer also lists the
    // source's children as the live elements. Answers this.
    CSelection* TakeSnapshot(const CContainer& source);

    // --- list handling -------------------------------------------------------------
    // Appends and marks.
    void Add(CPageElement* el);
    void SelectOnly(CPageElement* el);
    // Unmarks every listed element and empties the list; nothing is deleted.
    void Clear();
    void MarkAll();
    // Appends the other's child pointers: no copies, no marks, parents kept.
    void AddAll(const CContainer& other);
    // The callback's answers are ignored.
    void ForEach(ElementCallback callback, void* data);
    [[nodiscard]] CPageElement* GetFirst() const;
    // The device rectangle of the listed elements, moved by (dx, dy).
    [[nodiscard]] RECT GetOffsetBounds(int dx, int dy) const;
    // All that the selected elements cover on the page and on the screen
    // over it, in page pixels: their bounds with their shadows, their
    // handles (the turning handle too) and the outline's last row and column,
    // which are drawn on the bounds' right and bottom edges. A redraw of
    // this before and after an edit leaves no trace of the old place.
    [[nodiscard]] RECT GetCoveredBounds() const;
    // Removes every listed element from its parent and deletes it. The list
    // is emptied too, so that no deleted pointer stays listed.
    void DeleteElements();
    // Gives every listed element to the view's current page; the list stays.
    // FALSE when the list is empty or there is no current page.
    BOOL AddToCurrentPage();
    void BringToFront(BOOL allTheWay);
    void SendToBack(BOOL allTheWay);

    // --- undo buffer restores (copies and live elements pair by pair) -----------
    void RestoreGeometry();
    void RestoreAll();
    // Removes each live element from its parent and deletes it; the copies
    // stay, the live list is emptied.
    void DeleteLive();

    // --- handles ---------------------------------------------------------------------
    // Draws (or erases, by inversion) every listed element's handles on dc,
    // which has the window's client coordinates.
    void DrawHandles(CDC* dc, BOOL show);
    // The handle code of the single listed element under pt (page pixels);
    // 0 for none and whenever more or fewer than one element are listed.
    [[nodiscard]] int HitTestHandles(const POINT& pt) const;

    // --- drag steps (page pixels; deltas are pixel offsets) ---------------------
    void SnapMoveBy(const POINT& delta, BOOL moveCursor);
    void DragLeftEdge(int x);
    void DragRightEdge(int x);
    void DragTopEdge(int y);
    void DragBottomEdge(int y);
    // The first listed element must be a polygon kind.
    void DragVertex(int vertex, const POINT& pt);
    void RotateTo(const POINT& pt);
    void OffsetBy(const POINT& delta);
    void MoveBy(const POINT& delta, BOOL moveCursor);

    [[nodiscard]] const CElementList& GetLiveElements() const { return m_liveElements; }

    CString m_strLabel;          // "Undo " + this is the Undo menu text
    CElementList m_liveElements; // never owned
    int m_nUndoKind = kUndoNone;
    int m_nRole = -1;

private:
    // Appends without touching the element's parent.
    void Append(CPageElement* el) { m_children.AddTail(el); }
    void AppendClonesOf(const CContainer& source);
    // The device-frame pass over the view's current page: nothing painted.
    static void UpdateDeviceFrames();
    // Snapping and the early exit shared by the edge steps; FALSE when the
    // step is to do nothing.
    static BOOL SnapForDrag(int* value, BOOL bY);
    template <class Step>
    void RunFirstElementStep(Step step);
};
