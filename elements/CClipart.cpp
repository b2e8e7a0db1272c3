/*
 * Keeps a picture as a file name and draws it from that file. SetText brings the name into its
 * stored form, GetFullFileName turns it back into a path, and DrawContent goes by the extension to
 * choose between PlayMetafile and the raster drawing. PlayMetafile gets the bytes through the
 * picture cache, checks the headers, maps the picture's box onto the element's device rectangle
 * and has the records played by MetaRecordCallback, which turns polygon points itself.
 */
#include "CClipart.h"

#include "CArchive.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CFile.h"
#include "CFilename.h"
#include "CPageView.h"
#include "DrawUtil.h"
#include "MessageBox.h"
#include "CMetaFile.h"
#include "PictureCache.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "UnitConversion.h"
#include "WinPath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CClipart, CObject, 0)

namespace {

constexpr UINT kMissingClipartString = 108;
constexpr LPCSTR kMissingClipartText =
    "Cannot find clipart file.  If you did a partial install of Vellumore, please insert the Vellumore CD into you "
    "CD-ROM drive.";

// The two headers of a placeable metafile: 22 bytes of placeable header, then
// the 18-byte header of the ordinary metafile that follows it.
constexpr int kPlaceableHeaderBytes = 22;
constexpr int kMetaHeaderBytes = 18;
// No picture of the clip-art library comes near this; a larger file is not
// read into memory.
constexpr DWORD kLargestMetafile = 64u * 1024u * 1024u;

SHORT ReadShort(const std::vector<BYTE>& bytes, size_t offset)
{
    // Low byte first, with the sign kept: 0xF6 followed by 0xFF gives -10. The caller must see to
    // it that offset + 1 lies inside the vector.
    return SHORT(WORD(bytes[offset] | (bytes[offset + 1] << 8)));
}

DWORD ReadDword(const std::vector<BYTE>& bytes, size_t offset)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more does not run into the
    // sign of an int.
    return DWORD(bytes[offset]) | (DWORD(bytes[offset + 1]) << 8) | (DWORD(bytes[offset + 2]) << 16) |
           (DWORD(bytes[offset + 3]) << 24);
}

// What the record callback needs to turn polygon points with the element.
struct RotationData {
    CDC* dc = nullptr;
    POINT centre;
    double angle = 0.0;
    double xScale = 1.0;
};

// After false the vector may be resized or partly filled and must not be used. An empty file
// counts as read; PlayMetafile's size check then turns it away.
bool ReadWholeFile(const CString& fileName, std::vector<BYTE>& bytes)
{
    CFile file;
    if (!file.Open(fileName, CFile::modeRead | CFile::shareDenyNone))
        return false;
    try {
        DWORD length = file.GetLength();
        if (length > kLargestMetafile)
            return false;
        bytes.resize(length);
        if (length > 0 && file.Read(bytes.data(), length) != length)
            return false;
        file.Close();
    } catch (CException* e) {
        // MFC exceptions caught by pointer are released through Delete, not the delete operator.
        e->Delete();
        return false;
    }
    return true;
}

} // namespace

CClipart::CClipart() = default;

CClipart::CClipart(const CClipart& other) : CPageElement(other), m_nRasterOption(other.m_nRasterOption) {}

// The call is qualified because a virtual call in a constructor reaches no further than this
// class.
CClipart::CClipart(const CString& fileName) { CClipart::SetText(fileName); }

CClipart::~CClipart() = default;

CPageElement* CClipart::Clone() const { return new CClipart(*this); }

CClipart* CClipart::AssignClipart(const CClipart& other)
{
    CopyFrom(other);
    m_nRasterOption = other.m_nRasterOption;
    return this;
}

void CClipart::Serialize(CArchive& ar) { CPageElement::Serialize(ar); }

void CClipart::SetText(const CString& fileName)
{
    CString name = fileName;
    name.MakeLower();
    if (name.IsEmpty() || name[0] != '.') {
        CFilename absolute(name);
        name = absolute.GetRelativePath(g_strArtworkDir);
    }
    m_field.m_strText = name;
}

CPageElement* CClipart::Activate(CPageView* view, BOOL edit)
{
    if (!edit)
        return this;
    if (view)
        view->EditElementContent(this);
    return nullptr;
}

