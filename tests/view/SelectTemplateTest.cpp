// The template and paper dialog over a sign database and a Pelloway paper
// database written by the tests, and the new-project road through it.
#include "ViewTestSupport.h"

#include "CCardApp.h"
#include "CDC.h"
#include "CPaperStyle1.h"
#include "CSelectTemplateDlg.h"
#include "CSignProject.h"
#include "CTShirtProject.h"
#include "CStationeryProject.h"
#include "CText.h"
#include "CUiSeam.h"
#include "CardLibrary.h"
#include "ProcessValues.h"
#include "ProjectTypeTable.h"
#include "ScopedSettings.h"

#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// SetUp fills this from the project type table, so that the styles of WritePelloway land in the
// category the dialog lists for a sign.
int g_signCategory = 4;

// Points the program folder at a scratch folder, so the databases are written and read there. The
// tests write them through the view's own arrays, then let the dialog load them from disk.
class SelectTemplateFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Kept so that TearDown can put the global folder back. It must be read before
        // SetProgramDir changes it.
        m_program = g_strProgramDir;
        SetProgramDir(ScratchPath("Program"));
        QDir().mkpath(AfxWinPathToLinux(g_strProgramDir));
        CUiSeam::Reset();
        AfxResetMessageBoxLog();
        GetProjectTypeInt(RUNTIME_CLASS(CSignProject), kProjectCategory, &g_signCategory);
    }
    void TearDown() override
    {
        // The templates and styles belong to the view, so they are freed while it still exists,
        // before the base class's TearDown.
        m_view->FreeTemplates();
        m_view->FreePaperStyles();
        SetPersonalInfoRunner(nullptr);
        g_strProgramDir = m_program;
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    CString SignPath() { return g_strProgramDir + "\\Sign.tpl"; }
    // Sign designs (or of another class, in its database) of those names,
    // each with a text bound to "YourName".
    void WriteSigns(const std::vector<std::string>& names, CRuntimeClass* pClass = RUNTIME_CLASS(CSignProject),
                    const char* database = "Sign.tpl")
    {
        // Designs left from an earlier load would otherwise stay in the array. The save works from
        // the view's array, which is emptied again at the end so that a test starts with nothing
        // loaded.
        m_view->FreeTemplates();
        int i = 0;
        for (const std::string& name : names) {
            CProject* sign = m_view->CreateNewProject(pClass);
            sign->SetName(name.c_str());
            auto* text = new CText;
            text->SetFrameRect(CDoubleRect(1, 1, 3, 2));
            text->GetFieldInfo().m_strKey = "YourName";
            text->SetText("Name");
            sign->AddElement(text);
            m_view->m_arTemplates.SetAtGrow(i++, sign);
        }
        // The count is kept apart from the array, so filling the slots is not enough: it has to be
        // set before SaveTemplates.
        m_view->m_nTemplates = i;
        m_view->SaveTemplates(g_strProgramDir + "\\" + database);
        m_view->FreeTemplates();
    }
    static CPaperStyle1* Style(const char* name, int category, int pageIndex, double width, double height)
    {
        auto* style = new CPaperStyle1;
        style->m_strName = name;
        style->m_strPicturePath = ".\\backgrnd\\none.jpg";
        style->m_rcPage = CDoubleRect(0, 0, width, height);
        style->m_strDatabaseFile = "pelloway.sty";
        style->m_nCategory = category;
        style->m_nPageIndex = pageIndex;
        return style;
    }
    // Holiday;Red and Second of the sign's category at page index 0, one of
    // its page index 1 and one of another category in between.
    void WritePelloway()
    {
        // All four styles are loaded, at indexes 0 to 3, but only 0 and 3 suit a sign. "Second" is
        // therefore row 1 of the list and loaded style 3, which catches code that takes a row for
        // an index.
        m_view->FreePaperStyles();
        m_view->AppendPaperStyle(Style("Holiday;Red", g_signCategory, 0, 11, 8.5));
        m_view->AppendPaperStyle(Style("Back", g_signCategory, 1, 8.5, 11));
        m_view->AppendPaperStyle(Style("Card", 6, 0, 8.5, 11));
        m_view->AppendPaperStyle(Style("Second", g_signCategory, 0, 8.5, 11));
        m_view->SavePaperDatabase("pelloway.sty");
        m_view->FreePaperStyles();
    }
    // The dialog loads its lists when this button is first drawn. Calling DrawItem with a DC on a
    // small image sets that off without waiting for a real paint event.
    static void PaintSentinel(CSelectTemplateDlg* d)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        CDC dc;
        dc.AttachImage(&image);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.rcItem = CRect(0, 0, 40, 20);
        dis.pDC = &dc;
        d->m_btnSentinal.DrawItem(&dis);
        dc.DeleteDC();
    }
    static std::vector<std::string> Items(const CListBox& list)
    {
        std::vector<std::string> items;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            items.emplace_back(LPCSTR(text));
        }
        return items;
    }
    static CString PreviewStyleName(CSelectTemplateDlg* d)
    {
        // A missing preview or style gives "(none)", so a failed comparison shows it in words
        // instead of following a null pointer.
        return d->m_pPreview && d->m_pPreview->GetPaperStyle() ? d->m_pPreview->GetPaperStyle()->m_strName
                                                               : CString("(none)");
    }
    // Runs the dialog with the action once it is loaded.
    int Run(CSelectTemplateDlg& dialog, const std::function<int(CSelectTemplateDlg*)>& action)
    {
        // DoModal runs the queued action before it returns, so capturing the caller's action by
        // reference holds. The sentinel is painted first, so each action finds the lists loaded.
        CUiSeam::QueueAction(
            [&](CSeamRequest& r) {
                auto* d = static_cast<CSelectTemplateDlg*>(r.pDialog);
                PaintSentinel(d);
                return action(d);
            },
            SeamKind::Dialog);
        return dialog.DoModal();
    }

    CString m_program;
    // Puts back the settings that the dialog and the tests write, the paper source and the user's
    // name among them.
    ScopedSettings m_settings{{"Settings", "LastPaperSource"}, {"Debug", "DevOnly"}, {"Personal", "YourName"}};
};

