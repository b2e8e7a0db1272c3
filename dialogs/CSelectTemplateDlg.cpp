/*
 * Runs a dialog that previews a design of one project type on a chosen paper and hands a copy
 * back. Painting the sentinel button calls LoadLists, which loads the designs and then the papers
 * through the global view services. From then on a change of design goes through PreviewTemplate
 * and a change of paper through ApplyPaperStyle, and both work on m_pPreview, a clone owned by the
 * dialog. The preview button only points into that clone, so it must let go before the clone is
 * deleted. OnOK clones the preview into m_pResult before the loaded lists are freed.
 */
#include "CSelectTemplateDlg.h"

#include "CPersonalInfoDlg.h"

#include "CAddPaperStyleDlg.h"
#include "CBusinessCardProject.h"
#include "CDataExchange.h"
#include "CDoublePoint.h"
#include "CEnvelopeProject.h"
#include "CGreetingCardProject.h"
#include "CLetterProject.h"
#include "CGreetEnvelopeBackProject.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CPanel1Project.h"
#include "CPanel23Project.h"
#include "CPanel4Project.h"
#include "CPageView.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "CStationeryProject.h"
#include "CViewServices.h"
#include "CWinApp.h"
#include "DefaultPaperStyles.h"
#include "DrawUtil.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ProjectTypeTable.h"
#include "StringTable.h"
#include "WinSys.h"
#include "WinUser.h"

#include <vector>

CSelectTemplateDlg* g_pSelectTemplateDlg = nullptr;

namespace {

// The button face as it was when the program started.
const COLORREF g_crSentinalFace = GetSysColor(COLOR_BTNFACE);

// The user's details, in the personal information dialog.
int DefaultPersonalInfoRunner(const CString& section)
{
    CPersonalInfoDlg dialog(section, nullptr);
    return dialog.DoModal();
}
PersonalInfoRunner g_personalInfoRunner = &DefaultPersonalInfoRunner;

// The text is used as a Format string by some callers, so a string resource must take the same
// arguments in the same order as its fallback.
CString FormatString(UINT nID, const char* fallback)
{
    const char* text = AfxFindStringResource(nID);
    return text ? CString(text) : CString(fallback);
}

// The picture path as a file name: a name that starts with "." lies in the
// artwork folder.
CString PicturePathOnDisk(const CString& path)
{
    // Mid(1) drops only the dot, so ".\cards\a.bmp" becomes the artwork path followed by
    // "\cards\a.bmp". Without a page view the path comes back unchanged.
    if (!path.IsEmpty() && path[0] == '.' && g_pPageView != nullptr)
        return g_pPageView->GetArtworkPath() + path.Mid(1);
    return path;
}

} // namespace

// Passing null brings the default dialog back, so the stored pointer is never null and
// RunPersonalInfoDialog can call it unchecked. The previous runner is returned so that a caller
// can put it back later.
PersonalInfoRunner SetPersonalInfoRunner(PersonalInfoRunner runner)
{
    PersonalInfoRunner previous = g_personalInfoRunner;
    g_personalInfoRunner = runner ? runner : &DefaultPersonalInfoRunner;
    return previous;
}

int RunPersonalInfoDialog(const CString& section) { return g_personalInfoRunner(section); }

void CSentinalButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS != nullptr && lpDIS->pDC != nullptr)
        DrawFilledBox(lpDIS->pDC, lpDIS->rcItem, g_crSentinalFace, g_crSentinalFace, 0, 1);
    // This is reached on every paint of the button; m_bLoaded in LoadLists turns the later calls
    // into no-ops.
    if (g_pSelectTemplateDlg != nullptr)
        g_pSelectTemplateDlg->LoadLists();
}

