// A short message at the foot of the screen that fades out by itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/components.hpp"

namespace Tovrin::Main::App {

class Notice : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> label;
    void show(const std::string& text, double seconds = 2);
    void frame() override;

private:
    // Counted in frames: the message must go even while game time stands still.
    std::uint64_t shownAt_ = 0;
    std::uint64_t shownFrames_ = 0;
};

}  // namespace Tovrin::Main::App
