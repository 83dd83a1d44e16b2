// The main panel: the title, the map and classic buttons and the small buttons; the settings panel: the
// music, sound and reduced-motion switches.
#include "scenes/home_menu.hpp"

#include "presentation/Toggles.hpp"
#include "scenes/common.hpp"
#include "scenes/widgets.hpp"

using Tovrin::Main::App::localized;

namespace scenes {
namespace {

using engine::GameObject;
using engine::World;

const engine::Color kGold{1, 0.85f, 0.45f, 1};

// The title's letters over a darker copy and a glow, so it stands off the night sky.
void title(World& w, GameObject& parent) {
    auto& o = w.create("Title", &parent);
    o.setLocalPosition({0, 3.3f, -0.5f});
    spriteObject(w, "Glow", &o, art::sprite("star_glow"), 6.5f, 2.6f, 0.2f)
        .get<engine::SpriteRenderer>()
        ->setAlpha(0.55f);
    engine::textLabel(w, "Depth", &o, {0.05f, -0.07f, 0.1f}, 1.0f, 0, {0.25f, 0.1f, 0.35f, 1}, {6.4f, 1.2f})
        .setText("STARFALL");
    engine::textLabel(w, "Letters", &o, {0, 0, 0}, 1.0f, 0, kGold, {6.4f, 1.2f}).setText("STARFALL");
    engine::textLabel(w, "Tagline", &o, {0, -0.95f, 0}, 0.34f, 0, {0.85f, 0.9f, 1, 0.9f}, {6.4f, 0.45f})
        .setText(localized(w, "(home) Tagline"));
}

GameObject& panelRoot(World& w, GameObject& parent, const char* name) {
    auto& o = w.create(name, &parent);
    o.setLocalPosition({0, 0, 0});
    easeInWhenShown(o);
    o.setActive(false);
    return o;
}

}  // namespace

MainMenu& addHomeMenu(World& w, bool showOnStart) {
    auto& root = w.create("MainMenu");
    // In front of the play scene's dialogs, behind the app's privacy panel and consent window.
    root.setLocalPosition({0, 0, -12});
    fitToScreen(root, {&root});
    auto& menu = root.add<MainMenu>();
    menu.showOnStart = showOnStart;
    // Over another screen the menu brings the home screen's sky along, so it reads as a screen of its own
    // and not as buttons over the map or the board.
    if (!showOnStart) {
        auto& sky = backdrop(w, "MenuBackdrop", art::sprite("background_1"), -11.6f);
        sky.setActive(false);
        menu.Backdrop = &sky;
    }

    auto& main = panelRoot(w, root, "MenuMain");
    title(w, main);
    focusFirst(captionButton(w, main, "arcade", "button_plate", localized(w, "(home) PlayMap"),
                             {0, 0.3f, -0.3f}, {4.2f, 1.25f}, call(menu, &MainMenu::ButtonArcade)));
    captionButton(w, main, "classic", "button_plate", localized(w, "(home) Classic"), {0, -1.25f, -0.3f},
                  {4.2f, 1.25f}, call(menu, &MainMenu::ButtonClassic));
    const struct {
        const char* name;
        void (MainMenu::*action)();
    } small[] = {{"settings", &MainMenu::showSettings}, {"privacy", &MainMenu::showPrivacy},
                 {"rate", &MainMenu::ShowRate},         {"more", &MainMenu::ShowMoreGames},
                 {"policy", &MainMenu::ShowPolicy},     {"share", &MainMenu::showShare}};
    for (int i = 0; i < 6; ++i) {
        const float x = -2.5f + 1.0f * static_cast<float>(i);
        button(w, main, small[i].name, std::string("button_") + small[i].name, {x, -3.2f}, 0.86f,
               call(menu, small[i].action));
    }

    auto& settings = panelRoot(w, root, "MenuSettings");
    screenShade(w, settings, 0.6f, 0.3f);
    spriteObject(w, "Plate", &settings, art::sprite("panel"), 6.0f, 5.2f, 0.1f);
    engine::textLabel(w, "Title", &settings, {0, 2.08f, -0.2f}, 0.5f, 0, {1, 1, 1, 1}, {5.2f, 0.6f})
        .setText(localized(w, "(settings) Title"));
    addSwitch<ToggleMusic>(w, &settings, "Music", "icon_music", 1.05f, &ToggleMusic::SwitchMusic);
    addSwitch<ToggleSound>(w, &settings, "Sound", "icon_sound", 0.1f, &ToggleSound::SwitchSound);
    addSwitch<ToggleMotion>(w, &settings, "Motion", "icon_motion", -0.85f, &ToggleMotion::SwitchMotion);
    button(w, settings, "back", "button_back", {0, -1.85f}, 1.0f, call(menu, &MainMenu::ShowMainMenu));

    menu.MenuMain = &main;
    menu.MenuSettings = &settings;
    return menu;
}

}  // namespace scenes
