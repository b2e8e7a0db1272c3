#pragma once
// The card rack: one tab per occasion of a card library, the designs of the
// active occasion as thumbnails or one at a time with their verses, and a
// column of the rack's own controls (library, tone, thumbnail switch, the
// developer delete) with a scroll bar and a design counter below. The
// designs live in the editing view's template array, which the active page
// loads; Select hands back a clone of the chosen one and the array is left
// empty whatever the ending.

#include "CCaptionButton.h"
#include "CControls.h"
#include "CFont.h"
#include "CPropertySheet.h"
#include "CThumbButton.h"

#include <vector>

class CProject;
class QWidget;
class CCardRackSheet;

// The rack's results besides OK (a design chosen) and Cancel: its window
// could not be made, or no library holds any occasion.
constexpr int kCardRackNoWindow = IDABORT;
constexpr int kCardRackNoDesigns = 4;

// A verse box that the mouse cannot click into: its presses and double
// clicks go nowhere, so it never takes the caret, a selection or the keys.
class CReadOnlyEdit : public CEdit {
public:
    void OnLButtonDown(UINT, CPoint) override {}
    void OnLButtonDblClk(UINT, CPoint) override {}
    void OnRButtonDown(UINT, CPoint) override {}

protected:
    void OnAttached() override;
};

class COccastionPage : public CPropertyPage {
public:
    COccastionPage();
    COccastionPage(const CString& strCaption, const CString& strFolder);

    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void SetTone(const CString& strTone);
    void UpdateThumbMode();
    void ScrollThumbnails(int nStep);
    void Highlight(int nPlace);
    void OnPlaceClicked(UINT nID);
    void OnPlaceDoubleClicked(UINT nID);
    void LayoutPlaces();
    void ClearButtons();
    void HideSingleDesign();
    [[nodiscard]] int DesignCount() const;
    [[nodiscard]] CString DatabasePath() const;
    [[nodiscard]] static BOOL ThumbMode();
    // The place of a control id, or -1.
    [[nodiscard]] static int PlaceOf(UINT nID);

    CString m_strFolder;
    int m_nFold = 0;
    int m_bEightPlaces = 1;
    int m_nFirstShown = 0;
    int m_nSelected = 0;
    double m_dThumbZoom = 1.0;
    CString m_strFront;
    CString m_strInside;
    CThumbButton m_places[8];
    CThumbButton m_btnFront;
    CThumbButton m_btnArea;
    CReadOnlyEdit m_edFront;
    CReadOnlyEdit m_edInside;

private:
    [[nodiscard]] CCardRackSheet* Rack() const;
    void SetZoomFrom(CThumbButton& button, BOOL bBothWays);
};

class CCardRackSheet : public CPropertySheet {
public:
    CCardRackSheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);
    ~CCardRackSheet() override;

    // Adds one page per occasion of the "SKU" library (or, when it has none,
    // of the first library that has some); the page count.
    int AddOccasionPages();
    int DoModal() override;
    BOOL OnInitDialog() override;

    void FillLibraryBox();
    // From that name.txt; an empty path means the active page's.
    void FillToneList(const CString& strNamePath);
    void SetScrollRange(int nPosition);
    void SetScrollFromPage();
    void ShowCounter(int nDesign);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnLibraryChange();
    void OnToneChange();
    void OnThumbSwitch();
    void OnSelect();
    void OnGoBack();
    void OnDelete();
    void OnPrevious();
    void OnNext();
    void OnDestroy() override;
    [[nodiscard]] COccastionPage* ActiveOccasion() const;
    [[nodiscard]] int ScrollMaximum() const;

    int m_nFold = 0;
    CProject* m_pChosen = nullptr;
    double m_dPerScreen = 8.0;
    int m_nScrollMax = 0;
    int m_nScrollPos = 0;
    int m_nPageCount = 0;
    int m_bThumbMode = 1;
    CCaptionButton m_btnNext;
    CCaptionButton m_btnPrev;
    CCaptionButton m_btnGoBack;
    CButton m_chkThumbs;
    CComboBox m_cboLibrary;
    CComboBox m_cboTone;
    CButton m_btnDelete;
    CStatic m_stCounter;
    CStatic m_stTone;
    CStatic m_stLibrary;
    CScrollBar m_sbDesigns;
    // The sheet's font at weight 300, which every extra control takes, and
    // its text height.
    CFont m_fontLight;
    int m_nTextHeight = 0;

private:
    void RunMessageLoop(QWidget* ownerWidget);
    int AddPagesOf(const CString& strLibraryFolder);
    void CreateExtraControls();
    void LayoutRack();
    void DeletePages();
    void DestroyRack();
    std::vector<COccastionPage*> m_owned;
    bool m_bControls = false;
    // The library box's item of the library whose occasions are shown.
    int m_nShownLibrary = 0;
};

// A larger picture of one design's front with its two verses.
class CCardPreviewDlg : public CDialog {
public:
    explicit CCardPreviewDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSwitch();
    void OnOpenPicture();
    void OnClosedPicture() {}

    int m_bClosedShown = 1;
    int m_nDesign = 0;
    // The zoom that fits the closed card's picture, stored at opening.
    double m_dClosedZoom = 0.0;
    int m_nFold = 0;
    CButton m_btnSwitch;
    CThumbButton m_btnOpen;
    CThumbButton m_btnClosed;
    CString m_strFront;
    CString m_strInside;

private:
    // Gives the view the zoom for the picture now shown.
    void StoreZoom();
};

// A design's inside page (its page 1; a design of one page, that page).
CProject* InsidePage(CProject* pDesign);
// The text of the element bound to the key, searching from the bottom;
// FALSE when there is none.
BOOL FindFieldText(CProject* pPage, const char* key, CString& text);
