/*
 * Serves synonyms and antonyms from MyThes data through numbered sessions. Opening a thesaurus
 * loads the data once for all sessions. Asking for a word's first category looks the word up,
 * stores each usable meaning by name in a run-wide map and keeps the list of names in the session;
 * asking for a category's first synonym copies its words from that map into the session. The
 * "next" calls then only move a cursor through those lists, so a "first" call has to come before
 * them.
 */
#include "Thesaurus.h"

#include "CString.h"
#include "WinPath.h"
#include "WritingData.h"

#include <QFileInfo>
#include <cstdio> // the thesaurus header needs FILE
#include <map>
#include <memory>
#include <mythes.hxx>
#include <string>
#include <vector>

namespace {

// Limits single terms as well as category names; a longer term is left out of its category.
constexpr int kMaxName = 31;

struct Category {
    std::vector<CString> words;
    CString opposite; // empty: none
};

// Two independent cursors, so a caller can step through the words of one category and then go on
// to the next category.
struct Session {
    std::vector<CString> categories; // of the word last asked for
    size_t nextCategory = 0;
    std::vector<CString> words; // of the category last asked for
    size_t nextWord = 0;
};

struct ThesaurusData {
    QString idx;
    QString dat;
    std::unique_ptr<MyThes> thes;
    // Set by the first load attempt, successful or not; AfxSetThesaurusData clears it to allow
    // another.
    bool tried = false;
};

ThesaurusData& Data()
{
    static ThesaurusData data;
    return data;
}

// Every category named in this run, by name.
std::map<CString, Category>& Categories()
{
    static std::map<CString, Category> categories;
    return categories;
}

std::map<THESHANDLE, Session>& Sessions()
{
    static std::map<THESHANDLE, Session> sessions;
    return sessions;
}

MyThes* Thesaurus(const QString& programPath)
{
    // The first call decides which data is used; a path given later has no effect while thes or
    // tried is set.
    ThesaurusData& d = Data();
    if (d.thes || d.tried)
        return d.thes.get();
    d.tried = true;
    // A pair set through AfxSetThesaurusData is already here and goes before any search.
    if (d.idx.isEmpty()) {
        // The program's thesaurus file may have MyThes data beside it;
        // otherwise the English thesaurus the system has.
        const QFileInfo file(programPath);
        const QString folder = programPath.isEmpty() ? QString() : file.absolutePath();
        const QString base = folder.isEmpty() ? QString() : folder + QStringLiteral("/th_en_US_v2");
        d.idx = AfxFirstReadableFile({base.isEmpty() ? QString() : base + QStringLiteral(".idx"),
                                      QStringLiteral("/usr/share/mythes/th_en_US_v2.idx")});
        if (!d.idx.isEmpty())
            d.dat = d.idx.left(d.idx.size() - 4) + QStringLiteral(".dat");
    }
    if (d.idx.isEmpty() || !QFileInfo(d.dat).isReadable()) {
        AfxReportMissingWritingData(d.idx.isEmpty() ? QStringLiteral("/usr/share/mythes/th_en_US_v2.dat") : d.dat);
        return nullptr;
    }
    d.thes = std::make_unique<MyThes>(d.idx.toLocal8Bit().constData(), d.dat.toLocal8Bit().constData());
    return d.thes.get();
}

// A term without its "(similar term)", "(related term)", "(generic term)"
// mark; antonym tells whether it was an "(antonym)".
std::string PlainTerm(std::string term, bool& antonym)
{
    antonym = false;
    // Searches from the end, so only the last mark goes: "glad (similar term)" is cut at 4 and
    // leaves "glad", while an earlier bracket within the term stays.
    const size_t open = term.rfind(" (");
    if (open != std::string::npos && !term.empty() && term.back() == ')') {
        antonym = term.compare(open, std::string::npos, " (antonym)") == 0;
        term.erase(open);
    }
    return term;
}

// "<term>.<part of speech>.<number>" within the size of a name; the term is
// shortened to make room, blanks become '-'.
CString CategoryName(CString term, const CString& partOfSpeech, int number)
{
    term.Replace(' ', '-');
    CString tail;
    tail.Format(".%s.%d", (LPCSTR)partOfSpeech, number);
    // The tail is kept whole and the term gives way: ".adj.3" takes 6 of the 31 bytes and leaves
    // 25. With no room for even one character the name is empty, and the caller leaves that
    // category out.
    const int room = kMaxName - tail.GetLength();
    if (room <= 0)
        return CString();
    if (term.GetLength() > room)
        term = term.Left(room);
    return term + tail;
}

// The part of speech that opens a meaning's definition: "adj" of
// "(adj) blessed (similar term)".
CString PartOfSpeech(const char* defn)
{
    std::string s = defn ? defn : "";
    const size_t close = s.find(')');
    // For "(adj) blessed" close is 4, so three characters from position 1 give "adj". A definition
    // without an opening bracket gives an empty part of speech.
    s = (!s.empty() && s.front() == '(' && close != std::string::npos) ? s.substr(1, close - 1) : std::string();
    CString out;
    if (!AfxUtf8ToCp1252(s, out))
        return CString();
    out.Replace(' ', '-');
    return out;
}

// Looks the word up and names its categories; empty when it has none.
std::vector<CString> LookUp(MyThes* thes, const CString& word)
{
    std::vector<CString> names;
    if (!thes || word.IsEmpty())
        return names;
    std::string key = AfxCp1252ToUtf8(word);
    mentry* meanings = nullptr;
    int count = thes->Lookup(key.c_str(), int(key.size()), &meanings);
    if (count <= 0) {
        // The failed look-up is released before meanings is used for the second one.
        thes->CleanUpAfterLookup(&meanings, count);
        // Lowered as Unicode text, because working byte by byte would miss accented letters in
        // UTF-8.
        key = QString::fromStdString(key).toLower().toStdString();
        count = thes->Lookup(key.c_str(), int(key.size()), &meanings);
    }
    for (int i = 0; i < count; ++i) {
        const mentry& m = meanings[i];
        Category synonyms;
        Category opposites;
        for (int j = 0; j < m.count; ++j) {
            bool antonym = false;
            CString term;
            if (!AfxUtf8ToCp1252(PlainTerm(m.psyns[j], antonym), term) || term.IsEmpty() ||
                term.GetLength() > kMaxName)
                continue;
            (antonym ? opposites : synonyms).words.push_back(term);
        }
        // A meaning left with antonyms only has no term to be named after, so it yields no
        // category.
        if (synonyms.words.empty())
            continue;
        const CString pos = PartOfSpeech(m.defn);
        // The number is the meaning's place in the entry, not a running count: if the second of
        // three is skipped, the names end in 1 and 3. It also keeps meanings with the same first
        // term apart.
        const CString name = CategoryName(synonyms.words.front(), pos, i + 1);
        if (name.IsEmpty())
            continue;
        if (!opposites.words.empty()) {
            const CString opposite = CategoryName(opposites.words.front(), pos, i + 1);
            if (!opposite.IsEmpty()) {
                // The link runs both ways by name, so asking for the opposite of the opposite
                // leads back here. Only the synonyms' name joins the returned list.
                opposites.opposite = name;
                synonyms.opposite = opposite;
                Categories()[opposite] = opposites;
            }
        }
        Categories()[name] = synonyms;
        names.push_back(name);
    }
    // MyThes releases the meanings here; everything needed from them has been copied into CStrings
    // by now.
    thes->CleanUpAfterLookup(&meanings, count);
    return names;
}

short Hand(const std::vector<CString>& items, size_t& next, LPSTR pBuffer, int nSize)
{
    // The cursor moves before the copy is tried, so an item too long for the buffer is passed over
    // and not offered again. At the end the buffer is emptied, so no earlier item is left in it.
    while (next < items.size()) {
        if (AfxCopyToBuffer(items[next++], pBuffer, nSize))
            return 1;
    }
    if (pBuffer && nSize > 0)
        pBuffer[0] = '\0';
    return 0;
}

} // namespace

