#pragma once
// Printing through the editing view to the "PDF file" stand-in printer, and
// reading the files back with poppler's pdfinfo and pdftoppm.

#include "ViewTestSupport.h"

#include "CGreetEnvelopeBackProject.h"
#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CPolygon.h"
#include "CShading.h"
#include "CUiSeam.h"
#include "DefaultPrinter.h"
#include "ProcessValues.h"
#include "ScopedSettings.h"

#include <QImage>

#include <cstdio>
#include <string>

struct PdfInfo {
    int pages = 0;
    double width = 0; // points
    double height = 0;
};

inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        pclose(pipe);
    }
    return out;
}

inline PdfInfo ReadPdfInfo(const std::string& path)
{
    PdfInfo info;
    const std::string text = RunCommand("pdfinfo '" + path + "' 2>/dev/null");
    if (auto at = text.find("Pages:"); at != std::string::npos)
        info.pages = std::atoi(text.c_str() + at + 6);
    if (auto at = text.find("Page size:"); at != std::string::npos)
        std::sscanf(text.c_str() + at + 10, "%lf x %lf", &info.width, &info.height);
    return info;
}

// Page n (1-based) of the file at dpi, optionally only the part from (x, y)
// of w by h pixels.
inline QImage RasterisePdf(const std::string& path, int page, int dpi, int x = -1, int y = -1, int w = 0, int h = 0)
{
    const std::string out = path + "-raster";
    std::string command = "pdftoppm -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
                          " -r " + std::to_string(dpi);
    if (x >= 0)
        command += " -x " + std::to_string(x) + " -y " + std::to_string(y) + " -W " + std::to_string(w) + " -H " +
                   std::to_string(h);
    command += " '" + path + "' '" + out + "' 2>/dev/null";
    RunCommand(command);
    QImage image(QString::fromStdString(out + ".png"));
    std::remove((out + ".png").c_str());
    return image.convertToFormat(QImage::Format_RGB32);
}

inline bool IsNear(QRgb pixel, COLORREF colour, int tolerance = 40)
{
    return std::abs(qRed(pixel) - int(GetRValue(colour))) <= tolerance &&
           std::abs(qGreen(pixel) - int(GetGValue(colour))) <= tolerance &&
           std::abs(qBlue(pixel) - int(GetBValue(colour))) <= tolerance;
}

// A solid square of the colour on the page, (x, y) to (x + size, y + size)
// inches.
inline CSquare* AddMarker(CProject* page, double x, double y, double size, COLORREF colour)
{
    auto* square = new CSquare;
    square->SetFrameRect(CDoubleRect(x, y, x + size, y + size));
    CShading fill;
    fill.m_nKind = SHADING_SOLID;
    fill.m_clrStart = colour;
    fill.m_clrEnd = colour;
    square->SetBackgroundShading(fill);
    page->AddElement(square);
    return square;
}

// The settings printing reads and writes, put back after each test.
inline const ScopedSettings::Key kPrintSettings[] = {
    {"Print", "Paper"},           {"Print", "Manual"},         {"Print", "Face"},
    {"Print", "Setup"},           {"Print", "TextFace"},       {"PrintAlign", "OffsetX"},
    {"PrintAlign", "OffsetY"},    {"PrintAlign", "TestPrint"}, {"PrintConfig", "TestPrint"},
    {"PrintConfig", "TestPrint1"}, {"Debug", "DevOnly"},        {"Preference", "Units"},
};

class PrintViewFixture : public ViewFixture {
protected:
    PrintViewFixture() : m_settings(kPrintSettings) {}
    void SetUp() override
    {
        SetPdfPrinterStandIn(true);
        SetPdfStandInBorder(0);
        ResetDefaultPrinter();
        CUiSeam::Reset();
        for (const auto& key : kPrintSettings)
            WriteProfileString(key.section, key.entry, nullptr);
        ViewFixture::SetUp();
        // The new-card wizard of the view's first paint is not what the
        // tests count.
        CUiSeam::Reset();
    }
    void TearDown() override
    {
        ViewFixture::TearDown();
        CUiSeam::Reset();
        SetPdfStandInBorder(0);
        ResetDefaultPrinter();
    }

    // A card of the fold made as the new-card road makes it, with the
    // envelope back too when asked, current in the view.
    CGreetingCardProject* MakeCard(int fold, bool envelopeBack = false)
    {
        auto* card = new CGreetingCardProject(0);
        CNewProjectParams params(fold);
        card->InitNewProject(&params);
        card->CompleteCard();
        if (envelopeBack) {
            card->AddPage(new CGreetEnvelopeBackProject);
            card->SetFold(fold);
        }
        card->GoToPage(kCardFront);
        m_view->ReplaceProject(card);
        m_view->RefreshAll();
        return card;
    }

    // Answers the print dialog with OK and a file of this test's folder.
    std::string QueuePrintDialog(const std::string& name)
    {
        const CString path = ScratchPath(name);
        CUiSeam::QueueAction(
            [path](CSeamRequest& r) {
                r.answerPath = path;
                return IDOK;
            },
            SeamKind::PrintDialog);
        return LinuxPath(path);
    }

    ScopedSettings m_settings;
};
