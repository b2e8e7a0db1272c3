#include "CElementButton.h"

#include "CDrawContext.h"
#include "CPageElement.h"
#include "DrawUtil.h"
#include "Profile.h"

void CElementButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* dc = lpDIS->pDC;
    if (!dc)
        return;
    CRect rect(lpDIS->rcItem);
    dc->FillSolidRect(&rect, RGB(255, 255, 255));
    Draw3dFrame(dc, 1, rect);
    if (!m_pElement)
        return;
    rect.DeflateRect(4, 4);
    // While a thumbnail is drawn, text keeps its size and draws every line.
    WriteProfileInt("Debug", "ThumbText", 1);
    {
        CDrawContext context(dc);
        context.DrawPreview(m_pElement, CDoubleRect(rect.left, rect.top, rect.right, rect.bottom));
    }
    WriteProfileInt("Debug", "ThumbText", 0);
}
