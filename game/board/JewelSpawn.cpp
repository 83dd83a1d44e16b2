// Spawning: every new piece drops in from above the board and falls to its cell.
#include "board/JewelSpawn.hpp"

#include "board/live_board.hpp"
#include "engine/log.hpp"
#include "presentation/Effect.hpp"
#include "rules/gravity.hpp"

namespace {

// Level layouts are meant to admit a move; this only stops a broken one from freezing the frame.
constexpr int kMaxReshuffles = 500;
constexpr float kSpawnHeight = 11.0f;
// One new piece in a hundred carries a clock in map mode.
constexpr int kClockChance = 100;

}  // namespace

void JewelSpawn::frame() {
    JewelSpawnState& state = playSession(world()).JewelSpawn;
    if (!state.isRespawn) return;
    state.isRespawn = false;
    Respawn();
}

Jewel* JewelSpawn::at(const PlaySession& session, int x, int y) {
    if (!board::inBoard(x, y)) return nullptr;
    return session.JewelSpawn.JewelList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}

void JewelSpawn::SpawnJe() {
    PlaySession& s = playSession(world());
    if (!s.JewelSpawn.spawnStart) return;
    s.JewelSpawn.posX = {};
    for (const auto& cell : board::refillCells(liveBoard(s))) Spawn(board::gx(cell), board::gy(cell));
}

void JewelSpawn::Spawn(int x, int y) {
    PlaySession& s = playSession(world());
    const int t = RandomJewel();
    auto& column = s.JewelSpawn.posX[static_cast<std::size_t>(x)];
    Jewel* piece = makePiece(t, x, static_cast<float>(column) + kSpawnHeight, true);
    if (!piece) return;
    piece->isMove = true;
    s.JewelSpawn.JewelList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = piece;
    if (world().playRandom().range(0, kClockChance) == 83 && s.mapMode()) {
        Effect::SpawnClock(world(), clock, piece->gameObject(), {0, 0, 0});
        piece->PowerUp = board::kClock;
    }
    ++column;
    piece->PosMap = board::pos(x, y);
    piece->baseY = float(y);
}

int JewelSpawn::RandomJewel() {
    return world().playRandom().range(0, board::colourCount(!playSession(world()).mapMode()));
}

bool JewelSpawn::hasMove() { return sp.MoveSupportObject(liveBoard(playSession(world())))[0].x != -1; }

void JewelSpawn::Respawn() {
    for (int attempt = 1;; ++attempt) {
        const Jewel* star = playSession(world()).MapLoader.starwin.get();
        const board::GridPos starCell = star ? star->PosMap : board::kNoPos;
        clearBoard();
        fill(playSession(world()).CellScript.map, starCell);
        if (hasMove()) return;
        if (attempt >= kMaxReshuffles) {
            engine::log::warning("no board with a possible move after ", attempt,
                                 " fills; keeping the last one");
            return;
        }
    }
}

void JewelSpawn::StartGameSpawn(const board::Grid<int>& map) {
    const Jewel* star = playSession(world()).MapLoader.starwin.get();
    fill(map, star ? star->PosMap : board::kNoPos);
    if (!hasMove()) Respawn();
}

void JewelSpawn::clearBoard() {
    for (auto& column : playSession(world()).JewelSpawn.JewelList) {
        for (auto& piece : column) {
            if (piece) world().destroy(&piece->gameObject());
            piece = nullptr;
        }
    }
}

void JewelSpawn::fill(const board::Grid<int>& map, board::GridPos starCell) {
    PlaySession& s = playSession(world());
    board::Board layout;
    layout.codes = map;
    for (const auto& cell : board::firstFillCells(layout)) {
        const int x = board::gx(cell), y = board::gy(cell);
        const int t = RandomJewel();
        const bool isStar = board::samePos(cell, starCell);
        Jewel* piece = makePiece(t, x, float(y) + kSpawnHeight, !isStar);
        if (!piece) continue;
        piece->PosMap = cell;
        piece->baseY = float(y);
        if (isStar) {
            piece->type = board::kStar;
            piece->PowerUp = board::kStar;
            engine::GameObject* marker = Effect::SpawnStarWin(world(), piece->gameObject(), star, true);
            if (marker && marker->child(0)) {
                if (auto* anim = marker->child(0)->get<engine::Animator>()) anim->setEnabled(true);
            }
            s.MapLoader.starwin = piece;
        }
        s.JewelSpawn.JewelList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = piece;
    }
}

Jewel* JewelSpawn::makePiece(int type, int x, float localY, bool showSprite) {
    engine::GameObject* o = world().instantiate(jewel, parent.get(), engine::Vec3{float(x), localY, -1});
    if (!o) return nullptr;
    auto* piece = o->get<Jewel>();
    piece->type = type;
    if (auto* r = piece->render()) {
        if (auto* sprite = r->get<engine::SpriteRenderer>()) {
            if (type >= 0 && type < static_cast<int>(JewelSprites.size())) {
                sprite->setSprite(JewelSprites[static_cast<std::size_t>(type)]);
            }
            sprite->setVisible(showSprite);
        }
    }
    return piece;
}
