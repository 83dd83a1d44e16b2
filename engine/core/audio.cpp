// The frame's sound requests and the audio player component.
#include "engine/audio.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace engine {

void Audio::playOnce(const std::string& clip, float volume) {
    if (clip.empty()) return;
    for (auto& r : queue_) {
        if (r.clip == clip) {
            r.volume = std::max(r.volume, volume);
            return;
        }
    }
    queue_.push_back({clip, volume});
}

void Audio::flush() {
    for (const auto& r : queue_) device_->play(r.clip, r.volume, false);
    queue_.clear();
}

void AudioPlayer::play() {
    // voice_ holds a single id, so starting over a running voice without this would leave that
    // voice beyond the reach of stop().
    stop();
    if (clip.empty()) return;
    // A muted player still starts its voice, at volume 0, so that setMute(false) can raise it in
    // mid-clip.
    voice_ = world().audio().device().play(clip, mute_ ? 0 : volume, loop);
}

void AudioPlayer::stop() {
    if (voice_ != 0) world().audio().device().stop(voice_);
    voice_ = 0;
}

void AudioPlayer::playOneShot(const std::string& oneShot, float volumeScale) {
    if (mute_) return;
    world().audio().playOnce(oneShot, volume * volumeScale);
}

void AudioPlayer::setMute(bool mute) {
    mute_ = mute;
    if (voice_ != 0) world().audio().device().setVolume(voice_, mute_ ? 0 : volume);
}

void AudioPlayer::firstFrame() {
    if (playOnStart) play();
}

void AudioPlayer::destroyed() { stop(); }

}  // namespace engine
