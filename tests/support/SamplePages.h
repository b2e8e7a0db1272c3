/*
 * Writes a few pictures to disk and fills a CContainer with elements picked by index, with nothing
 * random, so equal arguments describe equal pages. WriteArt comes first, because MakeElement takes
 * its picture paths from the Art it returns. The three Add functions all go through MakeElement
 * and differ in the cells, the count and the numbering of texts. The helpers in detail assemble
 * metafiles word by word and set up shadings, shadows and positions.
 */
#pragma once
// Card pages built with the program's own element classes, shared by the
// benchmarks and the pixel tables of the drawing tests: a realistic front
// panel (texts in several faces, justified and graded, with shadows;
// headlines; polygons with plain, banded, ringed and wedged fills; metafiles
// and a JPEG) and pages of any number of such elements.

#include "CClipart.h"
#include "CContainer.h"
#include "CHeadline.h"
#include "CPolygon.h"
#include "CShading.h"
#include "CShadow.h"
#include "CText.h"
#include "WinPath.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

namespace sample {

// The pictures the pages use, written into one folder.
struct Art {
    // The order matters: MakeElement uses entries 0, 1 and 2 for its elements 16, 17 and 18.
    std::vector<CString> metafiles; // Windows-form paths
    CString jpeg;
};

namespace detail {

using Words = std::vector<WORD>;

inline Words Record(WORD function, Words params)
{
    // A record's size is counted in words and includes its own three header words, so a rectangle
    // with 4 parameters has size 7 and starts 7, 0, 0x041B.
    const DWORD size = DWORD(3 + params.size());
    Words out = {WORD(size & 0xFFFF), WORD(size >> 16), function};
    out.insert(out.end(), params.begin(), params.end());
    return out;
}

// A colour takes two words, the low one first: RGB(200, 30, 30) is 0x1E1EC8 and is stored as
// 0x1EC8, 0x001E.
inline Words Brush(COLORREF c) { return Record(0x02FC, {0, WORD(c & 0xFFFF), WORD(c >> 16), 0}); }
// The width is stored as a point, so a zero y word follows it before the colour.
inline Words Pen(COLORREF c, int width) { return Record(0x02FA, {0, WORD(width), 0, WORD(c & 0xFFFF), WORD(c >> 16)}); }
inline Words Select(WORD index) { return Record(0x012D, {index}); }
// The freed index is taken by the next object created, which is why the pictures select 0 again
// after Remove(0).
inline Words Remove(WORD index) { return Record(0x01F0, {index}); }
// Metafile records hold these arguments last first, hence bottom, right, top, left.
inline Words Rect(SHORT l, SHORT t, SHORT r, SHORT b) { return Record(0x041B, {WORD(b), WORD(r), WORD(t), WORD(l)}); }
inline Words Ellipse(SHORT l, SHORT t, SHORT r, SHORT b) { return Record(0x0418, {WORD(b), WORD(r), WORD(t), WORD(l)}); }
inline Words Poly(std::initializer_list<POINT> points)
{
    Words params = {WORD(points.size())};
    for (const POINT& p : points) {
        // Going through SHORT keeps a negative coordinate's two's complement form: -1 becomes
        // 0xFFFF. Unlike in Rect, x comes before y here.
        params.push_back(WORD(SHORT(p.x)));
        params.push_back(WORD(SHORT(p.y)));
    }
    return Record(0x0324, params);
}

// A placeable metafile with the box (0, 0, w, h).
inline QByteArray Placeable(SHORT w, SHORT h, const std::vector<Words>& records)
{
    Words body;
    for (const Words& r : records)
        body.insert(body.end(), r.begin(), r.end());
    // A record of function 0 and no parameters ends the list; players stop at it.
    const Words eof = Record(0x0000, {});
    body.insert(body.end(), eof.begin(), eof.end());
    // The count covers the 9-word standard header and the records, but not the 11 words of the
    // placeable header in front of them.
    const DWORD sizeWords = DWORD(9 + body.size());
    Words file = {0xCDD7, 0x9AC6, 0, 0, 0, WORD(w), WORD(h), 1440, 0, 0, 0,
                  1, 9, 0x0300, WORD(sizeWords & 0xFFFF), WORD(sizeWords >> 16), 4, 10, 0, 0};
    file.insert(file.end(), body.begin(), body.end());
    QByteArray bytes;
    // Bytes are split off low first by hand, so the file is the same whatever the machine's byte
    // order.
    for (WORD word : file) {
        bytes.append(char(word & 0xFF));
        bytes.append(char(word >> 8));
    }
    return bytes;
}

inline CString Write(const std::string& folder, const char* name, const QByteArray& bytes)
{
    const QString path = QString::fromStdString(folder) + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    // The path is returned even when the file could not be opened; a failure shows only once
    // something loads the picture.
    return AfxLinuxPathToWin(path);
}

inline const char* const kFaces[] = {"Arial", "Times New Roman", "Courier New", "DejaVu Sans", "DejaVu Serif"};

// MakeElement indexes this with i from 0 to 8, so it needs at least nine entries.
inline const char* const kWords[] = {
    "With warm wishes for a wonderful birthday and a year full of bright days and good friends.",
    "Happy Birthday",
    "May the coming year bring you joy, health and many happy surprises along the way.",
    "To a dear friend",
    "Thinking of you today and always, with love from all of us here at home.",
    "Celebrate!",
    "Another year older, wiser and more wonderful than ever before.",
    "Best wishes",
    "Here is to laughter, cake and the people who make every day special."};

inline CShading Fill(int kind, COLORREF start, COLORREF end, int bands)
{
    CShading s(TRUE);
    s.m_nKind = kind;
    s.m_clrStart = start;
    s.m_clrEnd = end;
    s.m_nBands = bands;
    return s;
}

inline CShadow Shadow(int steps)
{
    CShadow s;
    s.m_bOn = TRUE;
    s.m_nSteps = steps;
    s.m_offset = CDoublePoint(0.06, 0.06);
    s.m_clrStart = RGB(90, 90, 90);
    s.m_clrEnd = RGB(200, 200, 200);
    return s;
}

inline void Place(CPageElement* el, double x, double y, double w, double h, double angle)
{
    // The frame starts at the element's own origin and the position carries it to its place, so
    // the area covered before turning is the frame shifted by (x, y).
    el->SetFrameRect(CDoubleRect(0, 0, w, h));
    el->SetPosition(CDoublePoint(x, y));
    el->SetAngle(angle);
}

} // namespace detail

// Three metafiles (shapes, a flower of polygons, a framed picture) and a
// 320 x 240 JPEG photograph-like gradient.
inline Art WriteArt(const std::string& folder)
{
    using namespace detail;
    Art art;
    // Created objects take the lowest free index: the brush gets 0 and the pen 1. Remove(0) frees
    // the first, so the second brush lands at 0 again while the pen stays selected.
    art.metafiles.push_back(Write(folder, "shapes.wmf",
                                  Placeable(1000, 800, {Brush(RGB(200, 30, 30)), Select(0), Pen(RGB(0, 0, 0), 8), Select(1),
                                                        Rect(50, 50, 600, 500), Remove(0), Brush(RGB(30, 120, 200)),
                                                        Select(0), Ellipse(400, 300, 950, 750)})));
    art.metafiles.push_back(Write(folder, "flower.wmf",
                                  Placeable(1000, 1000, {Brush(RGB(240, 200, 20)), Select(0), Pen(RGB(120, 60, 0), 4),
                                                         Select(1),
                                                         Poly({{500, 20}, {620, 380}, {980, 500}, {620, 620},
                                                               {500, 980}, {380, 620}, {20, 500}, {380, 380}}),
                                                         Remove(0), Brush(RGB(160, 40, 120)), Select(0),
                                                         Ellipse(380, 380, 620, 620)})));
    art.metafiles.push_back(Write(folder, "frame.wmf",
                                  Placeable(1200, 900, {Brush(RGB(20, 140, 60)), Select(0), Pen(RGB(0, 60, 0), 12),
                                                        Select(1), Rect(0, 0, 1200, 900), Remove(0),
                                                        Brush(RGB(250, 250, 230)), Select(0), Rect(100, 100, 1100, 800),
                                                        Poly({{200, 700}, {500, 300}, {700, 550}, {850, 400}, {1000, 700}})})));
    QImage photo(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 255) / 320, (y * 255) / 240, ((x + y) * 97) & 0xFF));
    const QString jpeg = QString::fromStdString(folder) + "/photo.jpg";
    photo.save(jpeg, "JPEG", 85);
    art.jpeg = AfxLinuxPathToWin(jpeg);
    return art;
}

