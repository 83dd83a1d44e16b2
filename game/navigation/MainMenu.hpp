// The home menu: its main, settings and privacy panels, and the two ways into the game.
#pragma once

#include "engine/world.hpp"

class MainMenu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MenuMain;
    engine::Ref<engine::GameObject> MenuSettings;
    engine::Ref<engine::GameObject> MenuPrivacy;
    // The home scene shows the menu as it starts; other scenes bring it up on demand.
    bool showOnStart = false;

    void created() override;
    void enabled() override;

    void ShowMainMenu();
    void ButtonArcade();
    void ButtonClassic();
    void classicmode();
    // The panel switches wired in the scene.
    void ShowSettings();
    void ShowPrivacy();

private:
    void hidePanels();
};
