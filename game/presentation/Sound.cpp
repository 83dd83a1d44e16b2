// Sound effects follow the stored "sound" choice; anything but exactly "ON" counts as off.
#include "presentation/Sound.hpp"

#include "engine/log.hpp"
#include "presentation/single_player.hpp"

namespace Brisella::Scripts::Music {

engine::Ref<Sound> Sound::sound;
bool Sound::isSound = false;

void Sound::created() {
    presentation::keepFirstInstance(sound, *this);
    AudioSource = gameObject().get<engine::AudioPlayer>();
    if (world().preferences().getString("sound", "ON") == "ON") {
        SoundON();
    } else {
        SoundOFF();
    }
}

void Sound::SoundON() {
    engine::log::info("SoundON");
    isSound = true;
    presentation::storeSwitch(world(), "sound", "ON");
}

void Sound::SoundOFF() {
    engine::log::info("SoundOFF");
    isSound = false;
    presentation::storeSwitch(world(), "sound", "OFF");
}

void Sound::cue(std::size_t index) {
    if (!isSound || !sound || !sound->AudioSource) return;
    const std::string& clip = sound->aclip[index];
    if (!clip.empty()) sound->AudioSource->playOneShot(clip, 1.0f);
}

}  // namespace Brisella::Scripts::Music
