// Sound files decoded once, at load: effects through SDL's WAV reader, the music through libvorbisfile.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "sound_mixer.hpp"

namespace sdl2 {
namespace {

std::optional<SoundClip> convert(const Uint8* data, std::size_t bytes, const SDL_AudioSpec& from, int rate,
                                 std::string& error) {
    const int channels = std::min<int>(from.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), rate) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::vector<Uint8> buffer(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy_n(data, bytes, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    SoundClip clip;
    clip.channels = channels;
    clip.samples.resize(converted / sizeof(Sint16));
    std::copy_n(buffer.data(), clip.samples.size() * sizeof(Sint16),
                reinterpret_cast<Uint8*>(clip.samples.data()));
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
    std::vector<Uint8> pcm;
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
        pcm.insert(pcm.end(), chunk, chunk + got);
    }
    SDL_AudioSpec spec{};
    spec.format = AUDIO_S16SYS;
    spec.channels = static_cast<Uint8>(info->channels);
    spec.freq = static_cast<int>(info->rate);
    return convert(pcm.data(), pcm.size(), spec, rate, error);
}

}  // namespace

std::optional<SoundClip> loadSoundClip(const std::filesystem::path& file, int rate, std::string& error) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ogg" ? loadVorbis(file, rate, error) : loadWav(file, rate, error);
}

}  // namespace sdl2