TEST_F(SelectTemplateFixture, LoadsOnTheSentinelsFirstPaintWithThePellowayStyles)
{
    WriteSigns({"Sign A", "Sign B"});
    WritePelloway();
    // A source other than the one expected later, so that the change from 3 to 1 can be seen both
    // in the dialog and in the stored setting.
    WriteProfileInt("Settings", "LastPaperSource", 3);
    CSelectTemplateDlg dialog(RUNTIME_CLASS(CSignProject), kSelectTemplateDialog);
    // Queued directly and not through Run, which would paint the sentinel before the state ahead
    // of loading could be checked.
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* d = static_cast<CSelectTemplateDlg*>(r.pDialog);
            EXPECT_EQ(r.caption, CString("Select Template"));
            EXPECT_EQ(g_pSelectTemplateDlg, d);
            // Before the first paint: the waiting text and empty lists.
            EXPECT_TRUE(d->m_stLoading.IsWindowVisible());
            EXPECT_FALSE(d->m_btnPreview.IsWindowVisible());
            EXPECT_EQ(d->m_lstTemplates.GetCount(), 0);
            EXPECT_EQ(d->m_lstPaper.GetCount(), 0);
            EXPECT_EQ(d->m_nPaperSource, 3);
            PaintSentinel(d);
            EXPECT_FALSE(d->m_stLoading.IsWindowVisible());
            EXPECT_TRUE(d->m_btnPreview.IsWindowVisible());
            EXPECT_EQ(Items(d->m_lstTemplates), (std::vector<std::string>{"Sign A", "Sign B"}));
            EXPECT_EQ(d->m_lstTemplates.GetCurSel(), 0);
            // "Holiday;Red" is listed up to its ';'; other page indexes and
            // categories are left out.
            EXPECT_EQ(Items(d->m_lstPaper), (std::vector<std::string>{"Holiday", "Second"}));
            EXPECT_EQ(d->m_lstPaper.GetCurSel(), 0);
            // The list cuts the name at the ';', but the style in the preview keeps its full name.
            EXPECT_EQ(PreviewStyleName(d), CString("Holiday;Red"));
            EXPECT_EQ(d->m_strDatabaseFile, CString("pelloway.sty"));
            EXPECT_EQ(d->m_nPaperSource, 1);
            EXPECT_EQ(GetProfileInt("Settings", "LastPaperSource", 0), 1);
            // A second paint loads nothing again.
            PaintSentinel(d);
            EXPECT_EQ(d->m_lstTemplates.GetCount(), 2);
            // The second listed style is the fourth loaded one.
            d->m_lstPaper.SetCurSel(1);
            // SetCurSel sends no selection message, so the handler is called by hand, as a user's
            // choice would have it called.
            d->OnPaperSelChange();
            EXPECT_EQ(PreviewStyleName(d), CString("Second"));
            // This is the help button. Its request is looked up after the dialog has ended.
            CUiSeam::Click(d, 1155);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel leaves no result, and the dialog has released the designs and styles it loaded into
    // the view.
    EXPECT_EQ(dialog.m_pResult, nullptr);
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
    EXPECT_EQ(m_view->GetPaperStyleCount(), 0);
    const CSeamRequest* help = CUiSeam::LastRequest(SeamKind::Help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->helpContext, MapHelpContext(0x200B7));
}

