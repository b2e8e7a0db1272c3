// Lines, squares, triangles and free polygons: vertex tables, inserted
// vertices, the device frame, vertex handles and the archive record.

#include "CDC.h"
#include "CDrawContext.h"
#include "CGroup.h"
#include "CPolygon.h"
#include "CShading.h"
#include "ContentRecordBytes.h"
#include "FakePageView.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace record;

namespace {

// Copies the vertex table into a vector, so that a whole table can be compared in one check. The
// closing vertex is copied too, which makes a square five points long.
std::vector<CDoublePoint> Vertices(const CPolygon& p)
{
    std::vector<CDoublePoint> out;
    for (int i = 0; i < p.GetVertices().GetCount(); ++i)
        out.push_back(p.GetVertices().GetPoint(i));
    return out;
}

using Points = std::vector<CDoublePoint>;

// A graded fill from red to blue.
CShading RedToBlue(int kind, int bands)
{
    CShading fill;
    fill.m_nKind = kind;
    fill.m_clrStart = RGB(255, 0, 0);
    fill.m_clrEnd = RGB(0, 0, 255);
    fill.m_nBands = bands;
    return fill;
}

// Draws the element at the given pixels per inch onto a white page.
void DrawAt(CPageElement& element, CDC* dc, double ppi)
{
    // Elements measure in inches, so the scale turns them into pixels: at 10 per inch a vertex at
    // 2 lands on pixel 20. The pop balances the push once the element is drawn.
    CDrawContext ctx(dc);
    ctx.PushTransform();
    ctx.Scale(CDoublePoint(ppi, ppi));
    ctx.DrawElement(&element);
    ctx.PopTransform();
}

// The element drawn at the given pixels per inch onto a white image.
QImage DrawnOnWhite(CPageElement& element, int w, int h, double ppi)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    DrawAt(element, &dc, ppi);
    // The device context is finished with before the image is returned, so nothing still draws on
    // it when the pixels are read.
    dc.DeleteDC();
    return image;
}

} // namespace

