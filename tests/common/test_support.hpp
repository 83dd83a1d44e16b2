// Scratch folders, environment changes and a captured stderr, each tidied up after its test.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Each class here undoes its change in its destructor, so a test that returns early on a failed
// assertion still cleans up. CapturedStderr keeps its file in a TempFolder of its own. The
// environment and descriptor 2 belong to the whole process, so nested guards on either must end in
// reverse order.
class TempFolder {
public:
    TempFolder()
        : path_(std::filesystem::temp_directory_path() / ("starfall-test-" + std::to_string(getpid()) + "-" +
                                                          std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Sets (or, given nothing, clears) environment variables and restores them when it goes.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        // Newest first, so a name set twice ends at its first value: with 1 replaced by 2 and then
        // 3, this applies 2, then 1.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
    }

    void set(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        // Copied before the change, since setenv may invalidate the pointer from getenv; nullopt
        // marks a variable that was unset, as distinct from empty.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        apply(name, value);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// What the process writes to its stderr while this lives.
class CapturedStderr {
public:
    CapturedStderr() : file_(folder_.path() / "stderr.txt") {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* to = std::fopen(file_.c_str(), "w");
        ::dup2(::fileno(to), 2);
        // Descriptor 2 is a duplicate by now, so closing the stream does not end the capture.
        std::fclose(to);
    }
    ~CapturedStderr() { release(); }
    std::string text() {
        // Reading ends the capture for good: later output goes to the original stderr, and a
        // second call returns the same text.
        release();
        std::ifstream in(file_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    void release() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    TempFolder folder_;
    std::filesystem::path file_;
    int saved_ = -1;
};
