// Every damaged file kept under tests/fuzz/regressions/<reader>/ goes along
// its reader's road (read, Fit To, every page drawn, saved to memory,
// closed) as the fuzz targets drive it. Under the sanitizers a memory fault
// fails the run; here each file must also end as its table entry says.

#include "FuzzRoad.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>
#include <set>
#include <string>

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
            // At Fit To every page picture fits the view.
            EXPECT_LE(outcome.nLargestPicture, (long long)kFuzzViewWidth * kFuzzViewHeight);
        }
    }
    for (const auto& [key, expected] : Table())
        EXPECT_TRUE(seen.count(key)) << key << " is listed but missing";
}
