/*
 * Sets the element up completely before handing it to the current page, which for a single-page
 * project is the project itself.
 */
#include "DefaultContent.h"

#include "CProject.h"
#include "CText.h"

void AddDefaultText(CProject* project, CText* element, const CString& content, const CDoubleRect& frame,
                    int points)
{
    element->SetText(content);
    element->SetFrameRect(frame);
    if (points != 0)
        element->SetFontHeight(points);
    element->SetAlignment(TEXT_VALIGN_TOP, TEXT_HALIGN_LEFT);
    project->GetCurrentPage()->AddElement(element);
}