THESHANDLE ThesDB_OpenSession()
{
    // Takes the lowest free number from 1 up, as 0 means failure elsewhere. With 1 and 2 open,
    // closing 1 makes 1 the next answer.
    THESHANDLE id = 1;
    while (Sessions().count(id))
        ++id;
    Sessions()[id] = Session{};
    return id;
}

THESHANDLE ThesDB_OpenThesaurus(THESHANDLE session, LPCSTR lpszPath)
{
    if (!Sessions().count(session))
        return 0;
    // A null or empty path leaves only the system's thesaurus to search for.
    const QString path = lpszPath && *lpszPath ? AfxResolveWinPath(lpszPath) : QString();
    return Thesaurus(path) ? 1 : 0;
}

short ThesDB_GetFirstCategory(THESHANDLE session, LPCSTR lpszWord, LPSTR pBuffer, int nSize)
{
    auto it = Sessions().find(session);
    if (it == Sessions().end())
        return 0;
    // Uses the loaded data without loading it, so a word asked for before ThesDB_OpenThesaurus has
    // no categories.
    it->second.categories = LookUp(Data().thes.get(), lpszWord ? lpszWord : "");
    it->second.nextCategory = 0;
    return Hand(it->second.categories, it->second.nextCategory, pBuffer, nSize);
}

