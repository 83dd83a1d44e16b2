// Resource files straight from disk, kept inside their root folder.
#include "common/file_resource_loader.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

FileResourceLoader::FileResourceLoader(fs::path root) : root_(std::move(root)) {}

std::optional<std::string> FileResourceLoader::loadText(const std::string& path) {
    const fs::path relative(path);
    if (relative.empty() || relative.has_root_path()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    const fs::path file = root_ / relative;
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    const auto size = fs::file_size(file, error);  // fails for folders too
    if (!in || error) return std::nullopt;
    std::string text(size, '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return text;
}

std::optional<fs::path> findResourceFolder(const fs::path& executable,
                                           const std::vector<fs::path>& candidates) {
    std::vector<fs::path> folders;
    if (const char* fromEnvironment = std::getenv("STARFALL_RESOURCES");
        fromEnvironment && *fromEnvironment) {
        folders.emplace_back(fromEnvironment);
    }
    // An installed game's own resources come before the build tree's, which may be of another version.
    if (!executable.empty()) {
        const fs::path beside = executable.parent_path();
        folders.push_back(beside / "Resources");
        folders.push_back(beside / ".." / "share" / "starfall" / "Resources");
    }
    folders.insert(folders.end(), candidates.begin(), candidates.end());
    for (const auto& folder : folders) {
        std::error_code error;
        if (fs::is_directory(folder / "Maps", error)) return folder;
    }
    return std::nullopt;
}

fs::path runningExecutable(const fs::path& fallback) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // A name found on the PATH says nothing about where the program is, so it is never a place to look.
    if (!error) return self;
    return fallback.has_parent_path() ? fallback : fs::path();
}
