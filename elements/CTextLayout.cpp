#include "CTextLayout.h"

#include "CDC.h"
#include "CDrawContext.h"
#include "CFont.h"
#include "CPageView.h"
#include "CText.h"
#include "CTransformMatrix.h"
#include "CVector2.h"
#include "DcState.h"
#include "FastPaths.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <unordered_map>

int CTextLayout::LineCharCounts[CTextLayout::kMaxLines];
int CTextLayout::LineWidths[CTextLayout::kMaxLines];
int CTextLayout::LinesLaidOut = 0;
int CTextLayout::LinesThatFit = 0;
LOGFONT CTextLayout::LayoutFont;
std::vector<int>* CTextLayout::FitTrace = nullptr;

int CTextLayout::WalkLines(const CString& text, int boxWidth, bool noWrap, const MeasureFn& measure)
{
    return WalkLineRanges(text, boxWidth, noWrap,
                          [&measure](const char* bytes, int count) { return measure(CString(bytes, count)); });
}

namespace {

// The walk of WalkLineRanges with pieceWidth(b, e) the width of the bytes
// from b to e, already trimmed.
template <class PieceWidth>
int Walk(const CString& text, int boxWidth, bool noWrap, PieceWidth&& pieceWidth,
         const CTextLayout::RangeMeasureFn* lineWidth)
{
    using L = CTextLayout;
    L::LinesLaidOut = 0;
    const char* s = text;
    const int length = text.GetLength();
    // Where the first CR at or after each byte lies.
    std::vector<int> nextCr(size_t(length) + 1, length);
    for (int k = length - 1; k >= 0; --k)
        nextCr[size_t(k)] = s[k] == '\r' ? k : nextCr[size_t(k) + 1];
    // The current line is always the text from lineStart on, lineLength
    // characters long; the next character to look at follows it.
    int pos = 0;
    int lineStart = 0;
    int lineLength = 0;
    int lastSpace = -1;
    int count = 0;
    // A piece of the text trimmed as TrimLine does.
    auto trim = [&](int start, int n, int& b, int& e) {
        b = start;
        e = start + n;
        while (b < e && (s[b] == '\r' || s[b] == '\n'))
            ++b;
        while (e > b && s[e - 1] == ' ')
            --e;
        e = std::min(e, std::max(b, nextCr[size_t(b)]));
    };
    // Records the current line as consuming chars characters; false when
    // the tables are full.
    auto record = [&](int chars) {
        if (count >= L::kMaxLines)
            return false;
        int b = 0;
        int e = 0;
        trim(lineStart, lineLength, b, e);
        L::LineCharCounts[count] = chars;
        L::LineWidths[count] = lineWidth ? (*lineWidth)(s + b, e - b) : pieceWidth(b, e);
        ++count;
        L::LinesLaidOut = count;
        return true;
    };
    auto startLine = [&] {
        lineLength = 0;
        lastSpace = -1;
        lineStart = pos;
    };
    while (pos < length) {
        const char c = s[pos];
        if (c == '\r') {
            // A CR LF pair ends the line; a CR that closes the text counts alone.
            const int breakChars = pos + 1 < length ? 2 : 1;
            if (!record(lineLength + breakChars))
                return L::kDoesNotFit;
            pos += breakChars;
            startLine();
            continue;
        }
        if (c == ' ')
            lastSpace = pos;
        int b = 0;
        int e = 0;
        trim(lineStart, lineLength + 1, b, e);
        if (pieceWidth(b, e) <= boxWidth) {
            ++lineLength;
            ++pos;
            continue;
        }
        if (noWrap || pos == lineStart)
            return L::kDoesNotFit;
        if (lastSpace >= 0) {
            lineLength = lastSpace - lineStart + 1;
            pos = lastSpace + 1;
        }
        if (!record(lineLength))
            return L::kDoesNotFit;
        startLine();
    }
    if (lineLength > 0 && !record(lineLength))
        return L::kDoesNotFit;
    return count;
}

} // namespace

int CTextLayout::WalkLineRanges(const CString& text, int boxWidth, bool noWrap, const RangeMeasureFn& measure,
                                const RangeMeasureFn* lineWidth)
{
    const char* s = text;
    return Walk(text, boxWidth, noWrap, [&](int b, int e) { return measure(s + b, e - b); }, lineWidth);
}

