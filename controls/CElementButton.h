#pragma once
// A button that shows one page element fitted into it inside a raised 3-D
// frame, or a white box while it has none. The owner sets and clears the
// element; the button never deletes it.

#include "CControls.h"

class CPageElement;

class CElementButton : public CButton {
public:
    CElementButton() = default;
    void SetElement(CPageElement* pElement) { m_pElement = pElement; }
    [[nodiscard]] CPageElement* GetElement() const { return m_pElement; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    CPageElement* m_pElement = nullptr;
};
