// Time and the level clock stand still while the panel is open; resuming starts both again.
#include "play/PauseUI.hpp"

#include <utility>

#include "navigation/LevelChoice.hpp"
#include "play/dialogs.hpp"
#include "presentation/Sound.hpp"
#include "state/PlaySession.hpp"

using Brisella::Scripts::Music::Sound;

void PauseUI::frame() {
    if (world().takeBackPress() || world().takePauseKey()) resume();
}

void PauseUI::enabled() {
    PlaySession& s = playSession(world());
    boardHeld_ = s.Editor.down.hold();
    s.phase.pause();
    world().setTimeScale(0);
    // A classic game has no level to restart: two buttons, side by side.
    if (s.mapMode() || Button.size() < 3) return;
    if (Button[2]) Button[2]->setActive(false);
    for (const auto& [i, x] : {std::pair{0, 0.6f}, std::pair{1, -0.6f}}) {
        if (!Button[std::size_t(i)]) continue;
        const engine::Vec3 p = Button[std::size_t(i)]->localPosition();
        Button[std::size_t(i)]->setLocalPosition({x, p.y, p.z});
    }
}

void PauseUI::resume() {
    if (dialogs::homeMenuShown(world())) return;
    Sound::click(world());
    // Only the dialog's own hold goes: a colour sweep frozen halfway keeps the board until its last cell.
    boardHeld_.release();
    playSession(world()).phase.resume();
    world().setTimeScale(1);
    gameObject().setActive(false);
}

void PauseUI::ButtonRestart() {
    if (dialogs::homeMenuShown(world())) return;
    Sound::click(world());
    // The level stays paused until the restart itself, which may wait for the player's consent answer.
    dialogs::afterAdvert(world(), [&world = world()] {
        world.setTimeScale(1);
        playLevel(world, LevelChoice::again(playSession(world).MapLoader));
    });
}

void PauseUI::ButtonMenu() {
    if (dialogs::homeMenuShown(world())) return;
    Sound::click(world());
    dialogs::leaveToMenu(world());
}
