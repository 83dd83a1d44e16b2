// Score numbers with the combo and the lightning bonuses, the combo reset, markers and short-lived effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "board/Editor.hpp"
#include "board_setup.hpp"
#include "engine/components.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "presentation/Effect.hpp"
#include "presentation/EffectTimer.hpp"
#include "scenes/templates.hpp"

using presentation_support::PlayFixture;
using presentation_support::settleCalm;

namespace {

using presentation_support::PrintTo;

// A piece off the board: it carries every template and number sprite the effects take.
Jewel* loosePiece(PlayFixture& f) { return f.world().instantiate(scenes::jewelTemplate())->get<Jewel>(); }

// Scores one cleared piece at the same spot each time, so repeated calls differ only by what the
// session has counted so far.
void score(Jewel* p) { p->scoreClear({1, 1}); }

// Looks at root objects only, not at children. Copies made from a template carry the suffix
// (Clone) in their name.
int rootsNamed(PlayFixture& f, const std::string& name) {
    int n = 0;
    for (const engine::GameObject* o : f.world().roots()) n += o->name() == name ? 1 : 0;
    return n;
}

// The combo before a piece sets its points: 10 more for every three pieces already counted, up to
// 130. Piece 4 follows a combo of 3 and scores 20, and piece 37 follows 36 and scores 130. Piece
// 40 would reach 140 by the same step but stays at 130. No frame passes inside the loop, so the
// combo ticker cannot reset the chain.
TEST(ScoreNumber, ChainOfFortyScoresByTheComboBeforeEachPiece) {
    PlayFixture f("1-01");
    f.frames(1);
    Jewel* p = loosePiece(f);
    constexpr std::array<int, 40> kPoints{10,  10,  10,  20,  20,  20,  30,  30,  30,  40,  40,  40, 50, 50,
                                          50,  60,  60,  60,  70,  70,  70,  80,  80,  80,  90,  90, 90, 100,
                                          100, 100, 110, 110, 110, 120, 120, 120, 130, 130, 130, 130};
    for (std::size_t i = 0; i < kPoints.size(); ++i) {
        const auto before = f.session().MapLoader.score;
        score(p);
        EXPECT_EQ(f.session().MapLoader.score - before, kPoints[i]) << "piece " << i + 1;
    }
    EXPECT_EQ(f.session().EffectTimer.Combo, 40);
    f.seconds(0.5);
    EXPECT_EQ(f.world().find("Score")->get<engine::TextLabel>()->text(),
              std::to_string(f.session().MapLoader.score))
        << "the label has counted up to the score";
}

// Reads the number on the label, which lags behind MapLoader.score while it counts. Text that is
// not a number makes std::stoll throw and fails the test.
std::int64_t scoreShown(PlayFixture& f) {
    return std::stoll(f.world().find("Score")->get<engine::TextLabel>()->text());
}

// The label counts up frame by frame, never back, and lands on the score; bigger gains land sooner.
TEST(ScoreLabel, CountsUpToEachNewScore) {
    const struct {
        std::int64_t gain;
        // Seconds from the signal until the label shows the target. The check accepts from 0.1 s
        // earlier up to one frame later, so a gain of 50 has to land between 0.35 s and about
        // 0.467 s.
        double landsBy;
    } cases[] = {{50, 0.45}, {600, 0.4}, {20000, 0.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        PlayFixture f("1-01");
        f.frames(1);
        const std::int64_t start = f.session().MapLoader.score;
        const std::int64_t target = start + c.gain;
        // The score is written before the signal goes out, so that whoever answers the signal
        // finds the new total.
        f.session().MapLoader.score = target;
        emit(f.session().signals.scoreChanged);
        f.frames(1);
        std::int64_t last = scoreShown(f);
        EXPECT_GT(last, start) << "it starts counting at once";
        EXPECT_LT(last, target);
        // Stays negative if the label does not land within the loop, and then fails the lower
        // bound below.
        double landedAt = -1;
        // Starts at 2 because the first frame has already run above. Forty frames are about 0.67
        // s, longer than the slowest case may take.
        for (int frame = 2; frame <= 40; ++frame) {
            f.frames(1);
            const std::int64_t shown = scoreShown(f);
            EXPECT_GE(shown, last) << "frame " << frame;
            EXPECT_LE(shown, target) << "frame " << frame;
            // Records just the first arrival. Later frames show the target too and must not move
            // the time.
            if (shown == target && landedAt < 0) landedAt = frame / 60.0;
            last = shown;
        }
        EXPECT_EQ(last, target);
        EXPECT_GT(landedAt, c.landsBy - 0.1);
        EXPECT_LE(landedAt, c.landsBy + 1 / 60.0);
    }
}

// The second gain arrives after 6 frames, while the first count is still running. One frame later
// the label must lie between what it showed and the first total, which rules out both a restart
// from the old score and a jump to start + 1000. It must then finish at the second total.
TEST(ScoreLabel, AGainDuringACountCarriesOnFromWhatIsShown) {
    PlayFixture f("1-01");
    f.frames(1);
    const std::int64_t start = f.session().MapLoader.score;
    f.session().MapLoader.score = start + 1000;
    emit(f.session().signals.scoreChanged);
    f.frames(6);
    const std::int64_t midway = scoreShown(f);
    // Fatal, because a count that has already landed would leave no running count to test.
    ASSERT_LT(midway, start + 1000);
    f.session().MapLoader.score = start + 1100;
    emit(f.session().signals.scoreChanged);
    f.frames(1);
    EXPECT_GE(scoreShown(f), midway);
    EXPECT_LT(scoreShown(f), start + 1000) << "no jump to the earlier total";
    f.seconds(0.5);
    EXPECT_EQ(scoreShown(f), start + 1100);
}

struct OutcomeCase {
    const char* name;
    bool won, lost;
};

class ScoreAfterOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// Once the game is won or lost the points are withheld, but the combo, both bonus counters and the
// number sprites must carry on as before.
TEST_P(ScoreAfterOutcome, ClearsStillCountButAddNothing) {
    PlayFixture f("1-01");
    f.frames(1);
    Jewel* p = loosePiece(f);
    if (GetParam().won) f.session().phase.win();
    if (GetParam().lost) f.session().phase.lose();
    // A value other than zero, set after the outcome, so that a score that is reset shows up as
    // well as one that grows.
    f.session().MapLoader.score = 500;
    for (int i = 0; i < 3; ++i) score(p);
    EXPECT_EQ(f.session().MapLoader.score, 500);
    EXPECT_EQ(f.session().EffectTimer.Combo, 3);
    EXPECT_EQ(f.session().Effect.bonusLighting, 3);
    EXPECT_EQ(f.session().Effect.SetCount, 3);
    // No frame has passed since the clears, so all three copies are still present whatever their
    // lifetime.
    EXPECT_EQ(rootsNamed(f, "Number(Clone)"), 3) << "the numbers still show";
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreAfterOutcome,
                         ::testing::Values(OutcomeCase{"Won", true, false}, OutcomeCase{"Lost", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the pieces on the board whose PowerUp is 2 or 3, the two line kinds. Cells without a
// piece give null and are skipped.
int linePieces(PlayFixture& f) {
    int n = 0;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const Jewel* p = f.at(x, y);
            n += p && (p->PowerUp == 2 || p->PowerUp == 3) ? 1 : 0;
        }
    }
    return n;
}

// Two counters run side by side. bonusLighting restarts after 21 pieces, so strikes come at 21 and
// 42 and 60 - 42 = 18 remain. SetCount restarts after 30, so lines come at 30 and 60 and nothing
// remains. The two periods first meet at piece 210, so no step here has to expect both.
TEST(ScoreNumber, Every21stPieceStrikesAndEvery30thAddsALine) {
    PlayFixture f("1-01");
    // The helper's own fatal checks only leave the helper. The wrapper is what stops this test
    // when the layout could not be read.
    ASSERT_NO_FATAL_FAILURE(settleCalm(f, "1-01"));
    // Runs of the first fill have already counted; the level setup's zero is the start being tested.
    f.session().Effect.bonusLighting = 0;
    f.session().Effect.SetCount = 0;
    // The scoring piece is not on the board, so it does not enter the counts compared below.
    Jewel* p = loosePiece(f);
    for (int i = 1; i <= 60; ++i) {
        // Taken anew before each score, so every step is compared with the one before it and not
        // with the start of the loop. No frame runs in between, so nothing falls or refills.
        const int pieces = f.pieceCount(), lines = linePieces(f);
        score(p);
        const bool strike = i == 21 || i == 42, line = i == 30 || i == 60;
        EXPECT_EQ(f.pieceCount(), pieces - (strike ? 1 : 0)) << "piece " << i;
        if (line) {
            // The piece count above must stay the same on these steps, so the line comes from
            // changing a piece already on the board.
            EXPECT_EQ(linePieces(f), lines + 1) << "piece " << i;
        } else {
            // At most, and not equal, because a strike may remove a piece that is itself a line.
            EXPECT_LE(linePieces(f), lines) << "piece " << i;
        }
    }
    EXPECT_EQ(f.session().Effect.bonusLighting, 18);
    EXPECT_EQ(f.session().Effect.SetCount, 0);
}

struct ClassicCase {
    const char* name;
    int mode;
    bool lost;
    // Expected after a single clear. The bar and the points are separate: a lost classic game
    // still adds 5 to the bar but no points, while map mode gives 10 points and leaves the bar at
    // 0.
    int bar, points;
};

class ClassicBar : public ::testing::TestWithParam<ClassicCase> {};

TEST_P(ClassicBar, FillsInClassicModeEvenAfterTheEnd) {
    const ClassicCase& c = GetParam();
    // Mode 0 is classic and needs its own map, and the other mode plays a numbered level.
    PlayFixture f(c.mode == 0 ? "classic" : "1-01", c.mode);
    f.frames(1);
    Jewel* p = loosePiece(f);
    if (c.lost) f.session().phase.lose();
    score(p);
    f.seconds(0.3);
    EXPECT_EQ(f.session().Menu.scorebar, c.bar);
    EXPECT_EQ(f.session().MapLoader.score, c.points);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassicBar,
                         ::testing::Values(ClassicCase{"Classic", 0, false, 5, 10},
                                           ClassicCase{"ClassicLost", 0, true, 5, 0},
                                           ClassicCase{"MapMode", 1, false, 0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GapCase {
    const char* name;
    // Seconds waited before the first clear and between the two clears. The first places the pair
    // relative to the ticker's beat.
    double firstAt, gap;
    int combo;
};

class ComboReset : public ::testing::TestWithParam<GapCase> {};

// The ticker runs every 1.2 s from the scene's first frame, whatever the clears do.
TEST_P(ComboReset, DependsOnTheGapBetweenClears) {
    // One tick between the clears keeps the combo, two ticks end it. Clears at 1.1 s and 2.1 s
    // have just the tick at 1.2 s between them and reach 2. Clears at 0.1 s and 2.6 s have the
    // ticks at 1.2 s and 2.4 s between them, so the second clear starts again at 1.
    const GapCase& c = GetParam();
    PlayFixture f("1-01");
    f.frames(1);
    Jewel* p = loosePiece(f);
    f.seconds(c.firstAt);
    score(p);
    f.seconds(c.gap);
    score(p);
    EXPECT_EQ(f.session().EffectTimer.Combo, c.combo);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboReset,
                         ::testing::Values(GapCase{"OneSecondBeforeATick", 0.1, 1.0, 2},
                                           GapCase{"OneSecondAcrossATick", 1.1, 1.0, 2},
                                           GapCase{"TwoAndAHalfSeconds", 0.1, 2.5, 1},
                                           GapCase{"TwoAndAHalfSecondsLater", 0.6, 2.5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarkerCase {
    const char* name;
    std::function<void(engine::World&, Jewel*)> put;
    const char* object;
};

class Marker : public ::testing::TestWithParam<MarkerCase> {};

// Puts a colour bomb marker on the piece, then the marker of the case, and expects the newcomer
// alone to remain. Removal is deferred, so both exist until the next frame has run.
TEST_P(Marker, ReplacesTheMarkerBeforeIt) {
    PlayFixture f("1-01");
    f.frames(1);
    Jewel* p = loosePiece(f);
    Effect::SpawnType9(f.world(), p->effect[1], p->gameObject());
    f.frames(1);
    GetParam().put(f.world(), p);
    EXPECT_EQ(p->render()->childCount(), 2) << "the old marker lasts until the end of the frame";
    f.frames(1);
    // Fatal, since child(0) is read next.
    ASSERT_EQ(p->render()->childCount(), 1);
    EXPECT_EQ(p->render()->child(0)->name(), GetParam().object);
}

// ColourBombAgain places the same kind twice. The name cannot tell the two apart there, so the
// child count is what proves that the first one went.
INSTANTIATE_TEST_SUITE_P(
    Cases, Marker,
    ::testing::Values(
        MarkerCase{"Bomb",
                   [](engine::World& w, Jewel* p) { Effect::SpawnEnchan(w, p->effect[0], p->gameObject()); },
                   "Bomb(Clone)"},
        MarkerCase{"ColourBombAgain",
                   [](engine::World& w, Jewel* p) { Effect::SpawnType9(w, p->effect[1], p->gameObject()); },
                   "ColourBomb(Clone)"},
        MarkerCase{"Clock",
                   [](engine::World& w, Jewel* p) {
                       Effect::SpawnClock(w, scenes::clockMarkerTemplate(), p->gameObject(), {0, 0, 30});
                   },
                   "Clock(Clone)"},
        MarkerCase{"Star",
                   [](engine::World& w, Jewel* p) {
                       Effect::SpawnStarWin(w, p->gameObject(), scenes::starMarkerTemplate(), true);
                   },
                   "StarWin(Clone)"},
        MarkerCase{
            "Line",
            [](engine::World& w, Jewel* p) { Effect::spawnLine(w, p->effect[6], p->gameObject(), 110); },
            "Line(Clone)"}),
    [](const auto& info) { return std::string(info.param.name); });

class StarMarker : public ::testing::TestWithParam<bool> {};

// The marker object exists in both cases and sits at the same depth. The last argument of
// SpawnStarWin decides only whether the glow's animator, on the star's first child, is enabled.
TEST_P(StarMarker, GlowAnimatesOnlyWhenShown) {
    PlayFixture f("1-01");
    f.frames(1);
    Jewel* p = loosePiece(f);
    Effect::SpawnStarWin(f.world(), p->gameObject(), scenes::starMarkerTemplate(), GetParam());
    f.frames(1);
    const engine::GameObject* star = p->render()->child(0);
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->localPosition().z, -1.2f);
    EXPECT_EQ(star->child(0)->get<engine::Animator>()->isEnabled(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, StarMarker, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shown" : "Hidden"; });

struct FlashCase {
    const char* name;
    std::function<void(engine::World&, const Jewel*)> spawn;
    const char* object;
    engine::Vec3 at;
    // Seconds the object may stay. It must still be there one frame before this time and be gone
    // one frame after it.
    double lifetime;
    const char* cue;
};

class ShortLivedEffect : public ::testing::TestWithParam<FlashCase> {};

TEST_P(ShortLivedEffect, SitsInFrontOfTheBoardAndGoesAfterItsLifetime) {
    const FlashCase& c = GetParam();
    PlayFixture f("1-01");
    f.frames(1);
    const Jewel* p = loosePiece(f);
    c.spawn(f.world(), p);
    const engine::GameObject* copy = f.world().find(c.object);
    ASSERT_NE(copy, nullptr);
    // Read in the same frame as the spawn, before an animation could move the copy.
    const engine::Vec3 w = copy->worldPosition();
    EXPECT_FLOAT_EQ(w.x, c.at.x);
    EXPECT_FLOAT_EQ(w.y, c.at.y);
    EXPECT_FLOAT_EQ(w.z, c.at.z);
    // Adding 0.5 rounds to the nearest frame, as a product slightly below a whole number would
    // otherwise be cut down by one. 0.5 s gives 30 frames and 0.4 s gives 24. For 30 the object is
    // looked up after 29 frames and again after 31.
    const int frames = static_cast<int>(c.lifetime * 60 + 0.5);
    f.frames(frames - 1);
    EXPECT_NE(f.world().find(c.object), nullptr);
    EXPECT_EQ(f.h().audio.count(c.cue), 1);
    f.frames(2);
    EXPECT_EQ(f.world().find(c.object), nullptr);
}

// The blast and the strike take a full position, while a row takes just a height and stays at x 0,
// and a column takes just an x and stays at y 0. All of them end at depth -1.2, even the strike
// that is handed a depth of 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortLivedEffect,
    ::testing::Values(
        FlashCase{"StrikeFlashIgnoresTheGivenDepth",
                  [](engine::World& w, const Jewel* p) {
                      Effect::LightingPoint(w, {1.5f, -2, 5}, p->effect[5]);
                  },
                  "LightingPoint(Clone)",
                  {1.5f, -2, -1.2f},
                  0.5,
                  "bliz"},
        FlashCase{"Blast",
                  [](engine::World& w, const Jewel* p) {
                      Effect::SpawnBoom(w, {1.5f, -2}, p->effect[2], 0.5f);
                  },
                  "Boom(Clone)",
                  {1.5f, -2, -1.2f},
                  0.5,
                  "boom"},
        FlashCase{"RowAtItsHeight",
                  [](engine::World& w, const Jewel* p) { Effect::RowLighting(w, -2, p->effect[3]); },
                  "RowLighting(Clone)",
                  {0, -2, -1.2f},
                  0.4,
                  "elec"},
        FlashCase{"ColumnAtItsX",
                  [](engine::World& w, const Jewel* p) { Effect::ColumnLighting(w, 1.5f, p->effect[4]); },
                  "ColumnLighting(Clone)",
                  {1.5f, 0, -1.2f},
                  0.4,
                  "elec"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every special's marker stays hidden while its piece travels, then pops in with a flash once it lands.
TEST(SpecialForming, ShowsOnlyOnceThePieceHasLanded) {
    const struct {
        const char* name;
        std::function<void(engine::World&, Jewel*)> put;
    } cases[] = {
        {"bomb", [](engine::World& w, Jewel* p) { Effect::SpawnEnchan(w, p->effect[0], p->gameObject()); }},
        {"colour bomb",
         [](engine::World& w, Jewel* p) { Effect::SpawnType9(w, p->effect[1], p->gameObject()); }},
        {"line",
         [](engine::World& w, Jewel* p) { Effect::spawnLine(w, p->effect[6], p->gameObject(), 110); }},
        {"clock",
         [](engine::World& w, Jewel* p) {
             Effect::SpawnClock(w, scenes::clockMarkerTemplate(), p->gameObject(), {0, 0, 0});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f("1-01");
        f.frames(1);
        Jewel* p = loosePiece(f);
        // Set before the marker is put on, so that the marker finds its piece already travelling.
        // Clearing it later stands for the landing, without moving the piece.
        p->isMove = true;
        c.put(f.world(), p);
        f.frames(10);
        // Looked up after the ten frames, which also shows that the marker exists all along and is
        // merely transparent.
        const engine::GameObject* marker = p->render()->child(0);
        ASSERT_NE(marker, nullptr);
        // The line marker's picture is its first child.
        const auto alpha = [](const engine::GameObject* o) {
            return o->getInChildren<engine::SpriteRenderer>()->color().a;
        };
        const engine::GameObject* flash = marker->findChild("Flash");
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(alpha(marker), 0) << "hidden while travelling";
        EXPECT_EQ(alpha(flash), 0);
        p->isMove = false;
        // Three frames after landing the flash must be more than half opaque. It may take up to
        // 0.4 s more to fade out completely, and by then the marker itself has to be fully opaque.
        f.frames(3);
        EXPECT_GT(alpha(flash), 0.5f) << "the flash as it forms";
        f.seconds(0.4);
        EXPECT_EQ(alpha(marker), 1);
        EXPECT_EQ(alpha(flash), 0);
    }
}

// A line lightning's beam covers its whole line in front of the bolt, is gone before the bolt, and is
// toned down under reduced motion as every flash is.
TEST(LightningBeam, LightsTheWholeLineBrieflyAndSofterUnderReducedMotion) {
    const struct {
        bool row, reduced;
        // The highest alpha allowed. The lower bound below is 80 percent of it, so under reduced
        // motion the peak must lie above 0.36 and not exceed 0.45.
        float brightest;
    } cases[] = {{true, false, 1}, {false, false, 1}, {true, true, 0.45f}, {false, true, 0.45f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row ? "row" : "column") + (c.reduced ? ", reduced motion" : ""));
        PlayFixture f("1-01");
        // Stored before the first frame, so that the scene finds the choice in place when it
        // starts.
        f.world().preferences().setString("reduced_motion", c.reduced ? "ON" : "OFF");
        f.frames(1);
        const Jewel* p = loosePiece(f);
        if (c.row) {
            Effect::RowLighting(f.world(), -2, p->effect[3]);
        } else {
            Effect::ColumnLighting(f.world(), 1.5f, p->effect[4]);
        }
        const engine::GameObject* bolt =
            f.world().find(c.row ? "RowLighting(Clone)" : "ColumnLighting(Clone)");
        ASSERT_NE(bolt, nullptr);
        const engine::GameObject* beam = bolt->findChild("Beam");
        ASSERT_NE(beam, nullptr);
        // A smaller z is nearer to the viewer here.
        EXPECT_LT(beam->worldPosition().z, bolt->worldPosition().z) << "in front of the bolt";
        const auto& sprite = beam->get<engine::SpriteRenderer>()->sprite();
        // A row crosses the columns and is measured by its width, a column crosses the rows and is
        // measured by its height.
        const float lines = c.row ? rules::kColumns : rules::kRows;
        EXPECT_GE(c.row ? sprite.width : sprite.height, lines * 0.957f) << "the whole line";
        float brightest = 0;
        // Twenty frames are a third of a second, less than the bolt's lifetime of 0.4 s. The bolt
        // and its beam therefore still exist, and the pointers can be read after the loop.
        for (int frame = 0; frame < 20; ++frame) {
            f.frames(1);
            brightest = std::max(brightest, beam->get<engine::SpriteRenderer>()->color().a);
        }
        EXPECT_LE(brightest, c.brightest);
        EXPECT_GT(brightest, 0.8f * c.brightest) << "at its brightest from its first frame";
        // Exactly zero is asked for, so a beam that is still fading at this point fails.
        EXPECT_EQ(beam->get<engine::SpriteRenderer>()->color().a, 0)
            << "faded out while its bolt still shows";
        EXPECT_NE(f.world().find(bolt->name()), nullptr);
    }
}

}  // namespace
