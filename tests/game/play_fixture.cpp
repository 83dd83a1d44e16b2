// Builds the real play scene on the headless back end; boards are placed through the real spawner's grid.
#include "play_fixture.hpp"

#include <sstream>

#include "rules/Supporter.hpp"
#include "scenes/play_scene.hpp"

namespace testing_support {

// Runs the real play scene without a display and lets a test lay out, read and play its board. The
// constructor puts the level into the session before loading the scene, and the other methods work
// on that live session. A test usually calls startAndSettle, then places pieces or bares cells,
// then taps. Text boards pass through piecesOf into placePieces, and boardText writes the same
// format back. The pieces stand in two tables, the spawner's JewelList and the session's board,
// and placePieces clears both before it fills them.
PieceTypes calmBoard() {
    PieceTypes types{};
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) types[std::size_t(x)][std::size_t(y)] = (x + 2 * y) % 6;
    }
    return types;
}

// Members are built in the order the class declares them, so textLog_ exists when texts_ takes it.
// h_ is declared last and goes first, before the texts its options point at.
PlayFixture::PlayFixture(const std::string& mapName, int mode, std::uint64_t seed)
    : resources_(STARFALL_RESOURCE_DIR), texts_(resources_, "en", textLog_) {
    headless::Options options;
    options.seed = seed;
    options.appShell.localization = &texts_;
    h_ = std::make_unique<headless::Headless>(options);
    MapLoaderState& level = session().MapLoader;
    level.Mode = static_cast<std::uint8_t>(mode);
    // The level number is 1 whatever map is named; a test that needs another changes MapPlayer and
    // loads the scene again.
    level.MapPlayer = Player{1, mapName, true, 0, 0};
    world().registerScene(scenes::kPlayScene, scenes::buildPlayScene);
    world().loadSceneNow(scenes::kPlayScene);
}

rules::Board PlayFixture::board() { return session().board; }

int PlayFixture::pieceCount() {
    int n = 0;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) n += at(x, y) ? 1 : 0;
    }
    return n;
}

bool PlayFixture::quiet() { return session().boardRests(); }

std::array<rules::GridPos, 2> PlayFixture::hintPair() {
    Supporter finder;
    return finder.MoveSupportObject(board());
}

void PlayFixture::playHint() {
    if (!quiet()) return;
    const auto pair = hintPair();
    // An x of -1 means the board has no swap to offer.
    if (pair[0].x == -1) return;
    tap(pair[0].x, pair[0].y);
    tap(pair[1].x, pair[1].y);
}

void PlayFixture::startAndSettle() {
    seconds(3.4);
    for (int i = 0; i < 60 * 30 && !quiet(); ++i) frames(1);
    // A rest may be brief: whatever starts moving within these two frames is waited for again.
    // Each wait ends after 1800 frames even if the board still moves, so the caller is not told.
    frames(2);
    for (int i = 0; i < 60 * 30 && !quiet(); ++i) frames(1);
}

PieceTypes piecesOf(BoardRows rows) {
    PieceTypes types;
    for (auto& column : types) column.fill(rules::kNoPiece);
    // The first row is the top one, y = 8. At most kRows rows may be given; missing rows or tokens
    // leave their cells at kNoPiece, and tokens past the last column are not read.
    int y = rules::kRows - 1;
    for (const char* row : rows) {
        std::istringstream in(row);
        std::string token;
        for (int x = 0; x < rules::kColumns && in >> token; ++x) {
            if (token != ".") types[std::size_t(x)][std::size_t(y)] = std::stoi(token);
        }
        --y;
    }
    return types;
}

void PlayFixture::placeBoard(BoardRows rows) { placePieces(piecesOf(rows)); }

void PlayFixture::placePieces(const PieceTypes& types) {
    auto* spawner = world().firstOfType<JewelSpawn>();
    auto& grid = session().JewelSpawn.JewelList;
    for (auto& column : grid) {
        for (auto& piece : column) {
            if (piece) world().destroy(&piece->gameObject());
            piece = nullptr;
        }
    }
    session().board.pieces = {};
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const int type = types[std::size_t(x)][std::size_t(y)];
            if (type == rules::kNoPiece) continue;
            engine::GameObject* o = world().instantiate(spawner->jewel, spawner->parent.get(),
                                                        engine::Vec3{float(x), float(y), -1});
            auto* piece = o->get<Jewel>();
            piece->type = type;
            if (type == rules::kColourBomb || type == rules::kStar) piece->PowerUp = type;
            if (type >= 0 && type < static_cast<int>(spawner->JewelSprites.size())) {
                piece->render()->get<engine::SpriteRenderer>()->setSprite(
                    spawner->JewelSprites[std::size_t(type)]);
            }
            piece->enter(rules::pos(x, y));
        }
    }
}

std::string PlayFixture::boardText() {
    std::string out;
    for (int y = rules::kRows - 1; y >= 0; --y) {
        for (int x = 0; x < rules::kColumns; ++x) {
            const Jewel* p = at(x, y);
            if (x) out += ' ';
            out += p ? std::to_string(p->type) : ".";
        }
        out += '\n';
    }
    return out;
}

void PlayFixture::tap(int x, int y) {
    const Jewel* p = at(x, y);
    // A piece is pressed where it is drawn, even in mid-fall; an empty cell is pressed at the
    // place computed from its column and row.
    const engine::Vec3 w =
        p ? p->gameObject().worldPosition()
          : engine::Vec3{scenes::kCellSize * x - 2.87f, scenes::kBoardY + scenes::kCellSize * y, 0};
    h_->pressAt({w.x, w.y});
    frames(1);
    h_->input.release();
    frames(1);
}

void PlayFixture::bareAllBut(int lastX, int lastY) {
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (Cell* c = cellAt(x, y)) {
                c->Type = 0;
                c->isEmpty = true;
            }
        }
    }
    // The cell at lastX, lastY must exist on the map, while the loop above passes over places
    // without one.
    Cell* last = cellAt(lastX, lastY);
    last->Type = 1;
    last->isEmpty = false;
    // The session's count has to agree with the single layer left, so that clearing it brings the
    // count to zero.
    session().MapLoader.CellNotEmpty = 1;
}

}  // namespace testing_support
