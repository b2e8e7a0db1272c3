/*
 * Implements a device context: drawing attributes, one target to draw on, and the mapping and
 * clipping between them. Creating or attaching a target first runs DeleteDC, then fills in size
 * and resolution, and sets m_hDC last, which marks the context as live. Attributes sit in DcState,
 * which SaveDC stacks and RestoreDC puts back; the target and its selected bitmap lie outside it
 * and are not restored. Logical coordinates go through ToDevice, while the clip is held in device
 * pixels and cut to the target's bounds by DeviceClip when it is asked for.
 */
#include "CDC.h"
#include "DcHelpers.h"
#include "DcState.h"
#include "GdiPath.h"
#include "PrinterDevice.h"
#include "RasterOps.h"
#include "ScanConvert.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstring>

using gdi::DcState;
using namespace gdi::detail;

CDC::CDC() : m_state(std::make_unique<DcState>()) { Reset(); }

CDC::~CDC()
{
    if (m_printJob)
        AbortDoc();
}

// A live context's handle is its own address, set by the create and attach calls, so the way back
// is a cast. It holds only for handles made by this class, while the object exists.
CDC* CDC::FromHandle(HDC hdc) { return reinterpret_cast<CDC*>(hdc); }

// Puts stock objects in place, so the getters and the first SelectObject have a pen, brush and
// font to return. Each object pointer is paired with the description from GetLog, and the two are
// set together. Saved states and any path are discarded.
void CDC::Reset()
{
    *m_state = DcState();
    m_state->penObject = StockPen(BLACK_PEN);
    m_state->pen = m_state->penObject->GetLog();
    m_state->brushObject = StockBrush(WHITE_BRUSH);
    m_state->brush = m_state->brushObject->GetLog();
    m_state->fontObject = StockFont(SYSTEM_FONT);
    m_state->font = m_state->fontObject->GetLog();
    m_saved.clear();
    m_path.reset();
}

// --- Creation ---------------------------------------------------------------

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    DeleteDC();
    m_memory = true;
    m_dpiX = dc ? dc->m_dpiX : 96;
    m_dpiY = dc ? dc->m_dpiY : 96;
    // A memory context starts with a 1 by 1 bitmap of its own, which the first bitmap selection
    // returns. The context owns it, so that pointer dies with DeleteDC or the context.
    m_defaultBitmap = std::make_unique<CBitmap>();
    m_defaultBitmap->CreateCompatibleBitmap(nullptr, 1, 1);
    m_bitmap = m_defaultBitmap.get();
    m_width = m_height = 1;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
    return TRUE;
}

BOOL CDC::CreateDC(LPCSTR, LPCSTR, LPCSTR, const DEVMODE* devMode)
{
    return CreatePrinterDC(devMode);
}

BOOL CDC::CreatePrinterDC(const DEVMODE* devMode)
{
    DeleteDC();
    PrinterInfo info = GetDefaultPrinterInfo();
    if (!info.exists)
        return FALSE;
    if (devMode) {
        // The caller's settings replace the default printer's, so the geometry must be computed
        // again before the resolution and page size are copied out below.
        info.devMode = *devMode;
        gdi::ApplyGeometry(info, gdi::ComputePrinterGeometry(*devMode, info.isPdfStandIn, info.name));
    }
    m_printerInfo = info;
    m_printer = true;
    m_dpiX = info.dpiX;
    m_dpiY = info.dpiY;
    m_width = info.horzRes;
    m_height = info.vertRes;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
    return TRUE;
}

BOOL CDC::CreatePrintToFileDC(const DEVMODE* devMode)
{
    if (!CreatePrinterDC(devMode))
        return FALSE;
    // CreatePrinterDC measured the page for the real printer. The geometry is recomputed with the
    // PDF flag set, and the four cached fields are copied again because they still hold the
    // printer's values.
    if (!m_printerInfo.isPdfStandIn) {
        gdi::ApplyGeometry(m_printerInfo, gdi::ComputePrinterGeometry(m_printerInfo.devMode, true, QString()));
        m_dpiX = m_printerInfo.dpiX;
        m_dpiY = m_printerInfo.dpiY;
        m_width = m_printerInfo.horzRes;
        m_height = m_printerInfo.vertRes;
    }
    return TRUE;
}

