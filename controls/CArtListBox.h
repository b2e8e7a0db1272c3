#pragma once
// The owner-drawn list of picture thumbnails in the side panel: clip-art files
// of a folder, or the paper styles that fit the current project. An item
// dragged out of the list and released elsewhere is handed to the editing
// view: a picture is dropped at the release point, a paper style applied as
// the page's background.

#include "CControls.h"
#include "CFilename.h"

// What the list hands to the editing view. The view sits on a higher floor,
// so it registers itself here when it is created.
class CArtDropTarget {
public:
    virtual ~CArtDropTarget() = default;
    // Applies the n-th loaded paper style of the current kind to the page.
    virtual void SetPaperStyle(int n) = 0;
    // Inserts the picture at a point in screen coordinates.
    virtual void DropClipart(const CFilename& file, CPoint screenPoint) = 0;
    // How many paper styles the view holds loaded.
    [[nodiscard]] virtual int GetLoadedPaperStyleCount() = 0;
    // Gives the keyboard focus to the editing view.
    virtual void FocusView() = 0;
};

extern CArtDropTarget* g_pArtDropTarget;

// Item paints of this class since the last press in any thumbnail list.
extern int g_nArtDragCount;

class CArtListBox : public CListBox {
public:
    CArtListBox() = default;

    void SetStyle(int bPaperMode, int bFrameMode);
    // The files of folder + "\*." + pattern; answers how many were added.
    int FillFromFolder(const CString& folder, LPCSTR pattern);
    // The loaded paper styles of the kind; answers how many the view holds.
    int FillFromPapers(int nCategory, int nPageIndex);
    [[nodiscard]] CFilename GetItemFile(int nIndex) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    [[nodiscard]] int CompareItem(const void*) const { return 0; }

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

    CString m_strFolder;
    int m_bPaperMode = 1;
    int m_bFrameMode = 0;

protected:
    void OnAttached() override;

private:
    int AddItem(const CString& text);
    [[nodiscard]] bool IsOutside(CPoint point) const;
};
