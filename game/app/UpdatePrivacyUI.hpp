// Refreshes the privacy panel from the ads object whenever the panel is shown or hidden.
#pragma once

#include "app/MyAds.hpp"

namespace Tovrin::Main::App {

class UpdatePrivacyUI : public engine::Behaviour {
public:
    void enabled() override { refresh(); }
    void disabled() override { refresh(); }

private:
    void refresh() {
        if (auto* ads = MyAds::Instance(world())) ads->UpdateUI();
    }
};

}  // namespace Tovrin::Main::App
