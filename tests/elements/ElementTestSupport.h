#pragma once
// Shared pieces of the element tests: a small concrete element whose content
// is its own frame polygon, archive helpers over memory files, and hand-written
// byte pieces of the records.

#include "CArchive.h"
#include "CContainer.h"
#include "CDrawContext.h"
#include "CFile.h"
#include "CPageElement.h"

#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

// A leaf element whose content is its device frame filled with the current
// pen and brush. It counts the calls the tests look for.
class CElemTestShape : public CPageElement {
    DECLARE_SERIAL(CElemTestShape)
public:
    CElemTestShape() = default;
    CElemTestShape(const CElemTestShape& other) : CPageElement(other) {}
    explicit CElemTestShape(const CDoubleRect& rect) { SetFrameRect(rect); }

    void Serialize(CArchive& ar) override { CPageElement::Serialize(ar); }
    void DrawContent(CDrawContext& dc) override;
    [[nodiscard]] CPageElement* Clone() const override { return new CElemTestShape(*this); }
    void AdjustToContent(BOOL force) override
    {
        ++adjustCount;
        lastForce = force;
    }

    // Transient counters, not copied.
    int contentCount = 0;
    int adjustCount = 0;
    BOOL lastForce = -1;
};

// Appends byte pieces: Cat({a, b, c}).
Bytes Cat(std::initializer_list<Bytes> parts);

// Stores through a real archive into memory; answers the bytes.
template <class Store>
Bytes StoreToBytes(Store store)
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
int LoadFromBytes(const Bytes& bytes, Load load)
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

// Hex dump for failure messages.
std::string Hex(const Bytes& bytes);

// Draws the element through a fresh context with nothing painted, so that its
// device frame reflects a page at the given pixels per inch.
void LayOut(CPageElement& element, double pixelsPerInch);
