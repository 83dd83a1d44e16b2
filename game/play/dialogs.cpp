// The level map opens on the world of the level just played, at the page that world remembers.
#include "play/dialogs.hpp"

#include "app/MyAds.hpp"
#include "navigation/GlobalConsts.hpp"
#include "navigation/MainMenu.hpp"
#include "rules/levels.hpp"
#include "state/PlaySession.hpp"
#include "state/ProcessWide.hpp"

namespace dialogs {

bool homeMenuShown(engine::World& world) { return processWide(world).MainMenu.IsMainMenu; }

void showHomeMenu(engine::World& world) {
    // The clock goes back to normal speed first, so time runs again even when there is no menu
    // instance to show.
    world.setTimeScale(1);
    if (MainMenu* menu = processWide(world).MainMenu.Instance.get()) menu->ShowMainMenu();
}

void leaveToMenu(engine::World& world) {
    world.setTimeScale(1);
    const PlaySession& s = playSession(world);
    if (!s.mapMode()) {
        showHomeMenu(world);
        return;
    }
    // A map game without a stored player counts as level 1, and the map opens on that level's
    // world.
    const int level = s.MapLoader.MapPlayer ? s.MapLoader.MapPlayer->Level : 1;
    processWide(world).WorldData.world = rules::worldOf(level);
    world.loadScene(GlobalConsts::SCENE_MAP_SELECT);
}

void afterAdvert(engine::World& world, std::function<void()> action) {
    // Without an ads layer the action runs inside this call. Otherwise it is handed over and may
    // run later, so it must not count on its caller still existing.
    if (auto* ads = Tovrin::Main::App::MyAds::Instance(world)) {
        ads->ShowInterstitial(std::move(action));
    } else {
        action();
    }
}

}  // namespace dialogs
