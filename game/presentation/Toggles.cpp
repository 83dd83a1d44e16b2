// The music and sound switches call the one player instance, which stores the choice; reduced motion is only
// a stored choice, read where motion is drawn.
#include "presentation/Toggles.hpp"

#include "presentation/Motion.hpp"
#include "presentation/Music.hpp"
#include "presentation/Sound.hpp"
#include "presentation/single_player.hpp"

void ToggleMusic::enabled() {
    if (MyToggle) MyToggle->setIsOnWithoutNotify(processWide(world()).Music.isMusic);
}

void ToggleMusic::SwitchMusic(bool newValue) {
    Brisella::Scripts::Music::Music* player = processWide(world()).Music.Instance.get();
    if (!player) return;
    if (newValue) {
        player->MusicON();
    } else {
        player->MusicOFF();
    }
}

void ToggleSound::enabled() {
    if (MyToggle) MyToggle->setIsOnWithoutNotify(processWide(world()).Sound.isSound);
}

void ToggleSound::SwitchSound(bool newValue) {
    Brisella::Scripts::Music::Sound* player = processWide(world()).Sound.sound.get();
    if (!player) return;
    if (newValue) {
        player->SoundON();
    } else {
        player->SoundOFF();
    }
}

void ToggleMotion::enabled() {
    if (MyToggle) MyToggle->setIsOnWithoutNotify(presentation::reducedMotion(world()));
}

void ToggleMotion::SwitchMotion(bool reduced) {
    presentation::storeSwitch(world(), presentation::kReducedMotionKey, reduced ? "ON" : "OFF");
}
