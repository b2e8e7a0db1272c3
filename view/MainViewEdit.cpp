// Selection editing with one level of undo: Undo, Cut, Copy, Paste,
// Duplicate, Delete, Group and Ungroup, their enabling, and what goes to the
// in-place text editor while it is open. The clipboard stays inside the
// program. Undo acts only on elements still on the current page.

#include "CMainView.h"

#include "CCmdUI.h"
#include "CDrawContext.h"
#include "CGroup.h"
#include "CInPlaceEdit.h"
#include "CMainFrame.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "CText.h"
#include "ResourceIds.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr UINT ID_ADD_MARGIN_GUIDES = 32867;
constexpr UINT ID_REMOVE_GUIDE = 32868;
constexpr UINT ID_REMOVE_ALL_GUIDES = 32869;
constexpr UINT ID_INSERT_POINT = 32992;
constexpr UINT ID_POINT_UNUSED_1 = 32993;
constexpr UINT ID_POINT_UNUSED_2 = 32995;
constexpr UINT ID_HIGHLIGHT = 32794;
constexpr UINT ID_CLIPART_TAB = 32778;
constexpr UINT ID_CARDS_TAB = 32903;

// Copies the pointers, head to tail, into a vector, so a caller can go on looping while
// selections, pages or the undo record change underneath. The elements themselves are not copied
// and their owner stays the same.
std::vector<CPageElement*> ListOf(const CElementList& list)
{
    std::vector<CPageElement*> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<CPageElement*>(list.GetNext(pos)));
    return out;
}

} // namespace

// Ties each id to its handler and to the handler that enables it. Cut and Copy share one enabling
// handler, as do the two Select All commands.
void CMainView::MapEditCommands()
{
    MapCommand(ID_EDIT_UNDO, &CMainView::OnEditUndo);
    MapCommand(ID_EDIT_CUT, &CMainView::OnEditCut);
    MapCommand(ID_EDIT_COPY, &CMainView::OnEditCopy);
    MapCommand(ID_EDIT_PASTE, &CMainView::OnEditPaste);
    MapCommand(ID_EDIT_DUPLICATE, &CMainView::OnEditDuplicate);
    MapCommand(ID_EDIT_DELETE, &CMainView::OnEditDelete);
    MapCommand(ID_EDIT_GROUP, &CMainView::OnEditGroup);
    MapCommand(ID_EDIT_UNGROUP, &CMainView::OnEditUngroup);
    MapCommand(ID_EDIT_SELECT_ALL_OBJECTS, &CMainView::OnSelectAllObjects);
    MapCommand(ID_EDIT_SELECT_ALL_TEXT, &CMainView::OnSelectAllText);
    MapUpdateCommandUI(ID_EDIT_UNDO, &CMainView::OnUpdateEditUndo);
    MapUpdateCommandUI(ID_EDIT_CUT, &CMainView::OnUpdateEditCutCopy);
    MapUpdateCommandUI(ID_EDIT_COPY, &CMainView::OnUpdateEditCutCopy);
    MapUpdateCommandUI(ID_EDIT_PASTE, &CMainView::OnUpdateEditPaste);
    MapUpdateCommandUI(ID_EDIT_DUPLICATE, &CMainView::OnUpdateEditDuplicate);
    MapUpdateCommandUI(ID_EDIT_DELETE, &CMainView::OnUpdateEditDelete);
    MapUpdateCommandUI(ID_EDIT_GROUP, &CMainView::OnUpdateEditGroup);
    MapUpdateCommandUI(ID_EDIT_UNGROUP, &CMainView::OnUpdateEditUngroup);
    MapUpdateCommandUI(ID_EDIT_SELECT_ALL_OBJECTS, &CMainView::OnUpdateSelectAll);
    MapUpdateCommandUI(ID_EDIT_SELECT_ALL_TEXT, &CMainView::OnUpdateSelectAll);

    MapCommand(ID_INSERT_POINT, &CMainView::OnInsertPoint);
    MapUpdateCommandUI(ID_INSERT_POINT, &CMainView::OnUpdateInsertPoint);
    MapCommand(ID_POINT_UNUSED_1, &CMainView::OnNoAction);
    MapCommand(ID_POINT_UNUSED_2, &CMainView::OnNoAction);
    MapUpdateCommandUI(ID_POINT_UNUSED_1, &CMainView::OnUpdateNever);
    MapUpdateCommandUI(ID_POINT_UNUSED_2, &CMainView::OnUpdateNever);
    MapCommand(ID_HIGHLIGHT, &CMainView::OnHighlight);

    MapCommand(ID_ADD_MARGIN_GUIDES, &CMainView::OnAddMarginGuides);
    MapCommand(ID_REMOVE_ALL_GUIDES, &CMainView::OnRemoveAllGuides);
    MapCommand(ID_REMOVE_GUIDE, &CMainView::OnRemoveGuide);
    MapUpdateCommandUI(ID_ADD_MARGIN_GUIDES, &CMainView::OnUpdateAddMarginGuides);
    MapUpdateCommandUI(ID_REMOVE_ALL_GUIDES, &CMainView::OnUpdateRemoveAllGuides);

    MapAlignCommands();
    MapUpdateCommandUI(ID_CLIPART_TAB, &CMainView::OnUpdateClipartTab);
    MapUpdateCommandUI(ID_CARDS_TAB, &CMainView::OnUpdateCardsTab);
}

