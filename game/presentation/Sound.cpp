// Sound effects follow the stored "sound" choice; anything but exactly "ON" counts as off.
#include "presentation/Sound.hpp"

#include "engine/log.hpp"

namespace Brisella::Scripts::Music {

engine::Ref<Sound> Sound::sound;
bool Sound::isSound = false;

void Sound::created() {
    if (!sound) {
        world().keepAcrossLoads(&gameObject());
        sound = this;
    } else if (sound.get() != this) {
        world().destroyAtEndOfFrame(&gameObject());
    }
    AudioSource = gameObject().get<engine::AudioPlayer>();
    if (world().preferences().getString("sound", "ON") == "ON") {
        engine::log::info("SoundON");
        isSound = true;
        store("ON");
    } else {
        engine::log::info("SoundOFF");
        isSound = false;
        store("OFF");
    }
}

void Sound::SoundON() {
    engine::log::info("SoundON");
    isSound = true;
    store("ON");
}

void Sound::SoundOFF() {
    engine::log::info("SoundOFF");
    isSound = false;
    store("OFF");
}

void Sound::store(const char* value) {
    auto& prefs = world().preferences();
    prefs.setString("sound", value);
    if (!prefs.save()) engine::log::warning("the sound setting could not be saved");
}

void Sound::cue(std::size_t index) {
    if (!isSound || !sound || !sound->AudioSource) return;
    const std::string& clip = sound->aclip[index];
    if (!clip.empty()) sound->AudioSource->playOneShot(clip, 1.0f);
}

}  // namespace Brisella::Scripts::Music
