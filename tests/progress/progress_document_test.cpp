// The progress document and its two stores: what is written reads back, and damage costs only what it hits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

#include "progress/PlayerPrefsSerializer.hpp"
#include "progress/PlayerUtils.hpp"
#include "progress/ProgressDocument.hpp"
#include "progress_support.hpp"

namespace fs = std::filesystem;

namespace {

// The levels run from 1 to 5 without a gap, so each record reads back at its own index. The scores
// include 2^31, which is too big for a signed 32-bit number, and the highest one the reader
// accepts. The last name needs escaping in XML.
const std::vector<Player> kTricky = {
    {1, "1-01", true, 3, 59000},
    {2, "", false, 0, 0},  // no name
    {3, "1-03", true, 1, std::int64_t{1} << 31},
    {4, "classic", true, 2, progress::kMostScore},
    {5, "a & <b> \"c\"", false, 0, 0},
};

// Binary mode keeps line ends as they are on disk, so two results can be compared byte for byte. A
// file that can't be opened gives an empty text.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ProgressDocument, RecordsRoundTripThroughThePreferenceStoreAcrossARestart) {
    ProgressWorld game;
    {
        // The inner block ends this serializer before the restart, so the records can't reach the
        // second one except through the stored text.
        PlayerPrefsSerializer store(game.start().preferences());
        store.Maps = kTricky;
        ASSERT_TRUE(store.SavePref());
    }
    PlayerPrefsSerializer store(game.start().preferences());
    const std::string text = game.preferences().getString("DATA");
    // The attribute Locked carries the field UnLocked as it is, so "true" means that the level is
    // open. Turning it round to suit its name would swap open and closed levels in stored
    // progress.
    EXPECT_NE(text.find(R"(<Map Level="1" Name="1-01" Locked="true" Stars="3" HightScore="59000" />)"),
              std::string::npos)
        << text;
    // An empty name is left out instead of being written as Name="", and a missing Name reads back
    // as empty, so the round trip still holds.
    EXPECT_NE(text.find(R"(<Map Level="2" Locked="false" Stars="0" HightScore="0" />)"), std::string::npos);
    EXPECT_NE(text.find("<key>DATA</key>"), std::string::npos);
    const progress::ProgressRead read = store.LoadPref();
    ASSERT_TRUE(read.maps) << read.error;
    EXPECT_EQ(*read.maps, kTricky);
    EXPECT_TRUE(store.Maps.empty()) << "loading leaves Maps to the caller";
    EXPECT_TRUE(game.log.lines.empty());
}

TEST(ProgressDocument, RecordsRoundTripThroughTheFileStore) {
    TempFolder temp;
    PlayerUtils store;
    store.path = (temp.path() / "progress.xml").string();
    store.Maps = kTricky;
    ASSERT_TRUE(store.Save());
    EXPECT_NE(readFile(store.path).find("<path>" + store.path + "</path>"), std::string::npos);
    // A second object that is given the path alone, so the records can come from nowhere but the
    // file.
    PlayerUtils reader;
    reader.path = store.path;
    const progress::ProgressRead read = reader.load();
    ASSERT_TRUE(read.maps) << read.error;
    EXPECT_EQ(*read.maps, kTricky);
}

TEST(ProgressDocument, ReaderTakesAnyAttributeOrderAndPutsEachRecordAtItsLevel) {
    // The record of level 3 stands first and still lands at index 2. The second has no level, so
    // its position makes it level 2. Locked also takes 1 and 0, spaces around a number are
    // allowed, and an unknown attribute is passed over.
    const progress::ProgressRead read = progress::readProgressDocument(
        "<WorldMap xmlns:q='urn:x'>\n  <Maps>\n"
        "    <Map HightScore=' 4294967296 ' Stars='2' Locked='1' Name='1-03' Level='3'/>\n"
        "    <Map Locked='0'/>\n"
        "    <Map Level='1' Locked='true' Extra='ignored'/>\n"
        "  </Maps>\n  <key>DATA</key>\n</WorldMap>");
    ASSERT_TRUE(read.maps) << read.error;
    // Missing attributes are not damage: they take an empty name, closed, 0 stars and 0 points
    // without being reported as a loss.
    EXPECT_FALSE(read.damaged());
    EXPECT_EQ(*read.maps, (std::vector<Player>{
                              {1, "", true, 0, 0}, {2, "", false, 0, 0}, {3, "1-03", true, 2, 4294967296}}))
        << "a record without a level takes its place in the list";
}

