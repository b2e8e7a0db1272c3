#pragma once
// The side panel's two dialog bars: the clip-art gallery of the artwork
// folder and the card backgrounds of one paper supplier. Each has two tab
// buttons that switch between them; the tab of the bar shown looks pressed.

#include "CArtListBox.h"
#include "CCaptionButton.h"
#include "CControlBar.h"

class CClipartBar : public CDialogBar {
public:
    CClipartBar() { m_list.SetStyle(FALSE, FALSE); }
    // The list is filled from the artwork's clip-art folder whenever the bar
    // is shown or hidden.
    void OnShowWindow(BOOL bShow, UINT nStatus) override;

    CArtListBox m_list;
    CCaptionButton m_btnClipart;
    CCaptionButton m_btnCards;
};

class CPaperBar : public CDialogBar {
public:
    CPaperBar();
    // The suppliers' databases of the program folder: only kestova.sty with
    // bOnlyKestova, every other one without.
    void FillSupplierCombo(BOOL bOnlyKestova);
    void LoadSupplier(const CString& file, int nCategory, int nPageIndex);
    void OnSupplierChange();
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnListSelChange();

    int m_nLastSupplier = -1;
    CArtListBox m_list;
    CCaptionButton m_btnClipart;
    CCaptionButton m_btnCards;
};
