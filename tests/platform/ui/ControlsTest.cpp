/*
 * Exercises list boxes, combo boxes, edit boxes and owner-drawn controls inside one shown dialog.
 * The fixture registers a template, creates the dialog from it before a test and destroys it
 * afterwards, so a test starts with empty controls. The dialog class records what its controls
 * send it: selection changes, clicks and draw requests. Tests change the controls through
 * GetDlgItem or by id, force painting with grab() and then read those records or the control's own
 * state.
 */
#include "CControls.h"
#include "CDC.h"
#include "CDataExchange.h"
#include "CGdiObject.h"
#include "CDialog.h"
#include "CUiSeam.h"
#include "DialogTemplate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The styles carry the tests: 1400 and 1401 sort their items while 1405 keeps the order of adding,
// 1402 and 1404 leave drawing to the dialog, and 1403 is the multi-line box against the single
// line of 1406.
const CDialogTemplate kListTemplate{
    9301, "Lists", 0, 0, 200, 120, WS_POPUP | WS_CAPTION | DS_SETFONT, "MS Sans Serif", 8,
    {
        {1400, CtlKind::ListBox, "", 5, 5, 80, 60, LBS_NOTIFY | LBS_SORT | WS_VSCROLL},
        {1401, CtlKind::ComboBox, "", 95, 5, 80, 60, CBS_DROPDOWNLIST | CBS_SORT},
        {1402, CtlKind::OwnerDrawButton, "Draw", 95, 30, 40, 30},
        {1403, CtlKind::EditText, "", 5, 70, 150, 30, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN},
        {1404, CtlKind::ListBox, "", 140, 30, 55, 40, LBS_OWNERDRAWFIXED | LBS_NOTIFY},
        {1405, CtlKind::ComboBox, "", 140, 75, 55, 60, CBS_DROPDOWN},
        {1406, CtlKind::EditText, "", 5, 104, 24, 12, WS_BORDER},
    }};

class CListDlg : public CDialog {
public:
    CListDlg() : CDialog(9301)
    {
        MapControl(LBN_SELCHANGE, 1400, &CListDlg::OnListChange);
        MapControl(BN_CLICKED, 1402, &CListDlg::OnDraw);
    }
    void OnListChange() { ++m_nChanges; }
    void OnDraw() { ++m_nClicks; }
    // Copies the fields instead of keeping the pointer, which is good for the call alone. The two
    // vectors grow with every call, while m_lastRect and m_hadDC describe the latest one.
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) override
    {
        m_drawn.push_back(nIDCtl);
        m_items.push_back(lpDIS->itemID);
        m_lastRect = lpDIS->rcItem;
        m_hadDC = lpDIS->pDC != nullptr;
    }
    // The multi-line box 1403 gets red text on pale yellow; other controls fall through to the
    // base class. The returned brush is used after this call ends, so it has to be a member and
    // not a local.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override
    {
        if (pWnd->GetDlgCtrlID() != 1403 || nCtlColor != CTLCOLOR_EDIT)
            return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
        pDC->SetTextColor(RGB(200, 0, 0));
        return HBRUSH(m_yellow.GetSafeHandle());
    }
    CBrush m_yellow{RGB(255, 255, 192)};
    int m_nChanges = 0;
    int m_nClicks = 0;
    std::vector<int> m_drawn;
    std::vector<UINT> m_items;
    CRect m_lastRect;
    bool m_hadDC = false;
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Create finds its template by number, so registration comes first; TearDown undoes the
        // two in reverse order.
        AfxRegisterDialogTemplate(&kListTemplate);
        ASSERT_TRUE(m_dlg.Create(9301));
        m_dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        AfxUnregisterDialogTemplate(9301);
    }
    CListDlg m_dlg;
};

} // namespace

