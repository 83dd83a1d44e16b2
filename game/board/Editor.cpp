// The rules say which cells an operation reaches; each cell is then judged on the board as it is by then,
// because clearing one cell breaks the overlays beside it.
#include "board/Editor.hpp"

#include "board/CellScript.hpp"
#include "board/Jewel.hpp"
#include "presentation/Effect.hpp"
#include "rules/gravity.hpp"
#include "rules/specials.hpp"

namespace Brisella::Scripts {
namespace {

// Carries out clears on the live board: the rules name the cells, and hit() either clears the
// piece on each or breaks its overlay. Pieces reach these operations through the callbacks that
// connect() puts in the session, and a cleared piece calls back in, so one clear can set off
// others. The session holds what they share: codes in board, piece objects in JewelSpawn and cells
// in CellScript. DestroyAllType is spread over time and holds the board while it runs.
int codeAt(const PlaySession& s, int x, int y) { return s.board.codes[std::size_t(x)][std::size_t(y)]; }

// A piece freed from its overlay checks for runs at once.
void breakOverlay(const PlaySession& s, int x, int y) {
    Cell* c = CellScript::cellAt(s, x, y);
    if (!c || !c->RemoveCellEffect()) return;
    if (Jewel* piece = s.JewelSpawn.at(x, y)) piece->JewelProcessing();
}

// A bomb or lightning on one cell: the piece goes unless the cell holds it, else the overlay breaks.
void hit(const PlaySession& s, rules::GridPos q) {
    const int x = q.x, y = q.y;
    Jewel* p = s.JewelSpawn.at(x, y);
    // An empty square is passed as kNoPiece. The rule has to refuse it, since p is null then and
    // the branch below uses p.
    const rules::Piece piece{p ? p->type : rules::kNoPiece};
    if (rules::blastTakesPiece(piece, codeAt(s, x, y))) {
        p->Destroying();
    } else {
        breakOverlay(s, x, y);
    }
}

void lineHits(engine::World& world, const rules::PosList& cells) {
    for (const auto& q : cells) {
        hit(playSession(world), q);
        // Runs for each cell of the line, whether or not its piece went, so overlays beside the
        // line break as well. It also affects cells still to come: if x = 2 is handled before an
        // iced x = 3, the ice breaks here and hit() then judges x = 3 without it.
        Editor::cellprocess(world, q.x, q.y);
    }
}

void flashAt(engine::World& world, const Jewel* p) {
    // The flash uses entry 5, so the piece needs at least six effects; with fewer, or with no
    // piece, nothing is shown.
    if (!p || p->effect.size() <= 5) return;
    Effect::LightingPoint(world, p->gameObject().worldPosition(), p->effect[5]);
}

rules::GridPos pick(engine::World& world, const rules::PosList& cells) {
    // The upper bound is left out: three cells give an index from 0 to 2. The list must not be
    // empty.
    return cells[static_cast<std::size_t>(world.playRandom().range(0, static_cast<int>(cells.size())))];
}

}  // namespace

int Editor::MinCell(const PlaySession& session, int x) { return rules::lowestCell(session.board, x); }

void Editor::DestroyAround(engine::World& world, rules::GridPos PosMap) {
    for (const auto& q : rules::blockAround(PosMap)) hit(playSession(world), q);
}

void Editor::RowLighting(engine::World& world, rules::GridPos PosMap) {
    lineHits(world, rules::rowCells(PosMap.y));
}

void Editor::ColumnLighting(engine::World& world, rules::GridPos PosMap) {
    lineHits(world, rules::columnCells(PosMap.x));
}

void Editor::cellprocess(engine::World& world, int x, int y) {
    const PlaySession& s = playSession(world);
    // codeAt does not check bounds, so this relies on sides() giving squares on the board.
    for (const auto& n : rules::sides(x, y)) {
        if (rules::hasOverlay(codeAt(s, n.x, n.y)))
            breakOverlay(s, n.x, n.y);
    }
}

engine::Sequence Editor::DestroyAllType(engine::World& world, engine::Ref<Jewel> obj) {
    if (!obj) co_return;
    PlaySession& s = playSession(world);
    // Copied now, because the sweep waits between pieces and obj may be gone before it ends.
    const int t = obj->type;
    // Held to the last cell, whatever else takes or lets go of the board meanwhile (a pause, the star).
    const BoardLock::Hold busy = s.Editor.down.hold();
    if (s.mapMode()) s.phase.beginSweep();
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            Jewel* p = s.JewelSpawn.at(x, y);
            // Looked up afresh after each wait, so pieces that arrive or leave during the sweep
            // are judged as they stand. Moving pieces are passed over. Ten matching pieces take
            // about 3 seconds.
            if (!p || p->type != t || p->isMove) continue;
            if (rules::sweepTakesPiece(codeAt(s, x, y))) {
                p->Destroying();
            } else {
                breakOverlay(s, x, y);
            }
            // Destroying starts a sequence that removes the object no sooner than 0.2 + 0.5
            // seconds later, so p can still give its position here.
            flashAt(world, p);
            co_await engine::seconds(0.3);
        }
    }
    s.phase.endSweep();
}

