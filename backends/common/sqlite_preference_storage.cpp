// Preference storage on SQLite: WAL with full sync, so a save the writer has committed survives a crash or
// power cut.
#include "common/sqlite_preference_storage.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/worker_threads.hpp"

namespace fs = std::filesystem;
using platform::LogLevel;
using platform::PrefValue;
using platform::SaveProblem;

namespace {

constexpr int kKindInteger = 0;
constexpr int kKindText = 1;
constexpr int kBusyTimeoutMs = 2000;
constexpr std::size_t kKeptSetAside = 3;
// Not SQLite's: the file is a database, but its table is not ours to write.
constexpr int kNotOurs = -1;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;
using Db = std::unique_ptr<sqlite3, CloseDb>;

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

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool isDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == kNotOurs; }

// What the player is told when a failure with this SQLite result keeps saves from the disk.
SaveProblem problemOf(int code) {
    // Shared memory that cannot grow beside the file means no room on its disk.
    if (code == SQLITE_IOERR_SHMSIZE) return SaveProblem::DiskFull;
    switch (code & 0xff) {
        case SQLITE_FULL: return SaveProblem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return SaveProblem::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return SaveProblem::InUse;
        default: return SaveProblem::DiskError;
    }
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

struct WriteFailure {
    int code;
    std::string why;
};

// Writes the entries in one transaction; what went wrong when it failed, leaving the file as it was.
std::optional<WriteFailure> commit(sqlite3* db, sqlite3_stmt* insertRow,
                                   const std::map<std::string, PrefValue>& entries) {
    bool written = exec(db, "BEGIN IMMEDIATE");
    for (auto entry = entries.begin(); written && entry != entries.end(); ++entry) {
        written = insert(insertRow, entry->first, entry->second);
    }
    if (written && exec(db, "COMMIT")) return std::nullopt;
    WriteFailure failure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    sqlite3_reset(insertRow);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return failure;
}

// On a full disk the log may be what fills it: folded back into the file and cut to nothing, it gives its
// space to the one more try.
std::optional<WriteFailure> commitMakingRoom(sqlite3* db, sqlite3_stmt* insertRow,
                                             const std::map<std::string, PrefValue>& entries) {
    auto failure = commit(db, insertRow, entries);
    if (!failure || (failure->code & 0xff) != SQLITE_FULL) return failure;
    exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    return commit(db, insertRow, entries);
}

std::string setAsidePrefix(const fs::path& file) { return file.filename().string() + ".corrupt-"; }

// Set-aside copies from oldest to newest: by their date, then by the number that keeps a second apart.
std::vector<fs::path> setAsideCopies(const fs::path& file) {
    const std::string prefix = setAsidePrefix(file);
    std::vector<std::pair<std::pair<std::string, long>, fs::path>> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.ends_with("-wal") || name.ends_with("-shm")) continue;
        const std::string rest = name.substr(prefix.size());
        const std::string date = rest.substr(0, 15);
        const long number = rest.size() > 16 ? std::strtol(rest.c_str() + 16, nullptr, 10) : 0;
        found.push_back({{date, number}, entry.path()});
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> copies;
    for (auto& [order, path] : found) copies.push_back(std::move(path));
    return copies;
}

// Only the newest few copies stay, so a file damaged at every start cannot fill the disk.
void keepNewestSetAside(const fs::path& file) {
    const auto copies = setAsideCopies(file);
    std::error_code ignored;
    for (std::size_t i = 0; i + kKeptSetAside < copies.size(); ++i) {
        for (const char* companion : {"", "-wal", "-shm"})
            fs::remove(copies[i].string() + companion, ignored);
    }
}

// Renames a damaged file and its companions to a dated name beside it that no copy has had before.
std::optional<fs::path> moveAside(const fs::path& file, std::string& why) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string dated = (file.parent_path() / setAsidePrefix(file)).string() + stamp;
    // Numbered past the newest copy of the same second, so a name freed by an older copy is never reused.
    long number = -1;
    for (const auto& copy : setAsideCopies(file)) {
        const std::string name = copy.string();
        if (name.rfind(dated, 0) != 0) continue;
        number = std::max(number, name.size() > dated.size() + 1
                                      ? std::strtol(name.c_str() + dated.size() + 1, nullptr, 10)
                                      : 0L);
    }
    const fs::path aside = number < 0 ? fs::path(dated) : fs::path(dated + "-" + std::to_string(number + 1));
    std::error_code error;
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
    keepNewestSetAside(file);
    return aside;
}