// GoogleTest finds PrintTo through the namespace of its argument, so inside the unnamed namespace
// above it would not be found and failed checks would not show the coordinates.
void PrintTo(const CDoublePoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

TEST(PolygonElements, VertexTablesOfEveryKind)
{
    const CDoubleRect frame(1, 1, 3, 2);
    CPolygon polygon;
    CSquare square;
    CLine line;
    CTriangle triangle;
    for (CPolygon* p : std::vector<CPolygon*>{&polygon, &square, &line, &triangle}) {
        // The table is empty until SetFrameRect fills it. The frame's corner moves into the
        // position, so the vertices run from (0, 0) to (2, 1) and not from (1, 1) to (3, 2).
        EXPECT_EQ(p->GetVertices().GetCount(), 0);
        p->SetFrameRect(frame);
        EXPECT_EQ(p->GetPosition(), CDoublePoint(1, 1));
        EXPECT_EQ(p->GetFrameRect(), CDoubleRect(0, 0, 2, 1));
    }
    // Each table ends by repeating its first vertex. A line therefore has three entries, out and
    // back, and the triangle has its tip halfway down the right side, at (2, 0.5).
    const Points box = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(Vertices(polygon), box);
    EXPECT_EQ(Vertices(square), box);
    EXPECT_EQ(Vertices(line), (Points{{0, 0}, {2, 1}, {0, 0}}));
    EXPECT_EQ(Vertices(triangle), (Points{{0, 0}, {2, 0.5}, {0, 1}, {0, 0}}));
}

TEST(PolygonElements, ClassRecordsNameTheirBases)
{
    // The runtime class chain goes from CPolygon straight to CObject, although the C++ class is a
    // CPageElement. A runtime check against CPageElement's class therefore cannot succeed by
    // walking this chain.
    EXPECT_STREQ(RUNTIME_CLASS(CPolygon)->m_pBaseClass->m_lpszClassName, "CObject");
    for (CRuntimeClass* c : {RUNTIME_CLASS(CLine), RUNTIME_CLASS(CSquare), RUNTIME_CLASS(CTriangle)})
        EXPECT_EQ(c->m_pBaseClass, RUNTIME_CLASS(CPolygon)) << c->m_lpszClassName;
    std::unique_ptr<CPageElement> clone(CTriangle().Clone());
    EXPECT_NE(dynamic_cast<CTriangle*>(clone.get()), nullptr);
}

TEST(PolygonElements, InsertMidpointWrapsToTheFirstVertex)
{
    CSquare square;
    square.SetFrameRect(CDoubleRect(0, 0, 2, 1));
    // The point goes in behind vertex 3, halfway to the next one: (0, 1) and (0, 0) give (0, 0.5).
    // The closing vertex stays last.
    square.InsertMidpoint(3); // between (0, 1) and vertex 0
    EXPECT_EQ(Vertices(square), (Points{{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0.5}, {0, 0}}));
    // Halfway between (0, 0) and (2, 0) is (1, 0), which becomes vertex 1. Two insertions have
    // taken the table from five entries to seven.
    square.InsertMidpoint(0);
    EXPECT_EQ(square.GetVertices().GetPoint(1), CDoublePoint(1, 0));
    EXPECT_EQ(square.GetVertices().GetCount(), 7);
}

// The point goes in behind the given index, so -1 puts it in front of all the others and 2, the
// last index of a line, puts it at the end.
TEST(PolygonElements, InsertPointTable)
{
    struct Case {
        int index;
        Points expected;
    } const cases[] = {
        {-1, {{9, 9}, {0, 0}, {2, 1}, {0, 0}}},
        {0, {{0, 0}, {9, 9}, {2, 1}, {0, 0}}},
        {2, {{0, 0}, {2, 1}, {0, 0}, {9, 9}}},
        {7, {{0, 0}, {2, 1}, {0, 0}, {9, 9}}}, // past the end: goes last, nothing read beyond
    };
    for (const auto& c : cases) {
        // A new line for each case, because InsertPoint changes the table and the indices of the
        // next case would no longer fit.
        CLine line;
        line.SetFrameRect(CDoubleRect(0, 0, 2, 1));
        line.InsertPoint(c.index, CDoublePoint(9, 9));
        EXPECT_EQ(Vertices(line), c.expected) << c.index;
    }
}

TEST(PolygonElements, ShapeRectIsInWholeInchesAndThePivotIgnoresItsCorner)
{
    CSquare square;
    square.SetFrameRect(CDoubleRect(0, 0, 2, 1));
    // The box reaches one whole inch beyond the vertices on each side: 0 to 2 across becomes -1 to
    // 3, and 0 to 1 down becomes -1 to 2.
    EXPECT_EQ(square.GetShapeRect(), CDoubleRect(-1, -1, 3, 2));
    // Half the width and height of the shape rectangle, 4 / 2 = 2 and 3 / 2 = 1.5, without adding
    // its corner (-1, -1). The true centre would be (1, 0.5), so a turned square does not turn
    // about its middle.
    EXPECT_EQ(square.GetPivotPoint(), CDoublePoint(2, 1.5));
    CLine line;
    line.SetFrameRect(CDoubleRect(0, 0, 2, 1));
    EXPECT_EQ(line.GetShapeRect(), CDoubleRect(-1, -1, 1, 1));
}

TEST(PolygonElements, DeviceFrameClosesOnAMovedFirstVertex)
{
    CSquare square;
    square.SetFrameRect(CDoubleRect(0, 0, 2, 1));
    // SetVertex changes entry 0 alone and leaves the stored copy at the end as it was.
    // GetDeviceFrame makes up for this by closing on the first vertex, (0.5, 0.25) times 10 = (5,
    // 2.5); with the stored copy the outline would end at (0, 0) and stay open.
    square.SetVertex(0, CDoublePoint(0.5, 0.25));
    EXPECT_EQ(square.GetVertices().GetPoint(4), CDoublePoint(0, 0)); // stored closing vertex kept
    CDrawContext dc(nullptr);
    dc.PushTransform();
    dc.Scale(CDoublePoint(10, 10));
    CPolygonBase device = square.GetDeviceFrame(dc);
    ASSERT_EQ(device.GetCount(), 5);
    EXPECT_EQ(device.GetPoint(0), CDoublePoint(5, 2.5));
    EXPECT_EQ(device.GetPoint(4), CDoublePoint(5, 2.5));
    EXPECT_EQ(device.GetPoint(2), CDoublePoint(20, 10));
}

TEST(PolygonElements, VertexHandlesFromTheFirstCode)
{
    CTriangle triangle;
    triangle.SetFrameRect(CDoubleRect(1, 1, 3, 2));
    LayOut(triangle, 10); // vertices at (10, 10), (30, 15), (10, 20), (10, 10)
    const POINT scroll{0, 0};
    struct Case {
        // The code is 0x1000 plus the vertex index, and 0 means no handle. Around 10 the handle
        // takes in 7 and 12 but not 13. The closing vertex lies on vertex 0, and the first match
        // wins, so (10, 10) gives 0x1000 and not 0x1003.
        POINT pt;
        int code;
    } const cases[] = {
        {{10, 10}, 0x1000}, {{7, 7}, 0x1000}, {{12, 12}, 0x1000}, {{13, 10}, 0},
        {{30, 15}, 0x1001}, {{10, 20}, 0x1002}, {{20, 15}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(triangle.HitTestHandle(c.pt, scroll), c.code) << c.pt.x << "," << c.pt.y;
}

TEST(PolygonElements, VertexHandlesAreDrawnWhereTheyAreHitWithScrolling)
{
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    CLine line;
    line.SetFrameRect(CDoubleRect(2, 2, 4, 3)); // device (20, 20) to (40, 30) at 10 per inch
    LayOut(line, 10);
    CDrawContext ctx(&dc);
    ctx.SetScrollPosition(POINT{5, 3});
    ctx.SetPageOrigin(POINT{1, 2});
    line.DrawSelection(ctx, TRUE);
    EXPECT_TRUE(line.AreHandlesShown());
    // Window point = page point - scroll + origin: (20, 20) shows at (16, 19).
    EXPECT_NE(image.pixel(16 - 3, 19 - 3), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(36 - 3, 29 - 3), qRgb(255, 255, 255)); // (40, 30)
    // The page point of the drawn handle hits it.
    EXPECT_EQ(line.HitTestHandle(POINT{20, 20}, POINT{5, 3}), 0x1000);
    EXPECT_EQ(line.HitTestHandle(POINT{40, 30}, POINT{5, 3}), 0x1001);
    // Drawn again (hidden) it is erased.
    line.DrawSelection(ctx, TRUE);
    line.DrawSelection(ctx, FALSE);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(PolygonElements, ActivateOpensTextEffectsForEveryKind)
{
    FakePageView view;
    CPolygon polygon;
    CLine line;
    CSquare square;
    CTriangle triangle;
    for (CPolygon* p : std::vector<CPolygon*>{&polygon, &line, &square, &triangle}) {
        // With TRUE the view opens its text effects and the caller gets null; with FALSE the
        // element itself comes back and nothing is opened. That is why the list below names each
        // shape once, although each was activated twice.
        EXPECT_EQ(p->Activate(&view, TRUE), nullptr);
        EXPECT_EQ(p->Activate(&view, FALSE), p);
    }
    EXPECT_EQ(view.textEffectsOpened, (std::vector<CPageElement*>{&polygon, &line, &square, &triangle}));
}

TEST(PolygonElements, NewShellDrawsADashedGreyOutline)
{
    AfxSetNewShell(1);
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    CSquare square;
    square.SetFrameRect(CDoubleRect(1, 1, 5, 3));
    DrawAt(square, &dc, 10);
    int grey = 0;
    // The top edge of the frame lies at y = 1 * 10 and runs from x = 10 to 50, so a solid line
    // would make all 40 pixels grey.
    for (int x = 10; x < 50; ++x)
        grey += image.pixel(x, 10) == qRgb(0xBF, 0xBF, 0xBF);
    EXPECT_GT(grey, 5);
    EXPECT_LT(grey, 40); // dashed, not solid

    AfxSetNewShell(0);
    image.fill(Qt::white);
    DrawAt(square, &dc, 10);
    EXPECT_EQ(image.pixel(20, 10), qRgb(255, 255, 255));
    // The shell setting is global and outlives the test, so it is put back to 1 for whatever runs
    // next.
    AfxSetNewShell(1);
}

TEST(PolygonElements, RecordIsTheElementRecordThenTheVertexList)
{
    CLine line;
    line.SetFrameRect(CDoubleRect(1, 1, 3, 2));
    ElementRecord element;
    element.frame = Cat({kD0, kD0, kD2, kD1});
    element.position = Cat({kD1, kD1});
    const Bytes expected = Cat({NewClass("CLine"), element.Build(), Long(3), kD0, kD0, kD2, kD1, kD0, kD0});
    const Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&line); });
    EXPECT_EQ(stored, expected) << Hex(stored);

    // A free polygon comes only from files.
    const Bytes polygonBytes =
        Cat({NewClass("CPolygon"), element.Build(), Long(4), kD0, kD0, kD3, kD0, kD0, kD4, kD0, kD0});
    CObject* object = nullptr;
    ASSERT_EQ(LoadBytes(polygonBytes, [&](CArchive& ar) { ar >> object; }), -1);
    std::unique_ptr<CObject> owner(object);
    auto* polygon = dynamic_cast<CPolygon*>(object);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(Vertices(*polygon), (Points{{0, 0}, {3, 0}, {0, 4}, {0, 0}}));
    EXPECT_EQ(polygon->GetPosition(), CDoublePoint(1, 1));
}

TEST(PolygonElements, EveryKindStoresAndLoadsItsHandWrittenRecord)
{
    // Frame (0, 0, 2, 1) at the origin; the vertex lists of the table.
    ElementRecord element;
    element.frame = Cat({kD0, kD0, kD2, kD1});
    const Bytes box = Cat({Long(5), kD0, kD0, kD2, kD0, kD2, kD1, kD0, kD1, kD0, kD0});
    const Bytes triangle = Cat({Long(4), kD0, kD0, kD2, kD0_5, kD0, kD1, kD0, kD0});
    struct Case {
        std::unique_ptr<CPolygon> shape;
        const char* name;
        Bytes vertices;
    };
    Case cases[] = {
        {std::make_unique<CPolygon>(), "CPolygon", box},
        {std::make_unique<CSquare>(), "CSquare", box},
        {std::make_unique<CTriangle>(), "CTriangle", triangle},
    };
    // By reference, since a case owns its shape through a unique_ptr and cannot be copied.
    for (Case& c : cases) {
        c.shape->SetFrameRect(CDoubleRect(0, 0, 2, 1));
        const Bytes expected = Cat({NewClass(c.name), element.Build(), c.vertices});
        const Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(c.shape.get()); });
        EXPECT_EQ(stored, expected) << c.name << "\n" << Hex(stored);

        CObject* object = nullptr;
        // Loads the hand-written bytes, not the stored ones, so that matching mistakes in storing
        // and loading cannot cancel each other out.
        ASSERT_EQ(LoadBytes(expected, [&](CArchive& ar) { ar >> object; }), -1) << c.name;
        std::unique_ptr<CObject> owner(object);
        // Stops the test on a wrong class, because the static casts below rely on the object being
        // a CPolygon.
        ASSERT_STREQ(object->GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_EQ(Vertices(*static_cast<CPolygon*>(object)), Vertices(*c.shape)) << c.name;
        EXPECT_EQ(static_cast<CPolygon*>(object)->GetFrameRect(), CDoubleRect(0, 0, 2, 1));
    }
}

