// Builds the real play scene on the headless back end; boards are placed through the real spawner's grid.
#include "play_fixture.hpp"

#include <sstream>

#include "board/Editor.hpp"
#include "board/Process.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "play/Supporter.hpp"
#include "play/Touch.hpp"
#include "presentation/Effect.hpp"
#include "presentation/EffectTimer.hpp"
#include "presentation/Music.hpp"
#include "presentation/Sound.hpp"
#include "scenes/play_scene.hpp"

namespace testing_support {

void resetClassWideState() {
    CellScript::map = {};
    CellScript::Cells = {};
    CellScript::movedone = true;
    JewelSpawn::JewelList = {};
    JewelSpawn::posX = {};
    JewelSpawn::spawnStart = true;
    JewelSpawn::isRespawn = false;
    Process::DropTimer = 0;
    Process::showstar = false;
    Editor::down = false;
    MapLoader::Mode = 1;
    MapLoader::MapPlayer.reset();
    MapLoader::time = MapLoader::TIMEPLAYER;
    MapLoader::score = 0;
    MapLoader::CellNotEmpty = 0;
    MapLoader::Starwin = false;
    MapLoader::starwin = nullptr;
    MapLoader::ReturnScene.clear();
    Menu::isRun = false;
    Menu::IsWin = false;
    Menu::IsLose = false;
    Menu::scorebar = 0;
    Touch::supportTime = 3.0f;
    Touch::supportTimeRp = 1.5f;
    Touch::isPause = false;
    Effect::bonusLighting = 0;
    Effect::SetCount = 0;
    EffectTimer::Combo = 0;
    EffectTimer::isResetCombo = true;
    Sound::sound = nullptr;
    Sound::isSound = false;
    MusicPlayer::Instance = nullptr;
    MusicPlayer::isMusic = false;
}

PlayFixture::PlayFixture(const std::string& mapName, int mode, std::uint64_t seed) {
    resetClassWideState();
    headless::Options options;
    options.seed = seed;
    h_ = std::make_unique<headless::Headless>(options);
    MapLoader::Mode = static_cast<std::uint8_t>(mode);
    MapLoader::MapPlayer = Player{1, mapName, true, 0, 0};
    world().registerScene(scenes::kPlayScene, scenes::buildPlayScene);
    world().loadSceneNow(scenes::kPlayScene);
}

PlayFixture::~PlayFixture() {
    h_.reset();
    resetClassWideState();
}

bool PlayFixture::quiet() const {
    int resting = 0;
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            const Jewel* p = at(x, y);
            if (!p) continue;
            if (p->isMove || p->baseY != -1) return false;
            ++resting;
        }
    }
    // A landed piece checks for runs a frame later, and pieces showing their clear are out of the grid.
    for (const auto& label : h_->world().scheduler().running()) {
        if (label == "match check" || label == "clear") return false;
    }
    return Process::DropTimer <= 0 && h_->world().countOfType<Jewel>() == resting;
}

std::array<board::GridPos, 2> PlayFixture::hintPair() const {
    Supporter finder;
    finder.SetVirtualJewel();
    return finder.search();
}

void PlayFixture::startAndSettle() {
    seconds(3.4);
    for (int i = 0; i < 60 * 30 && !quiet(); ++i) frames(1);
    frames(2);
    for (int i = 0; i < 60 * 30 && !quiet(); ++i) frames(1);
}

void PlayFixture::placeBoard(BoardRows rows) {
    auto* spawner = world().firstOfType<JewelSpawn>();
    for (auto& column : JewelSpawn::JewelList) {
        for (auto& piece : column) {
            if (piece) world().destroy(&piece->gameObject());
            piece = nullptr;
        }
    }
    int y = board::kRows - 1;
    for (const char* row : rows) {
        std::istringstream in(row);
        std::string token;
        for (int x = 0; x < board::kColumns && in >> token; ++x) {
            if (token == ".") continue;
            const int type = std::stoi(token);
            engine::GameObject* o = world().instantiate(spawner->jewel, spawner->parent.get(),
                                                        engine::Vec3{float(x), float(y), -1});
            auto* piece = o->get<Jewel>();
            piece->type = type;
            piece->PosMap = {float(x), float(y)};
            if (type == 9) piece->PowerUp = 9;
            if (type >= 0 && type < static_cast<int>(spawner->JewelSprites.size())) {
                piece->render()->get<engine::SpriteRenderer>()->sprite =
                    spawner->JewelSprites[std::size_t(type)];
            }
            JewelSpawn::JewelList[std::size_t(x)][std::size_t(y)] = piece;
        }
        --y;
    }
}

std::string PlayFixture::boardText() const {
    std::string out;
    for (int y = board::kRows - 1; y >= 0; --y) {
        for (int x = 0; x < board::kColumns; ++x) {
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
    const engine::Vec3 w =
        p ? p->gameObject().worldPosition()
          : engine::Vec3{scenes::kCellSize * x - 2.87f, scenes::kBoardY + scenes::kCellSize * y, 0};
    h_->pressAt({w.x, w.y});
    frames(1);
    h_->input.release();
    frames(1);
}

}  // namespace testing_support
