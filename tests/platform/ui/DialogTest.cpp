/*
 * Runs dialogs without a user and checks layout, data exchange, validation, help and the Return
 * key, then the number conversions by themselves. A modal test queues an action in CUiSeam before
 * DoModal; the action works the controls while the dialog is up, and what it returns is the answer
 * given to the dialog. Message boxes take queued answers too, and requests are logged for later
 * reading. Queues, logs and registered templates are shared between tests, so the fixture clears
 * them before and after.
 */
#include "CControls.h"
#include "CDataExchange.h"
#include "CDialog.h"
#include "CUiSeam.h"
#include "DialogTemplate.h"
#include "MessageBox.h"
#include "ResourceIds.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A dialog of the tests' own: an edit box for a number between 0 and 10,
// another for a name of at most 5 characters, a check box and two radio
// buttons of one group.
const CDialogTemplate kNumberTemplate{
    9001, "Number", 0, 0, 186, 95, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    "MS Sans Serif", 8,
    {
        {IDOK, CtlKind::DefPushButton, "OK", 67, 136, 50, 14},
        {IDCANCEL, CtlKind::PushButton, "Cancel", 123, 136, 50, 14},
        {1210, CtlKind::EditText, "", 12, 46, 158, 12, ES_AUTOHSCROLL},
        {1211, CtlKind::EditText, "", 12, 62, 158, 12, ES_AUTOHSCROLL},
        {1212, CtlKind::CheckBox, "&Bold", 12, 80, 50, 10},
        {1213, CtlKind::RadioButton, "Left", 70, 80, 40, 10, WS_GROUP},
        {1214, CtlKind::RadioButton, "Right", 110, 80, 40, 10},
        {1125, CtlKind::PushButton, "&Apply", 25, 78, 50, 14, 0, WS_VISIBLE},
        {1155, CtlKind::PushButton, "&Help", 12, 136, 49, 14},
    }};

class CNumberDlg : public CDialog {
public:
    CNumberDlg() : CDialog(9001)
    {
        MapCommand(1155, &CNumberDlg::OnHelp);
    }
    // Runs in both directions, loading the controls and saving from them. Each range or length
    // check directly follows the transfer of its own field, because a refusal goes to the field
    // transferred last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1210, m_nNumber);
        DDV_MinMaxInt(pDX, m_nNumber, 0, 10);
        DDX_Text(pDX, 1211, m_strName);
        DDV_MaxChars(pDX, m_strName, 5);
        DDX_Check(pDX, 1212, m_bBold);
        // The member is the position within the group that starts at 1213: 0 is Left, 1 is Right.
        DDX_Radio(pDX, 1213, m_nSide);
    }
    // The starting values pass the checks above, so a dialog left untouched can be answered with
    // OK.
    int m_nNumber = 3;
    CString m_strName = "Ann";
    int m_bBold = 1;
    int m_nSide = 1;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxRegisterDialogTemplate(&kNumberTemplate);
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
    void TearDown() override
    {
        AfxUnregisterDialogTemplate(9001);
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
    }
};

QRect Place(CWnd* dlg, UINT id)
{
    CWnd* item = dlg->GetDlgItem(int(id));
    // A missing control gives an empty rectangle, which fails the comparison instead of crashing
    // the test.
    return item ? item->m_hWnd->geometry() : QRect();
}

} // namespace

TEST_F(DialogTest, DialogFontHasTheBaseUnitsOfMsSansSerif8)
{
    // Liberation Sans at 8 points on a 96 dpi screen measures as the
    // original dialog font did, so templates keep their pixel places.
    EXPECT_EQ(AfxGetDialogBaseUnits("MS Sans Serif", 8), CSize(6, 13));
}

