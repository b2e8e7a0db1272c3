/*
 * Paints a page element as a small framed picture and ignores mouse presses. DrawItem draws the
 * frame straight to the button, then has a clone of the element drawn into a memory bitmap that is
 * copied inside the frame. A scope object around that drawing puts the page view's device settings
 * back, because the view is shared with the rest of the program.
 */
#include "CElementButton.h"

#include "CBitmap.h"
#include "CClipart.h"
#include "CDrawContext.h"
#include "CPageElement.h"
#include "CPageView.h"
#include "DrawUtil.h"
#include "Profile.h"
#include "WinSys.h"

#include <memory>

namespace {

// Drawing a project measures text on the view's reference device and may
// change the view's rendering resolution: both are given back afterwards.
class CViewDeviceScope {
public:
    CViewDeviceScope()
    {
        // With no view, m_bSaved stays false and the destructor restores nothing.
        if (g_pPageView == nullptr)
            return;
        m_pDC = g_pPageView->GetDrawDC();
        m_resolution = g_pPageView->GetDrawDCResolution();
        m_pixels = g_pPageView->GetPixelsPerInch();
        m_bSaved = true;
    }
    ~CViewDeviceScope()
    {
        if (!m_bSaved || g_pPageView == nullptr)
            return;
        g_pPageView->SetDrawDC(m_pDC, m_resolution.cx, m_resolution.cy);
        g_pPageView->SetPixelsPerInch(m_pixels.cx, m_pixels.cy);
    }
    CViewDeviceScope(const CViewDeviceScope&) = delete;
    CViewDeviceScope& operator=(const CViewDeviceScope&) = delete;

private:
    bool m_bSaved = false;
    CDC* m_pDC = nullptr;
    CSize m_resolution;
    CSize m_pixels;
};

void OutlineBlack(CDC* dc, const CRect& box)
{
    // Pen colour 0 (black), no brush.
    DrawFilledBox(dc, box, RGB(0, 0, 0), 0, 1, 1);
}

} // namespace

void CElementButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* dc = lpDIS->pDC;
    if (!dc)
        return;
    const CRect client(lpDIS->rcItem);
    DrawFilledBox(dc, client, 1, GetSysColor(COLOR_BTNFACE), 0, 1);
    Draw3dFrame(dc, 1, client);
    CRect box = client;
    box.DeflateRect(2, 2);
    // An item 4 pixels wide or high, or less, has no room inside the frame, so it ends with the
    // frame alone.
    if (box.IsRectEmpty())
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(dc);
    CBitmap bitmap;
    // The memory bitmap uses the same coordinates as the item, so it must also cover the 2-pixel
    // margin. An item of 100 by 60 at (0, 0) gives a box from (2, 2) to (98, 58), 96 by 56, and a
    // bitmap of 98 by 58.
    bitmap.CreateCompatibleBitmap(dc, box.Width() + 2, box.Height() + 2);
    CBitmap* oldBitmap = memDC.SelectObject(&bitmap);
    memDC.FillSolidRect(&box, RGB(255, 255, 255));
    if (m_pElement == nullptr) {
        dc->FillSolidRect(&box, RGB(255, 255, 255));
        OutlineBlack(dc, box);
    } else {
        // Declared before the clone so that it is destroyed after it: the view gets its settings
        // back once the drawing is done and the clone is gone.
        CViewDeviceScope device;
        std::unique_ptr<CPageElement> clone(m_pElement->Clone());
        const bool project = clone && clone->AsProject() != nullptr;
        if (project) {
            WriteProfileInt("Debug", "ThumbText", 1);
            if (auto* picture = dynamic_cast<CClipart*>(clone->GetBackgroundPicture()))
                picture->m_nRasterOption = 1;
        }
        if (clone) {
            CDrawContext context(&memDC);
            context.DrawPreview(clone.get(), CDoubleRect(box.left, box.top, box.right, box.bottom));
        }
        if (project)
            WriteProfileInt("Debug", "ThumbText", 0);
        dc->BitBlt(box.left, box.top, box.Width(), box.Height(), &memDC, box.left, box.top, SRCCOPY);
        OutlineBlack(dc, box);
    }
    // The bitmap is destroyed before memDC, being declared later, so it must be deselected here
    // first.
    memDC.SelectObject(oldBitmap);
}

// The preview shows; it is not pressed.
void CElementButton::OnLButtonDown(UINT, CPoint) {}

void CElementButton::OnLButtonUp(UINT, CPoint) {}

void CElementButton::OnLButtonDblClk(UINT, CPoint) {}
