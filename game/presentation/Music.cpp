// Music follows the stored "music" choice; anything but exactly "ON" counts as off.
#include "presentation/Music.hpp"

#include "engine/log.hpp"
#include "presentation/single_player.hpp"

namespace Brisella::Scripts::Music {

void Music::created() {
    MusicState& state = processWide(world()).Music;
    presentation::keepFirstInstance(state.Instance, *this);
    AudioSource = gameObject().get<engine::AudioPlayer>();
    const std::string status = world().preferences().getString("music", "ON");
    engine::log::info("musicStatus=", status);
    // The calls go through the shared Instance rather than this object, so a later copy, which is
    // destroyed at the end of the frame, applies the stored choice to the player that stays.
    if (status == "ON") {
        state.Instance->MusicON();
    } else {
        // Any other text, such as "on", lands here and is rewritten in the store as "OFF".
        state.Instance->MusicOFF();
    }
}

void Music::MusicON() {
    engine::log::info("MusicON");
    // Without an audio player the choice is still recorded and stored.
    if (AudioSource) AudioSource->setMute(false);
    processWide(world()).Music.isMusic = true;
    presentation::storeSwitch(world(), "music", "ON");
}

void Music::MusicOFF() {
    engine::log::info("MusicOFF");
    if (AudioSource) AudioSource->setMute(true);
    processWide(world()).Music.isMusic = false;
    presentation::storeSwitch(world(), "music", "OFF");
}

}  // namespace Brisella::Scripts::Music
