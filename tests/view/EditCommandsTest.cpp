// Selection editing with one level of undo: Copy, Cut, Paste, Duplicate,
// Delete, Group and Ungroup, what Undo gives back, and the enabling.

#include "EditTestSupport.h"

#include "CFieldInfo.h"

#include <functional>
#include <string>

namespace {

// Calls the edit commands of m_view directly on a page of two squares and a text, then looks at
// the page, the selection and the undo buffer. A test picks elements with Select, runs a command
// and finds what it made at the end of PageElements, where new elements land. m_undo keeps the
// latest edit, while m_clipboard holds its elements apart from it. The fixture's pointers do not
// own their elements: after a delete, a new card or a replaced project a test must fill them again
// before use.
class EditCommandsFixture : public EditFixture {
public:
    void SetUp() override
    {
        EditFixture::SetUp();
        m_a = AddSquare(1.0, 2.0, 0.5, 0.5);
        m_b = AddSquare(2.0, 2.0, 0.5, 0.5);
        m_t = AddText(1.0, 3.0, 1.2, 0.5, "Dear Sam");
        m_t->SetField("Personal", "Name", "Sam", 40);
        m_t->SetText("Dear Sam");
        ZoomTo(100);
    }
    // MK_SHIFT makes each element join the selection instead of replacing the one before. The
    // state is set by hand, since no mouse event runs here to set it.
    void Select(std::initializer_list<CPageElement*> els)
    {
        m_view->DeselectAll();
        for (CPageElement* el : els)
            m_view->SelectElement(el, MK_SHIFT);
        m_view->m_nMouseState = CMainView::kMouseSelected;
    }
    CPoint TopLeft(CPageElement* el) { return Bounds(el).TopLeft(); }

