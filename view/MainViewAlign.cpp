// Align, centre, same size and drawing order of the selected elements. The
// selection is walked itself, so a group is aligned as one element.

#include "CMainView.h"

#include "AlignElementVisitor.h"
#include "CCmdUI.h"
#include "CProject.h"

namespace {

// MapAlignCommands hands blocks of these ids to range maps, so their numeric order matters. An id
// given a value inside a block also gets that block's handler: 32877 to 32883 align or centre,
// 32884 to 32887 change the drawing order and 32890 to 32893 resize.
enum : UINT {
    ID_CENTER_PAGE = 32877,
    ID_CENTER_HORZ = 32878,
    ID_CENTER_VERT = 32879,
    ID_ALIGN_LEFT = 32880,
    ID_ALIGN_TOP = 32881,
    ID_ALIGN_RIGHT = 32882,
    ID_ALIGN_BOTTOM = 32883,
    ID_BRING_TO_FRONT = 32884,
    ID_SEND_TO_BACK = 32885,
    ID_MOVE_UP_ONE = 32886,
    ID_MOVE_DOWN_ONE = 32887,
    ID_SAME_VERT_SIZE = 32890,
    ID_SAME_SIZE = 32891,
    ID_SAME_HORZ_SIZE = 32892,
    ID_FIT_TO_CONTENTS = 32893,
    ID_SPACE_ACROSS = 32901,
    ID_SPACE_DOWN = 32902,
    ID_FLIP_HORZ = 32874,
    ID_FLIP_VERT = 32875,
    ID_FLIP_BOTH = 32876,
};

// Numbered from 1 to 10 in the order written. The value travels to AlignElementVisitor in the mode
// field of CAlignRecord, so inserting or moving a name shifts the numbers after it.
enum { kModeLeft = 1, kModeTop, kModeRight, kModeBottom, kModeHeight, kModeWidth, kModeCentre, kModeVertCentre,
       kModeHorzCentre, kModeFit };

} // namespace

void CMainView::MapAlignCommands()
{
    MapCommandRange(ID_CENTER_PAGE, ID_ALIGN_BOTTOM, &CMainView::OnAlignCommand);
    MapCommandRange(ID_SAME_VERT_SIZE, ID_FIT_TO_CONTENTS, &CMainView::OnAlignCommand);
    MapCommandRange(ID_BRING_TO_FRONT, ID_MOVE_DOWN_ONE, &CMainView::OnOrderCommand);
    MapCommand(ID_SPACE_ACROSS, &CMainView::OnNoAction);
    MapCommand(ID_SPACE_DOWN, &CMainView::OnNoAction);
    MapCommand(ID_FLIP_HORZ, &CMainView::OnNoAction);
    MapCommand(ID_FLIP_VERT, &CMainView::OnNoAction);
    MapCommand(ID_FLIP_BOTH, &CMainView::OnNoAction);
    // This range runs past the align ids, up to 32885, so it also sets the state of bring to front
    // and send to back. The single step ids 32886 and 32887 fall outside it.
    MapUpdateCommandUIRange(ID_CENTER_PAGE, ID_SEND_TO_BACK, &CMainView::OnUpdateNeedsOne);
    MapUpdateCommandUI(ID_FIT_TO_CONTENTS, &CMainView::OnUpdateNeedsOne);
    MapUpdateCommandUIRange(ID_SAME_VERT_SIZE, ID_SAME_HORZ_SIZE, &CMainView::OnUpdateNeedsTwo);
    MapUpdateCommandUI(ID_SPACE_ACROSS, &CMainView::OnUpdateNeedsTwo);
    MapUpdateCommandUI(ID_SPACE_DOWN, &CMainView::OnUpdateNeedsTwo);
    MapUpdateCommandUIRange(ID_MOVE_UP_ONE, ID_MOVE_DOWN_ONE, &CMainView::OnUpdateNever);
    MapUpdateCommandUIRange(ID_FLIP_HORZ, ID_FLIP_BOTH, &CMainView::OnUpdateNever);
}

// Static bridge between ForEach and the visitor: pRequest is the CAlignRecord that RunAlign passes
// by address. The fixed TRUE means ForEach learns nothing about how an element fared.
BOOL CMainView::AlignElementCallback(CPageElement* pElement, void* pRequest)
{
    AlignElementVisitor(pElement, pRequest);
    return TRUE;
}

