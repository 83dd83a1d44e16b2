// Audio players on objects and the frame's sound request queue, which merges duplicates within a frame.
#pragma once

#include <string>
#include <vector>

#include "engine/object.hpp"
#include "platform/platform.hpp"

namespace engine {

class Audio {
public:
    explicit Audio(platform::AudioDevice* device) : device_(device) {}
    // Queues a clip to play once at the end of this frame; the same clip twice in a frame plays once.
    void playOnce(const std::string& clip, float volume);
    void flush();
    platform::AudioDevice& device() { return *device_; }

private:
    struct Request {
        std::string clip;
        float volume;
    };
    platform::AudioDevice* device_;
    std::vector<Request> queue_;
};

// An audio player: one looping or single clip of its own, and one-shot clips that overlap.
class AudioPlayer : public Behaviour {
public:
    std::string clip;
    bool loop = false;
    bool playOnStart = false;
    float volume = 1;

    void play();
    void stop();
    bool isPlaying() const { return voice_ != 0; }
    void playOneShot(const std::string& clip, float volumeScale = 1);
    void setMute(bool mute);
    bool mute() const { return mute_; }

    // Starts on the first frame, so that a copy destroyed in the frame it was made never sounds.
    void firstFrame() override;
    void destroyed() override;

private:
    platform::VoiceId voice_ = 0;
    bool mute_ = false;
};

}  // namespace engine
