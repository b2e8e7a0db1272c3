/*
 * Drives the text field functions through one reused request, which each call refills with its own
 * key or label before passing it on with the page. Only the group is meant to last between calls,
 * so labels can collect in it until it is added to the page.
 */
#include "LetterheadConversion.h"

#include "AlignElementVisitor.h"
#include "CGroup.h"
#include "CPaperStyle1.h"
#include "CProject.h"

namespace {

// AlignToRect: centred both ways.
constexpr int kCentreBothWays = 7;

} // namespace

CDoubleRect CLetterheadConversion::PlaceField(const char* key, double x, double y, int alignment, int points)
{
    m_request.SetPlacement(key, CDoublePoint(x, y), alignment, points);
    return PlaceTextField(m_pPage, m_request);
}

void CLetterheadConversion::DeleteField(const char* key)
{
    m_request.SetKey(key);
    DeleteTextField(m_pPage, m_request);
}

BOOL CLetterheadConversion::IsFieldEmpty(const char* key)
{
    m_request.SetKey(key);
    return IsTextFieldEmpty(m_pPage, m_request);
}

CDoubleRect CLetterheadConversion::AddLabel(const char* text, double x, double y, int alignment, int points,
                                            double underline)
{
    m_request.SetField(CString(), CString(), text, CDoublePoint(x, y), alignment, underline, points);
    return CreateTextField(m_pPage, m_request);
}

void CLetterheadConversion::BeginGroup()
{
    // Closes a group still open, so its labels reach the page before the pointer is replaced.
    EndGroup();
    m_request.group = new CGroup;
}

void CLetterheadConversion::EndGroup()
{
    if (!m_request.group)
        return;
    m_pPage->AddElement(m_request.group);
    // The page has the group now; clearing the pointer keeps later labels out of it and makes a
    // second EndGroup harmless.
    m_request.group = nullptr;
}

void FitToOwnPaper(CProject* copy)
{
    const CPaperStyle1& style = copy->GetEffectivePaperStyle();
    if (CPageElement* picture = copy->GetBackgroundPicture())
        picture->SetFrameRect(style.m_rcPage);
    // The frame is set before the alignment below, which uses the copy as its reference.
    copy->SetFrameRect(style.m_rcPage);
    copy->SetInsets(style.m_rcMargins);

    CAlignRecord record;
    record.reference = copy;
    record.mode = kCentreBothWays;
    copy->ForEachElement(&AlignElementVisitor, &record);
}
