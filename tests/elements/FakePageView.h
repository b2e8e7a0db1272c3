/*
 * Answers queries from fields that a test sets, and stores commands in vectors or a counter for
 * the test to read afterwards. The setters for resolution, drawing context and zoom write to the
 * same fields the getters return, so code under test sees its own changes. Because construction
 * and destruction swap the process-wide view, nested fakes must be destroyed in the reverse order
 * of their creation. The pointers held here are not owned.
 */
#pragma once
// A view-services double for element, selection and project tests. Its
// answers are plain public members to set; the calls it receives are
// recorded. Constructing one publishes it as the process-wide view and
// destroying it puts the previous one back, so each test gets its own:
//
//     FakePageView view;          // g_pPageView == &view
//     view.zoom = 0.5;
//     view.pixelsPerInch = CSize(120, 120);

#include "CPageView.h"

#include <functional>
#include <vector>

class FakePageView : public CPageView {
public:
    // The previous view is read in the initialiser, before the body publishes this one; the other
    // order would save this object as its own predecessor.
    FakePageView() : m_pPrevious(GetPageView()) { SetPageView(this); }
    ~FakePageView() override { SetPageView(m_pPrevious); }
    // A copy would restore the previous view on its own destruction, while the original is still
    // in use.
    FakePageView(const FakePageView&) = delete;
    FakePageView& operator=(const FakePageView&) = delete;

    // Answers.
    CString programDirectory = "c:\\vellumore";
    CString artworkPath = "c:\\vellumore\\art";
    CString notAvailablePicture = "c:\\vellumore\\notavail.bmp";
    CDC* drawDC = nullptr;
    CSize pixelsPerInch = CSize(96, 96);
    CSize drawDCResolution = CSize(600, 600);
    double zoom = 1.0;
    CDoublePoint pageOrigin = CDoublePoint(0.0, 0.0);
    CPoint pageOriginPixels = CPoint(0, 0);
    CPoint scrollPosition = CPoint(0, 0);
    BOOL snapToGrid = FALSE;
    CProject* currentPage = nullptr;
    // SnapCoordinate answers snapped(value, bY) when set, else the value.
    std::function<int(int value, BOOL bY)> snapped;
    // These three hooks may stay empty; the matching calls then answer null.
    std::function<CPaperStyle1*(const CString& name, const CPaperKind& kind)> findPaperStyle;
    std::function<CPaperStyle1*(int n, const CPaperKind& kind)> getPaperStyle;
    std::function<CGroup*(CFilename* file)> readSymbolFile;

    // Calls received.
    struct RedrawCall {
        BOOL partial;
        // False when Redraw got a null pointer; rect is then all zeros, which alone would look
        // like a real empty rectangle.
        bool hasRect;
        RECT rect;
    };
    struct SnapMoveCall {
        RECT bounds;
        POINT offset;
        BOOL moveCursor;
    };
    std::vector<CPageElement*> textEffectsOpened;
    std::vector<CPageElement*> contentEdited;
    std::vector<RedrawCall> redraws;
    std::vector<SnapMoveCall> snapMoves;
    std::vector<BOOL> handleCalls; // ShowSelectionHandles arguments in order
    std::vector<POINT> mouseFixes;
    std::vector<short> printerOrientations;
    std::vector<short> printerPaperSizes;
    int refreshAllCount = 0;

    CString GetProgramDirectory() override { return programDirectory; }
    CString GetArtworkPath() override { return artworkPath; }
    CString GetNotAvailablePicture() override { return notAvailablePicture; }
    CDC* GetDrawDC() override { return drawDC; }
    CSize GetPixelsPerInch() override { return pixelsPerInch; }
    CSize GetDrawDCResolution() override { return drawDCResolution; }
    double GetZoomFactor() override { return zoom; }
    CDoublePoint GetPageOrigin() override { return pageOrigin; }
    CPoint GetPageOriginPixels() override { return pageOriginPixels; }
    // Exactly -1 keeps an axis as it is, so (-1, 120) on the default gives 96 by 120. Zero is
    // stored like other values.
    void SetPixelsPerInch(int cx, int cy) override
    {
        if (cx != -1)
            pixelsPerInch.cx = cx;
        if (cy != -1)
            pixelsPerInch.cy = cy;
    }
    // The context is replaced on each call, even by null; -1 protects only the resolution.
    void SetDrawDC(CDC* pDC, int cx, int cy) override
    {
        drawDC = pDC;
        if (cx != -1)
            drawDCResolution.cx = cx;
        if (cy != -1)
            drawDCResolution.cy = cy;
    }
    void SetPrinterOrientation(short n) override { printerOrientations.push_back(n); }
    void SetPrinterPaperSize(short n) override { printerPaperSizes.push_back(n); }
    BOOL OpenTextEffects(CPageElement* p) override
    {
        textEffectsOpened.push_back(p);
        return TRUE;
    }
    BOOL EditElementContent(CPageElement* p) override
    {
        contentEdited.push_back(p);
        return TRUE;
    }
    void Redraw(BOOL bPartial, RECT* pRect) override
    {
        // The rectangle is copied, so the record stays valid after the caller's variable is gone.
        redraws.push_back({bPartial, pRect != nullptr, pRect ? *pRect : RECT{}});
    }
    // Both pointers must be valid, as they are dereferenced unchecked. The offset is recorded but
    // not altered, so a move goes on unsnapped.
    void SnapMove(RECT* pBounds, POINT* pOffset, BOOL bMoveCursor) override
    {
        snapMoves.push_back({*pBounds, *pOffset, bMoveCursor});
    }
    // Does not look at snapToGrid; a test that wants snapping must set the hook as well.
    int SnapCoordinate(int nValue, BOOL bY) override { return snapped ? snapped(nValue, bY) : nValue; }
    void RefreshAll() override { ++refreshAllCount; }
    CProject* GetCurrentPage() override { return currentPage; }
    void ShowSelectionHandles(BOOL bShow) override { handleCalls.push_back(bShow); }
    void ApplyMouseFix(POINT* pDelta) override { mouseFixes.push_back(*pDelta); }
    void SetZoomFactor(double dZoom) override { zoom = dZoom; }
    BOOL IsSnapToGrid() override { return snapToGrid; }
    CPoint GetViewScrollPosition() override { return scrollPosition; }
    CPaperStyle1* FindPaperStyle(const CString& name, const CPaperKind& kind) override
    {
        return findPaperStyle ? findPaperStyle(name, kind) : nullptr;
    }
    CPaperStyle1* GetPaperStyle(int n, const CPaperKind& kind) override
    {
        return getPaperStyle ? getPaperStyle(n, kind) : nullptr;
    }
    CGroup* ReadSymbolFile(CFilename* file) override { return readSymbolFile ? readSymbolFile(file) : nullptr; }

private:
    CPageView* m_pPrevious;
};
