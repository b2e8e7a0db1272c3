#pragma once
// Helpers to write into and read from archives over memory files.

#include "AfxCore.h"

#include <functional>
#include <vector>

using Bytes = std::vector<BYTE>;

// The bytes a store archive receives from the function.
inline Bytes StoreBytes(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.GetData();
}

// Runs the function on a load archive over the bytes.
inline void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The cause of the archive exception the load throws, or -1 for none.
inline int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        LoadBytes(bytes, read);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The ASCII bytes of a text.
inline Bytes Ascii(const char* text)
{
    Bytes out;
    for (; *text; ++text)
        out.push_back(BYTE(*text));
    return out;
}