CSelectTemplateDlg::CSelectTemplateDlg(const CRuntimeClass* pClass, UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pClass(pClass)
{
    MapControl(LBN_SELCHANGE, 1025, &CSelectTemplateDlg::OnTemplateSelChange);
    MapControl(LBN_SELCHANGE, 1041, &CSelectTemplateDlg::OnPaperSelChange);
    MapCommand(1042, &CSelectTemplateDlg::OnPersonalize);
    MapCommand(1039, &CSelectTemplateDlg::OnAddPaperStyle);
    MapCommand(1040, &CSelectTemplateDlg::OnDeleteTemplate);
    MapCommand(1019, &CSelectTemplateDlg::OnPellowaySource);
    // These controls get a handler that does nothing. 1014 is also where the paper source radio
    // group starts in DoDataExchange.
    for (UINT id : {1014u, 1016u, 1017u, 1004u, 1026u, 1028u, 1029u})
        MapCommand(id, &CSelectTemplateDlg::OnNothing);
    MapCommand(1155, &CSelectTemplateDlg::OnHelpButton);
}

// m_pResult is not deleted here, because after OK it belongs to the caller.
CSelectTemplateDlg::~CSelectTemplateDlg()
{
    // The button points at a page of the preview, so it is detached before that design is deleted.
    m_btnPreview.SetElement(nullptr);
    delete m_pPreview;
    if (g_pSelectTemplateDlg == this)
        g_pSelectTemplateDlg = nullptr;
}

int CSelectTemplateDlg::TypeInt(int column) const
{
    // Starting at 0 gives a defined answer even when the lookup writes nothing.
    int value = 0;
    GetProjectTypeInt(m_pClass, column, &value);
    return value;
}

void CSelectTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1042, m_btnPersonalize);
    DDX_Control(pDX, 1157, m_stLoading);
    DDX_Control(pDX, 1156, m_btnSentinal);
    DDX_Control(pDX, 1018, m_grpPreview);
    DDX_Control(pDX, 1041, m_lstPaper);
    DDX_Control(pDX, 1027, m_btnPreview);
    DDX_Control(pDX, 1025, m_lstTemplates);
    // The index and radio transfers work in both directions: OnOK relies on reading m_nTemplate
    // back from the list, and LoadLists on writing it.
    DDX_LBIndex(pDX, 1025, m_nTemplate);
    DDX_Radio(pDX, 1014, m_nPaperSource);
}

BOOL CSelectTemplateDlg::OnInitDialog()
{
    // Set before the window can paint, since the sentinel button finds the dialog through this
    // pointer.
    g_pSelectTemplateDlg = this;
    // Read before the base call, whose initial data transfer puts the value into the radio
    // buttons. LoadLists later replaces it with 1.
    m_nPaperSource = GetProfileInt("Settings", "LastPaperSource", 0);
    CDialog::OnInitDialog();
    return TRUE;
}

void CSelectTemplateDlg::FillTemplateList()
{
    // Resetting the list also drops its selection, so callers have to select a row again. Rows are
    // added in the order of the services' designs, which lets a row number serve as a design
    // index.
    m_lstTemplates.ResetContent();
    CViewServices* services = GetViewServices();
    const int count = services ? services->GetTemplateCount() : 0;
    for (int i = 0; i < count; ++i)
        m_lstTemplates.AddString(services->GetTemplate(i)->GetName());
}

// Refreshes the design itself and, when it has several pages, each page in turn. Pages are reached
// by making them current, so the design is left on page 0 whatever page it was on before.
void CSelectTemplateDlg::RefreshPersonalFields(CProject* pDesign)
{
    if (pDesign == nullptr)
        return;
    pDesign->RefreshFieldText("Personal");
    if (!pDesign->IsMultiPage())
        return;
    for (int i = 0; i < pDesign->GetPageCount(); ++i) {
        pDesign->GoToPage(i);
        if (CProject* page = pDesign->GetCurrentPage())
            page->RefreshFieldText("Personal");
    }
    pDesign->GoToPage(0);
}

// Replaces the preview with a fresh clone, so that papers and personal details never alter the
// loaded design, which OnDeleteTemplate saves back. If there is no design at the index, the dialog
// ends up with no preview and m_nPreviewIndex at -1.
void CSelectTemplateDlg::PreviewTemplate(int nIndex)
{
    CViewServices* services = GetViewServices();
    CProject* design = services ? services->GetTemplate(nIndex) : nullptr;
    // Detach first: the button would otherwise hold a pointer into the deleted design.
    m_btnPreview.SetElement(nullptr);
    delete m_pPreview;
    m_pPreview = nullptr;
    m_nPreviewIndex = -1;
    if (design == nullptr)
        return;
    m_pPreview = static_cast<CProject*>(design->Clone());
    m_nPreviewIndex = nIndex;
    RefreshPersonalFields(m_pPreview);
    m_btnPreview.SetElement(m_pPreview->GetCurrentPage());
}

