// Playing one metafile record through the device context. Parameters are the
// 16-bit words after the function number, in the metafile's order (the last
// argument of the drawing call first, so y before x).

#include "CDC.h"
#include "CMetaFile.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace {

// Reads a record's parameters by word index and bounds every read by rdSize, which counts 16-bit
// words including the three header words. The parameters start 6 bytes in, after the 4-byte size
// and the 2-byte function number. A record of size 7 therefore has Count() 4. The size is taken at
// its word: the caller must own that many words of memory.
class Params {
public:
    Params(const METARECORD* record)
        : m_words(reinterpret_cast<const BYTE*>(record) + 6),
          m_count(record->rdSize >= 3 ? record->rdSize - 3 : 0)
    {
    }
    [[nodiscard]] DWORD Count() const { return m_count; }
    // The low byte comes first. A word past the end reads as 0, so a record cut short plays with
    // zeros in place of its absent parameters.
    [[nodiscard]] WORD U(DWORD i) const
    {
        if (i >= m_count)
            return 0;
        return WORD(m_words[i * 2] | (m_words[i * 2 + 1] << 8));
    }
    // Goes through SHORT to keep the sign: 0xFFF6 gives -10, where U gives 65526.
    [[nodiscard]] int S(DWORD i) const { return SHORT(U(i)); }
    // The low word comes first: 0x0020 then 0x00CC gives 0x00CC0020. Colours and raster operations
    // are read this way.
    [[nodiscard]] DWORD D(DWORD i) const { return DWORD(U(i)) | (DWORD(U(i + 1)) << 16); }
    // The index is clamped, so the pointer goes no further than one past the last word. Pair it
    // with BytesFrom, which is 0 there.
    [[nodiscard]] const BYTE* Bytes(DWORD i) const { return m_words + size_t(std::min(i, m_count)) * 2; }
    [[nodiscard]] DWORD BytesFrom(DWORD i) const { return i >= m_count ? 0 : (m_count - i) * 2; }

private:
    const BYTE* m_words;
    DWORD m_count;
};

// Puts an object into the first free slot of the table.
void AddObject(HANDLETABLE* handles, UINT objects, CGdiObject* object)
{
    for (UINT i = 0; i < objects; ++i) {
        if (!handles->objectHandle[i]) {
            handles->objectHandle[i] = object->GetSafeHandle();
            return;
        }
    }
    delete object; // no free slot: the record is ignored
}

// At most the points the record holds, however many its counts claim.
std::vector<POINT> Points(const Params& p, DWORD first, quint64 count)
{
    std::vector<POINT> points;
    const quint64 held = first >= p.Count() ? 0 : (p.Count() - first) / 2;
    count = std::min(count, held);
    points.reserve(size_t(count));
    for (quint64 i = 0; i < count; ++i)
        points.push_back(POINT{p.S(DWORD(first + 2 * i)), p.S(DWORD(first + 2 * i + 1))});
    return points;
}

