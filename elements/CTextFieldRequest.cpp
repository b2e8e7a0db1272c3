/*
 * Finds, moves, creates and deletes the texts that a request describes, identifying existing ones
 * by exact field key. PlaceTextField stores the found element in the request and hands over to
 * PositionTextField, while CreateTextField builds a new label and optional line without searching
 * for an existing field of that key. Both paths set an element's size first and align it to the
 * anchor afterwards, then return the occupied rectangle with the element's position added.
 */
#include "CTextFieldRequest.h"

#include "CContainer.h"
#include "CGroup.h"
#include "CPolygon.h"
#include "CText.h"

namespace {

// Alignment modes of CPageElement::AlignToRect.
constexpr int kAlignRightEdges = 3;
constexpr int kAlignHorizontalCentres = 9;

// New labels start in a frame this large and then fit it to their text.
constexpr double kNewTextSize = 3.0;
// The write-in line rises this far from the text's bottom edge.
constexpr double kLineRise = 0.1;

// The search callback receives its argument as a non-const void pointer, so the key is copied into
// a local that lives until the search returns. An empty key matches an element whose own field key
// is empty.
CPageElement* FindField(CContainer* container, const CString& key)
{
    CString wanted = key;
    return container->FindElement(&FindByFieldKey, &wanted, TRUE);
}

// With no width, the rectangle has its left edge, right edge and centre all at the point, so one
// rectangle serves both alignment modes.
CDoubleRect PointRect(const CDoublePoint& p)
{
    return CDoubleRect(p.x, p.y, p.x, p.y);
}

CDoubleRect RectInParent(const CPageElement& element)
{
    CDoubleRect rect = element.GetFrameRect();
    rect.OffsetRect(element.GetPosition());
    return rect;
}

// Right-aligned text ends at the anchor, centred text is centred on it; the
// top edge stays where it is.
void AlignToAnchor(CPageElement* element, int horzAlign, const CDoublePoint& anchor)
{
    if (horzAlign == TEXT_HALIGN_RIGHT)
        element->AlignToRect(kAlignRightEdges, PointRect(anchor));
    else if (horzAlign == TEXT_HALIGN_CENTER)
        element->AlignToRect(kAlignHorizontalCentres, PointRect(anchor));
}

// The caller owns the result until it adds it to a container. CopyFormat has to come first: it
// also brings the other text's point size and alignments, which the request's values then replace.
CText* NewLabel(CContainer* container, const CTextFieldRequest& request)
{
    auto* text = new CText;
    if (CPageElement* name = FindField(container, "YourName"))
        text->CopyFormat(*name);
    if (!request.key.IsEmpty())
        text->SetField(request.section, request.key, CString(), -1);
    text->SetText(request.text);
    text->SetFontHeight(request.fontHeight);
    text->SetAlignment(TEXT_VALIGN_TOP, request.horzAlign);
    text->SetFrameRect(CDoubleRect(0.0, 0.0, kNewTextSize, kNewTextSize));
    text->SetPosition(request.anchor);
    return text;
}

} // namespace

CTextFieldRequest& CTextFieldRequest::SetPlacement(const CString& fieldKey, CDoublePoint at, int alignment,
                                                   int points)
{
    key = fieldKey;
    anchor = at;
    horzAlign = alignment;
    fontHeight = points;
    return *this;
}

CTextFieldRequest& CTextFieldRequest::SetField(const CString& fieldSection, const CString& fieldKey,
                                               const CString& label, CDoublePoint at, int alignment,
                                               double lineLength, int points)
{
    section = fieldSection;
    key = fieldKey;
    text = label;
    anchor = at;
    horzAlign = alignment;
    underline = lineLength;
    fontHeight = points;
    return *this;
}

// The pointer must refer to a CString, since the cast is unchecked.
BOOL FindByFieldKey(CPageElement* element, void* key)
{
    return element->GetFieldKey() == *static_cast<const CString*>(key);
}

void DeleteTextField(CContainer* container, const CTextFieldRequest& request)
{
    CPageElement* element = FindField(container, request.key);
    if (!element || !element->GetParent())
        return;
    // Detached before deletion, so that the parent does not keep a pointer to a destroyed element.
    element->GetParent()->RemoveElement(element);
    delete element;
}

BOOL IsTextFieldEmpty(CContainer* container, const CTextFieldRequest& request)
{
    CPageElement* element = FindField(container, request.key);
    return !element || element->GetText().IsEmpty();
}

CDoubleRect PlaceTextField(CContainer* container, CTextFieldRequest& request)
{
    request.element = FindField(container, request.key);
    return PositionTextField(container, request);
}

CDoubleRect PositionTextField(CContainer*, const CTextFieldRequest& request)
{
    CPageElement* element = request.element;
    if (!element)
        return PointRect(request.anchor);
    if (auto* text = dynamic_cast<CText*>(element))
        text->SetFontHeight(request.fontHeight);
    element->SetAlignment(TEXT_VALIGN_TOP, request.horzAlign);
    const CDoubleRect frame = element->GetFrameRect();
    const CDoublePoint& a = request.anchor;
    // The size is kept and only the corner moves. With the anchor at x = 4 and a width of 2, the
    // frame first spans 4 to 6; right alignment then brings it to 2 to 4.
    element->SetFrameRect(CDoubleRect(a.x, a.y, a.x + frame.Width(), a.y + frame.Height()));
    AlignToAnchor(element, request.horzAlign, a);
    return RectInParent(*element);
}

CDoubleRect CreateTextField(CContainer* container, const CTextFieldRequest& request)
{
    CDoubleRect occupied = PointRect(request.anchor);
    if (!request.text.IsEmpty()) {
        CText* text = NewLabel(container, request);
        container->AddElement(text);
        // The final width is known only after this fit, so aligning earlier would leave
        // right-aligned or centred text off its anchor.
        text->AdjustToContent(FALSE);
        AlignToAnchor(text, request.horzAlign, request.anchor);
        occupied = RectInParent(*text);
        if (request.group)
            request.group->AddMember(text);
    }
    // Either sign of zero draws no line.
    if (request.underline == 0.0)
        return occupied;
    auto* line = new CLine;
    // For text ending at x = 3 with its bottom at y = 2 and an underline of 1.5, this frame runs
    // from (3, 1.9) to (4.5, 2). Without text it starts at the anchor.
    line->SetFrameRect(CDoubleRect(occupied.right, occupied.bottom - kLineRise, occupied.right + request.underline,
                                   occupied.bottom));
    container->AddElement(line);
    line->AdjustToContent(FALSE);
    if (request.group)
        request.group->AddMember(line);
    occupied.right += request.underline;
    return occupied;
}