TEST_F(SelectTemplateFixture, OkGivesACloneWithThePaperAndTheDetails)
{
    WriteSigns({"Sign A", "Sign B"});
    WritePelloway();
    WriteProfileString("Personal", "YourName", "Jo Bloggs");
    CSelectTemplateDlg dialog(RUNTIME_CLASS(CSignProject), kSelectTemplateDialog);
    EXPECT_EQ(Run(dialog,
                  [&](CSelectTemplateDlg* d) {
                      d->m_lstPaper.SetCurSel(1);
                      d->OnPaperSelChange();
                      d->m_lstTemplates.SetCurSel(1);
                      // The design is changed after the paper, which is the order that would lose
                      // the paper if a new preview went back to the first style.
                      d->OnTemplateSelChange();
                      // The style chosen stays when the design changes.
                      EXPECT_EQ(PreviewStyleName(d), CString("Second"));
                      CUiSeam::Click(d, IDOK);
                      return IDOK;
                  }),
              IDOK);
    ASSERT_NE(dialog.m_pResult, nullptr);
    EXPECT_EQ(dialog.m_pResult->GetName(), CString("Sign B"));
    EXPECT_EQ(dialog.m_pResult->GetPaperStyle()->m_strName, CString("Second"));
    CString key = "YourName";
    // The text bound to "YourName" was saved as "Name". Finding the stored personal name in it
    // shows that the details were filled into the result.
    CPageElement* name = dialog.m_pResult->FindElement(&FindByFieldKey, &key, TRUE);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), CString("Jo Bloggs"));
    // The view's designs are already gone while the result is still in use, so the result has to
    // be a copy of its own.
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
    EXPECT_EQ(m_view->GetPaperStyleCount(), 0);
    // After OK the result belongs to the caller.
    delete dialog.m_pResult;
}

TEST_F(SelectTemplateFixture, NewProjectOfTypeTakesTheDesignOrGoesBack)
{
    WriteSigns({"Sign A"});
    WritePelloway();
    CProject* before = m_view->GetProject();
    // Cancel: back, the card stays.
    CUiSeam::QueueAction([](CSeamRequest&) { return IDCANCEL; }, SeamKind::Dialog);
    // 2 means the user went back and the project is unchanged. 1, further down, means that a new
    // project was taken.
    EXPECT_EQ(m_view->NewProjectOfType(RUNTIME_CLASS(CSignProject)), 2);
    EXPECT_EQ(m_view->GetProject(), before);
    // The developer's template on OK.
    WriteProfileInt("Debug", "DevOnly", 1);
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            EXPECT_EQ(r.caption, CString("Dev Only: Select Template"));
            auto* d = static_cast<CSelectTemplateDlg*>(r.pDialog);
            PaintSentinel(d);
            // With DevOnly set to 1, the same call brings up the developer's form of the dialog,
            // known by its caption and by the delete button 1040.
            EXPECT_TRUE(d->GetDlgItem(1040)->IsWindowVisible());
            CUiSeam::Click(d, IDOK);
            return IDOK;
        },
        SeamKind::Dialog);
    // Queued before the call, since the question comes up inside NewProjectOfType when the card is
    // about to be replaced.
    AfxQueueMessageBoxAnswer(IDNO); // the card's save question
    EXPECT_EQ(m_view->NewProjectOfType(RUNTIME_CLASS(CSignProject)), 1);
    ASSERT_NE(m_view->GetProject(), nullptr);
    EXPECT_TRUE(m_view->GetProject()->IsKindOf(RUNTIME_CLASS(CSignProject)));
    EXPECT_EQ(m_view->GetProject()->GetName(), CString("Sign A"));
    // Nothing was chosen in the lists, so OK takes the first design with the first paper listed.
    EXPECT_EQ(m_view->GetProject()->GetPaperStyle()->m_strName, CString("Holiday;Red"));
    EXPECT_EQ(m_view->GetTemplateCount(), 0);
}

