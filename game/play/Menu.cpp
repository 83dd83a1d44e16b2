// The level goes live 5 s after the scene starts; the clock runs only while it is live; bonuses fill in
// small steps.
#include "play/Menu.hpp"

#include "board/Jewel.hpp"
#include "board/JewelSpawn.hpp"
#include "navigation/LevelChoice.hpp"
#include "play/MapLoader.hpp"
#include "presentation/Sound.hpp"
#include "state/PlaySession.hpp"

using Brisella::Scripts::Music::Sound;

// Both modes share one formula, bar scale = value × amount, where the amount is seconds left on a
// map level and points earned in a classic game.
void Menu::firstFrame() {
    onetime = false;
    const PlaySession& s = playSession(world());
    if (s.mapMode()) {
        // Taken from the full time before the clock runs: a 120 s level gives 28.2 / 120 = 0.235
        // per second, so 60 s left draws 14.1.
        value = kFullBar / s.MapLoader.time;
        setBar(kFullBar);  // full from the start, before the clock runs
    } else {
        setBar(0);
        value = kFullBar / static_cast<float>(kClassicLevelPoints);
    }
    start("live after start-up", wait());
}

void Menu::frame() {
    const PlaySession& s = playSession(world());
    if (!s.phase.isRun()) return;
    if (s.mapMode()) {
        timeCountdown();
    } else {
        ScoreInc();
    }
}

void Menu::setBar(float scale) {
    if (TimeBar.size() > 1 && TimeBar[1]) TimeBar[1]->setLocalScale({scale, 1, 0.2f});
}

void Menu::timeCountdown() {
    PlaySession& s = playSession(world());
    // Drawn before the subtraction, so the bar shows the time this frame began with.
    setBar(value * s.MapLoader.time);
    s.MapLoader.time -= world().time().deltaTime;
    if (s.MapLoader.time > 0 || s.phase.IsWin()) return;
    s.phase.lose();
    if (LoseUI) LoseUI->setActive(true);
    Sound::fail(world());
}

void Menu::ScoreInc() {
    const std::int64_t bar = playSession(world()).Menu.scorebar;
    // Exactly 5000 still draws a full bar; it takes 5001, the cap in incscorepersecond, to level
    // up.
    if (bar <= kClassicLevelPoints) {
        setBar(value * static_cast<float>(bar));
    } else if (!onetime) {
        // The bar stays above the limit on later frames, so without this latch each live one would
        // start another level-up.
        onetime = true;
        start("classic level-up", ClassicUplevel());
    }
}

engine::Sequence Menu::wait() {
    co_await engine::seconds(5.0);
    playSession(world()).phase.goLive();
}

engine::Sequence Menu::ClassicUplevel() {
    PlaySession& s = playSession(world());
    // Touch searches for a move only while this is true, so the emptied board is not taken for one
    // without moves.
    s.JewelSpawn.spawnStart = false;
    s.Touch.supportTimeRp = TouchState::kSearchAfterRebuild;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (Jewel* p = s.JewelSpawn.at(x, y)) p->Destroying();
        }
    }
    co_await engine::seconds(1.5);
    // With no level record the current level counts as 1, so the next is 2; the score is carried
    // over.
    const int level = s.MapLoader.MapPlayer ? s.MapLoader.MapPlayer->Level : 1;
    playLevel(world(), LevelChoice::classic(level + 1, s.MapLoader.score, s.MapLoader.ReturnScene));
}

void Menu::Win() {
    PlayPhase& phase = playSession(world()).phase;
    // A win that comes after the loss is dropped, so the two dialogs do not both open.
    if (phase.IsLose()) return;
    Sound::pass(world());
    phase.win();
    if (WinUI) WinUI->setActive(true);
}

void Menu::timeinc(float time) {
    if (playSession(world()).phase.IsLose()) return;
    start("time bonus", inctimepersecond(time));
}

void Menu::scoreinc(std::int64_t score) { start("classic progress", incscorepersecond(score)); }

// Rounds up to whole 0.4 s steps: a bonus of 1 s runs at 1.0, 0.6 and 0.2 left, adding 1.2 s. A
// step that finds the clock at TIMEPLAYER or above adds nothing.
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
        // The cap is one past the level's points because ScoreInc levels up only above 5000.
        if (bar < kClassicLevelPoints + 1) ++bar;
    }
}