// Element i of the realistic set (i from 0 to 19), in a cell of the given
// size at (x, y) inches; with turned set some texts and pictures are turned.
// A serial of 0 or more ends each text with its number, so that no two are
// the same.
inline CPageElement* MakeElement(const Art& art, int i, double x, double y, double w, double h, bool turned,
                                 int serial = -1)
{
    using namespace detail;
    // Turned texts are 0, 3 and 6, at 30, 120 and 90 degrees, and the turned picture is 18, at 90.
    // Headlines and polygons do not use this value.
    const double angle = turned && (i % 3 == 0) ? 30.0 * ((i % 4) + 1) : 0.0;
    auto numbered = [serial](const char* words) {
        const std::string text = serial < 0 ? std::string(words) : std::string(words) + " " + std::to_string(serial);
        return CString(text.c_str());
    };
    // Elements 0 to 8 are texts. The remainders of i by 5, 4 and 3 choose face, height and
    // alignment separately, so the features mix: element 5 has both a banded fill and a shadow.
    if (i < 9) {
        auto* text = new CText;
        text->SetFaceName(kFaces[i % 5]);
        // Gives heights 12, 14, 16 and 18 in turn.
        text->SetFontHeight(12 + 2 * (i % 4));
        text->SetText(numbered(kWords[i]));
        text->SetAlignment(TEXT_VALIGN_TOP, i % 3 == 0 ? TEXT_HALIGN_JUSTIFY : (i % 3 == 1 ? TEXT_HALIGN_CENTER : TEXT_HALIGN_LEFT));
        if (i % 4 == 1)
            text->SetFillShading(Fill(SHADING_BANDS, RGB(200, 0, 0), RGB(0, 0, 200), 12));
        else
            text->SetTextColor(RGB(20 * i, 40, 120));
        if (i % 3 == 2)
            text->SetShadow(Shadow(3));
        Place(text, x, y, w, h, angle);
        return text;
    }
    if (i < 11) {
        auto* headline = new CHeadline;
        headline->SetFaceName(kFaces[(i + 1) % 5]);
        headline->SetText(numbered(i == 9 ? "Happy Birthday" : "Celebrate"));
        headline->SetFillShading(Fill(i == 9 ? SHADING_BANDS : SHADING_SOLID, RGB(220, 40, 40), RGB(250, 200, 0), 10));
        if (i == 10)
            headline->SetShadow(Shadow(2));
        Place(headline, x, y, w, h, 0.0);
        return headline;
    }
    // Elements 11 to 15 are polygons: squares at 11, 12 and 14, a triangle at 13 and a plain
    // CPolygon at 15. When turned they stand at 15, 30, 45, 60 and 75 degrees.
    if (i < 16) {
        CPolygon* shape = nullptr;
        if (i == 13)
            shape = new CTriangle;
        else if (i == 15)
            shape = new CPolygon;
        else
            shape = new CSquare;
        Place(shape, x, y, w, h, turned ? 15.0 * (i - 10) : 0.0);
        // Indexed by i - 11, so the wedges fall on the triangle and the rings on square 14, the
        // one polygon without a background.
        const int kinds[5] = {SHADING_SOLID, SHADING_BANDS, SHADING_WEDGES, SHADING_RINGS, SHADING_BANDS};
        shape->SetFillShading(Fill(kinds[i - 11], RGB(30, 160, 90), RGB(240, 240, 60), 16));
        CShading back(FALSE);
        back.m_nKind = i == 14 ? SHADING_NONE : SHADING_SOLID;
        // The factors keep each channel within a byte: at i = 15 red is 130 and blue is 220.
        back.m_clrStart = RGB(250 - 30 * (i - 11), 220, 120 + 25 * (i - 11));
        shape->SetBackgroundShading(back);
        if (i == 12)
            shape->SetShadow(Shadow(2));
        return shape;
    }
    // What remains is 16 to 19. A larger i would index past the three metafiles, so the callers
    // pass a remainder by 20 or stop at 19.
    CClipart* picture = i == 19 ? new CClipart(art.jpeg) : new CClipart(art.metafiles[size_t(i - 16)]);
    Place(picture, x, y, w, h, angle);
    return picture;
}

