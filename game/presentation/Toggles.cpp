// Each switch calls the one player instance, which stores the choice.
#include "presentation/Toggles.hpp"

#include "presentation/Music.hpp"
#include "presentation/Sound.hpp"

void ToggleMusic::enabled() {
    if (MyToggle) MyToggle->setIsOnWithoutNotify(MusicPlayer::isMusic);
}

void ToggleMusic::SwitchMusic(bool newValue) {
    if (!MusicPlayer::Instance) return;
    if (newValue) {
        MusicPlayer::Instance->MusicON();
    } else {
        MusicPlayer::Instance->MusicOFF();
    }
}

void ToggleSound::enabled() {
    if (MyToggle) MyToggle->setIsOnWithoutNotify(Sound::isSound);
}

void ToggleSound::SwitchSound(bool newValue) {
    if (!Sound::sound) return;
    if (newValue) {
        Sound::sound->SoundON();
    } else {
        Sound::sound->SoundOFF();
    }
}