BOOL CDC::AttachImage(QImage* image, int dpiX, int dpiY)
{
    DeleteDC();
    if (!image || image->isNull())
        return FALSE;
    // The conversion replaces the caller's own image, so its format may differ after attaching.
    // The three accepted formats all store 32 bits per pixel.
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        *image = image->convertToFormat(QImage::Format_RGB32);
    // Only the pointer is kept: the image belongs to the caller and must outlive the attachment.
    m_attachedImage = image;
    m_width = image->width();
    m_height = image->height();
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
    return TRUE;
}

BOOL CDC::AttachPainter(QPainter* painter, int width, int height, int dpiX, int dpiY)
{
    DeleteDC();
    if (!painter)
        return FALSE;
    // The painter is borrowed as well. With no image behind it GetImage returns null, so
    // DeviceClip relies on the width and height given here.
    m_painter = painter;
    m_width = width;
    m_height = height;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
    return TRUE;
}

BOOL CDC::AttachImageOnDemand(std::function<QImage*()> make, int width, int height, int dpiX, int dpiY)
{
    DeleteDC();
    if (!make || width <= 0 || height <= 0)
        return FALSE;
    // Nothing is created yet; the first GetImage call runs the function. The given size serves
    // until then and must be positive.
    m_imageOnDemand = std::move(make);
    m_width = width;
    m_height = height;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    // A context without a target has nothing to release, which makes the DeleteDC at the start of
    // each create or attach call harmless on a new object.
    if (!m_hDC)
        return FALSE;
    if (m_printJob)
        AbortDoc();
    m_hDC = m_hAttribDC = nullptr;
    m_attachedImage = nullptr;
    m_imageOnDemand = nullptr;
    m_painter = nullptr;
    m_bitmap = nullptr;
    m_defaultBitmap.reset();
    m_memory = m_printer = false;
    m_width = m_height = 0;
    m_dpiX = m_dpiY = 96;
    Reset();
    return TRUE;
}

QImage* CDC::GetImage() const
{
    if (m_attachedImage)
        return m_attachedImage;
    if (m_imageOnDemand) {
        // Moved out and cleared before the call, so the function runs at most once, and a GetImage
        // made from inside it returns null instead of recursing. If it yields no image, later
        // calls return null too.
        const std::function<QImage*()> make = std::move(m_imageOnDemand);
        m_imageOnDemand = nullptr;
        QImage* image = make();
        if (image && !image->isNull()) {
            if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32 &&
                image->format() != QImage::Format_ARGB32_Premultiplied)
                *image = image->convertToFormat(QImage::Format_RGB32);
            m_attachedImage = image;
        }
        return m_attachedImage;
    }
    // Looked up on each call, not cached, since SelectObject can change the bitmap.
    if (m_memory && m_bitmap && !m_bitmap->Image().isNull())
        return &m_bitmap->Image();
    return nullptr;
}

// --- Device -----------------------------------------------------------------

int CDC::GetDeviceCaps(int index) const
{
    const bool printer = m_printer;
    switch (index) {
    case TECHNOLOGY:
        return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case LOGPIXELSX:
        return m_dpiX;
    case LOGPIXELSY:
        return m_dpiY;
    case HORZRES:
        return m_memory && m_bitmap ? m_bitmap->Image().width() : m_width;
    case VERTRES:
        return m_memory && m_bitmap ? m_bitmap->Image().height() : m_height;
    case HORZSIZE:
        // Pixels to millimetres at 25.4 to the inch: 1920 pixels at 96 per inch is 508.
        return int(std::lround(GetDeviceCaps(HORZRES) * 25.4 / m_dpiX));
    case VERTSIZE:
        return int(std::lround(GetDeviceCaps(VERTRES) * 25.4 / m_dpiY));
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case SIZEPALETTE:
        return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT;
    case PHYSICALWIDTH:
        // The physical page and its offsets exist only for a printer; other targets answer 0.
        return printer ? m_printerInfo.physicalWidth : 0;
    case PHYSICALHEIGHT:
        return printer ? m_printerInfo.physicalHeight : 0;
    case PHYSICALOFFSETX:
        return printer ? m_printerInfo.offsetX : 0;
    case PHYSICALOFFSETY:
        return printer ? m_printerInfo.offsetY : 0;
    default:
        return 0;
    }
}

