#pragma once
// The pictures of the printing dialogs. CPictureButton composes the printer
// with its feed tray and the sheet placed as it must be fed; CPaperIconButton
// draws one page with its "Top" tab, blue while its picture is the one chosen
// in its dialog.

#include "CCaptionButton.h"
#include "CString.h"

class CDC;

// Bitmap resources of the printer pictures.
enum : UINT {
    IDB_PRINTER = 336,
    IDB_FEED_TRAY = 337,
    IDB_CARD_LANDSCAPE_OUTSIDE = 338,
    IDB_CARD_LANDSCAPE_INSIDE = 339,
    IDB_PAGE_ICON = 340,
    IDB_TAB_UP = 341,
    IDB_CARD_LANDSCAPE_OUTSIDE_TURNED = 345,
    IDB_CARD_LANDSCAPE_INSIDE_TURNED = 346,
    IDB_CARD_PORTRAIT_OUTSIDE = 386,
    IDB_CARD_PORTRAIT_INSIDE = 387,
    IDB_CARD_PORTRAIT_OUTSIDE_TURNED = 388,
    IDB_CARD_PORTRAIT_INSIDE_TURNED = 389,
    IDB_ENVELOPE_WIDE_FRONT_TURNED = 390,
    IDB_ENVELOPE_WIDE_FRONT = 391,
    IDB_ENVELOPE_TALL_FRONT_TURNED = 392,
    IDB_ENVELOPE_TALL_FRONT = 393,
    IDB_ENVELOPE_WIDE_BACK = 394,
    IDB_ENVELOPE_WIDE_BACK_TURNED = 395,
    IDB_ENVELOPE_TALL_BACK = 396,
    IDB_ENVELOPE_TALL_BACK_TURNED = 397,
    IDB_TAB_DOWN = 401,
    IDB_SHEET_FACE_UP = 404,
    IDB_SHEET_FACE_DOWN = 405,
};

// Copies bitmap resource nID to (x, y) of dc, cut to cx by cy when given;
// FALSE when the program has no such bitmap.
BOOL CopyBitmapResource(CDC* dc, UINT nID, int x, int y, int cx = -1, int cy = -1);

class CPictureButton : public CCaptionButton {
public:
    CPictureButton() = default;

    void SetSize(int cx, int cy)
    {
        m_cxTarget = cx;
        m_cyTarget = cy;
    }
    void SetMode(int nMode) { m_nMode = nMode; }
    void SetBitmapId(int nID) { m_nBitmapId = nID; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // The sheet bitmap the answers below choose.
    [[nodiscard]] UINT ChooseSheet() const;
    // Where the sheet goes; FALSE when it is not drawn (manual out of range).
    BOOL SheetPlace(POINT* pt) const;
    // Draws the composed picture on dc with (x, y) as the content's corner.
    void DrawPicture(CDC* dc, int x, int y, int cx, int cy) const;

    CString m_strPictureFile;
    int m_cxTarget = 0;
    int m_cyTarget = 0;
    int m_bFirstPaint = 1;
    int m_nMode = 0;
    int m_nBitmapId = IDB_PRINTER;
    int m_bEnvelope = 0;
    int m_bPlainSheet = 0;
    int m_nPaper = 0;
    int m_nManual = 0;
    int m_nFace = 0;
    int m_nOrientation = 1;
    int m_nTextFace = 0;
};

class CPaperIconButton : public CCaptionButton {
public:
    CPaperIconButton() = default;

    void SetMode(int nMode) { m_nMode = nMode; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // Draws the page icon on dc for an item of W by H.
    void DrawIcon(CDC* dc, int w, int h) const;

    CString m_strPictureFile;
    int m_nMode = 0;
    int m_nTabX = 0;
    int m_nTabY = 0;
    int m_nPaper = 0;
    int m_nPicture = 0;
    int m_nTextFace = 0;
    // The chosen picture the button compares with; its dialog's m_nSetup.
    const int* m_pChosen = nullptr;
};
