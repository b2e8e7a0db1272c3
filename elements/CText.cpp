/*
 * Holds a text's font, size and alignment, archives them, and fits the text's frame to what it
 * contains. AdjustToContent drives the fitting: GetContentRect measures the text with a GDI font,
 * wrapped at the page width, and GetAlignmentShift tells how far the position must move so that
 * the aligned edge or the middle stays put. Measuring happens in render pixels and its result goes
 * back to inches. It needs the page view and a project or page element; without them the frame is
 * kept.
 */
#include "CText.h"

#include "CArchive.h"
#include "CContainer.h"
#include "CDC.h"
#include "CFont.h"
#include "CPageView.h"
#include "CTextLayout.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <algorithm>
#include <climits>
#include <cstring>

IMPLEMENT_SERIAL(CText, CObject, 0)

namespace {

constexpr int kFaceChars = LF_FACESIZE - 1;

void DefaultFont(LOGFONT& font)
{
    // The empty record first zeroes what is not set below, such as italic, underline and
    // strikeout.
    font = LOGFONT();
    font.lfHeight = 20;
    font.lfWidth = 0;
    font.lfEscapement = 0;
    font.lfOrientation = 0;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 2;
    font.lfPitchAndFamily = 2;
    std::strcpy(font.lfFaceName, "Arial");
}

// Copies at most 31 characters and the terminating zero into the record.
void CopyFaceName(LOGFONT& font, LPCSTR face)
{
    // strncpy adds no zero when it stops at 31 characters, so the terminator comes from this
    // clearing. A null face gives an empty name.
    std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
    std::strncpy(font.lfFaceName, face ? face : "", kFaceChars);
}

// Only the low eight bits of a flag reach the archive: 1 stays 1 but 256 would become 0, so flags
// should hold 0 or 1.
BYTE LowByte(BOOL value) { return BYTE(value & 0xFF); }

} // namespace

CText::CText()
{
    DefaultFont(m_font);
    m_dwFlags = 0;
}

CText::CText(const CText& other) : CPageElement(other) { CopyTextFields(other); }

CText::~CText() = default;

void CText::CopyTextFields(const CText& other)
{
    m_nVertAlign = other.GetVerticalAlignment();
    m_nHorzAlign = other.GetHorizontalAlignment();
    m_bBlank = other.m_bBlank;
    m_bAutoFit = other.m_bAutoFit;
    m_font = other.m_font;
    m_nPointSize = other.m_nPointSize;
}

void CText::CopyFrom(const CText& other)
{
    CPageElement::CopyFrom(other);
    CopyTextFields(other);
}

CPageElement* CText::Clone() const { return new CText(*this); }

void CText::Serialize(CArchive& ar)
{
    CPageElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(m_nVertAlign) << LONG(m_nHorzAlign);
        // The zero byte keeps a place in the record that loading reads and drops. Removing it on
        // one side only would shift every field after it.
        ar << LowByte(m_bAutoFit) << BYTE(0) << LowByte(m_bBlank);
        ar << m_font.lfEscapement << m_font.lfOrientation << m_font.lfWeight;
        ar << m_font.lfItalic << m_font.lfPitchAndFamily;
        ar << CString(m_font.lfFaceName);
        ar << m_font.lfHeight << m_font.lfWidth;
        ar << m_font.lfUnderline << m_font.lfStrikeOut << m_font.lfCharSet;
        ar << m_font.lfOutPrecision << m_font.lfClipPrecision << m_font.lfQuality;
        ar << LONG(m_nPointSize);
        return;
    }
    LONG vertical = 0;
    LONG horizontal = 0;
    BYTE autoFit = 0;
    BYTE unused = 0;
    BYTE blank = 0;
    // vertical and unused are read only to keep the stream in step.
    ar >> vertical >> horizontal >> autoFit >> unused >> blank;
    ar >> m_font.lfEscapement >> m_font.lfOrientation >> m_font.lfWeight;
    ar >> m_font.lfItalic >> m_font.lfPitchAndFamily;
    CString face;
    ar >> face;
    CopyFaceName(m_font, face);
    ar >> m_font.lfHeight >> m_font.lfWidth;
    ar >> m_font.lfUnderline >> m_font.lfStrikeOut >> m_font.lfCharSet;
    ar >> m_font.lfOutPrecision >> m_font.lfClipPrecision >> m_font.lfQuality;
    LONG pointSize = 0;
    ar >> pointSize;
    // No text is ever set in a size the drawing cannot build a font of: not
    // its point size, nor its font height, which a thumbnail draws in as it
    // stands.
    if (pointSize < 0 || pointSize > kLargestPointSize || m_font.lfHeight < -kLargestPointSize ||
        m_font.lfHeight > kLargestPointSize)
        AfxThrowArchiveException(CArchiveException::generic);
    // Set only after the range check, so a rejected record leaves the old point size, although the
    // font fields have been overwritten by then.
    m_nPointSize = pointSize;
    m_nHorzAlign = horizontal;
    m_bAutoFit = autoFit;
    m_bBlank = blank;
    // Every loaded text starts top-aligned, whatever the file held.
    m_nVertAlign = TEXT_VALIGN_TOP;
    (void)vertical;
}

