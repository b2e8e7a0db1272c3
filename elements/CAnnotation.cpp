/*
 * Sets the looks of notes and lines in their default constructors and keeps both out of hit tests
 * unless developer mode is on. Clones go through the copy constructors, which leave the looks to
 * the base class, and the records hold nothing beyond those of the base classes.
 */
#include "CAnnotation.h"

#include "GdiTypes.h"
#include "Profile.h"

IMPLEMENT_SERIAL(CAnnotationText, CText, 0)
IMPLEMENT_SERIAL(CAnnotationLine, CLine, 0)

namespace {

constexpr COLORREF kNoteGrey = 0x808080;
constexpr COLORREF kLineGrey = 0xC0C0C0;
constexpr int kNotePoints = 10;

// Read at every hit test, so switching developer mode counts from the next click.
bool IsDeveloperMode() { return GetProfileInt("Debug", "DevOnly", 0) != 0; }

} // namespace

CAnnotationText::CAnnotationText()
{
    SetTextColor(kNoteGrey);
    SetFontHeight(kNotePoints);
    SetItalic(1);
}

CAnnotationText::CAnnotationText(const CAnnotationText& other) : CText(other) {}

CAnnotationText::~CAnnotationText() = default;

void CAnnotationText::Serialize(CArchive& ar) { CText::Serialize(ar); }

CPageElement* CAnnotationText::HitTest(const POINT& pt)
{
    // Null makes a container's HitTest go on to the children beneath, so outside developer mode a
    // note does not block clicks.
    return IsDeveloperMode() ? CPageElement::HitTest(pt) : nullptr;
}

CPageElement* CAnnotationText::Clone() const { return new CAnnotationText(*this); }

CAnnotationLine::CAnnotationLine()
{
    CPenInfo pen;
    pen.m_nStyle = PS_DOT;
    pen.m_clrColor = kLineGrey;
    pen.m_nWidth = 1;
    SetPen(pen);
}

CAnnotationLine::CAnnotationLine(const CAnnotationLine& other) : CLine(other) {}

CAnnotationLine::~CAnnotationLine() = default;

void CAnnotationLine::Serialize(CArchive& ar) { CLine::Serialize(ar); }

// Names CPageElement's version outright, passing over whatever CLine has of its own.
void CAnnotationLine::GetBoundingRect(RECT* out) const { CPageElement::GetBoundingRect(out); }

CPageElement* CAnnotationLine::HitTest(const POINT& pt)
{
    return IsDeveloperMode() ? CPageElement::HitTest(pt) : nullptr;
}

CPageElement* CAnnotationLine::Clone() const { return new CAnnotationLine(*this); }
