/*
 * Turns drawing calls into metafile records held in memory. A call packs its arguments into 16-bit
 * words and hands them to Record, which appends them to m_records and tracks the largest record;
 * Bytes later puts the two headers in front and the end record behind. Pens and brushes are known
 * only by slot number, so m_slots must change in step with the create and delete records, or later
 * selections would name the wrong object. Records play back in call order, so an object is created
 * and selected before the figures that use it.
 */
#include "CMetaFileWriter.h"

#include "CMetaFile.h"

#include <algorithm>

namespace {

// Low byte first whatever the host's byte order: 0x0300 goes out as 00 03.
void PutWord(QByteArray& out, WORD w)
{
    out.append(char(w & 0xFF));
    out.append(char(w >> 8));
}

void PutDword(QByteArray& out, DWORD d)
{
    PutWord(out, WORD(d & 0xFFFF));
    PutWord(out, WORD(d >> 16));
}

// Metafile coordinates are signed 16-bit numbers. Clamping keeps a far point on its own side:
// 40000 becomes 32767, where a plain cast would wrap it to -25536.
WORD Coordinate(LONG v) { return WORD(SHORT(std::clamp<LONG>(v, -32768, 32767))); }

} // namespace

CMetaFileWriter::CMetaFileWriter(int cx, int cy, int unitsPerInch)
    : m_cx(cx), m_cy(cy), m_unitsPerInch(unitsPerInch)
{
    Record(META_SETWINDOWORG, {0, 0});
    // The arguments of this record stand last first, so y comes before x.
    Record(META_SETWINDOWEXT, {Coordinate(cy), Coordinate(cx)});
}

void CMetaFileWriter::Record(WORD function, const std::vector<WORD>& params)
{
    // Sizes count words and include the record's own head: two for the size, one for the function.
    // A triangle has 1 + 6 parameters and so a size of 10.
    const DWORD size = DWORD(3 + params.size());
    PutDword(m_records, size);
    PutWord(m_records, function);
    for (WORD w : params)
        PutWord(m_records, w);
    m_maxRecord = std::max(m_maxRecord, size);
    ++m_nRecords;
}

int CMetaFileWriter::TakeSlot()
{
    // With slots 0 to 2 taken and 1 deleted, the next object gets 1 and the one after it 3. The
    // table never shrinks, so its length is the largest number of objects alive at once.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i]) {
            m_slots[i] = true;
            return int(i);
        }
    }
    m_slots.push_back(true);
    return int(m_slots.size() - 1);
}

int CMetaFileWriter::CreatePen(UINT style, int width, COLORREF colour)
{
    // The width is stored as a point whose y is unused, hence the 0 after it. The colour follows,
    // low word first.
    Record(META_CREATEPENINDIRECT,
           {WORD(style), Coordinate(width), 0, WORD(colour & 0xFFFF), WORD(colour >> 16)});
    return TakeSlot();
}

int CMetaFileWriter::CreateBrush(UINT style, COLORREF colour, int hatch)
{
    Record(META_CREATEBRUSHINDIRECT, {WORD(style), WORD(colour & 0xFFFF), WORD(colour >> 16), WORD(hatch)});
    return TakeSlot();
}

void CMetaFileWriter::SelectObject(int slot) { Record(META_SELECTOBJECT, {WORD(slot)}); }

void CMetaFileWriter::DeleteObject(int slot)
{
    Record(META_DELETEOBJECT, {WORD(slot)});
    if (slot >= 0 && size_t(slot) < m_slots.size())
        m_slots[size_t(slot)] = false;
}

void CMetaFileWriter::SetPolyFillMode(int mode) { Record(META_SETPOLYFILLMODE, {WORD(mode)}); }

void CMetaFileWriter::SetBkMode(int mode) { Record(META_SETBKMODE, {WORD(mode)}); }

void CMetaFileWriter::Polygon(const std::vector<POINT>& points)
{
    // Points go x before y, unlike the reversed arguments of the window records.
    std::vector<WORD> params{WORD(points.size())};
    for (const POINT& p : points) {
        params.push_back(Coordinate(p.x));
        params.push_back(Coordinate(p.y));
    }
    Record(META_POLYGON, params);
}

void CMetaFileWriter::Polyline(const std::vector<POINT>& points)
{
    std::vector<WORD> params{WORD(points.size())};
    for (const POINT& p : points) {
        params.push_back(Coordinate(p.x));
        params.push_back(Coordinate(p.y));
    }
    Record(META_POLYLINE, params);
}

