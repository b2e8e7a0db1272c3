#pragma once
// The picture button of the dialogs and bars: a bitmap button that draws a
// named picture (or its state bitmaps) centred on the button face inside a
// raised or sunken 3-D frame, with a small caption under it. Each paint is
// composed in a memory bitmap and copied once, so pressing does not flicker.

#include "CBitmapButton.h"
#include "GdiTypes.h"

class CCaptionButton : public CBitmapButton {
public:
    CCaptionButton() = default;

    // Stores both and resets the caption font to "MS Sans Serif" of height 10.
    void SetCaption(CString caption, CString picture);
    void SetSize(int cx, int cy) { m_sizeContent = CSize(cx, cy); }
    // The window keeps its bitmap's size; the content is 3 pixels larger on
    // every side. The arguments change nothing.
    virtual void SizeToContent(CWnd* pParent, int, int);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // The rectangle of the content size where the picture goes, for an item
    // rectangle: centred on the face, or above the caption when there is one.
    [[nodiscard]] CRect PictureRect(const CRect& item) const;
    // Where the picture shows: the visible part of a named picture drawn at
    // its natural size from the picture rectangle's corner, or that whole
    // rectangle for the state bitmaps.
    [[nodiscard]] CRect DrawnPictureRect(const CRect& item) const;
    // Where the caption's text lies, in the caption font (empty: no caption).
    [[nodiscard]] CRect CaptionRect(const CRect& item) const;

    LOGFONT m_lfCaption;
    CString m_strCaption;
    // Owners set it to show the chosen one of several buttons pressed.
    int m_bHeldDown = 0;
    CSize m_sizeContent;
    CString m_strPicture;

private:
    [[nodiscard]] CRect PictureInk() const;
};
