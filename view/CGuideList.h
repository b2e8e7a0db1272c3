#pragma once
// The view's guides: horizontal guides by y and vertical guides by x, each in
// 1/10000 inch from the page's top-left corner, and the guide being dragged.

#include "CDWordArray.h"
#include "WinTypes.h"

class CGuideList {
public:
    CGuideList();

    [[nodiscard]] int GetCount(BOOL bHorizontal) const;
    // The position in inches.
    [[nodiscard]] double GetGuide(BOOL bHorizontal, int nIndex) const;
    void AddGuide(BOOL bHorizontal, double dInches);
    // A guide of the dragged guide's orientation at a position in page
    // pixels at the current zoom.
    void AddGuideAtPixel(int nPixels);
    void RemoveGuide(BOOL bHorizontal, int nIndex);
    void RemoveAll();

    LONG m_bVisible = 1;
    LONG m_nDragPos = -1;     // page pixels; -1 while no guide is dragged
    LONG m_nHorizontal = 0;
    LONG m_nVertical = 0;
    CDWordArray m_arHorizontal;
    CDWordArray m_arVertical;
    LONG m_bDragHorizontal = 0;
};
