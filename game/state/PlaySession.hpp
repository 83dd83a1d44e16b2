// Everything the play scene's behaviours share about the level being played, grouped under the class
// that owns each field, so `session.Editor.down` reads as `Editor.down` does in the design documents.
// The world keeps one session across scene loads; the play scene starts each level with
// `session = session.nextLevel()`, which keeps only what the screens chose.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "progress/Player.hpp"
#include "rules/board.hpp"

class Cell;
class Jewel;

struct CellScriptState {
    board::Grid<int> map{};  // the layout codes of the level map, overlays broken as play goes
    board::Grid<engine::Ref<Cell>> Cells{};
    bool movedone = true;  // the board container has finished sliding in
};

struct JewelSpawnState {
    board::Grid<engine::Ref<Jewel>> JewelList{};
    std::array<int, board::kColumns> posX{};  // pieces spawned per column in this refill
    bool spawnStart = true;                   // refills happen
    bool isRespawn = false;                   // rebuild the board at the next frame
    int reshuffles = 0;                       // boards rebuilt because no swap was left
};

struct ProcessState {
    float DropTimer = 0;    // seconds to the next gravity pass
    bool showstar = false;  // place the star piece at the next gravity pass
};

struct EditorState {
    bool down = false;  // board lock: no selection or swap while set
};

inline constexpr float kTimePlayer = 200.0f;

struct MapLoaderState {
    // Chosen by the screens before the play scene loads: all four are written together by `playLevel`
    // (navigation/LevelChoice). The win dialog also writes MapPlayer, the won record with its new best and
    // stars, so that a restart shows them; the score is the level's own as it is played.
    std::uint8_t Mode = 1;  // 1 map, 0 classic
    std::optional<Player> MapPlayer;
    std::int64_t score = 0;   // the level's points, or the whole classic run's
    std::string ReturnScene;  // where to go when the level cannot be played; empty quits
    // The level's own.
    float time = kTimePlayer;
    int CellNotEmpty = 0;  // cells with layers left
    bool Starwin = false;  // the star objective has begun
    engine::Ref<Jewel> starwin;
};

struct MenuState {
    bool isRun = false;  // the level is live: the clock runs and hints count down
    bool IsWin = false;
    bool IsLose = false;
    std::int64_t scorebar = 0;  // classic progress towards the next level
};

struct TouchState {
    static constexpr float kHintDelay = 3.0f;           // idle seconds before the hint shows
    static constexpr float kSearchDelay = 1.5f;         // quiet seconds before the move search
    static constexpr float kSearchAfterRebuild = 5.0f;  // a new board is given time to settle
    float supportTime = 7.5f;                           // the first hint waits for the start-up
    float supportTimeRp = kSearchAfterRebuild;
    bool isPause = false;
    int swaps = 0;  // swaps of the player's that stood or swept in this level
    // The board moved: hints and the move search wait for it to come to rest again.
    void holdBack() {
        supportTime = kHintDelay;
        supportTimeRp = kSearchDelay;
    }
};

struct EffectState {
    int bonusLighting = 0;  // clears towards the lightning strike
    int SetCount = 0;       // clears towards the line lightning
};

struct EffectTimerState {
    int Combo = 0;
    bool isResetCombo = true;  // no clear since the last tick: the next tick resets the combo
};

// What the board reports to the level it is played in; the play scene connects them to its HUD.
struct BoardSignals {
    std::function<void()> starLanded;
    std::function<void(float)> clockPieceCleared;
    std::function<void(std::int64_t)> classicProgress;
    std::function<void()> scoreChanged;
    std::function<void(int)> cascadeStep;  // a clear took the combo to a new step
    std::function<void()> blasted;
};

struct PlaySession {
    CellScriptState CellScript;
    JewelSpawnState JewelSpawn;
    ProcessState Process;
    EditorState Editor;
    MapLoaderState MapLoader;
    MenuState Menu;
    TouchState Touch;
    EffectState Effect;
    EffectTimerState EffectTimer;
    BoardSignals signals;

    bool mapMode() const { return MapLoader.Mode == 1; }
    // A fresh level of the same choice; a map level starts from no points, a classic level keeps them.
    PlaySession nextLevel() const {
        PlaySession next;
        next.MapLoader.Mode = MapLoader.Mode;
        next.MapLoader.MapPlayer = MapLoader.MapPlayer;
        next.MapLoader.ReturnScene = MapLoader.ReturnScene;
        next.MapLoader.score = mapMode() ? 0 : MapLoader.score;
        return next;
    }
};

inline PlaySession& playSession(engine::World& world) { return world.state<PlaySession>(); }

// Calls a signal when the scene has connected it.
template <class Signal, class... Args>
void emit(const Signal& signal, Args... args) {
    if (signal) signal(args...);
}
