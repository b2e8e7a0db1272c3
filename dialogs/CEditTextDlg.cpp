/*
 * Edits a verse with the help of a spelling checker, a rhyming dictionary and a thesaurus. The
 * lookups start from the words selected in the edit box and put what they find in one shared word
 * list, under a title that names the word. A mode flag remembers whether rhymes or meanings were
 * asked for last, and inserting a list word depends on it. When a word has several meanings, a
 * second dialog borrows the open thesaurus session and hands back the one category to list.
 */
#include "CEditTextDlg.h"

#include "CDataExchange.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "RhymeLookup.h"
#include "SpellCheck.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Size of each word and category buffer handed to the thesaurus. The copy of a category in
// LookUpMeanings relies on both buffers having this same size.
constexpr int kCategorySize = 32;

} // namespace

// CEditTextDlg

CEditTextDlg::CEditTextDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    MapCommand(IDC_SPELL, &CEditTextDlg::OnSpellCheck);
    MapCommand(IDC_SYNONYM, &CEditTextDlg::OnSynonyms);
    MapCommand(IDC_ANTONYM, &CEditTextDlg::OnAntonyms);
    MapCommand(IDC_RHYME, &CEditTextDlg::OnRhymes);
    MapCommand(IDC_INSERT_WORD, &CEditTextDlg::OnInsertWord);
    MapCommand(IDC_HELP_BUTTON, &CEditTextDlg::OnHelp);
}

void CEditTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXT, m_edit);
    DDX_Control(pDX, IDC_LIST_TITLE, m_title);
    DDX_Control(pDX, IDC_ANTONYM, m_btnAntonym);
    DDX_Control(pDX, IDC_SYNONYM, m_btnSynonym);
    DDX_Control(pDX, IDC_RHYME, m_btnRhyme);
    DDX_Control(pDX, IDC_SPELL, m_btnSpell);
    DDX_Control(pDX, IDC_WORDS, m_list);
    DDX_Control(pDX, 1004, m_cbFace);
    DDX_Control(pDX, 1021, m_cbSize);
    // The edit box is bound twice: as a control for selection work, and here as a string that
    // brings the text in and takes it out.
    DDX_Text(pDX, IDC_TEXT, m_strText);
}

BOOL CEditTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    struct Face {
        // A reference, so the loop below sets up the dialog's own buttons and not copies.
        CCaptionButton& button;
        const char* caption;
        const char* picture;
    } faces[] = {{m_btnSpell, "", "SPELLUP"},
                 {m_btnAntonym, "Antonyms", "ANTONYMUP"},
                 {m_btnSynonym, "Synonyms", "SYNONYMUP"},
                 {m_btnRhyme, "Rhymes", "RHYMEUP"}};
    for (Face& f : faces) {
        f.button.SetCaption(f.caption, f.picture);
        f.button.LoadBitmaps(f.picture, f.picture);
        f.button.SetSize(32, 32);
    }
    return TRUE;
}

// Returns -1 with no selection, 1 for a single word and 0 for several; the outputs are set only
// when something is selected. Outer blanks are trimmed, and the positions describe the trimmed
// text. In "a big red car" a selection of 1 to 10 becomes "big red" at 2 to 9, and the result is
// 0.
int CEditTextDlg::GetSelectedWord(CEdit* pEdit, CString& rText, BOOL bLastWordOnly, int* pStart, int* pEnd)
{
    int start = 0;
    int end = 0;
    pEdit->GetSel(start, end);
    if (start == end)
        return -1;
    CString all;
    pEdit->GetWindowText(all);
    while (start < end && all[start] == ' ')
        ++start;
    while (end > start && all[end - 1] == ' ')
        --end;
    rText = all.Mid(start, end - start);
    if (pStart)
        *pStart = start;
    if (pEnd)
        *pEnd = end;
    const int blank = rText.ReverseFind(' ');
    if (blank < 0)
        return 1;
    // Narrows the text to its last word but still returns 0. With "big red" at 2 the last blank is
    // at 3, so "red" starts at 2 + 3 + 1 = 6 and the end stays.
    if (bLastWordOnly) {
        rText = rText.Mid(blank + 1);
        if (pStart)
            *pStart = start + blank + 1;
    }
    return 0;
}

// The start is read before the replacement moves the caret. The new text is left selected, so a
// further lookup or insertion acts on it: "large" put over 2 to 5 ends up selected from 2 to 7.
void CEditTextDlg::ReplaceSelection(CEdit* pEdit, const CString& text)
{
    int start = 0;
    int end = 0;
    pEdit->GetSel(start, end);
    pEdit->ReplaceSel(text, FALSE);
    pEdit->SetSel(start, start + text.GetLength());
}

