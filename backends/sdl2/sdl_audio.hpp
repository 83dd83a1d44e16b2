// Plays the game's sound clips through SDL's sound device, loading them off the frame's thread where threads
// may be started.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/platform.hpp"
#include "sound_mixer.hpp"

namespace sdl2 {

// Every clip plays in a slot of its own, music too, so each voice has its own volume.
// A voice is the slot it started in for as long as that slot plays it; a later clip in the
// slot makes the old id stale, and stale ids are ignored.
class SdlAudio : public platform::AudioDevice {
public:
    // Finds every clip in the Audio folder under resources; the sound device is opened by the first update.
    // With no device the game is silent.
    SdlAudio(const std::filesystem::path& resources, platform::LogSink& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // A looping clip asked for while still loading gets its voice at once and starts when loaded.
    platform::VoiceId play(const std::string& clip, float volume, bool loop) override;
    void setVolume(platform::VoiceId voice, float volume) override;
    void stop(platform::VoiceId voice) override;

    // Once per loop iteration: starts the looping clips that have finished loading since. The first call,
    // after the first frame, opens the device and starts loading them.
    void update();
    void setPaused(bool paused);

private:
    enum class State { Missing, Loading, Failed, Ready };
    struct Loaded {
        std::optional<SoundClip> clip;  // none when it failed
        std::string error;
    };
    struct Waiting {
        std::string clip;
        float volume;
    };

    void open();
    void load(std::vector<std::pair<std::string, std::filesystem::path>> files);
    State find(const std::string& clip, const SoundClip*& sound, std::string& error);
    platform::VoiceId start(const SoundClip& sound, float volume, bool loop, platform::VoiceId voice);
    int slotOf(platform::VoiceId voice) const;
    static void fill(void* self, Uint8* stream, int bytes);
    void warnOnce(const std::string& clip, const std::string& why);

    platform::LogSink& log_;
    bool opened_ = false;           // whether the device was asked for yet
    SDL_AudioDeviceID device_ = 0;  // 0 when there is no sound
    bool paused_ = false;
    std::set<std::string> known_;  // every clip file found; fixed before loading starts
    std::vector<std::pair<std::string, std::filesystem::path>> files_;  // handed to the loader
    std::mutex mutex_;
    std::map<std::string, Loaded> loaded_;  // guarded by mutex_
    SoundMixer mixer_;                      // guarded by the device's lock; its voices read loaded_'s clips
    std::atomic<bool> stopping_{false};
    std::thread loader_;
    std::vector<platform::VoiceId> owners_;  // the voice in each slot
    std::map<platform::VoiceId, Waiting> waiting_;
    platform::VoiceId nextVoice_ = 1;
    std::set<std::string> warned_;
};

}  // namespace sdl2
