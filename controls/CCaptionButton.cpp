/*
 * Composes a button face in memory and works out where its picture and caption lie. SetCaption,
 * SetSize and SizeToContent supply the texts and the content size, which the rectangle methods
 * then read. DrawItem places the picture by PictureRect and the caption by the same kCaptionRise
 * that CaptionRect uses, so the answered rectangles agree with the paint. An empty picture name
 * selects the base class's state bitmaps, and an empty caption leaves the whole face to the
 * picture.
 */
#include "CCaptionButton.h"

#include "DrawUtil.h"
#include "PictureResource.h"
#include "ProcessValues.h"

#include <QPainter>

#include <algorithm>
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
    // The name is shorter than the limit, so strncpy pads the rest with zeros and the string stays
    // terminated.
    std::strncpy(m_lfCaption.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
}

void CCaptionButton::SizeToContent(CWnd*, int, int)
{
    // The base class goes first, since the window rectangle read next must already have the
    // bitmap's size. A window of 24 by 20 gives a content of 30 by 26.
    CBitmapButton::SizeToContent();
    CRect rect;
    GetWindowRect(&rect);
    m_sizeContent = CSize(rect.Width() + 6, rect.Height() + 6);
}

namespace {

// The caption's text starts this far above the face's inner bottom edge.
constexpr int kCaptionRise = 15;

} // namespace

// The part of a picture that shows on the face: what differs from the
// colour the face's flood fill starts from (one pixel in from its corner).
// An empty rectangle when the program has no such picture.
CRect CCaptionButton::PictureInk() const
{
    // State bitmaps are not examined; their whole content rectangle counts as visible.
    if (m_strPicture.IsEmpty())
        return CRect(0, 0, m_sizeContent.cx, m_sizeContent.cy);
    CBitmap bitmap;
    if (!AfxLoadBitmapResource(bitmap, m_strPicture))
        return CRect(0, 0, 0, 0);
    const QImage& image = bitmap.Image();
    // Such a picture has no pixel (1, 1) to take the background from, so all of it counts.
    if (image.width() < 2 || image.height() < 2)
        return CRect(0, 0, image.width(), image.height());
    const QRgb background = image.pixel(1, 1);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    // QRect's right and bottom are the last pixels inside, CRect's the first outside, hence the +
    // 1: ink in columns 2 to 5 gives right 6.
    return ink.isEmpty() ? CRect(0, 0, 0, 0) : CRect(ink.left(), ink.top(), ink.right() + 1, ink.bottom() + 1);
}

CRect CCaptionButton::PictureRect(const CRect& item) const
{
    CRect inner(item);
    inner.DeflateRect(3, 3);
    const double left = inner.left + (inner.Width() - m_sizeContent.cx) / 2.0;
    double top = inner.top + (inner.Height() - m_sizeContent.cy) / 2.0;
    if (!m_strCaption.IsEmpty()) {
        // With a caption the picture's visible part is centred in the part of
        // the face above it, so neither covers the other.
        const int bandBottom = std::max(inner.top, inner.bottom - kCaptionRise - 1);
        const CRect ink = PictureInk();
        // For an item 46 high, inner runs from 3 to 43 and bandBottom is 27. Ink 16 high that
        // starts in row 4 leaves 8 spare, so top is 3 + 4 - 4 = 3 and the ink shows from 7 to 23.
        // Ink taller than the band starts at inner.top.
        if (!ink.IsRectEmpty())
            top = inner.top + std::max(0, bandBottom - inner.top - ink.Height()) / 2.0 - ink.top;
    }
    return CRect(RoundHalfUp(left), RoundHalfUp(top), RoundHalfUp(left + m_sizeContent.cx),
                 RoundHalfUp(top + m_sizeContent.cy));
}

CRect CCaptionButton::DrawnPictureRect(const CRect& item) const
{
    CRect ink = PictureInk();
    const CRect place = PictureRect(item);
    ink.OffsetRect(place.left, place.top);
    return ink;
}

CRect CCaptionButton::CaptionRect(const CRect& item) const
{
    if (m_strCaption.IsEmpty())
        return CRect(0, 0, 0, 0);
    CRect inner(item);
    inner.DeflateRect(3, 3);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFontIndirect(&m_lfCaption);
    CFont* old = dc.SelectObject(&font);
    const CSize size = dc.GetTextExtent(m_strCaption);
    dc.SelectObject(old);
    // This x and top must stay those of DrawItem's TextOut. An item from 0 to 66 has inner.right
    // 63, so x is 31.
    const int x = inner.right >> 1;
    const int top = inner.bottom - kCaptionRise;
    return CRect(x - size.cx / 2, top, x - size.cx / 2 + size.cx, top + size.cy);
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
        // A copy is changed, so the caller's structure keeps its own target. The painter ends with
        // this block, before the flood fill works on the same image.
        DRAWITEMSTRUCT dis = *lpDIS;
        dis.rcItem = picture;
        dis.pDC = &memDC;
        dis.painter = &painter;
        CBitmapButton::DrawItem(&dis);
    }
    // Turns the picture's own background into the face colour, so it has to follow the picture.
    // The caption comes later and cannot stop or take part in the fill.
    FloodFillSurface(&memDC, picture.left + 1, picture.top + 1, g_clrBtnFace);

    if (!m_strCaption.IsEmpty()) {
        CFont font;
        font.CreateFontIndirect(&m_lfCaption);
        CFont* oldFont = memDC.SelectObject(&font);
        // Centred text makes the x given to TextOut the middle of the caption, as CaptionRect
        // assumes.
        memDC.SetTextAlign(TA_CENTER | TA_TOP);
        memDC.SetBkMode(TRANSPARENT);
        memDC.TextOut(inner.right >> 1, inner.bottom - kCaptionRise, m_strCaption);
        memDC.SelectObject(oldFont);
    }
    lpDIS->pDC->BitBlt(item.left, item.top, item.Width(), item.Height(), &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(oldBitmap);
}