// A device-independent bitmap: the info header, its colour table, the rows.
bool DecodeDib(const BYTE* data, DWORD size, QImage* out)
{
    if (size < 40)
        return false;
    // Copied byte by byte because the bitmap is only word aligned within the record.
    auto u32 = [&](DWORD at) { DWORD v; std::memcpy(&v, data + at, 4); return v; };
    auto u16 = [&](DWORD at) { WORD v; std::memcpy(&v, data + at, 2); return v; };
    const DWORD headerSize = u32(0);
    if (headerSize < 40 || headerSize > size)
        return false;
    const LONG width = LONG(u32(4));
    const LONG rawHeight = LONG(u32(8));
    const WORD bits = u16(14);
    const DWORD compression = u32(16);
    DWORD colours = u32(32);
    if (width <= 0 || rawHeight == 0 || compression != 0 || width > 30000 || std::abs(rawHeight) > 30000)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    // A colour count of 0 stands for the full table: 16 entries at 4 bits, 256 at 8.
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    // Direct-colour pixels need no table, and with a count of 0 the rows are taken to start right
    // after the header.
    if (bits > 8)
        colours = 0;
    const LONG height = std::abs(rawHeight);
    // In 64 bits: a colour count of 2^30 or more must not wrap past the check.
    const quint64 tableAt = headerSize;
    const quint64 pixelsAt = tableAt + quint64(colours) * 4;
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, giving (151 / 32) *
    // 4 = 16 bytes.
    const quint64 stride = ((quint64(width) * bits + 31) / 32) * 4;
    // The first test must come first: it keeps the subtraction in the second from wrapping below
    // zero.
    if (pixelsAt > size || stride * quint64(height) > quint64(size) - pixelsAt)
        return false;
    std::vector<QRgb> table(colours);
    for (DWORD i = 0; i < colours; ++i) {
        const BYTE* q = data + tableAt + i * 4;
        // Table entries are stored blue, green, red and an unused byte.
        table[i] = qRgb(q[2], q[1], q[0]);
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (LONG row = 0; row < height; ++row) {
        const BYTE* src = data + pixelsAt + stride * quint64(row);
        // A positive height means the rows are stored bottom first: with 3 rows, stored row 0 goes
        // to y = 2. A negative height means top first.
        const LONG y = rawHeight > 0 ? height - 1 - row : row;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (LONG x = 0; x < width; ++x) {
            DWORD index = 0;
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 9 is in byte 1, shifted right by 6.
                index = (src[x / 8] >> (7 - x % 8)) & 1;
                break;
            case 4:
                // The even pixel is in the high half of the byte, the odd one in the low half.
                index = (src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
                break;
            case 8:
                index = src[x];
                break;
            case 24:
                dst[x] = qRgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
                continue;
            default:
                dst[x] = qRgb(src[x * 4 + 2], src[x * 4 + 1], src[x * 4]);
                continue;
            }
            // A file may declare fewer colours than its pixels use; an index past the table is
            // drawn black.
            dst[x] = index < table.size() ? table[index] : qRgb(0, 0, 0);
        }
    }
    *out = image;
    return true;
}

// Shared by two records that differ only in where the coordinates (srcFirst) and the bitmap
// (dibAt) start. A bitmap that DecodeDib turns down draws nothing. In an image 100 rows high, ySrc
// 10 with srcH 20 gives top = 70.
void StretchDib(CDC* dc, const Params& p, DWORD rop, DWORD srcFirst, DWORD dibAt)
{
    // srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest follow srcFirst.
    const int srcH = p.S(srcFirst), srcW = p.S(srcFirst + 1);
    const int ySrc = p.S(srcFirst + 2), xSrc = p.S(srcFirst + 3);
    const int destH = p.S(srcFirst + 4), destW = p.S(srcFirst + 5);
    const int yDest = p.S(srcFirst + 6), xDest = p.S(srcFirst + 7);
    QImage image;
    if (!DecodeDib(p.Bytes(dibAt), p.BytesFrom(dibAt), &image))
        return;
    // Source rows count from the bottom of the picture.
    const int top = image.height() - ySrc - std::abs(srcH);
    const QRect src = QRect(xSrc, top, std::abs(srcW), std::abs(srcH)).intersected(image.rect());
    // destW and destH keep their sign, so a negative one gives a right or bottom edge smaller than
    // the left or top.
    const RECT dest{xDest, yDest, xDest + destW, yDest + destH};
    dc->StretchImage(image, dest, src, rop);
}

// The text is padded to whole words and y and x follow it: 5 characters take 3 words, so y is word
// 4 and x is word 5.
void PlayText(CDC* dc, const Params& p)
{
    // No more characters than the record holds.
    const DWORD count = std::min<DWORD>(p.U(0), p.BytesFrom(1));
    const DWORD textWords = (count + 1) / 2;
    const int y = p.S(1 + textWords), x = p.S(2 + textWords);
    dc->TextOut(x, y, reinterpret_cast<const char*>(p.Bytes(1)), int(count));
}

// The layout is y, x, count, options, a rectangle only when the options ask for one, the text,
// then optionally one advance width per character.
void PlayExtText(CDC* dc, const Params& p)
{
    const int y = p.S(0), x = p.S(1);
    const DWORD count = p.U(2);
    const UINT options = p.U(3);
    DWORD at = 4;
    RECT rect{};
    const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    if (hasRect) {
        rect = RECT{p.S(4), p.S(5), p.S(6), p.S(7)};
        at = 8;
    }
    const char* text = reinterpret_cast<const char*>(p.Bytes(at));
    const DWORD chars = std::min<DWORD>(count, p.BytesFrom(at));
    // Steps by the claimed count, not by the clamped one. If the text itself was cut short, at
    // passes the end and the test below finds no widths.
    at += (count + 1) / 2;
    std::vector<int> widths;
    // Widths are taken all or none, so the array passed on has an entry for each character.
    // Without them a null pointer is passed.
    if (p.Count() >= at + count) {
        for (DWORD i = 0; i < count; ++i)
            widths.push_back(p.S(at + i));
    }
    dc->ExtTextOut(x, y, options, hasRect ? &rect : nullptr, text, chars,
                   widths.empty() ? nullptr : widths.data());
}

} // namespace

