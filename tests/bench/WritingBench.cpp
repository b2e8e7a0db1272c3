// The writing tools once their data is loaded, and loading it: a spelling
// check of a correct text of 200 words, a thesaurus look-up and a rhyme
// look-up.

#include "RhymeLookup.h"
#include "SpellCheck.h"
#include "Thesaurus.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Times the spelling, thesaurus and rhyme tools in two ways. The look-up benchmarks do their
// loading or opening before the timed loop, so only queries are counted. The load benchmarks reset
// the tool's shared data inside the loop, so the reset and the first use after it are both
// counted.
std::string RhymeDictionary()
{
    return (LPCSTR)AfxLinuxPathToWin(QCoreApplication::applicationDirPath() + "/../main/rhyme.dic");
}

const char* const kWords[] = {"the", "happy", "day", "we", "spent", "together", "was", "full", "of",
                              "laughter", "and", "love", "thank", "you", "for", "everything", "dear", "friend",
                              "wishing", "bright"};

void BM_SpellCheck200Words(benchmark::State& state)
{
    std::vector<CString> text;
    // Ten passes over the list make the 200 words; the 20 here must match the number of entries in
    // kWords, or the index runs past its end.
    for (int i = 0; i < 200; ++i)
        text.emplace_back(kWords[i % 20]);
    bool known = false;
    // An untimed first call, so that any loading it sets off is not charged to the first
    // iteration.
    AfxSpellWord("load", known);
    for (auto _ : state) {
        int unknown = 0;
        for (const CString& w : text) {
            AfxSpellWord(w, known);
            unknown += known ? 0 : 1;
        }
        // The count has no other reader; this keeps the compiler from dropping the work that
        // produced it.
        benchmark::DoNotOptimize(unknown);
    }
}
BENCHMARK(BM_SpellCheck200Words)->Unit(benchmark::kMillisecond);

void BM_SpellLoad(benchmark::State& state)
{
    bool known = false;
    for (auto _ : state) {
        AfxResetSpellEngine();
        AfxSpellWord("love", known);
    }
}
// The fixed count replaces the library's own choice, which would repeat a slow load until enough
// time had passed.
BENCHMARK(BM_SpellLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ThesaurusLookUp(benchmark::State& state)
{
    const THESHANDLE session = ThesDB_OpenSession();
    ThesDB_OpenThesaurus(session, "");
    char buffer[32];
    for (auto _ : state) {
        int words = 0;
        // Two nested walks: buffer holds the current category and is the key for its synonyms, so
        // it must stay untouched until the inner walk ends. The outer walk goes on only while the
        // result is exactly 1, the inner one while it is positive.
        for (short r = ThesDB_GetFirstCategory(session, "happy", buffer, 32); r == 1;
             r = ThesDB_GetNextCategory(session, buffer, 32)) {
            char word[32];
            for (short s = ThesDB_GetFirstSynonym(session, buffer, word, 32); s > 0;
                 s = ThesDB_GetNextSynonym(session, word, 32))
                ++words;
        }
        benchmark::DoNotOptimize(words);
    }
    ThesDB_CloseSession(session);
}
BENCHMARK(BM_ThesaurusLookUp)->Unit(benchmark::kMillisecond);

void BM_ThesaurusLoad(benchmark::State& state)
{
    for (auto _ : state) {
        // Both data arguments are set to empty before each open, so that no pass opens on what the
        // previous one left.
        AfxSetThesaurusData({}, {});
        const THESHANDLE session = ThesDB_OpenSession();
        ThesDB_OpenThesaurus(session, "");
        ThesDB_CloseSession(session);
    }
}
BENCHMARK(BM_ThesaurusLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rhyme dictionary is made by the build; without it the look-up would
// stop to tell the user.
bool HaveRhymes(benchmark::State& state)
{
    // RhymeDictionary gives the path in Windows form for RhymeLookup; QFile needs it turned back
    // into a Linux one.
    if (QFile::exists(AfxWinPathToLinux(RhymeDictionary().c_str())))
        return true;
    // This only marks the run as failed; the caller must still return before it calls RhymeLookup.
    state.SkipWithError("the rhyme dictionary main/rhyme.dic is not built");
    return false;
}

void BM_RhymeLookUp(benchmark::State& state)
{
    if (!HaveRhymes(state))
        return;
    std::string dictionary = RhymeDictionary();
    std::string word = "cat";
    // The size is passed to RhymeLookup as a separate 12000, so the two numbers must change
    // together.
    std::vector<char> reply(12000);
    RhymeLookup(dictionary.data(), word.data(), 0, 0, reply.data(), 12000);
    for (auto _ : state) {
        RhymeLookup(dictionary.data(), word.data(), 0, 0, reply.data(), 12000);
        benchmark::DoNotOptimize(reply[0]);
    }
}
BENCHMARK(BM_RhymeLookUp)->Unit(benchmark::kMillisecond);

void BM_RhymeLoad(benchmark::State& state)
{
    if (!HaveRhymes(state))
        return;
    std::string dictionary = RhymeDictionary();
    std::string word = "cat";
    std::vector<char> reply(12000);
    for (auto _ : state) {
        AfxResetRhymeDictionary();
        RhymeLookup(dictionary.data(), word.data(), 0, 0, reply.data(), 12000);
    }
}
BENCHMARK(BM_RhymeLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
