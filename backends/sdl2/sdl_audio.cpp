// Sound through SDL2_mixer: one background load of all clips, then plays that never touch the disk.
#include "sdl_audio.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

namespace fs = std::filesystem;

namespace sdl2 {
namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kBufferSamples = 1024;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool isClip(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".wav" || extension == ".ogg";
}

}  // namespace

SdlAudio::SdlAudio(const fs::path& resources, platform::LogSink& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        log_.write(platform::LogLevel::Info, std::string("No sound: cannot open an audio device (") +
                                                 SDL_GetError() + "); the game runs silent");
        return;
    }
    open_ = true;
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    owners_.assign(kChannels, 0);

    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(resources / "Audio", error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || !isClip(it->path())) continue;
        std::string clip = it->path().lexically_relative(resources).generic_string();
        known_.insert(clip);
        files.emplace_back(std::move(clip), it->path());
    }
    loader_ = std::thread([this, files = std::move(files)]() mutable { load(std::move(files)); });
}

SdlAudio::~SdlAudio() {
    if (!open_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    stopping_ = true;
    loader_.join();
    Mix_HaltChannel(-1);
    loaded_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::load(std::vector<std::pair<std::string, fs::path>> files) {
    for (auto& [clip, file] : files) {
        if (stopping_) return;
        Loaded loaded;
        loaded.chunk.reset(Mix_LoadWAV(file.c_str()));
        if (!loaded.chunk) loaded.error = Mix_GetError();
        const std::lock_guard lock(mutex_);
        loaded_.emplace(std::move(clip), std::move(loaded));
    }
}

SdlAudio::State SdlAudio::find(const std::string& clip, Mix_Chunk*& chunk, std::string& error) {
    if (!known_.contains(clip)) return State::Missing;
    const std::lock_guard lock(mutex_);
    auto it = loaded_.find(clip);
    if (it == loaded_.end()) return State::Loading;
    chunk = it->second.chunk.get();
    error = it->second.error;
    return chunk ? State::Ready : State::Failed;
}

platform::VoiceId SdlAudio::play(const std::string& clip, float volume, bool loop) {
    if (!open_) return 0;
    Mix_Chunk* chunk = nullptr;
    std::string error;
    switch (find(clip, chunk, error)) {
        case State::Ready: return start(chunk, volume, loop, nextVoice_++);
        case State::Loading:
            if (loop) {
                waiting_.emplace(nextVoice_, Waiting{clip, volume});
                return nextVoice_++;
            }
            warnOnce(clip, "it has not finished loading");
            return 0;
        case State::Missing: warnOnce(clip, "there is no such clip in the Audio folder"); return 0;
        case State::Failed: warnOnce(clip, error); return 0;
    }
    return 0;
}

void SdlAudio::setVolume(platform::VoiceId voice, float volume) {
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
    if (const int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void SdlAudio::stop(platform::VoiceId voice) {
    waiting_.erase(voice);
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        owners_[static_cast<std::size_t>(channel)] = 0;
    }
}

void SdlAudio::update() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        Mix_Chunk* chunk = nullptr;
        std::string error;
        const State state = find(it->second.clip, chunk, error);
        if (state == State::Loading) {
            ++it;
            continue;
        }
        if (state == State::Ready) {
            start(chunk, it->second.volume, true, it->first);
        } else {
            warnOnce(it->second.clip, error);
        }
        it = waiting_.erase(it);
    }
}

void SdlAudio::setPaused(bool paused) {
    if (!open_ || paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

platform::VoiceId SdlAudio::start(Mix_Chunk* chunk, float volume, bool loop, platform::VoiceId voice) {
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return 0;
    // The volume goes on before the clip starts, so its first samples are not too loud.
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    owners_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlAudio::channelOf(platform::VoiceId voice) const {
    if (voice == 0) return -1;
    auto it = std::find(owners_.begin(), owners_.end(), voice);
    if (it == owners_.end()) return -1;
    const int channel = static_cast<int>(it - owners_.begin());
    return Mix_Playing(channel) ? channel : -1;
}

void SdlAudio::warnOnce(const std::string& clip, const std::string& why) {
    if (warned_.insert(clip).second) {
        log_.write(platform::LogLevel::Warning, "Cannot play " + clip + ": " + why);
    }
}

}  // namespace sdl2
