// Drifting, fading jewels driven by timed sequences under the title; any tap starts level 1.
#include "scenes/start_scene.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/components.hpp"
#include "presentation/Sound.hpp"
#include "progress/ClassicRecord.hpp"
#include "progress/DataLoader.hpp"
#include "rules/level_map.hpp"
#include "scenes/art.hpp"
#include "scenes/common.hpp"
#include "scenes/play_scene.hpp"
#include "scenes/templates.hpp"
#include "state/PlaySession.hpp"

namespace scenes {
namespace {

constexpr int kJewelKinds = 7;

engine::Vec3 lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Somewhere on screen below the title.
engine::Vec3 randomSpot(engine::World& world, float z) {
    auto& random = world.random();
    return {(random.value() * 2 - 1) * 3.0f, (random.value() * 2 - 1) * 4.2f - 0.8f, z};
}

// Glides a jewel between random spots, fading in and back out on each leg.
class Drifter : public engine::Behaviour {
public:
    void firstFrame() override { start("drift", drift()); }

private:
    engine::Sequence drift() {
        auto& sprite = *gameObject().get<engine::SpriteRenderer>();
        while (true) {
            const engine::Vec3 from = gameObject().localPosition();
            const engine::Vec3 to = randomSpot(world(), from.z);
            const float seconds = 2.5f + 2 * world().random().value();
            co_await engine::tween(seconds, [this, &sprite, from, to](float t) {
                gameObject().setLocalPosition(lerp(from, to, t));
                sprite.color.a = std::sin(t * std::numbers::pi_v<float>);
                gameObject().setLocalRotation({0, 0, 30 * std::sin(t * 2 * std::numbers::pi_v<float>)});
            });
            co_await engine::seconds(0.2 + 0.6 * world().random().value());
        }
    }
};

// Starts the first level on the first press.
class TapToPlay : public engine::Behaviour {
public:
    void frame() override {
        if (started_ || !world().input().pointerDown) return;
        started_ = true;
        Sound::click(world());
        startLevel(world(), 1);
    }

private:
    bool started_ = false;
};

}  // namespace

void startLevel(engine::World& world, int n, bool now) {
    MapLoaderState& level = playSession(world).MapLoader;
    if (n == 0) {
        level.Mode = 0;
        level.score = 0;
        level.MapPlayer = progress::classicRecord(world.preferences(), 1);
    } else {
        // The stored record carries the level's best score; the start screen stands in for the level map.
        DataLoader::Bootstrap(world);
        const std::vector<Player>& records = DataLoader::DataPlayer(world);
        level.Mode = 1;
        level.MapPlayer = n <= static_cast<int>(records.size())
                              ? records[std::size_t(n - 1)]
                              : Player{n, board::levelMapName(n), true, 0, 0};
    }
    level.ReturnScene = world.sceneName() == kStartScene ? kStartScene : "";
    if (now) {
        world.loadSceneNow(kPlayScene);
    } else {
        world.loadScene(kPlayScene);
    }
}

void buildStartScene(engine::World& world) {
    addCommonObjects(world);
    spriteObject(world, "Background", nullptr, art::sprite("background_1"), 7.2f, 12.8f, 1);
    auto& logo = spriteObject(world, "Logo", nullptr, art::sprite("logo"), 2.6f, 2.6f, -4);
    logo.setLocalPosition({0, 4.3f, -4});
    for (int kind = 0; kind < kJewelKinds; ++kind) {
        // Each jewel on its own depth, so they overlap the same way every frame.
        auto& jewel = spriteObject(world, "Jewel " + std::to_string(kind), nullptr, art::jewel(kind), 1, 1);
        jewel.setLocalPosition(randomSpot(world, -0.01f * static_cast<float>(kind)));
        jewel.get<engine::SpriteRenderer>()->color.a = 0;
        jewel.add<Drifter>();
    }
    auto& title = textLabel(world, "Title", nullptr, {0, 2.5f, -5}, 1.1f, 0, {1, 0.85f, 0.4f, 1});
    title.text = "Starfall";
    textLabel(world, "Prompt", nullptr, {0, -5.3f, -5}, 0.45f, 0, {0.85f, 0.9f, 1, 0.9f}).text =
        "Tap to play";
    auto& start = world.create("Start");
    start.add<TapToPlay>();
    fitToScreen(start, {&logo, &title.gameObject()});
}

}  // namespace scenes