// A URI for SQLite: its own characters in the path are escaped.
std::string fileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (const char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// Reads what a file that cannot be written still gives: through SQLite's locks first, and when another
// process holds them, from the file as it lies (without its log, which only a writer may fold in).
std::optional<std::string> readWithoutWriting(const fs::path& file,
                                              std::map<std::string, PrefValue>& values) {
    std::string why;
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(fileUri(file, query).c_str(), &raw,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const Db db(raw);
        if (opened == SQLITE_OK) {
            const Statement select =
                prepare(db.get(), "SELECT key, kind, int_value, text_value FROM preferences");
            std::map<std::string, PrefValue> read;
            if (select && readAll(select.get(), read)) {
                values = std::move(read);
                return std::nullopt;
            }
        }
        why = sqlite3_errmsg(db.get());
    }
    return why;
}

}  // namespace

struct SqlitePreferenceStorage::Failure {
    int code;  // SQLite's extended result code, or kNotOurs
    std::string why;
};

namespace {

// Why the file cannot be trusted or read, or nothing when it can.
std::optional<SqlitePreferenceStorage::Failure> check(sqlite3* db) {
    const Statement check = prepare(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
        return SqlitePreferenceStorage::Failure{sqlite3_extended_errcode(db), oneLine(sqlite3_errmsg(db))};
    if (const std::string verdict = columnText(check.get(), 0); verdict != "ok")
        return SqlitePreferenceStorage::Failure{SQLITE_CORRUPT, oneLine(verdict)};
    return std::nullopt;
}

}  // namespace

struct SqlitePreferenceStorage::Store {
    Db db;  // first, so it is closed after the statements are finalized
    Statement insert;
};

// What the frame thread and the writer share, under the mutex.
struct SqlitePreferenceStorage::Writer {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, PrefValue> queued;  // saved and not yet taken: saves made meanwhile coalesce here
    std::map<std::string, PrefValue> held;    // a failed write's entries, tried again with the next save
    std::vector<std::string> failures;        // for the frame thread to log
    SaveProblem problem = SaveProblem::None;  // as of the last write
    bool writing = false;
    bool stopping = false;
    std::thread thread;
};

SqlitePreferenceStorage::SqlitePreferenceStorage(fs::path file, platform::LogSink& log)
    : file_(std::move(file)), log_(log) {
    std::error_code ignored;  // a folder that cannot be made shows up as the open failing
    fs::create_directories(file_.parent_path(), ignored);
    const bool existed = fs::exists(file_, ignored);
    const auto failure = open();
    if (!failure) return;
    if (!existed || !isDamage(failure->code)) {
        keepInMemory(*failure, existed);
        return;
    }
    const std::string problem = "Preferences file " + file_.string() + " is damaged (" + failure->why + ")";
    std::string moveWhy;
    const auto aside = moveAside(file_, moveWhy);
    if (!aside) {
        log_.write(LogLevel::Error, problem + " and cannot be moved aside (" + moveWhy +
                                        "); keeping preferences in memory only");
        memoryOnly_ = SaveProblem::DiskError;
        return;
    }
    const std::string moved = problem + "; moved it to " + aside->string();
    if (const auto again = open()) {
        log_.write(LogLevel::Error, moved + " but cannot create a new one (" + again->why +
                                        "); keeping preferences in memory only");
        memoryOnly_ = problemOf(again->code);
    } else {
        log_.write(LogLevel::Error, moved + " and started with defaults");
    }
}

// The file stays exactly where and as it is: only a writer that can open it may change it.
void SqlitePreferenceStorage::keepInMemory(const Failure& failure, bool existed) {
    memoryOnly_ = problemOf(failure.code);
    const std::string memoryOnly = "; keeping preferences in memory only";
    if (!existed) {
        log_.write(LogLevel::Error, "Cannot create preferences file " + file_.string() + " (" + failure.why +
                                        ")" + memoryOnly);
        return;
    }
    const std::string problem =
        "Preferences file " + file_.string() + " cannot be written (" + failure.why + ")";
    if (const auto unread = readWithoutWriting(file_, values_)) {
        log_.write(LogLevel::Error,
                   problem + " nor read (" + *unread + "); it is left as it is" + memoryOnly);
    } else {
        log_.write(LogLevel::Error, problem + "; read " + std::to_string(values_.size()) +
                                        " entries from it and left it as it is" + memoryOnly);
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
    if (writer_->thread.joinable()) {
        writer_->thread.join();
    } else {
        std::unique_lock lock(writer_->mutex);
        if (!writer_->queued.empty()) writeBatch(lock);
    }
    poll();
}

std::optional<SqlitePreferenceStorage::Failure> SqlitePreferenceStorage::open() {
    auto store = std::make_unique<Store>();
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->db.reset(db);  // SQLite hands out a handle to close even when opening failed
    auto failed = [db]() -> std::optional<Failure> {
        return Failure{sqlite3_extended_errcode(db), oneLine(sqlite3_errmsg(db))};
    };
    if (opened != SQLITE_OK) return failed();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is trusted, closing must not fold its log into it or delete the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!exec(db, "PRAGMA synchronous=FULL")) return failed();
    // Checked and read before switching to WAL, so a file that gets set aside is left exactly as found.
    if (auto damage = check(db)) return damage;
    if (!exec(db,
              "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
              "int_value INTEGER, text_value TEXT)")) {
        return failed();
    }
    store->insert = prepare(
        db, "INSERT OR REPLACE INTO preferences(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)");
    const Statement selectAll = prepare(db, "SELECT key, kind, int_value, text_value FROM preferences");
    if (!store->insert || !selectAll) {
        // A table of the same name whose columns are not ours: nothing will ever go into it.
        if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_ERROR)
            return Failure{kNotOurs, oneLine(sqlite3_errmsg(db))};
        return failed();
    }
    std::map<std::string, PrefValue> values;
    if (!readAll(selectAll.get(), values) || !exec(db, "PRAGMA journal_mode=WAL")) return failed();
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    store_ = std::move(store);
    values_ = std::move(values);
    writer_ = std::make_unique<Writer>();
    if (kWorkerThreads) writer_->thread = std::thread(&SqlitePreferenceStorage::writeQueued, this);
    return std::nullopt;
}

