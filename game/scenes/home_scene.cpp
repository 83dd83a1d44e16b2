// Drifting, fading jewels driven by timed sequences behind the title; the loading scene fades into them.
#include "scenes/home_scene.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/components.hpp"
#include "navigation/Fading.hpp"
#include "navigation/Home.hpp"
#include "navigation/loadingwait.hpp"
#include "scenes/art.hpp"
#include "scenes/common.hpp"
#include "scenes/home_menu.hpp"
#include "scenes/templates.hpp"

using Tovrin::Main::App::localized;

namespace scenes {
namespace {

constexpr int kJewelKinds = 7;

engine::Vec3 lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Somewhere on screen below the title.
engine::Vec3 randomSpot(engine::World& world, float z) {
    auto& random = world.decorationRandom();
    return {(random.value() * 2 - 1) * 3.0f, (random.value() * 2 - 1) * 4.2f - 0.8f, z};
}

// Glides a jewel between random spots, fading in and back out on each leg; upright, since turned copies
// are the software renderer's slowest path.
class Drifter : public engine::Behaviour {
public:
    void firstFrame() override { start("drift", drift()); }

private:
    engine::Sequence drift() {
        auto& sprite = *gameObject().get<engine::SpriteRenderer>();
        while (true) {
            const engine::Vec3 from = gameObject().localPosition();
            const engine::Vec3 to = randomSpot(world(), from.z);
            const float seconds = 2.5f + 2 * world().decorationRandom().value();
            co_await engine::tween(seconds, [this, &sprite, from, to](float t) {
                gameObject().setLocalPosition(lerp(from, to, t));
                sprite.setAlpha(std::sin(t * std::numbers::pi_v<float>));
            });
            co_await engine::seconds(0.2 + 0.6 * world().decorationRandom().value());
        }
    }
};

void addDriftingJewels(engine::World& world) {
    for (int kind = 0; kind < kJewelKinds; ++kind) {
        // Each jewel on its own depth, so they overlap the same way every frame.
        auto& jewel = spriteObject(world, "Jewel " + std::to_string(kind), nullptr, art::jewel(kind), 1, 1);
        jewel.setLocalPosition(randomSpot(world, -0.01f * static_cast<float>(kind)));
        jewel.get<engine::SpriteRenderer>()->setAlpha(0);
        jewel.add<Drifter>();
    }
}

}  // namespace

void buildLoadingScene(engine::World& world) {
    addCommonObjects(world);
    backdrop(world, "Background", art::sprite("background_1"), 1);
    auto& logo = spriteObject(world, "Logo", nullptr, art::sprite("logo"), 3.2f, 3.2f, -4);
    logo.setLocalPosition({0, 1.2f, -4});
    auto& title =
        engine::textLabel(world, "Title", nullptr, {0, -1.2f, -5}, 1.1f, 0, {1, 0.85f, 0.4f, 1}, {6.6f, 1.4f});
    title.setText("Starfall");
    engine::textLabel(world, "Loading", nullptr, {0, -5.2f, -5}, 0.36f, 0, {0.85f, 0.9f, 1, 0.8f}, {6.6f, 0.5f})
        .setText(localized(world, "(home) Loading"));
    auto& screen = world.create("Screen");
    auto& overlay = screen.add<engine::ScreenTexture>();
    overlay.setColor({0, 0, 0, 1});
    auto& fading = screen.add<Fading>();
    fading.fadeOutTexture = &overlay;
    screen.add<loadingwait>().fading = &fading;
    fitToScreen(screen, {&logo, &title.gameObject()});
}

void buildHomeScene(engine::World& world) {
    addCommonObjects(world);
    backdrop(world, "Background", art::sprite("background_1"), 1);
    addDriftingJewels(world);
    addHomeMenu(world, true);
    world.create("Home").add<Home>();
}

}  // namespace scenes
