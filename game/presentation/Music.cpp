// Music follows the stored "music" choice; anything but exactly "ON" counts as off.
#include "presentation/Music.hpp"

#include "engine/log.hpp"

namespace Brisella::Scripts::Music {

engine::Ref<Music> Music::Instance;
bool Music::isMusic = false;

void Music::created() {
    if (!Instance) {
        world().keepAcrossLoads(&gameObject());
        Instance = this;
    } else if (Instance.get() != this) {
        world().destroyAtEndOfFrame(&gameObject());
    }
    AudioSource = gameObject().get<engine::AudioPlayer>();
    const std::string status = world().preferences().getString("music", "ON");
    engine::log::info("musicStatus=", status);
    if (status == "ON") {
        Instance->MusicON();
    } else {
        Instance->MusicOFF();
    }
}

void Music::MusicON() {
    engine::log::info("MusicON");
    if (AudioSource) AudioSource->setMute(false);
    isMusic = true;
    store("ON");
}

void Music::MusicOFF() {
    engine::log::info("MusicOFF");
    if (AudioSource) AudioSource->setMute(true);
    isMusic = false;
    store("OFF");
}

void Music::store(const char* value) {
    auto& prefs = world().preferences();
    prefs.setString("music", value);
    if (!prefs.save()) engine::log::warning("the music setting could not be saved");
}

}  // namespace Brisella::Scripts::Music
