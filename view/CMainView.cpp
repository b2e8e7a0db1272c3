// The editing view's fields, lifecycle, settings, printer and the view
// services that are not rendering, zoom or project files.

#include "CMainView.h"


#include "CClipart.h"
#include "CCmdUI.h"
#include "CDC.h"
#include "CFrameWnd.h"
#include "CGreetingCardProject.h"
#include "CInPlaceEdit.h"
#include "CNewProjectParams.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "CText.h"
#include "CWindowPicture.h"
#include "CMainFrame.h"
#include "CWinApp.h"
#include "DefaultPrinter.h"
#include "LoadedValues.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ProjectFiles.h"
#include "ProjectTypeTable.h"
#include "SymbolFile.h"
#include "SystemNotifications.h"
#include "UnitConversion.h"
#include "ViewStrings.h"

#include <QWidget>
#include <cstdlib>

namespace {
// The working field texts of the shown project.
constexpr const char* kWorkingFieldSection = "Temp";
} // namespace

IMPLEMENT_DYNCREATE(CMainView, CScrollView)

CMainView* g_pMainView = nullptr;

namespace {
constexpr COLORREF kDefaultDesktopColor = 0xFF7F00;
constexpr double kSnapUnit = 0.0625; // the snap steps are stored in sixteenths of an inch
} // namespace

CMainView::CMainView()
{
    RegisterViewStrings();
    m_arTemplates.SetSize(750, 750);
    m_arPaperStyles.SetSize(750, 750);
    m_selection.m_nRole = kSelectionReferences;
    m_clipboard.m_nRole = kSelectionClipboard;
    m_undo.m_nRole = kSelectionUndoBuffer;
    m_brDesktop.CreateSolidBrush(COLORREF(GetProfileInt("Preference", "DesktopColor", int(kDefaultDesktopColor))));
    MapViewCommands();
    LoadViewSettings();
    m_pSavedProject = nullptr;
}

CMainView::~CMainView()
{
    SaveViewSettings();
    DiscardFontColorPopup();
    RemoveMessageFilter();
    delete m_pPendingInsert;
    m_pPendingInsert = nullptr;
    delete m_pInPlaceEdit;
    m_pInPlaceEdit = nullptr;
    // The selection lists elements of the project: let go of them first.
    m_selection.Clear();
    DiscardUndo();
    delete m_pProject;
    m_pProject = nullptr;
    delete m_pSavedProject;
    m_pSavedProject = nullptr;
    if (g_pPageView == this) {
        // Elements still alive elsewhere (the clipboard) must not reach a
        // view that is gone.
        SetPageView(nullptr);
    }
    delete m_diPrinter.m_pDC;
    m_diPrinter.m_pDC = nullptr;
    ClosePrintDialog();
    DeletePageBitmap();
    m_pPageInWindow.reset();
    FreePaperStyles();
    FreeTemplates();
    if (GetViewServices() == this)
        SetViewServices(nullptr);
    if (g_pMainView == this)
        g_pMainView = nullptr;
}

