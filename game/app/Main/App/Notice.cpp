// The message stays for two seconds, then fades over half a second.
#include "app/Main/App/Notice.hpp"

#include "engine/world.hpp"

namespace Tovrin::Main::App {
namespace {

// Times a message by counting frames: showing it stores the current frame and restarts the count,
// and each frame derives the opacity from the age until the object is switched off.
constexpr std::uint64_t kShownFrames = 120;
constexpr std::uint64_t kFadeFrames = 30;

}  // namespace

void Notice::show(const std::string& text) {
    if (label) label->setText(text);
    shownAt_ = world().time().frameCount;
    gameObject().setActive(true);
}

void Notice::frame() {
    const std::uint64_t age = world().time().frameCount - shownAt_;
    if (age >= kShownFrames + kFadeFrames) {
        gameObject().setActive(false);
        return;
    }
    // At age 135 the fade is 1 - 15/30 = 0.5, giving the label alpha 0.5 and the sprites 0.425.
    const float fade = age <= kShownFrames ? 1 : 1 - static_cast<float>(age - kShownFrames) / kFadeFrames;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        if (auto* sprite = gameObject().child(i)->get<engine::SpriteRenderer>())
            sprite->setAlpha(0.85f * fade);
    }
    if (label) label->setAlpha(fade);
}

}  // namespace Tovrin::Main::App
