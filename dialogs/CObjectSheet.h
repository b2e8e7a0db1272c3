#pragma once
// The element property sheet ("Text Effects") and the base of its pages.
// The sheet edits a clone of the first selected element: every page is built
// on that clone and writes each change into it at once; the view copies the
// edited attributes back on OK.

#include "CColorPicker.h"
#include "CElementButton.h"
#include "CPropertySheet.h"

class CPageElement;

class CObjectSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CObjectSheet)
public:
    CObjectSheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

    // Hides Apply, moves Cancel into its place and OK into Cancel's, then
    // activates every later page once so that each has read the clone.
    BOOL OnInitDialog() override;
};

// The page base: the preview of the edited element (1027) in its group box
// (1018), and a colour button that the Shadow and Background pages bind.
class CEditPage : public CPropertyPage {
    DECLARE_DYNCREATE(CEditPage)
public:
    CEditPage();
    CEditPage(UINT nIDTemplate, UINT nIDCaption);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The element the page edits (the preview's).
    [[nodiscard]] CPageElement* GetEditedElement() const { return m_preview.m_pElement; }
    // Repaints the preview at once.
    void RepaintPreview(BOOL bErase);
    // Repaints the whole page at once (a colour button changed too).
    void RepaintPage(BOOL bErase);

    CColorButton m_colorButton;
    CElementButton m_preview;
    CButton m_previewFrame;
};
