#pragma once
// Shared pieces of the element tests: a small concrete element whose content
// is its own frame polygon, and the drawing of an element for its layout.
// Archives over memory files come from GoldenBytes.h.

#include "CContainer.h"
#include "CDrawContext.h"
#include "CPageElement.h"
#include "GoldenBytes.h"

// A leaf element whose content is its device frame filled with the current
// pen and brush. It counts the calls the tests look for.
class CElemTestShape : public CPageElement {
    DECLARE_SERIAL(CElemTestShape)
public:
    CElemTestShape() = default;
    CElemTestShape(const CElemTestShape& other) : CPageElement(other) {}
    explicit CElemTestShape(const CDoubleRect& rect) { SetFrameRect(rect); }

    void Serialize(CArchive& ar) override { CPageElement::Serialize(ar); }
    void DrawContent(CDrawContext& dc) override;
    [[nodiscard]] CPageElement* Clone() const override { return new CElemTestShape(*this); }
    void AdjustToContent(BOOL force) override
    {
        ++adjustCount;
        lastForce = force;
    }

    // Transient counters, not copied.
    int contentCount = 0;
    int adjustCount = 0;
    BOOL lastForce = -1;
};

// Draws the element through a fresh context with nothing painted, so that its
// device frame reflects a page at the given pixels per inch.
void LayOut(CPageElement& element, double pixelsPerInch);
