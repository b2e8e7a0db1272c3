#pragma once
// Small helpers for the record tests: store through a real archive into
// memory, and load from hand-written bytes.

#include "CArchive.h"
#include "CFile.h"

#include <vector>

using Bytes = std::vector<BYTE>;

// The bytes that storing writes.
template <class Store>
Bytes StoreBytes(Store store)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    return file.GetData();
}

// Loads from the bytes; answers the archive exception's cause, or -1 when
// loading succeeded.
template <class Load>
int LoadBytes(const Bytes& bytes, Load load)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        load(ar);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}
