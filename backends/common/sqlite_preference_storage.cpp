// Preference storage on SQLite: WAL with full sync, so a save the writer has committed survives a crash or
// power cut.
#include "common/sqlite_preference_storage.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using platform::LogLevel;
using platform::PrefValue;

namespace {

constexpr int kKindInteger = 0;
constexpr int kKindText = 1;
constexpr int kBusyTimeoutMs = 2000;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Why the file cannot be trusted, or nothing when it can.
std::optional<std::string> damage(sqlite3* db) {
    Statement check = prepare(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
    std::string verdict = columnText(check.get(), 0);
    if (verdict == "ok") return std::nullopt;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // it goes into a single log line
    return verdict;
}

bool readAll(sqlite3_stmt* select, std::map<std::string, PrefValue>& values) {
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = columnText(select, 0);
        // Rows of a kind this build does not know are left for the build that wrote them.
        switch (sqlite3_column_int(select, 1)) {
            case kKindInteger: values[key] = sqlite3_column_int64(select, 2); break;
            case kKindText: values[key] = columnText(select, 3); break;
        }
    }
    sqlite3_reset(select);
    return step == SQLITE_DONE;
}

bool insert(sqlite3_stmt* statement, const std::string& key, const PrefValue& value) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int(statement, 2, kKindInteger);
        sqlite3_bind_int64(statement, 3, *number);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(statement, 2, kKindText);
        sqlite3_bind_text(statement, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

void merge(std::map<std::string, PrefValue>& into, const std::map<std::string, PrefValue>& entries) {
    for (const auto& [key, value] : entries) into.insert_or_assign(key, value);
}

// Puts older entries beneath newer ones: a key the newer map holds keeps its value there.
void mergeBeneath(std::map<std::string, PrefValue>& newer, std::map<std::string, PrefValue>& older) {
    newer.merge(older);
    older.clear();
}

// Writes the entries in one transaction; the reason when it failed, leaving the file as it was.
std::optional<std::string> commit(sqlite3* db, sqlite3_stmt* insertRow,
                                  const std::map<std::string, PrefValue>& entries) {
    bool written = exec(db, "BEGIN IMMEDIATE");
    for (auto entry = entries.begin(); written && entry != entries.end(); ++entry) {
        written = insert(insertRow, entry->first, entry->second);
    }
    if (written && exec(db, "COMMIT")) return std::nullopt;
    std::string why = sqlite3_errmsg(db);
    sqlite3_reset(insertRow);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return why;
}

// Renames a damaged file and its companions to a dated name beside it, so nothing the player had is lost.
std::optional<fs::path> moveAside(const fs::path& file, std::string& why) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string dated = file.string() + ".corrupt-" + stamp;
    fs::path aside = dated;
    std::error_code error;
    for (int n = 1; fs::exists(aside, error); ++n) aside = dated + "-" + std::to_string(n);
    fs::rename(file, aside, error);
    if (error) {
        why = error.message();
        return std::nullopt;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = file.string() + companion;
        if (!fs::exists(from, error)) continue;
        fs::rename(from, aside.string() + companion, error);
        // A stale log left beside the fresh file would be replayed into it.
        if (error) fs::remove(from, error);
    }
    return aside;
}

}  // namespace

struct SqlitePreferenceStorage::Store {
    std::unique_ptr<sqlite3, CloseDb> db;  // first, so it is closed after the statements are finalized
    Statement insert;
};

// What the frame thread and the writer share, under the mutex.
struct SqlitePreferenceStorage::Writer {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, PrefValue> queued;  // saved and not yet taken: saves made meanwhile coalesce here
    std::map<std::string, PrefValue> held;    // a failed write's entries, tried again with the next save
    std::vector<std::string> failures;        // for the frame thread to log
    bool writing = false;
    bool stopping = false;
    std::thread thread;
};

SqlitePreferenceStorage::SqlitePreferenceStorage(fs::path file, platform::LogSink& log)
    : file_(std::move(file)), log_(log) {
    std::error_code ignored;  // a folder that cannot be made shows up as the open failing
    fs::create_directories(file_.parent_path(), ignored);
    const bool existed = fs::exists(file_, ignored);
    std::string why;
    if (open(why)) return;
    const std::string memoryOnly = "; keeping preferences in memory only";
    if (!existed) {
        log_.write(LogLevel::Error,
                   "Cannot create preferences file " + file_.string() + " (" + why + ")" + memoryOnly);
        return;
    }
    const std::string problem = "Preferences file " + file_.string() + " is unusable (" + why + ")";
    std::string moveWhy;
    const auto aside = moveAside(file_, moveWhy);
    if (!aside) {
        log_.write(LogLevel::Error, problem + " and cannot be moved aside (" + moveWhy + ")" + memoryOnly);
        return;
    }
    const std::string moved = problem + "; moved it to " + aside->string();
    if (open(why)) {
        log_.write(LogLevel::Error, moved + " and started with defaults");
    } else {
        log_.write(LogLevel::Error, moved + " but cannot create a new one (" + why + ")" + memoryOnly);
    }
}

