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
#include "state/BoardLock.hpp"
#include "state/PlayPhase.hpp"

class Cell;
class Jewel;

// Each field says who writes it; where several do, why.
struct CellScriptState {
    // By CellScript as it builds, then by the cell itself through `Cell.Type` (a layer cleared, an overlay
    // broken): each built cell's current code, layers counted down; 0 where no cell was built.
    rules::Grid<int> Type{};
    rules::Grid<engine::Ref<Cell>> Cells{};  // by CellScript, as it builds the cells
};

struct JewelSpawnState {
    // By whatever moves a piece between cells: the spawner places new pieces, a piece moves itself as it
    // falls or clears, and Touch exchanges the two of a swap.
    rules::Grid<engine::Ref<Jewel>> JewelList{};
    // The piece in a cell, or null for none, a destroyed piece or a cell off the board.
    Jewel* at(int x, int y) const {
        return rules::inBoard(x, y) ? JewelList[std::size_t(x)][std::size_t(y)].get() : nullptr;
    }
    std::array<int, rules::kColumns> posX{};  // by JewelSpawn: pieces spawned per column in this refill
    // By the pieces, each with a hold of its own: a match check or a clear running, and a cleared piece
    // until it has gone from the world.
    BoardLock inFlight;
    bool spawnStart = true;                   // by Menu and Touch, as a classic level ends: refills happen
    int reshuffles = 0;                       // by Touch: boards rebuilt because no swap was left
};

struct ProcessState {
    float DropTimer = 0;    // by every clear (Jewel), counted down by Process: seconds to the gravity pass
    bool showstar = false;  // by the Cell that clears the last layer, taken by Process: place the star
};

struct EditorState {
    // By its holders, each with a hold of its own: the board lock, no selection or swap while anything
    // holds it (a colour sweep, the star's placement, a rebuild, an open dialog).
    BoardLock down;
    // What a clearing piece sets off on the board, filled as the play scene is built, so that a piece
    // never calls the board operations itself.
    std::function<void(rules::GridPos)> DestroyAround;   // by Editor::connect: a bomb's blast
    std::function<void(rules::GridPos)> RowLighting;     // by Editor::connect: a row's lightning
    std::function<void(rules::GridPos)> ColumnLighting;  // by Editor::connect: a column's lightning
    std::function<void(int, int)> cellprocess;           // by Editor::connect: the overlays beside a clear
    std::function<void()> LightingRandomPoint;           // by Editor::connect: a lightning strike
    std::function<void()> addLighting;                   // by Editor::connect: the line bonus
};

inline constexpr float kTimePlayer = 200.0f;

struct MapLoaderState {
    // Chosen by the screens before the play scene loads: all four are written together by `playLevel`
    // (navigation/LevelChoice). The win dialog also writes MapPlayer, the won record with its new best and
    // stars, so that a restart shows them; the score is the level's own as it is played.
    std::uint8_t Mode = 1;            // by playLevel: 1 map, 0 classic
    std::optional<Player> MapPlayer;  // by playLevel, and by WinUI's recorded win
    std::int64_t score = 0;   // by playLevel, then every clear (Jewel): the level's points, or the whole run's
    std::string ReturnScene;  // by playLevel: where to go when the level cannot be played; empty quits
    // The level's own.
    float time = kTimePlayer;    // by Menu: the clock, counted down and lengthened by clock pieces
    int CellNotEmpty = 0;        // by CellScript as it builds, then by each Cell that loses its last layer
    bool Starwin = false;        // by the Cell that clears the last layer: the star objective has begun
    engine::Ref<Jewel> starwin;  // by JewelSpawn's first fill and Process's star placement: the star piece
};

struct MenuState {
    std::int64_t scorebar = 0;  // by Menu: classic progress towards the next level
};

struct TouchState {
    static constexpr float kHintDelay = 3.0f;           // idle seconds before the hint shows
    static constexpr float kSearchDelay = 1.5f;         // quiet seconds before the move search
    static constexpr float kSearchAfterRebuild = 5.0f;  // a new board is given time to settle
    // By Touch, and held back by every piece that lands or clears (`holdBack`) and by a classic level-up.
    float supportTime = 7.5f;                           // the first hint waits for the start-up
    float supportTimeRp = kSearchAfterRebuild;          // by the same as supportTime
    int swaps = 0;  // by Touch: swaps of the player's that stood or swept in this level
    // The board moved: hints and the move search wait for it to come to rest again.
    void holdBack() {
        supportTime = kHintDelay;
        supportTimeRp = kSearchDelay;
    }
};

// By every clear (Jewel::scoreClear), with the rules' answer: the counts towards the lightning bonuses.
struct EffectState {
    int bonusLighting = 0;  // by Jewel's clears: clears towards the lightning strike
    int SetCount = 0;       // by Jewel's clears: clears towards the line lightning
};

struct EffectTimerState {
    int Combo = 0;             // by Jewel's clears, reset by EffectTimer's tick when nothing cleared
    bool isResetCombo = true;  // by the same two: no clear since the last tick resets the combo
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
    PlayPhase phase;  // whether the level is live, paused, won or lost: `phase.isRun()`, `phase.IsWin()`
    // The board as the rules read it, the one store of what it holds. Its codes are the layout codes of
    // the level map as play has left them: by CellScript as the level is read, and by the Cell whose
    // overlay a clear breaks. Its pieces are the facts of the pieces the grid holds, each in the cell of
    // `JewelSpawn.JewelList` that holds the piece: written through the piece's own fields (`Jewel.type`,
    // `PowerUp`, `isMove`, `isDestroy`), and moved with it by whatever moves a piece between cells.
    rules::Board board;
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
    // Every piece rests in its cell, none is checking for runs or clearing, and no gravity pass is due:
    // what a player sees as a still board, ready for the next swap.
    bool boardRests() const {
        if (Process.DropTimer > 0 || JewelSpawn.inFlight) return false;
        for (const auto& column : board.pieces) {
            for (const rules::Piece& piece : column) {
                if (piece.moving) return false;
            }
        }
        return true;
    }
    // A player could swap now: the level is live, nothing holds the board and no pause is on its way.
    bool takesSwaps() const { return phase.isRun() && !Editor.down && !phase.isPause(); }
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
