#include "CBusinessCardPrintPrj.h"

#include "CBusinessCardProject.h"
#include "CPrintParams.h"

IMPLEMENT_DYNAMIC(CBusinessCardPrintPrj, CProject)

namespace {

// The paper's insets become a move of each copy: the copies print without
// them.
BOOL MoveInsetsIntoPosition(CPageElement* element, void*)
{
    if (!element->IsKindOf(RUNTIME_CLASS(CBusinessCardProject)))
        return TRUE;
    const CDoubleRect insets = element->GetInsets();
    element->Offset(CDoublePoint(insets.left, insets.top));
    element->SetInsets(CDoubleRect(0, 0, 0, 0));
    element->AdjustToContent(FALSE);
    // Its own elements are not visited.
    return FALSE;
}

} // namespace

CBusinessCardPrintPrj::CBusinessCardPrintPrj() = default;

CBusinessCardPrintPrj::CBusinessCardPrintPrj(const CBusinessCardPrintPrj& other) : CProject(other) {}

// The copies are made from a working copy at scale (1, 1) and position
// (0, 0), so printing never changes the document's card.
CBusinessCardPrintPrj::CBusinessCardPrintPrj(CBusinessCardProject* card, CPrintParams* params)
{
    SetScale(card->GetScale());
    CBusinessCardProject model(*card);
    model.SetScale(CDoublePoint(1.0, 1.0));
    model.SetPosition(CDoublePoint(0.0, 0.0));

    const CDoubleRect sheet = GetFrameRect();
    const CDoubleRect cardFrame = card->GetFrameRect();
    const double w = cardFrame.Width();
    const double h = cardFrame.Height();
    const int columns = params->m_nCols;
    const int rows = params->m_nRows;
    const double dx = params->m_dSpacingX;
    const double dy = params->m_dSpacingY;
    const double left = (sheet.Width() - (columns - 1) * dx - columns * w) / 2.0;
    const double top = (sheet.Height() - (rows - 1) * dy - rows * h) / 2.0;

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* copy = new CBusinessCardProject(model);
            copy->SetPosition(CDoublePoint(left + c * (w + dx), top + r * (h + dy)));
            // The paper's art is not printed.
            copy->SetBackgroundPicture(nullptr);
            AddElement(copy);
        }
    }
    SetInsets(CDoubleRect(0, 0, 0, 0));
    ForEachElement(&MoveInsetsIntoPosition, nullptr);
}

CBusinessCardPrintPrj::~CBusinessCardPrintPrj() = default;

CPageElement* CBusinessCardPrintPrj::Clone() const { return new CBusinessCardPrintPrj(*this); }

CString CBusinessCardPrintPrj::GetTypeName() const { return "Business Card Printing"; }