int CDC::Escape(int escape, int inCount, LPCSTR inData, LPVOID outData)
{
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!inData || inCount < int(sizeof(int)))
            return 0;
        int asked = 0;
        // Copied bytewise because a char pointer need not be aligned for an int.
        std::memcpy(&asked, inData, sizeof(int));
        return (m_printer && (asked == GETPHYSPAGESIZE || asked == GETPRINTINGOFFSET ||
                              asked == QUERYESCSUPPORT))
                   ? 1
                   : 0;
    }
    case GETPHYSPAGESIZE:
        // The output buffer must have room for a POINT; its size can't be checked here.
        if (!m_printer || !outData)
            return 0;
        *static_cast<POINT*>(outData) = POINT{m_printerInfo.physicalWidth, m_printerInfo.physicalHeight};
        return 1;
    case GETPRINTINGOFFSET:
        if (!m_printer || !outData)
            return 0;
        *static_cast<POINT*>(outData) = POINT{m_printerInfo.offsetX, m_printerInfo.offsetY};
        return 1;
    default:
        return 0;
    }
}

// --- Objects ----------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen)
{
    // An object that was not created is refused: null comes back and the current pen stays. The
    // brush and font versions follow the same rule.
    if (!pen || !pen->GetSafeHandle())
        return nullptr;
    CPen* old = m_state->penObject;
    m_state->penObject = pen;
    m_state->pen = pen->GetLog();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush || !brush->GetSafeHandle())
        return nullptr;
    CBrush* old = m_state->brushObject;
    m_state->brushObject = brush;
    m_state->brush = brush->GetLog();
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font || !font->GetSafeHandle())
        return nullptr;
    CFont* old = m_state->fontObject;
    m_state->fontObject = font;
    m_state->font = font->GetLog();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    // Bitmaps can be selected only into a memory context.
    if (!m_memory || !bitmap || !bitmap->GetSafeHandle())
        return nullptr;
    CBitmap* old = m_bitmap;
    m_bitmap = bitmap;
    // The target's size follows the bitmap, so clipping and device queries match the new surface.
    m_width = bitmap->Image().width();
    m_height = bitmap->Image().height();
    return old == m_defaultBitmap.get() ? m_defaultBitmap.get() : old;
}

