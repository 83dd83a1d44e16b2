// A back end with no window: fixed frame time, scripted input, recorded drawing, sounds and log lines.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/scripted_input.hpp"
#include "engine/world.hpp"
#include "platform/platform.hpp"

namespace headless {

class RecordingRenderer : public platform::Renderer {
public:
    void present(platform::Frame& frame) override {
        last = frame;
        ++frames;
    }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    // Frames are built only while a test records them; the rest of the time the world skips drawing.
    bool recording = false;
    platform::Frame last;
    std::uint64_t frames = 0;
    int width = 540, height = 960;
};

class RecordingAudio : public platform::AudioDevice {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };
    platform::VoiceId play(const std::string& clip, float volume, bool loop) override {
        played.push_back({clip, volume, loop});
        return static_cast<platform::VoiceId>(played.size());
    }
    void setVolume(platform::VoiceId voice, float volume) override { volumes[voice] = volume; }
    void stop(platform::VoiceId voice) override { stopped.push_back(voice); }
    // How often a clip whose path contains the text was started.
    int count(const std::string& clipPart) const;
    std::vector<Played> played;
    std::map<platform::VoiceId, float> volumes;
    std::vector<platform::VoiceId> stopped;
};

class MemoryPreferences : public platform::PreferenceStorage {
public:
    std::map<std::string, platform::PrefValue> loadAll() override { return values; }
    bool save(const std::map<std::string, platform::PrefValue>& entries) override;
    std::map<std::string, platform::PrefValue> values;
    int saves = 0;
};

class RecordingLog : public platform::LogSink {
public:
    void write(platform::LogLevel level, const std::string& line) override;
    bool contains(const std::string& part) const;
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
    bool echo = false;  // also print to stderr
};

class RecordingDevice : public platform::Device {
public:
    void quit() override { quitRequested = true; }
    void setTargetFrameRate(int fps) override { targetFrameRate = fps; }
    void setVSync(bool on) override { vsync = on; }
    void setScreenSleep(bool allowed) override { screenSleep = allowed; }
    void setRunInBackground(bool on) override { runInBackground = on; }
    bool isDevelopmentBuild() const override { return developmentBuild; }
    void openAddress(const std::string& address) override { opened.push_back(address); }
    bool quitRequested = false;
    int targetFrameRate = 0;
    bool vsync = true, screenSleep = true, runInBackground = false, developmentBuild = true;
    std::vector<std::string> opened;
};

struct Options {
    std::uint64_t seed = 0x5eed;
    float frameTime = 1.0f / 60.0f;
    // Where the game's resources are; empty finds the project's own folder.
    std::string resourceFolder;
    platform::PreferenceStorage* preferences = nullptr;  // null: in memory
    bool echoLog = false;
    platform::AppShellServices appShell;  // what the test provides; null ones are left out
    // The texts' language when the test provides no localization of its own.
    std::string language = "en";
    platform::TextMetrics* textMetrics = nullptr;  // null: labels are recorded unfitted
    bool draw = true;  // false: frames are stepped without building the picture, for long simulations
};

// The whole headless platform and a world running on it.
class Headless {
public:
    explicit Headless(Options options = {});
    ~Headless();
    engine::World& world() { return *world_; }
    void run(int frames);
    void runSeconds(double seconds);
    // Input at a world point, converted through the main camera.
    void pressAt(engine::Vec2 worldPoint);
    void moveTo(engine::Vec2 worldPoint);

    ScriptedInput input;
    RecordingRenderer renderer;
    RecordingAudio audio;
    MemoryPreferences memoryPreferences;
    RecordingLog log;
    RecordingDevice device;

private:
    Options options_;
    std::unique_ptr<platform::ResourceLoader> resources_;
    std::unique_ptr<platform::Localization> texts_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace headless