// The start-up wizard's T-shirt modes: 12 opens a saved T-shirt, 13 makes a
// new one from its designs; either way the view is given a T-shirt's
// untitled name first. Any mode but 0, 12 and 13 answers -1 and shows nothing.
TEST_F(SelectTemplateFixture, TheStartUpWizardsTShirtModes)
{
    CProject* before = m_view->GetProject();
    CUiSeam::Reset();
    // These include the neighbours of the valid modes 12 and 13, where a wrong range check would
    // show.
    for (int mode : {-1, 1, 11, 14, 100})
        EXPECT_EQ(m_view->RunStartupWizard(mode), -1) << mode;
    EXPECT_TRUE(CUiSeam::Requests().empty()) << "no dialog for an unknown mode";
    EXPECT_EQ(m_view->GetProject(), before);

    // 12: the open dialog of T-shirts; Cancel keeps the card.
    CUiSeam::QueueAction([](CSeamRequest&) { return IDCANCEL; }, SeamKind::Dialog);
    EXPECT_EQ(m_view->RunStartupWizard(12), 2);
    ASSERT_NE(CUiSeam::LastRequest(SeamKind::Dialog), nullptr);
    EXPECT_EQ(CUiSeam::LastRequest(SeamKind::Dialog)->caption, CString("Open T-Shirt Project"));
    EXPECT_EQ(m_view->GetProject(), before);
    EXPECT_EQ(m_view->m_fnCurrentFile.GetFileName(), CString("Untitled.tsh"));

    // 13: the T-shirt designs; Cancel goes back, OK takes the design.
    WriteSigns({"Shirt A"}, RUNTIME_CLASS(CTShirtProject), "Shirts.tpl");
    // Mode 12 already left "Untitled.tsh" behind. Another name is set here, so that finding it
    // again proves that mode 13 sets it too.
    m_view->m_fnCurrentFile = CFilename("C:\\elsewhere\\card.crd");
    CUiSeam::QueueAction([](CSeamRequest&) { return IDCANCEL; }, SeamKind::Dialog);
    EXPECT_EQ(m_view->RunStartupWizard(13), 2);
    EXPECT_EQ(m_view->GetProject(), before);
    EXPECT_EQ(m_view->m_fnCurrentFile.GetFileName(), CString("Untitled.tsh"));
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* d = static_cast<CSelectTemplateDlg*>(r.pDialog);
            PaintSentinel(d);
            CUiSeam::Click(d, IDOK);
            return IDOK;
        },
        SeamKind::Dialog);
    AfxQueueMessageBoxAnswer(IDNO); // the card's save question
    // Moves the zoom away from fitting the page, so that the last check shows the mode was set on
    // the way to the new project and was not there before.
    m_view->OnZoom150();
    EXPECT_EQ(m_view->RunStartupWizard(13), 1);
    ASSERT_NE(m_view->GetProject(), nullptr);
    EXPECT_TRUE(m_view->GetProject()->IsKindOf(RUNTIME_CLASS(CTShirtProject)));
    EXPECT_EQ(m_view->GetProject()->GetName(), CString("Shirt A"));
    EXPECT_EQ(m_view->m_nZoomMode, kZoomFitTo) << "finished as a new project";
}