TEST_F(ControlsTest, SortedListIgnoresCaseAndSearchesByPrefix)
{
    auto* list = static_cast<CListBox*>(m_dlg.GetDlgItem(1400));
    ASSERT_NE(list, nullptr);
    list->AddString("rose");
    list->AddString("Daisy");
    list->AddString("aster");
    list->AddString("Tulip");
    // Sorted without regard to case the items stand as aster 0, Daisy 1, rose 2, Tulip 3. A plain
    // byte comparison would put the capitals first and give Daisy at 0.
    CString s;
    list->GetText(0, s);
    EXPECT_STREQ(s, "aster");
    list->GetText(1, s);
    EXPECT_STREQ(s, "Daisy");
    // A start of -1 searches from the first item. "TU" matches the beginning of Tulip;
    // FindStringExact below needs the whole text, but still ignores case.
    EXPECT_EQ(list->FindString(-1, "TU"), 3);
    EXPECT_EQ(list->FindString(-1, "x"), LB_ERR);
    EXPECT_EQ(list->FindStringExact(-1, "ROSE"), 2);
    EXPECT_EQ(list->GetCurSel(), LB_ERR);
    list->SetCurSel(1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(m_dlg.m_nChanges, 0) << "the program's own selection sends no notification";
    list->SetItemData(1, 77);
    EXPECT_EQ(list->GetItemData(1), 77u);
}

TEST_F(ControlsTest, ComboSelectsByPrefixAndLeavesOthersUnchanged)
{
    auto* combo = static_cast<CComboBox*>(m_dlg.GetDlgItem(1401));
    for (const char* face : {"Times New Roman", "Arial", "Courier New"})
        combo->AddString(face);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    // The sorted order is Arial 0, Courier New 1, Times New Roman 2, so "cour" answers 1. The
    // failed search for "Zapf" then has to leave that selection in place.
    EXPECT_EQ(combo->SelectString(-1, "cour"), 1);
    CString s;
    combo->GetLBText(combo->GetCurSel(), s);
    EXPECT_STREQ(s, "Courier New");
    EXPECT_EQ(combo->SelectString(-1, "Zapf"), CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), 1);
}

TEST_F(ControlsTest, OwnerDrawnButtonAsksItsParentToDraw)
{
    CWnd* button = m_dlg.GetDlgItem(1402);
    ASSERT_NE(button, nullptr);
    (void)button->m_hWnd->grab();
    // Calling back() on an empty vector is undefined, so the test stops here if no draw request
    // came.
    ASSERT_FALSE(m_dlg.m_drawn.empty());
    EXPECT_EQ(m_dlg.m_drawn.back(), 1402);
    EXPECT_TRUE(m_dlg.m_hadDC);
    EXPECT_EQ(m_dlg.m_lastRect.Width(), button->m_hWnd->width());
    CUiSeam::Click(&m_dlg, 1402);
    EXPECT_EQ(m_dlg.m_nClicks, 1);
}

TEST_F(ControlsTest, MultiLineEditKeepsCarriageReturnLineFeeds)
{
    // Qt's text widgets break lines with a single character, so the pair has to survive the way in
    // and out. It counts as one break, giving two lines.
    m_dlg.SetDlgItemText(1403, "one\r\ntwo");
    CString s;
    m_dlg.GetDlgItemText(1403, s);
    EXPECT_STREQ(s, "one\r\ntwo");
    EXPECT_EQ(static_cast<CEdit*>(m_dlg.GetDlgItem(1403))->GetLineCount(), 2);
}

// A one-line box given a text wider than itself shows the text's beginning,
// as one given only that beginning does.
TEST_F(ControlsTest, OneLineEditShowsALongTextFromItsStart)
{
    QWidget* edit = m_dlg.GetDlgItem(1406)->m_hWnd;
    // Compares a strip as wide as "42" plus two pixels. A box scrolled to the end of its text
    // would show later digits there, and the pictures would differ.
    const int beginning = QFontMetrics(edit->font()).horizontalAdvance("42") + 2;
    ASSERT_LT(beginning, edit->width() / 2);
    m_dlg.SetDlgItemText(1406, "4294");
    const QImage shortText = edit->grab().toImage().copy(0, 0, beginning, edit->height());
    for (const char* text : {"4294967295", "4294967295 4294967295 4294967295"}) {
        m_dlg.SetDlgItemText(1406, text);
        EXPECT_EQ(edit->grab().toImage().copy(0, 0, beginning, edit->height()), shortText) << text;
    }
}

