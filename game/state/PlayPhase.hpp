// What the level is doing, as one phase with the moves between phases; the only place that changes it.
// Pause, the dialogs, the hint, the autoplayer and the monkey ask it instead of keeping flags of their own.
#pragma once

enum class Phase {
    SlidingIn,  // from the scene's start until the first fill: the board waits and slides in
    Filling,    // the board is being filled: the first fill, and the rebuild of a board without a move
    Live,       // the clock runs and the hints count down
    Resolving,  // the clock stands while the board resolves: a map level's colour sweep, a classic board's
                // last moment without a move
    Paused,     // the pause dialog is open
    Won,
    Lost,
};

class PlayPhase {
public:
    Phase now() const { return now_; }

    // The level's own questions, named as the game's screens name them.
    bool isRun() const { return now_ == Phase::Live; }
    bool IsWin() const { return now_ == Phase::Won; }
    bool IsLose() const { return now_ == Phase::Lost; }
    bool over() const { return IsWin() || IsLose(); }
    bool paused() const { return now_ == Phase::Paused; }
    // The pause dialog is open or on its way: a pause button press opens it a moment later.
    bool isPause() const { return pauseAsked_ || paused(); }

    void fill();            // the start-up's first fill begins
    void goLive();          // the start-up is over
    void beginSweep();      // a colour sweep of a map level stops the clock ...
    void endSweep();        // ... until its last cell
    void beginReshuffle();  // a map board without a move is rebuilt ...
    void endReshuffle();    // ... and play goes on
    void runOutOfMoves();   // a classic board without a move: play stops before the lose dialog opens
    void askPause();
    void pause();
    void resume();  // back to the phase the pause interrupted
    void win();     // a lost level stays lost
    void lose();

private:
    // Moves the phase, or the phase a pause will return to while the game is paused.
    void move(Phase from, Phase to);

    Phase now_ = Phase::SlidingIn;
    Phase beforePause_ = Phase::SlidingIn;
    bool pauseAsked_ = false;
};
