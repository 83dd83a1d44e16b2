// Workers are spawned processes that print one line each; a pipe per worker keeps their lines apart.
#include "sim_levels.hpp"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

// Plays every level and seed of a request in child processes, a limited number at a time, and
// prints their lines in request order followed by one summary per world. playLevels numbers the
// runs and hands each to spawnWorker, which gives the child its own pipe; drain gathers text until
// the pipe ends, and parsePlay decides whether the line is a result. The parent is one thread that
// sleeps in poll, so its lists need no locks. Good results go through summarise and formatSummary
// once the loop ends.
extern char** environ;

namespace sim {
namespace {

struct Run {
    int level;
    int seed;
};

struct Worker {
    pid_t pid = -1;
    int out = -1;  // the read end of its standard output
    std::size_t run = 0;
    std::string text;
};

// Interpolates between the two nearest sorted values: {10, 20, 40, 80} at 0.25 gives position
// 0.75, so 10 + 0.75 * 10 = 17.5. The copy taken by value is what gets sorted.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const std::size_t low = std::size_t(at);
    const double frac = at - double(low);
    return low + 1 < v.size() ? v[low] + frac * (v[low + 1] - v[low]) : v[low];
}

// On success the caller owns both w.out and the child, so it must read to the end and then wait
// for the pid. On failure no descriptor is left open.
bool spawnWorker(const std::string& program, const Request& r, const Run& run, Worker& w,
                 std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
        return false;
    }
    const std::string level = std::to_string(run.level), seed = std::to_string(run.seed);
    std::vector<std::string> args{program, "play", "--level", level, "--seed", seed, "--player", r.player};
    if (r.think) {
        char think[32];
        std::snprintf(think, sizeof think, "%g", static_cast<double>(*r.think));
        args.insert(args.end(), {"--think", think});
    }
    // These pointers lead into the strings of args, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const int failed = posix_spawn(&w.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, read would never report the end of the worker's
    // output.
    close(fds[1]);
    // posix_spawn returns its error number, so errno is not consulted here.
    if (failed != 0) {
        close(fds[0]);
        error = "cannot start the worker " + program + ": " + std::strerror(failed);
        return false;
    }
    w.out = fds[0];
    w.text.clear();
    return true;
}

// Reads what the worker has written; true once it has closed its output.
bool drain(Worker& w) {
    char buffer[4096];
    const ssize_t n = read(w.out, buffer, sizeof buffer);
    if (n > 0) {
        w.text.append(buffer, std::size_t(n));
        return false;
    }
    // An interrupted read is not the end; the next poll round tries again.
    if (n < 0 && errno == EINTR) return false;
    close(w.out);
    w.out = -1;
    return true;
}

}  // namespace

std::optional<PlayResult> parsePlay(const std::string& line) {
    PlayResult r;
    char won[8] = {};
    long long score = 0;
    unsigned long long seed = 0, frames = 0;
    // The literal text must match in this order too, and nine conversions mean that no field was
    // missing. The width 5 fits "false" and leaves room in won for the terminator.
    const int got = std::sscanf(
        line.c_str(),
        R"({"level":%d,"seed":%llu,"won":%5[a-z],"time_left":%f,"score":%lld,"stars":%d,"moves":%d,"reshuffles":%d,"frames":%llu})",
        &r.level, &seed, won, &r.timeLeft, &score, &r.stars, &r.moves, &r.reshuffles, &frames);
    if (got != 9) return std::nullopt;
    r.seed = seed;
    r.won = std::strcmp(won, "true") == 0;
    r.score = score;
    r.frames = frames;
    return r;
}

std::vector<WorldSummary> summarise(const std::vector<PlayResult>& runs) {
    std::map<int, std::vector<const PlayResult*>> byWorld;
    // Levels 1 to 99 give world 1, 100 gives 2 and 297 gives 3. The map also sorts the worlds.
    for (const auto& r : runs) byWorld[(r.level - 1) / 99 + 1].push_back(&r);
    std::vector<WorldSummary> out;
    for (const auto& [world, list] : byWorld) {
        WorldSummary s;
        s.world = world;
        s.runs = static_cast<int>(list.size());
        std::vector<double> left;
        int wins = 0;
        for (const PlayResult* r : list) {
            wins += r->won ? 1 : 0;
            left.push_back(r->won ? r->timeLeft : 0);
            // With 4 runs each adds 0.25, so the four shares sum to 1. The clamp keeps the index
            // inside the array.
            s.starShare[std::clamp(r->stars, 0, 3)] += 1.0 / s.runs;
        }
        s.winRate = double(wins) / s.runs;
        for (int i = 0; i < 3; ++i) s.timeLeft[i] = quantile(left, 0.25 * (i + 1));
        out.push_back(s);
    }
    return out;
}