void CMainView::MapViewCommands()
{
    MapNewCardCommands();
    MapPrintCommands();
    MapCommand(ID_VIEW_ZOOM_FITTO, &CMainView::OnZoomFitTo);
    MapCommand(ID_VIEW_ZOOM_75, &CMainView::OnZoom75);
    MapCommand(ID_VIEW_ZOOM_100, &CMainView::OnZoom100);
    MapCommand(ID_VIEW_ZOOM_150, &CMainView::OnZoom150);
    MapCommand(ID_VIEW_ZOOM_UP, &CMainView::OnZoomUp);
    MapCommand(ID_VIEW_ZOOM_DOWN, &CMainView::OnZoomDown);
    MapCommand(ID_VIEW_REFRESH_SCREEN, &CMainView::OnRefreshScreen);
    MapUpdateCommandUI(ID_VIEW_ZOOM_FITTO, &CMainView::OnUpdateZoomFitTo);
    MapUpdateCommandUI(ID_VIEW_ZOOM_75, &CMainView::OnUpdateZoom75);
    MapUpdateCommandUI(ID_VIEW_ZOOM_100, &CMainView::OnUpdateZoom100);
    MapUpdateCommandUI(ID_VIEW_ZOOM_150, &CMainView::OnUpdateZoom150);
    MapUpdateCommandUI(ID_VIEW_ZOOM_UP, &CMainView::OnUpdateZoomUp);
    MapUpdateCommandUI(ID_VIEW_ZOOM_DOWN, &CMainView::OnUpdateZoomDown);

    MapCommand(ID_SELECTION_PALETTE, &CMainView::OnSelectionPalette);
    MapCommand(ID_ALIGN_PALETTE, &CMainView::OnAlignPalette);
    MapCommand(ID_LAYER_PALETTE, &CMainView::OnLayerPalette);
    MapCommand(ID_ZOOM_PALETTE, &CMainView::OnZoomPalette);
    MapCommand(ID_NAV_PALETTE, &CMainView::OnNavPalette);
    MapUpdateCommandUI(ID_SELECTION_PALETTE, &CMainView::OnUpdateSelectionPalette);
    MapUpdateCommandUI(ID_ALIGN_PALETTE, &CMainView::OnUpdateAlignPalette);
    MapUpdateCommandUI(ID_LAYER_PALETTE, &CMainView::OnUpdateLayerPalette);
    MapUpdateCommandUI(ID_NAV_PALETTE, &CMainView::OnUpdateNavPalette);

    MapCommand(ID_VIEW_FILE_OPEN, &CMainView::OnFileOpen);
    MapCommand(ID_VIEW_FILE_SAVE, &CMainView::OnFileSave);
    MapCommand(ID_VIEW_FILE_SAVE_AS, &CMainView::OnFileSaveAs);
    MapUpdateCommandUI(ID_VIEW_FILE_SAVE, &CMainView::OnUpdateFileSave);
    MapUpdateCommandUI(ID_VIEW_FILE_SAVE_AS, &CMainView::OnUpdateFileSaveAs);
    MapEditCommands();
    MapInsertCommands();
    MapPaperCommands();
    MapWritingCommands();
    MapFormatCommands();
    MapDevCommands();
}

// --- lifecycle and settings ---------------------------------------------------------

void CMainView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    g_pMainView = this;
    SetPageView(this);
    SetViewServices(this);
    InstallMessageFilter();
    // A test print cut short must not turn later prints into test pictures.
    ClearTestPrintFlags();
    OpenPrinter();
    // A change of the desktop's settings reaches the view as WM_WININICHANGE.
    AfxWatchSystemSettings();
    // A click on the colour button's strip applies the colour it shows.
    if (CMainFrame* frame = GetViewFrame()) {
        CColorButton& button = frame->GetFormatBar().m_btnColor;
        button.SetColor(button.GetColor(), &CMainView::ApplyButtonColor);
    }
    // The area around the page shows the desktop colour: OnDraw fills it,
    // since the platform's windows have no class background brush. As it
    // paints every pixel, nothing beneath the view is painted first.
    m_hWnd->setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void CMainView::LoadViewSettings()
{
    m_nZoomMode = int(GetProfileInt("Settings", "FitToPage", 0));
    m_dZoom = double(GetProfileInt("Settings", "Reduction", 100000)) * 1e-05;
    SetUnits(int(GetProfileInt("Preference", "Units", 0)));
    m_bSnapTo = BOOL(GetProfileInt("Preference", "SnapTo", 0));
    // A stored step below one sixteenth is read as one: the grid divides by it.
    const UINT width = GetProfileInt("Preference", "SnapWidth", 4);
    const UINT height = GetProfileInt("Preference", "SnapHeight", 4);
    m_ptSnapGrid = CDoublePoint(double(width < 1 ? 1u : width) * kSnapUnit, double(height < 1 ? 1u : height) * kSnapUnit);
    m_ptSnapRemainder = POINT{0, 0};
    WriteProfileInt("Settings", "AddedMarginGuides", 0);
}

void CMainView::SaveViewSettings()
{
    WriteProfileInt("Settings", "FitToPage", 0);
    const CString current = m_fnCurrentFile.GetTitle() == "Untitled" ? CString() : m_fnCurrentFile.GetPath();
    WriteProfileString("Settings", "CurrentFile", current);
    WriteProfileInt("Settings", "Reduction", TruncateToInt(m_dZoom * 100000));
}

