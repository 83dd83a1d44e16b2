// What gets in the way of a store in the field, made real for a test: another process holding the
// database's lock, and a user who may not write the data folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

// Runs `part` in a child process that cannot write where its user may not, even when the tests run as root
// (then it gives up the right to write past the modes); hands back what `part` returned.
std::string inChildAsPlainUser(const std::function<std::string()>& part);

// Makes the folder and the file in it read-only for their owner and everyone else, and writable again when
// it goes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path folder_;
};

// Another process that starts writing to the store and keeps its lock until this goes.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& file);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool holding() const { return holding_; }

private:
    int go_[2] = {-1, -1};
    pid_t child_ = -1;
    bool holding_ = false;
};
