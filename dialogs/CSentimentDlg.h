#pragma once
// "Select Sentiment": an occasion's verses stepped through with a scroll
// bar, the front and inside lines of the one shown in two text boxes, and a
// preview of the card's front with the front verse in it. "&Select" ends
// with OK; the caller reads the two texts.
//
// The verses are the lines of each occasion's phrase.txt, two a verse
// (front, then inside), up to the first empty line; a "/" in a line is a
// line break.

#include "CCaptionButton.h"
#include "CControls.h"
#include "CDialog.h"
#include "CString.h"
#include "CThumbButton.h"

#include <vector>

class CProject;

class CSentimentDlg : public CDialog {
public:
    enum : UINT {
        IDD = 343,
        IDC_OCCASION = 1004,
        IDC_VERSES = 1186,
        IDC_FRONT = 1037,
        IDC_INSIDE = 1205,
        IDC_PREVIEW = 1018,
        IDC_PREV_VERSE = 1206,
        IDC_NEXT_VERSE = 1207,
        IDC_COUNTER = 1208,
        IDC_HELP_BUTTON = 1155,
    };

    // The preview page is the caller's copy of the card's front; it must
    // live as long as the dialog, which changes only its verse texts.
    explicit CSentimentDlg(CProject* pPreviewPage, CWnd* pParent = nullptr);

    CScrollBar m_scroll;
    CStatic m_counter;
    CCaptionButton m_btnNext;
    CCaptionButton m_btnPrev;
    CThumbButton m_preview;
    CComboBox m_occasions;
    CString m_strFront;
    CString m_strInside;
    CString m_strCounter;
    int m_nScrollPos = 0;
    double m_dPreviewZoom = 1.0;
    double m_dSavedZoom = 1.0;
    int m_nVerse = 0;
    int m_nVerses = 0;
    CString m_strFolder;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnClose() override;

    // Lists the occasions of every library of the program's template folder.
    void FillOccasions();
    void AddLibraryOccasions(const CString& library);
    void OnSelchangeOccasion();
    void CountVerses();
    void LoadVerse();
    void UpdatePreview();
    void UpdateCounter();
    void OnPrevVerse();
    void OnNextVerse();

    // The occasion folders, by the item data of the occasion list.
    std::vector<CString> m_folders;

private:
    // Takes the folder of the occasion list's item, none when it names none.
    void TakeFolder(int nItem);
    CProject* m_pPreviewPage;
};

// The verse file's lines as the dialog reads them: up to the first empty
// line, each "/" turned into a line break. Missing: no lines, and *pOpened
// (when given) says whether the file could be opened at all.
[[nodiscard]] std::vector<CString> ReadVerseLines(const CString& folder, int maxLines = -1, bool* pOpened = nullptr);