TEST_F(ControlsTest, BoundControlObjectTakesOverTheWindow)
{
    CButton button;
    ASSERT_TRUE(button.SubclassDlgItem(1402, &m_dlg));
    EXPECT_EQ(m_dlg.GetDlgItem(1402), &button);
    button.SetWindowText("Other");
    CString s;
    m_dlg.GetDlgItemText(1402, s);
    EXPECT_STREQ(s, "Other");
    // Unbinds the local object before it goes out of scope, so it is no longer attached when
    // TearDown destroys the dialog.
    button.Detach();
}

TEST_F(ControlsTest, OwnerDrawnListDrawsEachItemThroughItsParent)
{
    auto* list = static_cast<CListBox*>(m_dlg.GetDlgItem(1404));
    list->AddString("one");
    list->AddString("two");
    // The list has one fixed item height, so the value set at index 0 also holds for the item
    // drawn last, whose rectangle is checked below.
    list->SetItemHeight(0, 14);
    EXPECT_EQ(list->GetItemHeight(0), 14);
    // Drops ids recorded by earlier drawing, so the last one comes from the grab below.
    m_dlg.m_drawn.clear();
    (void)list->m_hWnd->grab();
    ASSERT_GE(m_dlg.m_items.size(), 2u);
    EXPECT_EQ(m_dlg.m_drawn.back(), 1404);
    EXPECT_EQ(m_dlg.m_lastRect.Height(), 14);
}

TEST_F(ControlsTest, DataExchangeWithListsAndCombos)
{
    auto* list = static_cast<CListBox*>(m_dlg.GetDlgItem(1400));
    list->AddString("b");
    list->AddString("a");
    auto* combo = static_cast<CComboBox*>(m_dlg.GetDlgItem(1405));
    combo->AddString("Arial");
    combo->AddString("Courier New");
    int index = 1;
    CString face = "cour";
    // FALSE moves the variables into the controls, TRUE reads them back. Index 1 is "b" although
    // it was added first, because list 1400 sorts.
    CDataExchange load(&m_dlg, FALSE);
    DDX_LBIndex(&load, 1400, index);
    DDX_CBString(&load, 1405, face);
    CString text;
    list->GetText(list->GetCurSel(), text);
    EXPECT_STREQ(text, "b");
    EXPECT_EQ(combo->GetCurSel(), 1) << "a prefix selects the item";
    // "Times" matches no item of the combo, so the saved text can come from its edit field alone.
    CUiSeam::Type(&m_dlg, 1405, "Times");
    CDataExchange save(&m_dlg, TRUE);
    DDX_CBString(&save, 1405, face);
    EXPECT_STREQ(face, "Times") << "an editable combo answers its edit text";
    DDX_LBIndex(&save, 1400, index);
    EXPECT_EQ(index, 1);
}

TEST_F(ControlsTest, ParentColoursItsControlsBeforeTheyPaint)
{
    // The grabs have to precede the palette checks, since the parent is asked for colours when a
    // control paints.
    CWnd* edit = m_dlg.GetDlgItem(1403);
    CWnd* list = m_dlg.GetDlgItem(1400);
    (void)edit->m_hWnd->grab();
    (void)list->m_hWnd->grab();
    EXPECT_EQ(edit->m_hWnd->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(edit->m_hWnd->palette().color(QPalette::Text), QColor(200, 0, 0));
    EXPECT_NE(list->m_hWnd->palette().color(QPalette::Base), QColor(255, 255, 192)) << "the default keeps the control's own";
}

TEST_F(ControlsTest, AStandInWrapperDestroysItsControlAndGoesWithIt)
{
    // GetDlgItem answers a wrapper made for the control; destroying through
    // it ends the control and the wrapper, and the dialog goes on without it.
    CWnd* edit = m_dlg.GetDlgItem(1403);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->DestroyWindow());
    // The wrapper went with its control, so edit must not be used from here on.
    EXPECT_EQ(m_dlg.GetDlgItem(1403), nullptr);
    CWnd* button = m_dlg.GetDlgItem(1402);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->DestroyWindow());
    EXPECT_EQ(m_dlg.GetDlgItem(1402), nullptr);
    EXPECT_NE(m_dlg.GetDlgItem(1400), nullptr);
}
