// Spawning: every new piece drops in from above the board and falls to its cell.
#include "board/JewelSpawn.hpp"

#include "engine/log.hpp"
#include "presentation/Effect.hpp"
#include "rules/gravity.hpp"

namespace {

// Level layouts are meant to admit a move; this only stops a broken one from freezing the frame.
constexpr int kMaxReshuffles = 500;
// Added to the row on the first fill, so row 3 starts at 14, and to the number of pieces the
// column has already received on a refill.
constexpr float kSpawnHeight = 11.0f;
// One new piece in a hundred carries a clock in map mode.
constexpr int kClockChance = 100;

}  // namespace

void JewelSpawn::Respawning() { start("respawn", respawnAtNextStep()); }

engine::Sequence JewelSpawn::respawnAtNextStep() {
    co_await engine::nextFrame();
    Respawn();
}

void JewelSpawn::SpawnJe() {
    PlaySession& s = playSession(world());
    if (!s.JewelSpawn.spawnStart) return;
    // The per-column counts start again with each refill, so pieces entering one column in the
    // same pass stack instead of overlapping: the first starts at 11, the second at 12.
    s.JewelSpawn.posX = {};
    for (const auto& cell : rules::refillCells(s.board)) Spawn(cell.x, cell.y);
}

void JewelSpawn::Spawn(int x, int y) {
    PlaySession& s = playSession(world());
    const int t = RandomJewel();
    auto& column = s.JewelSpawn.posX[static_cast<std::size_t>(x)];
    Jewel* piece = makePiece(t, x, static_cast<float>(column) + kSpawnHeight, true);
    if (!piece) return;
    // Written before enter, this lands in the piece's own facts, which enter then puts into the
    // board's cell.
    piece->isMove = true;
    piece->enter(rules::pos(x, y));
    // The draw comes before the mode test, so it uses up a random number in both modes; swapping
    // the operands would change the sequence that later draws see.
    if (world().playRandom().range(0, kClockChance) == 83 && s.mapMode()) {
        Effect::SpawnClock(world(), clock, piece->gameObject(), {0, 0, 0});
        piece->PowerUp = rules::kClock;
    }
    ++column;
    // The row the piece is bound for. boardRests counts a piece as unsettled while this is
    // anything but -1.
    piece->baseY = float(y);
}

int JewelSpawn::RandomJewel() {
    return world().playRandom().range(0, rules::colourCount(!playSession(world()).mapMode()));
}

// An x of -1 in the first returned position means that no move was found.
bool JewelSpawn::hasMove() { return sp.MoveSupportObject(playSession(world()).board)[0].x != -1; }

void JewelSpawn::Respawn() {
    for (int attempt = 1;; ++attempt) {
        // The star's cell has to be read before clearBoard destroys the piece. Each attempt reads
        // it afresh, because fill makes a new star piece every time.
        const Jewel* star = playSession(world()).MapLoader.starwin.get();
        const rules::GridPos starCell = star ? star->PosMap : rules::kNoPos;
        clearBoard();
        fill(playSession(world()).board.codes, starCell);
        if (hasMove()) return;
        if (attempt >= kMaxReshuffles) {
            engine::log::warning("no board with a possible move after ", attempt,
                                 " fills; keeping the last one");
            return;
        }
    }
}

// Empties both views of the board: the session's list of pieces and the facts the rules read.
// Clearing only one would leave the rules seeing pieces that are gone, or the list holding pieces
// the rules do not know.
void JewelSpawn::clearBoard() {
    PlaySession& s = playSession(world());
    for (auto& column : s.JewelSpawn.JewelList) {
        for (auto& piece : column) {
            if (piece) world().destroy(&piece->gameObject());
            piece = nullptr;
        }
    }
    s.board.pieces = {};
}

void JewelSpawn::fill(const rules::Grid<int>& map, rules::GridPos starCell) {
    PlaySession& s = playSession(world());
    // Only the codes are copied, so the cells to fill are worked out from the layout alone.
    rules::Board layout;
    layout.codes = map;
    for (const auto& cell : rules::firstFillCells(layout)) {
        const int x = cell.x, y = cell.y;
        // The star's cell draws a colour too, though its type is overwritten below and its sprite
        // stays hidden. The number of colour draws therefore does not depend on whether there is a
        // star.
        const int t = RandomJewel();
        const bool isStar = cell == starCell;
        Jewel* piece = makePiece(t, x, float(y) + kSpawnHeight, !isStar);
        if (!piece) continue;
        piece->baseY = float(y);
        piece->isMove = true;
        if (isStar) {
            piece->type = rules::kStar;
            piece->PowerUp = rules::kStar;
            engine::GameObject* marker = Effect::SpawnStarWin(world(), piece->gameObject(), star, true);
            if (marker && marker->child(0)) {
                if (auto* anim = marker->child(0)->get<engine::Animator>()) anim->setEnabled(true);
            }
            // The session must point at the new star, since the next attempt or a later reshuffle
            // takes the star's cell from here.
            s.MapLoader.starwin = piece;
        }
        piece->enter(cell);
    }
}

Jewel* JewelSpawn::makePiece(int type, int x, float localY, bool showSprite) {
    engine::GameObject* o = world().instantiate(jewel, parent.get(), engine::Vec3{float(x), localY, -1});
    if (!o) return nullptr;
    auto* piece = o->get<Jewel>();
    piece->type = type;
    if (auto* r = piece->render()) {
        if (auto* sprite = r->get<engine::SpriteRenderer>()) {
            // A type without a sprite in the list leaves the template's own sprite in place.
            if (type >= 0 && type < static_cast<int>(JewelSprites.size())) {
                sprite->setSprite(JewelSprites[static_cast<std::size_t>(type)]);
            }
            sprite->setVisible(showSprite);
        }
    }
    return piece;
}