void CMetaFileWriter::PolyPolygon(const std::vector<std::vector<POINT>>& polygons)
{
    std::vector<WORD> params{WORD(polygons.size())};
    // The ring sizes all come before the first point, since the player cuts one run of points by
    // them: rings of 4 and 3 points give 2, 4, 3 and then 14 coordinate words.
    for (const auto& ring : polygons)
        params.push_back(WORD(ring.size()));
    for (const auto& ring : polygons) {
        for (const POINT& p : ring) {
            params.push_back(Coordinate(p.x));
            params.push_back(Coordinate(p.y));
        }
    }
    Record(META_POLYPOLYGON, params);
}

void CMetaFileWriter::StretchDib(const RECT& dest, const QImage& image, DWORD rop, bool monochrome)
{
    // This format holds one QRgb a pixel, which the row pointer below relies on. An empty image
    // writes no record.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    if (w <= 0 || h <= 0)
        return;
    // Rows of 24 bits a pixel, or of one bit with black and white for a
    // mask, each padded to four bytes.
    const int bits = monochrome ? 1 : 24;
    // Rounded up to whole 32-bit units: 5 pixels take 16 bytes at 24 bits and 4 bytes at one bit.
    const int stride = ((w * bits + 31) / 32) * 4;
    QByteArray dib;
    PutDword(dib, 40);
    PutDword(dib, DWORD(w));
    PutDword(dib, DWORD(h));
    PutWord(dib, 1);
    PutWord(dib, WORD(bits));
    PutDword(dib, 0); // no compression
    PutDword(dib, DWORD(stride * h));
    PutDword(dib, 0);
    PutDword(dib, 0);
    PutDword(dib, monochrome ? 2 : 0);
    PutDword(dib, 0);
    if (monochrome) {
        // The palette of the mask: a 0 bit means black, a 1 bit white.
        PutDword(dib, 0x000000);
        PutDword(dib, 0xFFFFFF);
    }
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QByteArray line(stride, '\0');
        for (int x = 0; x < w; ++x) {
            if (monochrome) {
                // The leftmost pixel is the highest bit, so x = 10 sets 0x20 in byte 1.
                if (qGray(row[x]) >= 128)
                    line[x / 8] = char(BYTE(line[x / 8]) | (0x80 >> (x % 8)));
            } else {
                line[x * 3] = char(qBlue(row[x]));
                line[x * 3 + 1] = char(qGreen(row[x]));
                line[x * 3 + 2] = char(qRed(row[x]));
            }
        }
        dib += line;
    }
    // Last argument first again: raster operation, colour use, source height, width, y and x, then
    // the target's height, width, top and left.
    std::vector<WORD> params{WORD(rop & 0xFFFF), WORD(rop >> 16), 0,
                             WORD(h), WORD(w), 0, 0,
                             Coordinate(dest.bottom - dest.top), Coordinate(dest.right - dest.left),
                             Coordinate(dest.top), Coordinate(dest.left)};
    // The bitmap's length is even, as its header, palette and padded rows are each multiples of
    // four bytes, so pairing bytes drops none.
    for (int i = 0; i + 1 < dib.size(); i += 2)
        params.push_back(WORD(BYTE(dib[i]) | (BYTE(dib[i + 1]) << 8)));
    Record(META_STRETCHDIB, params);
}

QByteArray CMetaFileWriter::Bytes() const
{
    QByteArray out;
    // The placeable header; its checksum is the exclusive or of its first
    // ten words.
    QByteArray head;
    PutDword(head, kPlaceableKey);
    PutWord(head, 0);
    PutWord(head, 0);
    PutWord(head, 0);
    PutWord(head, Coordinate(m_cx));
    PutWord(head, Coordinate(m_cy));
    PutWord(head, WORD(m_unitsPerInch));
    PutDword(head, 0);
    WORD sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= WORD(BYTE(head[i]) | (BYTE(head[i + 1]) << 8));
    PutWord(head, sum);
    out += head;

    // The size covers the 9-word header, the records and the 3-word end record, but not the
    // placeable header. With only the two window records it is 9 + 10 + 3 = 22.
    const DWORD words = DWORD(9 + m_records.size() / 2 + 3);
    PutWord(out, 1);      // in memory
    PutWord(out, 9);      // header size in words
    PutWord(out, 0x0300); // version
    PutDword(out, words);
    // The player sizes its object table by this, so it must be the peak count, not the number
    // still alive.
    PutWord(out, WORD(m_slots.size()));
    PutDword(out, std::max<DWORD>(m_maxRecord, 3));
    PutWord(out, 0);
    out += m_records;
    PutDword(out, 3); // the end record
    PutWord(out, META_EOF);
    return out;
}