void CSelectTemplateDlg::LoadLists()
{
    if (m_bLoaded)
        return;
    // Set before the work starts, so that a repaint of the sentinel button during loading can't
    // start it again.
    m_bLoaded = TRUE;
    CViewServices* services = GetViewServices();
    if (services == nullptr)
        return;
    services->FreeTemplates();
    // The path is kept because OnDeleteTemplate saves the remaining designs to it.
    m_strTemplatePath = services->LoadTemplatesOfType(m_pClass);
    FillTemplateList();
    m_nTemplate = 0;
    m_lstTemplates.SetCurSel(m_lstTemplates.GetCount() > 0 ? 0 : -1);
    // The preview must exist before OnPellowaySource runs, because ApplyPaperStyle does nothing
    // without one.
    PreviewTemplate(0);
    m_stLoading.ShowWindow(SW_HIDE);
    m_btnPreview.ShowWindow(SW_SHOW);
    m_nPaperSource = 1;
    OnPellowaySource();
    // With no designs the index becomes -1, so the transfer below selects no row.
    if (m_lstTemplates.GetCount() == 0)
        m_nTemplate = -1;
    UpdateData(FALSE);
}

// Selects paper source 1, remembers it in the settings, and reloads the paper database from that
// source's file. The first listed style is applied at once; if there is none, FillPaperList
// returns null and ApplyPaperStyle ignores it.
void CSelectTemplateDlg::OnPellowaySource()
{
    m_nPaperSource = 1;
    WriteProfileInt("Settings", "LastPaperSource", 1);
    CViewServices* services = GetViewServices();
    if (services == nullptr)
        return;
    services->FreePaperDatabase();
    m_strDatabaseFile = GetPaperSupplierFile(1);
    services->LoadPaperDatabase(m_strDatabaseFile);
    ApplyPaperStyle(FillPaperList(0, TypeInt(kProjectCategory), TypeInt(kProjectPageIndex)));
}

// Turns a row of the paper list into a loaded style by counting only styles that pass the filter.
// With categories 2, 3, 2, all at page index 0, and a project category of 2, row 1 is the third
// style. The filter must match the one in FillPaperList, or rows and styles drift apart.
CPaperStyle1* CSelectTemplateDlg::ListedPaperStyle(int nPosition) const
{
    CViewServices* services = GetViewServices();
    if (services == nullptr || nPosition < 0)
        return nullptr;
    const int category = TypeInt(kProjectCategory);
    int listed = 0;
    for (int i = 0; i < services->GetPaperStyleCount(); ++i) {
        CPaperStyle1* style = services->GetLoadedPaperStyle(i);
        if (style == nullptr || style->m_nCategory != category || style->m_nPageIndex != 0)
            continue;
        if (listed++ == nPosition)
            return style;
    }
    return nullptr;
}

CPaperStyle1* CSelectTemplateDlg::FillPaperList(int nSelect, int nCategory, int /*nPageIndex*/)
{
    m_lstPaper.ResetContent();
    CViewServices* services = GetViewServices();
    if (services == nullptr)
        return nullptr;
    for (int i = 0; i < services->GetPaperStyleCount(); ++i) {
        const CPaperStyle1* style = services->GetLoadedPaperStyle(i);
        if (style == nullptr || style->m_nCategory != nCategory || style->m_nPageIndex != 0)
            continue;
        // Only the part before the first semicolon is shown: "Blue;A4" is listed as "Blue".
        const int semicolon = style->m_strName.Find(';');
        m_lstPaper.AddString(semicolon >= 0 ? style->m_strName.Left(semicolon) : style->m_strName);
    }
    if (nSelect == -1)
        return nullptr;
    m_lstPaper.SetCurSel(nSelect);
    return ListedPaperStyle(nSelect);
}

void CSelectTemplateDlg::ApplyPaperStyle(const CPaperStyle1* pStyle)
{
    if (pStyle == nullptr || m_pPreview == nullptr)
        return;
    // Follows the applied style, so that a style added later goes into the same database file.
    m_strDatabaseFile = pStyle->m_strDatabaseFile;
    m_pPreview->ApplyPaperStyle(pStyle);
    // The current page is fetched again after the style is applied, and LayoutPreview takes its
    // proportions from this element.
    m_btnPreview.SetElement(m_pPreview->GetCurrentPage());
    LayoutPreview();
    m_pPreview->AdjustToContent(FALSE);
    m_btnPreview.Invalidate();
}

