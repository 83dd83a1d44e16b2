// The consent window, the privacy panel and the notice line of the app shell, built as scene objects.
#pragma once

#include "app/Notice.hpp"
#include "app/PanelButton.hpp"
#include "engine/components.hpp"

namespace Tovrin::Main::App {

class MyApp;

// Allowing and refusing are two equal buttons that answer MyAds::Instance; the back key does nothing while
// it waits for them, and game time stands still.
engine::GameObject& buildConsentWindow(engine::World& world, engine::GameObject* parent);

struct PrivacyPanelParts {
    engine::GameObject* panel;
    engine::TextLabel* status;
    PanelButton* settings;
};
PrivacyPanelParts buildPrivacyPanel(engine::World& world, engine::GameObject* parent, MyApp& app);

Notice& buildNotice(engine::World& world, engine::GameObject* parent);

}  // namespace Tovrin::Main::App
