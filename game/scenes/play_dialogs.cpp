// Dialog plates sit in front of everything on a shade; their buttons act on release and show a pressed
// picture while held.
#include "scenes/play_dialogs.hpp"

#include <functional>
#include <string>

#include "engine/controls.hpp"
#include "play/LoseUI.hpp"
#include "play/PauseUI.hpp"
#include "play/WinUI.hpp"
#include "presentation/Toggles.hpp"
#include "scenes/art.hpp"
#include "scenes/common.hpp"
#include "scenes/templates.hpp"

namespace scenes {
namespace {

using engine::GameObject;
using engine::World;

const engine::Color kGold{1, 0.85f, 0.45f, 1};

GameObject& dimmedPanel(World& w, const char* name, float plateHeight) {
    auto& o = w.create(name);
    o.setLocalPosition({0, 0, -9});
    auto& shade = spriteObject(w, "Shade", &o, art::sprite("shade"), 7.4f, 13.0f, 0.05f);
    shade.get<engine::SpriteRenderer>()->color.a = 0.6f;
    spriteObject(w, "Plate", &o, art::sprite("panel"), 6.0f, plateHeight, -0.1f);
    o.setActive(false);
    return o;
}

template <class Switch>
void addSwitch(World& w, GameObject* parent, const char* name, const char* icon, float y,
               void (Switch::*change)(bool)) {
    auto& row = w.create(name, parent);
    row.setLocalPosition({0, y, -0.3f});
    auto& picture = spriteObject(w, "Icon", &row, art::sprite(icon), 0.8f, 0.8f);
    picture.setLocalPosition({-1.1f, 0, 0});
    auto& knob = spriteObject(w, "Switch", &row, art::sprite("toggle_on"), 1.6f, 0.8f);
    knob.setLocalPosition({0.7f, 0, 0});
    auto& area = knob.add<engine::TouchArea>();
    area.width = 1.6f;
    area.height = 0.8f;
    auto& toggle = knob.add<engine::Toggle>();
    toggle.onSprite = {art::sprite("toggle_on"), 1.6f, 0.8f};
    toggle.offSprite = {art::sprite("toggle_off"), 1.6f, 0.8f};
    auto& behaviour = knob.add<Switch>();
    behaviour.MyToggle = &toggle;
    toggle.onValueChanged = [target = engine::Ref<Switch>(&behaviour), change](bool on) {
        if (target) (target.get()->*change)(on);
    };
}

// A round button named as the dialogs expect; the action runs on a release over it.
GameObject& button(World& w, GameObject& parent, const char* name, const std::string& picture,
                   engine::Vec2 at, float size, std::function<void()> action) {
    auto& o = spriteObject(w, name, &parent, art::sprite(picture), size, size, -0.3f);
    o.setLocalPosition({at.x, at.y, -0.3f});
    auto& area = o.add<engine::TouchArea>();
    area.width = area.height = size;
    auto& b = o.add<engine::Button>();
    b.restSprite = {art::sprite(picture), size, size};
    b.pressedSprite = {art::sprite(picture + "_pressed"), size, size};
    b.onClick = std::move(action);
    return o;
}

// A titled line of the score table: the title on the left, the value on the right.
engine::TextLabel& scoreLine(World& w, GameObject& parent, const char* title, float y) {
    textLabel(w, "Title", &parent, {-2.3f, y, -0.2f}, 0.34f, -1, kGold).text = title;
    return textLabel(w, "Value", &parent, {2.3f, y, -0.2f}, 0.44f, 1);
}

template <class Dialog>
std::function<void()> call(Dialog& dialog, void (Dialog::*action)()) {
    return [target = engine::Ref<Dialog>(&dialog), action] {
        if (target) (target.get()->*action)();
    };
}

}  // namespace

GameObject& pausePanel(World& w) {
    auto& o = dimmedPanel(w, "PauseUI", 6.2f);
    textLabel(w, "Title", &o, {0, 2.2f, -0.2f}, 0.6f, 0).text = "Paused";
    addSwitch<ToggleMusic>(w, &o, "Music", "icon_music", 1.0f, &ToggleMusic::SwitchMusic);
    addSwitch<ToggleSound>(w, &o, "Sound", "icon_sound", -0.1f, &ToggleSound::SwitchSound);
    auto& panel = o.add<PauseUI>();
    button(w, o, "resume", "resume", {0, -1.5f}, 1.2f, call(panel, &PauseUI::resume));
    textLabel(w, "Hint", &o, {0, -2.45f, -0.3f}, 0.32f, 0).text = "Tap to resume";
    return o;
}

GameObject& winPanel(World& w) {
    auto& o = dimmedPanel(w, "WinUI", 7.0f);
    spriteObject(w, "Banner", &o, art::sprite("banner_win"), 5.6f, 1.4f, -0.2f)
        .setLocalPosition({0, 2.9f, -0.2f});
    auto& dialog = o.add<WinUI>();
    auto& stars = w.create("Stars", &o);
    stars.setLocalPosition({0, 1.35f, -0.2f});
    const float slotX[] = {-1.45f, 0, 1.45f}, slotY[] = {-0.1f, 0.15f, -0.1f},
                slotSize[] = {1.1f, 1.35f, 1.1f};
    for (int i = 0; i < 3; ++i) {
        auto& slot = spriteObject(w, "Slot", &stars, art::sprite("star_slot"), slotSize[i], slotSize[i]);
        slot.setLocalPosition({slotX[i], slotY[i], 0});
        dialog.star.push_back(&slot);
    }
    dialog.StarParent = &stars;
    dialog.goldStar = goldStarTemplate();
    dialog.text = {&scoreLine(w, o, "SCORE", 0.05f), &scoreLine(w, o, "BEST", -1.45f),
                   &scoreLine(w, o, "TIME BONUS", -0.7f)};
    button(w, o, "restart", "button_restart", {-1.3f, -2.75f}, 1.3f, call(dialog, &WinUI::ButtonRestart));
    button(w, o, "next", "button_next", {1.3f, -2.75f}, 1.3f, call(dialog, &WinUI::ButtonNext));
    return o;
}

GameObject& losePanel(World& w, bool mapMode) {
    auto& o = dimmedPanel(w, "LoseUI", 5.6f);
    spriteObject(w, "Banner", &o, art::sprite(mapMode ? "banner_lose" : "banner_gameover"), 5.6f, 1.4f, -0.2f)
        .setLocalPosition({0, 2.2f, -0.2f});
    auto& dialog = o.add<LoseUI>();
    dialog.text = {&scoreLine(w, o, "SCORE", 0.7f), &scoreLine(w, o, "BEST", -0.1f)};
    button(w, o, "restart", "button_restart", {0, -1.75f}, 1.4f, call(dialog, &LoseUI::ButtonRestart));
    return o;
}

}  // namespace scenes
