// The loading scene is the first; the others are reached through the home menu and the maps.
#include "scenes/flow.hpp"

#include "navigation/GlobalConsts.hpp"
#include "progress/ClassicRecord.hpp"
#include "progress/DataLoader.hpp"
#include "rules/level_map.hpp"
#include "scenes/home_scene.hpp"
#include "scenes/map_screens.hpp"
#include "scenes/play_scene.hpp"
#include "state/PlaySession.hpp"

namespace scenes {

void registerScenes(engine::World& world) {
    world.registerScene(kLoadingScene, buildLoadingScene);
    world.registerScene(GlobalConsts::SCENE_HOME, buildHomeScene);
    world.registerScene(GlobalConsts::SCENE_WORD_SELECT, buildWorldSelect);
    world.registerScene(GlobalConsts::SCENE_MAP_SELECT, buildMapSelect);
    world.registerScene(GlobalConsts::SCENE_PLAY, buildPlayScene);
}

void startLevel(engine::World& world, int n, bool now) {
    MapLoaderState& level = playSession(world).MapLoader;
    if (n == 0) {
        level.Mode = 0;
        level.score = 0;
        level.MapPlayer = progress::classicRecord(world.preferences(), 1);
    } else {
        DataLoader::Bootstrap(world);
        const std::vector<Player>& records = DataLoader::DataPlayer(world);
        level.Mode = 1;
        const bool stored = n <= static_cast<int>(records.size()) && records[std::size_t(n - 1)].Level == n;
        level.MapPlayer =
            stored ? records[std::size_t(n - 1)] : Player{n, board::levelMapName(n), true, 0, 0};
    }
    level.ReturnScene.clear();
    if (now) {
        world.loadSceneNow(GlobalConsts::SCENE_PLAY);
    } else {
        world.loadScene(GlobalConsts::SCENE_PLAY);
    }
}

}  // namespace scenes
