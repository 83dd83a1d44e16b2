// Without the world's records (the stored progress could not be read) the map shows no buttons.
#include "navigation/WorldData.hpp"

#include "engine/log.hpp"
#include "navigation/level.hpp"
#include "progress/DataLoader.hpp"
#include "rules/levels.hpp"
#include "state/ProcessWide.hpp"

namespace {

constexpr int kPerWorld = rules::kLevelsPerWorld;

}  // namespace

// The records must be loaded first, because InsLevel indexes Maps by level; short of a full world
// of them, no button is made.
void WorldData::created() {
    WorldMapdataloader();
    if (static_cast<int>(processWide(world()).WorldData.Maps.size()) < kPerWorld) {
        engine::log::error("the level map of world ", processWide(world()).WorldData.world + 1,
                           " has no level records to show");
        return;
    }
    // One counter runs on through all five groups, so it is zeroed once, before the first.
    dem = 0;
    for (int i = 0; i < 5; ++i) LoadLevelToGroup(i);
}

void WorldData::WorldMapdataloader() {
    WorldDataState& state = processWide(world()).WorldData;
    const std::vector<Player>& all = DataLoader::DataPlayer(world());
    const std::size_t first = static_cast<std::size_t>(kPerWorld * state.world);
    state.Maps.clear();
    // All or nothing: with 99 levels a world, world index 1 starts at record 99 and needs 198
    // records; with fewer, Maps stays empty.
    if (first + kPerWorld <= all.size())
        state.Maps.assign(all.begin() + first, all.begin() + first + kPerWorld);
}

void WorldData::LoadLevelToGroup(int i) {
    for (int r = 0; r < 5; ++r) {
        // Level index 26 falls in group 1, second row, third column: x 1, y -1.15. The bound on
        // dem ends the last group early when a world does not fill all 100 places.
        for (int c = -1; c <= 2 && dem < kPerWorld; ++c) {
            InsLevel(dem, i, static_cast<float>(c), -1.15f * static_cast<float>(r));
            ++dem;
        }
    }
}

void WorldData::InsLevel(int lv, int groupindex, float x, float y) {
    engine::GameObject* parent = groupparent[static_cast<std::size_t>(groupindex)].get();
    engine::GameObject* copy = world().instantiate(levelTemplate, parent, engine::Vec3{x, y, 0});
    if (!copy) return;
    const std::vector<Player>& maps = processWide(world()).WorldData.Maps;
    if (auto* button = copy->get<level>()) {
        button->map = maps[std::size_t(lv)];
        // The open level with a closed one, or none, after it: where the player has got to.
        const std::size_t next = std::size_t(lv) + 1;
        // The size test comes first, so the last level never reads past the end of Maps.
        button->current = button->map.UnLocked && (next == maps.size() || !maps[next].UnLocked);
    }
}