void CText::SetText(const CString& text)
{
    m_field.m_strText = text;
    // Kept in step with the text here, so text changed by another way must have its blank flag
    // worked out again.
    m_bBlank = IsBlank(m_field.m_strText);
}

BOOL CText::IsBlank(const CString& text)
{
    // Only the space character counts as blank: an empty string or two spaces answer TRUE, a lone
    // tab or line break FALSE.
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != ' ')
            return FALSE;
    }
    return TRUE;
}

void CText::CopyFormat(const CPageElement& other)
{
    const CText* source = dynamic_cast<const CText*>(&other);
    if (!source)
        return;
    // Of the fill only the start colour is taken, not its kind or bands. The text itself and its
    // blank flag stay, and a source that is not a text changes nothing.
    m_fillShading.m_clrStart = source->m_fillShading.m_clrStart;
    m_nVertAlign = source->GetVerticalAlignment();
    m_nHorzAlign = source->GetHorizontalAlignment();
    m_bAutoFit = source->m_bAutoFit;
    m_font = source->m_font;
    m_nPointSize = source->m_nPointSize;
}

void CText::SetAlignment(int vertical, int horizontal)
{
    m_nVertAlign = vertical;
    m_nHorzAlign = horizontal;
}

CPageElement* CText::Activate(CPageView* view, BOOL edit)
{
    if (!edit)
        return this;
    // With edit set the answer is null whether or not there is a view to open the editor.
    if (view)
        view->EditElementContent(this);
    return nullptr;
}

void CText::SetFaceName(const CString& face) { CopyFaceName(m_font, face); }

CString CText::GetFaceName() const { return CString(m_font.lfFaceName); }

void CText::SetFontHeight(int points)
{
    // Both sizes are set together because they serve different users: measuring works from the
    // point size, while a thumbnail draws in the font height.
    m_font.lfHeight = points;
    m_nPointSize = points;
}

double CText::GetAlignmentShift(int horizontalAlignment, const CDoubleRect& oldFrame, const CDoubleRect& newFrame)
{
    if (horizontalAlignment == TEXT_HALIGN_LEFT)
        return 0.0;
    // Growing from 2 to 3 inches gives 0 for left, 1 for right and 0.5 for any other alignment. A
    // shrinking text gives a negative shift.
    double growth = (newFrame.right - newFrame.left) - (oldFrame.right - oldFrame.left);
    if (horizontalAlignment == TEXT_HALIGN_RIGHT)
        return growth;
    return growth / 2.0;
}

BOOL CText::IsWideAddress() const
{
    if (GetFieldKey() != "Address")
        return FALSE;
    // The setting counts tenths of an inch, so the default 35 makes an address wide only above 3.5
    // inches. GetContentRect leaves such a frame as it is.
    return m_frame.right - m_frame.left > int(GetProfileInt("Debug", "AddressWidth", 35)) * 0.1;
}

CPageElement* CText::OwningProjectElement()
{
    // The climb starts at the text itself, so one without a parent is its own root. Unless the
    // root is a project, the view's current page element stands in, and that may be null.
    CPageElement* root = this;
    while (root->GetParent())
        root = root->GetParent();
    if (root->IsProjectRoot())
        return root;
    return ViewGetCurrentPageElement();
}

