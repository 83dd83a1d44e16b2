// Drifting, fading jewels driven by timed sequences; touching one pops it with a click.
#include "scenes/demo_scene.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio.hpp"
#include "engine/components.hpp"
#include "engine/world.hpp"

namespace {

// Also the number of pictures needed: jewel_0 to jewel_6.
constexpr int kJewelKinds = 7;
constexpr float kPopSeconds = 0.25f;
constexpr float kPopGrowth = 0.5f;
// Jewels fainter than this are too faint to aim at.
constexpr float kTouchableOpacity = 0.2f;

// At t 0 it gives a and at t 1 it gives b; t is not clamped.
engine::Vec3 lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Somewhere on screen below the title.
engine::Vec3 randomSpot(engine::World& world, float z) {
    auto& random = world.random();
    // x falls within 3.6 of the middle and y between -6.5 and 4.5, which stays under the title at
    // 6.
    const float x = (random.value() * 2 - 1) * 3.6f;
    const float y = (random.value() * 2 - 1) * 5.5f - 1;
    return {x, y, z};
}

// Glides a jewel between random spots below the title, fading in and back out on each leg.
class Drifter : public engine::Behaviour {
public:
    // Drift and pop run as two named sequences at once. They do not disturb each other, because
    // drift sets place, tilt and opacity while pop sets only the scale.
    void firstFrame() override { start("drift", drift()); }

    // A press during a pop is ignored, so the swell does not restart halfway.
    void pop() {
        if (!popping_) start("pop", popOnce());
    }

    // Opacity follows a half sine over a leg, so a jewel can be touched from about 6 to 94 percent
    // of the way.
    bool touchable() const {
        return gameObject().get<engine::SpriteRenderer>()->color.a >= kTouchableOpacity;
    }

private:
    engine::Sequence drift() {
        // The reference is kept for the whole endless loop, so the object needs its SpriteRenderer
        // before the first frame and for as long as it drifts.
        auto& sprite = *gameObject().get<engine::SpriteRenderer>();
        while (true) {
            const engine::Vec3 from = gameObject().localPosition();
            const engine::Vec3 to = randomSpot(world(), from.z);
            const float seconds = 2.5f + 2 * world().random().value();
            // A leg lasts 2.5 to 4.5 s. Opacity is zero at both ends, and the tilt swings 30
            // degrees each way and returns to level, so the next leg joins on without a jump.
            co_await engine::tween(seconds, [this, &sprite, from, to](float t) {
                gameObject().setLocalPosition(lerp(from, to, t));
                sprite.color.a = std::sin(t * std::numbers::pi_v<float>);
                gameObject().setLocalRotation({0, 0, 30 * std::sin(t * 2 * std::numbers::pi_v<float>)});
            });
            // The jewel is invisible during this pause of 0.2 to 0.8 s.
            co_await engine::seconds(0.2 + 0.6 * world().random().value());
        }
    }

    engine::Sequence popOnce() {
        popping_ = true;
        co_await engine::tween(kPopSeconds, [this](float t) {
            const float s = 1 + kPopGrowth * std::sin(t * std::numbers::pi_v<float>);
            gameObject().setLocalScale({s, s, 1});
        });
        popping_ = false;
    }

    bool popping_ = false;
};

// Answers a press that lands on a jewel.
class TouchResponder : public engine::Behaviour {
public:
    void frame() override {
        const engine::Input& input = world().input();
        if (!input.pointerDown) return;
        // Only the jewel the hit test returns is considered. If it is too faint, the press does
        // nothing, even with a brighter one behind it.
        engine::GameObject* hit = world().hitTest(world().screenToWorld(input.pointer));
        auto* jewel = hit ? hit->get<Drifter>() : nullptr;
        if (!jewel || !jewel->touchable()) return;
        // Needs an AudioPlayer on the same object, which the scene adds beside this component.
        gameObject().get<engine::AudioPlayer>()->playOneShot("Audio/click.wav");
        jewel->pop();
    }
};

void addLabel(engine::World& world, const std::string& text, float y, float size, engine::Color color) {
    auto& object = world.create(text);
    // In front of the jewels, whose depths run from 0 to -0.06.
    object.setLocalPosition({0, y, -5});
    auto& label = object.add<engine::TextLabel>();
    label.text = text;
    label.size = size;
    label.color = color;
}

}  // namespace

void buildDemoScene(engine::World& world) {
    auto& cameraObject = world.create("Main Camera");
    cameraObject.setLocalPosition({0, 0, -10});
    // Half the visible height, so the view is 16 units high and the 9 x 16 background fills it
    // from top to bottom.
    cameraObject.add<engine::Camera>().orthographicSize = 8;

    auto& background = world.create("Background");
    background.setLocalPosition({0, 0, 1});
    background.add<engine::SpriteRenderer>().sprite = {"Sprites/background_1.svg", 9, 16};

    for (int kind = 0; kind < kJewelKinds; ++kind) {
        auto& jewel = world.create("Jewel " + std::to_string(kind));
        // Each jewel on its own depth, so the one in front is the one a touch finds.
        jewel.setLocalPosition(randomSpot(world, -0.01f * static_cast<float>(kind)));
        auto& sprite = jewel.add<engine::SpriteRenderer>();
        sprite.sprite = {"Sprites/jewel_" + std::to_string(kind) + ".svg", 1, 1};
        // Starts invisible, so the first leg fades the jewel in.
        sprite.color.a = 0;
        jewel.add<engine::TouchArea>();
        jewel.add<Drifter>();
    }

    addLabel(world, "Starfall", 6, 1.2f, {1, 0.85f, 0.4f, 1});
    addLabel(world, "Touch a jewel", -7, 0.45f, {0.85f, 0.9f, 1, 0.9f});

    auto& sound = world.create("Sound");
    sound.add<engine::AudioPlayer>();
    sound.add<TouchResponder>();

    auto& music = world.create("Music").add<engine::AudioPlayer>();
    music.clip = "Audio/music.ogg";
    music.loop = true;
    music.playOnStart = true;
    music.volume = 0.6f;
}
