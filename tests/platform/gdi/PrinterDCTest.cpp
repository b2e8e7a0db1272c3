#include "CDC.h"
#include "PrinterDevice.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The stand-in printer is what these tests exercise; a machine with a
// printer of its own answers for that printer instead.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPdfPrinterStandIn(true);
        ResetDefaultPrinter();
        m_info = GetDefaultPrinterInfo();
        if (!m_info.isPdfStandIn)
            GTEST_SKIP() << "this machine has a printer of its own";
    }
    void TearDown() override
    {
        SetPdfPrinterStandIn(true);
        ResetDefaultPrinter();
    }
    PrinterInfo m_info;
};

QString PdfInfo(const QString& file)
{
    QProcess p;
    p.start("pdfinfo", {file});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString Field(const QString& info, const QString& name)
{
    for (const QString& line : info.split('\n'))
        if (line.startsWith(name + ":"))
            return line.mid(name.size() + 1).trimmed();
    return QString();
}

bool PrintOnePage(const QString& path)
{
    CDC dc;
    if (!dc.CreatePrinterDC())
        return false;
    const QByteArray file = path.toLocal8Bit();
    DOCINFO doc;
    doc.lpszDocName = "Card";
    doc.lpszOutput = file.constData();
    if (dc.StartDoc(&doc) <= 0 || dc.StartPage() <= 0)
        return false;
    EXPECT_TRUE(dc.IsPrinting());
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.Rectangle(600, 600, 3000, 3000);
    dc.TextOut(600, 3200, "Happy Birthday");
    dc.SelectStockObject(WHITE_BRUSH);
    return dc.EndPage() > 0 && dc.EndDoc() > 0 && !dc.IsPrinting();
}

} // namespace

