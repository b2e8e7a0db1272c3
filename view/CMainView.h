#pragma once
// The one editing view: owner of the current project and of everything being
// edited (the selection, the internal clipboard, the undo buffer, the guides,
// the off-screen page picture and the device records). Page elements reach it
// through CPageView; the rest of the program through g_pMainView.

#include "CBitmap.h"
#include "CDeviceInfo.h"
#include "CFilename.h"
#include "CGdiObject.h"
#include "CGuideList.h"
#include "CObArray.h"
#include "CPageView.h"
#include "CSelection.h"
#include "CView.h"
#include "CViewServices.h"

#include <QRegion>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CArchive;
class CWindowPicture;
class CColorPopup;
class CContainer;
class CCmdUI;
class CGroup;
class CMenu;
class QObject;
class CPrintInfo;
class CDrawContext;
class CMainFrame;
class CContainer;
class CInPlaceEdit;
class CScrollBar;
struct CTemplateFilter;

class CGreetingCardProject;

// One occasion database the template library walk visits.
struct CTemplateDatabaseInfo {
    ~CTemplateDatabaseInfo();
    CString m_strPath;
    DWORD m_dwData = 0;
};
// A step of the walk: 0 ends it.
using TemplateDatabaseStep = int (*)(int nReserved, CTemplateDatabaseInfo* pInfo);

// Zoom modes.
enum {
    kZoomFitTo = 0,
    kZoom75 = 1,
    kZoom100 = 2,
    kZoom150 = 3,
};

// Command ids the view handles.
enum : UINT {
    ID_VIEW_ZOOM_FITTO = 32780,
    ID_VIEW_ZOOM_75 = 32781,
    ID_VIEW_ZOOM_100 = 32782,
    ID_VIEW_ZOOM_150 = 32783,
    ID_VIEW_REFRESH_SCREEN = 32792,
    ID_VIEW_ZOOM_UP = 32799,
    ID_VIEW_ZOOM_DOWN = 32800,
    ID_TEXT_EFFECTS = 32856,
    ID_ALIGN_PALETTE = 32911,
    ID_SELECTION_PALETTE = 32912,
    ID_LAYER_PALETTE = 32913,
    ID_ZOOM_PALETTE = 32959,
    ID_NAV_PALETTE = 32960,
    ID_VIEW_FILE_OPEN = 57601,
    ID_VIEW_FILE_SAVE = 57603,
    ID_VIEW_FILE_SAVE_AS = 57604,
    ID_INSERT_SENTIMENTS = 32997,
};


// The part of a queued window message the view's pre-filter reads.
struct CViewMsg {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class CMainView : public CScrollView, public CPageView, public CViewServices {
    DECLARE_DYNCREATE(CMainView)
public:
    CMainView();
    ~CMainView() override;

    // --- lifecycle and settings -------------------------------------------------
    void OnInitialUpdate() override;
    void LoadViewSettings();
    void SaveViewSettings();
    // (Re)creates the printer device context; without a default printer the
    // program cannot run.
    void OpenPrinter();
    void ClosePrintDialog();
    void ReopenPrinter();

    // --- view services (CPageView) -----------------------------------------------
    CString GetProgramDirectory() override;
    CString GetArtworkPath() override;
    CString GetNotAvailablePicture() override;
    CDC* GetDrawDC() override;
    CSize GetPixelsPerInch() override;
    CSize GetDrawDCResolution() override;
    double GetZoomFactor() override;
    CDoublePoint GetPageOrigin() override;
    CPoint GetPageOriginPixels() override;
    void SetPixelsPerInch(int cx, int cy) override;
    void SetDrawDC(CDC* pDC, int cx, int cy) override;
    void SetPrinterOrientation(short nOrientation) override;
    void SetPrinterPaperSize(short nPaperSize) override;
    BOOL OpenTextEffects(CPageElement* pElement) override;
    BOOL EditElementContent(CPageElement* pElement) override;
    // A card's text in the writing-tools editor; the page follows an edit.
    void EditCardText(CPageElement* pElement);
    // Insert > Sentiments: a verse pair on the front and inside panels.
    void OnInsertSentiments();
    void MapWritingCommands();
    void Redraw(BOOL bPartial, RECT* pRect) override;
    void SnapMove(RECT* pBounds, POINT* pOffset, BOOL bMoveCursor) override;
    int SnapCoordinate(int nValue, BOOL bY) override;
    void RefreshAll() override;
    CProject* GetCurrentPage() override;
    void ShowSelectionHandles(BOOL bShow) override;
    void ApplyMouseFix(POINT* pDelta) override;
    void SetZoomFactor(double dZoom) override;
    BOOL IsSnapToGrid() override;
    CPoint GetViewScrollPosition() override;
    CPaperStyle1* FindPaperStyle(const CString& strName, const CPaperKind& kind) override;
    CPaperStyle1* GetPaperStyle(int n, const CPaperKind& kind) override;
    CGroup* ReadSymbolFile(CFilename* pFile) override;