// --- shared steps -----------------------------------------------------------------------------

void CMainView::RecordUndo(const CContainer& source, const char* pszLabel, int nKind)
{
    // The snapshot shows the elements as they are at this moment, so a command that alters or
    // removes them must call this first. The kind picks the branch OnEditUndo takes; the label is
    // what the menu shows after "Undo ".
    m_undo.TakeSnapshot(source);
    m_undo.m_strLabel = pszLabel;
    m_undo.m_nUndoKind = nKind;
}

// Runs a drawing pass over the page with no device and drawing switched off: nothing is painted,
// but each element works out its device frame again. Call it after elements move or change parent
// and before anything relies on those frames, such as a redraw.
void CMainView::UpdateDeviceFrames()
{
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    CDrawContext ctx(nullptr);
    ctx.SetDrawingOn(FALSE);
    ctx.DrawElement(page);
}

// The editor object can exist without an element, so both tests are needed before a command is
// sent to it.
BOOL CMainView::IsEditorOpen() const
{
    return m_pInPlaceEdit != nullptr && m_pInPlaceEdit->GetElement() != nullptr;
}

// TRUE means that the editor is open and the command ends here, even when the switch passed
// nothing on; the caller must then leave the page's elements alone. FALSE means the caller carries
// on with the selected elements.
BOOL CMainView::ForwardToEditor(UINT message)
{
    if (!IsEditorOpen())
        return FALSE;
    switch (message) {
    case WM_CUT:
        if (m_selection.CountElements() == 0)
            m_pInPlaceEdit->Cut();
        break;
    case WM_COPY:
        if (m_selection.CountElements() == 0)
            m_pInPlaceEdit->Copy();
        break;
    case WM_PASTE:
        if (m_clipboard.CountElements() == 0)
            m_pInPlaceEdit->PasteLimited();
        break;
    case WM_CLEAR:
        m_pInPlaceEdit->Clear();
        break;
    default:
        break; // EM_UNDO is never sent
    }
    // Copy leaves the text as it was, so it alone does not mark the project as modified.
    if (message != WM_COPY)
        SetModified();
    return TRUE;
}

// --- the commands -------------------------------------------------------------------------------

void CMainView::OnEditDelete()
{
    if (ForwardToEditor(WM_CLEAR))
        return;
    if (m_selection.CountElements() == 0)
        return;
    // Must come before DeleteElements: these copies are what Undo later puts back on the page.
    RecordUndo(m_selection, "Delete", kUndoDelete);
    // The area is measured while the elements still exist, because Redraw needs it after they are
    // gone.
    CRect bounds = m_selection.GetOffsetBounds(0, 0);
    ShowSelectionHandles(FALSE);
    m_selection.DeleteElements();
    Redraw(TRUE, &bounds);
    m_nMouseState = kMouseIdle;
    SetModified();
    ShowSelectionOnRulers();
}

void CMainView::OnEditCopy()
{
    if (ForwardToEditor(WM_COPY))
        return;
    if (m_selection.CountElements() == 0)
        return;
    m_clipboard.TakeSnapshot(m_selection);
    // A copied text is a plain text: only the words go with it.
    for (POSITION pos = m_clipboard.GetElements().GetHeadPosition(); pos != nullptr;) {
        // This is the clipboard's copy, so clearing its field leaves the text on the page
        // untouched.
        auto* el = static_cast<CPageElement*>(m_clipboard.GetElements().GetNext(pos));
        if (el->IsKindOf(RUNTIME_CLASS(CText)))
            el->ClearField();
    }
    m_nMouseState = kMouseSelected;
}

