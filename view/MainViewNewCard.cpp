// The new-card wizard of the editing view: File > New Card, the start-up
// wizard after the first paint, the opening dialog's three roads (a card
// built from scratch, a ready-made design from the card rack, a card saved
// earlier), the blanks of a ready-made verse and the finishing of a new
// project.

#include "CMainView.h"

#include "DefaultPrinter.h"

#include "CCardApp.h"
#include "CDC.h"
#include "CInPlaceEdit.h"
#include "CCardRackSheet.h"
#include "CGreetingCardProject.h"
#include "CMainFrame.h"
#include "CNewCardDialogs.h"
#include "CNewProjectParams.h"
#include "COpenCardDlg.h"
#include "CProject.h"
#include "CSymbolProject.h"
#include "CTShirtProject.h"
#include "CTextFieldRequest.h"
#include "CWebSiteProject.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ProjectFiles.h"
#include "ProjectTypeTable.h"
#include "ResourceIds.h"
#include "StringTable.h"
#include "WinUser.h"

namespace {

// The start-up wizard's modes: the new-card wizard, or a T-shirt opened or
// made from its designs.
constexpr int kStartupNewCard = 0;
constexpr int kStartupOpenTShirt = 12;
constexpr int kStartupNewTShirt = 13;
// Posted by the first paint: the start-up wizard runs once the paint is over.
constexpr UINT WM_RUN_STARTUP_WIZARD = WM_USER + 0x120;
constexpr UINT WM_OPEN_STARTUP_FILE = WM_USER + 0x121;

CPageElement* FindField(CProject* project, const char* key)
{
    if (project == nullptr)
        return nullptr;
    CString wanted = key;
    return project->FindElement(&FindByFieldKey, &wanted, TRUE);
}
} // namespace

void CMainView::MapNewCardCommands()
{
    MapCommand(ID_FILE_NEW, &CMainView::OnFileNewCard);
}

LRESULT CMainView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RUN_STARTUP_WIZARD) {
        RunStartupWizard(0);
        return 0;
    }
    if (message == WM_OPEN_STARTUP_FILE) {
        OpenStartupFile();
        return 0;
    }
    // The desktop's or the printer's settings changed: the default printer
    // is read again.
    if (message == WM_WININICHANGE || message == WM_DEVMODECHANGE) {
        RefreshDefaultPrinter();
        ReopenPrinter();
        return 0;
    }
    return CScrollView::WindowProc(message, wParam, lParam);
}

void CMainView::SetUntitledFileName(const CRuntimeClass* pClass)
{
    CString folder;
    CString extension;
    GetProjectTypeString(pClass, kProjectFolder, &folder);
    GetProjectTypeString(pClass, kProjectExtension, &extension);
    CFilename name(folder + "\\Untitled." + extension);
    name.MakeAbsolute();
    m_fnCurrentFile = name;
}

void CMainView::OnFileNewCard()
{
    if (!QuerySaveChanges(FALSE))
        return;
    // Answered No, the edits stay unsaved: a cancelled wizard gives the card
    // its flag back, so closing still asks.
    const BOOL keptUnsaved = m_nLastSaveAnswer == IDNO;
    const UINT showBackground = GetProfileInt("Preference", "ShowBackground", 1);
    WriteProfileInt("Preference", "ShowBackground", 1);
    const CFilename oldName = m_fnCurrentFile;
    const int result = RunNewCardWizard();
    if (result == 1) {
        FinishNewProject();
        return;
    }
    if (result == 0) {
        QuitApplication();
        return;
    }
    WriteProfileInt("Preference", "ShowBackground", int(showBackground));
    // The card that is still open keeps its own name (the wizard named the
    // new card before its road was cancelled).
    if (m_pProject != nullptr) {
        m_fnCurrentFile = oldName;
        if (keptUnsaved)
            SetModified();
    }
    RefreshAll();
}

