#pragma once
// Placeable Windows metafiles: our own reader and player. A placeable file is
// a 22-byte header (key 0x9AC6CDD7, bounding box, units per inch) followed by
// an ordinary metafile: an 18-byte header and its records. Loading checks the
// key, every record's size against the bytes present (a stated size longer
// than the file reads the records the file holds, up to its end record) and
// the point counts of the records that carry points, and refuses a damaged
// file with an error value. Playing draws the records through CDC in the mapping the
// caller set up; the enumeration hands each record to a callback that may
// inspect or change it and play it.

#include "CGdiObject.h"
#include "GdiTypes.h"

#include <QByteArray>

#include <memory>
#include <vector>

enum class MetaFileError {
    None,
    CannotOpen,   // the file cannot be read
    TooShort,     // shorter than its headers
    BadKey,       // not a placeable metafile
    BadHeader,    // the metafile header is not one
    BadRecord,    // a record's size or point count runs past its end
};

[[nodiscard]] const char* MetaFileErrorText(MetaFileError error);

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;

class CMetaFile {
public:
    // A placeable file by its Windows-form name.
    [[nodiscard]] static std::unique_ptr<CMetaFile> FromPlaceableFile(LPCSTR fileName, MetaFileError* error);
    // The bytes of a whole placeable file.
    [[nodiscard]] static std::unique_ptr<CMetaFile> FromPlaceableBytes(const QByteArray& bytes,
                                                                      MetaFileError* error);
    // The bytes of an ordinary metafile, from its 18-byte header on.
    [[nodiscard]] static std::unique_ptr<CMetaFile> FromBits(const QByteArray& bits, MetaFileError* error);

    // The placeable header's box (left, top, right, bottom in metafile units)
    // and units per inch; all zero for a metafile made from bits alone.
    [[nodiscard]] RECT GetBoundingBox() const { return m_box; }
    [[nodiscard]] WORD GetUnitsPerInch() const { return m_unitsPerInch; }
    [[nodiscard]] WORD GetObjectCount() const { return m_objects; }
    [[nodiscard]] DWORD GetSizeInWords() const { return DWORD(m_bits.size() / 2); }
    [[nodiscard]] const QByteArray& Bits() const { return m_bits; }
    // Byte offsets into Bits() of every record before the end record.
    [[nodiscard]] const std::vector<int>& RecordOffsets() const { return m_records; }

private:
    QByteArray m_bits;
    RECT m_box;
    WORD m_unitsPerInch = 0;
    WORD m_objects = 0;
    std::vector<int> m_records;
};

using HMETAFILE = CMetaFile*;
// The enumeration callback: answers non-zero to go on.
using MFENUMPROC = int (*)(HDC hdc, HANDLETABLE* handles, METARECORD* record, int objects, LPARAM data);

// A metafile from the bits of an ordinary metafile; none when they are
// damaged. DeleteMetaFile releases it.
[[nodiscard]] HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
BOOL DeleteMetaFile(HMETAFILE metaFile);

// Hands every record, in order, to the callback with the table of objects
// the records have created. The records are copies: a callback may change
// one before it plays it. The objects are deleted, and the context's pen,
// brush and font selected back, when the enumeration ends.
BOOL EnumMetaFile(HDC hdc, HMETAFILE metaFile, MFENUMPROC callback, LPARAM data);
// Plays every record.
BOOL PlayMetaFile(HDC hdc, HMETAFILE metaFile);
// Plays one record; records of other kinds than those the player knows are
// skipped (answering TRUE).
BOOL PlayMetaFileRecord(HDC hdc, HANDLETABLE* handles, const METARECORD* record, UINT objects);
