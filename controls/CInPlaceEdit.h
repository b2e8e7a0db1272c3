#pragma once
// The multi-line edit box laid over a text element so that the user types
// the element's text where it stands. Hiding the editor gives the element
// the typed text (Escape first puts the old text back). The editor reaches
// the view only through CPageView.

#include "CControls.h"
#include "CFont.h"
#include "CString.h"

#include <functional>

class CPageElement;

class CInPlaceEdit : public CEdit {
public:
    CInPlaceEdit() = default;
    ~CInPlaceEdit() override;

    // Creates the hidden child window (control 101) with the element's text,
    // attaches the element, shows the editor and gives it the keyboard.
    BOOL Open(CPageElement* pElement, CWnd* pParent);
    [[nodiscard]] CPageElement* GetElement() const { return m_pElement; }
    // The element's field limit (-1: none) applied to the live text.
    [[nodiscard]] int GetMaxLength() const;
    // Pastes the system clipboard's text, cut to what the limit leaves.
    void PasteLimited();
    // What pressing Enter reports (the view marks the card modified).
    std::function<void()> m_onEnter;

    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;

    CString m_strSaved;
    CFont m_font;

private:
    void SetupFont();
    void PlaceOverElement();
    void ApplyText();
    CPageElement* m_pElement = nullptr; // not owned
};
