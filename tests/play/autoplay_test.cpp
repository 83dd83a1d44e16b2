// The autoplayer: the swap it picks on small boards, and whole levels it plays through the pointer alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "play/AutoPlayer.hpp"
#include "play/swap_choice.hpp"
#include "play_fixture.hpp"
#include "progress/DataLoader.hpp"
#include "progress/PlayerPrefsSerializer.hpp"
#include "scenes/play_scene.hpp"

using testing_support::PlayFixture;

namespace {

// Plain cells without layers left, the given pieces on them.
autoplay::BoardView viewOf(testing_support::BoardRows rows) {
    autoplay::BoardView v;
    v.board.codes = {};
    // Code 1 makes each cell a plain one. The layers keep their starting value, so a case adds
    // only those it wants to weigh.
    for (auto& column : v.board.codes) column.fill(1);
    const auto types = testing_support::piecesOf(rows);
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) v.board.at(x, y).type = types[std::size_t(x)][std::size_t(y)];
    }
    return v;
}

// A five along the top row made by swapping (2, 8) and (2, 7), and a three along the bottom row made by
// swapping (2, 0) and (2, 1), under two pieces of 1 standing on (5, 1) and (5, 2).
const testing_support::BoardRows kTwoRuns = {"4 4 5 4 4 . .", ". . 4 . . . .", ". . . . . . .",
                                             ". . . . . 0 .", ". . . . . 0 .", ". . . . . . .",
                                             ". . . . . 3 .", ". . 1 . . 1 3", "1 1 2 . . 3 ."};

TEST(SwapChoice, WeighsLayersOverlaysTheStarAndSweeps) {
    const struct {
        const char* name;
        std::function<void(autoplay::BoardView&)> setUp;
        rules::GridPos first, second;
    } cases[] = {
        {"on bare cells the bigger run and its colour bomb win", [](autoplay::BoardView&) {},
         rules::pos(2, 7), rules::pos(2, 8)},
        {"layers under the smaller run win",
         [](autoplay::BoardView& v) {
             // The layers lie under (0, 0), (1, 0) and (2, 0), just the cells of the three that
             // the swap of (2, 0) and (2, 1) makes.
             for (int x = 0; x < 3; ++x) v.layers[std::size_t(x)][0] = 1;
         },
         rules::pos(2, 0), rules::pos(2, 1)},
        {"a lock beside the smaller run wins", [](autoplay::BoardView& v) { v.board.codes[3][0] = 14; },
         rules::pos(2, 0), rules::pos(2, 1)},
        {"in the star phase, the run under the star wins",
         [](autoplay::BoardView& v) {
             // The star stands in column 5 at height 5. Moving the 3 from (4, 1) to (5, 1)
             // completes a three at heights 0 to 2 of that column, below the star.
             v.star = rules::pos(5, 5);
             v.board.at(5, 5).type = rules::kStar;
             v.board.at(5, 2).type = 3;
             v.board.at(4, 1).type = 3;
         },
         rules::pos(4, 1), rules::pos(5, 1)},
        {"a colour bomb that takes layers wins",
         [](autoplay::BoardView& v) {
             // The bomb is swapped with the 3 at (5, 0), and the other pieces of 3, at (5, 2) and
             // (6, 1), stand on layers too. The three along the bottom row would reach only the
             // layers at (0, 0) and (1, 0).
             v.board.at(6, 0).type = rules::kColourBomb;
             for (const auto& [x, y] : {std::pair{5, 0}, {5, 2}, {6, 1}, {6, 3}, {0, 0}, {1, 0}})
                 v.layers[std::size_t(x)][std::size_t(y)] = 1;
         },
         rules::pos(5, 0), rules::pos(6, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is built anew for each case, as setUp changes it.
        autoplay::BoardView v = viewOf(kTwoRuns);
        c.setUp(v);
        const auto choice = autoplay::chooseSwap(v);
        ASSERT_TRUE(choice);
        EXPECT_TRUE(choice->first == c.first && choice->second == c.second)
            << choice->first.x << "," << choice->first.y << " " << choice->second.x << ","
            << choice->second.y;
    }
    // The one row given is the top one and the rest stay empty. Swapping two neighbours in it puts
    // at most two equal pieces side by side, as in 2 1 1 2 1 2 1.
    EXPECT_FALSE(autoplay::chooseSwap(viewOf({"1 2 1 2 1 2 1"}))) << "no swap makes a run";
}

// A level from its map, with the autoplayer on; the dialogs are left alone unless asked.
struct AutoPlay {
    AutoPlay(const std::string& map, std::uint64_t seed, bool answersDialogs = false) : f(map, 1, seed) {
        // Building f has already loaded the scene once, without the autoplayer. The settings are
        // changed in that world and the scene is loaded again, so that it starts with them.
        autoPlaySettings(f.world()).on = true;
        autoPlaySettings(f.world()).answersDialogs = answersDialogs;
        f.world().loadSceneNow(scenes::kPlayScene);
    }
    // Looks at the condition before each frame and gives up after the given time without failing,
    // so a test has to check the outcome afterwards.
    void runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) f.frames(1);
    }
    bool over() { return f.session().phase.IsWin() || f.session().phase.IsLose(); }
    // The swaps made and the final score, folded into one number.
    std::uint64_t hash() {
        std::uint64_t h = 0xcbf29ce484222325ull;
        // Each value is mixed into the result of those before it, so the order of the swaps counts
        // as well as their cells.
        auto mix = [&h](std::int64_t v) { h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001b3ull; };
        for (const auto& move : f.world().firstOfType<AutoPlayer>()->moves) {
            // Heights stay below 16, so each cell gets a number of its own: (2, 7) gives 39.
            for (const auto p : move) mix(p.x * 16 + p.y);
        }
        mix(f.session().MapLoader.score);
        return h;
    }
    PlayFixture f;
};

