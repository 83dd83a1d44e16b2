// Sound through SDL's device and our own mixer: one background load of all clips, then plays that never touch
// the disk.
#include "sdl_audio.hpp"

#include <algorithm>
#include <system_error>

#include "common/worker_threads.hpp"

namespace fs = std::filesystem;

namespace sdl2 {
namespace {

constexpr int kSlots = 32;
constexpr int kRate = 44100;
// 46 ms a buffer: the device's thread, which wakes once a buffer to decode the music, was a third of what a
// paused level costs at half this, and a tap's sound still comes with the tap.
constexpr int kBufferSamples = 2048;

// Holds the device's lock, so the mixer is not read by the device's thread meanwhile.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio(const fs::path& resources, platform::LogSink& log) : log_(log), mixer_(kSlots) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(resources / "Audio", error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || !isSoundClipFile(it->path())) continue;
        std::string clip = it->path().lexically_relative(resources).generic_string();
        known_.insert(clip);
        files_.emplace_back(std::move(clip), it->path());
    }
}

void SdlAudio::open() {
    opened_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferSamples;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    // SDL converts to whatever the device takes, so the mixer always works in this one format.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        (device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0)) == 0) {
        log_.write(platform::LogLevel::Info, std::string("No sound: cannot open an audio device (") +
                                                 SDL_GetError() + "); the game runs silent");
        waiting_.clear();
        return;
    }
    owners_.assign(kSlots, 0);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        stopping_ = true;
        if (loader_.joinable()) loader_.join();
        SDL_CloseAudioDevice(device_);
    }
    if (opened_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    constexpr int kFrameBytes = 2 * sizeof(Sint16);
    static_cast<SdlAudio*>(self)->mixer_.mix(reinterpret_cast<Sint16*>(stream), bytes / kFrameBytes);
}

void SdlAudio::load(std::vector<std::pair<std::string, fs::path>> files) {
    for (auto& [clip, file] : files) {
        if (stopping_) return;
        Loaded loaded;
        loaded.clip = loadSoundClip(file, kRate, loaded.error);
        const std::lock_guard lock(mutex_);
        loaded_.emplace(std::move(clip), std::move(loaded));
    }
}

SdlAudio::State SdlAudio::find(const std::string& clip, const SoundClip*& sound, std::string& error) {
    if (!known_.contains(clip)) return State::Missing;
    const std::lock_guard lock(mutex_);
    auto it = loaded_.find(clip);
    if (it == loaded_.end()) return State::Loading;
    sound = it->second.clip ? &*it->second.clip : nullptr;
    error = it->second.error;
    return sound ? State::Ready : State::Failed;
}

platform::VoiceId SdlAudio::play(const std::string& clip, float volume, bool loop) {
    // Until the device is opened every clip is still loading.
    if (opened_ && device_ == 0) return 0;
    const SoundClip* sound = nullptr;
    std::string error;
    switch (find(clip, sound, error)) {
        case State::Ready: return start(*sound, volume, loop, nextVoice_++);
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
    if (const int slot = slotOf(voice); slot >= 0) {
        const DeviceLock lock(device_);
        mixer_.setVolume(slot, volume);
    }
}

void SdlAudio::stop(platform::VoiceId voice) {
    waiting_.erase(voice);
    if (const int slot = slotOf(voice); slot >= 0) {
        const DeviceLock lock(device_);
        mixer_.halt(slot);
        owners_[static_cast<std::size_t>(slot)] = 0;
    }
}

void SdlAudio::update() {
    // A sound server may take many milliseconds to answer, and the first frame need not wait for it.
    if (!opened_) open();
    // Decoding the clips, the music most of all, would compete with the first frame for the processor.
    // Without threads, a clip is loaded a frame: the music stays packed until it plays, so none takes long.
    if (device_ != 0 && !kWorkerThreads && !files_.empty()) {
        load({std::move(files_.front())});
        files_.erase(files_.begin());
    } else if (device_ != 0 && kWorkerThreads && !loader_.joinable()) {
        loader_ = std::thread([this, files = std::move(files_)]() mutable { load(std::move(files)); });
    }
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const SoundClip* sound = nullptr;
        std::string error;
        const State state = find(it->second.clip, sound, error);
        if (state == State::Loading) {
            ++it;
            continue;
        }
        if (state == State::Ready) {
            start(*sound, it->second.volume, true, it->first);
        } else {
            warnOnce(it->second.clip, error);
        }
        it = waiting_.erase(it);
    }
}

void SdlAudio::setPaused(bool paused) {
    if (device_ == 0 || paused == paused_) return;
    paused_ = paused;
    const DeviceLock lock(device_);
    mixer_.pauseAll(paused);
}

platform::VoiceId SdlAudio::start(const SoundClip& sound, float volume, bool loop, platform::VoiceId voice) {
    const DeviceLock lock(device_);
    const int slot = mixer_.start(sound, volume, loop);
    if (slot < 0) return 0;
    owners_[static_cast<std::size_t>(slot)] = voice;
    return voice;
}

int SdlAudio::slotOf(platform::VoiceId voice) const {
    if (voice == 0) return -1;
    auto it = std::find(owners_.begin(), owners_.end(), voice);
    if (it == owners_.end()) return -1;
    const int slot = static_cast<int>(it - owners_.begin());
    const DeviceLock lock(device_);
    return mixer_.playing(slot) ? slot : -1;
}

void SdlAudio::warnOnce(const std::string& clip, const std::string& why) {
    if (warned_.insert(clip).second) {
        log_.write(platform::LogLevel::Warning, "Cannot play " + clip + ": " + why);
    }
}

}  // namespace sdl2
