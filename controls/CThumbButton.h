#pragma once
// A button that shows a whole project, or one page of one, scaled into it:
// the design places of the card rack, the card preview's pictures. It draws
// through the editing view's zoom and rendering resolution, borrowing the
// zoom for one drawing, into an off-screen bitmap copied in one blit. The
// owner keeps the project alive while the button may draw it.

#include "CControls.h"

class CProject;

class CThumbButton : public CButton {
public:
    CThumbButton() = default;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    CProject* m_pProject = nullptr; // not owned; none shows an empty box
    int m_bHighlight = 0;           // the thick blue frame of the owner's choice
    int m_bExactText = 0;           // text keeps its exact drawing
    int m_bUseStamp = 1;            // background pictures draw their stamps
};
