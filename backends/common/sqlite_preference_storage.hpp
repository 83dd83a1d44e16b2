// Keeps the player's preferences in one SQLite file that outlives crashes and recovers from damage.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/platform.hpp"

class SqlitePreferenceStorage : public platform::PreferenceStorage {
public:
    // Never throws: a damaged file is set aside for a fresh one, and with no usable file at all the
    // preferences live in memory for this run.
    SqlitePreferenceStorage(std::filesystem::path file, platform::LogSink& log);
    ~SqlitePreferenceStorage() override;
    SqlitePreferenceStorage(const SqlitePreferenceStorage&) = delete;
    SqlitePreferenceStorage& operator=(const SqlitePreferenceStorage&) = delete;

    std::map<std::string, platform::PrefValue> loadAll() override;
    bool save(const std::map<std::string, platform::PrefValue>& entries) override;

private:
    struct Store;

    bool open(std::string& why);

    std::filesystem::path file_;
    platform::LogSink& log_;
    std::unique_ptr<Store> store_;                       // null when only memory is left
    std::map<std::string, platform::PrefValue> values_;  // as last read or written
};
