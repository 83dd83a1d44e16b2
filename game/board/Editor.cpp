// The rules say which cells an operation reaches; each cell is then judged on the board as it is by then,
// because clearing one cell breaks the overlays beside it.
#include "board/Editor.hpp"

#include "board/CellScript.hpp"
#include "board/Jewel.hpp"
#include "board/JewelSpawn.hpp"
#include "board/live_board.hpp"
#include "presentation/Effect.hpp"
#include "rules/gravity.hpp"
#include "rules/specials.hpp"

namespace Brisella::Scripts {
namespace {

int codeAt(const PlaySession& s, int x, int y) { return s.CellScript.map[std::size_t(x)][std::size_t(y)]; }

void breakOverlay(const PlaySession& s, int x, int y) {
    if (Cell* c = CellScript::cellAt(s, x, y)) c->RemoveCellEffect();
}

// A bomb or lightning on one cell: the piece goes unless the cell holds it, else the overlay breaks.
void hit(const PlaySession& s, board::GridPos q) {
    const int x = board::gx(q), y = board::gy(q);
    Jewel* p = JewelSpawn::at(s, x, y);
    const board::Piece piece{p ? p->type : board::kNoPiece};
    if (board::blastTakesPiece(piece, codeAt(s, x, y))) {
        p->Destroying();
    } else {
        breakOverlay(s, x, y);
    }
}

void lineHits(engine::World& world, const board::PosList& cells) {
    for (const auto& q : cells) {
        hit(playSession(world), q);
        Editor::cellprocess(world, board::gx(q), board::gy(q));
    }
}

void flashAt(engine::World& world, const Jewel* p) {
    if (!p || p->effect.size() <= 5) return;
    Effect::LightingPoint(world, p->gameObject().worldPosition(), p->effect[5]);
}

board::GridPos pick(engine::World& world, const board::PosList& cells) {
    return cells[static_cast<std::size_t>(world.playRandom().range(0, static_cast<int>(cells.size())))];
}

}  // namespace

int Editor::MinCell(const PlaySession& session, int x) {
    board::Board b;
    b.codes = session.CellScript.map;
    return board::lowestCell(b, x);
}

void Editor::DestroyAround(engine::World& world, board::GridPos PosMap) {
    for (const auto& q : board::blockAround(PosMap)) hit(playSession(world), q);
}

void Editor::RowLighting(engine::World& world, board::GridPos PosMap) {
    lineHits(world, board::rowCells(board::gy(PosMap)));
}

void Editor::ColumnLighting(engine::World& world, board::GridPos PosMap) {
    lineHits(world, board::columnCells(board::gx(PosMap)));
}

void Editor::cellprocess(engine::World& world, int x, int y) {
    const PlaySession& s = playSession(world);
    for (const auto& n : board::sides(x, y)) {
        if (board::hasOverlay(codeAt(s, board::gx(n), board::gy(n))))
            breakOverlay(s, board::gx(n), board::gy(n));
    }
}

engine::Sequence Editor::DestroyAllType(engine::World& world, engine::Ref<Jewel> obj) {
    if (!obj) co_return;
    PlaySession& s = playSession(world);
    const int t = obj->type;
    s.Editor.down = true;
    if (s.mapMode()) s.Menu.isRun = false;
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            Jewel* p = JewelSpawn::at(s, x, y);
            if (!p || p->type != t || p->isMove) continue;
            if (board::sweepTakesPiece(codeAt(s, x, y))) {
                p->Destroying();
            } else {
                breakOverlay(s, x, y);
            }
            flashAt(world, p);
            co_await engine::seconds(0.3);
        }
    }
    s.Editor.down = false;
    s.Menu.isRun = true;
}

void Editor::LightingRandomPoint(engine::World& world) {
    const PlaySession& s = playSession(world);
    if (s.MapLoader.CellNotEmpty < 1) {
        if (!s.MapLoader.starwin) return;
        const board::GridPos p = RandomStarWinPosLower(world);
        if (p.x == -1) return;
        Jewel* target = JewelSpawn::at(s, board::gx(p), board::gy(p));
        if (!target) return;
        target->Destroying();
        flashAt(world, target);
        return;
    }
    const board::GridPos p = RandomPoint(world);
    if (p.x == -1) return;
    Jewel* target = JewelSpawn::at(s, board::gx(p), board::gy(p));
    Cell* c = CellScript::cellAt(s, board::gx(p), board::gy(p));
    if (c && !board::hasOverlay(c->Type)) {
        if (target) target->Destroying();
    } else if (c) {
        c->RemoveCellEffect();
    }
    flashAt(world, target);
}

board::GridPos Editor::RandomPoint(engine::World& world) {
    const PlaySession& s = playSession(world);
    board::PosList layered, overlaid;
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            const int code = codeAt(s, x, y);
            const Cell* c = CellScript::cellAt(s, x, y);
            if (!c || board::isHole(code)) continue;
            if (!board::holdsPiece(code) && c->Type >= 1) layered.push_back(board::pos(x, y));
            if (board::hasOverlay(c->Type)) overlaid.push_back(board::pos(x, y));
        }
    }
    auto& random = world.playRandom();
    for (int attempt = 0; attempt < 62 && (!layered.empty() || !overlaid.empty()); ++attempt) {
        board::GridPos q;
        if (!overlaid.empty()) {
            const auto i = static_cast<std::size_t>(random.range(0, static_cast<int>(overlaid.size())));
            q = overlaid[i];
            overlaid.erase(overlaid.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            q = pick(world, layered);
        }
        const Jewel* p = JewelSpawn::at(s, board::gx(q), board::gy(q));
        if (p && !p->isMove) return q;
    }
    return board::kNoPos;
}

void Editor::addLighting(engine::World& world) {
    const PlaySession& s = playSession(world);
    auto& random = world.playRandom();
    for (int attempt = 0; attempt < 63; ++attempt) {
        const int x = random.range(0, board::kColumns);
        const int y = random.range(0, board::kRows);
        Jewel* p = JewelSpawn::at(s, x, y);
        if (board::isHole(codeAt(s, x, y)) || !p || p->type >= board::kColourBomb ||
            p->PowerUp != board::kNoPower)
            continue;
        p->PowerUp = random.range(board::kRowLightning, board::kColumnLightning + 1);
        Effect::SpawnLine(world, p->effect.at(6), p->gameObject(),
                          p->PowerUp == board::kRowLightning ? 110.0f : 20.0f);
        return;
    }
}

board::GridPos Editor::RandomStarWinPosLower(engine::World& world) {
    const PlaySession& s = playSession(world);
    const Jewel* star = s.MapLoader.starwin.get();
    if (!star) return board::kNoPos;
    const int x = board::gx(star->PosMap), sy = board::gy(star->PosMap);
    board::PosList below;
    for (int y = 0; y < sy; ++y) {
        if (!board::isHole(codeAt(s, x, y))) below.push_back(board::pos(x, y));
    }
    if (below.empty()) return board::kNoPos;
    return pick(world, below);
}

void Editor::DropAll(engine::World& world) {
    const PlaySession& s = playSession(world);
    for (const board::Fall& f : board::fallMoves(liveBoard(s))) {
        if (Jewel* p = JewelSpawn::at(s, board::gx(f.from), board::gy(f.from))) p->moveTo(board::gy(f.to));
    }
}

}  // namespace Brisella::Scripts
