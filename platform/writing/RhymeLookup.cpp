/*
 * Answers a rhyme query from one dictionary kept for the whole run. A look-up whose path differs
 * from the stored one parses the file into word groups, plus an index from each word to the
 * numbers of its groups; further look-ups with that path only search the index. The word is
 * lowered and turned into UTF-8 to match the file, its groups are merged into one sorted set, and
 * the rhymes go back to the program's code page before being written behind the header.
 */
#include "RhymeLookup.h"

#include "CString.h"
#include "WinPath.h"
#include "WritingData.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* kHeader = "VELLUMORE RHYMES 1";

struct RhymeDictionary {
    QString path; // the file read; empty: none yet
    bool ok = false;
    std::vector<std::vector<std::string>> groups;
    // Holds positions in groups, so groups may only grow at its end while the index is in use.
    std::unordered_map<std::string, std::vector<size_t>> groupsOfWord;
};

RhymeDictionary& Dictionary()
{
    static RhymeDictionary dictionary;
    return dictionary;
}

bool Load(RhymeDictionary& d, const QString& path)
{
    d = RhymeDictionary{};
    // Stored before the file is opened, so a failed read is remembered too: the same path is
    // neither read nor reported again until a reset.
    d.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    const char* p = all.constData();
    const char* end = p + all.size();
    // Hands out one line without its ending. A last line lacking a newline still counts, while a
    // newline at the very end adds no empty line.
    auto nextLine = [&](std::string& line) {
        if (p >= end)
            return false;
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = eol ? eol : end;
        line.assign(p, stop);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        p = eol ? eol + 1 : end;
        return true;
    };
    std::string line;
    if (!nextLine(line) || line != kHeader)
        return false;
    while (nextLine(line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::vector<std::string> words;
        size_t at = tab + 1;
        while (at < line.size()) {
            size_t blank = line.find(' ', at);
            if (blank == std::string::npos)
                blank = line.size();
            // Two blanks in a row give blank == at, and no empty word is stored.
            if (blank > at)
                words.emplace_back(line, at, blank - at);
            at = blank + 1;
        }
        if (words.empty())
            continue;
        // A group holds each word once, and a word names each group once:
        // a line that repeats a word costs no more at look-up than one that
        // lists it once.
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        // Taken before the push below, so it equals the position the group is about to get.
        const size_t index = d.groups.size();
        for (const std::string& w : words)
            d.groupsOfWord[w].push_back(index);
        d.groups.push_back(std::move(words));
    }
    d.ok = true;
    return true;
}

} // namespace

void RhymeLookup(LPSTR lpszDictionary, LPSTR lpszWord, int, int, LPSTR pReply, int nSize)
{
    if (!pReply || nSize <= 0)
        return;
    pReply[0] = '\0';
    const QString path = QFileInfo(AfxResolveWinPath(lpszDictionary ? lpszDictionary : "")).absoluteFilePath();
    RhymeDictionary& d = Dictionary();
    if (d.path != path && !Load(d, path)) {
        AfxReportMissingWritingData(path);
        return;
    }
    if (!d.ok)
        return;

    const CString word = lpszWord ? lpszWord : "";
    CString lower = word;
    lower.MakeLower();
    const std::string key = AfxCp1252ToUtf8(lower);
    // A word with several pronunciations has several groups; the set merges them, drops duplicates
    // and sorts.
    std::set<std::string> rhymes;
    auto found = d.groupsOfWord.find(key);
    if (found != d.groupsOfWord.end()) {
        for (size_t g : found->second)
            rhymes.insert(d.groups[g].begin(), d.groups[g].end());
        rhymes.erase(key);
    }

    // The header needs the count, which depends on how many rhymes fit:
    // write the rhymes first, then put the header before them.
    std::string body;
    int count = 0;
    const std::string headWord = std::string(LPCSTR(word)) + "\r\n";
    for (const std::string& utf8 : rhymes) {
        CString rhyme;
        if (!AfxUtf8ToCp1252(utf8, rhyme))
            continue;
        const std::string item = std::string(LPCSTR(rhyme)) + "\r\n";
        // Sized for the count after this rhyme, since going from 9 to 10 widens the header by a
        // byte. For "cat" and "bat" the header takes 7 bytes, the item 5 and the zero 1, so 13
        // bytes suffice; with 12 the reply is the header alone, with count 0.
        const std::string head = std::to_string(count + 1) + "\t" + headWord;
        if (head.size() + body.size() + item.size() + 1 > size_t(nSize))
            break;
        body += item;
        ++count;
    }
    const std::string reply = std::to_string(count) + "\t" + headWord + body;
    // Without room for even a header the buffer keeps the empty text set at the start.
    if (reply.size() + 1 > size_t(nSize))
        return;
    std::memcpy(pReply, reply.c_str(), reply.size() + 1);
}

void AfxResetRhymeDictionary() { Dictionary() = RhymeDictionary{}; }
