// A game world over a real SQLite preference file and a resource folder, both in a scratch folder.
#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/file_resource_loader.hpp"
#include "common/sqlite_preference_storage.hpp"
#include "engine/world.hpp"
#include "progress/Player.hpp"
#include "test_support.hpp"

// Gives the progress tests a world that can be restarted over the same saved data, with the
// records and the log to check it against. A test can put its default text in the resource folder,
// then calls start, which builds storage and loader over one scratch folder and hands them to a
// new World. Later starts reopen the same preferences.db, while the log keeps collecting across
// them. The accessors dereference the world, so start must come first.
inline void PrintTo(const Player& p, std::ostream* os) {
    *os << "{" << p.Level << ", \"" << p.Name << "\", " << (p.UnLocked ? "open" : "closed") << ", " << p.Stars
        << ", " << p.HightScore << "}";
}

struct RecordingLog : platform::LogSink {
    void write(platform::LogLevel level, const std::string& line) override {
        lines.emplace_back(level, line);
    }
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
};

// 297 records named as the shipped maps, with the given levels open.
inline std::vector<Player> levelRecords(std::initializer_list<int> open = {1}) {
    std::vector<Player> records;
    for (int level = 1; level <= 297; ++level) {
        // Both numbers count from one: level 100 gives world 2 and within 1, so its record is
        // named "2-01".
        const int world = (level - 1) / 99 + 1, within = (level - 1) % 99 + 1;
        records.push_back({level,
                           std::to_string(world) + "-" + (within < 10 ? "0" : "") + std::to_string(within),
                           false, 0, 0});
    }
    // Levels are one-based and the index is unchecked, so pass only 1 to 297.
    for (int level : open) records[level - 1].UnLocked = true;
    return records;
}

class ProgressWorld {
public:
    // An ofstream creates no folders, so this must exist before shipDefault writes.
    ProgressWorld() { std::filesystem::create_directories(resources()); }

    std::filesystem::path resources() const { return temp_.path() / "Resources"; }
    void shipDefault(const std::string& text) const { std::ofstream(resources() / "WorldData.txt") << text; }

    // A new process: the preference file is opened again and the world starts empty.
    engine::World& start() {
        // The world was given raw pointers to the storage and loader, so it goes first; the
        // storage then closes before the same file is opened again.
        world_.reset();
        storage_.reset();
        storage_ = std::make_unique<SqlitePreferenceStorage>(temp_.path() / "preferences.db", log);
        loader_ = std::make_unique<FileResourceLoader>(resources());
        platform::Services services;
        services.preferences = storage_.get();
        services.resources = loader_.get();
        services.log = &log;
        world_ = std::make_unique<engine::World>(services);
        return *world_;
    }
    engine::Preferences& preferences() { return world_->preferences(); }
    engine::World& world() { return *world_; }

    RecordingLog log;

private:
    TempFolder temp_;
    std::unique_ptr<SqlitePreferenceStorage> storage_;
    std::unique_ptr<FileResourceLoader> loader_;
    std::unique_ptr<engine::World> world_;
};
