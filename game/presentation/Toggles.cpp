// Each switch calls the one player instance, which stores the choice.
#include "presentation/Toggles.hpp"

#include "presentation/Music.hpp"
#include "presentation/Sound.hpp"

void ToggleMusic::enabled() {
    if (MyToggle) MyToggle->setIsOnWithoutNotify(processWide(world()).Music.isMusic);
}

void ToggleMusic::SwitchMusic(bool newValue) {
    MusicPlayer* player = processWide(world()).Music.Instance.get();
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
    Sound* player = processWide(world()).Sound.sound.get();
    if (!player) return;
    if (newValue) {
        player->SoundON();
    } else {
        player->SoundOFF();
    }
}
