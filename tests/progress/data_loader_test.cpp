// The progress bootstrap, its repair of a bad stored document, the unlock rules and the classic best score.
#include <gtest/gtest.h>

#include <algorithm>

#include "progress/ClassicRecord.hpp"
#include "progress/DataLoader.hpp"
#include "progress/PlayerPrefsSerializer.hpp"
#include "progress/ProgressDocument.hpp"
#include "progress_support.hpp"

using platform::LogLevel;

namespace {

// A shipped default in a layout of its own, so a copy that is not character for character shows.
std::string defaultDocument() {
    return "<!-- shipped -->\r\n" + progress::writeProgressDocument(levelRecords({1}), "key", "DATA");
}

class DataLoaderTest : public testing::Test {
protected:
    // The default is in place before any process starts. Tests call startScreen() or game.start()
    // themselves, so they can first arrange what the store holds.
    void SetUp() override { game.shipDefault(defaultDocument()); }
    // The list is looked up through game.world() at each call, so after another startScreen() this
    // shows the new process's list and not one held from before.
    std::vector<Player>& list() { return DataLoader::DataPlayer(game.world()); }

    // A new process that opens the world-select screen.
    void startScreen() { DataLoader::bootstrap(game.start()); }
    // Writes one preference as an earlier process would have left it. The process started here
    // stays current, so a test may go on through game.preferences() before it calls startScreen().
    // A failed ASSERT_TRUE leaves just this helper, not the calling test.
    void store(const std::string& key, const std::string& text) {
        game.start().preferences().setString(key, text);
        ASSERT_TRUE(game.preferences().save());
    }
    // Parses DATA afresh from the current process's preferences, independently of the list in
    // memory. An unreadable document comes back as an empty list, so comparing it with a filled
    // one fails instead of dereferencing an empty optional.
    std::vector<Player> stored() {
        const progress::ProgressRead read = PlayerPrefsSerializer(game.preferences()).LoadPref();
        return read.maps ? *read.maps : std::vector<Player>{};
    }

    ProgressWorld game;
};

}  // namespace

TEST_F(DataLoaderTest, FirstRunSeedsTheDefaultUnchangedAndLaterRunsReadTheStoredProgress) {
    startScreen();
    // Compared as text, not as records: parsing the default and writing it again would give equal
    // records but lose the leading comment.
    EXPECT_EQ(game.preferences().getString("DATA"), defaultDocument());
    EXPECT_EQ(game.preferences().getString("FIRSTTIME"), "False");
    ASSERT_EQ(list(), levelRecords({1}));

    // This win makes the stored progress differ from the default in two records: level 1 gains 2
    // stars and 61000 points, and level 2 opens. No save() follows, so the restart below also
    // shows that recordWin stores its result itself.
    ASSERT_TRUE(DataLoader::recordWin(game.world(), {1, "1-01", true, 2, 61000}));
    startScreen();
    EXPECT_EQ(list()[0], (Player{1, "1-01", true, 2, 61000}));
    EXPECT_TRUE(list()[1].UnLocked) << "the stored progress, not the default, is read";
    EXPECT_TRUE(game.log.lines.empty());
}

