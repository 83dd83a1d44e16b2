// Mixes the game's clips into the sound device's stereo stream: one voice per slot, each with its own volume.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdl2 {

// Interleaved 16-bit samples at the device's rate, mono or stereo; or an Ogg Vorbis file at that rate,
// decoded as it plays, which holds a long clip in a thirtieth of the memory.
struct SoundClip {
    std::vector<Sint16> samples;
    int channels = 1;
    std::string vorbis = {};  // the file's bytes, when it is decoded as it plays
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// A WAV file decoded whole at rate samples a second, or an Ogg Vorbis file kept to be decoded as it plays
// (decoded whole when its rate differs), stereo or mono as it was made; nothing, with the reason in error,
// when it cannot be read.
std::optional<SoundClip> loadSoundClip(const std::filesystem::path& file, int rate, std::string& error);
// Whether loadSoundClip reads such a file: .wav or .ogg, in any case.
bool isSoundClipFile(const std::filesystem::path& file);

// Decodes an Ogg Vorbis file held in memory, a piece at a time.
class VorbisStream {
public:
    // bytes must outlive the stream; ok() says whether they are Ogg Vorbis.
    explicit VorbisStream(const std::string& bytes);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    bool ok() const { return open_; }
    int channels() const;
    int rate() const;
    // Decodes up to frames frames into samples, interleaved; 0 at the end, -1 when the stream is damaged.
    int read(Sint16* samples, int frames);
    void rewind();

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    bool open_ = false;
};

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
        std::unique_ptr<VorbisStream> stream;  // for a clip decoded as it plays
        std::vector<Sint16> decoded;           // the stream's latest piece
        std::size_t next = 0;                  // frame
        int volume = 0;                        // of kFullVolume
        bool loop = false;
        bool paused = false;
    };
    static int levelOf(float volume);
    // Adds frames frames of samples at volume into the sum from frame at on; false when the voice has ended.
    void add(const Sint16* samples, int channels, std::size_t frames, int volume, std::size_t at);
    bool mixSamples(Voice& v, std::size_t count);
    bool mixStream(Voice& v, std::size_t count);

    std::vector<Voice> voices_;
    std::vector<int> sum_;  // two per frame, reused across calls
};

}  // namespace sdl2
