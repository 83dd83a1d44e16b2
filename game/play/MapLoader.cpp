// The play scene's start-up: slide the board in at 1.5 s, fill it and start the drop timer at 3.3 s.
#include "play/MapLoader.hpp"

#include "board/CellScript.hpp"
#include "board/JewelSpawn.hpp"
#include "board/Process.hpp"
#include "engine/log.hpp"
#include "play/Menu.hpp"
#include "play/Touch.hpp"
#include "presentation/Effect.hpp"

std::uint8_t MapLoader::Mode = 1;
std::optional<Player> MapLoader::MapPlayer;
float MapLoader::time = MapLoader::TIMEPLAYER;
std::int64_t MapLoader::score = 0;
int MapLoader::CellNotEmpty = 0;
bool MapLoader::Starwin = false;
engine::Ref<Jewel> MapLoader::starwin;
std::string MapLoader::ReturnScene;

void MapLoader::created() { time = TIMEPLAYER; }

void MapLoader::firstFrame() {
    const auto* board = world().firstOfType<CellScript>();
    if (board && board->loadError) {
        start("level load error", leaveOnError(*board->loadError));
        return;
    }
    start("start-up", startUp());
}

engine::Sequence MapLoader::startUp() {
    world().setTimeScale(1);
    Touch::supportTime = 7.5f;
    if (Mode == 1) {
        starwin = nullptr;
        score = 0;
        Starwin = false;
    }
    Menu::IsWin = false;
    Touch::isPause = false;
    Menu::IsLose = false;
    Effect::SetCount = 0;
    Effect::bonusLighting = 0;
    setbackground();
    setLvlabel();
    Scoreupdate();
    co_await engine::seconds(1.5);
    CellScript::movedone = false;
    co_await engine::seconds(1.8);
    JewelSpawn::isRespawn = true;
    if (auto* process = gameObject().get<Process>()) process->setEnabled(true);
}

engine::Sequence MapLoader::leaveOnError(std::string message) {
    if (errorLabel) {
        errorLabel->text = message;
        errorLabel->gameObject().setActive(true);
    }
    // Nothing of the level can be played, so nothing of it should look playable.
    if (auto* hud = world().find("top")) hud->setActive(false);
    co_await engine::seconds(3.0);
    if (ReturnScene.empty()) {
        world().device().quit();
    } else {
        world().loadScene(ReturnScene);
    }
}

void MapLoader::setbackground() {
    int n = 1;
    if (Mode == 1 && MapPlayer && !MapPlayer->Name.empty()) {
        n = MapPlayer->Name[0] - '0';
    } else if (Mode != 1) {
        n = world().random().range(1, 4);
    }
    if (!BackGround || n < 1 || n > static_cast<int>(BackGroundSprite.size())) return;
    BackGround->sprite = BackGroundSprite[static_cast<std::size_t>(n - 1)];
}

void MapLoader::setLvlabel() {
    if (!MapPlayer || TextMenu.size() < 3) return;
    const int level = MapPlayer->Level;
    const int k = level <= 99 ? level : level <= 198 ? level - 99 : level - 198;
    if (TextMenu[1]) TextMenu[1]->text = std::to_string(MapPlayer->HightScore);
    if (TextMenu[2]) TextMenu[2]->text = std::to_string(k);
}

void MapLoader::Scoreupdate() {
    if (!TextMenu.empty() && TextMenu[0]) TextMenu[0]->text = std::to_string(score);
}