TEST_F(PrinterTest, StandInIsALetterPdfPrinterAt600Dpi)
{
    EXPECT_TRUE(m_info.exists);
    EXPECT_EQ(m_info.name, "PDF file");
    EXPECT_EQ(m_info.devMode.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(m_info.devMode.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(m_info.dpiX, 600);
    EXPECT_DOUBLE_EQ(m_info.paperWidthInches, 8.5);
    EXPECT_DOUBLE_EQ(m_info.paperHeightInches, 11.0);
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 5100);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 6600);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 5100);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    POINT size{}, offset{-1, -1};
    EXPECT_EQ(dc.Escape(GETPHYSPAGESIZE, 0, nullptr, &size), 1);
    EXPECT_EQ(dc.Escape(GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
    EXPECT_EQ(size.x, 5100);
    EXPECT_EQ(size.y, 6600);
    EXPECT_EQ(offset.x, 0);
    EXPECT_EQ(offset.y, 0);
}

TEST_F(PrinterTest, PrintsOnePageToAPdfFile)
{
    const QString path = QString::fromStdString(MakeTempDir()) + "/card.pdf";
    ASSERT_TRUE(PrintOnePage(path));
    const QString info = PdfInfo(path);
    EXPECT_EQ(Field(info, "Pages"), "1") << info.toStdString();
    EXPECT_TRUE(Field(info, "Page size").startsWith("612 x 792 pts")) << info.toStdString();
}

TEST_F(PrinterTest, ChangedDeviceModeGivesAnA4LandscapePage)
{
    DEVMODE dm;
    ASSERT_TRUE(GetDefaultPrinterDevMode(&dm));
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    ASSERT_TRUE(SetDefaultPrinterDevMode(dm));
    const PrinterInfo info = GetDefaultPrinterInfo();
    EXPECT_NEAR(info.paperWidthInches, 11.692913385826772, 1e-9);
    EXPECT_NEAR(info.paperHeightInches, 8.267716535433072, 1e-9);
    EXPECT_EQ(info.physicalWidth, 7016);
    const QString path = QString::fromStdString(MakeTempDir()) + "/a4.pdf";
    ASSERT_TRUE(PrintOnePage(path));
    const QString size = Field(PdfInfo(path), "Page size");
    // The PDF writer gives page sizes in whole points.
    EXPECT_TRUE(size.startsWith("842 x 595 pts")) << size.toStdString();
}

TEST_F(PrinterTest, AbortDocLeavesNoFile)
{
    const QString path = QString::fromStdString(MakeTempDir()) + "/aborted.pdf";
    const QByteArray file = path.toLocal8Bit();
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC());
    DOCINFO doc;
    doc.lpszOutput = file.constData();
    ASSERT_GT(dc.StartDoc(&doc), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.Rectangle(0, 0, 100, 100);
    EXPECT_GT(dc.AbortDoc(), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_LT(dc.EndPage(), 0);
}

TEST_F(PrinterTest, WithoutStandInThereIsNoPrinter)
{
    SetPdfPrinterStandIn(false);
    EXPECT_FALSE(HasDefaultPrinter());
    EXPECT_FALSE(GetDefaultPrinterInfo().exists);
    DEVMODE dm;
    EXPECT_FALSE(GetDefaultPrinterDevMode(&dm));
    EXPECT_FALSE(SetDefaultPrinterDevMode(dm));
    CDC dc;
    EXPECT_FALSE(dc.CreatePrinterDC());
    SetPdfPrinterStandIn(true);
    EXPECT_TRUE(HasDefaultPrinter());
}

TEST(PaperCodesTest, KnownCodes)
{
    double w = 0, h = 0;
    ASSERT_TRUE(PaperSizeInches(DMPAPER_LETTER, &w, &h));
    EXPECT_DOUBLE_EQ(w, 8.5);
    EXPECT_DOUBLE_EQ(h, 11.0);
    ASSERT_TRUE(PaperSizeInches(DMPAPER_A4, &w, &h));
    EXPECT_NEAR(w, 210 / 25.4, 1e-9);
    ASSERT_TRUE(PaperSizeInches(DMPAPER_ENV_10, &w, &h));
    EXPECT_NEAR(w, 4.125, 1e-6);
    EXPECT_NEAR(h, 9.5, 1e-6);
    EXPECT_FALSE(PaperSizeInches(999, &w, &h));
}

TEST(PaperCodesTest, PaperIsKnownByItsSizeWhateverThePrintSystemCallsIt)
{
    struct Case {
        QPageSize page;
        short code;
    };
    const Case cases[] = {
        {QPageSize(QSize(612, 792), QStringLiteral("ANSI A")), DMPAPER_LETTER},
        {QPageSize(QSize(792, 612), QStringLiteral("Letter turned")), DMPAPER_LETTER},
        {QPageSize(QSize(595, 842), QStringLiteral("A4 of a driver")), DMPAPER_A4},
        {QPageSize(QSizeF(210, 297), QPageSize::Millimeter, QStringLiteral("x")), DMPAPER_A4},
        {QPageSize(QSize(297, 684), QStringLiteral("Envelope #10")), DMPAPER_ENV_10},
        {QPageSize(QPageSize::Legal), DMPAPER_LEGAL},
        {QPageSize(QSize(600, 800), QStringLiteral("odd")), 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.name().toStdString());
        EXPECT_EQ(gdi::PaperCodeFor(c.page), c.code);
    }
}

TEST_F(PrinterTest, MemoryBitmapsAndMaskedFillsGoToThePage)
{
    const QString path = QString::fromStdString(MakeTempDir()) + "/blit.pdf";
    const QByteArray file = path.toLocal8Bit();
    CDC printer;
    ASSERT_TRUE(printer.CreatePrinterDC());
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&printer));
    EXPECT_EQ(memory.GetDeviceCaps(LOGPIXELSX), 600);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&printer, 300, 200));
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, 300, 200, RGB(0, 128, 255));
    DOCINFO doc;
    doc.lpszOutput = file.constData();
    ASSERT_GT(printer.StartDoc(&doc), 0);
    ASSERT_GT(printer.StartPage(), 0);
    EXPECT_TRUE(printer.BitBlt(100, 100, 300, 200, &memory, 0, 0, SRCCOPY));
    EXPECT_TRUE(printer.BitBlt(100, 400, 300, 200, &memory, 0, 0, SRCAND));
    EXPECT_TRUE(printer.StretchBlt(100, 700, 600, 400, &memory, 0, 0, 300, 200, SRCPAINT));
    const POINT tri[] = {{1000, 1000}, {2000, 1000}, {1500, 2000}};
    printer.Polygon(tri, 3);
    printer.Ellipse(2000, 2000, 3000, 2600);
    printer.Pie(2000, 3000, 3000, 4000, 3000, 3500, 2500, 3000);
    EXPECT_GT(printer.EndPage(), 0);
    EXPECT_GT(printer.EndDoc(), 0);
    memory.SelectObject(old);
    EXPECT_EQ(Field(PdfInfo(path), "Pages"), "1");
}

