#pragma once
// The roads the editor takes with a file a user hands it, one per reader:
// the file is read, drawn at Fit To in a view of fixed size, every page is
// visited and drawn, the project is saved to memory and closed. The fuzz
// targets and the replay of the regression files run the same roads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FuzzReader {
    Project,        // a project file of any type
    Symbol,         // the default symbol file, read by every new card
    Metafile,       // a placeable metafile, played and drawn as clip-art
    PaperLine,      // one line of the paper-style import
    HeadlinePreset, // one stored headline preset text
    Settings,       // the settings file
    PaperStyles,    // a supplier's paper-style database
    Templates,      // an occasion's template database
    NameText,       // a library's or an occasion's name.txt
    PhraseText,     // an occasion's verses, phrase.txt
    RhymeReply,     // the rhyme look-up's reply as the editor reads it
    Picture,        // a picture file (JPEG, PNG, BMP...) as clip-art and as a paper's art
    RhymeDictionary, // the rhyme dictionary, rhyme.dic, as Edit Text's Rhymes reads it
};

inline constexpr FuzzReader kFuzzReaders[] = {
    FuzzReader::Project,     FuzzReader::Symbol,    FuzzReader::Metafile,   FuzzReader::PaperLine,
    FuzzReader::HeadlinePreset, FuzzReader::Settings, FuzzReader::PaperStyles, FuzzReader::Templates,
    FuzzReader::NameText,    FuzzReader::PhraseText, FuzzReader::RhymeReply, FuzzReader::Picture,
    FuzzReader::RhymeDictionary};

// The folder name of the reader's seeds and regression files.
const char* FuzzReaderName(FuzzReader reader);

// The view's client size: every road draws into a view of this size, so
// memory use is bounded by a few page pictures of it.
inline constexpr int kFuzzViewWidth = 400;
inline constexpr int kFuzzViewHeight = 300;

// What a road saw.
struct FuzzOutcome {
    bool bRead = false;   // the reader accepted the input
    int nPages = 0;       // pages visited
    int nMessages = 0;    // message boxes shown
    size_t nSaved = 0;    // bytes of the save to memory (projects)
    long long nLargestPicture = 0; // pixels of the largest page picture drawn
    // What the road checks itself held: a card saved under the settings read
    // opens again (settings).
    bool bSound = true;
};

// Sets up the process once: an application object when there is none, a
// fresh settings folder and program folder, message boxes that answer by
// themselves, and the one view every road draws in.
void FuzzRoadInit();
// Runs one input along the reader's road.
FuzzOutcome FuzzRoadRun(FuzzReader reader, const uint8_t* data, size_t size);
// Releases the view (before the application object goes).
void FuzzRoadDone();

// For the seed generator: the databases as the view writes them, from the
// designs and styles given (which the call takes over).
std::string FuzzWritePaperStyles(const std::vector<class CPaperStyle1*>& styles);
std::string FuzzWriteTemplates(const std::vector<class CProject*>& designs);
