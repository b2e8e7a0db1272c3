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

class CArchive;
class CCmdUI;
class CDrawContext;
class CMainFrame;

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

    // --- File > New Card, the about box -----------------------------------------------
    void OnFileNewCard();
    // With bShow a box with the program's name and version; the first
    // argument is not used.
    void ShowAboutBox(int nUnused, BOOL bShow);

    // --- scrolling (the bars and the wheel) ---------------------------------------
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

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
    void ReplaceProject(CProject* pProject);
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
    // Runs the new-card road until a project exists or the user gives up.
    void NewCardLoop(int nMode);
    // The common page change; interactive changes refit and refresh.
    void SwitchToPage(int nIndex, BOOL bInteractive);
    void DeselectAll();
    // Starts dragging a new guide of that orientation (the rulers and the
    // mouse tools).
    void BeginGuideDrag(BOOL bHorizontal);
    void SelectElement(CPageElement* pElement, int nFlags);
    void HideInPlaceEditor();
    void DiscardUndo();
    void FreePaperStyles();
    void FreeTemplates();
    // The main frame around the view; none for a bare view (tests).
    [[nodiscard]] CMainFrame* GetViewFrame() const;

    // The first paint opens the start-up project once per process; tests
    // start it again.
    static void ResetFirstPaint();

    // --- fields -----------------------------------------------------------------------
    BOOL m_bMultiPassPrint = FALSE;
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
    CWnd* m_pInPlaceEdit = nullptr; // owned
    CBrush m_brDesktop;
    CBitmap* m_pPageBitmap = nullptr; // owned
    int m_nHitZone = 0;
    int m_nMouseState = 0;
    CPoint m_ptLast;
    BOOL m_bInRedraw = FALSE;
    CRect m_rcRubberBand;
    CSelection m_selection;
    CSelection m_clipboard;
    CSelection m_undo;
    CGuideList m_guides;
    CPageElement* m_pPendingInsert = nullptr; // owned
    CFilename m_fnCurrentFile;
    CString m_strFaceName = "Arial";
    int m_nPointSize = 20;

private:
    void MapViewCommands();
    void MapShellCommands();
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

// The one editing view; set by its first update.
extern CMainView* g_pMainView;