    // --- rendering and zoom ------------------------------------------------------
    void OnDraw(CDC* pDC) override;
    // The scroll position moves the device context's origin, so the page
    // bitmap is copied at scroll-space coordinates.
    void OnPrepareDC(CDC* pDC) override;
    void PaintPage(CDC* pDC);
    void DrawSnapGrid(CDrawContext* pContext);
    void DrawGuides(CDC* pDC);
    // The dotted lines of page insets that a ruler drag shows across the
    // view, over the page picture (inches from the page's left edge for a
    // vertical line, from its top for a horizontal one). Showing a line that
    // is shown removes it, as drawing it twice by inversion does; the paint
    // keeps them until they are cleared.
    void ToggleMarginLine(double dInches, BOOL bVertical);
    void ClearMarginLines();
    void DrawMarginLines(CDC* pDC);
    void ApplyZoom();
    [[nodiscard]] double GetFitFactor();
    [[nodiscard]] int GetZoomModeUp();
    [[nodiscard]] int GetZoomModeDown();
    // Stores the factor, places the page and scales the current page to it.
    void ApplyZoomFactor(double dZoom);
    // Centres the page in the scroll extent.
    void RecomputePageOrigin();
    [[nodiscard]] int GetUnits() const { return m_nUnits; }
    void SetUnits(int nUnits) { m_nUnits = nUnits; }

    void OnZoomFitTo();
    void OnZoom75();
    void OnZoom100();
    void OnZoom150();
    void OnZoomUp();
    void OnZoomDown();
    void OnRefreshScreen();
    void OnUpdateZoomFitTo(CCmdUI* pCmdUI);
    void OnUpdateZoom75(CCmdUI* pCmdUI);
    void OnUpdateZoom100(CCmdUI* pCmdUI);
    void OnUpdateZoom150(CCmdUI* pCmdUI);
    void OnUpdateZoomUp(CCmdUI* pCmdUI);
    void OnUpdateZoomDown(CCmdUI* pCmdUI);


    // --- palettes ------------------------------------------------------------------
    void OnSelectionPalette();
    void OnAlignPalette();
    void OnLayerPalette();
    void OnZoomPalette();
    void OnNavPalette();
    void OnUpdateSelectionPalette(CCmdUI* pCmdUI);
    void OnUpdateAlignPalette(CCmdUI* pCmdUI);
    void OnUpdateLayerPalette(CCmdUI* pCmdUI);
    void OnUpdateNavPalette(CCmdUI* pCmdUI);

    // --- project files --------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    BOOL ReadProjectFile(const CFilename& path);
    BOOL SaveProjectFile(const CFilename& path);
    BOOL OpenProjectFile(const CFilename& path);
    // After a failed open: a view left without a card has the status bar
    // say how to get one.
    void ShowWhatComesNext();
    // FALSE when the user cancelled (or asked to save and the save did not
    // happen); with bDiscard the project is deleted afterwards.
    BOOL QuerySaveChanges(BOOL bDiscard);
    // The name the frame's close check knew it by.
    BOOL QuerySaveProject(BOOL bDiscard) { return QuerySaveChanges(bDiscard); }
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateFileSaveAs(CCmdUI* pCmdUI);
    // Save and Save As with their outcome: TRUE only when a file was written.
    BOOL SaveCurrentProject();
    BOOL SaveProjectAs();

