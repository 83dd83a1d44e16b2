// Checks that preferences survive restarts, crashes, damaged files, unusable folders and writes that fail
// or take long.
#include "common/sqlite_preference_storage.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

#include "small_disk.hpp"
#include "store_faults.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;
using platform::LogLevel;
using Prefs = std::map<std::string, platform::PrefValue>;
using namespace std::string_literals;

namespace {

// Drives SqlitePreferenceStorage through save, flush, loadAll and saveProblem, and checks what
// really reached the disk by opening another store on the same file. A save that returns true has
// only been accepted, so tests call flush or let the store go out of scope before they look at the
// file. Obstacles come from a raw SQLite connection, a lock-holding process, a read-only folder or
// a SmallDisk. RecordingLog collects what a store reports, and many tests count its lines to prove
// that a fault is told once or that nothing was wrong.
struct RecordingLog : platform::LogSink {
    void write(LogLevel level, const std::string& line) override {
        lines.emplace_back(level, line);
        // Pushed along with the line, so the same index in both vectors means the same message.
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
    std::vector<std::thread::id> threads;  // which thread wrote each line
};

std::string readBytes(const fs::path& file) {
    // A missing file reads as an empty string here, with no error.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // Opening this way empties an existing file first, and the temporary stream closes at the end
    // of the statement, so the bytes are there for whoever opens the file next.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Enough rows to fill several pages, so damage can hit one past the header.
void writeRealStore(const fs::path& file) {
    RecordingLog log;
    SqlitePreferenceStorage storage(file, log);
    Prefs many;
    // 400 values of 100 characters make 40000 bytes before keys and overhead.
    for (int i = 0; i < 400; ++i) many["key" + std::to_string(i)] = std::string(100, 'a' + i % 26);
    // The store is destroyed when this function returns, which finishes the write and closes the
    // file before the caller damages it. A failed ASSERT leaves only this helper, not the test.
    ASSERT_TRUE(storage.save(many));
}

// "prefs.db.corrupt-YYYYMMDD-HHMMSS", perhaps with "-N" after it to keep it apart from an earlier one.
bool isSetAsideName(const std::string& name) {
    const std::string prefix = "prefs.db.corrupt-";
    if (name.rfind(prefix, 0) != 0) return false;
    std::string shape = name.substr(prefix.size());
    // Folding each digit to 9 turns the pattern check into a plain comparison. The cast matters
    // because isdigit is undefined for negative char values.
    for (char& c : shape) c = std::isdigit(static_cast<unsigned char>(c)) ? '9' : c;
    const std::string dated = "99999999-999999";
    // "12345678-123456" folds to the dated form, and "12345678-123456-12" to "99999999-999999-99".
    // The dated part is 15 characters long, so index 15 is the second dash and all from 16 on must
    // be digits. A "-wal" ending fails this.
    return shape == dated ||
           (shape.rfind(dated + "-9", 0) == 0 && shape.find_first_not_of('9', 16) == std::string::npos);
}

std::vector<fs::path> setAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Companion files such as a set-aside "-wal" do not match, so each damaged store counts
        // once. The order of the result is whatever the directory gives.
        if (isSetAsideName(entry.path().filename().string())) found.push_back(entry.path());
    }
    return found;
}

// A second, raw connection to the store, for getting in the way of a save.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    // Closing also rolls back a transaction left open, which is how a test can drop its lock just
    // by leaving the scope.
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    bool exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

class PreferenceStorageTest : public testing::Test {
protected:
    // Must come before file, whose initializer reads it. The fixture is built anew for each test,
    // so no test sees another's folder.
    TempFolder temp;
    fs::path file = temp.path() / "prefs.db";
    RecordingLog log;
};

}  // namespace

