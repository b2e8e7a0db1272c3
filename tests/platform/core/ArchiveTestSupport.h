#pragma once
// Helpers to write into and read from archives over memory files; the shared
// ones (StoreBytes, LoadBytes, Cat) come from GoldenBytes.h.

#include "AfxCore.h"
#include "GoldenBytes.h"

// Runs the function on a load archive over the bytes; an archive exception
// goes on to the caller.
template <class Read>
void ReadBytes(const Bytes& bytes, Read read)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The ASCII bytes of a text.
inline Bytes Ascii(const char* text) { return Golden().Chars(text).bytes(); }