    // --- the project and its state -------------------------------------------------
    [[nodiscard]] CProject* GetProject() const { return m_pProject; }
    // Makes the project current (the view owns it); the old one, the
    // selection and the undo buffer go, the clipboard keeps its copies.
    // "Temp" then holds the new project's own field texts.
    void ReplaceProject(CProject* pProject);
    // The working field texts ("Temp") become the shown project's own.
    void HoldProjectFieldTexts();
    // A command set the element's text: a field-bound one is kept in "Temp",
    // so that pages entered later show it.
    static void KeepFieldText(CPageElement* pElement);
    void SetModified();
    // TRUE sets the flag, FALSE clears it.
    void SetModified(BOOL bModified)
    {
        if (bModified)
            SetModified();
        else
            ClearModified();
    }
    BOOL ClearModified();
    [[nodiscard]] BOOL IsModified() const { return m_bModified; }
    [[nodiscard]] const CFilename& GetCurrentFile() const { return m_fnCurrentFile; }
    void SetCurrentFile(const CFilename& file) { m_fnCurrentFile = file; }
    // Makes a new quarter-fold greeting card the current project, untitled.
    void NewDefaultCard();
    // The common page change; interactive changes refit and refresh.
    void SwitchToPage(int nIndex, BOOL bInteractive);
    void DeselectAll();
    // Starts dragging a new guide of that orientation (the rulers and the
    // mouse tools).
    void BeginGuideDrag(BOOL bHorizontal);
    void SelectElement(CPageElement* pElement, int nFlags);
    void HideInPlaceEditor();
    void DiscardUndo();
    // --- the template database and the new-card wizard -----------------------------
    CString LoadTemplates(const CTemplateFilter& filter, const CString& path) override;
    // Loads the database of the project type, unfiltered; its path.
    CString LoadTemplatesFor(const CRuntimeClass* pClass);
    BOOL SaveTemplates(const CString& path) override;
    void FreeTemplates() override;
    [[nodiscard]] int GetTemplateCount() override;
    [[nodiscard]] CProject* GetTemplate(int nIndex) override;
    [[nodiscard]] CString GetTemplatePath() override;
    int RemoveTemplatesNamed(const CString& strName) override;
    // A new project of the class with its default content; none for a class
    // without a default design.
    [[nodiscard]] CProject* CreateNewProject(const CRuntimeClass* pClass);
    // Wizard results: 1 a project was made or opened, 2 back or cancel, 0
    // exit while the view holds no project.
    void OnFileNewCard();
    int RunStartupWizard(int nMode);
    int RunNewCardWizard();
    int ConstructOwnCard();
    int ChooseReadyMadeCard();
    int RunCardRack(int nFold);
    void FillInBlanks();
    int OpenSavedProject(const CRuntimeClass* pClass);
    int NewProjectOfType(const CRuntimeClass* pClass);
    void FinishNewProject();
    // The file name a new card of the type gets: its save folder's Untitled.
    void SetUntitledFileName(const CRuntimeClass* pClass);
    // The start-up wizard runs after the first paint, not inside it.
    void PostStartupWizard();
    // The start-up card named by the settings, opened at fit-to once the
    // first paint is over.
    void PostStartupOpen();
    void OpenStartupFile();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The main frame around the view; none for a bare view (tests).
    [[nodiscard]] CMainFrame* GetViewFrame() const;

    // The first paint opens the start-up project once per process; tests
    // start it again.
    static void ResetFirstPaint();


