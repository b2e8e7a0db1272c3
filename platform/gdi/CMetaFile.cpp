/*
 * Parses Windows metafiles from a file or from memory, checks their records and plays them onto a
 * device context. Loading goes from file to placeable bytes to plain bits, and FromBits walks the
 * records and keeps the offset of each one that passes. EnumMetaFile relies on that walk: it reads
 * sizes at the stored offsets without checking them again, and hands the callback a copy of each
 * record. PlayMetaFile is the same enumeration with a callback that plays what it is given.
 */
#include "CMetaFile.h"
#include "CDC.h"
#include "WinPath.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPlaceableSize = 22;
constexpr int kHeaderSize = 18;

// Puts the low byte first whatever the host's byte order or alignment: bytes 34 12 give 0x1234.
// The BYTE casts stop a signed char from spreading its sign into the upper bits. The caller must
// make sure that at + 1 is inside the array.
WORD Word(const QByteArray& b, int at)
{
    return WORD(BYTE(b[at]) | (BYTE(b[at + 1]) << 8));
}

DWORD DWord(const QByteArray& b, int at)
{
    return DWORD(Word(b, at)) | (DWORD(Word(b, at + 2)) << 16);
}

// Whether a record holds the parameters its kind reads: its fixed words, and
// the points or characters its counts announce.
bool RecordFits(WORD function, const QByteArray& bits, int at, DWORD words)
{
    // Counts are added and doubled in 64 bits: a record's counts may sum
    // past any 32-bit range.
    const qint64 params = qint64(words) - 3;
    // The parameters start after the three words of size and function, which is also why 3 is
    // taken off above. The caller has already checked that the record has those words and ends
    // inside the bits.
    const int p = at + 6;
    auto param = [&](DWORD i) { return Word(bits, p + int(i) * 2); };
    switch (function) {
    case META_POLYGON:
    case META_POLYLINE: {
        if (params < 1)
            return false;
        const qint64 count = param(0);
        // The count word plus two words a point: 3 points need 7 words.
        return 1 + 2 * count <= params;
    }
    case META_POLYPOLYGON: {
        if (params < 1)
            return false;
        const qint64 polys = param(0);
        // The list of point counts must itself fit before the loop reads it.
        if (1 + polys > params)
            return false;
        qint64 points = 0;
        for (qint64 i = 0; i < polys; ++i)
            points += param(DWORD(1 + i));
        // Two polygons of 3 and 4 points need 1 + 2 + 14 = 17 words.
        return 1 + polys + 2 * points <= params;
    }
    case META_TEXTOUT: {
        if (params < 1)
            return false;
        const qint64 count = param(0);
        // The characters are padded to whole words and two more words follow them: 5 characters
        // need 1 + 3 + 2 = 6.
        return 1 + (count + 1) / 2 + 2 <= params;
    }
    case META_EXTTEXTOUT: {
        if (params < 4)
            return false;
        const qint64 count = param(2);
        const qint64 options = param(3);
        // The rectangle takes its four words only when one of these options is set. With it, 5
        // characters need 4 + 4 + 3 = 11 words.
        const qint64 rect = (options & (ETO_OPAQUE | ETO_CLIPPED)) ? 4 : 0;
        return 4 + rect + (count + 1) / 2 <= params;
    }
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETWINDOWORG:
    case META_OFFSETVIEWPORTORG:
    case META_MOVETO:
    case META_LINETO:
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR:
        // From here on the sizes are minimums, and a longer record passes as well.
        return params >= 2;
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_INTERSECTCLIPRECT:
    case META_EXCLUDECLIPRECT:
    case META_CREATEBRUSHINDIRECT:
        return params >= 4;
    case META_CREATEPENINDIRECT:
        return params >= 5;
    case META_ROUNDRECT:
        return params >= 6;
    case META_ARC:
    case META_PIE:
    case META_CHORD:
        return params >= 8;
    case META_CREATEFONTINDIRECT:
        return params >= 9;
    case META_STRETCHDIB:
        return params >= 11 + 20;
    case META_DIBSTRETCHBLT:
        return params >= 10 + 20;
    case META_SETMAPMODE:
    case META_SETBKMODE:
    case META_SETROP2:
    case META_SETPOLYFILLMODE:
    case META_SETSTRETCHBLTMODE:
    case META_SETTEXTALIGN:
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_RESTOREDC:
        return params >= 1;
    default:
        // A function not listed above passes unchecked and is kept among the records.
        return true;
    }
}

} // namespace

