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

// The four-iterator std::equal makes texts of different length unequal. The casts matter because
// std::tolower is undefined for negative char values.
bool sameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Copies the shipped default document into "DATA" unchanged; empty, or why it could not.
std::string DataDefaultLoader(engine::World& world) {
    // A missing default returns before anything is written, so FIRSTTIME keeps its value and the
    // next start can seed again.
    const auto text = world.loadText("WorldData");
    if (!text) return "the default progress 'WorldData' cannot be read";
    auto& preferences = world.preferences();
    preferences.setString(kData, *text);
    preferences.setString(kFirstTime, "False");
    preferences.save();  // a refusing store logs; the seeded text still serves this run
    return {};
}

// Keeps a stored text that could not be read whole under the next of a few set-aside keys, never over one
// of the newer copies; the key it is under.
std::string setAside(engine::Preferences& preferences, const std::string& text) {
    // The ".newest" entry holds the number of the last slot used, 0 when there is none, and the
    // slots are filled in a ring.
    const std::string newest = std::string(DataLoader::kSetAsideKey) + ".newest";
    const int last = static_cast<int>(preferences.getInt(newest, 0));
    // Without this check, one damaged text met at several starts would fill every slot and push
    // out the older, different copies.
    if (last >= 1 && last <= DataLoader::kKeptSetAside &&
        preferences.getString(DataLoader::setAsideKey(last)) == text) {
        return DataLoader::setAsideKey(last);  // the same damage seen again, at a later start
    }
    // After slot 1 comes 2, then 3, then 1 again; a stored number outside 1..3 also restarts at 1.
    const int next = last >= 1 && last < DataLoader::kKeptSetAside ? last + 1 : 1;
    preferences.setString(DataLoader::setAsideKey(next), text);
    preferences.setInt(newest, next);
    return DataLoader::setAsideKey(next);
}

// Keeps the log line short: five losses show as the first three followed by "; and 2 more".
// Missing levels are only counted.
std::string describeLosses(const progress::ProgressRead& read) {
    constexpr std::size_t kShown = 3;
    std::string text;
    for (std::size_t i = 0; i < read.losses.size() && i < kShown; ++i)
        text += (i ? "; " : "") + read.losses[i];
    if (read.losses.size() > kShown) text += "; and " + std::to_string(read.losses.size() - kShown) + " more";
    if (!read.missing.empty()) {
        text += (text.empty() ? "" : "; ") + std::to_string(read.missing.size()) + " level records are lost";
    }
    return text;
}

// Fills lost and absent levels from the default progress; a level before an open one was won, so it is open.
std::vector<Player> repaired(engine::World& world, const progress::ProgressRead& read) {
    // The caller must have checked that read.maps holds a value.
    std::vector<Player> records = *read.maps;
    const auto text = world.loadText("WorldData");
    const progress::ProgressRead shipped =
        text ? progress::readProgressDocument(*text) : progress::ProgressRead::unreadable("");
    // Takes a level number from 1 up. Without a usable default record it yields a closed one with
    // no name, stars or score, so a repair still gives a full list.
    auto fallback = [&shipped](int level) {
        const bool known = shipped.maps && level <= static_cast<int>(shipped.maps->size());
        return known ? (*shipped.maps)[std::size_t(level - 1)] : Player{level, "", false, 0, 0};
    };
    for (const int level : read.missing) records[std::size_t(level - 1)] = fallback(level);
    // Each pass adds one record at the end: with 200 stored, the loop supplies levels 201 to 297.
    for (int level = static_cast<int>(records.size()) + 1; level <= DataLoader::kLevels; ++level) {
        records.insert(records.begin() + (level - 1), fallback(level));
    }
    // Going from the last level down lets one open level open all those before it: if only level 5
    // is open, it opens 4, which then opens 3, and so on. Going upwards would open only level 4.
    for (int i = DataLoader::kLevels - 1; i > 0; --i) {
        if (records[std::size_t(i)].UnLocked) records[std::size_t(i - 1)].UnLocked = true;
    }
    return records;
}

// Loads "DATA", mends it if it is not whole, and copies it to DataPlayer. Readable records are
// repaired one by one, while a document without any is replaced by the default. Either way the
// store is read again afterwards, so the list in memory matches what the store now returns.
void SaveDataToList(engine::World& world) {
    auto& preferences = world.preferences();
    PlayerPrefsSerializer store(preferences);
    progress::ProgressRead read = store.LoadPref();
    // More records than kLevels still count as whole; the surplus is left out of DataPlayer by the
    // copy at the end.
    const bool whole =
        read.maps && !read.damaged() && static_cast<int>(read.maps->size()) >= DataLoader::kLevels;
    if (!whole) {
        std::string line = "stored progress 'DATA': ";
        std::string kept;
        // This must come before the repair or the seeding, since both overwrite "DATA".
        if (preferences.hasKey(kData)) {
            kept = std::string("; its text is kept under '") +
                   setAside(preferences, preferences.getString(kData)) + "'";
        }
        if (read.maps) {
            if (read.maps->size() < static_cast<std::size_t>(DataLoader::kLevels)) {
                read.losses.push_back("holds " + std::to_string(read.maps->size()) + " of " +
                                      std::to_string(DataLoader::kLevels) + " level records");
            }
            line += describeLosses(read) + kept;
            store.Maps = repaired(world, read);
            store.SavePref();
            read = store.LoadPref();
            line += "; every other value is kept, the lost ones from the default progress";
        } else {
            line += read.error + kept;
            if (const std::string why = DataDefaultLoader(world); !why.empty()) {
                line += "; " + why;
            } else if (read = store.LoadPref(); read.maps && !read.damaged()) {
                line += "; the default progress was restored";
            } else {
                line += "; the default progress is unusable too";
            }
        }
        engine::log::error(line);
        // The copy below needs kLevels records; returning here leaves DataPlayer empty, as
        // bootstrap() made it.
        if (!read.maps || static_cast<int>(read.maps->size()) < DataLoader::kLevels) return;
    }
    DataLoader::DataPlayer(world).assign(read.maps->begin(), read.maps->begin() + DataLoader::kLevels);
}

}  // namespace

