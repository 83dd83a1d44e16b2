// The child processes of the store's fault tests, talked to through pipes.
#include "store_faults.hpp"

#include <sqlite3.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Root keeps reading everything (the game's own resources may sit in a folder only root can enter) but
// loses the right to write where the modes forbid it, which is what a plain user meets.
bool dropWritingAnywhere() {
    // A plain user is already bound by the modes and has nothing to give up.
    if (geteuid() != 0) return true;
    // Version 3 of the interface spreads the capabilities over two 32-bit words, hence the array
    // of two; pid 0 means the caller itself.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    // Picks the word, then the bit in it: CAP_DAC_OVERRIDE is 1, so it clears bit 1 of word 0. The
    // other capabilities stay as they were.
    for (int capability : {CAP_DAC_OVERRIDE, CAP_FOWNER}) data[capability / 32].effective &= ~(1u << (capability % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

std::string inChildAsPlainUser(const std::function<std::string()>& part) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipe[0]);
        const std::string report = dropWritingAnywhere() ? part() : "cannot give up root's right to write anywhere";
        (void)!::write(pipe[1], report.data(), report.size());
        // Skips destructors and exit handlers copied from the parent, which would otherwise run in
        // both processes.
        _exit(0);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[4096];
    // Reads until the child's end closes, and does so before waitpid: a report larger than the
    // pipe's buffer would otherwise leave both processes waiting for each other.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) report.append(buffer, std::size_t(n));
    ::close(pipe[0]);
    waitpid(child, nullptr, 0);
    return report;
}

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    constexpr auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& entry : fs::directory_iterator(folder_))
        fs::permissions(entry, write, fs::perm_options::remove);
    fs::permissions(folder_, write, fs::perm_options::remove);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // The overloads taking an error code are used because a destructor must not throw.
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::directory_iterator(folder_, ignored))
        fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add, ignored);
}

LockHolder::LockHolder(const fs::path& file) {
    // held carries the child's answer to the parent; go_ later carries the signal to let go.
    int held[2];
    if (::pipe(held) != 0 || ::pipe(go_) != 0) return;
    child_ = fork();
    if (child_ == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const auto exec = [db](const char* sql) {
            return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        const bool locked = exec("PRAGMA locking_mode=EXCLUSIVE") && exec("BEGIN EXCLUSIVE") &&
                            exec("INSERT OR REPLACE INTO preferences VALUES('music', 1, NULL, 'ON')");
        (void)!::write(held[1], locked ? "y" : "n", 1);
        // Blocks with the transaction open, so the lock lasts until the destructor writes its
        // byte.
        char c;
        (void)!::read(go_[0], &c, 1);
        _exit(0);  // the write is never committed
    }
    char answer = 'n';
    (void)!::read(held[0], &answer, 1);
    ::close(held[0]);
    ::close(held[1]);
    holding_ = answer == 'y';
}

LockHolder::~LockHolder() {
    if (child_ > 0) {
        (void)!::write(go_[1], "g", 1);
        // Once the child is gone its locks are too, so the store is free when the destructor
        // returns.
        waitpid(child_, nullptr, 0);
    }
    ::close(go_[0]);
    ::close(go_[1]);
}
