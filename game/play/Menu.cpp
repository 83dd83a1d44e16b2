// The level goes live 5 s after the scene starts; bonuses fill in small steps.
#include "play/Menu.hpp"

#include "play/MapLoader.hpp"
#include "presentation/Sound.hpp"
#include "state/PlaySession.hpp"

void Menu::firstFrame() { start("live after start-up", wait()); }

engine::Sequence Menu::wait() {
    co_await engine::seconds(5.0);
    playSession(world()).Menu.isRun = true;
}

void Menu::Win() {
    MenuState& menu = playSession(world()).Menu;
    if (menu.IsLose) return;
    Sound::pass(world());
    menu.isRun = false;
    if (WinUI) WinUI->setActive(true);
    menu.IsWin = true;
}

void Menu::timeinc(float time) {
    if (playSession(world()).Menu.IsLose) return;
    start("time bonus", inctimepersecond(time));
}

void Menu::scoreinc(std::int64_t score) { start("classic progress", incscorepersecond(score)); }

engine::Sequence Menu::inctimepersecond(float time) {
    constexpr float step = 0.4f;
    for (float remaining = time; remaining > 0; remaining -= step) {
        co_await engine::seconds(0.01);
        float& clock = playSession(world()).MapLoader.time;
        if (clock < MapLoader::TIMEPLAYER) clock += step;
    }
}

engine::Sequence Menu::incscorepersecond(std::int64_t score) {
    for (std::int64_t remaining = score; remaining > 0; --remaining) {
        co_await engine::seconds(0.02);
        std::int64_t& bar = playSession(world()).Menu.scorebar;
        if (bar < 5001) ++bar;
    }
}