void Editor::LightingRandomPoint(engine::World& world) {
    const PlaySession& s = playSession(world);
    // With no cells left to clear, the strike goes below the star to help it down; before that,
    // RandomPoint chooses the target. An x of -1 means that no target was found.
    if (s.MapLoader.CellNotEmpty < 1) {
        if (!s.MapLoader.starwin) return;
        const rules::GridPos p = RandomStarWinPosLower(world);
        if (p.x == -1) return;
        Jewel* target = s.JewelSpawn.at(p.x, p.y);
        if (!target) return;
        target->Destroying();
        flashAt(world, target);
        return;
    }
    const rules::GridPos p = RandomPoint(world);
    if (p.x == -1) return;
    Jewel* target = s.JewelSpawn.at(p.x, p.y);
    Cell* c = CellScript::cellAt(s, p.x, p.y);
    if (c && !rules::hasOverlay(c->Type)) {
        if (target) target->Destroying();
    } else if (c) {
        breakOverlay(s, p.x, p.y);
    }
    flashAt(world, target);
}

rules::GridPos Editor::RandomPoint(engine::World& world) {
    const PlaySession& s = playSession(world);
    rules::PosList layered, overlaid;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const int code = codeAt(s, x, y);
            const Cell* c = CellScript::cellAt(s, x, y);
            if (!c || rules::isHole(code)) continue;
            // The layers left are read from the cell: Cell::playAnimation lowers c->Type but
            // leaves board.codes as it was.
            if (!rules::holdsPiece(code) && c->Type >= 1) layered.push_back(rules::pos(x, y));
            if (rules::hasOverlay(c->Type)) overlaid.push_back(rules::pos(x, y));
        }
    }
    auto& random = world.playRandom();
    // Overlaid cells go first, each drawn at most once; layered cells are drawn with repeats, so
    // the limit is what ends the search when none has a resting piece. With 3 overlaid cells, up
    // to 59 tries remain for layered ones.
    for (int attempt = 0; attempt < 62 && (!layered.empty() || !overlaid.empty()); ++attempt) {
        rules::GridPos q;
        if (!overlaid.empty()) {
            const auto i = static_cast<std::size_t>(random.range(0, static_cast<int>(overlaid.size())));
            q = overlaid[i];
            overlaid.erase(overlaid.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            q = pick(world, layered);
        }
        const Jewel* p = s.JewelSpawn.at(q.x, q.y);
        if (p && !p->isMove) return q;
    }
    return rules::kNoPos;
}

void Editor::addLighting(engine::World& world) {
    const PlaySession& s = playSession(world);
    auto& random = world.playRandom();
    // Draws squares blindly until one has a plain piece without a power. After 63 misses it gives
    // up and no piece is changed.
    for (int attempt = 0; attempt < 63; ++attempt) {
        const int x = random.range(0, rules::kColumns);
        const int y = random.range(0, rules::kRows);
        Jewel* p = s.JewelSpawn.at(x, y);
        if (rules::isHole(codeAt(s, x, y)) || !p || p->type >= rules::kColourBomb ||
            p->PowerUp != rules::kNoPower)
            continue;
        // The + 1 is needed because range leaves out its upper bound; without it column lightning
        // would not be drawn.
        p->PowerUp = random.range(rules::kRowLightning, rules::kColumnLightning + 1);
        Effect::spawnLine(world, p->effect.at(6), p->gameObject(),
                          p->PowerUp == rules::kRowLightning ? 110.0f : 20.0f);
        return;
    }
}

rules::GridPos Editor::RandomStarWinPosLower(engine::World& world) {
    const PlaySession& s = playSession(world);
    const Jewel* star = s.MapLoader.starwin.get();
    if (!star) return rules::kNoPos;
    const int x = star->PosMap.x, sy = star->PosMap.y;
    rules::PosList below;
    // A star at y = 3 offers y = 0, 1 and 2, less any holes; a star at y = 0 offers nothing.
    for (int y = 0; y < sy; ++y) {
        if (!rules::isHole(codeAt(s, x, y))) below.push_back(rules::pos(x, y));
    }
    if (below.empty()) return rules::kNoPos;
    return pick(world, below);
}

void Editor::DropAll(engine::World& world) {
    PlaySession& s = playSession(world);
    // moveTo moves the object and its slot in JewelList but not the facts in s.board, which are
    // left to applyGravity. The order of the falls matters: 2 to 1 must come before 3 to 2, or the
    // upper piece would overwrite the lower one's slot.
    for (const rules::Fall& f : rules::applyGravity(s.board)) {
        if (Jewel* p = s.JewelSpawn.at(f.from.x, f.from.y)) p->moveTo(f.to.y);
    }
}

void Editor::connect(engine::World& world) {
    // The callbacks keep a reference to world, so they must not be called after it is gone.
    EditorState& e = playSession(world).Editor;
    e.DestroyAround = [&world](rules::GridPos at) { DestroyAround(world, at); };
    e.RowLighting = [&world](rules::GridPos at) { RowLighting(world, at); };
    e.ColumnLighting = [&world](rules::GridPos at) { ColumnLighting(world, at); };
    e.cellprocess = [&world](int x, int y) { cellprocess(world, x, y); };
    e.LightingRandomPoint = [&world] { LightingRandomPoint(world); };
    e.addLighting = [&world] { addLighting(world); };
}

}  // namespace Brisella::Scripts
