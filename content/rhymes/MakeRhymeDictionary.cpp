// Makes the rhyme dictionary of the text editor from the CMU pronouncing
// dictionary as Festival ships it (cmudict-0.4.out of festlex-cmu), whose
// entries read ("cat" nil (((k ae t) 1))): a word, a part of speech and its
// syllables, each a list of phones and a stress.
//
// Two words rhyme when their phones agree from the vowel of the last
// stressed syllable on. Only lower-case words that the spelling dictionary
// accepts are kept, so names drop out. The output is one line per rhyme:
// the phones, a tab and the words that share them, sorted.
//
// Usage: make_rhymes <cmudict-0.4.out> <hunspell .aff> <hunspell .dic> <out>
//                    [<notice out> <notice part>...]
// The notice that ships beside the dictionary is the parts, one after the
// other.

#include <hunspell.hxx>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::set<std::string>& Vowels()
{
    static const std::set<std::string> vowels = {"aa", "ae", "ah", "ao", "aw", "ax", "axr", "ay", "eh", "el",
                                                 "em", "en", "er", "ey", "ih", "ix", "iy", "ow", "oy", "uh", "uw"};
    return vowels;
}

struct Syllable {
    std::vector<std::string> phones;
    int stress = 0;
};

bool IsPlainWord(const std::string& w)
{
    if (w.empty())
        return false;
    for (size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        if (c >= 'a' && c <= 'z')
            continue;
        if (c == '\'' && i > 0 && i + 1 < w.size())
            continue;
        return false;
    }
    return true;
}

// Reads the syllables after the part of speech: "(((k ae t) 1) ((...) 0))".
bool ParseSyllables(const std::string& s, size_t at, std::vector<Syllable>& out)
{
    at = s.find("(((", at);
    if (at == std::string::npos)
        return false;
    ++at; // the list of syllables
    while (true) {
        at = s.find("((", at);
        if (at == std::string::npos)
            break;
        const size_t close = s.find(')', at + 2);
        if (close == std::string::npos)
            return false;
        Syllable syl;
        std::istringstream phones(s.substr(at + 2, close - at - 2));
        std::string p;
        while (phones >> p)
            syl.phones.push_back(p);
        const size_t end = s.find(')', close + 1);
        if (end == std::string::npos)
            return false;
        syl.stress = std::atoi(s.substr(close + 1, end - close - 1).c_str());
        out.push_back(std::move(syl));
        at = end + 1;
    }
    return !out.empty();
}

// The phones from the vowel of the last stressed syllable on (of the last
// syllable when none is stressed); empty when that syllable has no vowel.
std::string RhymeKey(const std::vector<Syllable>& syllables)
{
    size_t last = syllables.size() - 1;
    for (size_t i = syllables.size(); i-- > 0;) {
        if (syllables[i].stress > 0) {
            last = i;
            break;
        }
    }
    const std::vector<std::string>& phones = syllables[last].phones;
    size_t vowel = phones.size();
    for (size_t i = 0; i < phones.size(); ++i) {
        if (Vowels().count(phones[i])) {
            vowel = i;
            break;
        }
    }
    if (vowel == phones.size())
        return {};
    std::string key;
    for (size_t i = vowel; i < phones.size(); ++i)
        key += (key.empty() ? "" : " ") + phones[i];
    for (size_t s = last + 1; s < syllables.size(); ++s) {
        for (const std::string& p : syllables[s].phones)
            key += " " + p;
    }
    return key;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || argc == 6) {
        std::cerr << "usage: make_rhymes <cmudict-0.4.out> <aff> <dic> <out> [<notice> <part>...]\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "make_rhymes: cannot read " << argv[1] << "\n";
        return 1;
    }
    Hunspell speller(argv[2], argv[3]);
    std::map<std::string, std::set<std::string>> groups;
    std::string line;
    size_t entries = 0;
    while (std::getline(in, line)) {
        if (line.size() < 4 || line[0] != '(' || line[1] != '"')
            continue;
        const size_t quote = line.find('"', 2);
        if (quote == std::string::npos)
            continue;
        const std::string word = line.substr(2, quote - 2);
        if (!IsPlainWord(word) || !speller.spell(word))
            continue;
        std::vector<Syllable> syllables;
        if (!ParseSyllables(line, quote + 1, syllables))
            continue;
        const std::string key = RhymeKey(syllables);
        if (key.empty())
            continue;
        groups[key].insert(word);
        ++entries;
    }
    const std::string temp = std::string(argv[4]) + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "VELLUMORE RHYMES 1\n";
        for (const auto& [key, words] : groups) {
            if (words.size() < 2)
                continue;
            out << key << '\t';
            bool first = true;
            for (const std::string& w : words) {
                out << (first ? "" : " ") << w;
                first = false;
            }
            out << '\n';
        }
        if (!out) {
            std::cerr << "make_rhymes: cannot write " << temp << "\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[4]) != 0) {
        std::cerr << "make_rhymes: cannot write " << argv[4] << "\n";
        return 1;
    }
    if (argc > 6) {
        std::ofstream notice(argv[5], std::ios::binary | std::ios::trunc);
        for (int i = 6; i < argc; ++i) {
            std::ifstream part(argv[i], std::ios::binary);
            notice << part.rdbuf();
        }
        if (!notice) {
            std::cerr << "make_rhymes: cannot write " << argv[5] << "\n";
            return 1;
        }
    }
    std::cout << "make_rhymes: " << entries << " pronunciations in " << groups.size() << " rhymes\n";
    return 0;
}
