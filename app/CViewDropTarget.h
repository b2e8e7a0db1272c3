#pragma once
// What the side panel's thumbnail lists hand to the editing view: a picture
// dropped on it lands on the page under the pointer, a background goes to
// the view's paper styles. Both are remembered for the caller to see.

#include "CArtListBox.h"

class CViewDropTarget : public CArtDropTarget {
public:
    void SetPaperStyle(int n) override;
    void DropClipart(const CFilename& file, CPoint screenPoint) override;
    int GetLoadedPaperStyleCount() override;
    void FocusView() override;

    CFilename m_fnLastDrop;
    CPoint m_ptLastDrop;
    int m_nLastPaper = -1;
    int m_nDrops = 0;
};

// The one drop target, registered in g_pArtDropTarget by the frame.
CViewDropTarget& ViewDropTarget();
