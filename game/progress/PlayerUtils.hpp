// The file-backed progress store: the same document as the preference store, in a file of its own.
#pragma once

#include <string>
#include <vector>

#include "progress/ProgressDocument.hpp"

class PlayerUtils {
public:
    // Replaces the file at path with the document for Maps; the old file stays whole when writing fails.
    // False, with an error line, on failure.
    bool Save() const;
    progress::ProgressRead load() const;
    // Replaces the first record with map's Level (none when there is no such record), then saves.
    bool Update(const Player& map);

    std::vector<Player> Maps;
    std::string path;
};