TEST(AutoPlayer, TheSameSeedPlaysTheSameGame) {
    std::uint64_t hashes[3];
    // The first two games share a seed and must agree; the third must differ, which shows that the
    // hash does tell games apart.
    const std::uint64_t seeds[] = {5, 5, 6};
    for (int i = 0; i < 3; ++i) {
        AutoPlay a("test-overlays", seeds[i]);
        a.runUntil([&] { return a.over(); }, 240);
        ASSERT_TRUE(a.over());
        // Agreement means little between games that hardly moved, so a minimum of swaps is asked
        // for.
        EXPECT_GT(a.f.world().firstOfType<AutoPlayer>()->moves.size(), 10u);
        hashes[i] = a.hash();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_NE(hashes[0], hashes[2]) << "another seed, another game";
}

TEST(AutoPlayer, WinsLevelOneAndPressesNextWhichRecordsTheWin) {
    AutoPlay a("1-01", 3, true);
    DataLoader::bootstrap(a.f.world());
    // The session plays level 1's own record from the progress, and the scene is loaded again to
    // start from it. Index 1 in the stored maps below is level 2.
    a.f.session().MapLoader.MapPlayer = DataLoader::DataPlayer(a.f.world())[0];
    a.f.world().loadSceneNow(scenes::kPlayScene);
    a.runUntil([&] { return a.over(); }, 200);
    ASSERT_TRUE(a.f.session().phase.IsWin()) << "time left " << a.f.session().MapLoader.time;
    a.runUntil([&] { return a.f.session().MapLoader.MapPlayer->Level == 2; }, 5);
    EXPECT_EQ(a.f.session().MapLoader.MapPlayer->Level, 2) << "the autoplayer pressed next";
    const auto stored = PlayerPrefsSerializer(a.f.world().preferences()).LoadPref();
    ASSERT_TRUE(stored.maps);
    EXPECT_TRUE((*stored.maps)[1].UnLocked);
}

TEST(AutoPlayer, RestartsALostLevel) {
    AutoPlay a("1-01", 3, true);
    a.runUntil([&] { return a.f.session().phase.isRun(); }, 10);
    // Set only once the level runs, so that the clock is counting and the loss comes within the 2
    // seconds allowed.
    a.f.session().MapLoader.time = 0.2f;
    a.runUntil([&] { return a.f.session().phase.IsLose(); }, 2);
    ASSERT_TRUE(a.f.session().phase.IsLose());
    a.runUntil([&] { return !a.f.session().phase.IsLose(); }, 5);
    EXPECT_FALSE(a.f.session().phase.IsLose()) << "the autoplayer pressed restart";
    // The wait ends on the first frame that is no longer lost, while the new level is still in its
    // start-up and its clock stands full.
    EXPECT_FLOAT_EQ(a.f.session().MapLoader.time, kTimePlayer);
    EXPECT_EQ(a.f.session().MapLoader.MapPlayer->Name, "1-01");
}

}  // namespace
