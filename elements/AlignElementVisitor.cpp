/*
 * Aligns one visited element per call, to a coordinate or to the rectangle of a reference element.
 */
#include "AlignElementVisitor.h"

namespace {

constexpr int kFitToContents = 10;

} // namespace

CDoubleRect GetAlignReferenceRect(CPageElement* reference)
{
    if (reference->AsProject())
        return reference->GetPageRect();
    CDoubleRect rect = reference->GetFrameRect();
    // A frame from 5 to 105 at position 20 becomes 25 to 125.
    rect.OffsetRect(reference->GetPosition());
    return rect;
}

BOOL AlignElementVisitor(CPageElement* element, void* data)
{
    const auto* record = static_cast<const CAlignRecord*>(data);
    if (!record->reference) {
        const double p = record->position;
        element->AlignToRect(record->mode, CDoubleRect(p, p, p, p));
        return 1;
    }
    if (element == record->reference && record->mode != kFitToContents)
        return 1;
    element->AlignToRect(record->mode, GetAlignReferenceRect(record->reference));
    return 1;
}