CString CClipart::GetFullFileName() const
{
    CString name = GetText();
    // Only the dot is dropped and the separator comes from the name: with the folder "c:\art",
    // ".\cat.wmf" becomes "c:\art\cat.wmf".
    if (!name.IsEmpty() && name[0] == '.')
        name = g_strArtworkDir + name.Mid(1);
    name.MakeLower();
    return name;
}

BOOL CClipart::IsMetafileName(const CString& fileName)
{
    CFilename name;
    name.m_strPath = fileName;
    return name.GetExtension().Left(2).CompareNoCase("wm") == 0;
}

void CClipart::WarnMissingClipart(const CString& fullFileName)
{
    if (GetProfileInt("Preference", "WarnMissingClipart", 1) == 0)
        return;
    // Cleared before a box appears, so a repaint while the message is open does not warn again.
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    if (GetProfileInt("Debug", "DevOnly", 0) != 0) {
        CString text;
        text.Format("Cannot find file: %s", LPCSTR(AfxDisplayPath(fullFileName)));
        AfxMessageBox(text, MB_ICONEXCLAMATION);
    }
    CString text;
    if (!text.LoadString(kMissingClipartString))
        text = kMissingClipartText;
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void CClipart::DrawContent(CDrawContext& dc)
{
    const CString name = GetFullFileName();
    if (IsMetafileName(name)) {
        // The raster flag follows the file last drawn, so after SetText it is brought up to date
        // only by the next drawing.
        ClearFlags(ELEMENT_FLAG_RASTER);
        PlayMetafile(dc, name);
        return;
    }
    SetFlags(ELEMENT_FLAG_RASTER);
    CRect bounds = GetBoundingRectNoShadow();
    DrawImageFile(dc.GetDC(), bounds, name, GetDeviceAngle(), m_nRasterOption);
}

void CClipart::PlayMetafile(CDrawContext& dc, const CString& fileName)
{
    CDC* pDC = dc.GetDC();
    if (!pDC)
        return;
    std::vector<BYTE> bytes;
    const bool read = picture_cache::ReadBytes(fileName, bytes,
                                               [&](std::vector<BYTE>& into) { return ReadWholeFile(fileName, into); });
    // Both headers take 40 bytes. The fixed offsets read below end at byte 31, so this one check
    // covers them.
    if (!read || bytes.size() < size_t(kPlaceableHeaderBytes + kMetaHeaderBytes)) {
        WarnMissingClipart(fileName);
        return;
    }
    // The sides are signed 16-bit values held as int, so a box from -20000 to 20000 still has its
    // full width of 40000.
    const int boxLeft = ReadShort(bytes, 6);
    const int boxTop = ReadShort(bytes, 8);
    const int boxRight = ReadShort(bytes, 10);
    const int boxBottom = ReadShort(bytes, 12);
    const DWORD sizeInWords = ReadDword(bytes, kPlaceableHeaderBytes + 6);
    // The stated size is read as far as the file goes: a writer that counts
    // the placeable header in it states more than the file holds, and the
    // reader plays the records present.
    const size_t metafileBytes =
        std::min(size_t(sizeInWords) * 2, bytes.size() - size_t(kPlaceableHeaderBytes));
    // A damaged picture is reported like a missing one: a metafile shorter
    // than its own header, a record running past the file, or an empty box.
    if (size_t(sizeInWords) * 2 < size_t(kMetaHeaderBytes) || boxRight == boxLeft || boxBottom == boxTop) {
        WarnMissingClipart(fileName);
        return;
    }
    // The placeable header is not part of what Windows plays, so the data starts 22 bytes in.
    HMETAFILE metafile = SetMetaFileBitsEx(UINT(metafileBytes), bytes.data() + kPlaceableHeaderBytes);
    if (!metafile) {
        WarnMissingClipart(fileName);
        return;
    }

    const CRect device = GetUnrotatedDeviceRect().ToRect();
    // The early returns all lie before this save, so it is matched by the RestoreDC at the end.
    pDC->SaveDC();
    // Must come before the extents, which Windows ignores in MM_TEXT. A box 1000 units wide on a
    // device rectangle 200 pixels wide then puts five units on a pixel.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(boxRight - boxLeft, boxBottom - boxTop);
    pDC->SetWindowOrg(boxLeft, boxTop);
    pDC->SetViewportExt(device.Width(), device.Height());
    pDC->SetViewportOrg(device.left, device.top);

    const double bw = boxRight - boxLeft;
    const double bh = boxBottom - boxTop;
    const double dw = device.Width();
    const double dh = device.Height();
    // A device rectangle without height shows nothing and leaves the
    // stretch factor of the rotation undefined.
    if (dw != 0.0 && dh != 0.0) {
        RotationData data;
        data.dc = pDC;
        data.angle = GetDeviceAngle();
        // How much more x is stretched than y. A box of 100 by 100 on 200 by 100 pixels gives (100
        // * 200) / (100 * 100) = 2, and the centre's x, counted in stretched units, becomes 0.5 *
        // 100 * 2 = 100.
        data.xScale = (bh * dw) / (bw * dh);
        data.centre.x = LONG(0.5 * bw * data.xScale);
        data.centre.y = LONG(0.5 * bh);
        EnumMetaFile(pDC->GetSafeHdc(), metafile, MetaRecordCallback, LPARAM(&data));
    }
    DeleteMetaFile(metafile);
    pDC->SetMapMode(MM_TEXT);
    pDC->RestoreDC(-1);
}

// Every path answers 1, because 0 would end the enumeration and leave the rest of the picture
// undrawn. Mapping records are carried out through the CDC; other records are played, polygons and
// polylines after turning if the element has an angle.
int CClipart::MetaRecordCallback(HDC hdc, HANDLETABLE* handles, METARECORD* record, int objects, LPARAM data)
{
    const RotationData& rotation = *reinterpret_cast<const RotationData*>(data);
    CDC* pDC = rotation.dc;
    const WORD* parm = record->rdParm;
    // rdSize counts words, three of them for the size and the function number. Without the test a
    // size of 2 would wrap round to a huge parameter count.
    const DWORD parmWords = record->rdSize >= 3 ? record->rdSize - 3 : 0;
    switch (record->rdFunction) {
    case META_SETWINDOWORG:
        // Metafile records store their parameters last first, so y stands in parm[0] and x in
        // parm[1]. The same holds for the other pairs below.
        if (parmWords >= 2)
            pDC->SetWindowOrg(SHORT(parm[1]), SHORT(parm[0]));
        return 1;
    case META_SETWINDOWEXT:
        if (parmWords >= 2)
            pDC->SetWindowExt(SHORT(parm[1]), SHORT(parm[0]));
        return 1;
    case META_SETVIEWPORTORG:
        if (parmWords >= 2)
            pDC->SetViewportOrg(SHORT(parm[1]), SHORT(parm[0]));
        return 1;
    case META_SETVIEWPORTEXT:
        if (parmWords >= 2)
            pDC->SetViewportExt(SHORT(parm[1]), SHORT(parm[0]));
        return 1;
    case META_SETMAPMODE:
        if (parmWords >= 1)
            pDC->SetMapMode(SHORT(parm[0]));
        return 1;
    case META_POLYGON:
    case META_POLYLINE:
        // At angle 0, or without room for the point count, the record is played as it stands.
        if (rotation.angle != 0.0 && parmWords >= 1) {
            // The turned points go into a copy, so the metafile's own
            // record is never changed.
            const DWORD words = record->rdSize;
            std::vector<WORD> copy(words);
            std::memcpy(copy.data(), record, size_t(words) * 2);
            METARECORD* turned = reinterpret_cast<METARECORD*>(copy.data());
            // The first parameter is the point count; the x and y pairs follow it.
            WORD* points = turned->rdParm + 1;
            // The stated count is held to the pairs present: 9 parameter words leave (9 - 1) / 2 =
            // 4 points, even if the record states 10.
            const DWORD count = std::min<DWORD>(parm[0], (parmWords - 1) / 2);
            for (DWORD i = 0; i < count; ++i) {
                POINT p;
                p.x = SHORT(points[2 * i]);
                p.y = SHORT(points[2 * i + 1]);
                POINT q = RotatePoint(p, rotation.angle, rotation.centre, rotation.xScale);
                points[2 * i] = WORD(SHORT(q.x));
                points[2 * i + 1] = WORD(SHORT(q.y));
            }
            PlayMetaFileRecord(hdc, handles, turned, UINT(objects));
            return 1;
        }
        break;
    default:
        break;
    }
    PlayMetaFileRecord(hdc, handles, record, UINT(objects));
    return 1;
}
