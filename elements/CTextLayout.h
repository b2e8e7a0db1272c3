#pragma once
// The process-wide line tables of the text layout and the walk that fills
// them. One text element lays its lines out here and draws them right after;
// every layout overwrites what the previous one left.

#include "CString.h"
#include "GdiTypes.h"
#include "WinTypes.h"

#include <functional>

#include <vector>

class CTextMeasure;

class CTextLayout {
public:
    static constexpr int kMaxLines = 1000;
    // The layout's answer when the text cannot be laid out in the box. Taken
    // as a line count it exceeds every frame, which is what the fitting needs.
    static constexpr int kDoesNotFit = 500;

    // Characters of the text that each line consumes (its kept spaces and the
    // line break that ends it included), and the width in device pixels of
    // the trimmed line.
    static int LineCharCounts[kMaxLines];
    static int LineWidths[kMaxLines];
    // How many entries the latest layout filled. After a "does not fit"
    // answer only these are valid; drawing never reads past them.
    static int LinesLaidOut;
    // Whole reference-device line heights that fit in the frame.
    static int LinesThatFit;
    // The element's font with the height in device units (negative: the
    // character height without internal leading) and no turn; the line
    // drawing sets the turn and creates its font from it.
    static LOGFONT LayoutFont;

    // Width of an already trimmed line, in device pixels.
    using MeasureFn = std::function<int(const CString& trimmedLine)>;

    // Breaks text into lines no wider than boxWidth: at every CR (with the
    // character after it), else at the last space of an overflowing line, else
    // before the overflowing character. With noWrap set any overflow is an
    // immediate "does not fit". Answers the line count or kDoesNotFit.
    static int WalkLines(const CString& text, int boxWidth, bool noWrap, const MeasureFn& measure);
    // The same walk measuring pieces of the text in place: the width of
    // count bytes from bytes on, already trimmed. The widths recorded for
    // the lines are lineWidth's when given (the lines broken by one measure,
    // placed by another), else measure's.
    using RangeMeasureFn = std::function<int(const char* bytes, int count)>;
    static int WalkLineRanges(const CString& text, int boxWidth, bool noWrap, const RangeMeasureFn& measure,
                              const RangeMeasureFn* lineWidth = nullptr);
    // The same walk with each piece's width the rounded sum of its bytes'
    // steps: the answers of a measure made on the context the steps are
    // measured on, without measuring each piece afresh.
    static int WalkLineRanges(const CString& text, int boxWidth, bool noWrap, CTextMeasure& measure,
                              const RangeMeasureFn* lineWidth = nullptr);

    // Every leading CR and LF removed, then every trailing space, then the
    // rest cut at its first remaining CR.
    static CString TrimLine(const CString& line);
    // How often ch occurs in text; 1 when it does not occur at all, so that a
    // justified line without spaces still gets one break.
    static int CountOccurrences(const CString& text, char ch);

    // Test seam: when set, the font heights tried by the fitting, in order
    // (the bisection first, then every height of the shrinking step).
    static std::vector<int>* FitTrace;
};
