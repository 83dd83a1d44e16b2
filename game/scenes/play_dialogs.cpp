// Dialog plates sit in front of everything on a shade; their buttons act on release and show a pressed
// picture while held.
#include "scenes/play_dialogs.hpp"

#include "play/LoseUI.hpp"
#include "play/PauseUI.hpp"
#include "play/WinUI.hpp"
#include "presentation/Toggles.hpp"
#include "scenes/art.hpp"
#include "scenes/common.hpp"
#include "scenes/templates.hpp"
#include "scenes/widgets.hpp"

using Tovrin::Main::App::localized;

namespace scenes {
namespace {

using engine::GameObject;
using engine::World;

const engine::Color kGold{1, 0.85f, 0.45f, 1};
// World units the shade catches presses over: more than the widest window shows.
constexpr float kShadeSpan = 100;

GameObject& dimmedPanel(World& w, const char* name, float plateHeight) {
    auto& o = w.create(name);
    o.setLocalPosition({0, 0, -9});
    screenShade(w, o, 0.6f, 0.05f);
    // Presses beside the plate stop here, so nothing beneath a dialog can be pressed or given the focus.
    auto& block = o.add<engine::TouchArea>();
    block.width = block.height = kShadeSpan;
    spriteObject(w, "Plate", &o, art::sprite("panel"), 6.0f, plateHeight, -0.1f);
    easeInWhenShown(o);
    o.setActive(false);
    return o;
}

// A titled line of the score table: the title on the left, the value on the right.
engine::TextLabel& scoreLine(World& w, GameObject& parent, const char* term, float y) {
    engine::textLabel(w, "Title", &parent, {-2.3f, y, -0.2f}, 0.34f, -1, kGold, {2.9f, 0.42f})
        .setText(localized(w, term));
    return engine::textLabel(w, "Value", &parent, {2.3f, y, -0.2f}, 0.44f, 1, {1, 1, 1, 1}, {1.6f, 0.52f});
}

// The ribbon over a dialog, with its title.
void titleRibbon(World& w, GameObject& parent, const std::string& picture, const char* term, float y) {
    auto& ribbon = spriteObject(w, "Banner", &parent, art::sprite(picture), 5.6f, 1.4f, -0.2f);
    ribbon.setLocalPosition({0, y, -0.2f});
    goldTitle(w, ribbon, localized(w, term), {0, 0.05f, -0.05f}, 0.56f, {4.4f, 0.72f});
}

}  // namespace

GameObject& pausePanel(World& w) {
    auto& o = dimmedPanel(w, "PauseUI", 6.2f);
    // Centred in the plate's band.
    engine::textLabel(w, "Title", &o, {0, 2.45f, -0.2f}, 0.5f, 0, {1, 1, 1, 1}, {5.2f, 0.6f})
        .setText(localized(w, "(pause) Title"));
    addSwitch<ToggleMusic>(w, &o, "Music", "icon_music", 1.0f, &ToggleMusic::SwitchMusic);
    addSwitch<ToggleSound>(w, &o, "Sound", "icon_sound", -0.1f, &ToggleSound::SwitchSound);
    auto& panel = o.add<PauseUI>();
    auto& buttons = w.create("Buttons", &o);
    buttons.setLocalPosition({0, -1.55f, 0});
    panel.Button = {
        &button(w, buttons, "menu", "button_menu", {-1.45f, 0}, 1.1f, call(panel, &PauseUI::ButtonMenu)),
        &focusFirst(button(w, buttons, "resume", "resume", {0, 0}, 1.3f, call(panel, &PauseUI::resume))),
        &button(w, buttons, "restart", "button_restart", {1.45f, 0}, 1.1f,
                call(panel, &PauseUI::ButtonRestart))};
    return o;
}

GameObject& winPanel(World& w) {
    auto& o = dimmedPanel(w, "WinUI", 7.6f);
    titleRibbon(w, o, "banner_title", "(win) Title", 3.2f);
    auto& dialog = o.add<WinUI>();
    auto& stars = w.create("Stars", &o);
    stars.setLocalPosition({0, 1.75f, -0.2f});
    const float slotX[] = {-1.45f, 0, 1.45f}, slotY[] = {-0.1f, 0.15f, -0.1f},
                slotSize[] = {1.1f, 1.35f, 1.1f};
    for (int i = 0; i < 3; ++i) {
        auto& slot = spriteObject(w, "Slot", &stars, art::sprite("star_slot"), slotSize[i], slotSize[i]);
        slot.setLocalPosition({slotX[i], slotY[i], 0});
        dialog.star.push_back(&slot);
    }
    dialog.StarParent = &stars;
    dialog.goldStar = goldStarTemplate();
    auto& level = scoreLine(w, o, "(win) LevelScore", 0.55f);
    auto& bonus = scoreLine(w, o, "(win) TimeBonus", -0.1f);
    auto& total = scoreLine(w, o, "(win) Total", -0.8f);
    total.setSize(0.54f);
    total.setBox({2.2f, 0.62f});
    total.setColor(kGold);
    dialog.text = {&total, &scoreLine(w, o, "(dialog) Best", -1.5f), &bonus, &level};
    // Inside the plate's lower edge, with its border clear below them.
    constexpr float kButtonsY = -2.65f;
    button(w, o, "menu", "button_menu", {-1.6f, kButtonsY}, 1.1f, call(dialog, &WinUI::ButtonMenu));
    button(w, o, "restart", "button_restart", {0, kButtonsY}, 1.1f, call(dialog, &WinUI::ButtonRestart));
    focusFirst(
        button(w, o, "next", "button_next", {1.6f, kButtonsY}, 1.25f, call(dialog, &WinUI::ButtonNext)));
    return o;
}

GameObject& losePanel(World& w, bool mapMode) {
    // A map level's dialog has a third line: how many tiles were left, or that the star was not down.
    const float grow = mapMode ? 0.8f : 0;
    auto& o = dimmedPanel(w, "LoseUI", 5.6f + grow);
    const float top = grow / 2;
    titleRibbon(w, o, "banner_title", mapMode ? "(lose) TimeUp" : "(lose) GameOver", 2.2f + top);
    auto& dialog = o.add<LoseUI>();
    dialog.text = {&scoreLine(w, o, "(dialog) Score", 0.7f + top),
                   &scoreLine(w, o, "(dialog) Best", -0.1f + top)};
    if (mapMode) {
        auto& tiles = w.create("TilesLine", &o);
        dialog.text.push_back(&scoreLine(w, tiles, "(lose) TilesLeft", -0.9f + top));
        dialog.tilesLine = &tiles;
        auto& star = engine::textLabel(w, "StarLine", &o, {0, -0.9f + top, -0.2f}, 0.28f, 0, kGold, {5.2f, 0.4f});
        star.setText(localized(w, "(lose) StarNotDown"));
        dialog.starLine = &star.gameObject();
    }
    const float buttonsY = -1.75f - top;
    button(w, o, "menu", "button_menu", {-1.0f, buttonsY}, 1.2f, call(dialog, &LoseUI::ButtonMenu));
    focusFirst(button(w, o, "restart", "button_restart", {1.0f, buttonsY}, 1.35f,
                      call(dialog, &LoseUI::ButtonRestart)));
    return o;
}

}  // namespace scenes
