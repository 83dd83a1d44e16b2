// Board operations shared by the piece lifecycle, the swap input and the combo bonuses.
#include "board/Editor.hpp"

#include "board/CellScript.hpp"
#include "board/Jewel.hpp"
#include "board/JewelSpawn.hpp"
#include "engine/log.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "presentation/Effect.hpp"

namespace Brisella::Scripts {

bool Editor::down = false;

namespace {

board::GridPos pos(int x, int y) { return {float(x), float(y)}; }

void breakOverlay(int x, int y) {
    if (Cell* c = CellScript::cellAt(x, y)) c->RemoveCellEffect();
}

// One cell of a row or column lightning: the piece goes unless the cell holds it, else the overlay breaks.
void lineHit(int x, int y) {
    Jewel* p = JewelSpawn::at(x, y);
    if (p && p->type != 99 && CellScript::code(x, y) <= 9) {
        p->Destroying();
    } else {
        breakOverlay(x, y);
    }
    Editor::cellprocess(x, y);
}

void flashAt(const Jewel* p) {
    if (!p || p->effect.size() <= 5) return;
    Effect::LightingPoint(p->gameObject().worldPosition(), p->effect[5]);
}

}  // namespace

int Editor::MinCell(int x) {
    if (x < 0 || x >= board::kColumns) return -1;
    for (int y = 0; y < board::kRows; ++y) {
        if (CellScript::code(x, y) > 0) return y;
    }
    return -1;
}

bool Editor::NeiChecker(const board::PosList& l) {
    for (const auto& q : l) {
        const Jewel* p = JewelSpawn::at(board::gx(q), board::gy(q));
        if (p && !p->listX.empty() && !p->listY.empty()) return false;
    }
    return true;
}

board::GridPos Editor::powerUp1(const board::PosList& r, const board::PosList& c) {
    if (r.size() == 4 && NeiChecker(r)) return r[1];
    if (c.size() == 4 && NeiChecker(c)) return c[1];
    return board::kNoPos;
}

board::GridPos Editor::PowerUpType(const board::PosList& r, const board::PosList& c) {
    if (!r.empty() && !c.empty()) return {c[0].x, r[0].y};
    if (r.size() >= 3 && NeiChecker(r)) return r[2];
    if (c.size() >= 3 && NeiChecker(c)) return c[2];
    return board::kNoPos;
}

void Editor::DestroyAround(board::GridPos PosMap) {
    const int x0 = board::gx(PosMap), y0 = board::gy(PosMap);
    for (int x = x0 - 1; x <= x0 + 1; ++x) {
        for (int y = y0 - 1; y <= y0 + 1; ++y) {
            if (!board::inBoard(x, y)) continue;
            Jewel* p = JewelSpawn::at(x, y);
            if (p && p->type != 99 && CellScript::code(x, y) < 10) {
                p->Destroying();
            } else {
                breakOverlay(x, y);
            }
        }
    }
}

void Editor::RowLighting(board::GridPos PosMap) {
    const int y = board::gy(PosMap);
    if (y < 0 || y >= board::kRows) return;
    for (int x = 0; x < board::kColumns; ++x) lineHit(x, y);
}

void Editor::ColumnLighting(board::GridPos PosMap) {
    const int x = board::gx(PosMap);
    if (x < 0 || x >= board::kColumns) return;
    for (int y = 0; y < board::kRows; ++y) lineHit(x, y);
}

void Editor::cellprocess(int x, int y) {
    const int around[4][2] = {{x, y + 1}, {x + 1, y}, {x, y - 1}, {x - 1, y}};
    for (const auto& n : around) {
        if (board::inBoard(n[0], n[1]) && CellScript::code(n[0], n[1]) >= 11) breakOverlay(n[0], n[1]);
    }
}

engine::Sequence Editor::DestroyAllType(Jewel* obj) {
    const int t = obj->type;
    down = true;
    if (MapLoader::Mode == 1) Menu::isRun = false;
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            Jewel* p = JewelSpawn::at(x, y);
            if (!p || p->type != t || p->isMove) continue;
            if (CellScript::code(x, y) < 11) {
                p->Destroying();
            } else {
                breakOverlay(x, y);
            }
            flashAt(p);
            co_await engine::seconds(0.3);
        }
    }
    down = false;
    Menu::isRun = true;
}

void Editor::LightingRandomPoint() {
    if (MapLoader::CellNotEmpty < 1) {
        if (!MapLoader::starwin) return;
        const board::GridPos p = RandomStarWinPosLower();
        if (p.x == -1) return;
        Jewel* target = JewelSpawn::at(board::gx(p), board::gy(p));
        if (!target) return;
        target->Destroying();
        flashAt(target);
        return;
    }
    const board::GridPos p = RandomPoint();
    if (p.x == -1) return;
    Jewel* target = JewelSpawn::at(board::gx(p), board::gy(p));
    Cell* c = CellScript::cellAt(board::gx(p), board::gy(p));
    if (c && c->Type < 11) {
        if (target) target->Destroying();
    } else if (c) {
        c->RemoveCellEffect();
    }
    flashAt(target);
}

board::GridPos Editor::RandomPoint() {
    board::PosList layered, overlaid;
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            const int code = CellScript::code(x, y);
            const Cell* c = CellScript::cellAt(x, y);
            if (!c) continue;
            if (code >= 1 && code <= 9 && c->Type >= 1) layered.push_back(pos(x, y));
            if (code >= 1 && c->Type >= 11) overlaid.push_back(pos(x, y));
        }
    }
    auto& random = engine::World::current().random();
    for (int attempt = 0; attempt < 62 && (!layered.empty() || !overlaid.empty()); ++attempt) {
        board::GridPos q;
        if (!overlaid.empty()) {
            const auto i = static_cast<std::size_t>(random.range(0, static_cast<int>(overlaid.size())));
            q = overlaid[i];
            overlaid.erase(overlaid.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            q = layered[static_cast<std::size_t>(random.range(0, static_cast<int>(layered.size())))];
        }
        const Jewel* p = JewelSpawn::at(board::gx(q), board::gy(q));
        if (p && !p->isMove) return q;
    }
    return board::kNoPos;
}

void Editor::addLighting() {
    auto& random = engine::World::current().random();
    for (int attempt = 0; attempt < 63; ++attempt) {
        const int x = random.range(0, board::kColumns);
        const int y = random.range(0, board::kRows);
        Jewel* p = JewelSpawn::at(x, y);
        if (CellScript::code(x, y) <= 0 || !p || p->type >= 9 || p->PowerUp != 0) continue;
        p->PowerUp = random.range(2, 4);
        Effect::SpawnLine(p->effect.at(6), p, p->PowerUp == 2 ? 110.0f : 20.0f);
        return;
    }
}

board::GridPos Editor::RandomStarWinPosLower() {
    const Jewel* star = MapLoader::starwin.get();
    if (!star) return board::kNoPos;
    const int x = board::gx(star->PosMap), sy = board::gy(star->PosMap);
    board::PosList below;
    for (int y = 0; y < sy; ++y) {
        if (CellScript::code(x, y) > 0) below.push_back(pos(x, y));
    }
    if (below.empty()) return board::kNoPos;
    auto& random = engine::World::current().random();
    return below[static_cast<std::size_t>(random.range(0, static_cast<int>(below.size())))];
}

void Editor::DropAll() {
    for (int y = 0; y < board::kRows; ++y) {
        for (int x = 0; x < board::kColumns; ++x) {
            Jewel* p = JewelSpawn::at(x, y);
            if (p && !p->isDestroy) p->drop();
        }
    }
}

}  // namespace Brisella::Scripts