namespace {

// A page of the PDF at 60 dots per inch.
QImage RasterisePage(const QString& pdf, int page = 1)
{
    const QString stem = pdf + "-page";
    QProcess p;
    p.start("pdftoppm", {"-png", "-singlefile", "-f", QString::number(page), "-r", "60", pdf, stem});
    if (!p.waitForFinished(30000))
        return QImage();
    QImage image(stem + ".png");
    QFile::remove(stem + ".png");
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(PrinterTest, APieFillsItsSectorOnPaperAndAPathWithoutFiguresClipsNothing)
{
    const QString path = QString::fromStdString(MakeTempDir()) + "/pie.pdf";
    const QByteArray file = path.toLocal8Bit();
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC());
    DOCINFO doc;
    doc.lpszDocName = "Pie";
    doc.lpszOutput = file.constData();
    ASSERT_GT(dc.StartDoc(&doc), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.SelectStockObject(NULL_PEN);
    CBrush blue(RGB(0, 0, 255));
    dc.SelectObject(&blue);
    // The quarter from three o'clock to twelve of a circle of 1 inch radius
    // about (2, 2) inches, drawn directly and as a clip path.
    dc.Pie(600, 600, 1800, 1800, 1800, 1200, 1200, 600);
    dc.BeginPath();
    dc.Pie(600, 2400, 1800, 3600, 1800, 3000, 1200, 2400);
    dc.EndPath();
    ASSERT_TRUE(dc.SelectClipPath(RGN_COPY));
    dc.Rectangle(0, 1800, 3000, 4200);
    dc.SelectClipRgn(nullptr);
    // A path of nothing but a picture has no figure to clip to.
    dc.BeginPath();
    CBitmap picture;
    picture.CreateCompatibleBitmap(&dc, 4, 4);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    memory.SelectObject(&picture);
    dc.BitBlt(0, 4800, 4, 4, &memory, 0, 0, SRCCOPY);
    dc.EndPath();
    EXPECT_FALSE(dc.SelectClipPath(RGN_AND));
    dc.SelectStockObject(WHITE_BRUSH);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);

    const QImage page = RasterisePage(path);
    ASSERT_FALSE(page.isNull());
    auto blueAt = [&](double x, double y) { return qBlue(page.pixel(int(x * 60), int(y * 60))) > 200 &&
                                                   qRed(page.pixel(int(x * 60), int(y * 60))) < 60; };
    for (double top : {2.0, 5.0}) {
        SCOPED_TRACE(top == 2.0 ? "drawn" : "clipped to");
        EXPECT_TRUE(blueAt(2.15, top - 0.15)) << "inside the sector, near its centre";
        EXPECT_TRUE(blueAt(2.6, top - 0.6));
        EXPECT_FALSE(blueAt(1.6, top - 0.4)) << "the quarter before the sector";
        EXPECT_FALSE(blueAt(2.4, top + 0.4)) << "the quarter after it";
    }
}

namespace {

// The PDF's compressed streams (its pages' drawing among them), one after
// the other.
QByteArray Streams(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    QByteArray streams;
    for (qsizetype at = bytes.indexOf("stream\n"); at >= 0; at = bytes.indexOf("stream\n", at)) {
        const qsizetype begin = at + 7;
        const qsizetype end = bytes.indexOf("endstream", begin);
        if (end < 0)
            break;
        // qUncompress takes the data behind a size, which only has to be a
        // first guess.
        QByteArray sized("\x00\x10\x00\x00", 4);
        sized += bytes.mid(begin, end - begin);
        streams += qUncompress(sized);
        at = end + 9;
    }
    return streams;
}

} // namespace

// A graded fill on paper is many fills through one outline: the outline is
// written once, not once a band, as the path it is, and the clip still
// changes where the context's does, also from one page to the next.
TEST_F(PrinterTest, ManyFillsThroughOneClipWriteTheClipOnce)
{
    const QString path = QString::fromStdString(MakeTempDir()) + "/bands.pdf";
    const QByteArray file = path.toLocal8Bit();
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC());
    DOCINFO doc;
    doc.lpszOutput = file.constData();
    ASSERT_GT(dc.StartDoc(&doc), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.SelectStockObject(NULL_PEN);
    // Twenty bands across the square from (1, 1) to (3, 3) inches, through
    // the circle within it.
    const int saved = dc.SaveDC();
    dc.BeginPath();
    dc.Ellipse(600, 600, 1800, 1800);
    dc.EndPath();
    ASSERT_TRUE(dc.SelectClipPath(RGN_AND));
    std::vector<std::unique_ptr<CBrush>> brushes;
    for (int i = 0; i < 20; ++i) {
        brushes.push_back(std::make_unique<CBrush>(RGB(0, 0, 40 + 10 * i)));
        dc.SelectObject(brushes.back().get());
        dc.Rectangle(600 + 60 * i, 600, 660 + 60 * i + 1, 1801);
    }
    dc.RestoreDC(saved);
    // Unclipped again: the square's corner is filled.
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.Rectangle(2400, 600, 3000, 1200);
    // A clip that holds over the page's end: the next page's drawing is
    // clipped by it too, and then no longer.
    CRgn band;
    band.CreateRectRgn(0, 2400, 6000, 3000);
    dc.SelectClipRgn(&band);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.Rectangle(600, 2100, 1200, 3300);
    dc.SelectClipRgn(nullptr);
    dc.Rectangle(1800, 2100, 2400, 3300);
    dc.SelectStockObject(WHITE_BRUSH);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);