TEST_F(PreferenceStorageTest, ValuesOfBothKindsSurviveReopening) {
    // Picked for what a careless store would bend: "42" must not come back as a number, and the s
    // suffix keeps all three characters of "a\0b", which a length taken by strlen would cut to
    // one.
    const Prefs values = {
        {"zero", std::int64_t{0}},
        {"max", std::numeric_limits<std::int64_t>::max()},
        {"min", std::numeric_limits<std::int64_t>::min()},
        {"empty", ""s},
        {"digits stay text", "42"s},
        {"unicode", "Звёзды ★ 星 🌟"s},
        {"embedded nul", "a\0b"s},
        {"ключ ★", std::int64_t{-7}},
        {"", "empty key"s},
    };
    {
        SqlitePreferenceStorage storage(file, log);
        EXPECT_TRUE(storage.loadAll().empty());
        ASSERT_TRUE(storage.save(values));
    }
    // The first store is already closed, so these values can only come from the file.
    SqlitePreferenceStorage reopened(file, log);
    EXPECT_EQ(reopened.loadAll(), values);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferenceStorageTest, NewestValueWinsEvenAcrossKinds) {
    // volume goes from 7 to "loud" to -1 and level from 3 to an empty text, so a value of the old
    // kind left behind in the row would show up. name is saved once and must survive the later
    // saves.
    const std::vector<Prefs> saves = {
        {{"volume", std::int64_t{7}}, {"name", "Ann"s}},
        {{"volume", "loud"s}},
        {{"volume", std::int64_t{-1}}, {"level", std::int64_t{3}}},
        {{"level", ""s}},
    };
    const Prefs expected = {{"volume", std::int64_t{-1}}, {"name", "Ann"s}, {"level", ""s}};
    {
        SqlitePreferenceStorage storage(file, log);
        for (const auto& entries : saves) ASSERT_TRUE(storage.save(entries));
        EXPECT_EQ(storage.loadAll(), expected);
    }
    EXPECT_EQ(SqlitePreferenceStorage(file, log).loadAll(), expected);
}

TEST_F(PreferenceStorageTest, ABurstOfSavesIsReadAtOnceAndStoredWholeByTheDestructor) {
    Prefs expected;
    {
        SqlitePreferenceStorage storage(file, log);
        for (int i = 0; i < 300; ++i) {
            // score changes in every save while slot0 to slot6 take turns. After the last one
            // there are 8 keys, with score at 299, slot5 at "299" and slot6 at "293".
            const Prefs entries = {{"score", std::int64_t{i}},
                                   {"slot" + std::to_string(i % 7), std::to_string(i)}};
            for (const auto& [key, value] : entries) expected.insert_or_assign(key, value);
            ASSERT_TRUE(storage.save(entries));
            // There is no flush in the loop, so the store must answer with entries that may not be
            // written yet.
            ASSERT_EQ(storage.loadAll(), expected) << "after save " << i;
        }
    }
    EXPECT_EQ(SqlitePreferenceStorage(file, log).loadAll(), expected);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferenceStorageTest, AFlushedSaveIsOnDiskWhileTheStoreStaysOpen) {
    SqlitePreferenceStorage writer(file, log);
    for (const Prefs& entries : {Prefs{{"music", std::int64_t{80}}}, Prefs{{"music", "off"s}}}) {
        ASSERT_TRUE(writer.save(entries));
        writer.flush();
        // The second store shares no memory with the writer, so it sees only what flush put on
        // disk. The second round also replaces a number with a text.
        EXPECT_EQ(SqlitePreferenceStorage(file, log).loadAll(), entries);
    }
}

