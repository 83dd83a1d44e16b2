// Keeps a second copy of the game off a data folder: each would write its own progress over the other's.
#pragma once

#include <filesystem>

// An advisory lock on a file in the folder, held while this lives and given up when the process ends,
// however it ends.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // True when another process holds the folder. A folder where no lock file can be made or opened counts
    // as free: nothing can be written there either.
    bool heldElsewhere() const { return heldElsewhere_; }
    static constexpr const char* kFileName = "starfall.lock";

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};
