// The progress document and its two stores: what is written reads back, and bad input is refused whole.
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

const std::vector<Player> kTricky = {
    {1, "1-01", true, 3, 59000},
    {2, "", false, 0, 0},  // no name
    {3, "1-03", true, 1, std::int64_t{1} << 31},
    {4, "classic", true, 2, std::numeric_limits<std::int64_t>::max()},
    {5, "a & <b> \"c\"", false, 0, -7},
};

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
        PlayerPrefsSerializer store(game.start().preferences());
        store.Maps = kTricky;
        ASSERT_TRUE(store.SavePref());
    }
    PlayerPrefsSerializer store(game.start().preferences());
    const std::string text = game.preferences().getString("DATA");
    EXPECT_NE(text.find(R"(<Map Level="1" Name="1-01" Locked="true" Stars="3" HightScore="59000" />)"),
              std::string::npos)
        << text;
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
    PlayerUtils reader;
    reader.path = store.path;
    const progress::ProgressRead read = reader.load();
    ASSERT_TRUE(read.maps) << read.error;
    EXPECT_EQ(*read.maps, kTricky);
}

TEST(ProgressDocument, ReaderTakesAnyAttributeOrderAndLeavesMissingValuesAtZero) {
    const progress::ProgressRead read = progress::readProgressDocument(
        "<WorldMap xmlns:q='urn:x'>\n  <Maps>\n"
        "    <Map HightScore=' 4294967296 ' Stars='2' Locked='1' Name='2-05' Level='104'/>\n"
        "    <Map Locked='0'/>\n"
        "    <Map Level='7' Locked='true' Extra='ignored'/>\n"
        "  </Maps>\n  <key>DATA</key>\n</WorldMap>");
    ASSERT_TRUE(read.maps) << read.error;
    EXPECT_EQ(
        *read.maps,
        (std::vector<Player>{{104, "2-05", true, 2, 4294967296}, {0, "", false, 0, 0}, {7, "", true, 0, 0}}));
}

TEST(ProgressDocument, MalformedDocumentsAreRefusedWithTheirReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not XML"},
        {"<WorldMap><Maps><Map Level='1'></Maps></WorldMap>", "not XML"},
        {"<Progress><Maps/></Progress>", "root element"},
        {"<WorldMap><key>DATA</key></WorldMap>", "no Maps"},
        {"<WorldMap><Maps><Map Level='1'/><Map Stars='two'/></Maps></WorldMap>", "Map 2: Stars 'two'"},
        {"<WorldMap><Maps><Map Locked='yes'/></Maps></WorldMap>", "Locked 'yes'"},
        {"<WorldMap><Maps><Map Level='2147483648'/></Maps></WorldMap>", "Level"},
        {"<WorldMap><Maps><Map HightScore='9223372036854775808'/></Maps></WorldMap>", "HightScore"},
        {"<WorldMap><Maps><Map HightScore='12.5'/></Maps></WorldMap>", "HightScore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const progress::ProgressRead read = progress::readProgressDocument(c.text);
        EXPECT_FALSE(read.maps);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

TEST(ProgressDocument, PreferenceUpdateOutsideTheListWritesNothing) {
    ProgressWorld game;
    PlayerPrefsSerializer store(game.start().preferences());
    store.Maps = levelRecords();
    ASSERT_TRUE(store.SavePref());
    const std::string before = game.preferences().getString("DATA");
    for (int lv : {0, -1, 298}) {
        EXPECT_FALSE(store.Update(lv, {lv, "x", true, 3, 1}));
        EXPECT_EQ(game.preferences().getString("DATA"), before) << lv;
    }
    ASSERT_EQ(game.log.lines.size(), 3u);
    EXPECT_TRUE(store.Update(297, {297, "3-99", true, 1, 5}));
    ASSERT_TRUE(store.LoadPref().maps);
    EXPECT_EQ(store.LoadPref().maps->back(), (Player{297, "3-99", true, 1, 5}));
}

TEST(ProgressDocument, FileUpdateReplacesTheRecordOfItsLevelOnly) {
    TempFolder temp;
    PlayerUtils store;
    store.path = (temp.path() / "progress.xml").string();
    store.Maps = {{1, "1-01", true, 0, 0}, {2, "1-02", false, 0, 0}, {2, "copy", false, 0, 0}};
    ASSERT_TRUE(store.Update({2, "1-02", true, 2, 900}));
    ASSERT_TRUE(store.Update({40, "none", true, 3, 1}));
    const progress::ProgressRead read = store.load();
    ASSERT_TRUE(read.maps) << read.error;
    EXPECT_EQ(*read.maps, (std::vector<Player>{
                              {1, "1-01", true, 0, 0}, {2, "1-02", true, 2, 900}, {2, "copy", false, 0, 0}}));
}

TEST(ProgressDocument, AFailedFileSaveLeavesTheOldFileWhole) {
    TempFolder temp;
    PlayerUtils store;
    store.path = (temp.path() / "progress.xml").string();
    store.Maps = kTricky;
    ASSERT_TRUE(store.Save());
    const std::string before = readFile(store.path);
    fs::create_directory(store.path + ".partial");  // the temporary file cannot be made
    store.Maps.clear();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(readFile(store.path), before);

    PlayerUtils nowhere;
    EXPECT_FALSE(nowhere.Save());
    nowhere.path = (temp.path() / "missing" / "progress.xml").string();
    EXPECT_FALSE(nowhere.load().maps);
    EXPECT_NE(nowhere.load().error.find(nowhere.path), std::string::npos);
}