// Takes a reply made of a count, a tab, a header up to a line feed, then words parted by a
// carriage return and line feed. From "2\tx\ncat\r\nhat" it lists "cat" and "hat". A null reply,
// or one without the tab or with nothing before the line feed, leaves the list empty.
void CEditTextDlg::FillRhymeList(LPCSTR lpszReply)
{
    m_list.ResetContent();
    CString reply = lpszReply ? lpszReply : "";
    const int tab = reply.Find('\t');
    if (tab < 0)
        return;
    const int count = std::atoi(reply.Left(tab));
    reply = reply.Mid(tab + 1);
    const int lf = reply.Find('\n');
    if (lf <= 0)
        return;
    reply = reply.Mid(lf + 1);
    // The words end when the reply does, whatever its count says.
    for (int i = 0; i < count && !reply.IsEmpty(); ++i) {
        const int cr = reply.Find('\r');
        // The last word may have no ending, so what remains is taken whole.
        if (cr < 0) {
            m_list.AddString(reply);
            break;
        }
        m_list.AddString(reply.Left(cr));
        // Steps over the carriage return and the line feed after it.
        reply = reply.Mid(cr + 2);
    }
}

void CEditTextDlg::FillSynonymList(THESHANDLE session, LPCSTR lpszCategory)
{
    m_list.ResetContent();
    char word[kCategorySize];
    for (short r = ThesDB_GetFirstSynonym(session, lpszCategory, word, kCategorySize); r > 0;
         r = ThesDB_GetNextSynonym(session, word, kCategorySize))
        m_list.AddString(word);
}

void CEditTextDlg::OnRhymes()
{
    m_bRhymeList = 1;
    CString word;
    // Of several selected words only the last is looked up, as the one that has to rhyme.
    if (GetSelectedWord(&m_edit, word, TRUE) == -1) {
        MessageBox("Please select a word to rhyme.", "Error", MB_OK);
        return;
    }
    m_title.SetWindowText("Rhymes for '" + word + "'");
    char dictionary[] = "rhyme.dic";
    std::vector<char> buffer(size_t(word.GetLength()) + 1);
    std::memcpy(buffer.data(), (LPCSTR)word, buffer.size());
    // Filled with zeros, so a lookup that writes nothing reads as an empty string.
    std::vector<char> reply(kRhymeReply, '\0');
    RhymeLookup(dictionary, buffer.data(), 0, 0, reply.data(), kRhymeReply);
    // An empty reply (the dictionary could not be read, and the user has been
    // told) empties the list too: the title and the mode already speak of
    // rhymes, so an earlier list must not stay under them.
    FillRhymeList(reply.data());
}

void CEditTextDlg::OnSpellCheck()
{
    SSCE_SetMainLexPath(g_strProgramDir + "\\Lex");
    SSCE_SetMainLexFiles("ssceam.tlx,ssceam1.clx");
    SSCE_SetAlwaysSuggest(1);
    const short sid = SSCE_GetSid();
    SSCE_SetOption(sid, 0x4000, 1);
    SSCE_SetOption(sid, 0x8000, 1);

    CString text;
    int start = 0;
    int end = 0;
    const int words = GetSelectedWord(&m_edit, text, FALSE, &start, &end);
    // With no selection, or one that would not fit the block together with its terminator, the
    // whole edit control is checked instead.
    if (words == -1 || text.GetLength() >= kSpellBlock) {
        SSCE_CheckCtrlDlg(this, &m_edit, 0);
    } else {
        char block[kSpellBlock];
        std::memcpy(block, (LPCSTR)text, size_t(text.GetLength()) + 1);
        // The block is corrected in place and may grow up to its full size. A negative result
        // leaves the verse as it was.
        if (SSCE_CheckBlockDlg(this, block, text.GetLength(), kSpellBlock) >= 0) {
            // Only the checked words are replaced: blanks around them stay.
            m_edit.SetSel(start, end);
            ReplaceSelection(&m_edit, block);
        }
    }
    m_edit.SetFocus();
}

void CEditTextDlg::OnSynonyms() { LookUpMeanings(FALSE); }

void CEditTextDlg::OnAntonyms() { LookUpMeanings(TRUE); }