// Broken XML alone is not enough for this result, since a text with a damaged byte still yields
// its records. Here there is no record to recover, so maps stays empty and the error gives the
// reason.
TEST(ProgressDocument, NothingIsReadFromATextWithoutRecords) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not XML"},
        {"\x7f\x45garbage<<", "not XML"},
        {"<Progress><Maps/></Progress>", "root element"},
        {"<WorldMap><key>DATA</key></WorldMap>", "no Maps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const progress::ProgressRead read = progress::readProgressDocument(c.text);
        EXPECT_FALSE(read.maps);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

TEST(ProgressDocument, ABadValueLosesThatValueAloneAndEveryOtherRecordIsKept) {
    const std::string most = std::to_string(progress::kMostScore);
    // One past the limit has to be refused, while level 1 below carries the limit itself and has
    // to keep it.
    const std::string pastMost = std::to_string(progress::kMostScore + 1);
    const struct {
        std::string
            attribute;  // in the record of level 2, which is otherwise open with 1 star and 500 points
        Player reads;
    } cases[] = {
        {"Stars='three'", {2, "1-02", true, 0, 500}},
        {"Stars='2.0'", {2, "1-02", true, 0, 500}},
        {"Stars='4'", {2, "1-02", true, 0, 500}},
        {"Stars='-1'", {2, "1-02", true, 0, 500}},
        {"HightScore='9223372036854775808'", {2, "1-02", true, 1, 0}},
        {"HightScore='-5'", {2, "1-02", true, 1, 0}},
        {"HightScore='" + pastMost + "'", {2, "1-02", true, 1, 0}},
        {"HightScore='12.5'", {2, "1-02", true, 1, 0}},
        {"Locked='True'", {2, "1-02", false, 1, 500}},
        {"Locked='yes'", {2, "1-02", false, 1, 500}},
        {"Level='1000'", {2, "1-02", true, 1, 500}},
        {"Level='-5'", {2, "1-02", true, 1, 500}},
        {"Level='0'", {2, "1-02", true, 1, 500}},
        {"Level='298'", {2, "1-02", true, 1, 500}},
        {"Level='99999999'", {2, "1-02", true, 1, 500}},
        {"Level='-2147483648'", {2, "1-02", true, 1, 500}},
        {"Level='2147483648'", {2, "1-02", true, 1, 500}},
        {"Level='1'", {2, "1-02", true, 1, 500}},  // level 1 given twice: the second takes its own place
    };
    // Each case swaps one attribute of level 2 for a bad one. Bad stars or points fall back to 0
    // and a bad Locked to closed. A bad or repeated Level gives way to the record's position, so
    // nothing else in it changes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        const std::string name = c.attribute.substr(0, c.attribute.find('='));
        std::string second = "<Map Level='2' Name='1-02' Locked='true' Stars='1' HightScore='500'/>";
        // The leading space makes the match start at the beginning of an attribute name.
        const std::size_t at = second.find(" " + name + "=");
        // The inner find gives the opening quote and the outer one the closing quote. Their
        // distance from the space covers the attribute with both quotes: for " Stars='1'" the
        // closing quote is 9 past the space, and 9 characters are replaced from at + 1 on.
        second.replace(at + 1, second.find('\'', second.find('\'', at) + 1) - at, c.attribute);
        const progress::ProgressRead read = progress::readProgressDocument(
            "<WorldMap><Maps><Map Level='1' Name='1-01' Locked='true' Stars='3' HightScore='" + most + "'/>" +
            second +
            "<Map Level='3' Name='1-03' Locked='false' Stars='0' HightScore='0'/></Maps></WorldMap>");
        ASSERT_TRUE(read.maps) << read.error;
        EXPECT_EQ(*read.maps,
                  (std::vector<Player>{
                      {1, "1-01", true, 3, progress::kMostScore}, c.reads, {3, "1-03", false, 0, 0}}));
        ASSERT_EQ(read.losses.size(), 1u);
        // Records are numbered from 1 in the message, so the loss must point at the damaged record
        // and not at a neighbour.
        EXPECT_NE(read.losses[0].find("Map 2: "), std::string::npos) << read.losses[0];
        EXPECT_TRUE(read.missing.empty());
    }
}

