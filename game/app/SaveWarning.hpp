// Tells the player once a run, in a notice, that progress cannot be saved right now and why.
#pragma once

#include "app/Notice.hpp"
#include "engine/object.hpp"

namespace Tovrin::Main::App {

class SaveWarning : public engine::Behaviour {
public:
    engine::Ref<Notice> notice;
    void frame() override;

private:
    bool told_ = false;
};

}  // namespace Tovrin::Main::App