int CTextLayout::WalkLineRanges(const CString& text, int boxWidth, bool noWrap, CTextMeasure& measure,
                                const RangeMeasureFn* lineWidth)
{
    // The running advances of the bytes from base on, each the one before
    // plus the next byte's step: a piece's width is summed from its first
    // byte, in the same order as measuring it alone would.
    const auto* s = reinterpret_cast<const unsigned char*>(LPCSTR(text));
    int base = -1;
    std::vector<double> running;
    running.reserve(size_t(text.GetLength()) + 1);
    auto pieceWidth = [&](int b, int e) {
        if (b != base) {
            base = b;
            running.assign(1, 0.0);
        }
        for (size_t k = running.size() - 1; k < size_t(e - b); ++k)
            running.push_back(running[k] + measure.Step(s[size_t(b) + k]));
        return measure.Width(running[size_t(e - b)]);
    };
    return Walk(text, boxWidth, noWrap, pieceWidth, lineWidth);
}

CString CTextLayout::TrimLine(const CString& line)
{
    int begin = 0;
    const int length = line.GetLength();
    while (begin < length && (line[begin] == '\r' || line[begin] == '\n'))
        ++begin;
    int end = length;
    while (end > begin && line[end - 1] == ' ')
        --end;
    CString rest = line.Mid(begin, end - begin);
    int cr = rest.Find('\r');
    return cr < 0 ? rest : rest.Left(cr);
}

int CTextLayout::CountOccurrences(const CString& text, char ch)
{
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == ch)
            ++n;
    }
    return n == 0 ? 1 : n;
}

// --- the layout and drawing of a text element ------------------------------------

