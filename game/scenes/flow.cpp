// The loading scene is the first; the others are reached through the home menu and the maps.
#include "scenes/flow.hpp"

#include "navigation/GlobalConsts.hpp"
#include "navigation/LevelChoice.hpp"
#include "progress/DataLoader.hpp"
#include "rules/level_map.hpp"
#include "scenes/home_scene.hpp"
#include "scenes/map_screens.hpp"
#include "scenes/play_scene.hpp"

namespace scenes {

// Hands the world one builder function per scene name, so a scene can later be loaded by name
// alone.
void registerScenes(engine::World& world) {
    world.registerScene(kLoadingScene, buildLoadingScene);
    world.registerScene(GlobalConsts::SCENE_HOME, buildHomeScene);
    world.registerScene(GlobalConsts::SCENE_WORD_SELECT, buildWorldSelect);
    world.registerScene(GlobalConsts::SCENE_MAP_SELECT, buildMapSelect);
    world.registerScene(GlobalConsts::SCENE_PLAY, buildPlayScene);
}

// Zero goes straight to the classic board without touching the stored progress; other numbers are
// first turned into a player record.
void startLevel(engine::World& world, int n, bool now) {
    if (n == 0) {
        playLevel(world, LevelChoice::classic(1, 0, ""), now);
        return;
    }
    // Comes before the records are read below.
    DataLoader::bootstrap(world);
    const std::vector<Player>& records = DataLoader::DataPlayer(world);
    // Level n is expected at index n - 1: with three records, level 5 fails the size test before
    // the list is indexed.
    const bool stored = n <= static_cast<int>(records.size()) && records[std::size_t(n - 1)].Level == n;
    // A level with no matching record gets a fresh one, built from its number and map name.
    const Player record = stored ? records[std::size_t(n - 1)] : Player{n, rules::levelMapName(n), true, 0, 0};
    playLevel(world, LevelChoice::map(record, ""), now);
}

}  // namespace scenes