    // The circle's clip once, the band's on the second page once; the
    // circle as its outline, not as the rows of its pixels (600 of them).
    const QByteArray drawn = Streams(path);
    EXPECT_EQ(drawn.count("W n\n") + drawn.count("W* n\n"), 2);
    EXPECT_LT(drawn.count(" l\n"), 100);
    const QImage first = RasterisePage(path);
    ASSERT_FALSE(first.isNull());
    auto at = [](const QImage& page, double x, double y) { return page.pixel(int(x * 60), int(y * 60)); };
    EXPECT_GT(qBlue(at(first, 2.0, 2.0)), 100) << "a band inside the circle";
    EXPECT_GT(qBlue(at(first, 2.6, 2.0)), 180) << "the last bands";
    EXPECT_EQ(at(first, 1.05, 1.05), qRgb(255, 255, 255)) << "the square's corner, outside the circle";
    EXPECT_EQ(at(first, 4.5, 1.5), qRgb(255, 0, 0)) << "drawn after the clip was given back";
    const QImage second = RasterisePage(path, 2);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(at(second, 1.5, 3.7), qRgb(255, 255, 255)) << "above the band";
    EXPECT_EQ(at(second, 1.5, 4.5), qRgb(255, 0, 0)) << "in the band";
    EXPECT_EQ(at(second, 3.5, 3.7), qRgb(255, 0, 0)) << "the band given back";
}

namespace {

// A printer printing to a PDF file of its own, and a memory context beside
// it holding a bitmap of the printer's kind.
struct PrintingFromBitmap {
    QString path;
    QByteArray file;
    CDC printer;
    CDC memory;
    CBitmap bitmap;
    CBitmap* old = nullptr;

    // Opens the document and its first page.
    bool Begin(const char* name, int width, int height)
    {
        path = QString::fromStdString(MakeTempDir()) + "/" + name;
        file = path.toLocal8Bit();
        if (!printer.CreatePrinterDC() || !memory.CreateCompatibleDC(&printer) ||
            !bitmap.CreateCompatibleBitmap(&printer, width, height))
            return false;
        old = memory.SelectObject(&bitmap);
        DOCINFO doc;
        doc.lpszOutput = file.constData();
        return printer.StartDoc(&doc) > 0 && printer.StartPage() > 0;
    }
    bool End() { return printer.EndPage() > 0 && printer.EndDoc() > 0; }
    ~PrintingFromBitmap()
    {
        if (old != nullptr)
            memory.SelectObject(old);
    }
};

} // namespace