const char* MetaFileErrorText(MetaFileError error)
{
    switch (error) {
    case MetaFileError::None:
        return "no error";
    case MetaFileError::CannotOpen:
        return "the file cannot be read";
    case MetaFileError::TooShort:
        return "the file is shorter than its headers";
    case MetaFileError::BadKey:
        return "the file is not a placeable metafile";
    case MetaFileError::BadHeader:
        return "the metafile header is damaged";
    case MetaFileError::BadRecord:
        return "a metafile record is damaged";
    }
    // Reached by a value that matches none of the cases. The texts are literals, so the caller
    // must not free them.
    return "unknown";
}

std::unique_ptr<CMetaFile> CMetaFile::FromPlaceableFile(LPCSTR fileName, MetaFileError* error)
{
    // Set first so that each early return below reports it; FromPlaceableBytes then overwrites it
    // with its own result.
    if (error)
        *error = MetaFileError::CannotOpen;
    if (!fileName || !*fileName)
        return nullptr;
    QFile file(AfxResolveWinPath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // A clip-art file is small; a huge one is refused rather than read.
    if (file.size() > (qint64(1) << 28))
        return nullptr;
    return FromPlaceableBytes(file.readAll(), error);
}

std::unique_ptr<CMetaFile> CMetaFile::FromPlaceableBytes(const QByteArray& bytes, MetaFileError* error)
{
    auto fail = [&](MetaFileError e) {
        if (error)
            *error = e;
        return nullptr;
    };
    // Both headers, 40 bytes together, must be present before any field is read.
    if (bytes.size() < kPlaceableSize + kHeaderSize)
        return fail(MetaFileError::TooShort);
    if (DWord(bytes, 0) != kPlaceableKey)
        return fail(MetaFileError::BadKey);
    std::unique_ptr<CMetaFile> mf = FromBits(bytes.mid(kPlaceableSize), error);
    if (!mf)
        return nullptr;
    // The box is signed, so each word goes through SHORT: 0xFFFF becomes -1.
    mf->m_box = RECT{SHORT(Word(bytes, 6)), SHORT(Word(bytes, 8)), SHORT(Word(bytes, 10)),
                     SHORT(Word(bytes, 12))};
    mf->m_unitsPerInch = Word(bytes, 14);
    return mf;
}

std::unique_ptr<CMetaFile> CMetaFile::FromBits(const QByteArray& bits, MetaFileError* error)
{
    auto fail = [&](MetaFileError e) {
        if (error)
            *error = e;
        return nullptr;
    };
    if (bits.size() < kHeaderSize)
        return fail(MetaFileError::TooShort);
    const WORD type = Word(bits, 0);
    const WORD headerWords = Word(bits, 2);
    if ((type != 1 && type != 2) || headerWords != kHeaderSize / 2)
        return fail(MetaFileError::BadHeader);
    const DWORD words = DWord(bits, 6);
    if (words < kHeaderSize / 2)
        return fail(MetaFileError::BadHeader);
    // A stated size longer than the bytes present (some writers count the
    // placeable header too) plays the records present: the stated size only
    // bounds how far they are read, and a record that runs past the bytes
    // present is still refused below.
    const qint64 present = std::min<qint64>(qint64(words) * 2, bits.size() & ~qint64(1));
    auto mf = std::unique_ptr<CMetaFile>(new CMetaFile);
    mf->m_bits = bits.left(int(present));
    // EnumMetaFile sizes its handle table from this header field.
    mf->m_objects = Word(bits, 10);
    const int end = mf->m_bits.size();
    int at = kHeaderSize;
    while (at + 6 <= end) {
        const DWORD size = DWord(mf->m_bits, at);
        const WORD function = Word(mf->m_bits, at + 4);
        // A size below 3 could not cover the record's own size and function, and a size of 0 would
        // keep the loop on the same spot forever. The product is taken in 64 bits so that a huge
        // size cannot wrap round and pass.
        if (size < 3 || qint64(at) + qint64(size) * 2 > end)
            return fail(MetaFileError::BadRecord);
        // The end record is not stored, and whatever follows it is ignored.
        if (function == META_EOF)
            break;
        if (!RecordFits(function, mf->m_bits, at, size))
            return fail(MetaFileError::BadRecord);
        mf->m_records.push_back(at);
        at += int(qint64(size) * 2);
    }
    // Two or four bytes left over are too few for a record and count as damage. Records that end
    // exactly at the end pass even without an end record.
    if (at < end && at + 6 > end)
        return fail(MetaFileError::BadRecord);
    if (error)
        *error = MetaFileError::None;
    return mf;
}

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data)
{
    if (!data)
        return nullptr;
    MetaFileError error;
    // QByteArray copies the data, so the caller keeps its own buffer. The returned metafile
    // belongs to the caller, who frees it with DeleteMetaFile.
    std::unique_ptr<CMetaFile> mf =
        CMetaFile::FromBits(QByteArray(reinterpret_cast<const char*>(data), int(size)), &error);
    return mf.release();
}