// The realistic front panel of a quarter-fold card (4.25 x 5.5 inches):
// twenty elements laid out over the panel.
struct Cell {
    double x, y, w, h;
};
// Entry i is the place of MakeElement's element i, so reordering either moves elements into cells
// of the wrong shape. Entry 9, the wide strip at the top, is the first headline.
inline constexpr Cell kRealisticCells[20] = {
    {0.3, 1.4, 1.8, 0.9},  {0.3, 2.4, 1.8, 0.5},  {2.2, 1.4, 1.8, 0.9},  {2.2, 2.4, 1.8, 0.4},
    {0.3, 3.0, 3.7, 0.6},  {0.3, 3.7, 1.2, 0.4},  {1.6, 3.7, 2.4, 0.6},  {0.3, 4.2, 1.2, 0.3},
    {0.3, 4.6, 3.7, 0.6},  {0.4, 0.2, 3.5, 0.7},  {1.0, 5.0, 2.2, 0.4},  {3.4, 4.1, 0.6, 0.4},
    {0.1, 0.95, 0.5, 0.4}, {3.7, 0.95, 0.45, 0.4}, {1.6, 4.2, 0.5, 0.35}, {2.2, 4.2, 0.6, 0.35},
    {0.2, 5.05, 0.6, 0.4}, {3.4, 5.0, 0.6, 0.45}, {2.9, 4.2, 0.45, 0.35}, {1.4, 0.95, 1.4, 0.42}};

