#pragma once
// "Edit Text": the editor of a card's text, with its writing tools. The
// spelling check, synonyms, antonyms and rhymes work on the highlighted
// words; "<<" copies the chosen word of the list into the text.

#include "CCaptionButton.h"
#include "CControls.h"
#include "CDialog.h"
#include "CString.h"
#include "Thesaurus.h"

class CEditTextDlg : public CDialog {
public:
    enum : UINT {
        IDD = 322,
        IDC_TEXT = 1024,
        IDC_INSERT_WORD = 1203,
        IDC_WORDS = 1006,
        IDC_SPELL = 1189,
        IDC_ANTONYM = 1190,
        IDC_SYNONYM = 1191,
        IDC_RHYME = 1192,
        IDC_LIST_TITLE = 1204,
        IDC_HELP_BUTTON = 1155,
    };
    // The size of the block the spelling check corrects in place.
    static constexpr int kSpellBlock = 64;
    // The size of the rhyme look-up's reply.
    static constexpr int kRhymeReply = 12000;

    explicit CEditTextDlg(CWnd* pParent = nullptr);

    // What the word list holds: 1 rhymes, 0 synonyms or antonyms.
    int m_bRhymeList = 0;
    CEdit m_edit;
    CStatic m_title;
    CCaptionButton m_btnAntonym;
    CCaptionButton m_btnSynonym;
    CCaptionButton m_btnRhyme;
    CCaptionButton m_btnSpell;
    CListBox m_list;
    CComboBox m_cbFace;
    CComboBox m_cbSize;
    CString m_strText;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The selected text of the box without the blanks at its ends: -1 when
    // nothing is selected (the text untouched), 1 for one word (also for an
    // empty text), 0 for several, which with bLastWordOnly becomes the last.
    // The trimmed part's place in the box's text goes to pStart and pEnd.
    static int GetSelectedWord(CEdit* pEdit, CString& rText, BOOL bLastWordOnly, int* pStart = nullptr,
                               int* pEnd = nullptr);
    // Replaces the box's selection by the text and selects what was put in.
    static void ReplaceSelection(CEdit* pEdit, const CString& text);
    // The word list from a rhyme reply: a count, a tab, a line up to its
    // line feed, then the words each ended by CR LF.
    void FillRhymeList(LPCSTR lpszReply);
    // The word list from the words of a thesaurus category.
    void FillSynonymList(THESHANDLE session, LPCSTR lpszCategory);

    void OnSpellCheck();
    void OnSynonyms();
    void OnAntonyms();
    void OnRhymes();
    void OnInsertWord();

private:
    // Shared by synonyms and antonyms.
    void LookUpMeanings(BOOL bOpposite);
};

// "Select Meaning": the meanings of a word the thesaurus knows several of,
// or their opposites. The list shows each category's first term; the whole
// name stands out of sight after it.
class CSelectMeaningDlg : public CDialog {
public:
    enum : UINT { IDD = 369, IDC_MEANINGS = 1006 };
    explicit CSelectMeaningDlg(CWnd* pParent = nullptr);

    THESHANDLE m_nSession = 0;
    CString m_strWord;
    CString m_strCategory;
    int m_bOpposite = 0;
    CListBox m_list;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
