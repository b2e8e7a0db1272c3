#pragma once
// The page element that shows text: lines of one font inside the frame,
// aligned vertically and horizontally, in the start colour of the fill. The
// text is the element's content string, so it can be bound to a field.

#include "CPageElement.h"
#include "GdiTypes.h"

#include <string>

class CDC;

// Vertical alignments.
constexpr int TEXT_VALIGN_TOP = 0;
constexpr int TEXT_VALIGN_BOTTOM = 1;
constexpr int TEXT_VALIGN_MIDDLE = 2;
// Horizontal alignments.
constexpr int TEXT_HALIGN_LEFT = 0;
constexpr int TEXT_HALIGN_RIGHT = 1;
constexpr int TEXT_HALIGN_CENTER = 2;
constexpr int TEXT_HALIGN_JUSTIFY = 3;

// The largest point size a stored text may carry.
constexpr int kLargestPointSize = 10000;

class CText : public CPageElement {
    DECLARE_SERIAL(CText)
public:
    CText();
    CText(const CText& other);
    ~CText() override;

    void Serialize(CArchive& ar) override;
    // Lays the text out against the device frame, fits the font to it and
    // draws the lines.
    void DrawContent(CDrawContext& dc) override;
    void AdjustToContent(BOOL force) override;
    void GetContentRect(CDoubleRect& out, BOOL force) override;
    [[nodiscard]] CPageElement* Clone() const override;
    // The colour, alignments, auto-fit flag, font and point size of another
    // text; the text itself and the blank flag stay.
    void CopyFormat(const CPageElement& other) override;
    void SetText(const CString& text) override;
    [[nodiscard]] int GetVerticalAlignment() const override { return m_nVertAlign; }
    [[nodiscard]] int GetHorizontalAlignment() const override { return m_nHorzAlign; }
    void SetAlignment(int vertical, int horizontal) override;
    CPageElement* Activate(CPageView* view, BOOL edit) override;

    // Assigns in place: the element's copy, then the text's own fields.
    void CopyFrom(const CText& other);
    using CPageElement::CopyFrom;

    // Empty, or spaces (code 32) only.
    [[nodiscard]] static BOOL IsBlank(const CString& text);
    [[nodiscard]] BOOL IsBlank() const { return m_bBlank; }

    // The name is cut to what the font record holds (31 characters).
    void SetFaceName(const CString& face);
    [[nodiscard]] CString GetFaceName() const;
    // The working font height and the nominal point size together.
    void SetFontHeight(int points);
    [[nodiscard]] int GetFontHeight() const { return m_font.lfHeight; }
    [[nodiscard]] int GetPointSize() const { return m_nPointSize; }
    // Takes the other text's font height and point size as they are (a
    // headline's height is not its point size).
    void CopySize(const CText& other)
    {
        m_font.lfHeight = other.m_font.lfHeight;
        m_nPointSize = other.m_nPointSize;
    }
    void SetUnderline(BYTE on) { m_font.lfUnderline = on; }
    void SetStrikeOut(BYTE on) { m_font.lfStrikeOut = on; }
    void SetItalic(BYTE on) { m_font.lfItalic = on; }
    void SetBold(BOOL on) { m_font.lfWeight = on ? FW_BOLD : FW_NORMAL; }
    [[nodiscard]] const LOGFONT& GetFont() const { return m_font; }
    [[nodiscard]] BOOL GetAutoFit() const { return m_bAutoFit; }
    void SetAutoFit(BOOL on) { m_bAutoFit = on; }
    [[nodiscard]] COLORREF GetTextColor() const { return m_fillShading.m_clrStart; }
    void SetTextColor(COLORREF colour) { m_fillShading.m_clrStart = colour; }

    // How far a frame change moves the text's anchor: 0 for left-aligned
    // text, the growth for right-aligned, half of it for the rest.
    [[nodiscard]] static double GetAlignmentShift(int horizontalAlignment, const CDoubleRect& oldFrame,
                                                  const CDoubleRect& newFrame);

    // --- layout and fitting ----------------------------------------------------
    // Fits the working font height (points) to the frame by bisection between
    // the bounds, then shrinks it until every laid-out line fits.
    void FitFontSize(CDrawContext& dc, int lowest, int highest);
    // The fitting as drawing does it: a text whose fitting inputs are those
    // of an earlier fitting gets that fitting's height without measuring.
    void FitFontSizeKept(CDrawContext& dc, int lowest, int highest);
    // Fills the process-wide line tables; answers the line count or 500 (the
    // text does not fit). With textHeight given, it receives the height of the
    // laid-out text in device pixels and a verse may not wrap.
    int LayoutLines(CDrawContext& dc, double* textHeight);
    // Places the laid-out lines; outputs them when draw is set. Answers how
    // many fit.
    int DrawLines(CDrawContext& dc, int lineCount, BOOL draw);
    [[nodiscard]] static double GetLineX(int horizontalAlignment, int line, const CDoubleRect& box);
    [[nodiscard]] static double GetTextTop(int verticalAlignment, int textHeight, const CDoubleRect& box);
    [[nodiscard]] static CString TrimLine(const CString& line);
    [[nodiscard]] static int CountOccurrences(const CString& text, char ch);

protected:
    // Everything the fitting's answer depends on, as a key; false when the
    // text has no frame or device context to fit against.
    bool MakeFitKey(CDrawContext& dc, std::string& key);
    void CopyTextFields(const CText& other);
    // An "Address" text on a frame wider than the "AddressWidth" setting
    // (tenths of an inch): it keeps its frame and is drawn on one line.
    [[nodiscard]] BOOL IsWideAddress() const;
    // The project the text is measured against: the project root above it,
    // else the page being edited (GetOwningProject, answered as an element).
    CPageElement* OwningProjectElement();

    int m_nVertAlign = TEXT_VALIGN_TOP;
    int m_nHorzAlign = TEXT_HALIGN_CENTER;
    BOOL m_bBlank = FALSE;
    LOGFONT m_font;
    int m_nPointSize = 20;
    BOOL m_bAutoFit = FALSE;
};
