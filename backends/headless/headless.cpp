// The headless platform: everything recorded, nothing shown.
#include "headless/headless.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/file_resource_loader.hpp"
#include "common/table_localization.hpp"

namespace headless {

int RecordingAudio::count(const std::string& clipPart) const {
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const Played& p) {
        return p.clip.find(clipPart) != std::string::npos;
    }));
}

bool MemoryPreferences::save(const std::map<std::string, platform::PrefValue>& entries) {
    // Merges into what is stored: a key missing from entries keeps its earlier value.
    for (const auto& [k, v] : entries) values[k] = v;
    ++saves;
    return true;
}

void RecordingLog::write(platform::LogLevel level, const std::string& line) {
    lines.emplace_back(level, line);
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
}

bool RecordingLog::contains(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& l) { return l.second.find(part) != std::string::npos; });
}

Headless::Headless(Options options) : options_(std::move(options)) {
    // Set first, because loading the texts below may already log.
    log.echo = options_.echoLog;
    std::filesystem::path folder = options_.resourceFolder;
    if (folder.empty())
        folder = findResourceFolder(runningExecutable(), {STARFALL_RESOURCE_DIR}).value_or("Resources");
    resources_ = std::make_unique<FileResourceLoader>(folder);
    platform::Services services;
    services.renderer = &renderer;
    services.input = &input;
    services.audio = &audio;
    // Storage passed in the options is not owned here and has to outlive the world that uses it.
    services.preferences = options_.preferences ? options_.preferences : &memoryPreferences;
    services.resources = resources_.get();
    services.log = &log;
    services.device = &device;
    services.textMetrics = options_.textMetrics;
    services.appShell = options_.appShell;
    if (!services.appShell.localization) {
        texts_ = std::make_unique<TableLocalization>(*resources_, options_.language, log);
        services.appShell.localization = texts_.get();
    }
    world_ = std::make_unique<engine::World>(services, options_.seed);
}

Headless::~Headless() = default;

void Headless::run(int frames) {
    // The picture is built only when both switches are on, and recording is read anew for each
    // frame.
    for (int i = 0; i < frames; ++i) world_->step(options_.frameTime, options_.draw && renderer.recording);
}

void Headless::runSeconds(double seconds) {
    // Rounded, not truncated: the float 1/60 is slightly too large, so one second divided by it
    // comes to just under 60 and would lose a frame.
    run(static_cast<int>(std::lround(seconds / options_.frameTime)));
}

void Headless::pressAt(engine::Vec2 worldPoint) {
    // Converted with the camera as it is now; a camera that moves later does not shift the press.
    const engine::Vec2 s = world_->worldToScreen(worldPoint);
    input.press(s.x, s.y);
}

void Headless::moveTo(engine::Vec2 worldPoint) {
    const engine::Vec2 s = world_->worldToScreen(worldPoint);
    input.moveTo(s.x, s.y);
}

}  // namespace headless
