// Clears that start while the timer runs merge into one gravity pass; a cascade keeps postponing it.
#include "board/Process.hpp"

#include "board/Editor.hpp"
#include "board/JewelSpawn.hpp"
#include "engine/log.hpp"
#include "presentation/Effect.hpp"
#include "rules/gravity.hpp"

using Brisella::Scripts::Editor;

// Counts down the session's DropTimer and, once it is no longer positive, runs a single gravity
// pass and then the refill. A running timer clears isdroped and the pass sets it, which keeps the
// pass from repeating every frame. If showstar is set by then, the pass also starts AddStarWin, at
// most once per Process because of one.
void Process::DropTimerCd() {
    PlaySession& s = playSession(world());
    if (s.Process.DropTimer > 0) {
        isdroped = false;
        // The frame that uses up the timer still returns. With 0.01 left and a step of 0.016 it
        // ends at -0.006, and the pass runs on the next frame.
        s.Process.DropTimer -= world().time().smoothDeltaTime;
        return;
    }
    if (isdroped) return;
    isdroped = true;
    Editor::DropAll(world());
    if (spawner) spawner->SpawnJe();
    if (s.Process.showstar && !one) {
        one = true;
        s.Process.showstar = false;
        start("star placement", AddStarWin());
    }
}

engine::Sequence Process::AddStarWin() {
    PlaySession& s = playSession(world());
    // Held across the waits below and released on either co_return, so the lock covers the whole
    // search.
    const BoardLock::Hold busy = s.Editor.down.hold();
    for (;;) {
        const rules::Board& b = s.board;
        bool anyColumn = false;
        for (int x = 0; x < rules::kColumns; ++x) anyColumn = anyColumn || !ColumnNull(b, x);
        if (!anyColumn) {
            engine::log::error("the star piece has no column to enter; the level has no cells");
            co_return;
        }
        int x = world().playRandom().range(0, rules::kColumns);
        while (ColumnNull(b, x)) x = world().playRandom().range(0, rules::kColumns);
        const int y = MaxCell(b, x);
        co_await engine::nextFrame();
        Jewel* piece = s.JewelSpawn.at(x, y);
        // The board may have changed during the awaited frame, so an empty cell means checking the
        // columns and drawing again.
        if (!piece) continue;
        piece->type = rules::kStar;
        piece->PowerUp = rules::kStar;
        Effect::SpawnStarWin(world(), piece->gameObject(), star, false);
        if (engine::GameObject* render = piece->render()) {
            if (auto* sprite = render->get<engine::SpriteRenderer>()) sprite->setVisible(false);
        }
        s.MapLoader.starwin = piece;
        world().instantiate(stareff);
        co_return;
    }
}

int Process::MaxCell(const rules::Board& b, int x) { return rules::highestCell(b, x); }

bool Process::ColumnNull(const rules::Board& b, int x) { return MaxCell(b, x) == -1; }
