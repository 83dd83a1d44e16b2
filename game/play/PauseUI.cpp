// Time stands still while the panel is open; leaving it sets the time scale back to 1.
#include "play/PauseUI.hpp"

#include "board/Editor.hpp"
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
    if (hit && hit->name() == "resume") {
        Sound::click();
        resume();
    }
}

void PauseUI::enabled() {
    openedAt_ = world().time().frameCount;
    Editor::down = true;
}

void PauseUI::resume() {
    Editor::down = false;
    world().setTimeScale(1);
    Touch::isPause = false;
    gameObject().setActive(false);
}
