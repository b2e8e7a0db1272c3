/*
 * Draws the owner-drawn picture buttons of the printing dialogs without flicker. Each DrawItem
 * builds a FramedItem, draws a picture file or composed bitmaps into its memory bitmap, and calls
 * CopyOut to put the result on the screen. The composed pictures are layers copied through
 * CopyBitmapResource, chosen and placed by the button's members.
 */
#include "PrinterPictureButtons.h"

#include "CBitmap.h"
#include "CBitmapButton.h"
#include "CDC.h"
#include "CFont.h"
#include "DrawUtil.h"
#include "ProcessValues.h"

#include <algorithm>

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);

// The button's frame in a memory bitmap of the item's size: the face (or the
// fill given), a raised frame (sunken while pressed) and the content's
// rectangle inside it. Answers FALSE when nothing needs drawing (a focus
// change).
struct FramedItem {
    CDC memDC;
    CBitmap face;
    // The bitmap the memory dc came with; CopyOut must select it back before face is destroyed.
    CBitmap* old = nullptr;
    CRect item;
    CRect content;
    bool draw = false;

    FramedItem(LPDRAWITEMSTRUCT lpDIS, COLORREF fill)
    {
        item = lpDIS->rcItem;
        const bool pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
        // A focus change alone is skipped, unless the button is pressed.
        draw = (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0 || pressed;
        memDC.CreateCompatibleDC(lpDIS->pDC);
        // Made from the screen dc, as a new memory dc holds a monochrome bitmap and would give
        // another one. The minimum of 1 covers an empty item.
        face.CreateCompatibleBitmap(lpDIS->pDC, std::max<int>(1, item.Width()), std::max<int>(1, item.Height()));
        old = memDC.SelectObject(&face);
        DrawFilledBox(&memDC, item, fill, fill, 0, 1);
        Draw3dFrame(&memDC, pressed ? 2 : 1, item);
        content = item;
        // A 100 by 80 item leaves 94 by 74 for the content, or 90 by 70 while pressed.
        content.DeflateRect(pressed ? 5 : 3, pressed ? 5 : 3);
    }
    void CopyOut(LPDRAWITEMSTRUCT lpDIS)
    {
        if (draw)
            lpDIS->pDC->BitBlt(0, 0, item.right, item.bottom, &memDC, 0, 0, SRCCOPY);
        // Done even when nothing was drawn, so each FramedItem needs its CopyOut call.
        memDC.SelectObject(old);
    }
};

} // namespace

BOOL CopyBitmapResource(CDC* dc, UINT nID, int x, int y, int cx, int cy)
{
    CBitmap bitmap;
    if (dc == nullptr || !AfxLoadBitmapResource(bitmap, nID))
        return FALSE;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    CDC src;
    src.CreateCompatibleDC(dc);
    CBitmap* old = src.SelectObject(&bitmap);
    // A negative size means the whole bitmap, and a larger one is cut to it, never stretched: for
    // a bitmap 60 wide, 100 gives 60 and 40 gives 40.
    const int w = cx >= 0 ? std::min<int>(cx, info.bmWidth) : info.bmWidth;
    const int h = cy >= 0 ? std::min<int>(cy, info.bmHeight) : info.bmHeight;
    dc->BitBlt(x, y, w, h, &src, 0, 0, SRCCOPY);
    src.SelectObject(old);
    return TRUE;
}

// --- the printer picture ---------------------------------------------------------------

UINT CPictureButton::ChooseSheet() const
{
    // A plain sheet wins over an envelope, and an envelope over a card; the plain sheet ignores
    // orientation and text face. An envelope with orientation 2, text face 1 and face 0 gives
    // IDB_ENVELOPE_TALL_FRONT_TURNED. Any orientation but 2 counts as wide or portrait.
    const bool up = m_nFace == 0;
    if (m_bPlainSheet)
        return up ? IDB_SHEET_FACE_UP : IDB_SHEET_FACE_DOWN;
    if (m_bEnvelope) {
        if (m_nOrientation == 2)
            return m_nTextFace == 0 ? (up ? IDB_ENVELOPE_TALL_FRONT : IDB_ENVELOPE_TALL_BACK)
                                    : (up ? IDB_ENVELOPE_TALL_FRONT_TURNED : IDB_ENVELOPE_TALL_BACK_TURNED);
        return m_nTextFace == 0 ? (up ? IDB_ENVELOPE_WIDE_FRONT : IDB_ENVELOPE_WIDE_BACK)
                                : (up ? IDB_ENVELOPE_WIDE_FRONT_TURNED : IDB_ENVELOPE_WIDE_BACK_TURNED);
    }
    if (m_nOrientation == 2)
        return m_nTextFace == 0 ? (up ? IDB_CARD_LANDSCAPE_OUTSIDE : IDB_CARD_LANDSCAPE_INSIDE)
                                : (up ? IDB_CARD_LANDSCAPE_OUTSIDE_TURNED : IDB_CARD_LANDSCAPE_INSIDE_TURNED);
    return m_nTextFace == 0 ? (up ? IDB_CARD_PORTRAIT_OUTSIDE : IDB_CARD_PORTRAIT_INSIDE)
                            : (up ? IDB_CARD_PORTRAIT_OUTSIDE_TURNED : IDB_CARD_PORTRAIT_INSIDE_TURNED);
}