// A triangle's content is its outline: a ring fill shows along the outline,
// in the rings' colours, and nowhere else (its area is the frame fill's).
// Inside a group it is drawn as on its own.
TEST(PolygonElements, ARingFilledTriangleDrawsInAGroupAsOnItsOwn)
{
    AfxSetNewShell(1);
    auto triangle = [] {
        auto* t = new CTriangle;
        t->SetFrameRect(CDoubleRect(0, 0, 4, 3));
        t->SetFillShading(RedToBlue(SHADING_RINGS, 8));
        CPenInfo pen;
        pen.m_nStyle = PS_DASH;
        t->SetPen(pen);
        return t;
    };
    auto draw = [](CPageElement& el) { return DrawnOnWhite(el, 100, 100, 20); };
    std::unique_ptr<CTriangle> alone(triangle());
    // The same corner as the group's frame, in which the member sits at (0, 0). Both triangles
    // therefore start at pixel 0.5 * 20 = 10 and their images can be compared directly.
    alone->SetPosition(CDoublePoint(0.5, 0.5));
    CGroup group;
    group.SetFrameRect(CDoubleRect(0.5, 0.5, 4.5, 3.5));
    CTriangle* member = triangle();
    group.AddElement(member);
    for (CPageElement* el : {static_cast<CPageElement*>(alone.get()), static_cast<CPageElement*>(&group)}) {
        const QImage image = draw(*el);
        SCOPED_TRACE(el == &group ? "grouped" : "alone");
        // The device vertices: (10, 10), (90, 40), (10, 70). Along the left
        // edge the outline shows the rings' colours: red towards the
        // corners, blue towards the middle of the picture.
        int reddish = 0, bluish = 0;
        for (int y = 10; y < 70; ++y) {
            // White stands for a gap in the outline and is counted in neither total: its blue is
            // not below 128 and not greater than its red.
            QRgb edge = qRgb(255, 255, 255);
            for (int x = 8; x <= 11; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    edge = image.pixel(x, y);
            reddish += qRed(edge) > 128 && qBlue(edge) < 128;
            bluish += qBlue(edge) > qRed(edge);
        }
        EXPECT_GT(reddish + bluish, 50) << "the left edge is drawn in the rings' colours";
        EXPECT_GT(reddish, 5);
        // Two points inside the triangle and two outside it: (80, 15) lies above the upper edge,
        // which is at about y = 36 there, and (5, 40) lies left of the left edge.
        for (const QPoint& p : {QPoint(30, 40), QPoint(60, 40), QPoint(80, 15), QPoint(5, 40)})
            EXPECT_EQ(image.pixel(p), qRgb(255, 255, 255)) << "nothing off the outline at " << p.x() << "," << p.y();
    }
    EXPECT_EQ(draw(*alone), draw(group)) << "a group draws its member as it draws alone";
}

// A graded polygon shows its fill through its own content, the outline, and
// the silhouette lies one pixel up and left of it wherever the outline is
// drawn: turned about the polygon's pivot (which lies off its centre, from
// the whole-inch box) or inside a turned group, as a card's panel is turned
// on a print sheet.
TEST(PolygonElements, AGradedFillShowsOnTheOutlineWhereverItIsTurned)
{
    AfxSetNewShell(1);
    struct Case {
        const char* name;
        bool triangle;
        double angle;
        double groupAngle;
    };
    const Case cases[] = {
        {"square", false, 0, 0},
        {"square turned", false, 30, 0},
        {"triangle turned", true, 30, 0},
        {"square in a group turned over", false, 0, -180},
        {"triangle in a group turned over", true, 0, -180},
        {"turned triangle in a turned group", true, 30, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int kind : {SHADING_BANDS, SHADING_RINGS, SHADING_WEDGES}) {
            CPolygon* shape = c.triangle ? static_cast<CPolygon*>(new CTriangle) : new CSquare;
            shape->SetFrameRect(CDoubleRect(1.6, 1.4, 3.2, 2.8));
            shape->SetAngle(c.angle);
            // Any pixel that is not white counts as drawn further down, so a background that
            // painted something would make the test fail.
            shape->SetBackgroundShading(CShading());
            shape->SetFillShading(RedToBlue(kind, 12));
            CGroup group;
            group.SetFrameRect(CDoubleRect(0.2, 0.2, 4.8, 4.0));
            group.SetAngle(c.groupAngle);
            group.AddElement(shape);
            const QImage graded = DrawnOnWhite(group, 200, 180, 40);

            // The outline where the polygon was drawn, one pixel up and left.
            QImage outline(200, 180, QImage::Format_RGB32);
            outline.fill(Qt::white);
            CDC ref;
            ref.AttachImage(&outline);
            CPen black(PS_SOLID, 1, RGB(0, 0, 0));
            CPen* old = ref.SelectObject(&black);
            // This is the frame left by the last drawing, with the turns of the shape and the
            // group in it, so it can be read only after DrawnOnWhite.
            const CPolygonBase& frame = shape->GetLastDeviceFrame();
            std::vector<POINT> points;
            for (int i = 0; i < frame.GetCount(); ++i)
                points.push_back(POINT{LONG(std::lround(frame.GetPoint(i).x)) - 1, LONG(std::lround(frame.GetPoint(i).y)) - 1});
            ref.Polyline(points.data(), int(points.size()));
            // The old pen goes back in first, as a GDI pen must not be destroyed while it is
            // selected into a device context.
            ref.SelectObject(old);
            ref.DeleteDC();

            int drawn = 0, misplaced = 0;
            for (int y = 0; y < graded.height(); ++y)
                for (int x = 0; x < graded.width(); ++x) {
                    const bool on = outline.pixel(x, y) != qRgb(255, 255, 255);
                    drawn += on;
                    // Counts both kinds of difference: outline pixels the graded drawing lacks and
                    // graded pixels that lie off the outline.
                    misplaced += on != (graded.pixel(x, y) != qRgb(255, 255, 255));
                }
            // Two blank images would agree perfectly, so the outline has to be there. An unturned
            // square, 64 by 56 pixels, has about 240 of them.
            EXPECT_GT(drawn, 120) << kind;
            // The dashed pen's styling may leave out the pixel of a sharp corner.
            EXPECT_LE(misplaced, 2) << kind << ": the graded pixels are the outline's";
        }
    }
}