void CMainView::OpenPrinter()
{
    delete m_diPrinter.m_pDC;
    m_diPrinter.m_pDC = nullptr;
    ClosePrintDialog();
    if (!HasDefaultPrinter()) {
        // Nothing can be measured or printed without a printer: end the
        // program after saying why, without a crash report.
        AfxMessageBox(ViewString(IDS_VIEW_NEEDS_PRINTER), MB_OK | MB_ICONEXCLAMATION);
        AfxFlushProfile();
        std::exit(EXIT_FAILURE);
    }
    auto* printer = new CDC;
    if (!printer->CreatePrinterDC()) {
        delete printer;
        return;
    }
    m_diPrinter = CDeviceInfo(printer, printer->GetDeviceCaps(LOGPIXELSX), printer->GetDeviceCaps(LOGPIXELSY));
    if (CDC* screen = GetDC()) {
        m_diScreen.m_cxPerInch = screen->GetDeviceCaps(LOGPIXELSX);
        m_diScreen.m_cyPerInch = screen->GetDeviceCaps(LOGPIXELSY);
        ReleaseDC(screen);
    }
    m_diScreen.m_pDC = nullptr;
}

void CMainView::ClosePrintDialog()
{
    delete m_pPrintDialog;
    m_pPrintDialog = nullptr;
}

void CMainView::ReopenPrinter()
{
    OpenPrinter();
    Redraw(FALSE, nullptr);
}

// --- the project and its state ---------------------------------------------------

CMainFrame* CMainView::GetViewFrame() const
{
    if (!m_hWnd)
        return nullptr;
    return dynamic_cast<CMainFrame*>(GetParentFrame());
}