inline void AddRealisticPage(CContainer& page, const Art& art, bool turned = false)
{
    for (int i = 0; i < 20; ++i) {
        const Cell& c = kRealisticCells[i];
        page.AddElement(MakeElement(art, i, c.x, c.y, c.w, c.h, turned));
    }
}

// count elements cycling through the realistic kinds, small, spread over the
// panel row by row.
inline void AddElements(CContainer& page, const Art& art, int count)
{
    const int columns = count <= 10 ? 2 : (count <= 100 ? 5 : 16);
    // Rounds up so that a part-filled last row still gets its height: 23 elements in 5 columns
    // make 27 / 5 = 5 rows of 1.04 inches.
    const int rows = (count + columns - 1) / columns;
    const double cw = 4.0 / columns;
    const double ch = 5.2 / rows;
    for (int n = 0; n < count; ++n) {
        const int r = n / columns;
        const int c = n % columns;
        // The factors 0.9 and 0.85 leave a gap between neighbours, and 0.1 is the margin at the
        // left and top.
        page.AddElement(MakeElement(art, n % 20, 0.1 + c * cw, 0.1 + r * ch, cw * 0.9, ch * 0.85, false));
    }
}

// count elements cycling through the realistic kinds in the realistic page's
// cells, each round a little further down and right, every text different.
inline void AddUniqueElements(CContainer& page, const Art& art, int count)
{
    for (int n = 0; n < count; ++n) {
        const Cell& c = kRealisticCells[n % 20];
        // The integer division numbers the round: n = 45 is round 2 and moves by 0.04. After ten
        // rounds the shift starts again at 0, so it stays at or below 0.18 and the elements stay
        // near their cells.
        const double shift = 0.02 * ((n / 20) % 10);
        // Passing n as the serial makes each text and headline differ; shapes and pictures ignore
        // it.
        page.AddElement(MakeElement(art, n % 20, c.x + shift, c.y + shift, c.w, c.h, false, n));
    }
}

} // namespace sample
