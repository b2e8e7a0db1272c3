/*
 * Draws a project scaled into a button by way of a memory bitmap. DrawItem lends the page view a
 * device context if it has none, sets the view's zoom to fit the button, draws the preview and
 * then puts zoom and context back. The frame goes on last, over the picture, and the finished
 * bitmap is copied to the button in one step.
 */
#include "CThumbButton.h"

#include "CBitmap.h"
#include "CClipart.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CPageView.h"
#include "CProject.h"
#include "DrawUtil.h"
#include "Profile.h"

namespace {
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kSolid = 0;
constexpr int kNoBrush = 1;
} // namespace

void CThumbButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* itemDC = lpDIS->pDC;
    if (itemDC == nullptr)
        return;
    const CRect item(lpDIS->rcItem);
    const int w = item.Width();
    const int h = item.Height();
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(itemDC, w, h);
    CDC memDC;
    memDC.CreateCompatibleDC(itemDC);
    CBitmap* old = memDC.SelectObject(&bitmap);
    const CRect box(0, 0, w, h);
    DrawFilledBox(&memDC, box, kBlack, kWhite, kSolid, 1);

    const BOOL pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    // A call that reports neither a full redraw nor a pressed button, such as a focus change
    // alone, copies nothing and leaves the button's pixels as they are.
    if ((lpDIS->itemAction & ODA_DRAWENTIRE) != 0 || pressed) {
        CPageView* view = g_pPageView;
        if (m_pProject == nullptr || view == nullptr) {
            DrawFilledBox(&memDC, box, kBlack, kWhite, kSolid, 1);
        } else {
            // The item's context is lent to the view only for this drawing:
            // text is measured on it, and the view gets its own back.
            CDC* borrowed = nullptr;
            if (view->GetDrawDC() == nullptr) {
                borrowed = itemDC;
                view->SetDrawDC(itemDC, -1, -1);
            }
            {
                // The inner block ends the drawing context's life before the borrowed device is
                // taken back from the view.
                CDrawContext context(&memDC);
                const CDoubleRect frame = m_pProject->GetFrameRect();
                const CSize ppi = view->GetPixelsPerInch();
                // The smaller ratio wins so that the whole frame fits. A box of 200 by 300 pixels,
                // a frame of 4 by 8 and 100 pixels per inch give 200/400 = 0.5 and 300/800 =
                // 0.375, so the zoom is 0.375.
                const double sx = double(box.right) / (double(ppi.cx) * frame.Width());
                const double sy = double(box.bottom) / (double(ppi.cy) * frame.Height());
                const double scale = sx < sy ? sx : sy;
                const double savedZoom = view->GetZoomFactor();
                view->SetZoomFactor(scale);
                if (auto* picture = dynamic_cast<CClipart*>(m_pProject->GetBackgroundPicture()))
                    picture->m_nRasterOption = m_bUseStamp;
                // Thumbnail text unless exact text is asked for by the button
                // or by the developer switch "SLOW"; either way the switch
                // is written, so nothing left over from elsewhere decides.
                const BOOL exact = m_bExactText != 0 || GetProfileInt("Debug", "SLOW", 0) != 0;
                WriteProfileInt("Debug", "ThumbText", exact ? 0 : 1);
                context.DrawPreview(m_pProject, CDoubleRect(box.left, box.top, box.right, box.bottom));
                WriteProfileInt("Debug", "ThumbText", 0);
                view->SetZoomFactor(savedZoom);
            }
            // Cleared only if the view still holds the borrowed context; one set during the
            // drawing is left in place.
            if (borrowed != nullptr && view->GetDrawDC() == borrowed)
                view->SetDrawDC(nullptr, -1, -1);
        }
        // A pressed button and a highlighted one get the same thick blue frame. No brush is used,
        // so the picture inside survives.
        if (pressed || m_bHighlight != 0)
            DrawFilledBox(&memDC, box, kBlue, kWhite, kNoBrush, 5);
        else
            DrawFilledBox(&memDC, box, kBlack, kWhite, kNoBrush, 1);
        itemDC->BitBlt(item.left, item.top, w, h, &memDC, 0, 0, SRCCOPY);
    }
    // A bitmap must not be deleted while selected in a context, hence this order.
    memDC.SelectObject(old);
    memDC.DeleteDC();
    bitmap.DeleteObject();
}
