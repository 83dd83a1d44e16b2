// Sound files decoded once, at load: effects through SDL's WAV reader, the music through libvorbisfile.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "sound_mixer.hpp"

namespace sdl2 {
namespace {

// Clips are converted only when they differ from what the mixer takes, and then in one buffer.
std::optional<SoundClip> convert(const Uint8* data, std::size_t bytes, const SDL_AudioSpec& from, int rate,
                                 std::string& error) {
    const int channels = std::min<int>(from.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), rate) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SoundClip clip;
    clip.channels = channels;
    if (!cvt.needed) {
        clip.samples.resize(bytes / sizeof(Sint16));
        std::copy_n(data, clip.samples.size() * sizeof(Sint16),
                    reinterpret_cast<Uint8*>(clip.samples.data()));
        return clip;
    }
    const std::size_t room = bytes * static_cast<std::size_t>(cvt.len_mult);
    clip.samples.resize((room + sizeof(Sint16) - 1) / sizeof(Sint16));
    cvt.buf = reinterpret_cast<Uint8*>(clip.samples.data());
    std::copy_n(data, bytes, cvt.buf);
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    clip.samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(Sint16));
    clip.samples.shrink_to_fit();
    return clip;
}

std::optional<SoundClip> loadWav(const std::filesystem::path& file, int rate, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
    return convert(data, bytes, spec, rate, error);
}

std::optional<SoundClip> loadVorbis(const std::filesystem::path& file, int rate, std::string& error) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) {
        error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    const std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> owned(&vorbis, &ov_clear);
    const vorbis_info* info = ov_info(&vorbis, -1);
    // Decoded straight into the clip, which is already in the mixer's format when the rate and channels
    // match.
    SoundClip clip;
    clip.channels = info->channels;
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    if (frames > 0)
        clip.samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info->channels));
    char chunk[4096];
    int section = 0;
    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    while (true) {
        const long got = ov_read(&vorbis, chunk, sizeof chunk, kBigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            error = "the Ogg Vorbis stream is damaged";
            return std::nullopt;
        }
        const std::size_t at = clip.samples.size();
        clip.samples.resize(at + static_cast<std::size_t>(got) / sizeof(Sint16));
        std::copy_n(chunk, got, reinterpret_cast<char*>(clip.samples.data() + at));
    }
    if (info->rate == rate && info->channels <= 2) return clip;
    SDL_AudioSpec spec{};
    spec.format = AUDIO_S16SYS;
    spec.channels = static_cast<Uint8>(info->channels);
    spec.freq = static_cast<int>(info->rate);
    return convert(reinterpret_cast<const Uint8*>(clip.samples.data()), clip.samples.size() * sizeof(Sint16),
                   spec, rate, error);
}

}  // namespace

std::optional<SoundClip> loadSoundClip(const std::filesystem::path& file, int rate, std::string& error) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ogg" ? loadVorbis(file, rate, error) : loadWav(file, rate, error);
}

}  // namespace sdl2