void CText::GetContentRect(CDoubleRect& out, BOOL force)
{
    // Set before any test, so each early return hands back the present frame and the fitting then
    // shifts nothing.
    out = GetFrameRect();
    if (!force && m_bAutoFit)
        return;
    CPageElement* project = OwningProjectElement();
    if (!project || IsBlank(GetText()))
        return;
    // Measuring needs the view's resolutions; before the view exists (a
    // project built without one) the text keeps its frame.
    if (!GetPageView())
        return;
    // This changes the view itself, and the zoom of 1 stays after the measuring.
    if (ViewGetZoomFactor() == 0.0)
        g_pPageView->SetZoomFactor(1.0);
    if (IsWideAddress())
        return;
    // A lasting side effect: a text that gets as far as being measured becomes top-aligned.
    m_nVertAlign = TEXT_VALIGN_TOP;

    // The text is measured as it stands at 100 %, in whole pixels of the
    // rendering resolution: the frame a text is given is the same whatever
    // the zoom it is fitted at (a small preview's font of a few pixels would
    // give it a frame too narrow or too wide).
    CDoublePoint scale = GetContentScale();
    const double resolution = ViewGetPixelsPerInch().cy;
    CFont font;
    // A negative height asks GDI for the character height rather than the cell height. At 96
    // pixels per inch and scale 1, 12 points give 12 * 96 / 72 = 16, passed as -16. The lower
    // bound keeps the negation from overflowing on the smallest int.
    font.CreateFont(-std::max(RoundToInt(m_nPointSize * resolution / 72.0 * scale.y), -INT_MAX), m_font.lfWidth, 0, 0,
                    m_font.lfWeight, m_font.lfItalic, m_font.lfUnderline, m_font.lfStrikeOut, m_font.lfCharSet,
                    m_font.lfOutPrecision, m_font.lfClipPrecision, m_font.lfQuality, m_font.lfPitchAndFamily,
                    m_font.lfFaceName);

    CDoubleRect page = project->GetPageRect();
    // The page is scaled like the font, so lines break where they would at scale 1. At scale 2 and
    // 96 pixels per inch, a page 4 inches wide gives a box of 768 pixels, and a measured width of
    // 300 is halved to 150 further down.
    double left = ConvertUnits(kUnitInches, kUnitRenderPixels, page.left * scale.x);
    double right = ConvertUnits(kUnitInches, kUnitRenderPixels, page.right * scale.x);
    double top = ConvertUnits(kUnitInches, kUnitRenderPixels, page.top * scale.y);
    double bottom = ConvertUnits(kUnitInches, kUnitRenderPixels, page.bottom * scale.y);
    CRect box(0, 0, TruncateToInt(right - left), TruncateToInt(bottom - top));

    // A screen-compatible memory context stands for the view window's client
    // area: the font is already sized in view pixels, so the device adds
    // nothing to the measure.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* previous = dc.SelectObject(&font);
    // DT_CALCRECT paints nothing and rewrites box to the size of the wrapped text. DT_NOPREFIX
    // makes an ampersand count as a character instead of an underline mark.
    dc.DrawText(GetText(), &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // The old font goes back in so that the measuring font is no longer selected when it is
    // destroyed.
    dc.SelectObject(previous);

    double measuredLeft = box.left;
    double measuredTop = box.top;
    double measuredRight = measuredLeft + (box.right - box.left) / scale.x;
    double measuredBottom = measuredTop + (box.bottom - box.top) / scale.y;
    out = CDoubleRect(ConvertUnits(kUnitRenderPixels, kUnitInches, measuredLeft),
                      ConvertUnits(kUnitRenderPixels, kUnitInches, measuredTop),
                      ConvertUnits(kUnitRenderPixels, kUnitInches, measuredRight),
                      ConvertUnits(kUnitRenderPixels, kUnitInches, measuredBottom));
}

void CText::AdjustToContent(BOOL force)
{
    // Read before the frame changes and written back after it. A right-aligned text at x 5 that
    // grows from 2 to 3 inches moves to x 4, so its right edge stays at 7.
    CDoublePoint position = GetPosition();
    CDoubleRect content;
    GetContentRect(content, force);
    CDoubleRect frame = GetFrameRect();
    double shift = GetAlignmentShift(m_nHorzAlign, frame, content);
    CPageElement::SetFrameRect(content);
    SetPosition(CDoublePoint(position.x - shift, position.y));
}

CString CText::TrimLine(const CString& line) { return CTextLayout::TrimLine(line); }

int CText::CountOccurrences(const CString& text, char ch) { return CTextLayout::CountOccurrences(text, ch); }