TEST_F(SelectTemplateFixture, DeleteKeepsOneDesignAndSavesTheDesignsAsLoaded)
{
    WriteSigns({"Sign A", "Sign B", "Sign C"});
    WritePelloway();
    CSelectTemplateDlg dialog(RUNTIME_CLASS(CSignProject), kDevSelectTemplateDialog);
    Run(dialog, [&](CSelectTemplateDlg* d) {
        // Deleting the last design selects the new last one.
        d->m_lstTemplates.SetCurSel(2);
        d->OnTemplateSelChange();
        AfxResetMessageBoxLog();
        AfxQueueMessageBoxAnswer(IDOK);
        CUiSeam::Click(d, 1040);
        EXPECT_EQ(AfxGetMessageBoxLog().at(0).text, CString("Are you sure you want to delete template Sign C?"));
        EXPECT_EQ(Items(d->m_lstTemplates), (std::vector<std::string>{"Sign A", "Sign B"}));
        EXPECT_EQ(d->m_lstTemplates.GetCurSel(), 1);
        EXPECT_EQ(d->m_pPreview->GetName(), CString("Sign B"));
        // Cancel in the question keeps the design.
        AfxQueueMessageBoxAnswer(IDCANCEL);
        // The queued IDCANCEL answers the question, so the list keeps both designs. The next click
        // is confirmed and removes "Sign B", leaving one.
        CUiSeam::Click(d, 1040);
        EXPECT_EQ(d->m_lstTemplates.GetCount(), 2);
        AfxQueueMessageBoxAnswer(IDOK);
        CUiSeam::Click(d, 1040);
        // One design left: refused with 5004.
        AfxResetMessageBoxLog();
        CUiSeam::Click(d, 1040);
        // The refusal is the first entry in the freshly emptied log, so the question whether to
        // delete is not asked for the last design.
        EXPECT_EQ(AfxGetMessageBoxLog().at(0).text, CString("Cannot delete this template."));
        EXPECT_EQ(d->m_lstTemplates.GetCount(), 1);
        return IDCANCEL;
    });
    // The database holds the design left, without the previewed paper.
    m_view->LoadTemplatesFor(RUNTIME_CLASS(CSignProject));
    // Read back from disk, so this checks what the deletions saved and not what was left in
    // memory.
    ASSERT_EQ(m_view->GetTemplateCount(), 1);
    EXPECT_EQ(m_view->GetTemplate(0)->GetName(), CString("Sign A"));
    // The preview puts the selected paper on the design it shows. That paper must not find its way
    // into the saved design.
    EXPECT_NE(m_view->GetTemplate(0)->GetPaperStyle()->m_strName, CString("Holiday;Red"));
}

TEST_F(SelectTemplateFixture, PreviewRectanglesFollowTheDesignsShape)
{
    WriteSigns({"Sign A"});
    WritePelloway();
    struct Case {
        const char* what;
        double width, height;
    };
    const Case cases[] = {{"landscape", 11, 8.5}, {"portrait", 8.5, 11}, {"square", 5, 5}};
    CSelectTemplateDlg dialog(RUNTIME_CLASS(CSignProject), kSelectTemplateDialog);
    Run(dialog, [&](CSelectTemplateDlg* d) {
        CRect group;
        // GetWindowRect gives screen coordinates. All the rectangles are brought into the dialog's
        // own, so that they can be compared.
        d->m_grpPreview.GetWindowRect(&group);
        d->ScreenToClient(&group);
        CRect list;
        d->m_lstTemplates.GetWindowRect(&list);
        d->ScreenToClient(&list);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CProject shape;
            shape.SetFrameRect(CDoubleRect(0, 0, c.width, c.height));
            d->m_btnPreview.SetElement(&shape);
            d->LayoutPreview();
            CRect box;
            d->m_btnPreview.GetWindowRect(&box);
            d->ScreenToClient(&box);
            // The longer side is bound to 90 % of the group box. Landscape has a = 11 / 8.5 =
            // 1.294 and is bound by width, portrait has 0.773 and is bound by height. A square,
            // with a = 1, counts as bound by width.
            const double a = c.width / c.height;
            if (a >= 1)
                EXPECT_NEAR(box.Width(), 0.9 * group.Width(), 1.0);
            else
                EXPECT_NEAR(box.Height(), 0.9 * group.Height(), 1.0);
            EXPECT_NEAR(double(box.Width()) / box.Height(), a, 0.02);
            // Left plus right is twice the centre, so a tolerance of 2 allows the centre to be one
            // pixel off.
            EXPECT_NEAR(box.left + box.right, group.left + group.right, 2);
            // Only a shape wider than it is high lines up with the top of the list. The square is
            // centred in the group like the portrait one, hence > here and >= above.
            if (a > 1)
                EXPECT_EQ(box.top, list.top);
            else
                EXPECT_NEAR(box.top + box.bottom, group.top + group.bottom, 2);
            const CSize ppi = m_view->GetPixelsPerInch();
            // The zoom is the smaller of the two that would fill the box by width and by height,
            // so the whole design fits even when rounding to pixels makes them differ slightly.
            EXPECT_NEAR(m_view->GetZoomFactor(),
                        std::min(double(box.Width()) / ppi.cx / c.width, double(box.Height()) / ppi.cy / c.height),
                        1e-9);
        }
        // The button was last given the address of a local of the loop, so it is cleared before
        // the dialog goes on.
        d->m_btnPreview.SetElement(nullptr);
        return IDCANCEL;
    });
}

