#include "sound_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace sdl2 {

int SoundMixer::levelOf(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kFullVolume));
}

int SoundMixer::start(const SoundClip& clip, float volume, bool loop) {
    const auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.clip; });
    if (free == voices_.end()) return -1;
    *free = Voice{&clip, 0, levelOf(volume), loop, false};
    return static_cast<int>(free - voices_.begin());
}

void SoundMixer::setVolume(int slot, float volume) {
    voices_[static_cast<std::size_t>(slot)].volume = levelOf(volume);
}

void SoundMixer::halt(int slot) { voices_[static_cast<std::size_t>(slot)] = Voice{}; }

bool SoundMixer::playing(int slot) const { return voices_[static_cast<std::size_t>(slot)].clip != nullptr; }

void SoundMixer::pauseAll(bool paused) {
    for (Voice& v : voices_)
        if (v.clip) v.paused = paused;
}

void SoundMixer::mix(Sint16* stereo, int frames) {
    const auto count = static_cast<std::size_t>(frames);
    sum_.assign(2 * count, 0);
    for (Voice& v : voices_) {
        if (!v.clip || v.paused) continue;
        const SoundClip& clip = *v.clip;
        const std::size_t length = clip.frames();
        const bool stereoClip = clip.channels == 2;
        for (std::size_t f = 0; f < count; ++f) {
            if (v.next >= length) {
                if (!v.loop || length == 0) {
                    v = Voice{};
                    break;
                }
                v.next = 0;
            }
            const Sint16* s = &clip.samples[v.next * static_cast<std::size_t>(clip.channels)];
            sum_[2 * f] += s[0] * v.volume / kFullVolume;
            sum_[2 * f + 1] += s[stereoClip ? 1 : 0] * v.volume / kFullVolume;
            ++v.next;
        }
    }
    for (std::size_t i = 0; i < 2 * count; ++i)
        stereo[i] = static_cast<Sint16>(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace sdl2