short ThesDB_GetNextCategory(THESHANDLE session, LPSTR pBuffer, int nSize)
{
    auto it = Sessions().find(session);
    if (it == Sessions().end())
        return 0;
    return Hand(it->second.categories, it->second.nextCategory, pBuffer, nSize);
}

short ThesDB_GetCategoryAntonym(THESHANDLE session, LPCSTR lpszCategory, LPSTR pBuffer, int nSize)
{
    if (!Sessions().count(session))
        return 0;
    // Categories are shared by the run, so the name may come from another session's look-up.
    // Neither cursor of this session moves.
    auto found = Categories().find(CString(lpszCategory ? lpszCategory : ""));
    if (found == Categories().end() || found->second.opposite.IsEmpty() ||
        !AfxCopyToBuffer(found->second.opposite, pBuffer, nSize))
        return 0;
    return 1;
}

short ThesDB_GetFirstSynonym(THESHANDLE session, LPCSTR lpszCategory, LPSTR pBuffer, int nSize)
{
    auto it = Sessions().find(session);
    if (it == Sessions().end())
        return 0;
    auto found = Categories().find(CString(lpszCategory ? lpszCategory : ""));
    // The session gets its own copy, so a later look-up that stores the same name again does not
    // disturb the walk. An unknown category empties the list.
    it->second.words = found == Categories().end() ? std::vector<CString>{} : found->second.words;
    it->second.nextWord = 0;
    return Hand(it->second.words, it->second.nextWord, pBuffer, nSize);
}

short ThesDB_GetNextSynonym(THESHANDLE session, LPSTR pBuffer, int nSize)
{
    auto it = Sessions().find(session);
    if (it == Sessions().end())
        return 0;
    return Hand(it->second.words, it->second.nextWord, pBuffer, nSize);
}

// The data stays loaded, since it is shared by all sessions.
void ThesDB_CloseThesaurus(THESHANDLE, THESHANDLE) {}

void ThesDB_CloseSession(THESHANDLE session) { Sessions().erase(session); }

QString AfxThesaurusDataPath() { return Data().dat; }

void AfxSetThesaurusData(const QString& idxPath, const QString& datPath)
{
    // Dropping the engine and the flag together makes the next open load again. Open sessions and
    // stored categories are kept.
    ThesaurusData& d = Data();
    d.thes.reset();
    d.tried = false;
    d.idx = idxPath;
    d.dat = datPath;
}
