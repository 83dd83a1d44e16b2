// The level goes live 5 s after the scene starts; bonuses fill in small steps.
#include "play/Menu.hpp"

#include "play/MapLoader.hpp"
#include "presentation/Sound.hpp"

bool Menu::isRun = false;
bool Menu::IsWin = false;
bool Menu::IsLose = false;
std::int64_t Menu::scorebar = 0;

void Menu::firstFrame() {
    if (MapLoader::Mode != 1) scorebar = 0;
    start("live after start-up", wait());
}

engine::Sequence Menu::wait() {
    co_await engine::seconds(5.0);
    isRun = true;
}

void Menu::Win() {
    if (IsLose) return;
    Sound::pass();
    isRun = false;
    if (WinUI) WinUI->setActive(true);
    IsWin = true;
}

void Menu::timeinc(float time) {
    if (IsLose) return;
    start("time bonus", inctimepersecond(time));
}

void Menu::scoreinc(std::int64_t score) { start("classic progress", incscorepersecond(score)); }

engine::Sequence Menu::inctimepersecond(float time) {
    constexpr float step = 0.4f;
    for (float remaining = time; remaining > 0; remaining -= step) {
        co_await engine::seconds(0.01);
        if (MapLoader::time < MapLoader::TIMEPLAYER) MapLoader::time += step;
    }
}

engine::Sequence Menu::incscorepersecond(std::int64_t score) {
    for (std::int64_t remaining = score; remaining > 0; --remaining) {
        co_await engine::seconds(0.02);
        if (scorebar < 5001) ++scorebar;
    }
}
