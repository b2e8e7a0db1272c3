#pragma once
// Shared pieces of the view tests: golden bytes written item by item from the
// record layouts, a small card file built from them, and a fixture that puts
// one editing view in a window of a chosen size.

#include "CMainView.h"
#include "GoldenBytes.h"
#include "MessageBox.h"
#include "TestSupport.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

// An element record: frame, pivot (0.5, 0.5), insets, position, scale
// (1, 1), the background shading (kind and start colour given), the fill shading,
// a solid black pen of width 1, the shadow switched off, an empty field, the
// parent reference, angle 0, visible, the flag word and no picture.
inline Golden& ElementRecord(Golden& g, std::initializer_list<double> frame, std::initializer_list<double> insets,
                             std::initializer_list<double> position, unsigned backKind, unsigned long backColor,
                             unsigned parentRef, unsigned flags)
{
    g.Doubles(frame).Doubles({0.5, 0.5}).Doubles(insets).Doubles(position).Doubles({1, 1});
    g.Dword(backKind).Dword(backColor).Dword(0).Dword(20).Dword(0).Dword(0); // background shading
    g.Dword(0).Dword(0).Dword(0xC0C0C0).Dword(20).Dword(0).Dword(0);        // fill shading
    g.Dword(0).Dword(1).Dword(0);                                                // pen
    g.Doubles({0.1, 0.1}).Dword(0).Dword(1).Dword(0xC0C0C0).Dword(0xC0C0C0);    // shadow
    g.Str("").Str("").Str("").Dword(0xFFFFFFFF);                                 // field
    g.Ref(parentRef).Double(0).Byte(1).Dword(flags).Null();
    return g;
}

inline Golden& StyleRecord(Golden& g, std::initializer_list<double> page, const std::string& database,
                           unsigned category, unsigned pageIndex)
{
    g.Doubles(page).Doubles({0, 0, 0, 0}).Doubles({0, 0});
    g.Str("No Paper").Str("").Str("No Path").Str(database);
    g.Byte(0).Byte(1).Byte(0).Dword(1).Dword(1).Dword(0).Dword(category).Dword(pageIndex);
    return g;
}

constexpr DWORD kVersionWord = 0x80001001;
// The square's fill: pure red.
constexpr COLORREF kSquareRed = RGB(255, 0, 0);

// A quarter-fold card file with only its front panel (4.25 x 5.5 inches, no
// insets), which holds a square filled solid red by its background shading from (1, 1) to (2, 2) inches.
// Objects: 1 CGreetingCardProject, 2 the card, 3 CPanel1Project, 4 the front,
// 5 CSquare, 6 the square, 7 CPaperStyle1, 8 the front's style, 9 the card's.
inline Bytes CardFileBytes(DWORD version = kVersionWord)
{
    Golden g;
    g.Dword(version);
    g.NewClass("CGreetingCardProject");
    ElementRecord(g, {0, 0, 8.5, 11}, {0, 0, 0, 0}, {0, 0}, 0, 0xC0C0C0, 0, 0x8);
    g.Word(0).Str("").Str("").Str(""); // no children of its own; the names
    g.NewClass("CPanel1Project");      // the current page, written whole
    ElementRecord(g, {0, 0, 4.25, 5.5}, {0, 0, 0, 0}, {0, 0}, 0, 0xC0C0C0, 0, 0x8);
    g.Word(1);
    g.NewClass("CSquare");
    ElementRecord(g, {0, 0, 1, 1}, {0, 0, 0, 0}, {1, 1}, 1, kSquareRed, 4, 0);
    g.Dword(5).Doubles({0, 0, 1, 0, 1, 1, 0, 1, 0, 0}); // the vertices
    g.Str("").Str("").Str("").Ref(4);                   // the front is its own current page
    g.NewClass("CPaperStyle1");
    StyleRecord(g, {0, 0, 4.25, 5.5}, "pelloway.sty", 6, 1);
    g.OldClass(7); // the card's style
    StyleRecord(g, {0, 0, 8.5, 11}, "pelloway.sty", 6, 0);
    g.Word(10).Ref(4); // the page slots
    for (int i = 0; i < 9; ++i)
        g.Null();
    g.Dword(1); // page count
    g.Dword(0); // the fold: quarter portrait
    return g.bytes();
}

// A pixel of a picture as a colour reference.
inline COLORREF ImagePixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Lets the event loop deliver what is waiting (paints, layouts, posted calls).
void PumpEvents();

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One editing view of the given client size in a host widget; the view is
// owned by its window.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override { MakeView(640, 560); }
    void TearDown() override { DestroyView(); AfxResetMessageBoxLog(); }

    // Without bResetSettings the view starts from the settings as they are.
    // beforeFirstPaint runs just before the view's first paint, once the
    // message boxes are reset (to queue what its boxes answer, or to have
    // the window system paint it first).
    void MakeView(int width, int height, bool bResetSettings = true,
                  const std::function<void()>& beforeFirstPaint = nullptr);
    void DestroyView();
    // The path of a file in this test's scratch folder, in the program's
    // Windows form.
    CString ScratchPath(const std::string& name);
    std::string LinuxPath(const CString& path);
    // Paints the client area as a window paint would, onto an image.
    QImage PaintClient();
    // The page origin in client pixels.
    CPoint OriginInClient();

    // MakeView answers the start-up wizard with a new quarter-fold card.
    bool m_bAnswerWizard = true;
    QWidget* m_host = nullptr;
    CWnd* m_parent = nullptr;
    CMainView* m_view = nullptr;
    std::string m_dir;
};