int CDC::SelectObject(CRgn* region)
{
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    // Overloads are chosen from the static type, so a plain CGdiObject pointer has to be sorted by
    // its kind before the cast.
    switch (object->GetObjectKind()) {
    case CGdiObject::Kind::Pen:
        return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush:
        return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font:
        return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::Bitmap:
        return SelectObject(static_cast<CBitmap*>(object));
    case CGdiObject::Kind::Region:
        // The clip is set but there is no previous object to hand back, so null here does not mean
        // failure as it does for the other kinds.
        SelectClipRgn(static_cast<CRgn*>(object));
        return nullptr;
    default:
        return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return SelectObject(GetStockObjectPtr(index));
}

// Replaces pointers to an object that must no longer be referenced with the stock ones. Saved
// states are searched too, or a later RestoreDC would bring the old pointer back. Only the
// pointers change; the pen, brush and font descriptions stay as they were.
void CDC::ForgetObject(CGdiObject* object)
{
    auto forget = [&](DcState& s) {
        if (s.penObject == object)
            s.penObject = StockPen(BLACK_PEN);
        if (s.brushObject == object)
            s.brushObject = StockBrush(WHITE_BRUSH);
        if (s.fontObject == object)
            s.fontObject = StockFont(SYSTEM_FONT);
    };
    forget(*m_state);
    for (auto& saved : m_saved)
        forget(*saved);
}

CPen* CDC::GetCurrentPen() const { return m_state->penObject; }
CBrush* CDC::GetCurrentBrush() const { return m_state->brushObject; }
CFont* CDC::GetCurrentFont() const { return m_state->fontObject; }
CBitmap* CDC::GetCurrentBitmap() const { return m_bitmap; }

CPalette* CDC::SelectPalette(CPalette* palette, BOOL)
{
    CPalette* old = m_state->palette;
    m_state->palette = palette;
    return old;
}

UINT CDC::RealizePalette() { return 0; }

BOOL CPalette::CreateHalftonePalette(CDC*)
{
    m_colours.clear();
    // A cube of 6 levels per channel, 216 colours, in steps of 51 from 0 to 255. Entry r * 36 + g
    // * 6 + b holds the colour: (1, 2, 3) is entry 51, RGB(51, 102, 153).
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                m_colours.push_back(RGB(r * 51, g * 51, b * 51));
    MarkCreated();
    return TRUE;
}

BOOL CPalette::CreateFromColours(const std::vector<COLORREF>& colours)
{
    m_colours = colours;
    MarkCreated();
    return TRUE;
}

int CDC::SaveDC()
{
    m_saved.push_back(std::make_unique<DcState>(*m_state));
    // The depth after pushing is the number RestoreDC accepts, so the first save returns 1.
    return int(m_saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    const int count = int(m_saved.size());
    // A positive number names a save, a negative one counts back from the latest. With three
    // saved, 2 gives index 1 and -1 gives index 2; 0 gives -1 and is refused.
    const int index = saved < 0 ? count + saved : saved - 1;
    if (index < 0 || index >= count)
        return FALSE;
    *m_state = *m_saved[size_t(index)];
    // Drops the restored state together with those saved after it, so a number can't be restored
    // twice without a new save.
    m_saved.resize(size_t(index));
    return TRUE;
}

// --- Attributes -------------------------------------------------------------

COLORREF CDC::SetTextColor(COLORREF c) { return std::exchange(m_state->textColour, c & 0xFFFFFF); }
COLORREF CDC::GetTextColor() const { return m_state->textColour; }
// Keeps only the three colour bytes; the top byte of a COLORREF is discarded, as for the text
// colour.
COLORREF CDC::SetBkColor(COLORREF c) { return std::exchange(m_state->bkColour, c & 0xFFFFFF); }
COLORREF CDC::GetBkColor() const { return m_state->bkColour; }

int CDC::SetBkMode(int mode)
{
    // An unknown mode changes nothing and returns 0; SetROP2 and SetPolyFillMode reject theirs the
    // same way.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state->bkMode, mode);
}

int CDC::GetBkMode() const { return m_state->bkMode; }

int CDC::SetROP2(int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(m_state->rop2, mode);
}

int CDC::GetROP2() const { return m_state->rop2; }

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_state->polyFillMode, mode);
}

int CDC::GetPolyFillMode() const { return m_state->polyFillMode; }
int CDC::SetStretchBltMode(int mode) { return std::exchange(m_state->stretchMode, mode); }
int CDC::GetStretchBltMode() const { return m_state->stretchMode; }
UINT CDC::SetTextAlign(UINT flags) { return std::exchange(m_state->textAlign, flags); }
UINT CDC::GetTextAlign() const { return m_state->textAlign; }

int CDC::SetTextJustification(int breakExtra, int breakCount)
{
    // Extra space is kept only with a positive break count; otherwise both values are cleared and
    // justification is off.
    m_state->breakExtra = breakCount > 0 ? breakExtra : 0;
    m_state->breakCount = breakCount > 0 ? breakCount : 0;
    return 1;
}

