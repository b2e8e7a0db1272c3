// A multi-line edit box counts its line breaks as CR LF in the positions of
// its selection, as in the text it hands out.

#include "CControls.h"
#include "CDialog.h"
#include "DialogTemplate.h"

#include <gtest/gtest.h>

namespace {

const CDialogTemplate kTemplate{
    9302, "Text", 0, 0, 200, 100, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
    {{1024, CtlKind::EditText, "", 5, 5, 150, 60, ES_MULTILINE | ES_WANTRETURN},
     {1025, CtlKind::EditText, "", 5, 70, 150, 12, ES_AUTOHSCROLL}}};

TEST(EditPositionsTest, SelectionPastLineBreaksCountsEachAsTwo)
{
    AfxRegisterDialogTemplate(&kTemplate);
    CDialog dlg(9302);
    ASSERT_TRUE(dlg.Create(9302));
    auto* edit = dynamic_cast<CEdit*>(dlg.GetDlgItem(1024));
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("one\r\ntwo\r\nthree");
    CString text;
    edit->GetWindowText(text);
    ASSERT_EQ(text, "one\r\ntwo\r\nthree");

    struct Case {
        int start, end;
        const char* selected;
    } cases[] = {{0, 3, "one"}, {5, 8, "two"}, {10, 15, "three"}, {3, 10, "\r\ntwo\r\n"}, {0, -1, "one\r\ntwo\r\nthree"}};
    for (const Case& c : cases) {
        edit->SetSel(c.start, c.end);
        int start = -1;
        int end = -1;
        edit->GetSel(start, end);
        EXPECT_EQ(text.Mid(start, end - start), c.selected) << c.start;
    }
    // Replacing a selection past a line break replaces what it names.
    edit->SetSel(5, 8);
    edit->ReplaceSel("2");
    edit->GetWindowText(text);
    EXPECT_EQ(text, "one\r\n2\r\nthree");

    // A single-line box is unchanged.
    auto* line = dynamic_cast<CEdit*>(dlg.GetDlgItem(1025));
    line->SetWindowText("abc def");
    line->SetSel(4, 7);
    int start = 0;
    int end = 0;
    line->GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
    dlg.DestroyWindow();
}

} // namespace
