// Spawning: every new piece drops in from above the board and falls to its cell.
#include "board/JewelSpawn.hpp"

#include "board/CellScript.hpp"
#include "engine/log.hpp"
#include "play/MapLoader.hpp"
#include "play/Supporter.hpp"
#include "presentation/Effect.hpp"

board::Grid<engine::Ref<Jewel>> JewelSpawn::JewelList{};
std::array<int, board::kColumns> JewelSpawn::posX{};
bool JewelSpawn::spawnStart = true;
bool JewelSpawn::isRespawn = false;

namespace {

// Level layouts are meant to admit a move; this only stops a broken one from freezing the frame.
constexpr int kMaxReshuffles = 500;
constexpr float kSpawnHeight = 11.0f;

}  // namespace

JewelSpawn::JewelSpawn() = default;
JewelSpawn::~JewelSpawn() = default;

void JewelSpawn::created() {
    JewelList = {};
    posX = {};
    spawnStart = true;
    sp = std::make_unique<Supporter>();
}

void JewelSpawn::frame() {
    if (!isRespawn) return;
    isRespawn = false;
    Respawn();
}

Jewel* JewelSpawn::at(int x, int y) {
    if (!board::inBoard(x, y)) return nullptr;
    return JewelList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}

void JewelSpawn::SpawnJe() {
    if (!spawnStart) return;
    for (int x = 0; x < board::kColumns; ++x) {
        posX[static_cast<std::size_t>(x)] = 0;
        int lock = -1;
        for (int y = board::kRows - 1; y >= 0; --y) {
            if (board::isLockCode(CellScript::code(x, y))) {
                lock = y;
                break;
            }
        }
        for (int y = lock + 1; y < board::kRows; ++y) {
            const Jewel* p = at(x, y);
            if (CellScript::code(x, y) >= 1 && (!p || p->isDestroy)) Spawn(x, y);
        }
    }
}

void JewelSpawn::Spawn(int x, int y) {
    const int t = RandomJewel();
    auto& column = posX[static_cast<std::size_t>(x)];
    Jewel* piece = makePiece(t, x, static_cast<float>(column) + kSpawnHeight, true);
    if (!piece) return;
    piece->isMove = true;
    JewelList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = piece;
    if (world().random().range(0, 100) == 83 && MapLoader::Mode == 1) {
        Effect::SpawnClock(clock, piece, {0, 0, 0});
        piece->PowerUp = 4;
    }
    ++column;
    piece->PosMap = {float(x), float(y)};
    piece->baseY = float(y);
}

int JewelSpawn::RandomJewel() { return world().random().range(0, MapLoader::Mode == 1 ? 6 : 7); }

void JewelSpawn::Respawn() {
    for (int attempt = 1;; ++attempt) {
        const Jewel* star = MapLoader::starwin.get();
        const board::GridPos starCell = star ? star->PosMap : board::kNoPos;
        clearBoard();
        fill(CellScript::map, starCell);
        sp->SetVirtualJewel();
        if (sp->MoveSupportObject()[0]) return;
        if (attempt >= kMaxReshuffles) {
            engine::log::warning("no board with a possible move after ", attempt,
                                 " fills; keeping the last one");
            return;
        }
    }
}

void JewelSpawn::StartGameSpawn(const board::Grid<int>& map) {
    const Jewel* star = MapLoader::starwin.get();
    fill(map, star ? star->PosMap : board::kNoPos);
    sp->SetVirtualJewel();
    if (!sp->MoveSupportObject()[0]) Respawn();
}

void JewelSpawn::clearBoard() {
    for (auto& column : JewelList) {
        for (auto& piece : column) {
            if (piece) world().destroy(&piece->gameObject());
            piece = nullptr;
        }
    }
}

void JewelSpawn::fill(const board::Grid<int>& map, board::GridPos starCell) {
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = board::kRows - 1; y >= 0; --y) {
            const int code = map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (code <= 0) continue;
            const int t = RandomJewel();
            const bool isStar = board::samePos({float(x), float(y)}, starCell);
            Jewel* piece = makePiece(t, x, float(y) + kSpawnHeight, !isStar);
            if (!piece) continue;
            piece->PosMap = {float(x), float(y)};
            piece->baseY = float(y);
            if (isStar) {
                piece->type = 99;
                piece->PowerUp = 99;
                Effect::SpawnStarWin(piece, star, true);
                if (auto* marker = world().find("StarWin(Clone)"); marker && marker->child(0)) {
                    if (auto* anim = marker->child(0)->get<engine::Animator>()) anim->setEnabled(true);
                }
                MapLoader::starwin = piece;
            }
            JewelList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = piece;
            if (code >= 11 && code % 10 == 4) break;
        }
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
                sprite->sprite = JewelSprites[static_cast<std::size_t>(type)];
            }
            sprite->visible = showSprite;
        }
    }
    return piece;
}