    // --- editing with the mouse and the keyboard --------------------------------------
    // Mouse states and hit zones of the mouse tools.
    enum : int {
        kMouseIdle = 0, kMouseClicked = 1, kMouseMoving = 2, kMouseSelected = 3, kMouseResizing = 4,
        kMouseRotating = 5, kMouseBand = 6, kMouseGuide = 7, kMouseInsertWaiting = 8, kMouseInsertBand = 9,
        kMouseVertex = 10,
    };
    enum : int { kZoneHorzGuide = 11, kZoneVertGuide = 12, kZoneVertex = 0x1000 };
    void MapEditCommands();
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // The in-place editor's colours: the edited element's text colour on the
    // application's light-yellow brush.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    // Client pixels to page pixels.
    [[nodiscard]] CPoint ClientToPage(CPoint point);
    void MousePress(UINT nFlags, CPoint pt);
    void MouseDrag(UINT nFlags, CPoint pt);
    void MouseRelease(UINT nFlags, CPoint pt);
    void FinishDrag();
    CPageElement* ActivateHit(CPageElement* pElement, BOOL bEdit);
    BOOL PressGuide(CPoint pt);
    void NudgeSelection(POINT delta, BOOL bFromKeyboard);
    BOOL AutoScroll(BOOL bExact, POINT* pClientPoint);
    void DrawRubberBand(CDC* pDC, const RECT* pBand);
    void DrawDraggedGuide(CDC* pDC);
    // The selection's rectangle on both rulers (none when it is empty).
    void ShowSelectionOnRulers();
    void HidePopoutBars();
    void PlacePendingInsert(const RECT* pRect);
    void OnSelectAllObjects();
    void OnSelectAllText();
    void OnUpdateSelectAll(CCmdUI* pCmdUI);
    void OnInsertPoint();
    void OnUpdateInsertPoint(CCmdUI* pCmdUI);
    void OnHighlight();
    // Guides and snapping.
    int HitTestGuide(const POINT* pPoint, int* pIndex, BOOL bUseSetting);
    // A grid step in page pixels; 0 when grid snapping is off at this zoom.
    [[nodiscard]] int GridStep(BOOL bY);
    void OnAddMarginGuides();
    void OnRemoveAllGuides();
    void OnRemoveGuide();
    void OnUpdateAddMarginGuides(CCmdUI* pCmdUI);
    void OnUpdateRemoveAllGuides(CCmdUI* pCmdUI);
    // Selection editing with one level of undo.
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditDuplicate();
    void OnEditDelete();
    void OnEditGroup();
    void OnEditUngroup();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditCutCopy(CCmdUI* pCmdUI);
    void OnUpdateEditDelete(CCmdUI* pCmdUI);
    void OnUpdateEditDuplicate(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditGroup(CCmdUI* pCmdUI);
    void OnUpdateEditUngroup(CCmdUI* pCmdUI);
    BOOL ForwardToEditor(UINT message);
    [[nodiscard]] BOOL IsEditorOpen() const;
    // Records the container in the undo buffer.
    void RecordUndo(const CContainer& source, const char* pszLabel, int nKind);
    // A drawing pass of the current page that paints nothing.
    void UpdateDeviceFrames();
    // Keys.
    void SelectNextElement(BOOL bForward);
    BOOL CanMoveSelectionByKey(UINT nChar);
    void FinishMove();
    // Align, centre, order.
    void AlignSelectionTo(double dValue, int nMode);
    void AlignSelectionToElement(CPageElement* pReference, int nMode);
    static BOOL AlignElementCallback(CPageElement* pElement, void* pRequest);
    void MapAlignCommands();
    void OnUpdateClipartTab(CCmdUI* pCmdUI);
    void OnUpdateCardsTab(CCmdUI* pCmdUI);
    void OnAlignCommand(UINT nID);
    void OnOrderCommand(UINT nID);
    void OnNoAction();
    void OnUpdateNeedsOne(CCmdUI* pCmdUI);
    void OnUpdateNeedsTwo(CCmdUI* pCmdUI);
    void OnUpdateNever(CCmdUI* pCmdUI);
    // The in-place editor over a text element (projects other than cards).
    void OpenInPlaceEditor(CPageElement* pElement);
    // Gives the open editor's text to its element now (before a save, print
    // or page change).
    void ApplyInPlaceEditor();
    BOOL m_bShiftHeld = FALSE;
    int m_nPickedGuide = -1;
    BOOL m_bPickedGuideHorizontal = FALSE;
    // --- insertion, symbols, page navigation and context menus -------------------------
    // Clip-art: Insert Clip-Art (and the clip-art bar's Browse...) asks for a
    // picture; a picture dragged from the clip-art bar lands under the pointer.
    void OnInsertClipart();
    void OnInsertClipArtMenu();
    void OnUpdateInsertClipArt(CCmdUI* pCmdUI);
    void DropClipart(CFilename* pFile, POINT* pScreenPoint);
    // Symbol files: the version word and one archived group.
    static BOOL BrowseSymbolFile(BOOL bOpen, CFilename* pFile);
    // With bReportUnopened a file that cannot be opened is reported too (the
    // user chose it); the view service above stays silent for the card back's
    // default symbol.
    CGroup* ReadSymbolFile(CFilename* pFile, BOOL bReportUnopened);
    BOOL WriteSymbolFile(CFilename* pFile);
    // Writes a copy of the element (a group) without field bindings or parent;
    // the file is replaced only when complete.
    BOOL WriteSymbolGroup(const CPageElement& group, const CFilename& file);
    BOOL InsertSymbolFile(CFilename* pFile);
    void OnSaveAsSymbol();
    void OnUpdateSaveAsSymbol(CCmdUI* pCmdUI);
    void OnInsertSymbol();
    void OnUpdateInsertSymbol(CCmdUI* pCmdUI);
    BOOL OpenSymbolProject(CFilename* pFile);
    BOOL SaveSymbolProject(CFilename* pFile);
    // The symbol a symbol project's page stores (owned by the caller): its
    // visible elements other than notes, copied and grouped in a frame of
    // their own; the page itself is left untouched.
    static CPageElement* MakeSymbolOfPage(const CProject& page);
    // Element insertion: a clone of the prototype, centred, on top, selected;
    // or, with "PWYInserts" of "Debug", waiting to be drawn with the mouse.
    void InsertElement(CPageElement* pPrototype);
    void OnInsertText();
    void OnInsertShapeText();
    void OnInsertSquare();
    void OnInsertTriangle();
    void OnInsertLine();
    void OnInsertNothing();
    void OnNotImplemented();
    void OnUpdateInsertElement(CCmdUI* pCmdUI);
    void OnUpdateInsertShapeText(CCmdUI* pCmdUI);
    void OnUpdateNotImplemented(CCmdUI* pCmdUI);
    // The element waiting to be placed goes (and its palettes hide) when a
    // key, a command, a scroll or a right press reaches the view; a left
    // press only hides the palettes. pMsg is a MSG.
    BOOL PreTranslateMessage(void* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void DropPendingInsert();
    void InstallMessageFilter();
    void RemoveMessageFilter();
    // Context menus.
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnEditElement();
    void OnUpdateEditElement(CCmdUI* pCmdUI);
    // Page navigation and the card panels.
    void OnFirstPage();
    void OnLastPage();
    void OnNextPage();
    void OnPrevPage();
    void OnGoToPage();
    void OnAddPage();
    void OnRemovePage();
    void OnCardFront();
    void OnCardInside();
    void OnCardBack();
    void OnCardEnvelope();
    void OnUpdateFirstPage(CCmdUI* pCmdUI);
    void OnUpdateStepPages(CCmdUI* pCmdUI);
    void OnUpdateAddPage(CCmdUI* pCmdUI);
    void OnUpdateRemovePage(CCmdUI* pCmdUI);
    void OnUpdateCardFront(CCmdUI* pCmdUI);
    void OnUpdateCardInside(CCmdUI* pCmdUI);
    void OnUpdateCardBack(CCmdUI* pCmdUI);
    void OnUpdateCardEnvelope(CCmdUI* pCmdUI);
    void UpdateCardPanel(CCmdUI* pCmdUI, int nPage);
    void ShowCardPanel(int nPage);
    // The context menu last shown (menu 133) and which of its pop-ups.
    std::unique_ptr<CMenu> m_pContextMenu;
    int m_nContextMenu = -1;
    // The guide a guide menu was opened on: its index and orientation
    // (1 horizontal, 0 vertical).
    int m_nContextGuide = -1;
    int m_nContextGuideHorizontal = 0;
    // The event filter that stands in for the message pre-filter.
    QObject* m_pInsertFilter = nullptr;
    // --- paper styles and the Text Effects sheet ------------------------------------
    // The supplier database of that plain file name (ending ".sty") in the
    // program folder replaces the loaded one; a missing file is made with
    // the defaults. A damaged file is reported and leaves nothing loaded.
    void LoadPaperStyles(const CString& name);
    // Writes the loaded database to the whole path, the old file copied to
    // the backup first; a failed write leaves the previous file in place.
    void SavePaperStyles(const CString& path);
    void FreePaperStyles();
    void CreateDefaultPaperStyles(const CString& path);
    // Whether a loaded style fits the kind on the current project.
    [[nodiscard]] BOOL PaperStyleFits(const CPaperStyle1* style, const CPaperKind& kind) const;
    // Applies the n-th listed style of the current page's kind to the card.
    void SetPaperStyle(int n);
    void OnTextEffects();
    void OnUpdateTextEffects(CCmdUI* pCmdUI);
    // Records the selection for the sheet's undoable change.
    void RecordTextEffectsUndo();
    // --- printing, printer configuration, alignment and card setup -------------------
    // File > Print: a card whose fold needs two passes, or its envelope, goes
    // sheet by sheet after an instruction dialog; anything else in one run.
    void OnFilePrint() override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    // Draws the print project's current page (or a test picture) on a
    // printing device context.
    void PrintPage(CDC* pDC);
    void TestPrintAlign(BOOL bPreview) override;
    void TestPrintConfig1() override;
    void TestPrintConfig(BOOL bPreview) override;
    int GetUnitSetting() override { return m_nUnits; }
    void OnPrinterConfiguration();
    void OnUpdatePrinterConfiguration(CCmdUI* pCmdUI);
    void OnPrintAlign();
    void OnCardSetup();
    // 1 while a greeting card is printed sheet by sheet.
    BOOL m_bMultiPass = FALSE;
    // How the last print run ended (kPrintRun... of MainViewPrint.cpp).
    int m_nPrintRunResult = 0;
    // The sheet the current multi-pass run prints, zero-based, of how many.
    int m_nPrintSheet = 0;
    int m_nPrintSheets = 0;

    // --- text format, view toggles, preferences, personal fields, about box -----------
    // The format bar's buttons and combos, the colour button and Format/Font.
    void ApplyFormat(int nCode, int nValue);
    void OnFormatBold();
    void OnFormatItalic();
    void OnFormatUnderline();
    void OnFormatDropShadow();
    void OnFormatLeft();
    void OnFormatRight();
    void OnFormatCenter();
    void OnFormatFace();
    void OnFormatSize();
    void OnFormatFont();
    void OnFontColor();
    void OnUpdateFormatBold(CCmdUI* pCmdUI);
    void OnUpdateFormatItalic(CCmdUI* pCmdUI);
    void OnUpdateFormatUnderline(CCmdUI* pCmdUI);
    void OnUpdateFormatDropShadow(CCmdUI* pCmdUI);
    void OnUpdateFormatLeft(CCmdUI* pCmdUI);
    void OnUpdateFormatRight(CCmdUI* pCmdUI);
    void OnUpdateFormatCenter(CCmdUI* pCmdUI);
    void OnUpdateFormatFont(CCmdUI* pCmdUI);
    // The colour button's strip and the font-colour popup's close function.
    static void ApplyButtonColor(COLORREF* pColor);
    static void OnColorPopupClosed(COLORREF* pColor);
    // The open font-colour popup (none while closed) and the colour it
    // delivers; both are process-wide.
    [[nodiscard]] static CColorPopup* GetFontColorPopup();
    [[nodiscard]] static COLORREF GetFontPopupColor();
    static void SetFontPopupColor(COLORREF colour);
    // Closes an open font-colour popup without a pick (the view is going).
    static void DiscardFontColorPopup();
    // Records the selection as the undoable step of a format change.
    void RecordFormatUndo(const char* label);
    // After a format change: the layout pass, the joined redraw of where the
    // selection was (before, page pixels) and is, and its handles again.
    void RedrawAfterFormat(const CRect& before);
    // The view toggles and the calendar insertion commands.
    void OnViewBackground();
    void OnViewNavigatorBar();
    void OnViewGuidelines();
    void OnViewGrids();
    void OnViewPrintableArea();
    void OnViewObjectOutlines();
    void OnViewClipartBar();
    void OnViewRulers();
    void OnViewInternalMargins();
    void OnViewTShirt();
    void OnViewFieldNames();
    void OnUpdateViewBackground(CCmdUI* pCmdUI);
    void OnUpdateViewNavigatorBar(CCmdUI* pCmdUI);
    void OnUpdateViewGuidelines(CCmdUI* pCmdUI);
    void OnUpdateViewGrids(CCmdUI* pCmdUI);
    void OnUpdateViewPrintableArea(CCmdUI* pCmdUI);
    void OnUpdateViewObjectOutlines(CCmdUI* pCmdUI);
    void OnUpdateViewClipartBar(CCmdUI* pCmdUI);
    void OnUpdateViewRulers(CCmdUI* pCmdUI);
    void OnUpdateViewInternalMargins(CCmdUI* pCmdUI);
    void OnUpdateViewTShirt(CCmdUI* pCmdUI);
    void OnUpdateViewFieldNames(CCmdUI* pCmdUI);
    void OnInsertCalendar(UINT nID);
    void OnUpdateInsertCalendar(CCmdUI* pCmdUI);
    // The layout index a calendar command inserts; -1 for none.
    [[nodiscard]] static int CalendarLayoutFor(UINT nID);
    // System settings or a device mode changed: the printer is opened again.
    // Preferences, personal fields and the about box.
    void OnPreferences();
    void OnPersonalInformation();
    void OnUpdatePersonalInformation(CCmdUI* pCmdUI);
    CDoubleRect PlacePersonalField(CContainer* pPage, const CString& strKey, const CDoubleRect& anchor);
    void ShowAboutBox(int nUnused, int nShow);
    // --- developer tools: the template and paper dialog, paper style tools -----------
    void MapDevCommands();
    CString LoadTemplatesOfType(const CRuntimeClass* pClass) override;
    BOOL DeleteTemplateAt(int nIndex) override;
    void LoadPaperDatabase(const CString& name) override;
    void SavePaperDatabase(const CString& name) override;
    void FreePaperDatabase() override;
    [[nodiscard]] int GetPaperStyleCount() override;
    [[nodiscard]] CPaperStyle1* GetLoadedPaperStyle(int nIndex) override;
    void AppendPaperStyle(CPaperStyle1* pStyle) override;
    // "DevOnly" of "Debug" is not 0.
    [[nodiscard]] static BOOL IsDeveloperMode();
    // The template and paper dialog for a project class without a card's
    // wizard; 1 when its design became the project, 2 after Cancel.
    int SelectTemplateOfType(const CRuntimeClass* pClass);
    void OnEditPaperStyle();
    void OnUpdateDevOnly(CCmdUI* pCmdUI);
    // Stores the project (taken over) as a design of its template database,
    // under a name asked for; a design of that name is replaced.
    void SaveAsTemplate(CProject* pProject);
    void OnAddTemplate();
    void OnUpdateAddTemplate(CCmdUI* pCmdUI);
    // Calls the step for every occasion database of the template library,
    // "everyday" then "holiday", until a step answers 0.
    void ForEachTemplateDatabase(TemplateDatabaseStep pStep, DWORD dwData);
    void OnGenLand();
    void OnUpdateGenLand(CCmdUI* pCmdUI);
    void OnAutoTest();
    void OnUpdateAutoTest(CCmdUI* pCmdUI);
    int GenerateFoldVariants(int nReserved, CTemplateDatabaseInfo* pInfo);
    int AutoTestDatabase(int nReserved, CTemplateDatabaseInfo* pInfo);
    // The paper style database tools; the file commands ask for their file
    // and run the routine after them. FALSE when nothing was written.
    void OnImportPaperBases();
    BOOL ImportPaperBases(const CString& path);
    void OnExportPaperBases();
    BOOL ExportPaperBases(const CString& path);
    void ExportTemplateDatabasePictures(const CString& path);
    void OnGeneratePaperDatabase();
    void OnUpdateGeneratePaperDatabase(CCmdUI* pCmdUI);
    void CollectPaperDatabaseNames(const CString& path, std::vector<CString>& names);
    void AppendTemplatePaperStyles(const CString& name, const CString& path, std::vector<CPaperStyle1*>& records);
    void SortAndRemoveDuplicatePaperStyles(const CString& name, std::vector<CPaperStyle1*>& records);
    // The other developer commands.
    void OnRandomText();
    void OnUpdateRandomText(CCmdUI* pCmdUI);
    void OnTrueTypeOption(UINT nID);
    void OnUpdateTrueTypeOption(CCmdUI* pCmdUI);
    void OnRegeneratePage();
    void OnUpdateRegeneratePage(CCmdUI* pCmdUI);
    void OnFixDatabases();
    void OnUpdateFixDatabases(CCmdUI* pCmdUI);
    void OnMakeStamps();
    void OnShowPrintingProject();
    void OnUpdateShowPrintingProject(CCmdUI* pCmdUI);
    void OnShowRegularProject();
    void OnUpdateShowRegularProject(CCmdUI* pCmdUI);
    // The set-aside project comes back in place of the print project shown;
    // FALSE when none is set aside.
    BOOL RestoreRegularProject();

    // --- fields -----------------------------------------------------------------------
    CRect m_rcDragStart;
    CProject* m_pSavedProject = nullptr;
    BOOL m_bModified = FALSE;
    CProject* m_pProject = nullptr; // owned
    CDeviceInfo m_diRender{nullptr, 120, 120};
    CDeviceInfo m_diScreen{nullptr, 120, 120};
    CDeviceInfo m_diPrinter{nullptr, 600, 600}; // the device context is owned
    CWnd* m_pPrintDialog = nullptr; // owned: the print dialog record (a CPrintDialog)
    int m_nZoomMode = kZoomFitTo;
    double m_dZoom = 1.0;
    CDoublePoint m_ptPageOrigin;
    int m_nUnits = 0;
    CDoublePoint m_ptSnapGrid;
    BOOL m_bSnapTo = FALSE;
    POINT m_ptSnapRemainder{0, 0};
    CString m_strTemplatePath;
    CObArray m_arTemplates;
    int m_nTemplates = 0;
    CObArray m_arPaperStyles;
    int m_nPaperStyles = 0;
    CInPlaceEdit* m_pInPlaceEdit = nullptr; // owned
    CBrush m_brDesktop;
    CBitmap* m_pPageBitmap = nullptr; // owned
    // The page bitmap's picture with every part of the page drawn in it,
    // shown or not; null without a page bitmap.
    const QImage* GetWholePagePicture();
    // The window's own picture where the page bitmap lies in it (the page
    // shown whole, nothing drawn across it): the page is drawn there, and a
    // paint copies nothing. Made on first use.
    std::unique_ptr<CWindowPicture> m_pPageInWindow;
    // What of the page bitmap holds the page as it is now, in page pixels:
    // a page larger than the window is drawn where it shows, the rest as it
    // comes into view.
    QRegion m_pageDrawn;
    void DeletePageBitmap();
    // Where PaintPage puts the page picture's top left, in device pixels of
    // the scrolled view (client pixels once the scroll position is taken).
    CPoint PageCorner();
    // The part of a page picture of size page (page pixels) that the client
    // area shows.
    CRect ShownPagePart(const CSize& page);
    // Draws in the page bitmap what of part it does not hold yet.
    void DrawPageWhereMissing(const CRect& part);
    // Draws part of the page (page pixels) into the page bitmap selected in
    // memDC, as drawing the whole page would have drawn it there.
    void DrawPagePart(CDrawContext& ctx, CDC& memDC, const CSize& page, const CRect& part);
    // Runs draw with a memory context and a drawing context for the page
    // bitmap, set up for the screen context screen.
    void WithPageContext(CDC* screen, const std::function<void(CDrawContext&, CDC&)>& draw);
    // The page bitmap in the window's picture at the page's place when it
    // can be, or else in memory of its own.
    void PlacePageBitmap(int w, int h);
    // Whether the page bitmap holds the page drawn last; false when its
    // place in the window's picture was taken from it unnoticed.
    bool PageBitmapHeld();
    // What the window shows around the page: where the page and its shadow
    // are (client pixels), the client size, the desktop colour, whether
    // anything is drawn across the desktop (guides, margin lines, handles)
    // and how many pictures drawn outside a paint the window has shown.
    struct Surround {
        CRect page;
        CSize client;
        COLORREF desktop = 0;
        bool overlays = false;
        int surfacePaints = 0;
        bool operator==(const Surround& o) const
        {
            return page == o.page && client == o.client && desktop == o.desktop && overlays == o.overlays &&
                   surfacePaints == o.surfacePaints;
        }
        bool operator!=(const Surround& o) const { return !(*this == o); }
    };
    Surround CurrentSurround();
    // The surround every paint since the last full redraw has shown; none
    // when a paint may have left a mixture.
    std::optional<Surround> m_surroundShown;
    int m_nHitZone = 0;
    int m_nMouseState = 0;
    CPoint m_ptLast;
    BOOL m_bInRedraw = FALSE;
    CRect m_rcRubberBand;
    CSelection m_selection;
    CSelection m_clipboard;
    CSelection m_undo;
    CGuideList m_guides;
    std::vector<std::pair<double, BOOL>> m_marginLines;
    CPageElement* m_pPendingInsert = nullptr; // owned
    CFilename m_fnCurrentFile;
    CString m_strFaceName = "Arial";
    // The last answer to the save-changes question (0 when none was asked).
    int m_nLastSaveAnswer = 0;
    int m_nPointSize = 20;

private:
    void MapViewCommands();
    void MapInsertCommands();
    void MapPaperCommands();
    void MapNewCardCommands();
    void MapPrintCommands();
    // Asks the "PDF file" printer's output file for a run without print
    // dialog; FALSE when the user cancelled.
    BOOL AskPrintOutputFile(CPrintInfo* pInfo);
    // The card's name as its print jobs and files are named ("Untitled"
    // before it is saved) and the folder a print to a file proposes: the
    // card's own, else the folder it would be saved in (Windows form, with
    // its trailing separator).
    [[nodiscard]] CString PrintDocumentName() const;
    [[nodiscard]] CString PrintFileFolder() const;
    // Says how the run in pInfo ended: the failure, a paused printer, or the
    // file written (status bar).
    void ReportPrintOutcome(const CPrintInfo* pInfo);
    void MapFormatCommands();
    void SetZoomMode(int nMode);
    [[nodiscard]] CSize GetClientSize() const;
    [[nodiscard]] CSize GetPageExtentPixels();
    void SetScrollSizesForPage(const CSize& page);
    void RenderFull(CDrawContext& ctx, CDC& memDC, CDC* pScreenDC, const CSize& page);
    void RenderPartial(CDrawContext& ctx, CDC& memDC, CDC* pScreenDC, const CSize& page, const CRect& dirty);
    void DrawHandlesOn(CDC* pDC, BOOL bShow);
    void UpdateFrameAfterRefresh();
    void AfterProjectRead();
    BOOL WriteProjectFile(const CFilename& path);
};

// The Text Effects sheet's per-element copy (a CSelection::ForEach callback
// whose data is the edited clone): fill, insets, background and shadow, a
// headline's shape on the new shell, a calendar's colours and layout.
BOOL CopyTextEffects(CPageElement* pElement, void* pData);
// The undo of the sheet's "Change": the undo buffer's restore, and each copy
// handing back what CopyTextEffects changed beyond it.
void RestoreTextEffects(CSelection& undo);
// What a format command hands to every selected element: the operation code
// (1 bold, 2 italic, 3 underline, 4 face, 5 colour, 6 point size, 7 drop
// shadow, 8 left, 9 right, 10 centre), a colour or point size, and a face.
struct FormatRequest {
    int nCode = 0;
    int nValue = 0;
    CString strFace;
};
// Element walks of the format commands; the answers are ignored.
BOOL ApplyFormatToElement(CPageElement* pElement, void* pRequest);
// Keeps the last text element met in *(CText**)pKept.
BOOL FindTextElement(CPageElement* pElement, void* pKept);
// pDialog is the font dialog (CFontDialog) that was closed with OK.
BOOL ApplyFontToElement(CPageElement* pElement, void* pDialog);

// Gen Land's steps: the inside page of a new fold re-laid, portrait
// (g_nRelayLayout 0: a vertical middle line) or landscape (1: a horizontal
// line, x and y of the other elements exchanged).
extern int g_nRelayLayout;
void RelayInsidePage(CGreetingCardProject* pCard);
BOOL RelayInsideElement(CPageElement* pElement, void* pPageRect);
int GenLandStep(int nReserved, CTemplateDatabaseInfo* pInfo);
// The paper tools' report line of a picture (none for no picture), and their
// sort order: names byte by byte ("No Paper" as "aaaaaaaaa"), then category,
// then page index.
class CClipart;
void ReportPicture(CClipart* pPicture);
int ComparePaperStyles(const CPaperStyle1* a, const CPaperStyle1* b);
class CStdioFile;
extern CStdioFile g_devReportFile;
// The random-text stress test's generator (0 to 32767, seeded) and text:
// 1 to 30 words of 1 to 10 characters from 'A' to 'z', then " XXXXXXX".
void SeedDevRandom(unsigned long seed);
int RandomInRange(int lo, int hi);
CString MakeRandomText();
// The printer's TrueType value a developer command stores (0 for none).
short TrueTypeOptionOf(UINT nID);
int AutoTestStep(int nReserved, CTemplateDatabaseInfo* pInfo);

// The one editing view; set by its first update.
extern CMainView* g_pMainView;

// The project being printed, none whenever nothing is printed. Multi-pass
// printing owns it in CMainView::OnFilePrint, the print loop otherwise.
extern CProject* g_pPrintProject;
// Print projects made and not yet deleted (0 whenever nothing is printed).
extern int g_nPrintProjectsAlive;

// The feed offsets of the printer configuration ("Print" settings), printer
// pixels: the page of extent E on a sheet of P.x by P.y pixels.
int ComputeFeedOffsetY(int nPhysWidth, int nPhysHeight, const CDoublePoint& extent);
int ComputeFeedOffsetX(int nPhysWidth, int nPhysHeight, const CDoublePoint& extent);
// The paper code a print project asks for: A4 (9) for a page of 8.27 by 11.69
// inches in either orientation, else the project's own.
short PrintPaperCode(CProject* pPrint);
// Card Setup's visit: scales an element's frame about its parent's origin by
// the factor pData points to (a CDoublePoint); answers TRUE.
BOOL RescaleElement(CPageElement* pElement, void* pData);
// Clears the three test-print flags (start-up, and any way out of a test print).
void ClearTestPrintFlags();
