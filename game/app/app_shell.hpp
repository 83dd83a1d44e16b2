// The app shell's objects kept across scene loads: the application object, the ads object and their panels.
#pragma once

#include "app/MyAds.hpp"
#include "app/MyApp.hpp"
#include "engine/world.hpp"

namespace app {

struct AppShell {
    engine::Ref<Tovrin::Main::App::MyApp> app;
    engine::Ref<Tovrin::Main::App::MyAds> ads;
    engine::Ref<engine::GameObject> consentWindow;
    engine::Ref<engine::GameObject> privacyPanel;
    engine::Ref<engine::GameObject> notice;
};

// Makes the shell on the first call; later calls, from scenes loaded again, hand back the same objects.
AppShell spawnAppShell(engine::World& world);
// The shell as it is: empty handles when no program made it (the simulator plays without one).
const AppShell& currentAppShell(engine::World& world);
// Opens the privacy panel, for the menu control that carries it; closed by its own button or the back key.
void openPrivacyPanel(engine::World& world);

}  // namespace app
