#pragma once
// The drawing objects a device context selects: the common base and the pen
// and brush records. Each object is a small value (its logical record); a
// device context copies what it needs when the object is selected, so an
// object may be changed or destroyed once it is selected out again.

#include "GdiTypes.h"

class CGdiObject {
public:
    enum class Kind { None, Pen, Brush, Font, Bitmap, Region, Palette };

    CGdiObject() = default;
    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    // The handle names this object while it holds a created record; none before
    // creation and after DeleteObject.
    HGDIOBJ m_hObject = nullptr;

    [[nodiscard]] HGDIOBJ GetSafeHandle() const { return m_hObject; }
    [[nodiscard]] Kind GetObjectKind() const { return m_kind; }
    [[nodiscard]] bool IsStockObject() const { return m_stock; }
    // Releases the record; stock objects stay.
    BOOL DeleteObject();

    [[nodiscard]] static CGdiObject* FromHandle(HGDIOBJ handle);

protected:
    void MarkCreated() { m_hObject = reinterpret_cast<HGDIOBJ>(this); }
    virtual void ReleaseRecord() {}

private:
    friend CGdiObject* GetStockObjectPtr(int index);
    Kind m_kind = Kind::None;
    bool m_stock = false;
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int style, int width, COLORREF colour) : CGdiObject(Kind::Pen) { CreatePen(style, width, colour); }

    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePenIndirect(const LOGPEN* logPen);
    int GetLogPen(LOGPEN* logPen) const;
    [[nodiscard]] const LOGPEN& GetLog() const { return m_log; }

private:
    LOGPEN m_log;
};

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF colour) : CGdiObject(Kind::Brush) { CreateSolidBrush(colour); }
    CBrush(int hatch, COLORREF colour) : CGdiObject(Kind::Brush) { CreateHatchBrush(hatch, colour); }

    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateHatchBrush(int hatch, COLORREF colour);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
    BOOL CreateStockObject(int index);
    int GetLogBrush(LOGBRUSH* logBrush) const;
    [[nodiscard]] const LOGBRUSH& GetLog() const { return m_log; }

private:
    LOGBRUSH m_log;
};

// The platform's stock objects: pens, brushes and fonts shared by the whole
// program, never deleted. Answers none for an index that names no object.
[[nodiscard]] CGdiObject* GetStockObjectPtr(int index);
// The handle form of the same (GetStockObject of the platform).
[[nodiscard]] HGDIOBJ GetStockObject(int index);
// Releases the record of the object the handle names (the object itself
// stays with its owner).
BOOL DeleteObject(HGDIOBJ handle);
