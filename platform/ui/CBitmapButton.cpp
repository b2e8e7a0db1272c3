/*
 * Loads up to four pictures for an owner-drawn button and paints the one that fits its state. Both
 * resource lookups turn an id or name into a path and share one loader. LoadBitmaps fills the
 * members that DrawItem later reads, while AutoLoad binds the control first, since the picture
 * names come from its caption.
 */
#include "CBitmapButton.h"
#include "CursorResource.h"

#include <QPainter>
#include <QWidget>

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

BOOL LoadFromPath(CBitmap& bitmap, const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    if (image.isNull())
        return FALSE;
    // The old picture goes only once the new image has decoded, so a failed load leaves the bitmap
    // as it was.
    bitmap.DeleteObject();
    return bitmap.CreateFromImage(image);
}

bool HasImage(const CBitmap& bitmap) { return !bitmap.Image().isNull(); }

} // namespace

BOOL AfxLoadBitmapResource(CBitmap& bitmap, UINT nIDResource)
{
    return LoadFromPath(bitmap, AfxBitmapResourcePath(nIDResource));
}

BOOL AfxLoadBitmapResource(CBitmap& bitmap, LPCSTR lpszResourceName)
{
    if (!lpszResourceName || !*lpszResourceName)
        return FALSE;
    return LoadFromPath(bitmap, AfxBitmapResourcePath(lpszResourceName));
}

BOOL CBitmapButton::LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszSel, LPCSTR lpszFocus, LPCSTR lpszDisabled)
{
    // All four faces are cleared first, so no picture of an earlier set survives, even when the
    // normal one fails to load.
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (!AfxLoadBitmapResource(m_bitmap, lpszBitmapResource))
        return FALSE;
    // The optional faces may be missing, as on the platform.
    if (lpszSel)
        AfxLoadBitmapResource(m_bitmapSel, lpszSel);
    if (lpszFocus)
        AfxLoadBitmapResource(m_bitmapFocus, lpszFocus);
    if (lpszDisabled)
        AfxLoadBitmapResource(m_bitmapDisabled, lpszDisabled);
    return TRUE;
}

BOOL CBitmapButton::LoadBitmaps(UINT nID, UINT nIDSel, UINT nIDFocus, UINT nIDDisabled)
{
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (!AfxLoadBitmapResource(m_bitmap, nID))
        return FALSE;
    if (nIDSel)
        AfxLoadBitmapResource(m_bitmapSel, nIDSel);
    if (nIDFocus)
        AfxLoadBitmapResource(m_bitmapFocus, nIDFocus);
    if (nIDDisabled)
        AfxLoadBitmapResource(m_bitmapDisabled, nIDDisabled);
    return TRUE;
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent)
{
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    CString name;
    GetWindowText(name);
    // A caption of "OK" asks for OKU, OKD, OKF and OKX. Only a missing OKU fails, and the control
    // then stays subclassed.
    if (!LoadBitmaps(name + "U", name + "D", name + "F", name + "X"))
        return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    if (!m_hWnd || !HasImage(m_bitmap))
        return;
    const QSize size = m_bitmap.Image().size();
    m_hWnd->resize(size);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS || !lpDIS->painter)
        return;
    const CBitmap* face = &m_bitmap;
    // Pressed wins over focused, and focused over disabled. A state without a picture falls
    // through: pressed and focused with no pressed picture shows the focused one.
    if ((lpDIS->itemState & ODS_SELECTED) && HasImage(m_bitmapSel))
        face = &m_bitmapSel;
    else if ((lpDIS->itemState & ODS_FOCUS) && HasImage(m_bitmapFocus))
        face = &m_bitmapFocus;
    else if ((lpDIS->itemState & ODS_DISABLED) && HasImage(m_bitmapDisabled))
        face = &m_bitmapDisabled;
    // Drawn unscaled from the top left corner; the rectangle's right and bottom are not used.
    if (HasImage(*face))
        lpDIS->painter->drawImage(QPoint(lpDIS->rcItem.left, lpDIS->rcItem.top), face->Image());
}