// Counts the calls of AnswerPersonalInfo, which is a plain function and cannot capture a local of
// the test.
int g_personalRuns = 0;
// Stands in for the personal details dialog: it stores a much longer name, as a user might, and
// answers OK.
int AnswerPersonalInfo(const CString& section)
{
    ++g_personalRuns;
    EXPECT_EQ(section, CString("Personal"));
    WriteProfileString("Personal", "YourName", "Alexandra Worthington-Smythe");
    return IDOK;
}

TEST_F(SelectTemplateFixture, PersonalizeRefitsTheDesign)
{
    WriteSigns({"Sign A"});
    WritePelloway();
    WriteProfileString("Personal", "YourName", "Al");
    SetPersonalInfoRunner(&AnswerPersonalInfo);
    g_personalRuns = 0;
    CSelectTemplateDlg dialog(RUNTIME_CLASS(CSignProject), kSelectTemplateDialog);
    Run(dialog, [&](CSelectTemplateDlg* d) {
        CString key = "YourName";
        // The same pointer is read again after Personalize, so the test also expects the previewed
        // element to be updated in place and not replaced.
        CPageElement* name = d->m_pPreview->FindElement(&FindByFieldKey, &key, TRUE);
        EXPECT_EQ(name->GetText(), CString("Al"));
        CUiSeam::Click(d, 1042);
        EXPECT_EQ(g_personalRuns, 1);
        EXPECT_EQ(name->GetText(), CString("Alexandra Worthington-Smythe"));
        return IDCANCEL;
    });
}

TEST_F(SelectTemplateFixture, ThePaintOfTheSentinelsWidgetLoads)
{
    WriteSigns({"Sign A"});
    WritePelloway();
    CSelectTemplateDlg dialog(RUNTIME_CLASS(CSignProject), kSelectTemplateDialog);
    // Run is not used because it calls DrawItem itself. Here the loading must come from the
    // widget's own painting.
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* d = static_cast<CSelectTemplateDlg*>(r.pDialog);
            EXPECT_EQ(d->m_lstTemplates.GetCount(), 0);
            EXPECT_TRUE(d->m_btnSentinal.IsWindowVisible());
            EXPECT_TRUE(d->IsWindowVisible());
            // The button paints as it would on the screen.
            d->m_btnSentinal.m_hWnd->grab();
            EXPECT_EQ(d->m_lstTemplates.GetCount(), 1);
            EXPECT_FALSE(d->m_stLoading.IsWindowVisible());
            return IDCANCEL;
        },
        SeamKind::Dialog);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(SelectTemplateFixture, AnEmptyDatabaseRefusesOk)
{
    WriteSigns({});
    WritePelloway();
    CSelectTemplateDlg dialog(RUNTIME_CLASS(CSignProject), kSelectTemplateDialog);
    Run(dialog, [&](CSelectTemplateDlg* d) {
        EXPECT_EQ(d->m_lstTemplates.GetCount(), 0);
        EXPECT_EQ(d->m_pPreview, nullptr);
        // With no design there is nothing to copy, so OK leaves the result null. The Cancel after
        // it is what closes the dialog.
        CUiSeam::Click(d, IDOK);
        EXPECT_EQ(d->m_pResult, nullptr);
        CUiSeam::Click(d, IDCANCEL);
        return IDCANCEL;
    });
    EXPECT_EQ(dialog.m_pResult, nullptr);
    EXPECT_EQ(m_view->GetPaperStyleCount(), 0);
}