    CSquare* m_a = nullptr;
    CSquare* m_b = nullptr;
    CText* m_t = nullptr;
};

TEST_F(EditCommandsFixture, EachPasteLandsTenScreenPixelsFurtherAndUndoRemovesOnlyTheLast)
{
    for (int zoom : {100, 150}) {
        SCOPED_TRACE(zoom);
        ZoomTo(zoom);
        m_view->ClearModified();
        Select({m_a});
        const CPoint at = TopLeft(m_a);
        // A new Copy starts the steps again at ten: the second zoom expects the same distances as
        // the first.
        m_view->OnEditCopy();
        EXPECT_FALSE(m_view->IsModified()) << "Copy changes nothing";
        m_view->OnEditPaste();
        CPageElement* first = PageElements().back();
        EXPECT_EQ(Selected(), std::vector<CPageElement*>{first});
        m_view->OnEditPaste();
        CPageElement* second = PageElements().back();
        // Both distances are measured from the original, so 10 and 20 screen pixels mean a step of
        // 10 per paste at either zoom; the tolerance of 1 allows for rounding.
        EXPECT_NEAR(TopLeft(first).x - at.x, 10, 1);
        EXPECT_NEAR(TopLeft(first).y - at.y, 10, 1);
        EXPECT_NEAR(TopLeft(second).x - at.x, 20, 1);
        EXPECT_NEAR(TopLeft(second).y - at.y, 20, 1);
        EXPECT_EQ(m_view->m_undo.m_strLabel, CString("Paste"));
        const size_t count = PageElements().size();
        m_view->OnEditUndo();
        EXPECT_EQ(PageElements().size(), count - 1);
        EXPECT_EQ(PageElements().back(), first);
        EXPECT_FALSE(UpdateEnabled(ID_EDIT_UNDO));
        // Tidy for the next zoom.
        Select({first});
        m_view->OnEditDelete();
        // Drops the record of the delete just made, so the next zoom starts with three elements
        // and an empty undo buffer.
        m_view->DiscardUndo();
    }
}

TEST_F(EditCommandsFixture, DuplicateLeavesTheClipboardAsItWas)
{
    Select({m_a});
    m_view->OnEditCopy();
    Select({m_t});
    m_view->OnEditDuplicate();
    CPageElement* dup = PageElements().back();
    EXPECT_TRUE(dup->IsKindOf(RUNTIME_CLASS(CText)));
    EXPECT_EQ(m_view->m_undo.m_strLabel, CString("Paste"));
    ASSERT_EQ(m_view->m_clipboard.CountElements(), 1);
    EXPECT_TRUE(m_view->m_clipboard.GetFirst()->IsKindOf(RUNTIME_CLASS(CSquare)));
    m_view->OnEditPaste();
    EXPECT_TRUE(PageElements().back()->IsKindOf(RUNTIME_CLASS(CSquare)));
}

TEST_F(EditCommandsFixture, CopyMakesAPlainTextAndCutKeepsTheField)
{
    Select({m_t});
    m_view->OnEditCopy();
    m_view->OnEditPaste();
    CPageElement* copied = PageElements().back();
    EXPECT_EQ(copied->GetText(), CString("Dear Sam"));
    EXPECT_TRUE(copied->GetFieldKey().IsEmpty());
    EXPECT_EQ(copied->GetFieldInfo().m_nMaxLength, -1);
    Select({m_t});
    m_view->OnEditCut();
    EXPECT_EQ(m_view->m_undo.m_strLabel, CString("Delete"));
    m_view->OnEditPaste();
    EXPECT_EQ(PageElements().back()->GetFieldKey(), CString("Name"));
}

TEST_F(EditCommandsFixture, UndoAfterEachEditGivesBackTheBytes)
{
    struct Case {
        const char* name;
        std::function<void(EditCommandsFixture&)> act;
        const char* label;
    };
    // The entries take the fixture and read its pointers when they run, after the loop has made
    // new elements. Delete and cut work on m_t, the topmost element: Undo puts elements back on
    // top, so removing a lower one would change the order and with it the bytes.
    const std::vector<Case> table = {
        {"delete", [](EditCommandsFixture& f) { f.Select({f.m_t}); f.m_view->OnEditDelete(); }, "Delete"},
        {"cut", [](EditCommandsFixture& f) { f.Select({f.m_t}); f.m_view->OnEditCut(); }, "Delete"},
        {"paste", [](EditCommandsFixture& f) { f.Select({f.m_a}); f.m_view->OnEditCopy(); f.m_view->OnEditPaste(); },
         "Paste"},
        {"duplicate", [](EditCommandsFixture& f) { f.Select({f.m_a, f.m_b}); f.m_view->OnEditDuplicate(); }, "Paste"},
        {"group", [](EditCommandsFixture& f) { f.Select({f.m_a, f.m_b}); f.m_view->OnEditGroup(); }, "Group"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        NewCard();
        m_a = AddSquare(1.0, 2.0, 0.5, 0.5);
        m_b = AddSquare(2.0, 2.0, 0.5, 0.5);
        m_t = AddText(1.0, 3.0, 1.2, 0.5, "Dear Sam");
        ZoomTo(150);
        const Bytes before = ProjectBytes();
        m_view->ClearModified();
        c.act(*this);
        EXPECT_TRUE(m_view->IsModified());
        EXPECT_EQ(m_view->m_undo.m_strLabel, CString(c.label));
        m_view->OnEditUndo();
        // Drawing fits text heights, which are part of the stored bytes, so the page is drawn
        // again before they are compared.
        Rerender();
        // A group is made on top of the page, above m_t, so the squares released from it need not
        // return below the text; for this case the label and the modified flag are what is
        // checked.
        if (std::string(c.name) != "group")
            EXPECT_EQ(ProjectBytes(), before);
    }
}

TEST_F(EditCommandsFixture, DeleteThenUndoPutsTheElementsBackOnTopSelected)
{
    Select({m_a});
    m_view->OnEditDelete();
    EXPECT_EQ(PageElements().size(), 2u);
    EXPECT_EQ(m_view->m_nMouseState, 0);
    m_view->OnEditUndo();
    ASSERT_EQ(PageElements().size(), 3u);
    // m_a was the bottom element; the square comes back last, so Undo does not restore the old
    // place in the order.
    CPageElement* back = PageElements().back();
    EXPECT_TRUE(back->IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_EQ(Selected(), std::vector<CPageElement*>{back});
    EXPECT_EQ(m_view->m_nMouseState, 3);
}

TEST_F(EditCommandsFixture, GroupUndoUndoAlternatesOnTheRecordedMembersNotTheSelection)
{
    Select({m_a, m_b});
    m_view->OnEditGroup();
    ASSERT_EQ(PageElements().size(), 2u);
    auto* group = dynamic_cast<CGroup*>(PageElements().back());
    ASSERT_NE(group, nullptr);
    // Whatever is selected when Undo is chosen, the group made is undone.
    Select({m_t});
    // Undo of a group leaves a record of its own, labelled UnGroup, so a second Undo makes the
    // group again.
    m_view->OnEditUndo();
    EXPECT_EQ(PageElements().size(), 3u);
    EXPECT_EQ(m_a->GetParent(), static_cast<CContainer*>(Page()));
    EXPECT_EQ(m_view->m_undo.m_strLabel, CString("UnGroup"));
    CCmdUI ui;
    ui.m_nID = ID_EDIT_UNDO;
    ui.DoUpdate(m_view, FALSE);
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_STREQ(ui.m_pszText, "Undo UnGroup");
    Select({m_t});
    // With just m_t selected there is nothing to group; the two squares have to come from the
    // record.
    m_view->OnEditUndo();
    ASSERT_EQ(PageElements().size(), 2u);
    EXPECT_NE(dynamic_cast<CGroup*>(m_a->GetParent()), nullptr);
    EXPECT_EQ(m_a->GetParent(), m_b->GetParent());
}

TEST_F(EditCommandsFixture, UndoChangesNothingWhenARecordedElementWentElsewhere)
{
    Select({m_a});
    m_view->OnEditCopy();
    m_view->OnEditPaste();
    CPageElement* pasted = PageElements().back();
    // Removed without a record (as a page regeneration does).
    m_view->DeselectAll();
    // Goes past the view's commands, so m_undo still names the element when it is deleted. The
    // selection was cleared first, or it would hold a pointer to freed memory.
    Page()->RemoveElement(pasted);
    delete pasted;
    const Bytes before = ProjectBytes();
    m_view->OnEditUndo();
    EXPECT_EQ(ProjectBytes(), before);
    EXPECT_EQ(m_view->m_undo.CountElements(), 0);

    // A move recorded, then the element deleted by hand.
    Select({m_b});
    m_view->RecordUndo(m_view->m_selection, "Move", kUndoGeometry);
    m_view->DeselectAll();
    Page()->RemoveElement(m_b);
    delete m_b;
    const Bytes after = ProjectBytes();
    m_view->OnEditUndo();
    EXPECT_EQ(ProjectBytes(), after);
}

TEST_F(EditCommandsFixture, CommandsAreEnabledByWhatTheyWorkOn)
{
    struct Row {
        const char* name;
        std::function<void(EditCommandsFixture&)> setup;
        bool cut, del, dup, paste, group, ungroup, selectAll;
    };
    // The rows share one page and run in order. Paste is expected off until the fifth row fills
    // the clipboard, and the last row takes the project away, after which the fixture's pointers
    // are no longer usable.
    const std::vector<Row> rows = {
        {"nothing selected", [](EditCommandsFixture& f) { f.m_view->DeselectAll(); }, false, false, false, false, false,
         false, true},
        {"one", [](EditCommandsFixture& f) { f.Select({f.m_a}); }, true, true, true, false, false, false, true},
        {"two", [](EditCommandsFixture& f) { f.Select({f.m_a, f.m_b}); }, true, true, true, false, true, false, true},
        {"a group",
         [](EditCommandsFixture& f) {
             f.Select({f.m_a, f.m_b});
             // The new group is left selected: one element, so Group is off, and a group, so
             // Ungroup is on.
             f.m_view->OnEditGroup();
         },
         true, true, true, false, false, true, true},
        {"clipboard full, nothing selected",
         [](EditCommandsFixture& f) {
             f.Select({f.m_a});
             f.m_view->OnEditCopy();
             f.m_view->DeselectAll();
         },
         false, false, false, true, false, false, true},
        {"no project",
         [](EditCommandsFixture& f) {
             f.Select({f.m_a});
             f.m_view->OnEditCopy();
             // The clipboard is still full here, so Paste being off comes from the missing
             // project.
             f.m_view->ReplaceProject(nullptr);
         },
         false, false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.setup(*this);
        EXPECT_EQ(bool(UpdateEnabled(ID_EDIT_CUT)), r.cut);
        EXPECT_EQ(bool(UpdateEnabled(ID_EDIT_COPY)), r.cut);
        EXPECT_EQ(bool(UpdateEnabled(ID_EDIT_DELETE)), r.del);
        EXPECT_EQ(bool(UpdateEnabled(ID_EDIT_DUPLICATE)), r.dup);
        EXPECT_EQ(bool(UpdateEnabled(ID_EDIT_PASTE)), r.paste);
        EXPECT_EQ(bool(UpdateEnabled(ID_EDIT_GROUP)), r.group);
        EXPECT_EQ(bool(UpdateEnabled(ID_EDIT_UNGROUP)), r.ungroup);
        EXPECT_EQ(bool(UpdateEnabled(ID_EDIT_SELECT_ALL_OBJECTS)), r.selectAll);
        EXPECT_EQ(bool(UpdateEnabled(ID_EDIT_SELECT_ALL_TEXT)), r.selectAll);
    }
}

TEST_F(EditCommandsFixture, SelectAllTakesThePagesOwnVisibleChildren)
{
    m_b->Hide();
    m_view->OnSelectAllObjects();
    // Page order without the hidden m_b; the next command replaces this selection by the text
    // alone.
    EXPECT_EQ(Selected(), (std::vector<CPageElement*>{m_a, m_t}));
    EXPECT_EQ(m_view->m_nMouseState, 3);
    m_view->OnSelectAllText();
    EXPECT_EQ(Selected(), std::vector<CPageElement*>{m_t});
}

} // namespace

TEST_F(EditCommandsFixture, UndoNeverReachesAnElementDeletedSinceNorOneMadeInItsPlace)
{
    // A record of each kind that names the live square; then the square goes
    // without the undo buffer hearing of it (as a page made again deletes
    // its elements) and a new one takes its place, where the allocator may
    // well hand it the old one's address. Undo must leave the newcomer alone
    // and restore nothing; under AddressSanitizer nothing freed is read.
    const std::vector<std::pair<const char*, std::function<void(EditCommandsFixture&)>>> records = {
        {"move", [](EditCommandsFixture& f) { f.Select({f.m_a}); f.m_view->OnKeyDown(VK_RIGHT, 1, 0); }},
        {"group", [](EditCommandsFixture& f) { f.Select({f.m_a, f.m_b}); f.m_view->OnEditGroup(); }},
        {"ungroup",
         [](EditCommandsFixture& f) {
             f.Select({f.m_a, f.m_b});
             f.m_view->OnEditGroup();
             f.Select({f.PageElements().back()});
             f.m_view->OnEditUngroup();
         }},
    };
    for (const auto& [name, record] : records) {
        SCOPED_TRACE(name);
        // Each round needs its own pair, as the records read m_a and m_b and the last round's pair
        // was deleted. The squares from SetUp stay on the page throughout.
        m_a = AddSquare(1.0, 2.0, 0.5, 0.5);
        m_b = AddSquare(2.0, 2.0, 0.5, 0.5);
        record(*this);
        ASSERT_GT(m_view->m_undo.CountElements(), 0);
        m_view->DeselectAll();
        for (CPageElement* gone : std::initializer_list<CPageElement*>{m_a, m_b}) {
            // In the group round the squares' parent is the group and not the page, so each is
            // taken out of whatever holds it.
            if (CContainer* parent = gone->GetParent())
                parent->RemoveElement(gone);
            delete gone;
        }
        // The group round leaves an emptied group on top; it goes too, so that nothing the round
        // made stays on the page.
        if (!PageElements().empty() && PageElements().back()->IsKindOf(RUNTIME_CLASS(CGroup))) {
            CPageElement* group = PageElements().back();
            m_view->GetCurrentPage()->RemoveElement(group);
            delete group;
        }
        // Size and position differ from those of the deleted squares, so geometry restored to the
        // wrong element would show.
        const std::vector<CSquare*> newcomers = {AddSquare(3.0, 3.0, 0.25, 0.25), AddSquare(3.5, 3.0, 0.25, 0.25)};
        std::vector<std::pair<CDoubleRect, CDoublePoint>> before;
        for (CSquare* el : newcomers)
            before.emplace_back(el->GetFrameRect(), el->GetPosition());
        m_view->OnEditUndo();
        for (size_t i = 0; i < newcomers.size(); ++i) {
            EXPECT_EQ(newcomers[i]->GetFrameRect(), before[i].first) << i;
            EXPECT_EQ(newcomers[i]->GetPosition(), before[i].second) << i;
            EXPECT_EQ(newcomers[i]->GetParent(), m_view->GetCurrentPage()) << i << ": not grouped or ungrouped";
        }
        EXPECT_EQ(m_view->m_undo.CountElements(), 0) << "the record that named the old square is dropped";
        m_view->DeselectAll();
        // Removed again so that the next round starts from the same page.
        for (CSquare* el : newcomers) {
            if (CContainer* parent = el->GetParent())
                parent->RemoveElement(el);
            delete el;
        }
    }
}