TEST(ProgressDocument, OneDamagedByteCostsAtMostTheRecordItFalls) {
    // The first 150 levels are open, with 0 to 3 stars and scores of their own, so a record that
    // slipped to another place would show as a change.
    std::vector<Player> records = levelRecords({});
    for (int level = 1; level <= 150; ++level)
        records[level - 1] = {level, records[level - 1].Name, true, level % 4, 1000L * level};
    const std::string text = progress::writeProgressDocument(records, "key", "DATA");
    int damagedReads = 0;
    // Tries every 61st byte, so the hits fall on tags, names, values and the space between them
    // without testing the whole text.
    for (std::size_t at = 0; at < text.size(); at += 61) {
        for (const char byte : {'<', '"', 'x'}) {
            // Writing the same byte again would be no damage at all.
            if (text[at] == byte) continue;
            std::string damaged = text;
            damaged[at] = byte;
            const progress::ProgressRead read = progress::readProgressDocument(damaged);
            ASSERT_TRUE(read.maps) << "byte " << at;
            // The last record may go with the list's end: the reader cannot know the list was longer.
            ASSERT_GE(read.maps->size() + 1, records.size()) << "byte " << at;
            // Starts with the number of records gone from the end, then adds one for each record
            // that differs. A lost last record thus counts as the one change allowed. std::min
            // keeps the unsigned subtraction from wrapping if more records are read than were
            // written.
            int changed = static_cast<int>(records.size() - std::min(records.size(), read.maps->size()));
            for (std::size_t i = 0; i < records.size() && i < read.maps->size(); ++i)
                changed += (*read.maps)[i] != records[i];
            EXPECT_LE(changed, 1) << "byte " << at << " to " << int(byte);
            damagedReads += read.damaged();
        }
    }
    // Guards against a loop that passes because no substitution did any harm.
    EXPECT_GT(damagedReads, 0);
}

TEST(ProgressDocument, PreferenceUpdateOutsideTheListWritesNothing) {
    ProgressWorld game;
    PlayerPrefsSerializer store(game.start().preferences());
    store.Maps = levelRecords();
    ASSERT_TRUE(store.SavePref());
    const std::string before = game.preferences().getString("DATA");
    // Covers both sides of the valid range 1 to 297. Each refused update also logs one line, which
    // makes the three counted below.
    for (int lv : {0, -1, 298}) {
        EXPECT_FALSE(store.Update(lv, {lv, "x", true, 3, 1}));
        EXPECT_EQ(game.preferences().getString("DATA"), before) << lv;
    }
    ASSERT_EQ(game.log.lines.size(), 3u);
    // The last level is still inside the range, so this one must be written.
    EXPECT_TRUE(store.Update(297, {297, "3-99", true, 1, 5}));
    ASSERT_TRUE(store.LoadPref().maps);
    EXPECT_EQ(store.LoadPref().maps->back(), (Player{297, "3-99", true, 1, 5}));
}

TEST(ProgressDocument, FileUpdateReplacesTheRecordOfItsLevelOnly) {
    TempFolder temp;
    PlayerUtils store;
    store.path = (temp.path() / "progress.xml").string();
    store.Maps = {{1, "1-01", true, 0, 0}, {2, "1-02", false, 0, 0}, {2, "copy", false, 0, 0}};
    // No Save() comes first: Update itself writes Maps to the file. It changes the first record of
    // level 2 and leaves the one named "copy" alone.
    ASSERT_TRUE(store.Update({2, "1-02", true, 2, 900}));
    // A level that isn't in the list adds no record, yet the call still reports success because
    // the file was written.
    ASSERT_TRUE(store.Update({40, "none", true, 3, 1}));
    const progress::ProgressRead read = store.load();
    ASSERT_TRUE(read.maps) << read.error;
    EXPECT_EQ(*read.maps, (std::vector<Player>{
                              {1, "1-01", true, 0, 0}, {2, "1-02", true, 2, 900}, {3, "copy", false, 0, 0}}))
        << "the second record of level 2 reads back in its own place";
}

TEST(ProgressDocument, AFailedFileSaveLeavesTheOldFileWhole) {
    TempFolder temp;
    PlayerUtils store;
    store.path = (temp.path() / "progress.xml").string();
    store.Maps = kTricky;
    ASSERT_TRUE(store.Save());
    const std::string before = readFile(store.path);
    // A folder already has the name that Save() needs for its temporary file, so the save fails
    // before the real file is touched.
    fs::create_directory(store.path + ".partial");  // the temporary file cannot be made
    // With Maps emptied, a save that did reach the file would change its text, and the comparison
    // below would show it.
    store.Maps.clear();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(readFile(store.path), before);

    PlayerUtils nowhere;
    // Without a path there is nowhere to write, which must come back as false.
    EXPECT_FALSE(nowhere.Save());
    // The parent folder doesn't exist. Loading reports this through an empty maps and an error
    // that names the path.
    nowhere.path = (temp.path() / "missing" / "progress.xml").string();
    EXPECT_FALSE(nowhere.load().maps);
    EXPECT_NE(nowhere.load().error.find(nowhere.path), std::string::npos);
}
