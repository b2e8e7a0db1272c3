#pragma once
// Shared pieces of the project tests: archives in memory, golden bytes
// written field by field from the record layouts, a small view double and
// a leaf element bound to a field.

#include "CPageElement.h"
#include "CPageView.h"
#include "GoldenBytes.h"

#include <initializer_list>
#include <string>
#include <vector>

// The element part of any record, defaults everywhere except what is given.
struct ElementBytes {
    std::vector<double> frame = {0, 0, 0, 0};
    std::vector<double> insets = {0, 0, 0, 0};
    std::vector<double> position = {0, 0};
    unsigned fillStart = 0;
    std::string text;
    std::string key;
    std::string defaultText;
    unsigned parentRef = 0;
    unsigned flags = 0;

    Golden& Write(Golden& g) const
    {
        Put(g, frame);
        g.Doubles({0.5, 0.5});
        Put(g, insets);
        Put(g, position);
        g.Doubles({1, 1});
        g.Dword(0).Dword(0xC0C0C0).Dword(0).Dword(20).Dword(0).Dword(0);         // background shading
        g.Dword(0).Dword(fillStart).Dword(0xC0C0C0).Dword(20).Dword(0).Dword(0); // fill shading
        g.Dword(0).Dword(1).Dword(0);                                            // pen
        g.Doubles({0.1, 0.1}).Dword(0).Dword(1).Dword(0xC0C0C0).Dword(0xC0C0C0); // shadow
        g.Str(text).Str(key).Str(defaultText).Dword(0xFFFFFFFF);                 // field
        g.Ref(parentRef).Double(0).Byte(1).Dword(flags).Null();
        return g;
    }

private:
    static void Put(Golden& g, const std::vector<double>& values)
    {
        for (double v : values)
            g.Double(v);
    }
};

// The element record of an element with default attributes: frame, pivot
// (0.5, 0.5), insets, position, scale (1, 1), the two shadings, the pen, the
// shadow, an empty field, the parent reference, angle 0, visible, the flag
// word and no background picture.
inline Golden& DefaultElementRecord(Golden& g, std::initializer_list<double> frame,
                                    std::initializer_list<double> insets, unsigned parentRef, unsigned flags)
{
    ElementBytes element;
    element.frame = frame;
    element.insets = insets;
    element.parentRef = parentRef;
    element.flags = flags;
    return element.Write(g);
}

// A paper style record of the reset values with the grid, category and page
// index given.
inline Golden& PaperStyleBytes(Golden& g, std::initializer_list<double> page, std::initializer_list<double> margins,
                               unsigned landscape, unsigned columns, unsigned rows, unsigned category,
                               unsigned pageIndex)
{
    g.Doubles(page).Doubles(margins).Doubles({0, 0});
    g.Str("No Paper").Str("").Str("No Path").Str("pelloway.sty");
    g.Byte(0).Byte(1).Byte(landscape).Dword(columns).Dword(rows).Dword(0).Dword(category).Dword(pageIndex);
    return g;
}

// The reset paper style's record: page, margins, spacing, the four strings,
// the three flag bytes, the grid and three zero integers.
inline Golden& ResetPaperStyleRecord(Golden& g)
{
    return PaperStyleBytes(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 1, 1, 0, 0);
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
