#pragma once
// Shared pieces of the project tests: archives in memory, golden bytes
// written field by field from the record layouts, a small view double and
// a leaf element bound to a field.

#include "CArchive.h"
#include "CFile.h"
#include "CPageElement.h"
#include "CPageView.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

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

// The archive exception's cause, or -1 when loading succeeded.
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

// Little-endian items appended one by one, as the archive format lays them
// out.
class Golden {
public:
    Golden& Byte(unsigned v) { m_bytes.push_back(BYTE(v)); return *this; }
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
    // A string shorter than 255 characters: its length byte, then the text.
    Golden& Str(const std::string& s)
    {
        Byte(unsigned(s.size()));
        for (char c : s)
            Byte(BYTE(c));
        return *this;
    }
    // WORD 0xFFFF, the schema 0, the name's length and the name.
    Golden& NewClass(const std::string& name)
    {
        Word(0xFFFF).Word(0).Word(unsigned(name.size()));
        for (char c : name)
            Byte(BYTE(c));
        return *this;
    }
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

// The element record of an element with default attributes: frame, pivot
// (0.5, 0.5), insets, position, scale (1, 1), the two shadings, the pen, the
// shadow, an empty field, the parent reference, angle 0, visible, the flag
// word and no background picture.
inline Golden& DefaultElementRecord(Golden& g, std::initializer_list<double> frame,
                                    std::initializer_list<double> insets, unsigned parentRef, unsigned flags)
{
    g.Doubles(frame).Doubles({0.5, 0.5}).Doubles(insets).Doubles({0, 0}).Doubles({1, 1});
    g.Dword(0).Dword(0xC0C0C0).Dword(0).Dword(20).Dword(0).Dword(0);  // background shading
    g.Dword(0).Dword(0).Dword(0xC0C0C0).Dword(20).Dword(0).Dword(0);  // fill shading
    g.Dword(0).Dword(1).Dword(0);                                      // pen: style, width, colour
    g.Doubles({0.1, 0.1}).Dword(0).Dword(1).Dword(0xC0C0C0).Dword(0xC0C0C0);  // shadow
    g.Str("").Str("").Str("").Dword(0xFFFFFFFF);                      // field
    g.Ref(parentRef).Double(0).Byte(1).Dword(flags).Null();
    return g;
}

// The reset paper style's record: page, margins, spacing, the four strings,
// the three flag bytes, the grid and three zero integers.
inline Golden& ResetPaperStyleRecord(Golden& g)
{
    g.Doubles({0, 0, 8.5, 11}).Doubles({0.25, 0.25, 0.25, 0.5}).Doubles({0, 0});
    g.Str("No Paper").Str("").Str("No Path").Str("pelloway.sty");
    g.Byte(0).Byte(1).Byte(0).Dword(1).Dword(1).Dword(0).Dword(0).Dword(0);
    return g;
}

// A view of 100 pixels per inch at the zoom given; it answers nothing else.
class TestPageView : public CPageView {
public:
    explicit TestPageView(double zoom = 1.0, int ppi = 100) : m_zoom(zoom), m_ppi(ppi) {}

    CString GetProgramDirectory() override { return CString(); }
    CString GetArtworkPath() override { return CString(); }
    CString GetNotAvailablePicture() override { return CString(); }
    CDC* GetDrawDC() override { return nullptr; }
    CSize GetPixelsPerInch() override { return CSize(m_ppi, m_ppi); }
    CSize GetDrawDCResolution() override { return CSize(m_ppi, m_ppi); }
    double GetZoomFactor() override { return m_zoom; }
    CDoublePoint GetPageOrigin() override { return CDoublePoint(0, 0); }
    CPoint GetPageOriginPixels() override { return CPoint(0, 0); }
    void SetPixelsPerInch(int, int) override {}
    void SetDrawDC(CDC*, int, int) override {}
    void SetPrinterOrientation(short) override {}
    void SetPrinterPaperSize(short) override {}
    BOOL OpenTextEffects(CPageElement*) override { return TRUE; }
    BOOL EditElementContent(CPageElement*) override { return TRUE; }
    void Redraw(BOOL, RECT*) override {}
    void SnapMove(RECT*, POINT*, BOOL) override {}
    int SnapCoordinate(int value, BOOL) override { return value; }
    void RefreshAll() override {}
    void ShowSelectionHandles(BOOL) override {}
    void ApplyMouseFix(POINT*) override {}
    void SetZoomFactor(double zoom) override { m_zoom = zoom; }
    BOOL IsSnapToGrid() override { return FALSE; }
    CPoint GetViewScrollPosition() override { return CPoint(0, 0); }
    CPaperStyle1* FindPaperStyle(const CString&, const CPaperKind&) override { return nullptr; }
    CPaperStyle1* GetPaperStyle(int, const CPaperKind&) override { return nullptr; }
    CGroup* ReadSymbolFile(CFilename*) override { return nullptr; }

private:
    double m_zoom;
    int m_ppi;
};

// Installs a view for one test and takes it away again.
class ScopedPageView {
public:
    explicit ScopedPageView(double zoom = 1.0, int ppi = 100) : m_view(zoom, ppi), m_previous(GetPageView())
    {
        SetPageView(&m_view);
    }
    ~ScopedPageView() { SetPageView(m_previous); }

private:
    TestPageView m_view;
    CPageView* m_previous;
};

// A plain leaf element; its content string is its field text.
class TestLeaf : public CPageElement {
public:
    TestLeaf() = default;
    TestLeaf(const TestLeaf& other) = default;
    void DrawContent(CDrawContext&) override {}
    [[nodiscard]] CPageElement* Clone() const override { return new TestLeaf(*this); }
};
