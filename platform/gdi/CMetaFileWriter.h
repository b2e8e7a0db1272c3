#pragma once
// Writes placeable Windows metafiles: the 22-byte placeable header, the
// metafile header and the records added, ending with the end record. The
// writer keeps the object table as the player does: a new pen or brush takes
// the lowest free slot, and deleting it frees the slot.

#include "GdiTypes.h"

#include <QByteArray>
#include <QImage>
#include <vector>

class CMetaFileWriter {
public:
    // A picture whose box runs from (0, 0) to (cx, cy) units, unitsPerInch
    // of them to the inch. The window is set to the box.
    CMetaFileWriter(int cx, int cy, int unitsPerInch);

    // Object creation answers the object's slot.
    int CreatePen(UINT style, int width, COLORREF colour);
    int CreateBrush(UINT style, COLORREF colour, int hatch = 0);
    void SelectObject(int slot);
    void DeleteObject(int slot);
    void SetPolyFillMode(int mode);
    void SetBkMode(int mode);
    void Polygon(const std::vector<POINT>& points);
    void Polyline(const std::vector<POINT>& points);
    void PolyPolygon(const std::vector<std::vector<POINT>>& polygons);
    // A device-independent bitmap of 24 bits (bottom row first), or of one
    // bit for a black and white mask, stretched over the rectangle with the
    // raster operation.
    void StretchDib(const RECT& dest, const QImage& image, DWORD rop, bool monochrome = false);

    // The whole file.
    [[nodiscard]] QByteArray Bytes() const;
    [[nodiscard]] int RecordCount() const { return m_nRecords; }

private:
    void Record(WORD function, const std::vector<WORD>& params);
    int TakeSlot();

    int m_cx;
    int m_cy;
    int m_unitsPerInch;
    QByteArray m_records;
    std::vector<bool> m_slots;
    DWORD m_maxRecord = 0;
    int m_nRecords = 0;
};
