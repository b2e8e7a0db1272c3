#pragma once
// Archives over memory files and the assembling of hand-written golden bytes,
// shared by every floor's record tests. Only the assembling lives here: each
// golden value is still written out by hand in the test that checks it.

#include "CArchive.h"
#include "CFile.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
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

// The bytes of one object stored with its class tag, as files hold it.
inline Bytes StoreObject(const CObject* object)
{
    return StoreBytes([&](CArchive& ar) { ar << object; });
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

// Appends byte pieces: Cat({a, b, c}).
inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Hex dump for failure messages.
inline std::string Hex(const Bytes& bytes)
{
    std::string s;
    char buf[4];
    for (BYTE b : bytes) {
        std::snprintf(buf, sizeof(buf), "%02X ", b);
        s += buf;
    }
    return s;
}

// Little-endian items appended one by one, as the archive format lays them
// out.
class Golden {
public:
    Golden& Byte(unsigned v)
    {
        m_bytes.push_back(BYTE(v));
        return *this;
    }
    Golden& Word(unsigned v) { return Byte(v & 0xFF).Byte((v >> 8) & 0xFF); }
    Golden& Dword(unsigned long v) { return Word(v & 0xFFFF).Word((v >> 16) & 0xFFFF); }
    Golden& Double(double v)
    {
        unsigned long long bits = 0;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            Byte(unsigned((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    Golden& Doubles(std::initializer_list<double> values)
    {
        for (double v : values)
            Double(v);
        return *this;
    }
    // The characters of a text, without a length.
    Golden& Chars(const std::string& s)
    {
        for (char c : s)
            Byte(BYTE(c));
        return *this;
    }
    // A string shorter than 255 characters: its length byte, then the text.
    Golden& Str(const std::string& s) { return Byte(unsigned(s.size())).Chars(s); }
    // WORD 0xFFFF, the schema 0, the name's length and the name.
    Golden& NewClass(const std::string& name) { return Word(0xFFFF).Word(0).Word(unsigned(name.size())).Chars(name); }
    Golden& OldClass(unsigned index) { return Word(0x8000 | index); }
    Golden& Ref(unsigned index) { return Word(index); }
    Golden& Null() { return Word(0); }
    Golden& Append(const Bytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    [[nodiscard]] const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};
