// Clears that start while the timer runs merge into one gravity pass; a cascade keeps postponing it.
#include "board/Process.hpp"

#include "board/CellScript.hpp"
#include "board/Editor.hpp"
#include "board/JewelSpawn.hpp"

float Process::DropTimer = 0;
bool Process::showstar = false;

void Process::DropTimerCd() {
    if (DropTimer > 0) {
        isdroped = false;
        DropTimer -= world().time().smoothDeltaTime;
        return;
    }
    if (isdroped) return;
    isdroped = true;
    Editor::DropAll();
    if (auto* spawner = world().firstOfType<JewelSpawn>()) spawner->SpawnJe();
    if (showstar && !one) {
        one = true;
        showstar = false;
        start("star placement", AddStarWin());
    }
}

engine::Sequence Process::AddStarWin() { co_return; }

int Process::MaxCell(int x) {
    for (int y = board::kRows - 1; y >= 0; --y) {
        if (CellScript::code(x, y) > 0) return y;
    }
    return -1;
}

bool Process::ColumnNull(int x) { return MaxCell(x) == -1; }