// Sizes the button to the page's proportions within the group box and sets the view's zoom to
// match. A frame 4 by 2 in a group of 200 by 150 pixels has a ratio of 2, so the box is 180 by 90;
// at 96 pixels per inch the zoom is 180 / 96 / 4, about 0.47.
void CSelectTemplateDlg::LayoutPreview()
{
    CPageElement* element = m_btnPreview.GetElement();
    if (element == nullptr || g_pPageView == nullptr || !m_grpPreview.m_hWnd)
        return;
    CRect group;
    m_grpPreview.GetWindowRect(&group);
    const CDoubleRect f = element->GetFrameRect();
    // Keeps the ratio and the zoom divisions below from dividing by zero.
    if (f.Width() <= 0 || f.Height() <= 0)
        return;
    const double a = f.Width() / f.Height();
    double w = 0;
    double h = 0;
    if (a >= 1) {
        w = 0.9 * group.Width();
        h = w / a;
    } else {
        h = 0.9 * group.Height();
        w = h * a;
    }
    CRect box;
    box.left = TruncateToInt((group.left + group.right) * 0.5 - w * 0.5);
    box.top = TruncateToInt((group.top + group.bottom) * 0.5 - h * 0.5);
    box.right = TruncateToInt(box.left + w);
    box.bottom = TruncateToInt(box.top + h);
    const CSize ppi = g_pPageView->GetPixelsPerInch();
    const double zx = double(box.Width()) / ppi.cx / f.Width();
    const double zy = double(box.Height()) / ppi.cy / f.Height();
    // Truncating the box to whole pixels can make the two zooms differ slightly; the smaller one
    // keeps the frame inside in both directions.
    g_pPageView->SetZoomFactor(zx < zy ? zx : zy);
    // The box was worked out in screen coordinates, but MoveWindow expects those of the dialog's
    // client area.
    ScreenToClient(&box);
    // A landscape page is moved up to line up with the top of the design list; square and portrait
    // pages stay centred.
    if (a > 1) {
        CRect list;
        m_lstTemplates.GetWindowRect(&list);
        ScreenToClient(&list);
        box.OffsetRect(0, list.top - box.top);
    }
    m_btnPreview.MoveWindow(&box);
    m_btnPreview.Invalidate();
}

void CSelectTemplateDlg::OnTemplateSelChange()
{
    const int selected = m_lstTemplates.GetCurSel();
    // Choosing the design already shown would only throw away the preview and clone it again.
    if (selected < 0 || selected == m_nPreviewIndex)
        return;
    PreviewTemplate(selected);
    // The new clone doesn't have the chosen paper yet, so the current paper row is applied to it
    // again.
    ApplyPaperStyle(ListedPaperStyle(m_lstPaper.GetCurSel()));
    if (m_pPreview != nullptr) {
        m_pPreview->GoToPage(0);
        m_btnPreview.SetElement(m_pPreview->GetCurrentPage());
    }
}

void CSelectTemplateDlg::OnPaperSelChange()
{
    const int selected = m_lstPaper.GetCurSel();
    if (selected >= 0)
        ApplyPaperStyle(ListedPaperStyle(selected));
}

void CSelectTemplateDlg::OnPersonalize()
{
    if (RunPersonalInfoDialog("Personal") != IDOK || m_pPreview == nullptr)
        return;
    RefreshPersonalFields(m_pPreview);
    m_pPreview->AdjustToContent(FALSE);
    m_btnPreview.Invalidate();
}