std::string formatSummary(const WorldSummary& s) {
    char line[320];
    std::snprintf(
        line, sizeof line,
        R"({"world":%d,"runs":%d,"win_rate":%.3f,"time_left_q1":%.1f,"time_left_median":%.1f,"time_left_q3":%.1f,"stars":[%.3f,%.3f,%.3f,%.3f]})",
        s.world, s.runs, s.winRate, s.timeLeft[0], s.timeLeft[1], s.timeLeft[2], s.starShare[0],
        s.starShare[1], s.starShare[2], s.starShare[3]);
    return line;
}

int playLevels(const Request& r, const std::string& program) {
    std::vector<Run> runs;
    for (int level = r.from; level <= r.to; ++level) {
        for (int seed = 1; seed <= r.seeds; ++seed) runs.push_back({level, seed});
    }
    // hardware_concurrency may return 0 when the count is unknown, hence at least one job.
    const int jobs = r.jobs > 0 ? r.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // No value means the run is still pending, an empty string that it failed, and other text is
    // its line to print.
    std::vector<std::optional<std::string>> lines(runs.size());
    std::vector<PlayResult> results;
    std::vector<Worker> workers;
    std::size_t next = 0, printed = 0;
    int status = 0;
    std::string error;
    while (printed < runs.size()) {
        // After a failure no new worker starts, but those already running are still read to their
        // end.
        while (status == 0 && next < runs.size() && static_cast<int>(workers.size()) < jobs) {
            Worker w;
            w.run = next;
            if (!spawnWorker(program, r, runs[next], w, error)) {
                std::fprintf(stderr, "starfall-sim: %s\n", error.c_str());
                status = 1;
                break;
            }
            workers.push_back(std::move(w));
            ++next;
        }
        if (workers.empty()) break;
        std::vector<pollfd> fds;
        for (const auto& w : workers) fds.push_back({w.out, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            std::fprintf(stderr, "starfall-sim: waiting for the workers failed: %s\n", std::strerror(errno));
            status = 1;
        }
        // Going backwards, an erase moves only entries already visited, so fds[i] and workers[i]
        // still belong together.
        for (std::size_t i = workers.size(); i-- > 0;) {
            // A pipe closed with nothing left to read may report only POLLHUP.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || !drain(workers[i])) continue;
            Worker w = std::move(workers[i]);
            workers.erase(workers.begin() + std::ptrdiff_t(i));
            int exit = 0;
            waitpid(w.pid, &exit, 0);
            const Run& run = runs[w.run];
            const auto result = parsePlay(w.text.substr(0, w.text.find('\n')));
            if (!WIFEXITED(exit) || WEXITSTATUS(exit) != 0 || !result) {
                std::fprintf(stderr, "starfall-sim: level %d seed %d: the worker failed\n", run.level,
                             run.seed);
                status = 1;
                // The empty mark lets the printing below step over this run instead of waiting for
                // it.
                lines[w.run] = "";
                continue;
            }
            lines[w.run] = w.text.substr(0, w.text.find('\n'));
            results.push_back(*result);
        }
        // Only the unbroken finished front is printed: with runs 0 and 2 done, 2 waits for 1.
        for (; printed < runs.size() && lines[printed]; ++printed) {
            if (!lines[printed]->empty()) std::printf("%s\n", lines[printed]->c_str());
        }
        std::fflush(stdout);
        if (status != 0 && workers.empty()) break;
    }
    // Failed runs are absent from results, so they lower no win rate.
    for (const auto& s : summarise(results)) std::printf("%s\n", formatSummary(s).c_str());
    return status;
}

}  // namespace sim
