#pragma once
// The colour picker: a button that shows a colour with a drop arrow
// (CColorButton), the popup of swatches that opens below it (CColorPopup)
// and one swatch (CColorCell). The popup hands the picked colour back
// through a plain close function, which finds its owner through
// process-wide variables the owner set before it opened the popup.

#include "CBitmapButton.h"
#include "CDoubleRect.h"
#include "CObArray.h"

#include <array>

// The standard colour table: 28 colours shared by every popup for the run.
// "More..." may replace entries; nothing saves them.
constexpr int kColorTableSize = 28;
[[nodiscard]] COLORREF GetStandardColor(int index);
void SetStandardColor(int index, COLORREF colour);
// Puts the table back to its start values (every start, and tests).
void ResetStandardColors();

using ColorCloseFn = void (*)(COLORREF* pColor);

// One swatch of the popup.
class CColorCell : public CBitmapButton {
public:
    // The swatch colour becomes table entry index mod 28.
    void SetColorIndex(int index);
    void GetColor(COLORREF* pColor) const { *pColor = m_crColor; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // Toggles the hover mark: drawn twice it is gone again.
    void InvertFrame();
    [[nodiscard]] BOOL IsMarked() const { return m_bMarked; }

    COLORREF m_crColor = 0;

private:
    BOOL m_bMarked = FALSE;
};

class CColorPopup : public CWnd {
public:
    static constexpr UINT kMoreId = 1146;
    static constexpr UINT kPopupId = 5002;
    // The popup draws its own dialog frame; its client area starts inside it.
    static constexpr int kFrame = 3;

    CColorPopup();
    ~CColorPopup() override;

    // Rows in layout.left, columns in layout.top; with bCellGiven the right
    // and bottom are the swatch size, else the popup's outer size.
    void Init(const CDoubleRect& layout, BOOL bCellGiven, ColorCloseFn pfnClose, COLORREF* pColor,
              BOOL bCompact);
    // Creates the window: a full popup is 20 pixels taller than asked.
    BOOL CreatePopup(const RECT& rect, CWnd* pParent);
    virtual void PreCreateWindow(CREATESTRUCT& cs);
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

    // The swatch under a client point, -1 for none.
    [[nodiscard]] int HitTest(int x, int y) const;
    void Close();
    void AddCell(int index, const RECT& rect);
    void OnMore();

    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) override;

    [[nodiscard]] CColorCell* GetCell(int index) const;
    [[nodiscard]] CButton& GetMoreButton() { return m_btnMore; }
    // The 16 custom colours the dialog of "More..." starts with.
    [[nodiscard]] static std::array<COLORREF, 16> MoreDialogCustomColors();

    CObArray m_cells;
    int m_nCells = 0;
    int m_nRows = -1;
    int m_nColumns = -1;
    CDoubleRect m_rectCell;
    ColorCloseFn m_pfnClose = nullptr;
    COLORREF* m_pColor = nullptr;
    BOOL m_bTracking = TRUE;
    int m_nHovered = -1;
    CButton m_btnMore;
    BOOL m_bCompact = FALSE;
    BOOL m_bPicked = FALSE;

private:
    [[nodiscard]] static CPoint ToClient(CPoint widgetPoint);
};

using ColorStripFn = void (*)(COLORREF* pColor);

class CColorButton : public CBitmapButton {
public:
    CColorButton() = default;
    ~CColorButton() override;

    COLORREF SetColor(COLORREF colour, ColorStripFn pfnStrip);
    [[nodiscard]] COLORREF GetColor() const { return m_crColor; }
    void ShowPopup(CWnd* pParent, ColorCloseFn pfnClose, COLORREF* pColor, BOOL bCompact);
    // Ends the open popup; TRUE when a colour was picked.
    BOOL ClosePopup();
    [[nodiscard]] CColorPopup* GetPopup() const { return m_pPopup; }

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    COLORREF m_crColor = RGB(128, 192, 64);
    CColorPopup* m_pPopup = nullptr;
    ColorStripFn m_pfnStrip = nullptr;
};

// The popup rectangle moved inside the parent's window, 5 pixels in; the
// bottom limit leaves room for "More..." of a full popup.
[[nodiscard]] CRect FitPopupRect(CWnd* pParent, int left, int top, int right, int bottom, BOOL bCompact);
