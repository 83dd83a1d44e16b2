// The level's phase: which events move it where, and which are no move at all.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "state/BoardLock.hpp"
#include "state/PlayPhase.hpp"

namespace {

using Event = std::function<void(PlayPhase&)>;

// Each event is a callable value, so a case in the table below can be a plain list of them,
// replayed in order.
const Event fill = [](PlayPhase& p) { p.fill(); };
const Event goLive = [](PlayPhase& p) { p.goLive(); };
const Event beginSweep = [](PlayPhase& p) { p.beginSweep(); };
const Event endSweep = [](PlayPhase& p) { p.endSweep(); };
const Event beginReshuffle = [](PlayPhase& p) { p.beginReshuffle(); };
const Event endReshuffle = [](PlayPhase& p) { p.endReshuffle(); };
const Event runOutOfMoves = [](PlayPhase& p) { p.runOutOfMoves(); };
const Event askPause = [](PlayPhase& p) { p.askPause(); };
const Event pause = [](PlayPhase& p) { p.pause(); };
const Event resume = [](PlayPhase& p) { p.resume(); };
const Event win = [](PlayPhase& p) { p.win(); };
const Event lose = [](PlayPhase& p) { p.lose(); };

// Each case replays its events on a phase of its own and looks only at where it ends. An event
// that does not belong to the current phase must leave it as it is: in fill, goLive, beginSweep,
// win, endSweep the last event arrives in Won and must not lead back to Live.
TEST(PlayPhase, EventsMoveThePhaseOnlyFromThePhasesTheyBelongTo) {
    const struct {
        const char* name;
        std::vector<Event> events;
        Phase expected;
    } cases[] = {
        {"a fresh level", {}, Phase::SlidingIn},
        {"the start-up", {fill, goLive}, Phase::Live},
        {"a sweep and its end", {fill, goLive, beginSweep, endSweep}, Phase::Live},
        {"a rebuild", {fill, goLive, beginReshuffle}, Phase::Filling},
        {"the end of a sweep does not revive a won level",
         {fill, goLive, beginSweep, win, endSweep},
         Phase::Won},
        {"a lost level cannot be won", {fill, goLive, lose, win}, Phase::Lost},
        {"a won level can still be lost", {fill, goLive, win, lose}, Phase::Lost},
        {"a pause returns to the sweep it interrupted",
         {fill, goLive, beginSweep, pause, resume},
         Phase::Resolving},
        {"a pause in the start-up does not make the level live", {pause, resume}, Phase::SlidingIn},
        {"the start-up goes on under a pause", {fill, pause, goLive, resume}, Phase::Live},
        {"no pause once the level is over", {fill, goLive, win, pause}, Phase::Won},
        {"a classic board's last moment", {fill, goLive, runOutOfMoves, lose}, Phase::Lost},
        {"the end of a rebuild does not end a sweep",
         {fill, goLive, beginSweep, endReshuffle},
         Phase::Resolving},
    };
    for (const auto& c : cases) {
        PlayPhase phase;
        // An empty list checks the phase as constructed, SlidingIn.
        for (const Event& e : c.events) e(phase);
        EXPECT_EQ(phase.now(), c.expected) << c.name;
    }
}

// Asking for a pause and pausing are two steps: isPause turns true with the first, isRun turns
// false only with the second.
TEST(PlayPhase, APauseIsAskedForBeforeItsDialogOpensAndEndsWithTheResume) {
    PlayPhase phase;
    phase.fill();
    phase.goLive();
    phase.askPause();
    EXPECT_TRUE(phase.isPause());
    EXPECT_TRUE(phase.isRun()) << "the clock runs until the dialog is open";
    phase.pause();
    EXPECT_FALSE(phase.isRun());
    phase.resume();
    EXPECT_FALSE(phase.isPause());
    EXPECT_TRUE(phase.isRun());
    // The level has to be lost before the second askPause; in a live phase the same call sets
    // isPause, as shown above.
    phase.lose();
    phase.askPause();
    EXPECT_FALSE(phase.isPause()) << "nothing to pause once the level is over";
}

// The lock counts its holders and reads as true while the count is above zero.
TEST(BoardLock, TheBoardIsFreeOnlyWhenEveryHolderHasLetGo) {
    BoardLock lock;
    EXPECT_FALSE(lock);
    BoardLock::Hold sweep = lock.hold();
    {
        // The inner scope makes the dialog's hold end after it was already released. If its
        // destructor let go once more, the sweep's count would drop from 1 to 0 and the check
        // after the scope would fail.
        BoardLock::Hold dialog = lock.hold();
        EXPECT_EQ(lock.holders(), 2);
        dialog.release();
        dialog.release();
        EXPECT_EQ(lock.holders(), 1) << "letting go twice lets go once";
    }
    EXPECT_TRUE(lock) << "the sweep still holds it";
    // Moving hands the hold over, so the count stays at 1 instead of rising to 2 or falling to 0.
    BoardLock::Hold moved = std::move(sweep);
    EXPECT_EQ(lock.holders(), 1);
    // Assigning an empty hold over a live one lets go of what it held.
    moved = BoardLock::Hold{};
    EXPECT_FALSE(lock);
}

TEST(BoardLock, AHoldOutlivingItsLevelLetsGoOfNothing) {
    BoardLock level;
    BoardLock::Hold late = level.hold();
    // The late hold was taken from the state replaced here, so its release must not reach the new
    // count.
    level = BoardLock{};  // the next level's session
    late.release();
    EXPECT_EQ(level.holders(), 0);
    // A count that had slipped to -1 would show 0 here instead of 1.
    BoardLock::Hold fresh = level.hold();
    EXPECT_EQ(level.holders(), 1);
}

}  // namespace
