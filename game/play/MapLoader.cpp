// The play scene's start-up: slide the board in at 1.5 s, fill it and start the drop timer at 3.3 s.
#include "play/MapLoader.hpp"

#include "board/CellScript.hpp"
#include "board/JewelSpawn.hpp"
#include "board/Process.hpp"
#include "engine/log.hpp"
#include "rules/levels.hpp"

void MapLoader::firstFrame() {
    scoreShown_.jumpTo(playSession(world()).MapLoader.score);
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
    co_await engine::seconds(1.5);
    if (board) board->GribMoving();
    co_await engine::seconds(1.8);
    playSession(world()).phase.fill();
    if (spawner) spawner->Respawning();
    if (auto* process = gameObject().get<Process>()) process->setEnabled(true);
}

engine::Sequence MapLoader::leaveOnError(std::string message) {
    if (errorLabel) {
        errorLabel->setText(message);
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
    const int count = static_cast<int>(BackGroundSprite.size());
    int n = 1;
    if (level.Mode != 1) {
        // A picture only: drawn apart from the play stream, so it never changes the board a seed deals.
        n = world().decorationRandom().range(1, 4);
    } else if (const std::string name = level.MapPlayer ? level.MapPlayer->Name : ""; !name.empty()) {
        n = name[0] - '0';
    }
    // A record named without its world digit still plays, on the first world's background.
    if (n < 1 || n > count) {
        engine::log::error("level record '", level.MapPlayer ? level.MapPlayer->Name : "",
                           "' names no world background; showing the first");
        n = 1;
    }
    if (BackGround && count > 0) BackGround->setSprite(BackGroundSprite[static_cast<std::size_t>(n - 1)]);
}

void MapLoader::setLvlabel() {
    const auto& record = playSession(world()).MapLoader.MapPlayer;
    if (!record || TextMenu.size() < 3) return;
    const int level = record->Level;
    const int k = rules::levelInWorld(level);
    if (TextMenu[1]) TextMenu[1]->setText(std::to_string(record->HightScore));
    if (TextMenu[2]) TextMenu[2]->setText(std::to_string(k));
    // Two digit pictures show 0 to 99; a number past them (a classic run far along) shows as text alone.
    if (lv.size() < 2 || numbersprite.size() < 10 || k < 0 || k > 99) return;
    constexpr double kBannerSeconds = 2.0;
    if (engine::GameObject* banner = world().instantiate(lv[0])) world().destroyAfter(banner, kBannerSeconds);
    engine::GameObject* number = world().instantiate(lv[1]);
    if (!number) return;
    for (int i = 0; i < 2 && i < number->childCount(); ++i) {
        if (auto* digit = number->child(i)->get<engine::SpriteRenderer>()) {
            digit->setSprite(numbersprite[static_cast<std::size_t>(i == 0 ? k / 10 : k % 10)]);
        }
    }
    world().destroyAfter(number, kBannerSeconds);
}

void MapLoader::Scoreupdate() {
    scoreShown_.rollTo(playSession(world()).MapLoader.score, world().time().time);
}

void MapLoader::frame() {
    if (TextMenu.empty() || !TextMenu[0]) return;
    TextMenu[0]->setText(std::to_string(scoreShown_.shownAt(world().time().time)));
}