// Serves both buttons. It counts the word's categories first: none gives a message, one is used
// directly, and several are put to the user. An antonym lookup lists the synonyms of the opposite
// category.
void CEditTextDlg::LookUpMeanings(BOOL bOpposite)
{
    m_bRhymeList = 0;
    CString word;
    const int words = GetSelectedWord(&m_edit, word, FALSE);
    if (words == -1) {
        MessageBox(bOpposite ? "No word is highlighted." : "Please highlight a word first.", "Error", MB_OK);
        return;
    }
    if (words == 0) {
        MessageBox("Please select only single word.", bOpposite ? nullptr : "Error", MB_OK);
        return;
    }
    const THESHANDLE session = ThesDB_OpenSession();
    const THESHANDLE thesaurus = ThesDB_OpenThesaurus(session, g_strProgramDir + "\\Thes\\Thesdbam.cth");
    if (thesaurus == 0) {
        // The user has been told which file is missing; nothing else changes.
        ThesDB_CloseSession(session);
        return;
    }
    char category[kCategorySize];
    char last[kCategorySize] = "";
    int count = 0;
    for (short r = ThesDB_GetFirstCategory(session, word, category, kCategorySize); r == 1;
         r = ThesDB_GetNextCategory(session, category, kCategorySize)) {
        // The call that ends the loop is given the same buffer, so the last category found is kept
        // apart from it.
        std::memcpy(last, category, sizeof(last));
        ++count;
    }
    const CString title = (bOpposite ? "Antonym for " : "Synonym for ") + word;
    if (count == 1) {
        if (!bOpposite) {
            FillSynonymList(session, last);
            m_title.SetWindowText(title);
        } else {
            char opposite[kCategorySize];
            if (ThesDB_GetCategoryAntonym(session, last, opposite, kCategorySize) == 1) {
                FillSynonymList(session, opposite);
                m_title.SetWindowText(title);
            } else {
                MessageBox("No words with opposite meaning found.", nullptr, MB_OK);
            }
        }
    } else if (count == 0) {
        CString text;
        text.Format(bOpposite ? "No entries with meanings opposite to '%s' were found."
                              : "No entries with meanings similar to '%s' were found.",
                    (LPCSTR)word);
        MessageBox(text, nullptr, MB_OK);
    } else {
        CSelectMeaningDlg dlg;
        // The dialog runs its own search on this session, so the session must stay open until the
        // dialog has closed.
        dlg.m_nSession = session;
        dlg.m_strWord = word;
        dlg.m_bOpposite = bOpposite;
        if (dlg.DoModal() == IDOK) {
            // For antonyms the dialog has already swapped in the opposite category, so no further
            // conversion is needed here.
            FillSynonymList(session, dlg.m_strCategory);
            m_title.SetWindowText(title);
        }
    }
    // The thesaurus belongs to the session and is closed before it.
    ThesDB_CloseThesaurus(session, thesaurus);
    ThesDB_CloseSession(session);
}

void CEditTextDlg::OnInsertWord()
{
    const int chosen = m_list.GetCurSel();
    if (chosen < 0) {
        m_edit.SetFocus();
        return;
    }
    CString word;
    m_list.GetText(chosen, word);
    // A rhyme goes to the end of the text after a blank, wherever the selection is. A synonym or
    // antonym takes the place of the selected words, and without a selection nothing is inserted.
    if (m_bRhymeList == 1) {
        m_edit.GetWindowText(m_strText);
        m_strText += " " + word;
        m_edit.SetWindowText(m_strText);
    } else {
        CString selected;
        int start = 0;
        int end = 0;
        if (GetSelectedWord(&m_edit, selected, FALSE, &start, &end) != -1) {
            // The blanks around the selection stay where they are.
            m_edit.SetSel(start, end);
            ReplaceSelection(&m_edit, word);
        }
    }
    m_edit.SetFocus();
}

// CSelectMeaningDlg

CSelectMeaningDlg::CSelectMeaningDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CSelectMeaningDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MEANINGS, m_list);
}

BOOL CSelectMeaningDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    char category[kCategorySize];
    for (short r = ThesDB_GetFirstCategory(m_nSession, m_strWord, category, kCategorySize); r > 0;
         r = ThesDB_GetNextCategory(m_nSession, category, kCategorySize)) {
        CString listed = category;
        if (m_bOpposite) {
            char opposite[kCategorySize];
            // A meaning without an opposite is left out of the list.
            if (ThesDB_GetCategoryAntonym(m_nSession, category, opposite, kCategorySize) != 1)
                continue;
            listed = opposite;
        }
        const int dot = listed.Find('.');
        if (dot < 0)
            continue;
        // The item shows the part before the dot; the run of 72 blanks pushes the full category to
        // the right, where OnOK finds it again. A category "glad.a" would be stored as "glad", the
        // blanks, then "glad.a".
        m_list.AddString(listed.Left(dot) + CString(' ', 72) + listed);
    }
    return TRUE;
}

// Without a choice the dialog stays open and the category stays empty.
void CSelectMeaningDlg::OnOK()
{
    m_strCategory.Empty();
    const int chosen = m_list.GetCurSel();
    if (chosen < 0) {
        MessageBox("No meaning selected.", nullptr, MB_OK);
        return;
    }
    CString item;
    m_list.GetText(chosen, item);
    // Takes what follows the last blank, which is the category OnInitDialog put behind the
    // padding.
    m_strCategory = item.Mid(item.ReverseFind(' ') + 1);
    CDialog::OnOK();
}
