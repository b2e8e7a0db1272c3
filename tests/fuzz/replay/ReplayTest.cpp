// Every damaged file kept under tests/fuzz/regressions/<reader>/ goes along
// its reader's road (read, Fit To, every page drawn, saved to memory,
// closed) as the fuzz targets drive it. Under the sanitizers a memory fault
// fails the run; here each file must also end as its table entry says.

#include "FuzzRoad.h"

#include "CPaperStyle1.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const QString kRegressions = QDir::cleanPath(QStringLiteral(VM_TEST_DATA_DIR "/../../regressions"));

// How a regression file must end: whether its reader took it, how many
// pages were visited and how many messages the user saw.
struct Expected {
    bool bRead;
    int pages;
    int messages;
};

// Keyed by "<reader>/<file>". A file in the folders that is missing here
// fails the replay, so that no regression goes unchecked. A damaged project
// gets one "could not open" message and leaves the view without a project;
// a damaged picture is drawn as nothing, with the one warning of a missing
// picture.
const std::map<std::string, Expected>& Table()
{
    static const std::map<std::string, Expected> table = {
        {"project/shared-paper-style.crd", {false, 0, 1}},
        {"project/current-page-in-failed-page.crd", {false, 0, 1}},
        {"project/shadow-steps.crd", {true, 1, 0}},
        {"project/ring-bands.crd", {true, 1, 0}},
        {"project/far-polygon-bounds.crd", {true, 1, 0}},
        {"project/huge-polygon.crd", {true, 1, 0}},
        {"project/wide-page.crd", {true, 1, 0}},
        {"project/non-finite-frame.crd", {false, 0, 1}},
        {"project/huge-scale.crd", {false, 0, 1}},
        {"metafile/dib-colour-count.wmf", {true, 1, 0}},
        {"metafile/polypolygon-count.wmf", {false, 1, 1}},
        {"metafile/one-unit-box.wmf", {true, 1, 0}},
        {"paperline/wide-page.txt", {true, 1, 0}},
        {"symbol/shadow-steps.sym", {true, 4, 0}},
        {"paperline/not-finite.txt", {true, 1, 0}},
        {"paperline/page-without-height.txt", {true, 1, 0}},
        {"paperline/page-edges-inside.txt", {true, 1, 0}},
        {"paperline/negative-page-height.txt", {true, 1, 0}},
        {"project/huge-page.crd", {true, 1, 1}},
        {"paperline/denormal-page.txt", {true, 1, 0}},
        {"paperline/zero-page.txt", {true, 1, 0}},
        {"paperstyles/denormal-page.sty", {true, 2, 1}},
        {"paperstyles/zero-page.sty", {true, 2, 1}},
        {"templates/denormal-frame.tpl", {true, 12, 1}},
        {"templates/denormal-page.tpl", {true, 12, 1}},
        {"templates/design-claimed-by-a-later-one.tpl", {false, 0, 1}},
        {"templates/style-in-a-design-slot.tpl", {false, 0, 1}},
        {"templates/text-font-height-beyond-any-font.tpl", {false, 0, 1}},
        {"settings/file-version-zero.ini", {true, 4, 0}},
        {"picture/cut-header.jpg", {false, 2, 2}},
        {"rhymedic/repeated-word.dic", {true, 1, 0}},
        {"symbol/graded-fill-without-vertices.sym", {true, 4, 0}},
        {"symbol/long-shadow-out-of-sight.sym", {true, 4, 0}},
        {"symbol/long-shadow-in-sight.sym", {true, 4, 0}},
    };
    return table;
}

class ReplayEnvironment : public ::testing::Environment {
public:
    void TearDown() override { FuzzRoadDone(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ReplayEnvironment);

} // namespace

TEST(RegressionReplay, EveryDamagedFileEndsAsItsTableSays)
{
    std::set<std::string> seen;
    for (FuzzReader reader : kFuzzReaders) {
        const QDir folder(kRegressions + "/" + FuzzReaderName(reader));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            const std::string key = std::string(FuzzReaderName(reader)) + "/" + name.toStdString();
            SCOPED_TRACE(key);
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const FuzzOutcome outcome =
                FuzzRoadRun(reader, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            seen.insert(key);
            const auto entry = Table().find(key);
            ASSERT_NE(entry, Table().end()) << "a regression file without a table entry";
            EXPECT_EQ(outcome.bRead, entry->second.bRead);
            EXPECT_EQ(outcome.nPages, entry->second.pages);
            EXPECT_EQ(outcome.nMessages, entry->second.messages);
            EXPECT_TRUE(outcome.bSound) << "the road's own check failed";
            // At Fit To every page picture fits the view.
            EXPECT_LE(outcome.nLargestPicture, (long long)kFuzzViewWidth * kFuzzViewHeight);
        }
    }
    for (const auto& [key, expected] : Table())
        EXPECT_TRUE(seen.count(key)) << key << " is listed but missing";
}

namespace {

FuzzOutcome RunRoad(FuzzReader reader, const std::string& bytes)
{
    return FuzzRoadRun(reader, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

// The roads of the databases and texts the card library and the writing
// tools read take a sound input and refuse, or read what they can of, its
// damaged forms: cut short, every byte 0xFF, empty.
TEST(RegressionReplay, LibraryAndWritingToolRoadsTakeSoundAndDamagedInputs)
{
    std::vector<CPaperStyle1*> styles;
    for (int i = 0; i < 2; ++i) {
        auto* style = new CPaperStyle1;
        style->m_strName = CString("Style ") + char('A' + i);
        style->m_nCategory = 6;
        style->m_nPageIndex = i;
        styles.push_back(style);
    }
    const std::string sty = FuzzWritePaperStyles(styles);
    const std::string tpl = FuzzWriteTemplates({});
    struct Case {
        FuzzReader reader;
        std::string input;
        bool read;
    } cases[] = {
        {FuzzReader::PaperStyles, sty, true},
        {FuzzReader::NameText, "Birthday\r\n2\r\nFunny\r\nSweet\r\n", true},
        {FuzzReader::PhraseText, "Front/two lines\r\nInside\r\n", true},
        {FuzzReader::RhymeReply, "3\tcat\r\nbat\r\nhat\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FuzzReaderName(c.reader));
        EXPECT_EQ(RunRoad(c.reader, c.input).bRead, c.read);
        const std::string cut = c.input.substr(0, c.input.size() / 2);
        const std::string ones(c.input.size(), '\xFF');
        for (const std::string& damaged : {cut, ones, std::string()})
            (void)RunRoad(c.reader, damaged); // no fault, no hang, no half-written file
        if (c.reader == FuzzReader::PaperStyles) {
            EXPECT_FALSE(RunRoad(c.reader, cut).bRead);
            EXPECT_FALSE(RunRoad(c.reader, ones).bRead);
        }
    }
    // An empty template database holds no design; damaged ones hold none.
    EXPECT_FALSE(RunRoad(FuzzReader::Templates, tpl).bRead);
    EXPECT_FALSE(RunRoad(FuzzReader::Templates, tpl.substr(0, tpl.size() / 2)).bRead);
    EXPECT_FALSE(RunRoad(FuzzReader::Templates, std::string(64, '\xFF')).bRead);
}