// A printer cannot combine with what it has printed: a masking copy lets
// through what it would keep (white under AND, black under OR) and prints
// the rest, turned as the rectangles ask and black beyond its source.
TEST_F(PrinterTest, MaskingCopiesPrintWhatTheyWouldLetThroughAsClear)
{
    PrintingFromBitmap p;
    ASSERT_TRUE(p.Begin("masks.pdf", 200, 100));
    CDC& printer = p.printer;
    CDC& memory = p.memory;
    // Left half red, right half white (above) and black (below).
    memory.FillSolidRect(0, 0, 100, 100, RGB(255, 0, 0));
    memory.FillSolidRect(100, 0, 100, 50, RGB(255, 255, 255));
    memory.FillSolidRect(100, 50, 100, 50, RGB(0, 0, 0));
    printer.SelectStockObject(NULL_PEN);
    CBrush blue(RGB(0, 0, 255));
    printer.SelectObject(&blue);
    printer.Rectangle(0, 0, 6000, 3000);
    // Each copy 2 x 1 inches: as it is, turned left to right, and a source
    // reaching half its width beyond the bitmap.
    EXPECT_TRUE(printer.StretchBlt(600, 600, 1200, 600, &memory, 0, 0, 200, 100, SRCAND));
    EXPECT_TRUE(printer.StretchBlt(4200, 600, -1200, 600, &memory, 0, 0, 200, 100, SRCPAINT));
    EXPECT_TRUE(printer.StretchBlt(600, 1800, 1200, 600, &memory, 100, 0, 200, 100, SRCAND));
    printer.SelectStockObject(WHITE_BRUSH);
    ASSERT_TRUE(p.End());

    const QImage page = RasterisePage(p.path);
    ASSERT_FALSE(page.isNull());
    const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), paper = qRgb(0, 0, 255);
    struct Spot {
        double x, y;
        QRgb colour;
        const char* what;
    };
    for (const Spot& s : {Spot{1.5, 1.5, red, "AND: red printed"}, Spot{2.5, 1.2, paper, "AND: white is clear"},
                          Spot{2.5, 1.8, black, "AND: black printed"}, Spot{6.5, 1.5, red, "OR turned: red on the right"},
                          Spot{5.5, 1.2, white, "OR turned: white printed"},
                          Spot{5.5, 1.8, paper, "OR turned: black is clear"},
                          Spot{1.5, 3.2, paper, "beyond: the white half, clear"},
                          Spot{2.5, 3.5, black, "beyond: black past the source"}}) {
        SCOPED_TRACE(s.what);
        const QRgb got = page.pixel(int(s.x * 60), int(s.y * 60));
        EXPECT_LE(std::abs(qRed(got) - qRed(s.colour)) + std::abs(qGreen(got) - qGreen(s.colour)) +
                      std::abs(qBlue(got) - qBlue(s.colour)),
                  60)
            << std::hex << got;
    }
}

// A picture printed again with the same pixels (the same art on two panels
// of a sheet) is written into the document once; a changed one is its own.
TEST_F(PrinterTest, APictureRepeatedInADocumentIsWrittenOnce)
{
    PrintingFromBitmap p;
    ASSERT_TRUE(p.Begin("repeat.pdf", 64, 64));
    CDC& printer = p.printer;
    CDC& memory = p.memory;
    memory.FillSolidRect(0, 0, 64, 64, RGB(0, 128, 255));
    memory.FillSolidRect(16, 16, 32, 32, RGB(255, 255, 255));
    // Each copy enlarged and masked (white clear), as a graded fill's is.
    EXPECT_TRUE(printer.StretchBlt(600, 600, 640, 640, &memory, 0, 0, 64, 64, SRCAND));
    EXPECT_TRUE(printer.StretchBlt(3000, 600, 640, 640, &memory, 0, 0, 64, 64, SRCAND));
    ASSERT_GT(printer.EndPage(), 0);
    ASSERT_GT(printer.StartPage(), 0);
    EXPECT_TRUE(printer.StretchBlt(600, 600, 640, 640, &memory, 0, 0, 64, 64, SRCAND));
    memory.SetPixel(0, 0, RGB(255, 0, 0));
    EXPECT_TRUE(printer.StretchBlt(600, 3000, 640, 640, &memory, 0, 0, 64, 64, SRCAND));
    ASSERT_TRUE(p.End());
    const QString& path = p.path;

    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // A picture with a mask is two images, its colours and its mask.
    EXPECT_EQ(bytes.count("/Subtype /Image") - bytes.count("/ImageMask true"), 2);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        SCOPED_TRACE(sheet);
        const QImage page = RasterisePage(path, sheet);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(qBlue(page.pixel(66, 66)), 200) << "the picture's colour";
        EXPECT_LT(qRed(page.pixel(66, 66)), 60);
        EXPECT_EQ(page.pixel(78, 78), qRgb(255, 255, 255)) << "its clear middle";
    }
}
