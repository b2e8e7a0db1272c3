#pragma once
// The dialogs of the new-card wizard: the opening choice, the card type of
// a card built from scratch (which makes the card), the card type before
// the card rack (which only reports a fold) and the fill-in question of a
// ready-made verse.

#include "CCaptionButton.h"
#include "CControls.h"
#include "CDialog.h"

class CGreetingCardProject;

// Results of the opening dialog besides its three choices' ids.
enum : int {
    kNewCardExit = 0,
    kNewCardReadyMade = 1038,
    kNewCardConstruct = 1037,
    kNewCardOpenSaved = 1017,
};

class CNewCardDlg : public CDialog {
public:
    explicit CNewCardDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnReadyMade() { EndDialog(kNewCardReadyMade); }
    void OnConstruct() { EndDialog(kNewCardConstruct); }
    void OnOpenSaved() { EndDialog(kNewCardOpenSaved); }
    // "Close" with a card open, "&Exit" without one.
    void OnExit();
    void OnHelpButton();

    CButton m_btnHelp;
    CCaptionButton m_btnBack;
    CButton m_btnExit;
    CCaptionButton m_btnOpen;
    CCaptionButton m_btnConstruct;
    CCaptionButton m_btnReadyMade;
};

// The fold buttons of the card type dialogs: id, fold, picture, caption.
struct CFoldButtonInfo {
    UINT id;
    int fold;
    const char* picture;
    const char* caption;
};
extern const CFoldButtonInfo kFoldButtons[6];

class CCardTypeBaseDlg : public CDialog {
public:
    explicit CCardTypeBaseDlg(CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    // Sets up the first nButtons fold buttons and the back button.
    void SetUpButtons(int nButtons);
    CCaptionButton* FoldButton(UINT nID);

public:
    CButton m_grpStock;
    CButton m_grpRegular;
    CButton m_btnExit;
    CCaptionButton m_btnBlank;
    CCaptionButton m_btnHalfLand;
    CCaptionButton m_btnHalfPort;
    CCaptionButton m_btnPreprinted;
    CCaptionButton m_btnQuarterPort;
    CCaptionButton m_btnQuarterLand;
    CCaptionButton m_btnBack;
};

// Makes the new card itself; the caller takes it over after OK.
class CCardTypeDlg : public CCardTypeBaseDlg {
public:
    explicit CCardTypeDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnFold(UINT nID);
    void OnExit();

    CGreetingCardProject* m_pCard = nullptr;
};

// Only reports the chosen fold; the pre-printed card is not offered.
class CCardRackTypeDlg : public CCardTypeBaseDlg {
public:
    explicit CCardRackTypeDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnFold(UINT nID);
    void OnNothing() {}
    void OnHelpButton();

    int m_nFold = 0;
};

// One question of a ready-made verse ("How old is the person?") and its
// answer.
class CFillInBlankDlg : public CDialog {
public:
    explicit CFillInBlankDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CStatic m_stQuestion;
    CString m_strQuestion; // shown when set; else the template's "Question"
    CString m_strAnswer;
};