void CMainView::OnEditCut()
{
    if (ForwardToEditor(WM_CUT))
        return;
    if (m_selection.CountElements() == 0)
        return;
    // Taken before the deletion empties the selection. The field clearing of OnEditCopy is not run
    // here, so cut texts keep their fields. OnEditDelete records the undo, which is why the menu
    // then offers "Undo Delete".
    m_clipboard.TakeSnapshot(m_selection);
    OnEditDelete();
    SetModified();
}

// The clipboard's own elements go onto the page and become the selection; the clipboard is then
// refilled with copies of them. The order of the steps below keeps any element from being owned
// twice.
void CMainView::OnEditPaste()
{
    if (ForwardToEditor(WM_PASTE))
        return;
    if (GetCurrentPage() == nullptr || !m_clipboard.AddToCurrentPage()) {
        SetModified();
        return;
    }
    m_clipboard.MarkAll();
    // Ten screen pixels right and down at the present zoom.
    const double ppi = double(GetPixelsPerInch().cy) * m_dZoom;
    // The step is in inches. At 96 pixels per inch and a zoom of 0.5, ppi is 48 and the step 10 /
    // 48, about 0.21 inch. A resolution or zoom of zero gives no shift instead of a division by
    // zero.
    const double step = ppi > 0 ? 10.0 / ppi : 0.0;
    for (POSITION pos = m_clipboard.GetElements().GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(m_clipboard.GetElements().GetNext(pos))->Move(CDoublePoint(step, step));
    UpdateDeviceFrames();
    // Copied after the move, so the clipboard ends up holding the shifted positions and the next
    // paste lands one step further on.
    CSelection standing(static_cast<const CContainer&>(m_clipboard));
    standing.m_nRole = kSelectionClipboard;
    DeselectAll();
    m_selection.AddAll(m_clipboard);
    m_selection.MarkAll();
    // Recorded while the clipboard still refers to the elements now on the page, since undoing a
    // paste deletes those live elements.
    RecordUndo(m_clipboard, "Paste", kUndoPaste);
    // The pasted elements belong to the page now: the clipboard lets go of
    // them and takes the copies as they stand.
    m_clipboard.m_nRole = kSelectionReferences;
    m_clipboard.TakeSnapshot(standing);
    // The reference role was only for letting go of the pasted elements; the clipboard now holds
    // copies of its own again.
    m_clipboard.m_nRole = kSelectionClipboard;
    Redraw(FALSE, nullptr);
    ShowSelectionHandles(TRUE);
    m_nMouseState = kMouseSelected;
    SetModified();
    ShowSelectionOnRulers();
}

// Works by a Copy and a Paste, so the shift, the cleared text fields and the "Undo Paste" label
// come from those. The clipboard is only borrowed: its earlier content is saved first and put back
// at the end.
void CMainView::OnEditDuplicate()
{
    if (m_selection.CountElements() == 0)
        return;
    CSelection saved(static_cast<const CContainer&>(m_clipboard));
    saved.m_nRole = kSelectionClipboard;
    OnEditCopy();
    OnEditPaste();
    m_clipboard.TakeSnapshot(saved);
    SetModified();
}

void CMainView::OnEditGroup()
{
    CProject* page = GetCurrentPage();
    if (page == nullptr || m_selection.CountElements() < 2)
        return;
    RecordUndo(m_selection, "Group", kUndoGroup);
    ShowSelectionHandles(FALSE);
    UpdateDeviceFrames();
    // The constructor is given the page and no list of members, so keep this ahead of DeselectAll,
    // while the elements are still selected.
    auto* group = new CGroup(page);
    UpdateDeviceFrames();
    DeselectAll();
    SelectElement(group, 0);
    m_nMouseState = kMouseSelected;
    HidePopoutBars();
    SetModified();
    ShowSelectionOnRulers();
}

void CMainView::OnEditUngroup()
{
    auto* group = dynamic_cast<CGroup*>(m_selection.GetFirst());
    // An empty selection also leaves here, because a dynamic_cast of a null pointer gives null.
    if (group == nullptr || m_selection.CountElements() != 1 || group->GetParent() == nullptr)
        return;
    RecordUndo(m_selection, "UnGroup", kUndoUngroup);
    CContainer* parent = group->GetParent();
    CElementList members;
    group->Ungroup(members);
    // The group leaves the selection and its parent before it is deleted, so neither keeps a
    // pointer to it. Its bounds are read before the delete too, for the redraw.
    DeselectAll();
    parent->RemoveElement(group);
    CRect bounds;
    group->GetBoundingRect(&bounds);
    for (CPageElement* m : ListOf(members))
        parent->AddElement(m);
    delete group;
    UpdateDeviceFrames();
    Redraw(TRUE, &bounds);
    // MK_SHIFT adds to the selection, so after the loop all the former members are selected
    // together.
    for (CPageElement* m : ListOf(members))
        SelectElement(m, MK_SHIFT);
    // Undo regroups exactly the members placed here.
    m_undo.ListLive(members);
    m_nMouseState = kMouseSelected;
    HidePopoutBars();
    SetModified();
    ShowSelectionOnRulers();
}

// Reverses the last recorded command according to its kind. Group and Ungroup are undone by
// running the opposite command; the other kinds are restored here, after which the record is
// emptied.
void CMainView::OnEditUndo()
{
    if (ForwardToEditor(EM_UNDO))
        return;
    if (m_undo.CountElements() == 0)
        return;
    // The record names its live elements by serial: each is looked up on
    // the current page, so one deleted since (a Delete's always are), or
    // another made later in its place, is never reached.
    const int recorded = m_undo.m_nUndoKind;
    CProject* current = GetCurrentPage();
    // A Delete has no live elements to find, as its copies are enough. Every other kind needs its
    // recorded elements on the current page.
    const BOOL onPage = recorded == kUndoDelete || (current != nullptr && m_undo.FindLiveOn(*current));
    // Taken as a separate list because emptyUndo forgets the live elements, while the pointers are
    // still needed afterwards to select them again.
    std::vector<CPageElement*> live;
    if (onPage && recorded != kUndoDelete)
        live = ListOf(m_undo.GetLiveElements());
    auto emptyUndo = [&] {
        m_undo.DeleteAllElements();
        m_undo.ForgetLive();
    };
    const int kind = recorded;
    // The opposite command records an undo of its own, so a second Undo brings the first result
    // back. That is also why this branch returns without emptying the record once the command has
    // run.
    if (kind == kUndoGroup || kind == kUndoUngroup) {
        CProject* page = GetCurrentPage();
        if (live.empty() || !onPage) {
            emptyUndo();
            return;
        }
        if (kind == kUndoGroup) {
            // The recorded members' group, wherever the selection is now.
            auto* group = dynamic_cast<CGroup*>(live.front()->GetParent());
            // The members must all share one parent group. A single stray sets group to null, and
            // it stays null for the rest of the loop.
            for (CPageElement* el : live)
                if (group == nullptr || el->GetParent() != group)
                    group = nullptr;
            // Only a group lying directly on the page is taken apart; one nested inside another
            // group just empties the record.
            if (group == nullptr || group->GetParent() != static_cast<CContainer*>(page)) {
                emptyUndo();
                return;
            }
            DeselectAll();
            SelectElement(group, 0);
            OnEditUngroup();
        } else {
            for (CPageElement* el : live)
                if (el->GetParent() != static_cast<CContainer*>(page)) {
                    emptyUndo();
                    return;
                }
            DeselectAll();
            for (CPageElement* el : live)
                SelectElement(el, MK_SHIFT);
            OnEditGroup();
        }
        return;
    }

    std::vector<CPageElement*> restored;
    if (kind == kUndoDelete) {
        CProject* page = GetCurrentPage();
        if (page == nullptr) {
            emptyUndo();
            return;
        }
        DeselectAll();
        // The saved copies go back on top of the page.
        restored = ListOf(m_undo.GetElements());
        // In the reference role Clear drops the pointers without deleting the elements, which are
        // about to go to the page. The list was read into restored beforehand, and the role is set
        // back straight afterwards.
        m_undo.m_nRole = kSelectionReferences;
        m_undo.Clear();
        m_undo.m_nRole = kSelectionUndoBuffer;
        for (CPageElement* el : restored) {
            el->Unmark();
            page->AddElement(el);
        }
    } else if (kind == kUndoGeometry || kind == kUndoPaste || kind == kUndoChange) {
        if (!onPage) {
            // Something recorded has gone since: nothing is restored.
            emptyUndo();
            return;
        }
        // Comes before DeleteLive, so the selection holds no pointer to a pasted element that is
        // being deleted.
        DeselectAll();
        if (kind == kUndoGeometry) {
            m_undo.RestoreGeometry();
            restored = live;
        } else if (kind == kUndoChange) {
            // Also the insets, shapes and layouts the Text Effects sheet changes.
            RestoreTextEffects(m_undo);
            restored = live;
        } else {
            // Nothing is put into restored here, so the selection stays empty and the mouse state
            // ends up idle.
            m_undo.DeleteLive();
        }
    } else {
        DeselectAll();
    }
    // These kinds have no redo: once applied, the record is gone and the menu item goes grey
    // unless the editor is open.
    emptyUndo();
    UpdateDeviceFrames();
    Redraw(FALSE, nullptr);
    for (CPageElement* el : restored)
        SelectElement(el, MK_SHIFT);
    m_nMouseState = m_selection.CountElements() > 0 ? kMouseSelected : kMouseIdle;
    SetModified();
    ShowSelectionOnRulers();
}

// --- enabling ---------------------------------------------------------------------------------

void CMainView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_undo.CountElements() > 0 || IsEditorOpen());
    if (!IsEditorOpen()) {
        // Static, so the string outlives this call. After a paste it reads "Undo Paste".
        static CString s_text;
        s_text = "Undo " + m_undo.m_strLabel;
        pCmdUI->SetText(s_text);
    }
}

