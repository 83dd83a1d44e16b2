// Each world remembers its own group page.
#include "navigation/SelectMapTouch.hpp"

#include "navigation/GlobalConsts.hpp"
#include "navigation/LevelChoice.hpp"
#include "navigation/level.hpp"
#include "presentation/Sound.hpp"
#include "state/ProcessWide.hpp"

using Brisella::Scripts::Music::Sound;

namespace {

void pressAnimation(engine::GameObject& obj) {
    if (auto* anim = obj.get<engine::Animator>()) anim->setEnabled(true);
}

}  // namespace

void SelectMapTouch::created() {
    ProcessWide& wide = processWide(world());
    wide.SelectMapTouch.world = wide.WorldData.world + 1;
    restorePage();
}

int& SelectMapTouch::pageIndex() { return processWide(world()).SelectMapTouch.GroupIndex; }

std::string SelectMapTouch::preferenceKey() const {
    return "WORLD" + std::to_string(processWide(world()).SelectMapTouch.world) + "GROUPMAP";
}

// A level button is known by the level it carries, its closed face by the button's handle to it.
void SelectMapTouch::ClickProcess(engine::GameObject& obj) {
    const level* closedOf = obj.parent() ? obj.parent()->get<level>() : nullptr;
    if (obj.get<level>()) {
        start("level button", waitToloadlevel(&obj));
    } else if (&obj == backButton.get()) {
        start("back button", waitback(&obj));
    } else if (closedOf && closedOf->closedArea.get() == &obj) {
        // The level before a closed one opens it, and it is on the same map.
        refuse(*obj.parent(), "(map) LevelLocked", closedOf->lvshow - 1);
    }
}

engine::Sequence SelectMapTouch::waitToloadlevel(engine::Ref<engine::GameObject> obj) {
    Sound::click(world());
    if (obj) pressAnimation(*obj);
    co_await engine::seconds(0.15);
    if (!obj) co_return;
    const level* button = obj->get<level>();
    if (!button) co_return;
    playLevel(world(), LevelChoice::map(button->map, GlobalConsts::SCENE_MAP_SELECT));
}

engine::Sequence SelectMapTouch::waitback(engine::Ref<engine::GameObject> obj) {
    Sound::click(world());
    if (obj) pressAnimation(*obj);
    co_await engine::seconds(0.2);
    world().loadScene(GlobalConsts::SCENE_WORD_SELECT);
}

void SelectMapTouch::backKey() { world().loadScene(GlobalConsts::SCENE_WORD_SELECT); }