TEST_F(DialogTest, ControlsSitAtTheirTemplatePlacesInPixels)
{
    QRect ok, edit, cancel;
    QSize client;
    bool applyHidden = false;
    // The places are read inside the action, while the controls exist; the locals it captures by
    // reference outlive DoModal.
    CUiSeam::QueueAction([&](CSeamRequest& r) {
        CWnd* dlg = r.pDialog;
        ok = Place(dlg, IDOK);
        cancel = Place(dlg, IDCANCEL);
        edit = Place(dlg, 1210);
        client = dlg->m_hWnd->size();
        applyHidden = !dlg->GetDlgItem(1125)->IsWindowVisible();
        return IDCANCEL;
    });
    CNumberDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Base units 6 x 13: x * 6 / 4 and y * 13 / 8, each edge rounded.
    EXPECT_EQ(ok, QRect(QPoint(101, 221), QPoint(176 - 1, 244 - 1)));
    // QRect includes its last pixel, hence the - 1. Cancel spans 123 to 173 units across: 184.5
    // rounds up to 185 and 259.5 to 260.
    EXPECT_EQ(cancel, QRect(QPoint(185, 221), QPoint(260 - 1, 244 - 1)));
    // The top edge is 46 * 13 / 8 = 74.75, rounded to 75, and the bottom edge 58 * 13 / 8 = 94.25,
    // rounded to 94. Rounding a height of 12 units by itself would give 20 pixels instead of 19.
    EXPECT_EQ(edit, QRect(QPoint(18, 75), QPoint(255 - 1, 94 - 1)));
    // 186 units across make 279 pixels, and 95 down make 154.375, rounded to 154.
    EXPECT_EQ(client, QSize(279, 154));
    EXPECT_TRUE(applyHidden);
}

TEST_F(DialogTest, DataGoesIntoTheControlsAndBackOnOk)
{
    QString shown;
    CUiSeam::QueueAction([&](CSeamRequest& r) {
        CString text;
        r.pDialog->GetDlgItemText(1210, text);
        shown = text.ToQString();
        // The blanks around the digit are ignored when the number is read.
        CUiSeam::Type(r.pDialog, 1210, " 7 ");
        CUiSeam::Type(r.pDialog, 1211, "Bea");
        // The box comes up checked because m_bBold starts at 1, so a single click clears it.
        CUiSeam::Click(r.pDialog, 1212);  // unchecks
        CUiSeam::Click(r.pDialog, 1213);  // the other radio button
        return IDOK;
    });
    CNumberDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, QStringLiteral("3"));
    EXPECT_EQ(dlg.m_nNumber, 7);
    EXPECT_STREQ(dlg.m_strName, "Bea");
    EXPECT_EQ(dlg.m_bBold, 0);
    EXPECT_EQ(dlg.m_nSide, 0);
}

TEST_F(DialogTest, RefusedFieldGetsTheMessageAndTheFocus)
{
    struct Case {
        UINT id;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {1210, "abc", "Please enter an integer."},
        {1210, "11", "Please enter an integer between 0 and 10."},
        {1210, "-1", "Please enter an integer between 0 and 10."},
        {1211, "Annabel", "Please enter no more than 5 characters."},
    };
    for (const Case& c : cases) {
        // Clears the log of the previous case, so the message box read below belongs to this one.
        CUiSeam::Reset();
        bool stillUp = false;
        bool focused = false;
        QString selected;
        CUiSeam::QueueAction([&](CSeamRequest& r) {
            CUiSeam::Type(r.pDialog, c.id, c.text);
            // Has to be queued before the click: validation raises the box during Click, and the
            // box needs its answer then.
            CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
            CUiSeam::Click(r.pDialog, IDOK);
            auto* dialog = static_cast<CDialog*>(r.pDialog);
            // A modal result of -1 means that the dialog has not been ended.
            stillUp = dialog->m_hWnd && dialog->GetModalResult() == -1;
            QWidget* field = dialog->GetDlgItem(int(c.id))->m_hWnd;
            // Asks the dialog's window for its focus widget, which does not depend on that window
            // being the active one.
            focused = dialog->m_hWnd->focusWidget() == field;
            auto* edit = static_cast<CEdit*>(dialog->GetDlgItem(int(c.id)));
            int a = 0, b = 0;
            edit->GetSel(a, b);
            selected = QString::number(a) + QLatin1Char(',') + QString::number(b);
            return IDCANCEL;
        });
        CNumberDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.text;
        EXPECT_TRUE(stillUp) << c.text;
        EXPECT_TRUE(focused) << c.text;
        // The refused text is selected as a whole, ready to be typed over: "abc" gives "0,3" and
        // "11" gives "0,2".
        EXPECT_EQ(selected, QString::number(0) + QLatin1Char(',') + QString::number(int(strlen(c.text))))
            << c.text;
        const CSeamRequest* box = CUiSeam::LastRequest(SeamKind::MessageBox);
        ASSERT_NE(box, nullptr) << c.text;
        EXPECT_STREQ(box->text, c.message);
        EXPECT_EQ(box->type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        // As on the platform, the member holds what was read before the
        // refusal; the dialog ended with Cancel.
    }
}

TEST_F(DialogTest, AnswerOkThatDoesNotValidateEndsAsCancel)
{
    CUiSeam::QueueAction([](CSeamRequest& r) {
        CUiSeam::Type(r.pDialog, 1210, "x");
        CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
        // Answering OK still goes through validation. "x" is no integer, so the dialog ends with
        // Cancel and m_nNumber keeps its 3.
        return IDOK;
    });
    CNumberDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nNumber, 3);
}