// Both bounds are clamped to the list, so a short or empty one is counted as far as it goes: for
// world 1 and 150 records, indexes 99 to 149 are looked at.
int DataLoader::UnlockCount(const std::vector<Player>& l, int worldindex) {
    const auto first = std::min(l.size(), static_cast<std::size_t>(kLevelsPerWorld * worldindex));
    const auto last = std::min(l.size(), first + kLevelsPerWorld);
    return static_cast<int>(
        std::count_if(l.begin() + first, l.begin() + last, [](const Player& p) { return p.UnLocked; }));
}

std::vector<Player>& DataLoader::DataPlayer(engine::World& world) {
    return world.state<DataLoaderState>().DataPlayer;
}

// World 2 is judged by index 198, which is level 199. A list too short to hold that level means
// closed.
bool DataLoader::worldOpen(const std::vector<Player>& l, int worldindex) {
    const auto first = static_cast<std::size_t>(kLevelsPerWorld * worldindex);
    return first < l.size() && l[first].UnLocked;
}

std::string DataLoader::setAsideKey(int n) { return std::string(kSetAsideKey) + "." + std::to_string(n); }

void DataLoader::bootstrap(engine::World& world) {
    // The list outlives scene loads, so it is emptied first; otherwise a failed start would go on
    // showing the earlier records.
    DataPlayer(world) = {};
    auto& preferences = world.preferences();
    const std::string firstTime = preferences.getString(kFirstTime, "True");
    // This case must be tested first: a missing flag reads as "True" by default and would lead to
    // seeding over the stored progress.
    if (!preferences.hasKey(kFirstTime) && preferences.hasKey(kData)) {
        // Seeding would overwrite progress that is there: only the flag that says it was seeded is lost.
        engine::log::warning("'FIRSTTIME' is missing beside a stored 'DATA'; the stored progress is kept");
        preferences.setString(kFirstTime, "False");
        preferences.save();
    } else if (sameLetters(firstTime, "True")) {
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

// Works on a fresh read of the store rather than on DataPlayer, then makes the same changes in
// both.
std::optional<Player> DataLoader::recordWin(engine::World& world, const Player& won) {
    PlayerPrefsSerializer store(world.preferences());
    std::vector<Player>& list = DataPlayer(world);
    progress::ProgressRead read = store.LoadPref();
    if (!read.maps) {
        engine::log::error("the win of level ", won.Level, " is not stored: 'DATA' ", read.error);
        return std::nullopt;
    }
    store.Maps = std::move(*read.maps);
    const int level = won.Level;
    // Checked before any indexing; the stored list may be shorter or longer than kLevels, so the
    // smaller of the two is the limit.
    if (level < 1 || level > std::min(kLevels, static_cast<int>(store.Maps.size()))) {
        engine::log::error("the win of level ", level, " is not stored: there is no such level");
        return std::nullopt;
    }
    // Starting from the stored record keeps its number and name. Stars and score are compared
    // separately: 3 stars and 500 points stored, then a win with 2 stars and 800 points, leave 3
    // stars and 800.
    Player kept = store.Maps[level - 1];
    kept.UnLocked = true;
    kept.Stars = std::max(kept.Stars, won.Stars);
    kept.HightScore = std::max(kept.HightScore, won.HightScore);
    store.Maps[level - 1] = kept;
    // DataPlayer may be empty after a failed start, so each write to it has its own bounds check.
    if (level - 1 < static_cast<int>(list.size())) list[level - 1] = kept;
    const bool last = level == kLevels || level == static_cast<int>(store.Maps.size());
    if (!last) {
        // Level numbers start at 1 and indexes at 0, so index `level` is the next level: winning
        // level 5 updates index 4 and opens index 5.
        store.Maps[level].UnLocked = true;
        if (level < static_cast<int>(list.size())) list[level].UnLocked = true;
    }
    // One write for the won level and the one it opens, so no crash can keep the one without the other.
    store.SavePref();
    if (last) return std::nullopt;
    return store.Maps[level];
}

void DataLoader::setWorldUnlock() {
    const std::vector<Player>& records = DataPlayer(world());
    for (int w = 0; w < 3; ++w) {
        engine::GameObject* button = worlds[std::size_t(w)].get();
        // A button that is absent or lacks either child is skipped, and the other worlds are still
        // updated.
        if (!button || button->childCount() < 2) continue;
        const bool open = worldOpen(records, w);
        if (auto* area = button->get<engine::TouchArea>()) area->on = open;
        button->child(0)->setActive(!open);
        button->child(1)->setActive(open);
        // The count is written only for an open world, whose label has just been shown.
        if (auto* counter = button->child(1)->get<engine::TextLabel>(); counter && open)
            counter->setText(std::to_string(UnlockCount(records, w)) + "/99");
    }
}