void CDC::GetTextJustification(int* breakExtra, int* breakCount) const
{
    *breakExtra = m_state->breakExtra;
    *breakCount = m_state->breakCount;
}

int CDC::SetTextCharacterExtra(int extra) { return std::exchange(m_state->charExtra, extra); }
int CDC::GetTextCharacterExtra() const { return m_state->charExtra; }

CPoint CDC::SetBrushOrg(int x, int y) { return std::exchange(m_state->brushOrg, CPoint(x, y)); }

// --- Mapping ----------------------------------------------------------------

int CDC::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int old = std::exchange(m_state->mapMode, mode);
    // Modes for which this is 0, apart from MM_TEXT, keep the extents already set. The origins are
    // untouched in every mode.
    const int units = MapModeUnitsPerInch(mode);
    if (mode == MM_TEXT) {
        m_state->windowExt = CSize(1, 1);
        m_state->viewportExt = CSize(1, 1);
    } else if (units) {
        // The fixed modes run y upward.
        m_state->windowExt = CSize(units, units);
        // One inch of logical units covers one inch of device pixels. With 1000 units per inch at
        // 96 dpi, y = 500 lands 48 pixels above the origin.
        m_state->viewportExt = CSize(m_dpiX, -m_dpiY);
    }
    return old;
}

int CDC::GetMapMode() const { return m_state->mapMode; }

CPoint CDC::SetWindowOrg(int x, int y) { return std::exchange(m_state->windowOrg, CPoint(x, y)); }
CPoint CDC::GetWindowOrg() const { return m_state->windowOrg; }

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    const CPoint old = m_state->windowOrg;
    m_state->windowOrg.Offset(dx, dy);
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize old = m_state->windowExt;
    // Extents can be changed only in the two scalable modes. Elsewhere the call just reports the
    // current one.
    if (m_state->mapMode != MM_ISOTROPIC && m_state->mapMode != MM_ANISOTROPIC)
        return old;
    // Zero is refused because ScaleX and ScaleY divide by the window extent, and DPtoLP by the
    // resulting scale.
    if (cx == 0 || cy == 0)
        return CSize(0, 0);
    m_state->windowExt = CSize(cx, cy);
    UpdateIsotropic();
    return old;
}

CSize CDC::GetWindowExt() const { return m_state->windowExt; }

CPoint CDC::SetViewportOrg(int x, int y) { return std::exchange(m_state->viewportOrg, CPoint(x, y)); }
CPoint CDC::GetViewportOrg() const { return m_state->viewportOrg; }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const CPoint old = m_state->viewportOrg;
    m_state->viewportOrg.Offset(dx, dy);
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize old = m_state->viewportExt;
    if (m_state->mapMode != MM_ISOTROPIC && m_state->mapMode != MM_ANISOTROPIC)
        return old;
    if (cx == 0 || cy == 0)
        return CSize(0, 0);
    m_state->viewportExt = CSize(cx, cy);
    // In isotropic mode the shrunk viewport is what gets stored, so order matters: set the window
    // extent first. With a 1 by 1 window, a viewport of 200 by 100 is cut to 100 by 100, and a
    // later window of 2 by 1 cuts it to 100 by 50. The other order keeps 200 by 100.
    UpdateIsotropic();
    return old;
}

CSize CDC::GetViewportExt() const { return m_state->viewportExt; }

void CDC::UpdateIsotropic()
{
    if (m_state->mapMode != MM_ISOTROPIC)
        return;
    // Equal units in x and y: the larger viewport extent shrinks to match.
    DcState& s = *m_state;
    // Scales are compared as magnitudes and the sign put back afterwards, so an axis keeps its
    // direction. A 100 by 100 window with a viewport of 300 by -200 has scales 3 and 2, and the
    // viewport becomes 200 by -200.
    const double sx = std::abs(double(s.viewportExt.cx) / s.windowExt.cx);
    const double sy = std::abs(double(s.viewportExt.cy) / s.windowExt.cy);
    if (sx > sy)
        s.viewportExt.cx = LONG(std::lround(std::abs(s.windowExt.cx) * sy)) * (s.viewportExt.cx < 0 ? -1 : 1);
    else if (sy > sx)
        s.viewportExt.cy = LONG(std::lround(std::abs(s.windowExt.cy) * sx)) * (s.viewportExt.cy < 0 ? -1 : 1);
}

