// Keeps the player's preferences in one SQLite file that outlives crashes and recovers from damage.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/platform.hpp"

// Reads are answered from memory and writes go to a thread of the store's own, so a save never waits on
// the disk. Everything but the writer runs on one thread, the frame thread, which is also where the store
// logs once it is open (it may be opened on another, which then hands it over). A build without threads
// writes at the frame's poll, to the browser's files in memory.
class SqlitePreferenceStorage : public platform::PreferenceStorage {
public:
    // Never throws. Only a file SQLite calls damaged is set aside for a fresh one (the newest few set-aside
    // copies are kept); a file that is busy, locked, read-only, on a full disk or failing to read is left
    // where it is, read as far as it can be, and the preferences live in memory for this run.
    SqlitePreferenceStorage(std::filesystem::path file, platform::LogSink& log);
    // Writes whatever is still queued first, and tries a failed write once more, so a clean exit loses
    // nothing the disk will take.
    ~SqlitePreferenceStorage() override;
    SqlitePreferenceStorage(const SqlitePreferenceStorage&) = delete;
    SqlitePreferenceStorage& operator=(const SqlitePreferenceStorage&) = delete;

    std::map<std::string, platform::PrefValue> loadAll() override;
    bool save(const std::map<std::string, platform::PrefValue>& entries) override;
    platform::SaveProblem saveProblem() override;

    // Waits until every save so far has been written or has failed, then reports as poll() does. For the
    // moments that may be the process's last, such as the app going to the background. True only when every
    // save so far is committed to the disk: a failed write, kept to be tried again, is not.
    bool flush();
    // Logs each write that failed since the last call; the frame loop calls it every frame.
    void poll();

    // Why a file could not be opened for writing: SQLite's extended result code and message.
    struct Failure;

private:
    struct Store;
    struct Writer;

    std::optional<Failure> open();
    void keepInMemory(const Failure& failure, bool existed);
    void writeQueued();
    // Writes what is queued, with the writer's mutex held by lock and let go meanwhile.
    void writeBatch(std::unique_lock<std::mutex>& lock);

    std::filesystem::path file_;
    platform::LogSink& log_;
    std::unique_ptr<Store> store_;                                    // the writer's alone once it runs
    std::map<std::string, platform::PrefValue> values_;               // as last read or saved
    std::unique_ptr<Writer> writer_;                                  // null when only memory is left
    platform::SaveProblem memoryOnly_ = platform::SaveProblem::None;  // why, when only memory is left
    bool toldMemoryOnly_ = false;
};
