// A disk of a chosen size under SQLite, so a test can fill it: every file SQLite opens counts against it.
#pragma once

#include <cstdint>
#include <optional>

// While one lives it is SQLite's default way to files, wrapping the real one; one at a time.
class SmallDisk {
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Bytes that files may still grow by from now on; none means no limit. A write or a shared-memory page
    // beyond it fails as a full disk does, and shrinking or deleting a file gives its bytes back.
    void setFree(std::optional<std::int64_t> bytes);
    std::optional<std::int64_t> free() const;
};