namespace {

constexpr int kFitLowest = 8;
constexpr int kFitHighest = 120;
// The pixel height every text's line breaks are measured at, whatever its
// size and whatever device it is drawn on: unhinted advances grow in step
// with the height, so one font of a face measures the breaks of all its
// sizes, against the frame brought to that scale.
constexpr LONG kBreakEmPixels = 2048;

// Set while a text's height is being fitted: only how many lines it takes
// is asked for then, not where each line is placed.
int g_fitting = 0;

struct Fitting {
    Fitting() { ++g_fitting; }
    ~Fitting() { --g_fitting; }
    Fitting(const Fitting&) = delete;
    Fitting& operator=(const Fitting&) = delete;
};

bool IsThumbnailDrawing() { return GetProfileInt("Debug", "ThumbText", 0) != 0; }

bool IsVerseKey(const CString& key) { return key == "Sentiment1" || key == "Sentiment3"; }

void Trace(int height)
{
    if (CTextLayout::FitTrace)
        CTextLayout::FitTrace->push_back(height);
}

// --- fitted sizes ---------------------------------------------------------------
//
// The fitting of a text depends only on what its key holds: the text drawn,
// the font (its height aside, which the fitting sets), the alignments and the
// verse rule, the frame's measures on the device, the resolutions and zoom,
// whether thumbnails are drawn and the measuring and drawing device contexts'
// scales and spacing. A text drawn again with the same key gets the height
// the fitting gave the last time, without fitting again; a shadow's copy of
// a text, whose frame is the text's moved, gets the text's.

using FitCache = std::unordered_map<std::string, LONG>;

FitCache& FittedSizes()
{
    static FitCache cache;
    static const bool registered = (gdi::RegisterDrawingCache([] { FittedSizes().clear(); }), true);
    (void)registered;
    return cache;
}

constexpr size_t kMostFittedTexts = 8192;

template <class T>
void Append(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendDC(std::string& key, const CDC* dc)
{
    const gdi::DcState& s = dc->State();
    Append(key, dc->ScaleX());
    Append(key, dc->ScaleY());
    Append(key, s.charExtra);
    Append(key, s.breakExtra);
    Append(key, s.breakCount);
    Append(key, dc->IsPrinting());
}

// Measures pieces of texts in the font selected into dc: with the fast path
// the sum of the pieces' bytes' steps, in order, as the walk over a text
// with a step measure sums them.
CTextLayout::RangeMeasureFn MakeRangeMeasure(CDC& dc)
{
    std::shared_ptr<CTextMeasure> fast;
    if (gdi::UseFast(gdi::kFastFonts))
        fast = std::make_shared<CTextMeasure>(dc);
    return [target = &dc, fast](const char* bytes, int count) {
        if (!fast || !fast->Exact())
            return int(target->GetTextExtent(bytes, count).cx);
        double advance = 0.0;
        for (int k = 0; k < count; ++k)
            advance += fast->Step(static_cast<unsigned char>(bytes[k]));
        return fast->Width(advance);
    };
}

} // namespace

bool CText::MakeFitKey(CDrawContext& dc, std::string& key)
{
    CDC* target = dc.GetDC();
    const CPolygonBase& frame = m_deviceFrame;
    if (!target || frame.GetCount() < 4)
        return false;
    CDC* measuring = ViewGetDrawDC();
    key.clear();
    const CString text = GetText();
    Append(key, text.GetLength());
    key.append(LPCSTR(text), size_t(text.GetLength()));
    LOGFONT font = m_font;
    font.lfHeight = 0;
    Append(key, font.lfWidth);
    Append(key, font.lfEscapement);
    Append(key, font.lfOrientation);
    Append(key, font.lfWeight);
    const BYTE bytes[8] = {font.lfItalic,        font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                           font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
    Append(key, bytes);
    key.append(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    key.push_back('\0');
    Append(key, m_nVertAlign);
    Append(key, m_nHorzAlign);
    Append(key, IsVerseKey(GetFieldKey()));
    Append(key, frame.GetWidth());
    Append(key, std::hypot(frame.GetPoint(1).x - frame.GetPoint(0).x, frame.GetPoint(1).y - frame.GetPoint(0).y));
    Append(key, frame.GetHeight());
    CVector2 bottom;
    bottom.FromPoints(frame.GetPoint(3).ToPoint(), frame.GetPoint(2).ToPoint());
    bottom.Normalize();
    Append(key, LONG(CVector2(1.0, 0.0).AngleTo(bottom) * 10.0));
    const CDoublePoint scale = GetDeviceScale();
    Append(key, std::isfinite(scale.x) && std::isfinite(scale.y) && scale.x != 0.0 && scale.y != 0.0);
    Append(key, ViewGetDrawDCResolution().cy);
    Append(key, ViewGetPixelsPerInch().cy);
    Append(key, ViewGetZoomFactor());
    Append(key, IsThumbnailDrawing());
    AppendDC(key, target);
    Append(key, measuring != nullptr);
    if (measuring)
        AppendDC(key, measuring);
    return true;
}

void CText::FitFontSizeKept(CDrawContext& dc, int lowest, int highest)
{
    std::string key;
    const bool keep = gdi::UseFast(gdi::kFastTextFit) && CTextLayout::FitTrace == nullptr && MakeFitKey(dc, key);
    if (keep) {
        const FitCache& cache = FittedSizes();
        const auto found = cache.find(key);
        if (found != cache.end()) {
            m_font.lfHeight = found->second;
            return;
        }
    }
    FitFontSize(dc, lowest, highest);
    if (keep) {
        FitCache& cache = FittedSizes();
        if (cache.size() >= kMostFittedTexts)
            cache.clear();
        cache[key] = m_font.lfHeight;
    }
}

int CText::LayoutLines(CDrawContext& dc, double* textHeight)
{
    CDC* target = dc.GetDC();
    if (!target)
        return 0;
    const bool printing = target->IsPrinting() != FALSE;
    const double referenceDpi = ViewGetDrawDCResolution().cy;

    LOGFONT& layoutFont = CTextLayout::LayoutFont;
    layoutFont = m_font;
    layoutFont.lfEscapement = 0;
    layoutFont.lfOrientation = 0;
    layoutFont.lfHeight = -LONG(std::floor(m_font.lfHeight * referenceDpi / 72.0));

    // Text is measured on the reference device unless it goes to a printer.
    CDC* measuring = printing ? target : ViewGetDrawDC();
    if (!measuring)
        measuring = target;
    CFont fontA;
    fontA.CreateFontIndirect(&layoutFont);
    CFont* previousA = measuring->SelectObject(&fontA);
    TEXTMETRIC metricsA;
    measuring->GetTextHeights(&metricsA);

    CFont fontB;
    CFont* previousB = nullptr;
    TEXTMETRIC drawMetrics = metricsA;
    if (!printing) {
        // The reference font's character height, brought to the rendering
        // resolution (and the zoom, for thumbnails).
        const double e = metricsA.tmHeight - metricsA.tmInternalLeading;
        const double q = referenceDpi / ViewGetPixelsPerInch().cy;
        const double g = IsThumbnailDrawing() ? e * ViewGetZoomFactor() / q : e / q;
        layoutFont.lfHeight = -LONG(std::floor(g));
        fontB.CreateFontIndirect(&layoutFont);
        previousB = target->SelectObject(&fontB);
        target->GetTextHeights(&drawMetrics);
    }

    const double frameHeight = m_deviceFrame.GetHeight();
    CTextLayout::LinesThatFit =
        metricsA.tmHeight > 0 ? TruncateToInt(ConvertUnits(kUnitRenderPixels, kUnitReferencePixels, frameHeight) / metricsA.tmHeight)
                              : 0;

    // The lines break where the text breaks at a fixed reference: the font
    // at kBreakEmPixels on a plain memory context, against the frame brought
    // to the same scale. Hinting and the rounding of each device's font
    // height then move no word to another line: the screen, its previews and
    // the printed sheet break at the same words, while each draws and places
    // the lines with its own font.
    const double zoom = IsThumbnailDrawing() ? ViewGetZoomFactor() : 1.0;
    const double deviceFontPixels = printing ? m_font.lfHeight * referenceDpi / 72.0
                                             : m_font.lfHeight * ViewGetPixelsPerInch().cy / 72.0 * zoom;
    CDC breaking;
    breaking.CreateCompatibleDC(nullptr);
    LOGFONT breakFont = layoutFont;
    breakFont.lfHeight = -kBreakEmPixels;
    CFont fontR;
    fontR.CreateFontIndirect(&breakFont);
    CFont* previousR = breaking.SelectObject(&fontR);
    const bool scaled = deviceFontPixels > 0.0 && std::isfinite(deviceFontPixels) && m_deviceFrame.GetCount() >= 2;
    const double toBreak = scaled ? double(kBreakEmPixels) / deviceFontPixels : 1.0;
    // The frame's own width on the device, not rounded to its pixels.
    const CDoublePoint corner0 = scaled ? m_deviceFrame.GetPoint(0) : CDoublePoint();
    const CDoublePoint corner1 = scaled ? m_deviceFrame.GetPoint(1) : CDoublePoint();
    const double exactWidth = std::hypot(corner1.x - corner0.x, corner1.y - corner0.y);
    // A hair over it, so that a width of a whole number of units reached
    // through one device's scale is not a hair under it through another's.
    const double frameWidth = scaled ? exactWidth * toBreak + 1e-6 : m_deviceFrame.GetWidth();
    const int boxWidth = frameWidth >= double(INT_MAX) ? INT_MAX : TruncateToInt(std::floor(frameWidth));

    // The widths the lines are placed by are those the device draws; a
    // fitting asks only for the count of lines.
    CDC& breakOn = scaled ? breaking : *target;
    const CTextLayout::RangeMeasureFn onTarget =
        g_fitting == 0 && scaled ? MakeRangeMeasure(*target) : CTextLayout::RangeMeasureFn();
    const CTextLayout::RangeMeasureFn* placeBy = onTarget ? &onTarget : nullptr;
    std::unique_ptr<CTextMeasure> breakSteps;
    if (gdi::UseFast(gdi::kFastFonts)) {
        breakSteps = std::make_unique<CTextMeasure>(breakOn);
        if (!breakSteps->Exact())
            breakSteps.reset();
    }
    const bool noWrap = textHeight && IsVerseKey(GetFieldKey());
    const CString text = GetText();
    const int count = breakSteps
                          ? CTextLayout::WalkLineRanges(text, boxWidth, noWrap, *breakSteps, placeBy)
                          : CTextLayout::WalkLineRanges(text, boxWidth, noWrap, MakeRangeMeasure(breakOn), placeBy);
    breaking.SelectObject(previousR);
    if (textHeight)
        *textHeight = double(count) * drawMetrics.tmHeight;

    if (previousB)
        target->SelectObject(previousB);
    measuring->SelectObject(previousA);
    return count;
}

int CText::DrawLines(CDrawContext& dc, int lineCount, BOOL draw)
{
    CDC* target = dc.GetDC();
    const CPolygonBase& frame = m_deviceFrame;
    if (!target || frame.GetCount() < 4)
        return 0;
    const CDoubleRect box(0.0, 0.0, frame.GetWidth(), frame.GetHeight());
    // A frame without width or height has no device scale to place lines by.
    const CDoublePoint scale = GetDeviceScale();
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || scale.x == 0.0 || scale.y == 0.0)
        return 0;

    CVector2 bottom;
    bottom.FromPoints(frame.GetPoint(3).ToPoint(), frame.GetPoint(2).ToPoint());
    bottom.Normalize();
    const double angle = CVector2(1.0, 0.0).AngleTo(bottom);
    LOGFONT& layoutFont = CTextLayout::LayoutFont;
    layoutFont.lfEscapement = LONG(angle * 10.0);
    layoutFont.lfOrientation = layoutFont.lfEscapement;

    CFont font;
    font.CreateFontIndirect(&layoutFont);
    CFont* previous = target->SelectObject(&font);
    TEXTMETRIC metrics;
    target->GetTextHeights(&metrics);
    const int h = metrics.tmHeight;
    target->SetTextColor(m_fillShading.m_clrStart);
    target->SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    target->SetBkMode(TRANSPARENT);

    CTransformMatrix identity;
    const CTransformMatrix* matrix = dc.GetTransform() ? dc.GetTransform() : &identity;
    const bool thumbnail = IsThumbnailDrawing();
    double top = GetTextTop(m_nVertAlign, TruncateToInt(double(lineCount) * h), box);
    CString remaining = GetText();
    // After a "does not fit" answer only the lines laid out before the walk
    // ended belong to this text.
    const int lines = std::min(lineCount, CTextLayout::LinesLaidOut);
    int fitted = 0;
    for (int i = 0; i < lines; ++i) {
        const int chars = CTextLayout::LineCharCounts[i];
        const CString line = TrimLine(remaining.Left(chars));
        const bool fits = (i == 0 && draw) || (top + h <= box.bottom && i <= CTextLayout::LinesThatFit) || thumbnail;
        if (fits) {
            ++fitted;
            const bool justify = m_nHorzAlign == TEXT_HALIGN_JUSTIFY;
            if (justify)
                target->SetTextJustification(TruncateToInt(box.right - box.left - CTextLayout::LineWidths[i]),
                                             CountOccurrences(line, ' '));
            CDoublePoint local(GetLineX(m_nHorzAlign, i, box) / scale.x, top / scale.y);
            CPoint start = matrix->Transform(local).ToPoint();
            if (draw)
                target->TextOut(start.x, start.y, line, line.GetLength());
            // Justification stays on the device context until cleared, and
            // would stretch the next text drawn or measured on it.
            if (justify)
                target->SetTextJustification(0, 0);
        }
        top += h;
        remaining = remaining.Mid(chars);
    }
    target->SelectObject(previous);
    return fitted;
}

double CText::GetLineX(int horizontalAlignment, int line, const CDoubleRect& box)
{
    switch (horizontalAlignment) {
    case TEXT_HALIGN_RIGHT:
        return box.right - CTextLayout::LineWidths[line];
    case TEXT_HALIGN_CENTER:
        return box.CenterPoint().x - CTextLayout::LineWidths[line] * 0.5;
    default:
        return box.left;
    }
}

double CText::GetTextTop(int verticalAlignment, int textHeight, const CDoubleRect& box)
{
    if (textHeight > box.bottom - box.top)
        return box.top;
    switch (verticalAlignment) {
    case TEXT_VALIGN_BOTTOM:
        return box.bottom - textHeight;
    case TEXT_VALIGN_MIDDLE:
        return box.CenterPoint().y - textHeight * 0.5;
    default:
        return box.top;
    }
}

void CText::FitFontSize(CDrawContext& dc, int lowest, int highest)
{
    const Fitting fitting;
    const double frameHeight = m_deviceFrame.GetHeight();
    while (highest - lowest >= 2) {
        const int mid = int(std::floor((lowest + highest) / 2.0));
        m_font.lfHeight = mid;
        Trace(mid);
        double textHeight = 0.0;
        LayoutLines(dc, &textHeight);
        if (frameHeight < textHeight)
            highest = mid;
        else
            lowest = mid;
    }
    int count = LayoutLines(dc, nullptr);
    int fitted = DrawLines(dc, count, FALSE);
    // A height of 0 would ask the platform for its default, large font.
    while (m_font.lfHeight > 1 && fitted < count) {
        --m_font.lfHeight;
        Trace(m_font.lfHeight);
        count = LayoutLines(dc, nullptr);
        fitted = DrawLines(dc, count, FALSE);
    }
}

void CText::DrawContent(CDrawContext& dc)
{
    // Text is measured on the view's reference device: without a view
    // there is nothing to lay it out by.
    if (m_bBlank || !GetPageView())
        return;
    m_bAutoFit = IsThumbnailDrawing() ? FALSE : TRUE;
    const CString saved = GetText();

    const CString key = GetFieldKey();
    if (!key.IsEmpty() && GetProfileInt("Settings", "ShowFieldNames", 0) != 0)
        CText::SetText(CString("<<") + (key == "EMail" ? key + "/Internet" : key) + ">>");
    if (IsWideAddress()) {
        CString oneLine = GetText();
        oneLine.Replace('\r', ' ');
        oneLine.Replace('\n', ' ');
        CText::SetText(oneLine);
    }
    if (!GetText().IsEmpty() && !m_bBlank) {
        if (m_bAutoFit)
            FitFontSizeKept(dc, kFitLowest, kFitHighest);
        DrawLines(dc, LayoutLines(dc, nullptr), TRUE);
    }
    CText::SetText(saved);
}