namespace {

// Shared body of both AlignSelection methods, which check for an empty selection first. The record
// lives on the caller's stack and is needed only until ForEach returns.
void RunAlign(CMainView* view, CAlignRecord& record)
{
    view->HidePopoutBars();
    view->ShowSelectionHandles(FALSE);
    // Taken before anything moves, since the old place of the selection can't be read back
    // afterwards. The undo record must likewise precede ForEach to hold the old geometry.
    CRect before = view->m_selection.GetOffsetBounds(0, 0);
    view->RecordUndo(view->m_selection, "Align", kUndoGeometry);
    view->m_selection.ForEach(&CMainView::AlignElementCallback, &record);
    view->UpdateDeviceFrames();
    view->m_nMouseState = CMainView::kMouseSelected;
    CRect after = view->m_selection.GetOffsetBounds(0, 0);
    CRect dirty;
    // Covers both the area left and the area reached. If the selection spans 10 to 50 across and
    // moves to 0 to 40, the redraw spans 0 to 50, so no old image stays behind.
    dirty.UnionRect(&before, &after);
    view->Redraw(TRUE, &dirty);
    view->ShowSelectionHandles(TRUE);
    view->SetModified();
    view->ShowSelectionOnRulers();
}

} // namespace

// Aligns to a plain coordinate instead of an element; OnAlignCommand uses it to put a single
// element against a paper edge.
void CMainView::AlignSelectionTo(double dValue, int nMode)
{
    if (m_selection.CountElements() == 0)
        return;
    CAlignRecord record;
    record.position = dValue;
    record.mode = nMode;
    RunAlign(this, record);
}

// The reference may be a selected element or the page itself, because CProject is accepted as a
// CPageElement.
void CMainView::AlignSelectionToElement(CPageElement* pReference, int nMode)
{
    if (m_selection.CountElements() == 0 || pReference == nullptr)
        return;
    CAlignRecord record;
    record.reference = pReference;
    record.mode = nMode;
    RunAlign(this, record);
}

void CMainView::OnAlignCommand(UINT nID)
{
    CProject* page = GetCurrentPage();
    CPageElement* first = m_selection.GetFirst();
    if (page == nullptr || first == nullptr)
        return;
    const int count = m_selection.CountElements();
    const CDoubleRect paper = page->GetPageRect();
    // A lone element has no partner to align with, so it goes to the given side of the paper. With
    // two or more, side is ignored and the first selected element is the reference: align left
    // with three selected uses the left of the first, not paper.left.
    auto edge = [&](int mode, double side) {
        if (count == 1)
            AlignSelectionTo(side, mode);
        else
            AlignSelectionToElement(first, mode);
    };
    switch (nID) {
    case ID_ALIGN_LEFT: edge(kModeLeft, paper.left); break;
    case ID_ALIGN_TOP: edge(kModeTop, paper.top); break;
    case ID_ALIGN_RIGHT: edge(kModeRight, paper.right); break;
    case ID_ALIGN_BOTTOM: edge(kModeBottom, paper.bottom); break;
    case ID_CENTER_PAGE: AlignSelectionToElement(page, kModeCentre); break;
    // Unlike centring on the page, which ignores the count, the single direction commands use the
    // page only for one element and the first element for several.
    case ID_CENTER_HORZ: AlignSelectionToElement(count >= 2 ? first : page, kModeHorzCentre); break;
    case ID_CENTER_VERT: AlignSelectionToElement(count >= 2 ? first : page, kModeVertCentre); break;
    case ID_SAME_SIZE:
        // Width and height are separate modes, so this takes two full passes through RunAlign,
        // each with its own undo record and redraw.
        AlignSelectionToElement(first, kModeWidth);
        AlignSelectionToElement(first, kModeHeight);
        break;
    case ID_SAME_HORZ_SIZE: AlignSelectionToElement(first, kModeWidth); break;
    case ID_SAME_VERT_SIZE: AlignSelectionToElement(first, kModeHeight); break;
    case ID_FIT_TO_CONTENTS: AlignSelectionToElement(first, kModeFit); break;
    default: break;
    }
}

// Elements keep their place here, so one bounds rectangle, read after the reordering, is enough
// for the redraw. TRUE goes with the commands to the very front or back, FALSE with the single
// steps.
void CMainView::OnOrderCommand(UINT nID)
{
    if (m_selection.CountElements() == 0)
        return;
    HidePopoutBars();
    ShowSelectionHandles(FALSE);
    switch (nID) {
    case ID_BRING_TO_FRONT: m_selection.BringToFront(TRUE); break;
    case ID_SEND_TO_BACK: m_selection.SendToBack(TRUE); break;
    case ID_MOVE_UP_ONE: m_selection.BringToFront(FALSE); break;
    case ID_MOVE_DOWN_ONE: m_selection.SendToBack(FALSE); break;
    default: break;
    }
    // A change of drawing order cannot be undone, nor the step before it.
    DiscardUndo();
    CRect bounds = m_selection.GetOffsetBounds(0, 0);
    Redraw(TRUE, &bounds);
    ShowSelectionHandles(TRUE);
    SetModified();
}

void CMainView::OnNoAction() {}

void CMainView::OnUpdateNeedsOne(CCmdUI* pCmdUI) { pCmdUI->Enable(m_selection.CountElements() > 0); }

void CMainView::OnUpdateNeedsTwo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_selection.CountElements() >= 2); }

void CMainView::OnUpdateNever(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
