// Clears that start while the timer runs merge into one gravity pass; a cascade keeps postponing it.
#include "board/Process.hpp"

#include "board/Editor.hpp"
#include "board/JewelSpawn.hpp"
#include "rules/gravity.hpp"

void Process::DropTimerCd() {
    PlaySession& s = playSession(world());
    if (s.Process.DropTimer > 0) {
        isdroped = false;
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

engine::Sequence Process::AddStarWin() { co_return; }

int Process::MaxCell(const board::Board& b, int x) { return board::highestCell(b, x); }

bool Process::ColumnNull(const board::Board& b, int x) { return MaxCell(b, x) == -1; }
