// Taps on worlds wait while the home menu is shown; swipes do not.
#include "navigation/WorldTouch.hpp"

#include "navigation/GlobalConsts.hpp"
#include "navigation/MainMenu.hpp"
#include "presentation/Sound.hpp"
#include "state/ProcessWide.hpp"

using Brisella::Scripts::Music::Sound;

namespace {

void showHomeMenu(engine::World& world) {
    if (MainMenu* menu = processWide(world).MainMenu.Instance.get()) menu->ShowMainMenu();
}

void pressAnimation(engine::GameObject& obj) {
    if (auto* anim = obj.get<engine::Animator>()) anim->setEnabled(true);
}

}  // namespace

void WorldTouch::created() {
    restorePage();
    // ClickProcess ignores taps while this flag is set, so it must be cleared for the map to
    // answer.
    processWide(world()).MainMenu.IsMainMenu = false;
}

int& WorldTouch::pageIndex() { return processWide(world()).WorldTouch.WorldIndex; }

void WorldTouch::ButtonBotSetting(int index) {
    PageSwipe::ButtonBotSetting(index);
    // An index without a title leaves the previous text standing.
    if (title && index >= 0 && index < static_cast<int>(titles.size()))
        title->setText(titles[std::size_t(index)]);
}

void WorldTouch::ClickProcess(engine::GameObject& obj) {
    ProcessWide& wide = processWide(world());
    if (wide.MainMenu.IsMainMenu) return;
    for (int w = 0; w < 3; ++w) {
        if (&obj == worldButtons[std::size_t(w)].get()) {
            Sound::click(world());
            // Both are set before the scene loads, since the level map reads them: this index
            // counts from 0 and picks the records, the next counts from 1 and goes into the page's
            // preference key. A tap on w = 1 gives 1 and 2.
            wide.WorldData.world = w;
            wide.SelectMapTouch.world = w + 1;
            world().loadScene(GlobalConsts::SCENE_MAP_SELECT);
            return;
        }
        // A closed world's lock takes the tap its world does not: the world before it opens it.
        if (&obj == worldLocks[std::size_t(w)].get() && w > 0 && obj.parent()) {
            // The index of the closed world is also the 1-based number of the world before it:
            // lock 2 names world 2. The lock's parent is what shakes.
            refuse(*obj.parent(), "(map) WorldLocked", w);
            return;
        }
    }
    if (&obj == backButton.get()) start("back button", waitback(&obj));
}

engine::Sequence WorldTouch::waitback(engine::Ref<engine::GameObject> obj) {
    Sound::click(world());
    // The button may be gone by the time this runs; the menu still opens after the wait.
    if (obj) pressAnimation(*obj);
    co_await engine::seconds(0.15);
    showHomeMenu(world());
}

void WorldTouch::backKey() { showHomeMenu(world()); }
