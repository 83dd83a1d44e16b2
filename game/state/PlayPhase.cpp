// The moves between the level's phases; a move asked for from another phase is no move.
#include "state/PlayPhase.hpp"

void PlayPhase::move(Phase from, Phase to) {
    // While the game is paused the move applies to the phase resume() will restore: a sweep that
    // ends under the pause dialog turns beforePause_ from Resolving to Live, and now_ stays
    // Paused.
    Phase& current = now_ == Phase::Paused ? beforePause_ : now_;
    if (current == from) current = to;
}

void PlayPhase::fill() { move(Phase::SlidingIn, Phase::Filling); }

void PlayPhase::goLive() {
    // At most one of the two moves takes effect: from SlidingIn the first already gives Live,
    // which the second does not match.
    move(Phase::SlidingIn, Phase::Live);
    move(Phase::Filling, Phase::Live);
}

void PlayPhase::beginSweep() { move(Phase::Live, Phase::Resolving); }

void PlayPhase::endSweep() { move(Phase::Resolving, Phase::Live); }

void PlayPhase::beginReshuffle() { move(Phase::Live, Phase::Filling); }

void PlayPhase::endReshuffle() { move(Phase::Filling, Phase::Live); }

void PlayPhase::runOutOfMoves() { move(Phase::Live, Phase::Resolving); }

void PlayPhase::askPause() {
    if (!over()) pauseAsked_ = true;
}

void PlayPhase::pause() {
    // A second pause would store Paused in beforePause_, and resume() could then no longer leave
    // it.
    if (over() || paused()) return;
    beforePause_ = now_;
    now_ = Phase::Paused;
}

void PlayPhase::resume() {
    pauseAsked_ = false;
    if (paused()) now_ = beforePause_;
}

void PlayPhase::win() {
    if (!IsLose()) now_ = Phase::Won;
}

void PlayPhase::lose() { now_ = Phase::Lost; }
