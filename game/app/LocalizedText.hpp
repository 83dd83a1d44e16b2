// A label whose text is a translation term, looked up again each time the label is shown.
#pragma once

#include <string>

#include "app/shell_services.hpp"
#include "engine/components.hpp"

namespace Tovrin::Main::App {

class LocalizedText : public engine::Behaviour {
public:
    std::string term;
    void enabled() override {
        if (auto* label = gameObject().get<engine::TextLabel>()) label->setText(localized(world(), term));
    }
};

}  // namespace Tovrin::Main::App
