// Time and the level clock stand still while the panel is open; resuming starts both again.
#include "play/PauseUI.hpp"

#include "presentation/Sound.hpp"
#include "state/PlaySession.hpp"

void PauseUI::frame() {
    if (world().takeBackPress()) resume();
}

void PauseUI::enabled() {
    PlaySession& s = playSession(world());
    s.Editor.down = true;
    s.Menu.isRun = false;
    world().setTimeScale(0);
}

void PauseUI::resume() {
    Sound::click(world());
    PlaySession& s = playSession(world());
    s.Editor.down = false;
    s.Touch.isPause = false;
    s.Menu.isRun = true;
    world().setTimeScale(1);
    gameObject().setActive(false);
}
