// Seeds, repairs and reads the stored progress, and records wins into it.
#include "progress/DataLoader.hpp"

#include <algorithm>
#include <cctype>

#include "engine/components.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "progress/PlayerPrefsSerializer.hpp"

namespace {

constexpr const char* kData = "DATA";
constexpr const char* kFirstTime = "FIRSTTIME";

bool sameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Copies the shipped default document into "DATA" unchanged; empty, or why it could not.
std::string DataDefaultLoader(engine::World& world) {
    const auto text = world.loadText("WorldData");
    if (!text) return "the default progress 'WorldData' cannot be read";
    auto& preferences = world.preferences();
    preferences.setString(kData, *text);
    preferences.setString(kFirstTime, "False");
    preferences.save();  // a refusing store logs; the seeded text still serves this run
    return {};
}

// The stored records when there is one for every level.
progress::ProgressRead readUsable(const PlayerPrefsSerializer& store) {
    progress::ProgressRead read = store.LoadPref();
    if (read.maps && static_cast<int>(read.maps->size()) < DataLoader::kLevels) {
        read = {std::nullopt, "holds " + std::to_string(read.maps->size()) + " of " +
                                  std::to_string(DataLoader::kLevels) + " level records"};
    }
    return read;
}

void SaveDataToList(engine::World& world) {
    auto& preferences = world.preferences();
    PlayerPrefsSerializer store(preferences);
    progress::ProgressRead read = readUsable(store);
    if (!read.maps) {
        std::string line = "stored progress 'DATA': " + read.error;
        if (preferences.hasKey(kData)) {
            preferences.setString(DataLoader::kSetAsideKey, preferences.getString(kData));
            line += std::string("; its text is kept under '") + DataLoader::kSetAsideKey + "'";
        }
        if (const std::string why = DataDefaultLoader(world); !why.empty()) {
            line += "; " + why;
        } else if (read = readUsable(store); read.maps) {
            line += "; the default progress was restored";
        } else {
            line += "; the default progress is unusable too: " + read.error;
        }
        engine::log::error(line);
        if (!read.maps) return;
    }
    DataLoader::DataPlayer(world).assign(read.maps->begin(), read.maps->begin() + DataLoader::kLevels);
}

}  // namespace

int DataLoader::UnlockCount(const std::vector<Player>& l, int worldindex) {
    const auto first = std::min(l.size(), static_cast<std::size_t>(kLevelsPerWorld * worldindex));
    const auto last = std::min(l.size(), first + kLevelsPerWorld);
    return static_cast<int>(
        std::count_if(l.begin() + first, l.begin() + last, [](const Player& p) { return p.UnLocked; }));
}

std::vector<Player>& DataLoader::DataPlayer(engine::World& world) {
    return world.state<DataLoaderState>().DataPlayer;
}

bool DataLoader::WorldOpen(const std::vector<Player>& l, int worldindex) {
    const auto first = static_cast<std::size_t>(kLevelsPerWorld * worldindex);
    return first < l.size() && l[first].UnLocked;
}

void DataLoader::Bootstrap(engine::World& world) {
    DataPlayer(world) = {};
    const std::string firstTime = world.preferences().getString(kFirstTime, "True");
    if (sameLetters(firstTime, "True")) {
        if (const std::string why = DataDefaultLoader(world); !why.empty()) {
            engine::log::error(why, "; seeding is tried again at the next start");
            return;
        }
    } else if (!sameLetters(firstTime, "False")) {
        engine::log::error("'FIRSTTIME' holds '", firstTime,
                           "', neither True nor False; the stored progress is kept");
    }
    SaveDataToList(world);
}

std::optional<Player> DataLoader::RecordWin(engine::World& world, const Player& won) {
    PlayerPrefsSerializer store(world.preferences());
    std::vector<Player>& list = DataPlayer(world);
    progress::ProgressRead read = store.LoadPref();
    if (!read.maps) {
        engine::log::error("the win of level ", won.Level, " is not stored: 'DATA' ", read.error);
        return std::nullopt;
    }
    store.Maps = std::move(*read.maps);
    const int level = won.Level;
    if (level < 1 || level > std::min(kLevels, static_cast<int>(store.Maps.size()))) {
        engine::log::error("the win of level ", level, " is not stored: there is no such level");
        return std::nullopt;
    }
    Player kept = store.Maps[level - 1];
    kept.UnLocked = true;
    kept.Stars = std::max(kept.Stars, won.Stars);
    kept.HightScore = std::max(kept.HightScore, won.HightScore);
    store.Update(level, kept);
    if (level - 1 < static_cast<int>(list.size())) list[level - 1] = kept;
    if (level == kLevels || level == static_cast<int>(store.Maps.size())) return std::nullopt;
    Player next = store.Maps[level];
    next.UnLocked = true;
    store.Update(level + 1, next);
    if (level < static_cast<int>(list.size())) list[level].UnLocked = true;
    return next;
}

void DataLoader::setWorldUnlock() {
    const std::vector<Player>& records = DataPlayer(world());
    for (int w = 0; w < 3; ++w) {
        engine::GameObject* button = worlds[std::size_t(w)].get();
        if (!button || button->childCount() < 2) continue;
        const bool open = WorldOpen(records, w);
        if (auto* area = button->get<engine::TouchArea>()) area->on = open;
        button->child(0)->setActive(!open);
        button->child(1)->setActive(open);
        if (auto* counter = button->child(1)->get<engine::TextLabel>(); counter && open)
            counter->setText(std::to_string(UnlockCount(records, w)) + "/99");
    }
}
