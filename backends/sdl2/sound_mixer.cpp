/*
 * Mixes the playing clips into one stereo stream of 16-bit samples. Starting a clip claims a free
 * voice and returns its index, the slot by which it is later adjusted or halted. Each mix adds
 * every unpaused voice into a shared wide sum, from decoded samples or from the voice's own Vorbis
 * decoder, and then clamps that sum into the output. A voice holds a pointer to its clip, which
 * must stay in place until the voice ends or is halted.
 */
#include "sound_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace sdl2 {

int SoundMixer::levelOf(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kFullVolume));
}

int SoundMixer::start(const SoundClip& clip, float volume, bool loop) {
    // A voice without a clip is free. With none free, or a stream that will not open, the result
    // is -1 and no voice changes.
    const auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.clip; });
    if (free == voices_.end()) return -1;
    std::unique_ptr<VorbisStream> stream;
    if (!clip.vorbis.empty()) {
        stream = std::make_unique<VorbisStream>(clip.vorbis);
        if (!stream->ok()) return -1;
    }
    *free = Voice{&clip, std::move(stream), {}, 0, levelOf(volume), loop, false};
    return static_cast<int>(free - voices_.begin());
}

void SoundMixer::setVolume(int slot, float volume) {
    // The slot is not checked, so a -1 from start must not be passed here, nor to halt or playing.
    voices_[static_cast<std::size_t>(slot)].volume = levelOf(volume);
}

void SoundMixer::halt(int slot) { voices_[static_cast<std::size_t>(slot)] = Voice{}; }

bool SoundMixer::playing(int slot) const { return voices_[static_cast<std::size_t>(slot)].clip != nullptr; }

void SoundMixer::pauseAll(bool paused) {
    for (Voice& v : voices_)
        if (v.clip) v.paused = paused;
}

void SoundMixer::add(const Sint16* samples, int channels, std::size_t frames, int volume, std::size_t at) {
    // A mono clip's one sample goes to both sides.
    const std::size_t right = channels == 2 ? 1 : 0;
    for (std::size_t f = 0; f < frames; ++f, samples += channels) {
        sum_[2 * (at + f)] += samples[0] * volume / kFullVolume;
        sum_[2 * (at + f) + 1] += samples[right] * volume / kFullVolume;
    }
}

bool SoundMixer::mixSamples(Voice& v, std::size_t count) {
    const SoundClip& clip = *v.clip;
    const std::size_t length = clip.frames();
    for (std::size_t f = 0; f < count;) {
        if (v.next >= length) {
            // The tail already added stays in the sum, so a clip ending inside a buffer is still
            // heard to its last frame.
            if (!v.loop || length == 0) return false;
            v.next = 0;
        }
        // Takes what is left of the clip or the buffer, whichever is shorter. A looping clip of
        // 100 frames at 90, asked for 30, gives 10, wraps, then gives 20.
        const std::size_t n = std::min(length - v.next, count - f);
        add(&clip.samples[v.next * static_cast<std::size_t>(clip.channels)], clip.channels, n, v.volume, f);
        v.next += n;
        f += n;
    }
    return true;
}

bool SoundMixer::mixStream(Voice& v, std::size_t count) {
    const int channels = v.clip->channels;
    bool rewound = false;
    for (std::size_t f = 0; f < count;) {
        v.decoded.resize((count - f) * static_cast<std::size_t>(channels));
        const int got = v.stream->read(v.decoded.data(), static_cast<int>(count - f));
        if (got < 0) return false;
        if (got == 0) {
            // A loop that gives nothing right after starting again would never fill the buffer.
            if (!v.loop || rewound) return false;
            v.stream->rewind();
            rewound = true;
            continue;
        }
        rewound = false;
        add(v.decoded.data(), channels, static_cast<std::size_t>(got), v.volume, f);
        f += static_cast<std::size_t>(got);
    }
    return true;
}

void SoundMixer::mix(Sint16* stereo, int frames) {
    const auto count = static_cast<std::size_t>(frames);
    sum_.assign(2 * count, 0);
    for (Voice& v : voices_) {
        if (!v.clip || v.paused) continue;
        // False means the voice is finished or failed; resetting it frees its slot and its
        // decoder.
        if (!(v.stream ? mixStream(v, count) : mixSamples(v, count))) v = Voice{};
    }
    // Clamping waits until all voices are in: two at 30000 add up to 60000 and come out as 32767
    // instead of wrapping round.
    for (std::size_t i = 0; i < 2 * count; ++i)
        stereo[i] = static_cast<Sint16>(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace sdl2