TEST_F(SelectTemplateFixture, AddRefusesAMissingPictureAndGivesAStationerySetFourStyles)
{
    WritePelloway();
    // The artwork folder is global and the fixture does not restore it, so the test keeps the old
    // one and puts it back at the end.
    const CString art = g_strArtworkDir;
    g_strArtworkDir = ScratchPath("Art");
    // The bytes are no image, yet the paper is accepted below, so adding it asks for a file that
    // is there and not for one that can be decoded.
    WriteRawFile(g_strArtworkDir + "\\backgrnd\\sky.jpg", "not really a picture");
    CSelectTemplateDlg dialog(RUNTIME_CLASS(CStationeryProject), kDevSelectTemplateDialog);
    Run(dialog, [&](CSelectTemplateDlg* d) {
        const int before = m_view->GetPaperStyleCount();
        AfxResetMessageBoxLog();
        // First a picture that is not there, then one in the artwork folder.
        CUiSeam::QueueAction(
            [](CSeamRequest& r) {
                CUiSeam::Type(r.pDialog, 1025, ".\\backgrnd\\missing.jpg");
                CUiSeam::Type(r.pDialog, 1040, "Sky");
                return IDOK;
            },
            SeamKind::Dialog);
        // One click on Add uses both actions: after the refusal the paper dialog comes up again.
        // Only the path is typed this time, and the name "Sky" is expected to have stayed from the
        // first try.
        CUiSeam::QueueAction(
            [](CSeamRequest& r) {
                CUiSeam::Type(r.pDialog, 1025, ".\\backgrnd\\sky.jpg");
                return IDOK;
            },
            SeamKind::Dialog);
        CUiSeam::Click(d, 1039);
        EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
        EXPECT_EQ(AfxGetMessageBoxLog().at(0).text, CString("Could not open paper file: .\\backgrnd\\missing.jpg."));
        // One entry in the paper dialog adds four styles for stationery, all with the same name
        // and database.
        EXPECT_EQ(m_view->GetPaperStyleCount(), before + 4);
        for (int i = before; i < before + 4; ++i) {
            EXPECT_EQ(m_view->GetLoadedPaperStyle(i)->m_strName, CString("Sky"));
            EXPECT_EQ(m_view->GetLoadedPaperStyle(i)->m_strDatabaseFile, CString("pelloway.sty"));
        }
        EXPECT_EQ(d->m_lstPaper.GetCurSel(), d->m_lstPaper.GetCount() - 1);
        // Cancel in the paper dialog adds nothing.
        CUiSeam::QueueAction([](CSeamRequest&) { return IDCANCEL; }, SeamKind::Dialog);
        CUiSeam::Click(d, 1039);
        EXPECT_EQ(m_view->GetPaperStyleCount(), before + 4);
        return IDCANCEL;
    });
    // The database was saved with the new styles.
    m_view->LoadPaperStyles("pelloway.sty");
    // The 4 styles from WritePelloway and the 4 just added. Cancel added none.
    EXPECT_EQ(m_view->GetPaperStyleCount(), 8);
    g_strArtworkDir = art;
}

// A real click on a control, or on a row of a list box, of a shown dialog.
void ClickControl(CWnd* dialog, UINT id) { QTest::mouseClick(dialog->GetDlgItem(int(id))->m_hWnd, Qt::LeftButton); }
// Returns void because the ASSERT macros leave the function with a plain return.
void ClickRow(CWnd* dialog, UINT id, int row)
{
    auto* list = qobject_cast<QListWidget*>(dialog->GetDlgItem(int(id))->m_hWnd);
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->count());
    // visualItemRect is given in the coordinates of the list's viewport, so the click has to go to
    // the viewport and not to the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The previewed design's name fits the user's name as the editor fits it at