void CMainView::ReplaceProject(CProject* pProject)
{
    if (pProject == m_pProject)
        return;
    // A print project shown in place of the open one gives way first.
    if (m_pSavedProject != nullptr && pProject != m_pSavedProject)
        RestoreRegularProject();
    // The editor's text reaches its element, then the editor goes with the
    // project it edits.
    ApplyInPlaceEditor();
    delete m_pInPlaceEdit;
    m_pInPlaceEdit = nullptr;
    DeselectAll();
    // The undo buffer's copies name elements of the old project.
    DiscardUndo();
    // Clipboard copies may still name a parent of the old project; they
    // stay pasteable into the next one.
    for (POSITION pos = m_clipboard.GetElements().GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(m_clipboard.GetElements().GetNext(pos))->SetParent(nullptr);
    delete m_pProject;
    m_pProject = pProject;
    // Entering a page refreshes its field texts from "Temp": before any page
    // change it holds this project's texts, never those of the one before.
    HoldProjectFieldTexts();
    // The page picture showed the old project; the next full redraw makes
    // one of the new.
    DeletePageBitmap();
}

void CMainView::HoldProjectFieldTexts() { HoldOwnFieldTexts(m_pProject, kWorkingFieldSection); }

void CMainView::KeepFieldText(CPageElement* pElement)
{
    if (pElement != nullptr)
        pElement->StoreFieldText(kWorkingFieldSection);
}

void CMainView::SetModified()
{
    const BOOL wasModified = m_bModified;
    m_bModified = TRUE;
    if (!wasModified)
        if (CMainFrame* frame = GetViewFrame())
            frame->UpdateStatusBar();
}

BOOL CMainView::ClearModified()
{
    const BOOL wasModified = m_bModified;
    m_bModified = FALSE;
    if (wasModified)
        if (CMainFrame* frame = GetViewFrame())
            frame->UpdateStatusBar();
    return wasModified;
}

void CMainView::NewDefaultCard()
{
    auto* card = new CGreetingCardProject(0);
    CNewProjectParams params(kFoldQuarterPortrait);
    ReplaceProject(card);
    card->InitNewProject(&params);
    // The back and the envelope come with every new card, and the front is
    // the page the user sees first.
    card->CompleteCard();
    CString folder;
    CString extension;
    GetProjectTypeString(card->GetRuntimeClass(), kProjectFolder, &folder);
    GetProjectTypeString(card->GetRuntimeClass(), kProjectExtension, &extension);
    CFilename name(folder + "\\Untitled." + extension);
    name.MakeAbsolute();
    m_fnCurrentFile = name;
    ClearModified();
}

void CMainView::SwitchToPage(int nIndex, BOOL bInteractive)
{
    if (m_pProject == nullptr)
        return;
    if (m_pProject->GetPageCount() < 2) {
        if (bInteractive)
            MessageBeep(0);
        return;
    }
    ApplyInPlaceEditor();
    if (!m_pProject->GoToPage(nIndex) || !bInteractive)
        return;
    OnZoomFitTo();
    DiscardUndo();
}

void CMainView::DeselectAll()
{
    ShowSelectionHandles(FALSE);
    m_selection.Clear();
    m_nMouseState = kMouseIdle;
    m_nHitZone = 0;
}

void CMainView::BeginGuideDrag(BOOL bHorizontal)
{
    DeselectAll();
    m_nMouseState = 7;
    m_nHitZone = bHorizontal ? 11 : 12;
    m_guides.m_bVisible = 1;
    m_guides.m_bDragHorizontal = bHorizontal ? 1 : 0;
    // A guide pressed on a ruler follows the mouse into the view, although
    // the ruler's press holds the window system's grab.
    if (m_hWnd && GetCapture() == nullptr)
        SetCapture();
}

void CMainView::SelectElement(CPageElement* pElement, int nFlags)
{
    if (pElement == nullptr)
        return;
    if ((nFlags & MK_SHIFT) == 0) {
        DeselectAll();
        m_selection.SelectOnly(pElement);
    } else if (!pElement->IsMarked() || m_selection.GetElements().Find(pElement) == nullptr) {
        ShowSelectionHandles(FALSE);
        m_selection.Add(pElement);
    }
    if (pElement->IsKindOf(RUNTIME_CLASS(CText)))
        if (CMainFrame* frame = GetViewFrame())
            frame->SetFormatBarFont(pElement);
    ShowSelectionHandles(TRUE);
    m_nMouseState = 1;
}

void CMainView::HideInPlaceEditor()
{
    if (m_pInPlaceEdit != nullptr && m_pInPlaceEdit->m_hWnd)
        m_pInPlaceEdit->ShowWindow(SW_HIDE);
}

void CMainView::ApplyInPlaceEditor()
{
    if (IsEditorOpen())
        HideInPlaceEditor();
}

void CMainView::DiscardUndo()
{
    m_undo.DeleteAllElements();
    m_undo.ForgetLive();
    m_undo.m_nUndoKind = kUndoNone;
    m_undo.m_strLabel.Empty();
}

// --- view services ---------------------------------------------------------------

CString CMainView::GetProgramDirectory() { return g_strProgramDir; }

CString CMainView::GetArtworkPath() { return g_strArtworkDir; }

// The picture lies in the program folder. The name is built with a plain
// separator: the older form, the folder followed by ".\notavail.wmf", only
// reached the file where a trailing dot of a folder name is ignored.
CString CMainView::GetNotAvailablePicture() { return g_strProgramDir + "\\notavail.wmf"; }

CDC* CMainView::GetDrawDC() { return m_diPrinter.m_pDC; }

CSize CMainView::GetPixelsPerInch() { return CSize(m_diRender.m_cxPerInch, m_diRender.m_cyPerInch); }

CSize CMainView::GetDrawDCResolution() { return CSize(m_diPrinter.m_cxPerInch, m_diPrinter.m_cyPerInch); }

double CMainView::GetZoomFactor() { return m_dZoom; }

CDoublePoint CMainView::GetPageOrigin() { return m_ptPageOrigin; }

void CMainView::SetPixelsPerInch(int cx, int cy)
{
    if (cx != -1)
        m_diRender.m_cxPerInch = cx;
    if (cy != -1)
        m_diRender.m_cyPerInch = cy;
}

void CMainView::SetDrawDC(CDC* pDC, int cx, int cy)
{
    m_diPrinter.m_pDC = pDC;
    if (cx != -1)
        m_diPrinter.m_cxPerInch = cx;
    if (cy != -1)
        m_diPrinter.m_cyPerInch = cy;
}

void CMainView::SetPrinterOrientation(short nOrientation) { ::SetPrinterOrientation(nOrientation); }

void CMainView::SetPrinterPaperSize(short nPaperSize) { ::SetPrinterPaperSize(nPaperSize); }

BOOL CMainView::OpenTextEffects(CPageElement* pElement)
{
    SelectElement(pElement, 0);
    if (m_hWnd)
        SendMessage(WM_COMMAND, ID_TEXT_EFFECTS, 0);
    DeselectAll();
    return 1;
}

BOOL CMainView::EditElementContent(CPageElement* pElement)
{
    if (pElement != nullptr && pElement->IsKindOf(RUNTIME_CLASS(CText)) && m_pProject != nullptr &&
        !m_pProject->IsKindOf(RUNTIME_CLASS(CGreetingCardProject))) {
        // Outside greeting cards a text is typed where it stands.
        OpenInPlaceEditor(pElement);
        SetModified();
        return 1;
    }
    if (pElement != nullptr && pElement->IsKindOf(RUNTIME_CLASS(CClipart))) {
        CString name = pElement->GetText();
        if (!name.IsEmpty() && name[0] == '.')
            name = g_strArtworkDir + name.Mid(1);
        CFilename file(name);
        CFileBrowseInfo info;
        info.bOpen = TRUE;
        info.strDefExt = file.GetExtension();
        info.strFilter = kPictureFilter;
        info.strTitle = "Choose Clipart File";
        info.strInitialDir = file.GetDirectory();
        if (BrowseForClipart(info, file)) {
            pElement->SetText(file.GetPath());
            KeepFieldText(pElement);
            CRect rect;
            pElement->GetBoundingRect(&rect);
            Redraw(TRUE, &rect);
        }
    } else if (pElement != nullptr && m_pProject != nullptr &&
               m_pProject->IsKindOf(RUNTIME_CLASS(CGreetingCardProject))) {
        EditCardText(pElement);
    }
    // The card is marked modified in every case, as after a cancelled
    // dialog.
    SetModified();
    return 1;
}



CProject* CMainView::GetCurrentPage()
{
    return m_pProject ? m_pProject->GetCurrentPage() : nullptr;
}


void CMainView::SetZoomFactor(double dZoom) { m_dZoom = UsableZoom(dZoom); }

BOOL CMainView::IsSnapToGrid() { return m_bSnapTo; }

CPoint CMainView::GetViewScrollPosition() { return m_hWnd ? GetScrollPosition() : CPoint(0, 0); }

CGroup* CMainView::ReadSymbolFile(CFilename* pFile)
{
    return pFile ? ReadSymbolGroup(*pFile) : nullptr;
}

// --- palettes -------------------------------------------------------------------------

namespace {
void ShowPalette(CMainFrame* frame, int n)
{
    if (frame != nullptr)
        frame->FloatPopout(n);
}
} // namespace

void CMainView::OnSelectionPalette() { ShowPalette(GetViewFrame(), 0); }
void CMainView::OnAlignPalette() { ShowPalette(GetViewFrame(), 1); }
void CMainView::OnLayerPalette() { ShowPalette(GetViewFrame(), 2); }
void CMainView::OnZoomPalette() { ShowPalette(GetViewFrame(), 3); }
void CMainView::OnNavPalette() { ShowPalette(GetViewFrame(), 4); }

void CMainView::OnUpdateSelectionPalette(CCmdUI* pCmdUI)
{
    CProject* page = GetCurrentPage();
    pCmdUI->Enable(page == nullptr || page->GetEffectivePaperStyle().m_bEditable);
}

void CMainView::OnUpdateAlignPalette(CCmdUI* pCmdUI) { pCmdUI->Enable(m_selection.CountElements() > 0); }

void CMainView::OnUpdateLayerPalette(CCmdUI* pCmdUI) { pCmdUI->Enable(m_selection.CountElements() > 0); }

void CMainView::OnUpdateNavPalette(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pProject != nullptr && m_pProject->IsMultiPage());
}
