// The game on a data folder that cannot take its saves: a full disk, a read-only folder, another process
// holding the store. Each run shows the stored progress, says once why it cannot save, plays on from
// memory, and leaves the stored progress for the next run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "app/app_shell.hpp"
#include "common/file_resource_loader.hpp"
#include "common/sqlite_preference_storage.hpp"
#include "common/table_localization.hpp"
#include "headless/headless.hpp"
#include "progress/DataLoader.hpp"
#include "small_disk.hpp"
#include "store_faults.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;

namespace {

// One run of the game: the real store on the folder, the shipped resources, English texts, the app shell.
class GameRun {
public:
    explicit GameRun(const fs::path& folder)
        : storage_(folder / "preferences.db", log_),
          resources_(STARFALL_RESOURCE_DIR),
          texts_(resources_, "en", log_) {
        headless::Options options;
        options.preferences = &storage_;
        options.appShell.localization = &texts_;
        h_ = std::make_unique<headless::Headless>(options);
        app::spawnAppShell(world());
        DataLoader::bootstrap(world());
        h_->run(3);
    }
    engine::World& world() { return h_->world(); }
    void frames(int n) { h_->run(n); }
    // Waits for the store's writer to finish what the game has saved so far.
    void settle() { storage_.flush(); }

    // What the player sees of the progress, the music switch and the notice.
    std::string shown() {
        const std::vector<Player>& records = DataLoader::DataPlayer(world());
        std::ostringstream out;
        out << DataLoader::UnlockCount(records, 0) << " open";
        if (records.size() > 4) out << ", level 5 has " << records[4].Stars << " stars";
        out << ", music " << world().preferences().getString("music", "ON");
        const engine::GameObject* notice = world().find("Notice");
        if (notice) out << ", told \"" << notice->child(1)->get<engine::TextLabel>()->text() << "\"";
        return out.str();
    }

    // A level won, as the win dialog records it; the store's writer is waited for, so the frames after it
    // see how the write went.
    void win(int level) {
        DataLoader::recordWin(world(), {level, "", true, 3, 90000});
        storage_.flush();
        frames(3);
    }

private:
    headless::RecordingLog log_;
    SqlitePreferenceStorage storage_;
    FileResourceLoader resources_;
    TableLocalization texts_;
    std::unique_ptr<headless::Headless> h_;
};

// The progress of a player who won levels 1 to 5 with three stars and switched the music off.
void play(const fs::path& folder) {
    GameRun run(folder);
    for (int level = 1; level <= 5; ++level) run.win(level);
    run.world().preferences().setString("music", "OFF");
    run.world().preferences().save();
}

// The faulted run: what it shows at start, after a win, and once its notice has had its time and a
// second save has failed.
std::string playUnder(const fs::path& folder, const std::function<void(GameRun&)>& midGame = {}) {
    GameRun run(folder);
    if (midGame) midGame(run);
    std::string report = run.shown();
    run.win(6);
    report += "; after a win: " + run.shown();
    run.frames(60 * 7);
    run.win(7);
    return report + "; later: " + run.shown();
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store's file with every committed write folded in from its log, as the last connection to close
// leaves it.
std::string committedBytes(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readBytes(file);
}

}  // namespace

TEST(SaveFaults, EachShowsTheStoredProgressSaysWhyOnceAndKeepsTheStoredProgressForTheNextRun) {
    const std::string old = "6 open, level 5 has 3 stars, music OFF";
    // A fault that comes during play is told at the first save it refuses; the notice is shown once.
    auto expected = [&old](const std::string& reason, bool atStart) {
        const std::string told = ", told \"Progress cannot be saved right now:\n" + reason + "\"";
        return old + (atStart ? told : "") + "; after a win: 7 open, level 5 has 3 stars, music OFF" + told +
               "; later: 8 open, level 5 has 3 stars, music OFF";
    };
    // A fault that comes during play comes once the game's start-up saves are written, which then belong
    // to the stored file it must leave untouched.
    struct Fault {
        const char* name;
        std::function<std::string(const fs::path&, std::string& stored)> run;
        std::string reason;
        bool atStart = true;
    };
    const std::vector<Fault> faults = {
        {"the disk is full at start",
         [](const fs::path& folder, std::string&) {
             SmallDisk disk;
             disk.setFree(0);
             return playUnder(folder);
         },
         "the disk is full"},
        {"the disk fills during play",
         [](const fs::path& folder, std::string& stored) {
             SmallDisk disk;
             return playUnder(folder, [&](GameRun& run) {
                 run.settle();
                 stored = committedBytes(folder / "preferences.db");
                 disk.setFree(0);
             });
         },
         "the disk is full", false},
        {"the data folder is read-only",
         [](const fs::path& folder, std::string&) {
             ReadOnlyFolder readOnly(folder);
             return inChildAsPlainUser([&folder] { return playUnder(folder); });
         },
         "the save folder is read-only"},
        {"another process holds the store's lock past the wait",
         [](const fs::path& folder, std::string&) {
             LockHolder holder(folder / "preferences.db");
             return holder.holding() ? playUnder(folder) : "the lock was not taken";
         },
         "another program is using the save file"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        play(folder.path());
        std::string stored = readBytes(folder.path() / "preferences.db");
        EXPECT_EQ(fault.run(folder.path(), stored), expected(fault.reason, fault.atStart));
        EXPECT_TRUE(readBytes(folder.path() / "preferences.db") == stored) << "the stored file is untouched";
        EXPECT_EQ(GameRun(folder.path()).shown(), old) << "the next run finds the old progress";
    }
}