TEST_F(PreferenceStorageTest, ASaveMadeDuringASlowWriteIsNotLost) {
    SqlitePreferenceStorage storage(file, log);
    {
        // Opened after the store, so the database is already set up. Leaving this scope ends the
        // transaction and frees the lock; the flush comes after it, since flushing inside would
        // wait for a lock this same thread holds.
        RawConnection other(file);
        ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));  // the writer waits on it, well within its busy timeout
        ASSERT_TRUE(storage.save({{"first", std::int64_t{1}}, {"both", "first"s}}));
        // Time for the writer to take the first save and stall; the outcome must not depend on whether it
        // did.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Shares the key "both" with the first save. Whether the two are written together or one
        // after the other, the later text must win and "first" must still arrive.
        ASSERT_TRUE(storage.save({{"second", std::int64_t{2}}, {"both", "second"s}}));
    }
    storage.flush();
    const Prefs expected = {{"first", std::int64_t{1}}, {"second", std::int64_t{2}}, {"both", "second"s}};
    EXPECT_EQ(storage.loadAll(), expected);
    EXPECT_EQ(SqlitePreferenceStorage(file, log).loadAll(), expected);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferenceStorageTest, AFlushedSaveOutlivesAProcessKilledRightAfter) {
    const Prefs values = {{"best", std::int64_t{123456}}, {"player", "Bo"s}};
    // Forked before this test opens a store, because a SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        RecordingLog childLog;
        auto* storage = new SqlitePreferenceStorage(file, childLog);  // never closed: the process just ends
        const bool taken = storage->save(values);
        storage->flush();
        // _exit runs no destructors, so only the flush can have put the values on disk. The exit
        // code carries the verdict, as a failed expectation in the child would not reach the
        // parent.
        _exit(taken && childLog.lines.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(SqlitePreferenceStorage(file, log).loadAll(), values);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferenceStorageTest, DamagedFileIsSetAsideAndReplacedWithAnEmptyStore) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> apply;
    };
    // Each case builds its file from nothing. The last one is a valid database whose preferences
    // table has just a key column, so the table's shape is the only thing wrong with it.
    const std::vector<Damage> damages = {
        {"not a database", [](const fs::path& f) { writeBytes(f, std::string(3000, '\x7f') + "garbage"); }},
        {"not a database, stale log beside it",
         [](const fs::path& f) {
             writeBytes(f, "garbage");
             writeBytes(f.string() + "-wal", "stale log");
         }},
        {"cut short",
         [](const fs::path& f) {
             writeRealStore(f);
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"key index scribbled over",  // reading the rows never touches it: only the check at open can tell
         [](const fs::path& f) {
             writeRealStore(f);
             const std::string header = readBytes(f).substr(0, 100);
             // SQLite stores the page size at offset 16 with the high byte first: bytes 0x10 and
             // 0x00 give 16 << 8 | 0 = 4096.
             const int pageSize =
                 static_cast<unsigned char>(header[16]) << 8 | static_cast<unsigned char>(header[17]);
             // Opening for both reading and writing keeps the existing content, so only the chosen
             // page changes.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             // Pages count from 1, so page 3 starts after two whole pages, at byte 8192 when a
             // page is 4096.
             io.seekp(2 * pageSize);  // page 3, the root of the key index
             io << std::string(pageSize, '\x5a');
         }},
        {"someone else's table",
         [](const fs::path& f) { ASSERT_TRUE(RawConnection(f).exec("CREATE TABLE preferences(key TEXT)")); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A folder for each case, so the count of set-aside files below belongs to this damage
        // alone.
        TempFolder folder;
        const fs::path damaged = folder.path() / "prefs.db";
        damage.apply(damaged);
        // Taken before the store opens, since opening is what moves the damaged file away.
        const std::string bytes = readBytes(damaged);
        const bool hadLog = fs::exists(damaged.string() + "-wal");
        RecordingLog damageLog;
        {
            SqlitePreferenceStorage storage(damaged, damageLog);
            EXPECT_TRUE(storage.loadAll().empty());
            EXPECT_TRUE(storage.save({{"fresh", std::int64_t{1}}}));
        }
        const auto aside = setAsideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch does not print pages of binary data.
        EXPECT_TRUE(readBytes(aside[0]) == bytes) << "the set-aside file must be the damaged one, untouched";
        if (hadLog) {
            // The log has to move along under the copy's name, so it still belongs to the file it
            // was found with.
            EXPECT_EQ(readBytes(aside[0].string() + "-wal"), "stale log");
        }
        ASSERT_EQ(damageLog.lines.size(), 1u);
        EXPECT_EQ(damageLog.lines[0].first, LogLevel::Error);
        EXPECT_EQ(damageLog.lines[0].second.find('\n'), std::string::npos);
        EXPECT_NE(damageLog.lines[0].second.find(aside[0].string()), std::string::npos)
            << damageLog.lines[0].second;
        // A second opening finds the replacement sound: the entry is there and, as the next check
        // shows, no further line is logged.
        EXPECT_EQ(SqlitePreferenceStorage(damaged, damageLog).loadAll(), (Prefs{{"fresh", std::int64_t{1}}}));
        EXPECT_EQ(damageLog.lines.size(), 1u);
    }
}

TEST_F(PreferenceStorageTest, EveryDamagedFileKeepsItsOwnSetAsideCopyAndTheNewestThreeStay) {
    // Eleven rounds run quickly enough to share a second, leaving only "-N" to tell names apart.
    // Going past nine matters because as text "-10" sorts before "-2", so picking the newest by
    // plain name order would keep the wrong copies.
    const std::vector<std::string> garbages = {"garbage 1", "garbage 2",  "garbage 3", "garbage 4",
                                               "garbage 5", "garbage 6",  "garbage 7", "garbage 8",
                                               "garbage 9", "garbage 10", "garbage 11"};
    for (const std::string& garbage : garbages) {
        writeBytes(file, garbage);
        SqlitePreferenceStorage storage(file, log);
    }
    std::vector<std::string> kept;
    for (const auto& aside : setAsideFiles(temp.path())) kept.push_back(readBytes(aside));
    std::sort(kept.begin(), kept.end());
    // Sorted as text, which is why "garbage 9" comes last.
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage 10", "garbage 11", "garbage 9"}));
    EXPECT_EQ(log.lines.size(), garbages.size());
}

TEST_F(PreferenceStorageTest, UnusableFolderKeepsPreferencesInMemoryOnly) {
    // A plain file where a folder is needed stops even root, which taking away permissions would
    // not.
    writeBytes(temp.path() / "a file", "");
    SqlitePreferenceStorage storage(temp.path() / "a file" / "prefs.db", log);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(storage.loadAll().empty());

    // False means the entries will not reach the disk, yet they still count in memory: volume goes
    // from 5 to "loud" and name stays.
    EXPECT_FALSE(storage.save({{"volume", std::int64_t{5}}, {"name", "Cy"s}}));
    EXPECT_FALSE(storage.save({{"volume", "loud"s}}));
    EXPECT_EQ(storage.loadAll(), (Prefs{{"volume", "loud"s}, {"name", "Cy"s}}));
    EXPECT_EQ(storage.saveProblem(), platform::SaveProblem::ReadOnly);
    ASSERT_EQ(log.lines.size(), 2u) << "the first refused save is logged, not every one";
    for (const auto& [level, line] : log.lines) EXPECT_EQ(level, LogLevel::Error) << line;
}

TEST_F(PreferenceStorageTest, AFailedWriteIsReportedOnTheFrameThreadAndTriedAgainWithTheNextSave) {
    struct Obstacle {
        const char* name;
        const char* sql;    // run on a second connection that stays open during the write
        const char* clear;  // run on it before it closes
        platform::SaveProblem problem;
    };
    const std::vector<Obstacle> obstacles = {
        {"another writer holds the store", "BEGIN IMMEDIATE", "ROLLBACK", platform::SaveProblem::InUse},
        {"the last row is refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'zz' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "DROP TRIGGER refuse", platform::SaveProblem::DiskError},
    };
    const Prefs before = {{"aa", std::int64_t{1}}};
    // Prefs is sorted, so "aa" comes before the refused "zz". A store that kept the rows written
    // before the refusal would show "aa" as 2 when the file is read below.
    const Prefs refused = {{"aa", std::int64_t{2}}, {"zz", std::int64_t{2}}};
    for (const auto& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        TempFolder folder;
        const fs::path store = folder.path() / "prefs.db";
        RecordingLog saveLog;
        SqlitePreferenceStorage storage(store, saveLog);
        ASSERT_TRUE(storage.save(before));
        storage.flush();
        {
            RawConnection other(store);
            ASSERT_TRUE(other.exec(obstacle.sql));
            // Still true, because the store only accepts the entries here; the failure comes out
            // in the flush.
            EXPECT_TRUE(storage.save(refused));
            storage.flush();
            ASSERT_EQ(saveLog.lines.size(), 1u);
            EXPECT_EQ(saveLog.lines[0].first, LogLevel::Error);
            // The line must come from the thread that calls save and flush, so a log sink need not
            // cope with calls from a background writer.
            EXPECT_EQ(saveLog.threads[0], std::this_thread::get_id());
            EXPECT_EQ(SqlitePreferenceStorage(store, saveLog).loadAll(), before) << "all or nothing";
            EXPECT_EQ(storage.loadAll(), refused) << "the game goes on with what it saved";
            EXPECT_EQ(storage.saveProblem(), obstacle.problem);
            ASSERT_TRUE(other.exec(obstacle.clear));
        }
        // Saves only "aa". The refused "zz" is expected on disk as well, so the store must have
        // kept the failed entries and merged this newer value over them.
        EXPECT_TRUE(storage.save({{"aa", std::int64_t{3}}}));
        storage.flush();
        EXPECT_EQ(saveLog.lines.size(), 1u) << "a failed write must not leave its transaction open";
        EXPECT_EQ(storage.saveProblem(), platform::SaveProblem::None);
        const Prefs expected = {{"aa", std::int64_t{3}}, {"zz", std::int64_t{2}}};
        EXPECT_EQ(SqlitePreferenceStorage(store, saveLog).loadAll(), expected);
    }
}

TEST_F(PreferenceStorageTest, AWriteThatFailedIsTriedOnceMoreAtExit) {
    const Prefs entries = {{"best", std::int64_t{9}}};
    {
        SqlitePreferenceStorage storage(file, log);
        {
            RawConnection other(file);
            ASSERT_TRUE(
                other.exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            ASSERT_TRUE(storage.save(entries));
            storage.flush();
            // Proves the first attempt failed before the trigger goes away, leaving only the
            // destructor to store the entry.
            ASSERT_EQ(log.lines.size(), 1u);
            ASSERT_TRUE(other.exec("DROP TRIGGER refuse"));
        }
    }
    EXPECT_EQ(SqlitePreferenceStorage(file, log).loadAll(), entries);
    // Still one line: the attempt at exit worked, so there was nothing more to report.
    EXPECT_EQ(log.lines.size(), 1u);
}

namespace {

// Three entries, matching the "3 entries" expected below. The 30000-character text makes the store
// span several pages.
const Prefs kStored = {{"music", "OFF"s}, {"DATA", std::string(30000, 'p')}, {"launches", std::int64_t{12}}};

std::string describe(SqlitePreferenceStorage& storage) {
    const Prefs values = storage.loadAll();
    std::ostringstream out;
    // One string holds all there is to check, because in the read-only case it has to travel from
    // a child process through a pipe.
    out << "problem " << static_cast<int>(storage.saveProblem()) << ", " << values.size() << " entries";
    if (values.count("music")) out << ", music " << std::get<std::string>(values.at("music"));
    return out.str();
}

}  // namespace

TEST_F(PreferenceStorageTest, AStoreThatCannotBeWrittenIsReadLeftWhereItIsAndSaysWhy) {
    struct Obstacle {
        const char* name;
        // Opens the store under the obstacle and describes what it read and said.
        std::function<std::string(const fs::path&)> open;
        platform::SaveProblem problem;
    };
    // Runs the same steps under each obstacle. The text reads "problem N, 3 entries, music OFF,
    // save refused, then problem N, 3 entries, music ON" when the store reads the file but can
    // keep the change only in memory.
    auto openAndTry = [](const fs::path& f) {
        RecordingLog openLog;
        SqlitePreferenceStorage storage(f, openLog);
        const std::string before = describe(storage);
        const bool taken = storage.save({{"music", "ON"s}});
        storage.flush();
        return before + (taken ? ", save taken" : ", save refused") + ", then " + describe(storage);
    };
    const std::vector<Obstacle> obstacles = {
        {"another process holds the lock past the wait",
         [&](const fs::path& f) {
             // Lives until openAndTry has returned its text, so the lock is held during the
             // opening, the save and the flush alike.
             LockHolder holder(f);
             if (!holder.holding()) return std::string("the lock was not taken");
             return openAndTry(f);
         },
         platform::SaveProblem::InUse},
        {"the disk is full",
         [&](const fs::path& f) {
             // Has to exist before the store opens, as only connections opened afterwards go
             // through it.
             SmallDisk disk;
             disk.setFree(0);
             return openAndTry(f);
         },
         platform::SaveProblem::DiskFull},
        {"the folder is read-only",
         [&](const fs::path& f) {
             ReadOnlyFolder readOnly(f.parent_path());
             // The folder is made read-only in the parent; the child then opens the store without
             // root's right to ignore that.
             return inChildAsPlainUser([&] { return openAndTry(f); });
         },
         platform::SaveProblem::ReadOnly},
    };
    for (const auto& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        TempFolder folder;
        const fs::path store = folder.path() / "prefs.db";
        {
            // Closed at the end of this scope, so the file is at rest when its bytes are taken for
            // the comparison.
            SqlitePreferenceStorage seeded(store, log);
            ASSERT_TRUE(seeded.save(kStored));
        }
        const std::string bytes = readBytes(store);
        const std::string shown =
            "problem " + std::to_string(static_cast<int>(obstacle.problem)) + ", 3 entries";
        EXPECT_EQ(obstacle.open(store), shown + ", music OFF, save refused, then " + shown + ", music ON")
            << "the stored values are read, and the game goes on with its own in memory";
        EXPECT_TRUE(readBytes(store) == bytes) << "the file is left exactly as it was";
        EXPECT_TRUE(setAsideFiles(folder.path()).empty());
        RecordingLog laterLog;
        // With the obstacle gone, a fresh store must read "OFF" again: the refused "ON" never got
        // out of memory.
        EXPECT_EQ(SqlitePreferenceStorage(store, laterLog).loadAll(), kStored);
        EXPECT_TRUE(laterLog.lines.empty());
    }
}

TEST_F(PreferenceStorageTest, AFullDiskFoldsTheLogBackIntoTheFileAndTheSaveGoesThrough) {
    // Declared before the store so that it is destroyed after it, when no connection uses its file
    // methods any more.
    SmallDisk disk;
    ASSERT_TRUE(SqlitePreferenceStorage(file, log).save(kStored));
    SqlitePreferenceStorage storage(file, log);
    // Room for a few rewrites of the document in the log, and no more.
    disk.setFree(160 * 1024);
    // 60 saves of 30000 characters come to 1800000 bytes, about eleven times the 163840 allowed,
    // so they fit only if the log's space is used again.
    for (int save = 0; save < 60; ++save) {
        ASSERT_TRUE(storage.save({{"DATA", std::string(30000, static_cast<char>('a' + save % 26))},
                                  {"wins", std::int64_t{save}}}));
        storage.flush();
        ASSERT_EQ(storage.saveProblem(), platform::SaveProblem::None)
            << "save " << save << ": " << (log.lines.empty() ? "" : log.lines.back().second);
    }
    EXPECT_TRUE(log.lines.empty());
    EXPECT_LE(fs::file_size(file.string() + "-wal"), 160u * 1024);

    // Drops whatever room the loop left over.
    disk.setFree(0);
    // Overwriting the log's existing bytes costs no room, so a small save could still succeed on a
    // full disk. 400000 characters are more than the log can hold without growing.
    ASSERT_TRUE(storage.save({{"wins", std::int64_t{100}}, {"DATA", std::string(400000, 'z')}}));
    storage.flush();
    EXPECT_EQ(storage.saveProblem(), platform::SaveProblem::DiskFull);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].second.find("full"), std::string::npos) << log.lines[0].second;
    disk.setFree(std::nullopt);
    ASSERT_TRUE(storage.save({{"music", "ON"s}}));
    storage.flush();
    EXPECT_EQ(storage.saveProblem(), platform::SaveProblem::None) << "the held save went through with it";
    // 100 comes from the save that failed; the loop ended at 59, so finding 59 here would mean the
    // held entries were lost.
    EXPECT_EQ(std::get<std::int64_t>(SqlitePreferenceStorage(file, log).loadAll().at("wins")), 100);
}
