#pragma once
// A button that shows one page element fitted into it inside a raised 3-D
// frame, or a white box while it has none. The owner sets and clears the
// element; the button never deletes it and never draws it itself: each paint
// draws a clone. It takes no part in input: presses and double clicks are
// swallowed, so it never looks pressed and never sends a click.

#include "CControls.h"

class CPageElement;

class CElementButton : public CButton {
public:
    CElementButton() = default;
    void SetElement(CPageElement* pElement) { m_pElement = pElement; }
    [[nodiscard]] CPageElement* GetElement() const { return m_pElement; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;

    CPageElement* m_pElement = nullptr;
};