// Returns FALSE only for an absent context or record, or a size below the three header words. A
// record that is skipped or cannot be drawn still gives TRUE, so playing can go on. handles must
// have room for the given number of objects.
BOOL PlayMetaFileRecord(HDC hdc, HANDLETABLE* handles, const METARECORD* record, UINT objects)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !record || record->rdSize < 3)
        return FALSE;
    const Params p(record);
    switch (record->rdFunction) {
    case META_SETWINDOWORG:
        dc->SetWindowOrg(p.S(1), p.S(0));
        break;
    case META_SETWINDOWEXT:
        dc->SetWindowExt(p.S(1), p.S(0));
        break;
    case META_SETVIEWPORTORG:
        dc->SetViewportOrg(p.S(1), p.S(0));
        break;
    case META_SETVIEWPORTEXT:
        dc->SetViewportExt(p.S(1), p.S(0));
        break;
    case META_OFFSETWINDOWORG:
        dc->OffsetWindowOrg(p.S(1), p.S(0));
        break;
    case META_OFFSETVIEWPORTORG:
        dc->OffsetViewportOrg(p.S(1), p.S(0));
        break;
    case META_SETMAPMODE:
        dc->SetMapMode(p.S(0));
        break;
    case META_SAVEDC:
        dc->SaveDC();
        break;
    case META_RESTOREDC:
        // Read as signed because GDI counts back from the latest save with negative numbers:
        // 0xFFFF is -1, the last state saved.
        dc->RestoreDC(p.S(0));
        break;
    case META_SETBKMODE:
        dc->SetBkMode(p.S(0));
        break;
    case META_SETBKCOLOR:
        dc->SetBkColor(p.D(0));
        break;
    case META_SETTEXTCOLOR:
        dc->SetTextColor(p.D(0));
        break;
    case META_SETPOLYFILLMODE:
        dc->SetPolyFillMode(p.S(0));
        break;
    case META_SETROP2:
        dc->SetROP2(p.S(0));
        break;
    case META_SETTEXTALIGN:
        dc->SetTextAlign(p.U(0));
        break;
    case META_SETSTRETCHBLTMODE:
        dc->SetStretchBltMode(p.S(0));
        break;
    case META_CREATEPENINDIRECT: {
        auto* pen = new CPen;
        // The words are style, width x, width y, then the colour in words 3 and 4.
        LOGPEN lp{p.U(0), {p.S(1), p.S(2)}, p.D(3)};
        // A style the platform does not draw becomes a solid line of the
        // same width.
        if (!pen->CreatePenIndirect(&lp))
            pen->CreatePen(PS_SOLID, lp.lopnWidth.x, lp.lopnColor);
        AddObject(handles, objects, pen);
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        auto* brush = new CBrush;
        // The hatch follows the two colour words, hence word 3.
        LOGBRUSH lb{p.U(0), p.D(1), LONG(p.U(3))};
        if (!brush->CreateBrushIndirect(&lb))
            brush->CreateSolidBrush(lb.lbColor);
        // Added after the fallback too: leaving the slot empty would shift the numbers that later
        // records use.
        AddObject(handles, objects, brush);
        break;
    }
    case META_CREATEFONTINDIRECT: {
        LOGFONT lf;
        lf.lfHeight = p.S(0);
        lf.lfWidth = p.S(1);
        lf.lfEscapement = p.S(2);
        lf.lfOrientation = p.S(3);
        lf.lfWeight = p.S(4);
        // After five words come eight single-byte fields and then the face name. Bytes the record
        // lacks stay 0 in flags.
        const BYTE* b = p.Bytes(5);
        const DWORD avail = p.BytesFrom(5);
        BYTE flags[8] = {};
        std::memcpy(flags, b, std::min<DWORD>(8, avail));
        lf.lfItalic = flags[0];
        lf.lfUnderline = flags[1];
        lf.lfStrikeOut = flags[2];
        lf.lfCharSet = flags[3];
        lf.lfOutPrecision = flags[4];
        lf.lfClipPrecision = flags[5];
        lf.lfQuality = flags[6];
        lf.lfPitchAndFamily = flags[7];
        // Copies at most LF_FACESIZE - 1 bytes, leaving the last element of the name untouched.
        if (avail > 8)
            std::memcpy(lf.lfFaceName, b + 8, std::min<DWORD>(avail - 8, LF_FACESIZE - 1));
        auto* font = new CFont;
        font->CreateFontIndirect(&lf);
        AddObject(handles, objects, font);
        break;
    }
    case META_SELECTOBJECT: {
        const UINT slot = p.U(0);
        if (slot < objects)
            if (CGdiObject* o = CGdiObject::FromHandle(handles->objectHandle[slot]))
                dc->SelectObject(o);
        break;
    }
    case META_DELETEOBJECT: {
        const UINT slot = p.U(0);
        if (slot < objects) {
            if (CGdiObject* o = CGdiObject::FromHandle(handles->objectHandle[slot])) {
                // The context must let go of the object before it is deleted. Clearing the slot
                // afterwards lets AddObject use it again.
                dc->ForgetObject(o);
                delete o;
            }
            handles->objectHandle[slot] = nullptr;
        }
        break;
    }
    case META_MOVETO:
        dc->MoveTo(p.S(1), p.S(0));
        break;
    case META_LINETO:
        dc->LineTo(p.S(1), p.S(0));
        break;
    case META_POLYLINE:
    case META_POLYGON: {
        // A count larger than the record holds still draws, with the points that are there.
        const std::vector<POINT> pts = Points(p, 1, p.U(0));
        if (pts.empty())
            break;
        if (record->rdFunction == META_POLYGON)
            dc->Polygon(pts.data(), int(pts.size()));
        else
            dc->Polyline(pts.data(), int(pts.size()));
        break;
    }
    case META_POLYPOLYGON: {
        const DWORD polys = p.U(0);
        std::vector<int> counts;
        quint64 total = 0;
        for (DWORD i = 0; i < polys; ++i) {
            counts.push_back(p.U(1 + i));
            total += p.U(1 + i);
        }
        // The points follow all the counts: for two polygons of 3 and 4 points they start at word
        // 3 and take 14 words.
        const std::vector<POINT> pts = Points(p, 1 + polys, total);
        // Unlike a single polygon, a short record draws nothing here, since the counts would reach
        // past the points read.
        if (!counts.empty() && pts.size() == total)
            dc->PolyPolygon(pts.data(), counts.data(), int(counts.size()));
        break;
    }
    case META_RECTANGLE:
        dc->Rectangle(p.S(3), p.S(2), p.S(1), p.S(0));
        break;
    case META_ROUNDRECT:
        // The corner ellipse's height and width are words 0 and 1, ahead of the rectangle.
        dc->RoundRect(p.S(5), p.S(4), p.S(3), p.S(2), p.S(1), p.S(0));
        break;
    case META_ELLIPSE:
        dc->Ellipse(p.S(3), p.S(2), p.S(1), p.S(0));
        break;
    case META_ARC:
        // Words 0 to 3 hold the end and start points, words 4 to 7 the bounding rectangle; Pie and
        // Chord share the layout.
        dc->Arc(p.S(7), p.S(6), p.S(5), p.S(4), p.S(3), p.S(2), p.S(1), p.S(0));
        break;
    case META_PIE:
        dc->Pie(p.S(7), p.S(6), p.S(5), p.S(4), p.S(3), p.S(2), p.S(1), p.S(0));
        break;
    case META_CHORD:
        dc->Chord(p.S(7), p.S(6), p.S(5), p.S(4), p.S(3), p.S(2), p.S(1), p.S(0));
        break;
    case META_TEXTOUT:
        PlayText(dc, p);
        break;
    case META_EXTTEXTOUT:
        PlayExtText(dc, p);
        break;
    case META_INTERSECTCLIPRECT:
        dc->IntersectClipRect(p.S(3), p.S(2), p.S(1), p.S(0));
        break;
    case META_EXCLUDECLIPRECT:
        dc->ExcludeClipRect(p.S(3), p.S(2), p.S(1), p.S(0));
        break;
    case META_STRETCHDIB:
        // rop (2 words), usage, then the eight coordinates, then the bitmap.
        StretchDib(dc, p, p.D(0), 3, 11);
        break;
    // There is no usage word here, so the coordinates and the bitmap start one word earlier than
    // in META_STRETCHDIB.
    case META_DIBSTRETCHBLT:
        StretchDib(dc, p, p.D(0), 2, 10);
        break;
    default:
        break; // a record the player does not know is skipped
    }
    return TRUE;
}
