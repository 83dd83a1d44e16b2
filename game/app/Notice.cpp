// The message stays for its time, two seconds unless told otherwise, then fades over half a second.
#include "app/Notice.hpp"

#include "engine/world.hpp"

namespace Tovrin::Main::App {
namespace {

constexpr double kFramesPerSecond = 60;
constexpr std::uint64_t kFadeFrames = 30;

}  // namespace

void Notice::show(const std::string& text, double seconds) {
    if (label) label->setText(text);
    shownAt_ = world().time().frameCount;
    shownFrames_ = static_cast<std::uint64_t>(seconds * kFramesPerSecond);
    gameObject().setActive(true);
}

void Notice::frame() {
    const std::uint64_t age = world().time().frameCount - shownAt_;
    if (age >= shownFrames_ + kFadeFrames) {
        gameObject().setActive(false);
        return;
    }
    const float fade = age <= shownFrames_ ? 1 : 1 - static_cast<float>(age - shownFrames_) / kFadeFrames;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        if (auto* sprite = gameObject().child(i)->get<engine::SpriteRenderer>())
            sprite->setAlpha(0.85f * fade);
    }
    if (label) label->setAlpha(fade);
}

}  // namespace Tovrin::Main::App