int CMainView::RunStartupWizard(int nMode)
{
    if (nMode == kStartupOpenTShirt || nMode == kStartupNewTShirt) {
        const CRuntimeClass* shirt = RUNTIME_CLASS(CTShirtProject);
        SetUntitledFileName(shirt);
        const int road = nMode == kStartupOpenTShirt ? OpenSavedProject(shirt) : NewProjectOfType(shirt);
        if (road == 2)
            return 2;
        FinishNewProject();
        return 1;
    }
    if (nMode != kStartupNewCard)
        return -1;
    const int result = RunNewCardWizard();
    if (result == 1) {
        FinishNewProject();
        return 1;
    }
    if (result == 2 && m_pProject != nullptr)
        return 2;
    QuitApplication();
    return 2;
}

int CMainView::RunNewCardWizard()
{
    CNewCardDlg dialog;
    for (;;) {
        const int choice = dialog.DoModal();
        if (choice == IDCANCEL || choice == -1)
            return 2;
        if (choice == kNewCardExit)
            return 0;
        SetUntitledFileName(RUNTIME_CLASS(CGreetingCardProject));
        int road = 2;
        if (choice == kNewCardConstruct)
            road = ConstructOwnCard();
        else if (choice == kNewCardReadyMade)
            road = ChooseReadyMadeCard();
        else
            road = OpenSavedProject(RUNTIME_CLASS(CGreetingCardProject));
        if (road != 1)
            continue;
        if (choice != kNewCardOpenSaved) {
            if (auto* card = dynamic_cast<CGreetingCardProject*>(m_pProject)) {
                const int fold = card->GetFold();
                if (CMainFrame* frame = GetViewFrame())
                    frame->SetPanelBarLandscape(fold == kFoldQuarterLandscape || fold == kFoldHalfLandscape);
            }
        }
        return 1;
    }
}

int CMainView::ConstructOwnCard()
{
    CCardTypeDlg dialog;
    if (dialog.DoModal() != IDOK || dialog.m_pCard == nullptr) {
        delete dialog.m_pCard;
        return 2;
    }
    QuerySaveChanges(TRUE);
    CGreetingCardProject* card = dialog.m_pCard;
    dialog.m_pCard = nullptr;
    ReplaceProject(card);
    card->CompleteCard();
    card->GoToPage(0);
    return 1;
}

int CMainView::ChooseReadyMadeCard()
{
    CCardRackTypeDlg dialog;
    for (;;) {
        if (dialog.DoModal() != IDOK)
            return 2;
        // Anything but a chosen design (also a rack with nothing to offer,
        // which has said so) shows the card type dialog again.
        if (RunCardRack(dialog.m_nFold) == 1)
            return 1;
    }
}

int CMainView::RunCardRack(int nFold)
{
    int result = 2;
    CProject* chosen = nullptr;
    {
        CCardRackSheet sheet("Card Rack: Choose a ready-made card design", nullptr, 0);
        sheet.m_nFold = nFold;
        if (sheet.AddOccasionPages() == 0) {
            // Nothing to offer: no occasion in this library or any other.
            FreeTemplates();
            AfxMessageBox("No ready-made card designs were found.", MB_OK | MB_ICONEXCLAMATION);
            return kCardRackNoDesigns;
        }
        result = sheet.DoModal();
        chosen = sheet.m_pChosen;
        sheet.m_pChosen = nullptr;
    }
    FreeTemplates();
    if (result != 1 || chosen == nullptr) {
        delete chosen;
        return result == 1 ? 2 : result;
    }
    QuerySaveChanges(TRUE);
    ReplaceProject(chosen);
    FillInBlanks();
    // Entering a page fills its fields from the working texts: they are
    // made the design's own first, so its verses (and the answers to its
    // blanks) are what its pages show, not those of designs seen before.
    for (int i = 0; i < chosen->GetPageCount(); ++i)
        if (CProject* page = chosen->GetPage(i))
            page->StoreFieldText("Temp");
    chosen->CompleteCard();
    chosen->AdjustToContent(FALSE);
    return 1;
}

