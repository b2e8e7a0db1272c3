#pragma once
// The spelling engine's own dialog: one unknown word, the engine's
// suggestions and the text to change it to. It ends with the action chosen.

#include "CDialog.h"
#include "CString.h"

#include <vector>

class CSpellCheckDlg : public CDialog {
public:
    enum : UINT {
        IDD = 3401,
        IDC_WORD = 1001,
        IDC_CHANGE_TO = 1002,
        IDC_SUGGESTIONS = 1003,
        IDC_CHANGE = 1004,
        IDC_CHANGE_ALL = 1005,
        IDC_IGNORE = 1006,
        IDC_IGNORE_ALL = 1007,
    };
    // What DoModal answers.
    enum { kCancel = IDCANCEL, kChange = 10, kChangeAll, kIgnore, kIgnoreAll };

    explicit CSpellCheckDlg(CWnd* pParent = nullptr);

    CString m_strWord;
    std::vector<CString> m_suggestions;
    // The word to put in its place: the first suggestion at the start, or
    // the word itself when there is none.
    CString m_strChangeTo;

    BOOL OnInitDialog() override;

private:
    void OnChange();
    void OnChangeAll();
    void OnIgnore();
    void OnIgnoreAll();
    void OnSuggestion();
    void Finish(int nAction);
};
