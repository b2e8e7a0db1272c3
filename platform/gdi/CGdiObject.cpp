/*
 * Fills the records behind pens and brushes, builds the shared stock objects once, and turns
 * handles back into objects. A creating call checks its arguments, writes the logical record and
 * then calls MarkCreated, which makes the object's own address its handle. A refused call returns
 * before it writes, so an earlier record and handle stay as they were. Deleting takes the handle
 * away but leaves the C++ object with its owner, ready for another creating call.
 */
#include "CGdiObject.h"
#include "CFont.h"

CGdiObject::~CGdiObject() = default;

BOOL CGdiObject::DeleteObject()
{
    // A second deletion fails too, because the first one cleared the handle.
    if (!m_hObject || m_stock)
        return FALSE;
    // The hook runs while the handle is still set, so an override can still read it.
    ReleaseRecord();
    m_hObject = nullptr;
    return TRUE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    // The handle is the address MarkCreated stored, so a cast is enough: null gives null, and a
    // handle must not be used after its object is destroyed.
    return reinterpret_cast<CGdiObject*>(handle);
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    // The kind of line is the low four bits; the ends and joins of wide
    // lines ride above them and are kept.
    const int kind = style & PS_STYLE_MASK;
    const int cap = style & PS_ENDCAP_MASK;
    const int join = style & PS_JOIN_MASK;
    // Each part is compared in place with the highest value of its group, and the last test
    // refuses bits outside the four masks. Bits under PS_TYPE_MASK pass and are stored with the
    // style.
    if (style < 0 || kind > PS_INSIDEFRAME || cap > PS_ENDCAP_FLAT || join > PS_JOIN_MITER ||
        (style & ~(PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK)) != 0)
        return FALSE;
    m_log.lopnStyle = UINT(style);
    // A negative width is stored as 0 rather than refused.
    m_log.lopnWidth.x = width < 0 ? 0 : width;
    m_log.lopnWidth.y = 0;
    // The top byte is dropped: 0x02FF8040 is stored as 0x00FF8040.
    m_log.lopnColor = colour & 0x00FFFFFF;
    MarkCreated();
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen)
{
    if (!logPen)
        return FALSE;
    return CreatePen(int(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

int CPen::GetLogPen(LOGPEN* logPen) const
{
    if (!m_hObject || !logPen)
        return 0;
    *logPen = m_log;
    return int(sizeof(LOGPEN));
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    m_log.lbStyle = BS_SOLID;
    m_log.lbColor = colour & 0x00FFFFFF;
    m_log.lbHatch = 0;
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF colour)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return FALSE;
    m_log.lbStyle = BS_HATCHED;
    m_log.lbColor = colour & 0x00FFFFFF;
    m_log.lbHatch = hatch;
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (!logBrush)
        return FALSE;
    switch (logBrush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(logBrush->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(int(logBrush->lbHatch), logBrush->lbColor);
    case BS_NULL:
        // A null brush ignores the colour and hatch the caller passed.
        m_log = LOGBRUSH{BS_NULL, 0, 0};
        MarkCreated();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CBrush::CreateStockObject(int index)
{
    CGdiObject* stock = GetStockObjectPtr(index);
    if (!stock || stock->GetObjectKind() != Kind::Brush)
        return FALSE;
    // Only the record is copied, so this brush does not become a stock object and can be deleted
    // as usual.
    m_log = static_cast<CBrush*>(stock)->GetLog();
    MarkCreated();
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
    if (!m_hObject || !logBrush)
        return 0;
    *logBrush = m_log;
    return int(sizeof(LOGBRUSH));
}

CGdiObject* GetStockObjectPtr(int index)
{
    auto solid = [](COLORREF c) {
        auto* b = new CBrush(c);
        return b;
    };
    // The position in the array is the stock index, so the nullptr entries must stay to keep the
    // later ones in place. The array is built on the first call and its objects are never freed.
    static CGdiObject* const objects[] = {
        solid(RGB(255, 255, 255)),                            // WHITE_BRUSH
        solid(RGB(192, 192, 192)),                            // LTGRAY_BRUSH
        solid(RGB(128, 128, 128)),                            // GRAY_BRUSH
        solid(RGB(64, 64, 64)),                               // DKGRAY_BRUSH
        solid(RGB(0, 0, 0)),                                  // BLACK_BRUSH
        [] {                                                  // NULL_BRUSH
            auto* b = new CBrush;
            LOGBRUSH lb{BS_NULL, 0, 0};
            b->CreateBrushIndirect(&lb);
            return b;
        }(),
        new CPen(PS_SOLID, 0, RGB(255, 255, 255)),            // WHITE_PEN
        new CPen(PS_SOLID, 0, RGB(0, 0, 0)),                  // BLACK_PEN
        new CPen(PS_NULL, 0, 0),                              // NULL_PEN
        nullptr,                                              // 9 unused
        CFont::MakeStockFont("Courier New", 12, FIXED_PITCH), // OEM_FIXED_FONT
        CFont::MakeStockFont("Courier New", 12, FIXED_PITCH), // ANSI_FIXED_FONT
        CFont::MakeStockFont("Arial", 12, VARIABLE_PITCH),    // ANSI_VAR_FONT
        CFont::MakeStockFont("MS Sans Serif", 16, VARIABLE_PITCH), // SYSTEM_FONT
        CFont::MakeStockFont("MS Sans Serif", 16, VARIABLE_PITCH), // DEVICE_DEFAULT_FONT
        nullptr,                                              // 15 DEFAULT_PALETTE
        CFont::MakeStockFont("Courier New", 16, FIXED_PITCH), // SYSTEM_FIXED_FONT
        CFont::MakeStockFont("MS Sans Serif", -11, VARIABLE_PITCH), // DEFAULT_GUI_FONT
    };
    // Runs once, after the array above is built; from then on DeleteObject refuses these objects.
    static const bool marked = [] {
        for (CGdiObject* o : objects)
            if (o)
                o->m_stock = true;
        return true;
    }();
    (void)marked;
    if (index < 0 || index >= int(sizeof(objects) / sizeof(objects[0])))
        return nullptr;
    return objects[index];
}

HGDIOBJ GetStockObject(int index)
{
    CGdiObject* o = GetStockObjectPtr(index);
    return o ? o->GetSafeHandle() : nullptr;
}

BOOL DeleteObject(HGDIOBJ handle)
{
    CGdiObject* object = CGdiObject::FromHandle(handle);
    return object ? object->DeleteObject() : FALSE;
}