void CMainView::OnUpdateEditCutCopy(CCmdUI* pCmdUI)
{
    BOOL on = m_selection.CountElements() > 0;
    // Without selected elements, the editor must have a range of text selected; with start equal
    // to end there is only a caret and nothing to cut or copy.
    if (!on && IsEditorOpen()) {
        int start = 0;
        int end = 0;
        m_pInPlaceEdit->GetSel(start, end);
        on = start != end;
    }
    pCmdUI->Enable(on);
}

void CMainView::OnUpdateEditDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_selection.CountElements() > 0 || IsEditorOpen());
}

void CMainView::OnUpdateEditDuplicate(CCmdUI* pCmdUI) { pCmdUI->Enable(m_selection.CountElements() > 0); }

void CMainView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((m_clipboard.CountElements() > 0 && GetCurrentPage() != nullptr) || IsEditorOpen());
}

void CMainView::OnUpdateEditGroup(CCmdUI* pCmdUI) { pCmdUI->Enable(m_selection.CountElements() >= 2); }

void CMainView::OnUpdateEditUngroup(CCmdUI* pCmdUI)
{
    // The same test as in OnEditUngroup: exactly one element, and it is a group.
    pCmdUI->Enable(m_selection.CountElements() == 1 && dynamic_cast<CGroup*>(m_selection.GetFirst()) != nullptr);
}

