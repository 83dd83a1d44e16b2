// One home menu serves a scene; a second one only logs, so the first keeps answering ShowMainMenu.
#include "navigation/MainMenu.hpp"

#include "app/app_shell.hpp"
#include "engine/log.hpp"
#include "navigation/GlobalConsts.hpp"
#include "navigation/LevelChoice.hpp"
#include "presentation/Sound.hpp"
#include "state/ProcessWide.hpp"

using Brisella::Scripts::Music::Sound;
using Tovrin::Main::App::MyApp;

// Switches the home menu's panels and carries out its buttons. The panel switches go through
// hidePanels or set each panel themselves, and skip panels that a scene has not wired. The two
// play buttons hide the menu and ask for a scene, directly or through playLevel, while the
// application's actions share withApp. The menu's instance and its IsMainMenu flag live in
// process-wide state.
void MainMenu::created() {
    MainMenuState& menu = processWide(world()).MainMenu;
    // The slot is taken only while empty. A second menu still works on its own panels, but is not
    // the one found through Instance.
    if (!menu.Instance) menu.Instance = this;
    if (menu.Instance.get() != this) engine::log::error("SEVERAL INSTANCE of MainMenu");
}

void MainMenu::enabled() {
    if (showOnStart) ShowMainMenu();
}

void MainMenu::ShowMainMenu() {
    if (MenuMain) MenuMain->setActive(true);
    if (MenuSettings) MenuSettings->setActive(false);
    if (MenuPrivacy) MenuPrivacy->setActive(false);
    if (Backdrop) Backdrop->setActive(true);
    processWide(world()).MainMenu.IsMainMenu = true;
}

void MainMenu::hidePanels() {
    for (auto* panel : {MenuMain.get(), MenuSettings.get(), MenuPrivacy.get()}) {
        if (panel) panel->setActive(false);
    }
    if (Backdrop) Backdrop->setActive(false);
}

void MainMenu::ButtonArcade() {
    hidePanels();
    Sound::click(world());
    world().loadScene(GlobalConsts::SCENE_WORD_SELECT);
}

void MainMenu::ButtonClassic() {
    hidePanels();
    Sound::click(world());
    classicmode();
}

void MainMenu::classicmode() {
    // A new classic run: level 1, no points, and the world selection as the scene to return to.
    playLevel(world(), LevelChoice::classic(1, 0, GlobalConsts::SCENE_WORD_SELECT));
}

void MainMenu::showSettings() {
    Sound::click(world());
    // This hides the backdrop as well, so it has to come before the lines that switch the settings
    // panel and backdrop on.
    hidePanels();
    if (MenuSettings) MenuSettings->setActive(true);
    if (Backdrop) Backdrop->setActive(true);
}

// The privacy panel is the ads layer's, kept across scenes; the menu stays under it until it closes.
void MainMenu::showPrivacy() {
    Sound::click(world());
    if (MenuPrivacy) {
        hidePanels();
        MenuPrivacy->setActive(true);
        if (Backdrop) Backdrop->setActive(true);
        return;
    }
    app::openPrivacyPanel(world());
}

void MainMenu::ShowRate() { withApp(&MyApp::ShowRate); }
void MainMenu::ShowMoreGames() { withApp(&MyApp::ShowMoreGames); }
void MainMenu::ShowPolicy() { withApp(&MyApp::ShowPolicy); }
void MainMenu::showShare() { withApp(&MyApp::ShowAndroidShare); }

void MainMenu::withApp(void (MyApp::*action)()) {
    Sound::click(world());
    // The click has already sounded by now; without an application instance the button does
    // nothing more.
    if (MyApp* app = MyApp::Instance(world())) (app->*action)();
}
