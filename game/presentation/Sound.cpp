// Sound effects follow the stored "sound" choice; anything but exactly "ON" counts as off.
#include "presentation/Sound.hpp"

#include "engine/log.hpp"
#include "presentation/single_player.hpp"

namespace Brisella::Scripts::Music {

void Sound::created() {
    presentation::keepFirstInstance(processWide(world()).Sound.sound, *this);
    AudioSource = gameObject().get<engine::AudioPlayer>();
    // A later copy may call its own switch methods here, since they touch only the process-wide
    // state and the store, not the AudioSource.
    if (world().preferences().getString("sound", "ON") == "ON") {
        SoundON();
    } else {
        SoundOFF();
    }
}

void Sound::SoundON() {
    engine::log::info("SoundON");
    processWide(world()).Sound.isSound = true;
    presentation::storeSwitch(world(), "sound", "ON");
}

void Sound::SoundOFF() {
    engine::log::info("SoundOFF");
    processWide(world()).Sound.isSound = false;
    presentation::storeSwitch(world(), "sound", "OFF");
}

// The static cues reach the player through the process-wide state, so callers need no reference to
// it. The index is not checked and must stay below the size of aclip.
void Sound::cue(engine::World& w, std::size_t index) {
    const SoundState& state = processWide(w).Sound;
    const Sound* player = state.sound.get();
    // The switch is tested only as a cue starts.
    if (!state.isSound || !player || !player->AudioSource) return;
    const std::string& clip = player->aclip[index];
    if (!clip.empty()) player->AudioSource->playOneShot(clip, 1.0f);
}

}  // namespace Brisella::Scripts::Music
