// Time and the level clock stand still while the panel is open; resuming starts both again.
#include "play/PauseUI.hpp"

#include "board/Editor.hpp"
#include "play/Menu.hpp"
#include "play/Touch.hpp"
#include "presentation/Sound.hpp"

void PauseUI::frame() {
    if (world().time().frameCount == openedAt_) return;
    const engine::Input& in = world().input();
    if (in.backDown) {
        resume();
        return;
    }
    if (!in.pointerDown) return;
    const engine::GameObject* hit = world().hitTest(world().screenToWorld(in.pointer));
    if (hit && hit->name() == "resume") resume();
}

void PauseUI::enabled() {
    openedAt_ = world().time().frameCount;
    Editor::down = true;
    Menu::isRun = false;
    world().setTimeScale(0);
}

void PauseUI::resume() {
    Sound::click();
    Editor::down = false;
    Touch::isPause = false;
    Menu::isRun = true;
    world().setTimeScale(1);
    gameObject().setActive(false);
}