double CDC::ScaleX() const
{
    // Negative when the logical axis runs against the device one. Code that needs only a length
    // takes the absolute value.
    return double(m_state->viewportExt.cx) / m_state->windowExt.cx;
}

double CDC::ScaleY() const
{
    return double(m_state->viewportExt.cy) / m_state->windowExt.cy;
}

QPointF CDC::ToDevice(double x, double y) const
{
    const DcState& s = *m_state;
    // Moves to the window origin, scales, then adds the viewport origin: with origins 10 and 5 and
    // a scale of 2, x = 30 becomes 45. The fraction is kept, and ToDevicePoint rounds once at the
    // end.
    return QPointF((x - s.windowOrg.x) * ScaleX() + s.viewportOrg.x,
                   (y - s.windowOrg.y) * ScaleY() + s.viewportOrg.y);
}


QPoint CDC::ToDevicePoint(int x, int y) const
{
    const QPointF p = ToDevice(x, y);
    return QPoint(RoundToInt(p.x()), RoundToInt(p.y()));
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    // A null array skips the loop, so callers may pass one.
    for (int i = 0; points && i < count; ++i) {
        const QPoint p = ToDevicePoint(points[i].x, points[i].y);
        points[i] = POINT{p.x(), p.y()};
    }
}

void CDC::LPtoDP(LPRECT rect) const
{
    if (!rect)
        return;
    // The two corners are mapped as points and not reordered, so where y runs upward a rectangle
    // with top above bottom in value can come out swapped, or the reverse.
    LPtoDP(reinterpret_cast<LPPOINT>(&rect->left), 1);
    LPtoDP(reinterpret_cast<LPPOINT>(&rect->right), 1);
}

void CDC::LPtoDP(SIZE* size) const
{
    if (!size)
        return;
    // A size has no position, so the origins play no part. The absolute scale keeps its sign when
    // an axis is flipped.
    size->cx = RoundToInt(size->cx * std::abs(ScaleX()));
    size->cy = RoundToInt(size->cy * std::abs(ScaleY()));
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    const DcState& s = *m_state;
    for (int i = 0; points && i < count; ++i) {
        // Undoes ToDevice in reverse order. Rounding loses detail when several units share a
        // pixel: at a scale of 0.1, x = 4 maps to pixel 0 and returns as 0.
        const double x = (points[i].x - s.viewportOrg.x) / ScaleX() + s.windowOrg.x;
        const double y = (points[i].y - s.viewportOrg.y) / ScaleY() + s.windowOrg.y;
        points[i] = POINT{RoundToInt(x), RoundToInt(y)};
    }
}

void CDC::DPtoLP(LPRECT rect) const
{
    if (!rect)
        return;
    DPtoLP(reinterpret_cast<LPPOINT>(&rect->left), 1);
    DPtoLP(reinterpret_cast<LPPOINT>(&rect->right), 1);
}

void CDC::DPtoLP(SIZE* size) const
{
    if (!size)
        return;
    size->cx = RoundToInt(size->cx / std::abs(ScaleX()));
    size->cy = RoundToInt(size->cy / std::abs(ScaleY()));
}

// --- Clipping ---------------------------------------------------------------