void CMainView::OnUpdateClipartTab(CCmdUI* pCmdUI)
{
    CMainFrame* frame = GetViewFrame();
    // The sign of the mode is ignored, so 1 and -1 both disable this tab. Without a frame the mode
    // counts as 0 and does not stand in the way.
    const int mode = frame ? std::abs(frame->GetSidePanelMode()) : 0;
    CProject* page = GetCurrentPage();
    pCmdUI->Enable(mode != 1 && (page == nullptr || page->GetEffectivePaperStyle().m_bEditable));
}

void CMainView::OnUpdateCardsTab(CCmdUI* pCmdUI)
{
    CMainFrame* frame = GetViewFrame();
    const int mode = frame ? std::abs(frame->GetSidePanelMode()) : 0;
    // As for the clipart tab, but with mode 2; when a project is open, it must also allow its
    // template to be changed.
    pCmdUI->Enable(mode != 2 && (m_pProject == nullptr || m_pProject->CanChangeTemplate()));
}

// --- the in-place editor ---------------------------------------------------------------------

void CMainView::OpenInPlaceEditor(CPageElement* pElement)
{
    // The old editor goes first, so passing null simply closes it. The pointer is cleared at once
    // because the early returns below would otherwise leave IsEditorOpen reading a deleted object.
    delete m_pInPlaceEdit;
    m_pInPlaceEdit = nullptr;
    if (pElement == nullptr || !m_hWnd)
        return;
    auto* editor = new CInPlaceEdit;
    editor->m_onEnter = [this] { SetModified(); };
    // The member is set only after Open succeeds, so a failed attempt leaves the view with no
    // editor.
    if (!editor->Open(pElement, this)) {
        delete editor;
        return;
    }
    m_pInPlaceEdit = editor;
    const CString text = pElement->GetText();
    // The whole text starts out selected: for "Hello" the range is 0 to 5.
    editor->SetSel(0, text.GetLength());
}