// 100 %: when the dialog loads, after Personalize and after another paper,
// each of which previews the design at a zoom of its own. The centred name
// keeps its centre and its top.
TEST_F(SelectTemplateFixture, TheNameRefitsToTheDetailsAsAtFullSize)
{
    WritePelloway();
    m_view->FreeTemplates();
    CProject* sign = m_view->CreateNewProject(RUNTIME_CLASS(CSignProject));
    sign->SetName("Sign A");
    auto* text = new CText;
    // 2 wide at x = 3, the text has its centre at 3 + 2 / 2 = 4 and its top at 2. These are the
    // values that expectFitted looks for after each refit.
    text->SetFrameRect(CDoubleRect(0, 0, 2, 1));
    text->SetPosition(CDoublePoint(3, 2));
    text->SetAlignment(0, 2);
    text->SetFontHeight(36);
    text->GetFieldInfo().m_strKey = "YourName";
    text->SetText("Name");
    sign->AddElement(text);
    // The width each name needs, measured on a copy in the view at 100 %.
    auto widthAtFullSize = [&](const char* name) {
        // Measured on a clone, so that the design saved later keeps its original text and frame.
        std::unique_ptr<CProject> copy(static_cast<CProject*>(sign->Clone()));
        CString key = "YourName";
        CPageElement* t = copy->FindElement(&FindByFieldKey, &key, TRUE);
        const double zoom = m_view->GetZoomFactor();
        // The fitted width depends on the view's zoom, so it is set to 1.0 for the measurement and
        // put back afterwards.
        m_view->SetZoomFactor(1.0);
        t->SetText(name);
        t->AdjustToContent(TRUE);
        m_view->SetZoomFactor(zoom);
        return t->GetFrameRect().Width();
    };
    const char* longName = "Alexandra Worthington";
    // Both widths are taken before the design is handed to the view's array, because FreeTemplates
    // below ends the use of sign.
    const double shortWidth = widthAtFullSize("Al");
    const double longWidth = widthAtFullSize(longName);
    // Makes sure the two names need clearly different widths. Otherwise a name that was not
    // refitted could pass.
    ASSERT_GT(longWidth, 3 * shortWidth);
    m_view->m_arTemplates.SetAtGrow(0, sign);
    m_view->m_nTemplates = 1;
    m_view->SaveTemplates(SignPath());
    m_view->FreeTemplates();
    WriteProfileString("Personal", "YourName", "Al");

    CSelectTemplateDlg dialog(RUNTIME_CLASS(CSignProject), kSelectTemplateDialog);
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* d = static_cast<CSelectTemplateDlg*>(r.pDialog);
            d->m_btnSentinal.m_hWnd->grab();
            CString key = "YourName";
            auto expectFitted = [&](const char* when, const char* name, double width) {
                SCOPED_TRACE(when);
                // Looked up anew on each call, because a change of design or paper may give the
                // preview other elements.
                CPageElement* shown = d->m_pPreview->FindElement(&FindByFieldKey, &key, TRUE);
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->GetText(), CString(name));
                EXPECT_NEAR(shown->GetFrameRect().Width(), width, 1e-9);
                // Position plus half the width is the centre, so a longer name must grow equally
                // to both sides and not just to the right.
                EXPECT_NEAR(shown->GetPosition().x + shown->GetFrameRect().Width() / 2, 4.0, 1e-9);
                EXPECT_EQ(shown->GetPosition().y, 2.0);
            };
            expectFitted("loaded", "Al", shortWidth);
            CUiSeam::QueueAction(
                [&](CSeamRequest& details) {
                    QWidget* edit = details.pDialog->GetDlgItem(1036)->m_hWnd;
                    // Ctrl+A selects the old name, so the keys typed next replace it instead of
                    // adding to it.
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(edit, longName);
                    ClickControl(details.pDialog, IDOK);
                    return IDOK;
                },
                SeamKind::Dialog);
            ClickControl(d, 1042);
            expectFitted("personalized", longName, longWidth);
            const double zoom = m_view->GetZoomFactor();
            ClickRow(d, 1041, 1);
            EXPECT_EQ(PreviewStyleName(d), CString("Second"));
            // The first paper is 11 by 8.5 and the second 8.5 by 11. The zoom must really change,
            // or the next check would not show that the fitted width is independent of it.
            EXPECT_NE(m_view->GetZoomFactor(), zoom) << "the portrait paper is previewed at another zoom";
            expectFitted("on the second paper", longName, longWidth);
            return IDCANCEL;
        },
        SeamKind::Dialog);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // No action is left over, so the personal details dialog was really shown and answered.
    EXPECT_EQ(CUiSeam::Pending(), 0);
}

} // namespace