namespace {

int RegionKind(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

QRegion CDC::DeviceClip() const
{
    QRegion device(QRect(0, 0, std::max(m_width, 0), std::max(m_height, 0)));
    // An image's real bounds override the stored size. On an image-on-demand context this call
    // creates the image, so even a visibility test or clip query can trigger it.
    if (QImage* image = GetImage())
        device = QRegion(image->rect());
    if (!m_state->hasClip)
        return device;
    return device.intersected(m_state->clip);
}

QRegion CDC::ClipToDevice(const QRegion& region) const
{
    return region.intersected(DeviceClip());
}

int CDC::SelectClipRgn(CRgn* region)
{
    if (!region) {
        m_state->hasClip = false;
        m_state->clip = QRegion();
        return SIMPLEREGION;
    }
    return SelectClipRgn(region, RGN_COPY);
}

// The region is taken in device pixels and not mapped, unlike the rectangles given to
// IntersectClipRect and ExcludeClipRect. The result tells whether the stored clip is empty, one
// rectangle or more complex, before it is cut to the device.
int CDC::SelectClipRgn(CRgn* region, int mode)
{
    if (mode == RGN_COPY || !m_state->hasClip) {
        if (!region) {
            m_state->hasClip = false;
            return SIMPLEREGION;
        }
        if (mode == RGN_COPY || mode == RGN_AND || mode == RGN_OR) {
            m_state->clip = region->GetRegion();
            m_state->hasClip = true;
            return RegionKind(m_state->clip);
        }
        // Without a clip the whole device is the clip.
        m_state->clip = DeviceClip();
        m_state->hasClip = true;
    }
    // With a clip in place, a null region is meaningful only for RGN_COPY, which was handled
    // above.
    if (!region)
        return ERROR;
    const QRegion& r = region->GetRegion();
    switch (mode) {
    case RGN_AND:
        m_state->clip = m_state->clip.intersected(r);
        break;
    case RGN_OR:
        m_state->clip = m_state->clip.united(r);
        break;
    case RGN_XOR:
        m_state->clip = m_state->clip.xored(r);
        break;
    case RGN_DIFF:
        m_state->clip = m_state->clip.subtracted(r);
        break;
    default:
        return ERROR;
    }
    return RegionKind(m_state->clip);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    // Mapped at once and stored in pixels, so later changes to the mapping don't move the clip.
    const QRegion r(DeviceRect(ToDevicePoint(x1, y1), ToDevicePoint(x2, y2)));
    m_state->clip = m_state->hasClip ? m_state->clip.intersected(r) : DeviceClip().intersected(r);
    m_state->hasClip = true;
    return RegionKind(m_state->clip);
}

int CDC::IntersectClipRect(LPCRECT rect)
{
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    const QRegion r(DeviceRect(ToDevicePoint(x1, y1), ToDevicePoint(x2, y2)));
    // Something must exist to cut from, so without a clip the device area is used. From then on
    // hasClip is set, even if the result is empty and hides all drawing.
    m_state->clip = (m_state->hasClip ? m_state->clip : DeviceClip()).subtracted(r);
    m_state->hasClip = true;
    return RegionKind(m_state->clip);
}

int CDC::ExcludeClipRect(LPCRECT rect)
{
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::GetClipBox(LPRECT rect) const
{
    if (!rect)
        return ERROR;
    const QRegion clip = DeviceClip();
    if (clip.isEmpty()) {
        *rect = RECT{};
        return NULLREGION;
    }
    // QRect's right and bottom name the last pixel inside, so 1 is added for the exclusive edges
    // of RECT: 100 pixels from 0 have right() of 99 and give 100.
    const QRect b = clip.boundingRect();
    *rect = RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    DPtoLP(rect);
    CRect normal(*rect);
    // Callers get logical units, and mapping back can swap the edges where an axis is flipped, so
    // they are put in order here.
    normal.NormalizeRect();
    *rect = normal;
    return RegionKind(clip);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return DeviceClip().contains(ToDevicePoint(x, y));
}

BOOL CDC::RectVisible(LPCRECT rect) const
{
    if (!rect)
        return FALSE;
    const QRect r = DeviceRect(ToDevicePoint(rect->left, rect->top), ToDevicePoint(rect->right, rect->bottom));
    // Tested against the clip's actual area, not its bounding box, so a rectangle lying wholly in
    // a hole is not visible. One with no device area is not visible either.
    return !r.isEmpty() && DeviceClip().intersects(r);
}