void SqlitePreferenceStorage::writeQueued() {
    Writer& writer = *writer_;
    std::unique_lock lock(writer.mutex);
    for (;;) {
        writer.changed.wait(lock, [&writer] { return !writer.queued.empty() || writer.stopping; });
        if (writer.queued.empty()) return;
        writeBatch(lock);
    }
}

void SqlitePreferenceStorage::writeBatch(std::unique_lock<std::mutex>& lock) {
    Writer& writer = *writer_;
    auto batch = std::exchange(writer.queued, {});
    writer.writing = true;
    lock.unlock();
    const auto failed = commitMakingRoom(store_->db.get(), store_->insert.get(), batch);
    lock.lock();
    writer.writing = false;
    writer.problem = failed ? problemOf(failed->code) : SaveProblem::None;
    if (failed) {
        // Only a new save or the exit tries again, so a folder gone read-only is not retried in a loop.
        mergeBeneath(writer.queued.empty() ? writer.held : writer.queued, batch);
        writer.failures.push_back("Cannot save preferences to " + file_.string() + " (" +
                                  oneLine(failed->why) +
                                  "); keeping them in memory and trying again with the next save");
    }
    writer.changed.notify_all();
}

std::map<std::string, PrefValue> SqlitePreferenceStorage::loadAll() {
    poll();
    return values_;
}

bool SqlitePreferenceStorage::save(const std::map<std::string, PrefValue>& entries) {
    merge(values_, entries);
    if (!writer_) {
        if (!toldMemoryOnly_) {
            log_.write(LogLevel::Error, "Preferences not saved: " + file_.string() +
                                            " cannot be written, keeping them in memory");
        }
        toldMemoryOnly_ = true;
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

SaveProblem SqlitePreferenceStorage::saveProblem() {
    if (!writer_) return memoryOnly_;
    std::lock_guard lock(writer_->mutex);
    return writer_->problem;
}

bool SqlitePreferenceStorage::flush() {
    if (!writer_) return false;
    bool committed;
    {
        std::unique_lock lock(writer_->mutex);
        if (!kWorkerThreads && !writer_->queued.empty()) writeBatch(lock);
        writer_->changed.wait(lock, [this] { return writer_->queued.empty() && !writer_->writing; });
        committed = writer_->held.empty();
    }
    poll();
    return committed;
}

void SqlitePreferenceStorage::poll() {
    if (!writer_) return;
    std::vector<std::string> failures;
    {
        std::unique_lock lock(writer_->mutex);
        // Without a writer thread the saves of a frame are written at its end, together.
        if (!kWorkerThreads && !writer_->queued.empty()) writeBatch(lock);
        failures.swap(writer_->failures);
    }
    for (const auto& line : failures) log_.write(LogLevel::Error, line);
}
