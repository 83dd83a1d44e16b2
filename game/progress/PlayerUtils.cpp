// Writes the progress file through a temporary file beside it, so a failed write never truncates it.
#include "progress/PlayerUtils.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log.hpp"

namespace fs = std::filesystem;

bool PlayerUtils::Save() const {
    if (path.empty()) {
        engine::log::error("progress file: no path is set; nothing was written");
        return false;
    }
    const std::string text = progress::writeProgressDocument(Maps, "path", path);
    // The temporary file shares the target's directory, so the rename does not have to cross file
    // systems.
    const fs::path target(path), partial(path + ".partial");
    bool written = false;
    {
        // The inner block closes the stream before the rename, which Windows can refuse for an
        // open file. Flushing inside the condition brings out write errors while they can still be
        // noticed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        written = out && out.write(text.data(), static_cast<std::streamsize>(text.size())) && out.flush();
    }
    std::error_code error;
    // The target is touched only here, after the complete text was written.
    if (written) fs::rename(partial, target, error);
    if (written && !error) return true;
    // Clears away the leftover; whether that works does not change the result.
    fs::remove(partial, error);
    engine::log::error("progress file '", path, "' could not be written; the old file is unchanged");
    return false;
}

progress::ProgressRead PlayerUtils::load() const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return progress::ProgressRead::unreadable("progress file '" + path + "' cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return progress::ProgressRead::unreadable("progress file '" + path + "' cannot be read");
    progress::ProgressRead read = progress::readProgressDocument(text.str());
    // Adds the path, because the document reader is given only the text.
    if (!read.maps) read.error = "progress file '" + path + "': " + read.error;
    return read;
}

bool PlayerUtils::Update(const Player& map) {
    // Finds the record by its level number, not its position, so Maps may be in any order. The
    // result tells only whether the file was written.
    auto it = std::find_if(Maps.begin(), Maps.end(), [&](const Player& p) { return p.Level == map.Level; });
    if (it != Maps.end()) *it = map;
    return Save();
}