void CMainView::FillInBlanks()
{
    CPageElement* verse = FindField(m_pProject, "Sentiment1");
    if (verse == nullptr)
        return;
    for (UINT id = 105; id <= 117; ++id) {
        const char* entry = AfxFindStringResource(id);
        if (entry == nullptr)
            continue;
        const CString text = entry;
        const int lineBreak = text.Find('\n');
        if (lineBreak <= 0)
            continue;
        // The token is the part before the line break; it is looked for
        // without its closing bracket, and replaced whole.
        const CString whole = text.Left(lineBreak);
        const CString token = whole.Left(whole.GetLength() - 1);
        CString verseText = verse->GetText();
        const int at = verseText.Find(token);
        if (at <= 0)
            continue;
        CFillInBlankDlg dialog;
        dialog.m_strQuestion = text.Mid(lineBreak + 1);
        if (dialog.DoModal() != IDOK)
            continue;
        const int end = verseText.Mid(at).Left(whole.GetLength()) == whole ? at + whole.GetLength()
                                                                          : at + token.GetLength();
        verseText = verseText.Left(at) + dialog.m_strAnswer + verseText.Mid(end);
        verse->SetText(verseText);
    }
}

int CMainView::OpenSavedProject(const CRuntimeClass* pClass)
{
    if (pClass == RUNTIME_CLASS(CSymbolProject)) {
        QuerySaveChanges(TRUE);
        ReplaceProject(new CSymbolProject);
        return 1;
    }
    COpenCardDlg dialog(pClass, nullptr);
    for (;;) {
        if (dialog.DoModal() != IDOK)
            return 2;
        if (dialog.m_strChosen.IsEmpty()) {
            if (NewProjectOfType(pClass) == 1)
                return 1;
            continue;
        }
        if (!QuerySaveChanges(TRUE))
            continue;
        m_fnCurrentFile = CFilename(dialog.m_strChosen);
        OpenProjectFile(m_fnCurrentFile);
        if (m_pProject != nullptr)
            return 1;
    }
}

int CMainView::NewProjectOfType(const CRuntimeClass* pClass)
{
    if (pClass == RUNTIME_CLASS(CGreetingCardProject)) {
        QuerySaveChanges(TRUE);
        auto* card = new CGreetingCardProject(0);
        ReplaceProject(card);
        CNewProjectParams params(1);
        card->InitNewProject(&params);
        card->CompleteCard();
        return 1;
    }
    if (pClass == RUNTIME_CLASS(CWebSiteProject)) {
        QuerySaveChanges(TRUE);
        ReplaceProject(new CWebSiteProject);
        return 1;
    }
    return SelectTemplateOfType(pClass);
}

void CMainView::FinishNewProject()
{
    CMainFrame* frame = GetViewFrame();
    if (frame)
        frame->SetBarState(6);
    DeselectAll();
    SetPixelsPerInch(m_diScreen.m_cxPerInch, m_diScreen.m_cyPerInch);
    if (m_pProject != nullptr && m_pProject->IsMultiPage()) {
        WriteProfileInt("Preference", "ShowNavigatorBar", 1);
        if (frame)
            frame->SetBarState(4);
    } else if (frame) {
        frame->SetBarState(5);
    }
    OnZoomFitTo();
    CPageElement* name = FindField(GetCurrentPage(), "YourName");
    if (name != nullptr && name->GetText() == "Name")
        SetModified();
    else
        ClearModified();
    if (frame)
        frame->RepaintRulers();
    if (m_pProject == nullptr)
        return;
    m_pProject->AdjustToContent(FALSE);
    if (m_pProject->UsesPersonalInfo())
        CopyFieldsToSection(m_pProject, "Temp");
}

void CMainView::PostStartupWizard()
{
    PostMessage(WM_RUN_STARTUP_WIZARD);
}

void CMainView::PostStartupOpen()
{
    PostMessage(WM_OPEN_STARTUP_FILE);
}

void CMainView::OpenStartupFile()
{
    const CString current = GetProfileString("Settings", "CurrentFile", "");
    if (current.IsEmpty())
        return;
    SetPixelsPerInch(m_diScreen.m_cxPerInch, m_diScreen.m_cyPerInch);
    OpenProjectFile(CFilename(current));
    OnZoomFitTo();
    Invalidate();
    UpdateWindow();
}

HBRUSH CMainView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    (void)pWnd;
    (void)nCtlColor;
    if (m_pInPlaceEdit != nullptr && m_pInPlaceEdit->GetElement() != nullptr && pDC != nullptr)
        pDC->SetTextColor(m_pInPlaceEdit->GetElement()->GetFillShading().m_clrStart);
    return HBRUSH(GetLightYellowBrush()->GetSafeHandle());
}