void CSelectTemplateDlg::OnDeleteTemplate()
{
    CViewServices* services = GetViewServices();
    if (services == nullptr)
        return;
    // The last remaining design can't be deleted.
    if (services->GetTemplateCount() == 1) {
        AfxMessageBox(FormatString(5004, "Cannot delete this template."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int selected = m_lstTemplates.GetCurSel();
    CProject* design = services->GetTemplate(selected);
    if (design == nullptr)
        return;
    CString question;
    question.Format(FormatString(5005, "Are you sure you want to delete template %s?"), LPCSTR(design->GetName()));
    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // The name was needed for the question, so the design is deleted only after the answer.
    services->DeleteTemplateAt(selected);
    FillTemplateList();
    // The designs are saved as they were loaded, to where they came from.
    services->SaveTemplates(m_strTemplatePath);
    const int count = services->GetTemplateCount();
    // The row that moves up into the gap is selected, or the new last row: deleting row 1 of 5
    // selects row 1, deleting row 4 selects row 3.
    const int next = selected < count ? selected : count - 1;
    m_lstTemplates.SetCurSel(next);
    m_nTemplate = next;
    PreviewTemplate(next);
    ApplyPaperStyle(ListedPaperStyle(m_lstPaper.GetCurSel()));
    m_btnPreview.Invalidate();
}

// Adds a user's paper style, plus one copy for each part of a stationery set or greeting card, and
// saves the database. The new style belongs to this method until it is appended; Cancel deletes
// it.
void CSelectTemplateDlg::OnAddPaperStyle()
{
    CViewServices* services = GetViewServices();
    if (services == nullptr)
        return;
    auto* style = new CPaperStyle1;
    SetDefaultPaperStyle(style, m_pClass);
    CAddPaperStyleDlg dialog(m_pClass, style, nullptr);
    // The dialog comes back with the same style until its picture file exists or the user cancels.
    for (;;) {
        if (dialog.DoModal() != IDOK) {
            delete style;
            return;
        }
        if (FileExists(PicturePathOnDisk(style->m_strPicturePath)))
            break;
        CString text;
        text.Format(FormatString(5010, "Could not open %s file: %s."), "paper", LPCSTR(style->m_strPicturePath));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    style->m_strDatabaseFile = m_strDatabaseFile;
    // A separate copy taken before the style is handed to the services; the part styles and the
    // preview below are made from it.
    const CPaperStyle1 added(*style);
    services->AppendPaperStyle(style);
    // Stationery ends up with four new styles in all and a greeting card with six; other project
    // types add just the one.
    std::vector<const CRuntimeClass*> copies;
    if (m_pClass == RUNTIME_CLASS(CStationeryProject))
        copies = {RUNTIME_CLASS(CLetterProject), RUNTIME_CLASS(CEnvelopeProject), RUNTIME_CLASS(CBusinessCardProject)};
    else if (m_pClass == RUNTIME_CLASS(CGreetingCardProject))
        copies = {RUNTIME_CLASS(CPanel1Project), RUNTIME_CLASS(CPanel23Project), RUNTIME_CLASS(CPanel4Project),
                  RUNTIME_CLASS(CGreetEnvelopeFrontProject), RUNTIME_CLASS(CGreetEnvelopeBackProject)};
    for (const CRuntimeClass* pClass : copies) {
        auto* copy = new CPaperStyle1(added);
        copy->ApplyProjectTypeDefaults(pClass);
        services->AppendPaperStyle(copy);
    }
    // The previewed design takes the new style as any chosen one: laid out,
    // fitted to its content and repainted.
    ApplyPaperStyle(&added);
    // With -1 the list is rebuilt without a selection; the last row is selected once the database
    // is saved.
    FillPaperList(-1, TypeInt(kProjectCategory), TypeInt(kProjectPageIndex));
    services->SavePaperDatabase(m_strDatabaseFile);
    m_lstPaper.SetCurSel(m_lstPaper.GetCount() - 1);
}

void CSelectTemplateDlg::FreeArrays()
{
    // Only the loaded lists are freed here; the preview clone stays until the destructor.
    m_btnPreview.SetElement(nullptr);
    if (CViewServices* services = GetViewServices()) {
        services->FreeTemplates();
        services->FreePaperDatabase();
    }
}

void CSelectTemplateDlg::OnOK()
{
    if (m_pPreview == nullptr || !UpdateData(TRUE))
        return;
    // The transfer has just read the list's row. If the preview shows another design, it is
    // rebuilt so that the result is the selected one.
    if (m_nTemplate != m_nPreviewIndex)
        OnTemplateSelChange();
    // Checked again because OnTemplateSelChange may have replaced the preview with none.
    if (m_pPreview == nullptr)
        return;
    // The caller gets its own clone, since the destructor deletes the preview.
    m_pResult = static_cast<CProject*>(m_pPreview->Clone());
    FreeArrays();
    EndDialog(IDOK);
}

void CSelectTemplateDlg::OnCancel()
{
    m_pResult = nullptr;
    FreeArrays();
    EndDialog(IDCANCEL);
}

void CSelectTemplateDlg::OnHelpButton()
{
    // 0x20000 is MFC's base for dialog help contexts, so dialog 183 asks for 0x200B7. The same
    // topic opens whichever template the dialog was built from.
    WinHelp(0x20000 + kSelectTemplateDialog, HELP_CONTEXT);
}
