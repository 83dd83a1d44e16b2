// The home menu: its main, settings and privacy panels, the two ways into the game, and the application's
// rate, more-games, policy and share actions.
#pragma once

#include "app/MyApp.hpp"
#include "engine/world.hpp"

class MainMenu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MenuMain;
    engine::Ref<engine::GameObject> MenuSettings;
    engine::Ref<engine::GameObject> MenuPrivacy;
    // Shown under the panels while any of them is: the home screen's sky over another screen.
    engine::Ref<engine::GameObject> Backdrop;
    // The home scene shows the menu as it starts; other scenes bring it up on demand.
    bool showOnStart = false;

    void created() override;
    void enabled() override;

    void ShowMainMenu();
    void ButtonArcade();
    void ButtonClassic();
    void classicmode();
    // The panel switches and the application's actions wired in the scene.
    void showSettings();
    void showPrivacy();
    void ShowRate();
    void ShowMoreGames();
    void ShowPolicy();
    void showShare();

private:
    void hidePanels();
    void withApp(void (Tovrin::Main::App::MyApp::*action)());
};
