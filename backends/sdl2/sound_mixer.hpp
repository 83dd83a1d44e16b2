// Mixes the game's clips into the sound device's stereo stream: one voice per slot, each with its own volume.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdl2 {

// Interleaved 16-bit samples at the device's rate, mono or stereo.
struct SoundClip {
    std::vector<Sint16> samples;
    int channels = 1;
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// A WAV or Ogg Vorbis file decoded whole at rate samples a second, stereo or mono as it was made; nothing,
// with the reason in error, when it cannot be read.
std::optional<SoundClip> loadSoundClip(const std::filesystem::path& file, int rate, std::string& error);

// Not locked: the owner calls it under the sound device's lock. Clips must outlive the voices playing them.
class SoundMixer {
public:
    static constexpr int kFullVolume = 128;

    explicit SoundMixer(int slots) : voices_(static_cast<std::size_t>(slots)) {}

    // The first free slot, now playing clip from its start; -1 when every slot is busy.
    int start(const SoundClip& clip, float volume, bool loop);
    void setVolume(int slot, float volume);
    void halt(int slot);
    // A paused voice still holds its slot.
    bool playing(int slot) const;
    // Pauses or resumes the voices playing now; clips started while paused play at once.
    void pauseAll(bool paused);
    // Overwrites frames stereo frames with the sum of the playing voices, clipped.
    void mix(Sint16* stereo, int frames);

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        std::size_t next = 0;  // frame
        int volume = 0;        // of kFullVolume
        bool loop = false;
        bool paused = false;
    };
    static int levelOf(float volume);

    std::vector<Voice> voices_;
    std::vector<int> sum_;  // two per frame, reused across calls
};

}  // namespace sdl2
