// The play scene's start-up: slide the board in at 1.5 s, fill it and start the drop timer at 3.3 s.
#include "play/MapLoader.hpp"

#include "board/CellScript.hpp"
#include "board/Process.hpp"

void MapLoader::firstFrame() {
    if (board && board->loadError) {
        start("level load error", leaveOnError(*board->loadError));
        return;
    }
    start("start-up", startUp());
}

engine::Sequence MapLoader::startUp() {
    world().setTimeScale(1);
    setbackground();
    setLvlabel();
    Scoreupdate();
    co_await engine::seconds(1.5);
    playSession(world()).CellScript.movedone = false;
    co_await engine::seconds(1.8);
    playSession(world()).JewelSpawn.isRespawn = true;
    if (auto* process = gameObject().get<Process>()) process->setEnabled(true);
}

engine::Sequence MapLoader::leaveOnError(std::string message) {
    if (errorLabel) {
        errorLabel->text = message;
        errorLabel->gameObject().setActive(true);
    }
    // Nothing of the level can be played, so nothing of it should look playable.
    if (hud) hud->setActive(false);
    co_await engine::seconds(3.0);
    const std::string& back = playSession(world()).MapLoader.ReturnScene;
    if (back.empty()) {
        world().device().quit();
    } else {
        world().loadScene(back);
    }
}

void MapLoader::setbackground() {
    const MapLoaderState& level = playSession(world()).MapLoader;
    int n = 1;
    if (level.Mode == 1 && level.MapPlayer && !level.MapPlayer->Name.empty()) {
        n = level.MapPlayer->Name[0] - '0';
    } else if (level.Mode != 1) {
        n = world().random().range(1, 4);
    }
    if (!BackGround || n < 1 || n > static_cast<int>(BackGroundSprite.size())) return;
    BackGround->sprite = BackGroundSprite[static_cast<std::size_t>(n - 1)];
}

void MapLoader::setLvlabel() {
    const auto& record = playSession(world()).MapLoader.MapPlayer;
    if (!record || TextMenu.size() < 3) return;
    const int level = record->Level;
    const int k = level <= 99 ? level : level <= 198 ? level - 99 : level - 198;
    if (TextMenu[1]) TextMenu[1]->text = std::to_string(record->HightScore);
    if (TextMenu[2]) TextMenu[2]->text = std::to_string(k);
}

void MapLoader::Scoreupdate() {
    if (!TextMenu.empty() && TextMenu[0])
        TextMenu[0]->text = std::to_string(playSession(world()).MapLoader.score);
}
