/*
 * Spell-checks an edit box or a block of text word by word, with Hunspell judging each word and a
 * dialog asking the user. Both entry points give a local copy of the text to one shared loop,
 * which passes each correction to a callback: one edits the control at once, the other only tests
 * whether the result still fits the buffer. Settings, engine and the ignore and change lists live
 * in one run-wide state. The engine is loaded on first need, so the lexicon folder has to be set
 * before that to influence which dictionary is read.
 */
#include "SpellCheck.h"

#include "CSpellCheckDlg.h"
#include "CControls.h"
#include "WinPath.h"
#include "WritingData.h"

#include <QFileInfo>
#include <hunspell.hxx>
#include <map>
#include <memory>
#include <set>

namespace {

struct SpellState {
    CString lexFolder;
    CString lexFiles;
    bool alwaysSuggest = false;
    std::map<unsigned long, unsigned long> options;
    QString dictionary; // the .aff/.dic pair read, without the ending
    std::unique_ptr<Hunspell> engine;
    // True once a load was attempted. Together with a null engine it means the load failed, and
    // Engine() then answers null without searching or reporting again.
    bool tried = false;
    // Kept for the run, as a person expects of "Ignore All" and "Change All".
    std::set<CString> ignoreAll;
    std::map<CString, CString> changeAll;
};

SpellState& State()
{
    static SpellState state;
    return state;
}

Hunspell* Engine()
{
    // Loads at most once: the flag is set before any work, so each later call returns whatever the
    // first attempt left behind.
    SpellState& s = State();
    if (s.engine || s.tried)
        return s.engine.get();
    s.tried = true;
    // The lexicon folder may hold the dictionary itself; otherwise the one
    // the system has.
    QString folder;
    if (!s.lexFolder.IsEmpty())
        folder = AfxResolveWinPath(s.lexFolder);
    // Left empty when no folder is set; AfxFirstReadableFile skips empty candidates and goes on to
    // the system's file.
    const QString local = folder.isEmpty() ? QString() : folder + QStringLiteral("/en_US.aff");
    const QString aff = AfxFirstReadableFile({local, QStringLiteral("/usr/share/hunspell/en_US.aff")});
    // Cuts the four characters of ".aff" and adds ".dic", so both halves come from the same
    // folder.
    const QString dic = aff.isEmpty() ? QString() : aff.left(aff.size() - 4) + QStringLiteral(".dic");
    if (aff.isEmpty() || !QFileInfo(dic).isReadable()) {
        AfxReportMissingWritingData(aff.isEmpty() ? QStringLiteral("/usr/share/hunspell/en_US.dic") : dic);
        return nullptr;
    }
    s.dictionary = aff.left(aff.size() - 4);
    s.engine = std::make_unique<Hunspell>(aff.toLocal8Bit().constData(), dic.toLocal8Bit().constData());
    return s.engine.get();
}

bool IsLetter(unsigned char c)
{
    // Expects code page 1252 bytes as unsigned values, which is why callers cast with BYTE. The
    // values listed singly are that page's letters below 0xC0.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0x8A || c == 0x8C ||
           c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

bool IsWordChar(const CString& text, int i)
{
    const unsigned char c = BYTE(text[i]);
    if (IsLetter(c) || (c >= '0' && c <= '9'))
        return true;
    // An apostrophe inside a word ("don't") belongs to it.
    return (c == '\'' || c == 0x92) && i > 0 && i + 1 < text.GetLength() && IsLetter(BYTE(text[i - 1])) &&
           IsLetter(BYTE(text[i + 1]));
}

bool Passes(const CString& word)
{
    const SpellState& s = State();
    bool digit = false;
    // A word in which no lower-case letter turns up counts as capitals only; "1984" therefore
    // passes under the capitals option as well.
    bool lower = false;
    for (int i = 0; i < word.GetLength(); ++i) {
        const unsigned char c = BYTE(word[i]);
        digit = digit || (c >= '0' && c <= '9');
        lower = lower || (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7);
    }
    // An option that was never set counts as off, the same as one set to 0.
    auto on = [&](unsigned long option) {
        auto it = s.options.find(option);
        return it != s.options.end() && it->second != 0;
    };
    if (digit && on(SSCE_IGNORE_DIGITS_OPT))
        return true;
    if (!lower && on(SSCE_IGNORE_CAPS_OPT))
        return true;
    return s.ignoreAll.count(word) != 0;
}

// Walks the text's words from the start; for each unknown one either takes
// a Change All already given or asks the user. Replacements go through
// replace(start, end, text), which may refuse one (answering false). Answers
// false when the user cancelled; counts the corrections made.
template <typename Select, typename Replace>
bool CheckWords(CWnd* pDialog, CString& text, Select select, Replace replace, int& corrections)
{
    corrections = 0;
    // Both i and end are byte positions in text as corrected so far, not in the text first passed
    // in.
    int i = 0;
    while (i < text.GetLength()) {
        // A straight apostrophe never starts a word, even with letters on both sides.
        if (!IsWordChar(text, i) || (text[i] == '\'')) {
            ++i;
            continue;
        }
        int end = i;
        while (end < text.GetLength() && IsWordChar(text, end))
            ++end;
        const CString word = text.Mid(i, end - i);
        bool known = true;
        // The order saves work: exempt words never reach the engine. Without an engine
        // AfxSpellWord answers false, and the word is left alone.
        if (!Passes(word) && AfxSpellWord(word, known) && !known) {
            CString change;
            auto all = State().changeAll.find(word);
            // Preset so that a remembered Change All replacement, which shows no dialog, takes the
            // same path below as a Change chosen by the user.
            int action = CSpellCheckDlg::kChange;
            if (all != State().changeAll.end()) {
                change = all->second;
            } else {
                select(i, end);
                CSpellCheckDlg dlg(pDialog);
                dlg.m_strWord = word;
                dlg.m_suggestions = AfxSpellSuggest(word);
                action = dlg.DoModal();
                change = dlg.m_strChangeTo;
                // Leaves with the earlier corrections still in text; the caller decides whether
                // they count.
                if (action == CSpellCheckDlg::kCancel)
                    return false;
                if (action == CSpellCheckDlg::kIgnoreAll)
                    State().ignoreAll.insert(word);
                if (action == CSpellCheckDlg::kChangeAll)
                    State().changeAll[word] = change;
            }
            // Replacing a word by itself is not counted as a correction. The callback runs before
            // text changes, so the positions it gets still describe the old word.
            if ((action == CSpellCheckDlg::kChange || action == CSpellCheckDlg::kChangeAll) && change != word &&
                replace(i, end, change)) {
                text = text.Left(i) + change + text.Mid(end);
                // Continues behind the replacement, which is not checked again. With "alot" at 4
                // changed to "a lot", end moves from 8 to 9.
                end = i + change.GetLength();
                ++corrections;
            }
        }
        i = end;
    }
    return true;
}

} // namespace

void SSCE_SetMainLexPath(LPCSTR lpszFolder)
{
    const CString folder = lpszFolder ? lpszFolder : "";
    // Only a folder that differs in more than letter case counts as new. It gives a failed load
    // another chance, while a loaded engine stays until AfxResetSpellEngine.
    if (folder.CompareNoCase(State().lexFolder) != 0) {
        State().lexFolder = folder;
        if (!State().engine) // a dictionary read stays for the run
            State().tried = false;
    }
}

void SSCE_SetMainLexFiles(LPCSTR lpszFiles) { State().lexFiles = lpszFiles ? lpszFiles : ""; }

void SSCE_SetAlwaysSuggest(int bSuggest) { State().alwaysSuggest = bSuggest != 0; }

short SSCE_GetSid() { return 1; }

void SSCE_SetOption(short, unsigned long nOption, unsigned long nValue) { State().options[nOption] = nValue; }

bool AfxSpellWord(const CString& word, bool& bKnown)
{
    // Stays true when there is no engine, so the return value has to be looked at before bKnown.
    bKnown = true;
    Hunspell* engine = Engine();
    if (!engine)
        return false;
    bKnown = engine->spell(AfxCp1252ToUtf8(word));
    return true;
}

std::vector<CString> AfxSpellSuggest(const CString& word)
{
    std::vector<CString> out;
    Hunspell* engine = Engine();
    if (!engine)
        return out;
    for (const std::string& s : engine->suggest(AfxCp1252ToUtf8(word))) {
        CString converted;
        // Suggestions with characters outside the code page are dropped, since the text could not
        // hold them.
        if (AfxUtf8ToCp1252(s, converted))
            out.push_back(converted);
    }
    return out;
}

QString AfxSpellDictionaryPath() { return State().dictionary; }

void AfxResetSpellEngine()
{
    // Only the folder survives; the options and other settings return to their defaults along with
    // the word lists.
    const CString folder = State().lexFolder;
    State() = SpellState{};
    State().lexFolder = folder;
}

void SSCE_CheckCtrlDlg(CWnd* pDialog, CWnd* pEdit, int)
{
    // Gives null for a null pointer as well as for a window that is not an edit control, and
    // nothing is checked then.
    auto* edit = dynamic_cast<CEdit*>(pEdit);
    if (!edit || !Engine())
        return;
    CString text;
    edit->GetWindowText(text);
    int corrections = 0;
    CheckWords(
        pDialog, text, [&](int start, int end) { edit->SetSel(start, end); },
        [&](int start, int end, const CString& change) {
            // ReplaceSel acts on the current selection, so the word is selected again first; a
            // Change All replacement was never selected by the loop.
            edit->SetSel(start, end);
            edit->ReplaceSel(change);
            return true;
        },
        corrections);
}

int SSCE_CheckBlockDlg(CWnd* pDialog, LPSTR pBuffer, int nLength, int nSize)
{
    // A length equal to nSize is refused because the terminating zero needs a byte of its own.
    if (!pBuffer || nLength < 0 || nSize <= 0 || nLength >= nSize || !Engine())
        return -1;
    CString text(pBuffer, nLength);
    int corrections = 0;
    // The callback sees text with the earlier corrections in it. With 8 characters and nSize 10,
    // replacing 3 by 3 needs 9 bytes and is taken; replacing 3 by 5 needs 11 and is refused.
    const bool done = CheckWords(
        pDialog, text, [](int, int) {},
        [&](int start, int end, const CString& change) {
            // Taken only when the corrected text still fits the buffer.
            return text.GetLength() - (end - start) + change.GetLength() + 1 <= nSize;
        },
        corrections);
    // The corrections exist only in the local copy so far, so returning here leaves the buffer
    // untouched.
    if (!done)
        return -1;
    AfxCopyToBuffer(text, pBuffer, nSize);
    return corrections;
}
