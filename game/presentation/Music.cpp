// Music follows the stored "music" choice; anything but exactly "ON" counts as off.
#include "presentation/Music.hpp"

#include "engine/log.hpp"
#include "presentation/single_player.hpp"

namespace Brisella::Scripts::Music {

engine::Ref<Music> Music::Instance;
bool Music::isMusic = false;

void Music::created() {
    presentation::keepFirstInstance(Instance, *this);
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
    presentation::storeSwitch(world(), "music", "ON");
}

void Music::MusicOFF() {
    engine::log::info("MusicOFF");
    if (AudioSource) AudioSource->setMute(true);
    isMusic = false;
    presentation::storeSwitch(world(), "music", "OFF");
}

}  // namespace Brisella::Scripts::Music