SqlitePreferenceStorage::~SqlitePreferenceStorage() {
    if (!writer_) return;
    {
        std::lock_guard lock(writer_->mutex);
        mergeBeneath(writer_->queued, writer_->held);
        writer_->stopping = true;
    }
    writer_->changed.notify_all();
    writer_->thread.join();
    poll();
}

bool SqlitePreferenceStorage::open(std::string& why) {
    auto store = std::make_unique<Store>();
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->db.reset(db);  // SQLite hands out a handle to close even when opening failed
    auto fail = [&why](std::string reason) {
        why = std::move(reason);
        return false;
    };
    if (opened != SQLITE_OK) return fail(sqlite3_errmsg(db));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is trusted, closing must not fold its log into it or delete the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!exec(db, "PRAGMA synchronous=FULL")) return fail(sqlite3_errmsg(db));
    // Checked and read before switching to WAL, so a file that gets set aside is left exactly as found.
    if (auto problem = damage(db)) return fail(*problem);
    if (!exec(db,
              "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
              "int_value INTEGER, text_value TEXT)")) {
        return fail(sqlite3_errmsg(db));
    }
    store->insert = prepare(
        db, "INSERT OR REPLACE INTO preferences(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)");
    const Statement selectAll = prepare(db, "SELECT key, kind, int_value, text_value FROM preferences");
    std::map<std::string, PrefValue> values;
    if (!store->insert || !selectAll || !readAll(selectAll.get(), values) ||
        !exec(db, "PRAGMA journal_mode=WAL")) {
        return fail(sqlite3_errmsg(db));
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    store_ = std::move(store);
    values_ = std::move(values);
    writer_ = std::make_unique<Writer>();
    writer_->thread = std::thread(&SqlitePreferenceStorage::writeQueued, this);
    return true;
}

void SqlitePreferenceStorage::writeQueued() {
    Writer& writer = *writer_;
    std::unique_lock lock(writer.mutex);
    for (;;) {
        writer.changed.wait(lock, [&writer] { return !writer.queued.empty() || writer.stopping; });
        if (writer.queued.empty()) return;
        auto batch = std::exchange(writer.queued, {});
        writer.writing = true;
        lock.unlock();
        const auto failed = commit(store_->db.get(), store_->insert.get(), batch);
        lock.lock();
        writer.writing = false;
        if (failed) {
            // Only a new save or the exit tries again, so a folder gone read-only is not retried in a loop.
            mergeBeneath(writer.queued.empty() ? writer.held : writer.queued, batch);
            writer.failures.push_back("Cannot save preferences to " + file_.string() + " (" + *failed +
                                      "); keeping them in memory and trying again with the next save");
        }
        writer.changed.notify_all();
    }
}

std::map<std::string, PrefValue> SqlitePreferenceStorage::loadAll() {
    poll();
    return values_;
}

bool SqlitePreferenceStorage::save(const std::map<std::string, PrefValue>& entries) {
    merge(values_, entries);
    if (!writer_) {
        log_.write(LogLevel::Error,
                   "Preferences not saved: " + file_.string() + " is unusable, keeping them in memory");
        return false;
    }
    {
        std::lock_guard lock(writer_->mutex);
        merge(writer_->queued, entries);
        mergeBeneath(writer_->queued, writer_->held);
    }
    writer_->changed.notify_all();
    poll();
    return true;
}

void SqlitePreferenceStorage::flush() {
    if (!writer_) return;
    {
        std::unique_lock lock(writer_->mutex);
        writer_->changed.wait(lock, [this] { return writer_->queued.empty() && !writer_->writing; });
    }
    poll();
}

void SqlitePreferenceStorage::poll() {
    if (!writer_) return;
    std::vector<std::string> failures;
    {
        std::lock_guard lock(writer_->mutex);
        failures.swap(writer_->failures);
    }
    for (const auto& line : failures) log_.write(LogLevel::Error, line);
}
