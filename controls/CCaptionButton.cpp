#include "CCaptionButton.h"

#include "DrawUtil.h"
#include "PictureResource.h"
#include "ProcessValues.h"

#include <QPainter>

#include <cstring>
#include <utility>

void CCaptionButton::SetCaption(CString caption, CString picture)
{
    m_strCaption = std::move(caption);
    m_strPicture = std::move(picture);
    m_lfCaption = LOGFONT{};
    m_lfCaption.lfHeight = 10;
    m_lfCaption.lfWeight = 400;
    m_lfCaption.lfCharSet = 0;
    m_lfCaption.lfOutPrecision = 3;
    m_lfCaption.lfClipPrecision = 2;
    m_lfCaption.lfQuality = 2;
    m_lfCaption.lfPitchAndFamily = 2;
    std::strncpy(m_lfCaption.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
}

void CCaptionButton::SizeToContent(CWnd*, int, int)
{
    CBitmapButton::SizeToContent();
    CRect rect;
    GetWindowRect(&rect);
    m_sizeContent = CSize(rect.Width() + 6, rect.Height() + 6);
}

CRect CCaptionButton::PictureRect(const CRect& item) const
{
    CRect inner(item);
    inner.DeflateRect(3, 3);
    const double left = inner.left + (inner.Width() - m_sizeContent.cx) / 2.0;
    const double top = inner.top + (inner.Height() - m_sizeContent.cy) / 2.0;
    return CRect(RoundHalfUp(left), RoundHalfUp(top), RoundHalfUp(left + m_sizeContent.cx),
                 RoundHalfUp(top + m_sizeContent.cy));
}

void CCaptionButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS->pDC)
        return;
    const CRect item(lpDIS->rcItem);
    CDC memDC;
    memDC.CreateCompatibleDC(lpDIS->pDC);
    CBitmap face;
    face.CreateCompatibleBitmap(lpDIS->pDC, item.Width(), item.Height());
    CBitmap* oldBitmap = memDC.SelectObject(&face);

    DrawFilledBox(&memDC, item, g_clrBtnFace, g_clrBtnFace, 0, 1);
    const bool pressed = (lpDIS->itemState & ODS_SELECTED) || m_bHeldDown;
    Draw3dFrame(&memDC, pressed ? 2 : 1, item);

    CRect inner(item);
    inner.DeflateRect(3, 3);
    const CRect picture = PictureRect(item);
    if (!m_strPicture.IsEmpty()) {
        DrawPictureResource(&memDC, m_strPicture, picture.left, picture.top);
    } else {
        // The state bitmaps are drawn into the composed face, not the screen.
        QPainter painter(memDC.GetImage());
        DRAWITEMSTRUCT dis = *lpDIS;
        dis.rcItem = picture;
        dis.pDC = &memDC;
        dis.painter = &painter;
        CBitmapButton::DrawItem(&dis);
    }
    FloodFillSurface(&memDC, picture.left + 1, picture.top + 1, g_clrBtnFace);

    if (!m_strCaption.IsEmpty()) {
        CFont font;
        font.CreateFontIndirect(&m_lfCaption);
        CFont* oldFont = memDC.SelectObject(&font);
        memDC.SetTextAlign(TA_CENTER | TA_TOP);
        memDC.SetBkMode(TRANSPARENT);
        memDC.TextOut(inner.right >> 1, inner.bottom - 15, m_strCaption);
        memDC.SelectObject(oldFont);
    }
    lpDIS->pDC->BitBlt(item.left, item.top, item.Width(), item.Height(), &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(oldBitmap);
}
