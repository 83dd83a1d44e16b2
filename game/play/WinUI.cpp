// The result is recorded the moment the dialog opens, so every way out of it keeps the won level. The
// counting is only shown: the total is known, and recorded, from that moment.
#include "play/WinUI.hpp"

#include <algorithm>

#include "navigation/LevelChoice.hpp"
#include "play/dialogs.hpp"
#include "presentation/Sound.hpp"
#include "progress/DataLoader.hpp"
#include "rules/score.hpp"
#include "state/PlaySession.hpp"

using Brisella::Scripts::Music::Sound;

void WinUI::enabled() {
    PlaySession& s = playSession(world());
    boardHeld_ = s.Editor.down.hold();
    const std::int64_t bonus = rules::timeBonus(s.MapLoader.time);
    score = s.MapLoader.score + bonus;
    const std::int64_t best = s.MapLoader.MapPlayer ? s.MapLoader.MapPlayer->HightScore : 0;
    recordWin();
    start("win count", countIntoTotal(s.MapLoader.score, bonus, best));
}

// Labels 0 to 3: the total so far, the best it has beaten, the bonus so far, the level's score so far.
void WinUI::showCount(std::int64_t level, std::int64_t bonus, std::int64_t best) {
    const std::int64_t shown[] = {level + bonus, std::max(level + bonus, best), bonus, level};
    for (std::size_t i = 0; i < text.size() && i < 4; ++i) {
        if (text[i]) text[i]->setText(std::to_string(shown[i]));
    }
}

engine::Sequence WinUI::countIntoTotal(std::int64_t level, std::int64_t bonus, std::int64_t best) {
    showCount(0, 0, best);
    auto part = [](std::int64_t whole, float t) {
        return static_cast<std::int64_t>(static_cast<double>(whole) * (1 - (1 - t) * (1 - t)));
    };
    co_await engine::tween(kCountSeconds,
                           [this, level, best, part](float t) { showCount(part(level, t), 0, best); });
    co_await engine::tween(
        kCountSeconds, [this, level, bonus, best, part](float t) { showCount(level, part(bonus, t), best); });
    showCount(level, bonus, best);
    setStar(score);
}

int WinUI::setStar(std::int64_t score) {
    const int stars = rules::starsFor(score);
    start("win stars", revealStars(stars));
    return stars;
}

engine::Sequence WinUI::revealStars(int stars) {
    for (int i = 0; i < stars && i < static_cast<int>(star.size()); ++i) {
        if (i > 0) co_await engine::seconds(kStarSeconds);
        if (!star[std::size_t(i)]) continue;
        spawnStar(star[std::size_t(i)]->localPosition());
        Sound::star(world());
    }
}

void WinUI::spawnStar(engine::Vec3 position) {
    engine::GameObject* copy = world().instantiate(goldStar, StarParent.get());
    if (!copy) return;
    copy->setLocalPosition({position.x, position.y, -0.2f});
    copy->setLocalScale({1, 1, 1});
}

void WinUI::ButtonNext() {
    if (dialogs::homeMenuShown(world())) return;
    Sound::click(world());
    dialogs::afterAdvert(world(), [dialog = engine::Ref<WinUI>(this)] {
        if (dialog) dialog->SavePlayer();
    });
}

void WinUI::ButtonRestart() {
    if (dialogs::homeMenuShown(world())) return;
    Sound::click(world());
    dialogs::afterAdvert(world(), [&world = world()] {
        playLevel(world, LevelChoice::again(playSession(world).MapLoader));
    });
}

void WinUI::ButtonMenu() {
    if (dialogs::homeMenuShown(world())) return;
    Sound::click(world());
    dialogs::leaveToMenu(world());
}

// Every win is stored, the last level's too; after the last level there is nothing further to play.
void WinUI::recordWin() {
    PlaySession& s = playSession(world());
    if (!s.mapMode() || !s.MapLoader.MapPlayer) return;
    Player won = *s.MapLoader.MapPlayer;
    won.HightScore = std::max(won.HightScore, score);
    won.Stars = std::max(won.Stars, rules::starsFor(score));
    s.MapLoader.MapPlayer = won;
    next_ = DataLoader::recordWin(world(), won);
}

void WinUI::SavePlayer() {
    if (!next_) {
        dialogs::showHomeMenu(world());
        return;
    }
    playLevel(world(), LevelChoice::map(*next_, playSession(world()).MapLoader.ReturnScene));
}