BOOL CPictureButton::SheetPlace(POINT* pt) const
{
    static const int xs[3] = {57, 70, 86};
    // Guards the index into xs. Manual 1 with paper 0 gives (70, 126), and any other paper gives
    // (70, 18).
    if (m_nManual < 0 || m_nManual > 2)
        return FALSE;
    pt->x = xs[m_nManual];
    pt->y = m_nPaper == 0 ? 126 : 18;
    return TRUE;
}

void CPictureButton::DrawPicture(CDC* dc, int x, int y, int cx, int cy) const
{
    // The order is back to front: printer, tray, sheet. Only the printer follows x and y; the
    // other two have fixed places on the dc.
    CopyBitmapResource(dc, UINT(m_nBitmapId), x, y, cx, cy);
    CopyBitmapResource(dc, IDB_FEED_TRAY, 51, m_nPaper == 0 ? 126 : 44);
    POINT at{0, 0};
    if (SheetPlace(&at))
        CopyBitmapResource(dc, ChooseSheet(), at.x, at.y);
}

void CPictureButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || lpDIS->pDC == nullptr)
        return;
    if (m_bFirstPaint) {
        // Cleared at once so the resize to the SetSize values is tried a single time.
        m_bFirstPaint = 0;
        if (m_hWnd != nullptr && GetParent() != nullptr && m_cxTarget > 0 && m_cyTarget > 0) {
            CRect rect;
            GetWindowRect(&rect);
            // MoveWindow takes a child's place in its parent's client coordinates, while
            // GetWindowRect answers in screen ones.
            GetParent()->ScreenToClient(&rect);
            MoveWindow(rect.left, rect.top, m_cxTarget, m_cyTarget, FALSE);
        }
    }
    FramedItem frame(lpDIS, g_clrBtnFace);
    if (frame.draw) {
        if (m_nMode == 1)
            DrawImageFile(&frame.memDC, frame.content, m_strPictureFile, 0.0, 0);
        else
            DrawPicture(&frame.memDC, frame.content.left, frame.content.top, frame.content.Width(),
                        frame.content.Height());
    }
    frame.CopyOut(lpDIS);
}

// --- the page icon -----------------------------------------------------------------------

void CPaperIconButton::DrawIcon(CDC* dc, int w, int h) const
{
    // Centres a 55 by 65 icon: an item of 75 by 85 gives dx and dy 10, and with paper 0 the page
    // lands at (17, 16).
    const int dx = (w - 55) >> 1;
    const int dy = (h - 65) >> 1;
    const int top = m_nPaper == 0 ? 6 : 5;
    CopyBitmapResource(dc, IDB_PAGE_ICON, dx + 7, dy + top);
    // Uses the page's own offsets, so m_nTabX and m_nTabY count from the page's corner.
    CopyBitmapResource(dc, m_nTextFace == 0 ? IDB_TAB_DOWN : IDB_TAB_UP, m_nTabX + 7 + dx, m_nTabY + top + dy);
    CFont font;
    font.CreateFont(10, 0, 0, 0, 400, FALSE, FALSE, FALSE, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Arial");
    CFont* old = dc->SelectObject(&font);
    const UINT oldAlign = dc->SetTextAlign(TA_CENTER);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // With paper 0 the text height is subtracted so that the caption ends just above the page;
    // otherwise it starts near the bottom of the icon. TA_CENTER makes w >> 1 its middle.
    const int y = m_nPaper == 0 ? dy + 5 - dc->GetTextExtent("Top").cy : dy + 60;
    dc->TextOut(w >> 1, y, "Top of Page");
    dc->SetBkMode(oldMode);
    dc->SetTextAlign(oldAlign);
    // The font must leave the dc before it is destroyed at the end of this method.
    dc->SelectObject(old);
}

void CPaperIconButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || lpDIS->pDC == nullptr)
        return;
    // Read through the pointer at each draw, so a new choice shows only once the buttons are
    // redrawn. Without a pointer the button is never blue.
    const bool chosen = m_pChosen != nullptr && *m_pChosen == m_nPicture;
    FramedItem frame(lpDIS, chosen ? kBlue : g_clrBtnFace);
    if (frame.draw) {
        if (m_nMode == 1)
            DrawImageFile(&frame.memDC, frame.content, m_strPictureFile, 0.0, 0);
        else
            DrawIcon(&frame.memDC, frame.item.right, frame.item.bottom);
    }
    frame.CopyOut(lpDIS);
}
