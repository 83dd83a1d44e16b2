// Sound files read at load: WAV effects decoded whole by SDL's reader, Ogg Vorbis kept and decoded by
// libvorbisfile as it plays.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>

#include "sound_mixer.hpp"

namespace sdl2 {
namespace {

// Clips are converted only when they differ from what the mixer takes, and then in one buffer.
std::string lowerExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which it does not accept. "Hit.OGG" gives ".ogg".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::optional<SoundClip> convert(const Uint8* data, std::size_t bytes, const SDL_AudioSpec& from, int rate,
                                 std::string& error) {
    // Mono stays mono and anything wider is brought down to stereo, so a six-channel file becomes
    // two; the mixer reads one or two samples a frame.
    const int channels = std::min<int>(from.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), rate) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SoundClip clip;
    clip.channels = channels;
    // Already 16-bit at the mixer's rate: the bytes are copied as they are, with an odd last byte
    // dropped by the division.
    if (!cvt.needed) {
        clip.samples.resize(bytes / sizeof(Sint16));
        std::copy_n(data, clip.samples.size() * sizeof(Sint16),
                    reinterpret_cast<Uint8*>(clip.samples.data()));
        return clip;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input, not just the result. Rounding up covers an odd byte count: 3 bytes times 3 is 9,
    // which needs 5 samples.
    const std::size_t room = bytes * static_cast<std::size_t>(cvt.len_mult);
    clip.samples.resize((room + sizeof(Sint16) - 1) / sizeof(Sint16));
    cvt.buf = reinterpret_cast<Uint8*>(clip.samples.data());
    std::copy_n(data, bytes, cvt.buf);
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // len_cvt is what the conversion really produced; the spare room behind it would otherwise
    // play as extra sound.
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
    // SDL allocated the buffer, so SDL frees it, after convert has copied from it.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
    return convert(data, bytes, spec, rate, error);
}

std::optional<SoundClip> loadVorbis(const std::filesystem::path& file, int rate, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened sets the fail bit without the end-of-file bit. An empty file
    // gets past this and is refused when the stream fails to open.
    if (!in && !in.eof()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    VorbisStream stream(bytes);
    if (!stream.ok()) {
        error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    SoundClip clip;
    clip.channels = stream.channels();
    // A stream that already suits the mixer stays compressed, and each voice decodes it for
    // itself. The decoder above refers to these bytes, so it must not be read once they are moved.
    if (stream.rate() == rate && stream.channels() <= 2) {
        clip.vorbis = std::move(bytes);
        return clip;
    }
    constexpr int kPiece = 4096;
    while (true) {
        const std::size_t at = clip.samples.size();
        // Each round makes room for a full piece, then trims to what came: with two channels, 8192
        // samples are added, and if 1000 frames arrive 2000 of them stay. The round that gets
        // nothing trims its whole piece before leaving.
        clip.samples.resize(at + kPiece * static_cast<std::size_t>(clip.channels));
        const int got = stream.read(clip.samples.data() + at, kPiece);
        if (got < 0) {
            error = "the Ogg Vorbis stream is damaged";
            return std::nullopt;
        }
        clip.samples.resize(at + static_cast<std::size_t>(got) * static_cast<std::size_t>(clip.channels));
        if (got == 0) break;
    }
    SDL_AudioSpec spec{};
    spec.format = AUDIO_S16SYS;
    spec.channels = static_cast<Uint8>(clip.channels);
    spec.freq = stream.rate();
    return convert(reinterpret_cast<const Uint8*>(clip.samples.data()), clip.samples.size() * sizeof(Sint16),
                   spec, rate, error);
}

}  // namespace

// Lets libvorbisfile read from memory as if from a file. It refers to the caller's string without
// copying it, so that string must outlive the stream and stay unchanged.
struct VorbisStream::Decoder {
    const std::string& bytes;
    std::size_t at = 0;
    OggVorbis_File file;

    static std::size_t read(void* into, std::size_t size, std::size_t count, void* self) {
        auto& d = *static_cast<Decoder*>(self);
        // Near the end only the remaining bytes are copied; at the end the result is 0, which the
        // library takes as end of file.
        const std::size_t n = std::min(size * count, d.bytes.size() - d.at);
        std::copy_n(d.bytes.data() + d.at, n, static_cast<char*>(into));
        d.at += n;
        return size == 0 ? 0 : n / size;
    }
    static int seek(void* self, ogg_int64_t offset, int whence) {
        auto& d = *static_cast<Decoder*>(self);
        const auto base = whence == SEEK_SET   ? 0
                          : whence == SEEK_CUR ? static_cast<ogg_int64_t>(d.at)
                                               : static_cast<ogg_int64_t>(d.bytes.size());
        // Landing exactly on the end is allowed, as the library seeks there to learn the length. A
        // refused seek leaves the position as it was.
        if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(d.bytes.size())) return -1;
        d.at = static_cast<std::size_t>(base + offset);
        return 0;
    }
    static long tell(void* self) { return static_cast<long>(static_cast<Decoder*>(self)->at); }
};

VorbisStream::VorbisStream(const std::string& bytes) : decoder_(new Decoder{bytes, 0, {}}) {
    // No close callback, since the bytes belong to the caller.
    const ov_callbacks callbacks{&Decoder::read, &Decoder::seek, nullptr, &Decoder::tell};
    open_ = ov_open_callbacks(decoder_.get(), &decoder_->file, nullptr, 0, callbacks) == 0;
}

VorbisStream::~VorbisStream() {
    // Only a stream that opened is cleared; the other methods likewise need ok() to be true first.
    if (open_) ov_clear(&decoder_->file);
}

int VorbisStream::channels() const { return ov_info(&decoder_->file, -1)->channels; }

int VorbisStream::rate() const { return static_cast<int>(ov_info(&decoder_->file, -1)->rate); }

// Returns whole frames, fewer than asked for only at the end of the stream, 0 when nothing is
// left, and -1 on any decoding error, even if some frames were decoded before it.
int VorbisStream::read(Sint16* samples, int frames) {
    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    const int frameBytes = channels() * static_cast<int>(sizeof(Sint16));
    char* into = reinterpret_cast<char*>(samples);
    int filled = 0;
    int section = 0;
    while (filled < frames * frameBytes) {
        // ov_read counts in bytes and may hand over less than asked, so the loop goes on from
        // where it stopped: 100 stereo frames are 400 bytes, perhaps 256 and then 144. The 2 and 1
        // ask for signed 16-bit samples.
        const long got =
            ov_read(&decoder_->file, into + filled, frames * frameBytes - filled, kBigEndian, 2, 1, &section);
        if (got < 0) return -1;
        if (got == 0) break;
        filled += static_cast<int>(got);
    }
    return filled / frameBytes;
}

void VorbisStream::rewind() { ov_raw_seek(&decoder_->file, 0); }

std::optional<SoundClip> loadSoundClip(const std::filesystem::path& file, int rate, std::string& error) {
    // Every extension but .ogg goes to the WAV reader, which reports an error for what it cannot
    // read.
    return lowerExtension(file) == ".ogg" ? loadVorbis(file, rate, error) : loadWav(file, rate, error);
}

bool isSoundClipFile(const std::filesystem::path& file) {
    const std::string extension = lowerExtension(file);
    return extension == ".wav" || extension == ".ogg";
}

}  // namespace sdl2