TEST_F(DialogTest, HelpButtonAsksForTheTemplatesContext)
{
    CUiSeam::QueueAction([](CSeamRequest& r) {
        CUiSeam::Click(r.pDialog, 1155);
        return IDCANCEL;
    });
    CNumberDlg dlg;
    dlg.DoModal();
    const CSeamRequest* help = CUiSeam::LastRequest(SeamKind::Help);
    ASSERT_NE(help, nullptr);
    // The help context is the template's id on top of 0x20000, here 131072 + 9001 = 140073.
    EXPECT_EQ(help->helpContext, 0x20000u + 9001u);
    EXPECT_EQ(help->helpCommand, HELP_CONTEXT);
}

TEST_F(DialogTest, MissingTemplateFailsTheDialog)
{
    // No template has this number, so DoModal fails before it asks the seam for anything, and no
    // action needs queueing.
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(CUiSeam::Requests().size(), 0u);
}

TEST_F(DialogTest, ModelessDialogComesUpAndGoes)
{
    CNumberDlg dlg;
    ASSERT_TRUE(dlg.Create(9001, nullptr));
    CString text;
    // Create itself loads the members into the controls, so the 3 is there without a call to
    // UpdateData.
    dlg.GetDlgItemText(1210, text);
    EXPECT_STREQ(text, "3");
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// Return without a shown default button sends the dialog's default id, as
// the platform's dialog manager does: the new-card wizard's OK is hidden,
// and Return there still answers it; a disabled default answers nothing.
TEST_F(DialogTest, ReturnWithoutAShownDefaultButtonSendsTheDefaultId)
{
    const CDialogTemplate hiddenOk{
        9002, "Hidden", 0, 0, 120, 60, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
        {
            {IDOK, CtlKind::PushButton, "OK", 10, 40, 50, 14, 0, WS_VISIBLE},
            {1301, CtlKind::PushButton, "&Other", 65, 40, 50, 14},
        }};
    // The template is a local registered by address, so it is unregistered before the function
    // ends.
    AfxRegisterDialogTemplate(&hiddenOk);
    class CHiddenOkDlg : public CDialog {
    public:
        // Mapping IDOK to a counter keeps the dialog open, so both key presses of a round can be
        // counted.
        CHiddenOkDlg() : CDialog(9002) { MapCommand(IDOK, &CHiddenOkDlg::Ok); }
        void Ok() { ++m_nOk; }
        int m_nOk = 0;
    };
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "OK disabled" : "OK hidden");
        CHiddenOkDlg dlg;
        ASSERT_TRUE(dlg.Create(9002, nullptr));
        // OK is hidden in both rounds; the second also disables it. Return and the keypad's Enter
        // then count 2 in the first round and 0 in the second.
        dlg.GetDlgItem(IDOK)->EnableWindow(!disabled);
        dlg.ShowWindow(SW_SHOW);
        QTest::keyClick(dlg.m_hWnd, Qt::Key_Return);
        QTest::keyClick(dlg.m_hWnd, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(dlg.m_nOk, disabled ? 0 : 2);
        dlg.DestroyWindow();
    }
    AfxUnregisterDialogTemplate(9002);
}

TEST(DataExchangeNumbers, ConversionsIgnoreTheLocale)
{
    long long v = 0;
    EXPECT_TRUE(AfxParseLong(" 42 ", v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(AfxParseLong("+7", v));
    EXPECT_EQ(v, 7);
    // Blanks are accepted around a number but not inside it, and an empty text is no number.
    EXPECT_FALSE(AfxParseLong("4 2", v));
    EXPECT_FALSE(AfxParseLong("", v));
    double d = 0;
    EXPECT_TRUE(AfxParseDouble("2.5", d));
    EXPECT_DOUBLE_EQ(d, 2.5);
    // The decimal sign is the point, whatever the system's settings say.
    EXPECT_FALSE(AfxParseDouble("2,5", d));
    EXPECT_STREQ(AfxFormatDouble(0.1), "0.1");
    EXPECT_STREQ(AfxFormatDouble(1.0 / 3, 6), "0.333333");
}