TEST_F(DataLoaderTest, FirstTimeIsReadWithoutRegardToLetterCase) {
    const struct {
        const char* firstTime;
        bool seeds;
    } cases[] = {{"TRUE", true}, {"true", true}, {"false", false}, {"FaLsE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstTime);
        ProgressWorld fresh;
        fresh.shipDefault(defaultDocument());
        engine::Preferences& preferences = fresh.start().preferences();
        PlayerPrefsSerializer mine(preferences);
        // Three open levels here against one in the default let the count alone tell which
        // document was read: 1 means the default was seeded over this progress, 3 means the
        // progress was kept.
        mine.Maps = levelRecords({1, 2, 3});
        ASSERT_TRUE(mine.SavePref());
        preferences.setString("FIRSTTIME", c.firstTime);
        ASSERT_TRUE(preferences.save());
        DataLoader::bootstrap(fresh.start());
        EXPECT_EQ(DataLoader::UnlockCount(DataLoader::DataPlayer(fresh.world()), 0), c.seeds ? 1 : 3);
    }
}

TEST_F(DataLoaderTest, AnAbsentOrWhollyUnreadableStoredDocumentIsKeptAsideAndTheDefaultRestored) {
    const struct {
        const char* name;
        // nullopt leaves DATA unset, which is a different case from a text that holds nothing
        // readable: there is then no text to keep aside.
        std::optional<std::string> data;
    } cases[] = {
        {"absent", std::nullopt},
        {"not XML, no record in it", "<WorldMap><Maps>"},
        {"another document", "<Progress><Map Level='1'/></Progress>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressWorld fresh;
        fresh.shipDefault(defaultDocument());
        engine::Preferences& preferences = fresh.start().preferences();
        // With "False" stored this is not a first run, so the default can come back through the
        // repair alone. The log tells the two apart: a plain first run logs nothing, a repair logs
        // one error.
        preferences.setString("FIRSTTIME", "False");
        if (c.data) preferences.setString("DATA", *c.data);
        ASSERT_TRUE(preferences.save());

        DataLoader::bootstrap(fresh.start());
        EXPECT_EQ(DataLoader::DataPlayer(fresh.world()), levelRecords({1}));
        // Restarts without a bootstrap, so the checks below see what the repair saved and not what
        // it merely held in memory, and nothing new is repaired or logged.
        fresh.start();
        EXPECT_EQ(fresh.preferences().getString("DATA"), defaultDocument()) << "the repair is stored";
        // Slot 1 is filled exactly when there was a text to keep. An absent document must not
        // leave an empty copy behind.
        EXPECT_EQ(fresh.preferences().hasKey(DataLoader::setAsideKey(1)), c.data.has_value());
        if (c.data) {
            EXPECT_EQ(fresh.preferences().getString(DataLoader::setAsideKey(1)), *c.data);
        }
        ASSERT_EQ(fresh.log.lines.size(), 1u);
        EXPECT_EQ(fresh.log.lines[0].first, LogLevel::Error);
        EXPECT_NE(fresh.log.lines[0].second.find("'DATA'"), std::string::npos) << fresh.log.lines[0].second;
    }
}

// A player well into world 2: every level up to 130 won, with stars and scores of their own.
std::vector<Player> wellPlayed() {
    std::vector<Player> records = levelRecords({});
    // Level 131 is open but has no result, just as winning level 130 leaves it. Levels 132 and up
    // stay closed, as in the default.
    for (int level = 1; level <= 131; ++level) {
        records[level - 1].UnLocked = true;
        if (level <= 130) {
            // Gives 1 to 3 stars, and a score that differs for each level. Level 5 gets 1 + 5 % 3
            // = 3 stars and 50500 points, level 100 gets 2 stars and 60000. The damage cases below
            // search for these values in the text, so changing the formulas means changing the
            // cases too.
            records[level - 1].Stars = 1 + level % 3;
            records[level - 1].HightScore = 50000 + 100 * level;
        }
    }
    return records;
}

TEST_F(DataLoaderTest, ADamagedStoredDocumentLosesOnlyWhatTheDamageHitAndItsTextIsKeptAside) {
    const std::string whole = progress::writeProgressDocument(wellPlayed(), "key", "DATA");
    // Replaces the first match, so the searched text must single out one record:
    // HightScore="60000" occurs at level 100 alone. A text that isn't found makes
    // std::string::replace throw std::out_of_range, so a case that no longer matches the document
    // can't pass unnoticed.
    auto replaced = [&whole](const std::string& from, const std::string& to) {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* name;
        std::string data;
        // With 0 the whole list must come back equal to wellPlayed(). That holds where the lost
        // value can be worked out again: level 120 without a usable number is known by its place,
        // and the cut-off levels from 200 on are closed in the default as well.
        int hurtLevel;  // the level whose record differs afterwards, or 0
        Player hurtReads;
    } cases[] = {
        {"Stars='three'",
         replaced("Level=\"5\" Name=\"1-05\" Locked=\"true\" Stars=\"3\"",
                  "Level=\"5\" Name=\"1-05\" Locked=\"true\" Stars=\"three\""),
         5,
         {5, "1-05", true, 0, 50500}},
        {"Locked='True'",
         replaced("Level=\"80\" Name=\"1-80\" Locked=\"true\"", "Level=\"80\" Name=\"1-80\" Locked=\"True\""),
         0,
         {}},  // the next level is open, so this one was won: it opens again
        {"HightScore past 2^63",
         replaced("HightScore=\"60000\"", "HightScore=\"9223372036854775808\""),
         100,
         {100, "2-01", true, 2, 0}},
        {"Level out of range", replaced("Level=\"120\"", "Level=\"-2147483648\""), 0, {}},
        {"one damaged byte",
         replaced("Level=\"7\" Name=\"1-07\"", "Level=\"7\" Name=\"1-07<"),
         7,
         {7, "1-07", true, 0, 0}},  // the record is lost: the default's, open as the next one is
        {"short of levels", whole.substr(0, whole.find("<Map Level=\"200\"")) + "</Maps></WorldMap>", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressWorld fresh;
        fresh.shipDefault(defaultDocument());
        engine::Preferences& preferences = fresh.start().preferences();
        preferences.setString("FIRSTTIME", "False");
        preferences.setString("DATA", c.data);
        ASSERT_TRUE(preferences.save());

        DataLoader::bootstrap(fresh.start());
        std::vector<Player> expected = wellPlayed();
        // Levels count from 1 and the list from 0, so level 5 is at index 4.
        if (c.hurtLevel) expected[std::size_t(c.hurtLevel - 1)] = c.hurtReads;
        EXPECT_EQ(DataLoader::DataPlayer(fresh.world()), expected);
        ASSERT_EQ(fresh.log.lines.size(), 1u);
        EXPECT_EQ(fresh.log.lines[0].first, LogLevel::Error);
        fresh.start();
        // The copy must be the damaged text itself, byte for byte, not a rewritten form of what
        // could be read from it.
        EXPECT_EQ(fresh.preferences().getString(DataLoader::setAsideKey(1)), c.data);
        // Reading the stored text again without damage means that the next start has nothing left
        // to repair and makes no further copy.
        const progress::ProgressRead stored = PlayerPrefsSerializer(fresh.preferences()).LoadPref();
        ASSERT_TRUE(stored.maps);
        EXPECT_FALSE(stored.damaged()) << "the repair is stored";
        EXPECT_EQ(*stored.maps, expected);
    }
}

TEST_F(DataLoaderTest, SetAsideCopiesAreNeverOverwrittenByANewerOneAndTheNewestThreeStay) {
    // Five different damages compete for three places, so the first two have to give way.
    const std::vector<std::string> damages = {"<a", "<b", "<c", "<d", "<e"};
    for (const std::string& damage : damages) {
        store("DATA", damage);
        // Marks the damaged text as belonging to a later run, so that bootstrap repairs it instead
        // of treating this as a first start.
        game.preferences().setString("FIRSTTIME", "False");
        ASSERT_TRUE(game.preferences().save());
        startScreen();
    }
    store("DATA", damages.back());  // the newest damage seen again takes no place of its own
    startScreen();
    game.start();
    std::vector<std::string> kept;
    for (int n = 1; n <= DataLoader::kKeptSetAside; ++n)
        kept.push_back(game.preferences().getString(DataLoader::setAsideKey(n)));
    // Sorted because the test fixes which texts survive, not which numbered slot holds which of
    // them.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"<c", "<d", "<e"}));
}

TEST_F(DataLoaderTest, AMissingFirstTimeBesideStoredProgressKeepsTheProgress) {
    // store() sets DATA alone, so FIRSTTIME is absent just as on a first run. The readable
    // progress has to decide, or the default would overwrite 130 won levels.
    store("DATA", progress::writeProgressDocument(wellPlayed(), "key", "DATA"));
    startScreen();
    EXPECT_EQ(list(), wellPlayed());
    ASSERT_EQ(game.log.lines.size(), 1u);
    // A warning, not an error: the marker is put right and no progress is lost.
    EXPECT_EQ(game.log.lines[0].first, LogLevel::Warning);
    game.start();
    EXPECT_EQ(game.preferences().getString("FIRSTTIME"), "False");
}

TEST_F(DataLoaderTest, AMissingDefaultIsSeededAtTheNextStartInstead) {
    // Takes away the file that SetUp() shipped, before the first process starts.
    std::filesystem::remove(game.resources() / "WorldData.txt");
    startScreen();
    EXPECT_TRUE(list().empty());
    // FIRSTTIME must stay unset while nothing has been seeded. Were it "False" already, the next
    // start would no longer count as the first one.
    EXPECT_FALSE(game.preferences().hasKey("FIRSTTIME"));
    ASSERT_EQ(game.log.lines.size(), 1u);
    EXPECT_NE(game.log.lines[0].second.find("WorldData"), std::string::npos) << game.log.lines[0].second;

    game.shipDefault(defaultDocument());
    startScreen();
    EXPECT_EQ(game.preferences().getString("FIRSTTIME"), "False");
    // Three worlds of 99 levels each.
    EXPECT_EQ(list().size(), 297u);
}

TEST_F(DataLoaderTest, RecordsBeyondTheLastLevelStayStoredButNeverReachTheList) {
    std::vector<Player> records = levelRecords({1});
    // Level 298 is one past the last level, so it must survive in the store without showing up in
    // the game.
    records.push_back({298, "extra", true, 3, 7});
    // This local serializer hides the fixture's store() helper for the rest of the test.
    PlayerPrefsSerializer store(game.start().preferences());
    store.Maps = records;
    ASSERT_TRUE(store.SavePref());
    game.preferences().setString("FIRSTTIME", "False");
    ASSERT_TRUE(game.preferences().save());

    startScreen();
    EXPECT_EQ(list(), levelRecords({1}));
    // The empty result means that no level was opened, not that the win was refused: the check of
    // stored() below finds the result at level 297.
    EXPECT_FALSE(DataLoader::recordWin(game.world(), {297, "3-99", true, 1, 10}))
        << "the last level has no next one";
    records[296] = {297, "3-99", true, 1, 10};
    // Saving a win must carry the record of level 298 along. Writing back just the 297 records of
    // the list would drop it.
    EXPECT_EQ(stored(), records);
}

TEST_F(DataLoaderTest, AWinKeepsTheBetterResultAndOpensTheNextLevelAndWorld) {
    startScreen();
    // Level 99 ends world 1, so the next level, 100, is the first of world 2, which has index 1.
    // Level 99 is itself still closed in the default, and recordWin takes the result all the same.
    const auto next = DataLoader::recordWin(game.world(), {99, "1-99", true, 3, 90000});
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, (Player{100, "2-01", true, 0, 0}));
    EXPECT_TRUE(DataLoader::worldOpen(list(), 1));
    EXPECT_FALSE(DataLoader::worldOpen(list(), 2));

    // Both values are worse than the stored ones, 1 star against 3 and 100 points against 90000,
    // so neither may change.
    DataLoader::recordWin(game.world(), {99, "1-99", true, 1, 100});
    const Player best{99, "1-99", true, 3, 90000};
    EXPECT_EQ(list()[98], best) << "stars and score never go down";
    EXPECT_EQ(stored()[98], best);
    EXPECT_EQ(stored(), list()) << "the list stays equal to the stored document";
    // Levels 0 and 298 lie just outside the range 1 to 297 on either side.
    EXPECT_FALSE(DataLoader::recordWin(game.world(), {0, "", true, 1, 1}));
    EXPECT_FALSE(DataLoader::recordWin(game.world(), {298, "", true, 1, 1}));
}

// World w covers levels 99 * w + 1 to 99 * w + 99, so world 1 runs from 100 to 198. The count
// takes in open levels wherever they lie, while worldOpen looks at the first level alone: with 99,
// 198 and 297 open each world counts 1, yet none is open.
TEST(UnlockCount, CountsTheOpenLevelsOfOneWorldAndAWorldOpensWithItsFirstLevel) {
    std::vector<int> firstWorld(99);
    for (int i = 0; i < 99; ++i) firstWorld[i] = i + 1;
    const struct {
        const char* name;
        std::vector<int> open;
        int counts[3];
        bool worldsOpen[3];
    } cases[] = {
        {"only level 1", {1}, {1, 0, 0}, {true, false, false}},
        {"all of world 1", firstWorld, {99, 0, 0}, {true, false, false}},
        {"level 100 without level 1", {100}, {0, 1, 0}, {false, true, false}},
        {"the last level of each world", {99, 198, 297}, {1, 1, 1}, {false, false, false}},
        {"the first of world 3", {1, 199}, {1, 0, 1}, {true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Player> records = levelRecords({});
        for (int level : c.open) records[level - 1].UnLocked = true;
        for (int w = 0; w < 3; ++w) {
            EXPECT_EQ(DataLoader::UnlockCount(records, w), c.counts[w]) << w;
            EXPECT_EQ(DataLoader::worldOpen(records, w), c.worldsOpen[w]) << w;
        }
    }
    // An empty list is what a missing default leaves behind, so both functions must cope with it.
    EXPECT_FALSE(DataLoader::worldOpen({}, 0));
    EXPECT_EQ(DataLoader::UnlockCount({}, 2), 0);
}

// The whole text must be one integer that fits 64 bits: "12000 points" reads as 0, not 12000. An
// absent score is normal and gives 0 quietly, while unreadable text gives 0 with a warning. A
// negative score is accepted here, unlike in the progress document.
TEST(ClassicHighScore, ReadsTheStoredTextLenientlyAndKeepsTheBetterScore) {
    const struct {
        std::optional<std::string> stored;
        std::int64_t reads;
        bool warns;
    } cases[] = {
        {std::nullopt, 0, false},
        {"12000", 12000, false},
        {"9223372036854775807", 9223372036854775807, false},
        {"-5", -5, false},
        {"", 0, true},
        {"lots", 0, true},
        {"12000 points", 0, true},
        {"9223372036854775808", 0, true},
        {"1e5", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(absent)"));
        ProgressWorld game;
        engine::Preferences& preferences = game.start().preferences();
        if (c.stored) preferences.setString("ClassicHightScore", *c.stored);
        // The level passed in comes back in the record. The name, the open state and the 0 stars
        // are the same whatever is stored.
        EXPECT_EQ(progress::classicRecord(preferences, 4), (Player{4, "classic", true, 0, c.reads}));
        EXPECT_EQ(game.log.lines.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(game.log.lines[0].first, LogLevel::Warning);
        }
    }

    ProgressWorld game;
    progress::keepClassicHighScore(game.start().preferences(), 15000);
    progress::keepClassicHighScore(game.preferences(), 9000);
    // The restart comes without a save() call, so finding 15000 shows that keepClassicHighScore
    // saved it, and that the later 9000 did not replace it.
    EXPECT_EQ(game.start().preferences().getString("ClassicHightScore"), "15000")
        << "stored as text, at once";
}