BOOL DeleteMetaFile(HMETAFILE metaFile)
{
    if (!metaFile)
        return FALSE;
    delete metaFile;
    return TRUE;
}

namespace {

// The handle table of one enumeration with the objects its records create.
struct ObjectTable {
    std::vector<HGDIOBJ> entries;
    HANDLETABLE* table = nullptr;
    UINT count = 0;

    // At least one entry is allocated so that the table has a real address even for 0 objects,
    // while count keeps the true number. The table points into the vector, which must therefore
    // not be resized afterwards.
    explicit ObjectTable(UINT n) : entries(std::max<UINT>(n, 1), nullptr), count(n)
    {
        table = reinterpret_cast<HANDLETABLE*>(entries.data());
    }
};

} // namespace

BOOL EnumMetaFile(HDC hdc, HMETAFILE metaFile, MFENUMPROC callback, LPARAM data)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !metaFile || !callback)
        return FALSE;
    ObjectTable objects(metaFile->GetObjectCount());
    // Noted before the first record, because records may select objects that are deleted at the
    // end.
    CPen* pen = dc->GetCurrentPen();
    CBrush* brush = dc->GetCurrentBrush();
    CFont* font = dc->GetCurrentFont();
    const QByteArray& bits = metaFile->Bits();
    std::vector<DWORD> copy;
    BOOL result = TRUE;
    for (int at : metaFile->RecordOffsets()) {
        // This size was checked against the bits when the metafile was loaded.
        const DWORD words = DWord(bits, at);
        // A copy in aligned memory: the callback may change it.
        copy.assign((size_t(words) * 2 + 3) / 4 + 1, 0);
        std::memcpy(copy.data(), bits.constData() + at, size_t(words) * 2);
        auto* record = reinterpret_cast<METARECORD*>(copy.data());
        if (!callback(hdc, objects.table, record, int(objects.count), data)) {
            // Stopping early still runs the clean-up below.
            result = FALSE;
            break;
        }
    }
    // The earlier objects go back in before the table's objects are deleted, so that the context
    // is not left with a deleted one selected.
    if (pen)
        dc->SelectObject(pen);
    if (brush)
        dc->SelectObject(brush);
    if (font)
        dc->SelectObject(font);
    for (UINT i = 0; i < objects.count; ++i) {
        // A handle still in the table is treated as owned by this enumeration, so a callback that
        // deletes an object itself must clear its entry.
        if (CGdiObject* o = CGdiObject::FromHandle(objects.table->objectHandle[i])) {
            dc->ForgetObject(o);
            delete o;
        }
    }
    return result;
}

namespace {

int PlayAll(HDC hdc, HANDLETABLE* handles, METARECORD* record, int objects, LPARAM)
{
    PlayMetaFileRecord(hdc, handles, record, UINT(objects));
    // Playing goes on whatever became of the single record, so PlayMetaFile fails only when
    // EnumMetaFile refuses its arguments.
    return 1;
}

} // namespace

BOOL PlayMetaFile(HDC hdc, HMETAFILE metaFile)
{
    return EnumMetaFile(hdc, metaFile, PlayAll, 0);
}
