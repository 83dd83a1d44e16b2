// Kills a game process with SIGKILL at random moments while it records wins through the real store, then
// opens the store after each kill: it must be whole and hold the last acknowledged win or the one after.
// Usage: store_kill_soak [KILLS [SEED]], a fresh seed when none is given; prints what it found and the seed,
// and fails when a store broke or a win was lost.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "common/file_resource_loader.hpp"
#include "common/sqlite_preference_storage.hpp"
#include "engine/world.hpp"
#include "progress/DataLoader.hpp"
#include "progress/PlayerPrefsSerializer.hpp"

namespace fs = std::filesystem;

namespace {

struct QuietLog : platform::LogSink {
    void write(platform::LogLevel level, const std::string& line) override {
        if (level == platform::LogLevel::Error) errors.push_back(line);
    }
    std::vector<std::string> errors;
};

// The game's progress as one number: the wins recorded so far. Win n goes to level (n - 1) % 297 + 1 with n
// as its score, so the best score in the list is the count and every lap of the levels raises it.
std::int64_t winsIn(const std::vector<Player>& records) {
    std::int64_t most = 0;
    for (const Player& p : records) most = std::max(most, p.HightScore);
    return most;
}

// A world over the store, as the game builds one; the data folder's preferences and the shipped resources.
struct Game {
    Game(const fs::path& folder, QuietLog& log)
        : storage(folder / "preferences.db", log), resources(STARFALL_RESOURCE_DIR) {
        platform::Services services;
        services.preferences = &storage;
        services.resources = &resources;
        services.log = &log;
        world.emplace(services);
    }
    SqlitePreferenceStorage storage;
    FileResourceLoader resources;
    std::optional<engine::World> world;
};

// The child: starts the game on the folder and records one win after another, telling the parent of each
// once the store has committed it to the disk (a write that failed is only retried with the next win).
[[noreturn]] void playUntilKilled(const fs::path& folder, int acks) {
    QuietLog log;
    Game game(folder, log);
    DataLoader::bootstrap(*game.world);
    for (std::int64_t wins = winsIn(DataLoader::DataPlayer(*game.world));; ++wins) {
        const int level = static_cast<int>(wins % DataLoader::kLevels) + 1;
        DataLoader::recordWin(*game.world, {level, "", true, 1 + static_cast<int>(wins % 3), wins + 1});
        if (!game.storage.flush()) continue;
        const std::int64_t acknowledged = wins + 1;
        if (::write(acks, &acknowledged, sizeof acknowledged) != sizeof acknowledged) _exit(2);
    }
}

struct Check {
    bool broken = false;
    std::optional<std::int64_t> wins;
    std::string why;
};

// Opens the store as the next run would and reads the progress without repairing anything. A store the game
// never got to seed holds no progress: no wins.
Check inspect(const fs::path& folder) {
    Check check;
    QuietLog log;
    {
        Game game(folder, log);
        const progress::ProgressRead read = PlayerPrefsSerializer(game.world->preferences()).LoadPref();
        if (!game.world->preferences().hasKey("DATA")) {
            check.wins = 0;
        } else if (read.maps && !read.damaged() &&
            read.maps->size() >= static_cast<std::size_t>(DataLoader::kLevels)) {
            check.wins = winsIn(*read.maps);
            // The win and the level it opens are one write: both or neither.
            const std::int64_t last = *check.wins;
            if (last > 0 && last % DataLoader::kLevels != 0 &&
                !(*read.maps)[static_cast<std::size_t>(last % DataLoader::kLevels)].UnLocked) {
                check.broken = true;
                check.why = "win " + std::to_string(last) + " is stored without the level it opens";
            }
        } else {
            check.broken = true;
            check.why = "the progress reads damaged: " +
                        (!read.maps            ? read.error
                         : read.losses.empty() ? std::to_string(read.maps->size()) + " level records"
                                               : read.losses.front());
        }
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            check.broken = true;
            check.why = "the store was set aside: " + entry.path().filename().string();
        }
    }
    if (!log.errors.empty() && !check.broken) {
        check.broken = true;
        check.why = log.errors.front();
    }
    return check;
}

// Reads every acknowledgement the child wrote; with `waitForOne`, waits for the first however slow the
// machine is, or until the child is gone.
std::optional<std::int64_t> drain(int acks, bool waitForOne) {
    std::optional<std::int64_t> last;
    pollfd ready{acks, POLLIN, 0};
    while (::poll(&ready, 1, waitForOne && !last ? -1 : 0) > 0) {
        std::int64_t value = 0;
        if (::read(acks, &value, sizeof value) != sizeof value) break;
        last = value;
    }
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 50;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : std::random_device{}();
    std::mt19937_64 random(seed);
    std::string pattern = (fs::temp_directory_path() / "starfall-kill-soak-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());

    int broken = 0, lost = 0, killedBeforeAWin = 0;
    std::int64_t known = 0;  // the wins the store is known to hold: acknowledged, or found there
    for (int kill = 1; kill <= kills; ++kill) {
        int pipe[2];
        if (::pipe(pipe) != 0) return 2;
        const pid_t child = fork();
        if (child == 0) {
            ::close(pipe[0]);
            playUntilKilled(folder, pipe[1]);
        }
        ::close(pipe[1]);
        // One kill in ten lands while the game starts and reads the store; the rest among the saves.
        const bool early = random() % 10 == 0;
        std::optional<std::int64_t> acked;
        if (early) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        } else {
            acked = drain(pipe[0], true);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
        }
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        if (const auto late = drain(pipe[0], false)) acked = late;
        ::close(pipe[0]);
        if (!acked) ++killedBeforeAWin;
        const std::int64_t floor = acked.value_or(known);
        const Check check = inspect(folder);
        if (check.broken) {
            ++broken;
            std::printf("kill %d: broken store: %s\n", kill, check.why.c_str());
        } else if (!check.wins || *check.wins < floor || *check.wins > floor + 1) {
            ++lost;
            std::printf("kill %d: %lld wins acknowledged, the store holds %lld\n", kill,
                        static_cast<long long>(floor), static_cast<long long>(check.wins.value_or(-1)));
        }
        known = check.wins.value_or(known);
    }
    std::printf(
        "store kill soak (seed %llu): %d kills, %d during start-up, %lld wins stored; %d broken stores, "
        "%d with acknowledged progress lost\n",
        static_cast<unsigned long long>(seed), kills, killedBeforeAWin, static_cast<long long>(known), broken,
        lost);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return broken == 0 && lost == 0 ? 0 : 1;
}
