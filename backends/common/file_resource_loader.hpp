// Reads game resources from a folder on disk, and finds that folder in a build tree or an install.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"

class FileResourceLoader : public platform::ResourceLoader {
public:
    explicit FileResourceLoader(std::filesystem::path root);

    // The exact bytes of the file; nothing when it is missing, unreadable, or outside the root
    // (an absolute path or one with a ".." part).
    std::optional<std::string> loadText(const std::string& path) override;

private:
    std::filesystem::path root_;
};

// The first folder holding a Maps folder among: $STARFALL_RESOURCES, Resources beside the executable,
// ../share/starfall/Resources from the executable's folder, and the candidates in order. An empty
// executable skips the two beside it.
std::optional<std::filesystem::path> findResourceFolder(const std::filesystem::path& executable,
                                                        const std::vector<std::filesystem::path>& candidates);

// The program's own file, wherever it was started from; the fallback (argv[0]) only where the system cannot
// tell, and nothing when that is a bare name.
std::filesystem::path runningExecutable(const std::filesystem::path& fallback = {});
