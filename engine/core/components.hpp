// Drawing, camera, touch-area and animation components.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "platform/platform.hpp"

namespace engine {

// Colours travel to the back end unchanged, so the engine draws with the platform's own type.
using Color = platform::Color;

class Camera;

// Collects the draw items of one frame; depth sorting happens when the frame is finished. Its entries are
// kept from frame to frame and written over, so that a frame like the last allocates nothing.
struct FrameBuilder {
    const Camera* camera = nullptr;
    struct Entry {
        float z;
        int layer;  // 0 world, 1 screen overlay
        platform::DrawItem item;
    };
    std::vector<Entry> entries;
    std::uint32_t used = 0;
    // A fresh item at the given depth, to be filled in; its strings keep their storage from earlier frames.
    platform::DrawItem& add(float z, int layer, platform::DrawItem::Kind kind) {
        if (used == entries.size()) entries.emplace_back();
        Entry& e = entries[used];
        e.z = z;
        e.layer = layer;
        ++used;
        platform::DrawItem& item = e.item;
        item.kind = kind;
        item.image.clear();
        item.text.clear();
        item.cx = item.cy = item.w = item.h = item.rotation = 0;
        item.color = {};
        item.align = 0;
        item.clip.reset();
        return item;
    }
};

// A picture by resource path with its size in world units.
struct Sprite {
    std::string image;
    float width = 1, height = 1;
    explicit operator bool() const { return !image.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Draws a sprite centred on its object; more negative world z is drawn in front.
class SpriteRenderer : public Drawable {
public:
    Sprite sprite;
    bool visible = true;
    Color color;
    void draw(FrameBuilder& frame) const override;
};

class TextLabel : public Drawable {
public:
    std::string text;
    float size = 0.5f;  // world units of the font's height
    Color color;
    int align = 0;  // -1 left, 0 centre, 1 right
    void draw(FrameBuilder& frame) const override;
};

// A picture or a plain colour over the whole screen, above the world; lower depth is drawn on top.
class ScreenTexture : public Drawable {
public:
    std::string image;  // empty: a plain fill of color
    Color color{0, 0, 0, 1};
    float opacity = 1;
    int depth = 0;
    void draw(FrameBuilder& frame) const override;
};

// An orthographic camera: orthographicSize is half the visible height in world units.
class Camera : public Component {
public:
    float orthographicSize = 5;
    int designWidth = 540;
    int designHeight = 960;
    Color background{0.05f, 0.05f, 0.1f, 1};
    float unitsPerPixel() const { return 2 * orthographicSize / static_cast<float>(designHeight); }
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
};

// A rectangle centred on its object that the 2D hit test can find.
class TouchArea : public Component {
public:
    float width = 1, height = 1;
    Vec2 offset;
    bool on = true;
    bool contains(Vec2 worldPoint) const;
};

// What the object and its descendants draw is cut to this rectangle centred on the object, and their
// touch areas answer only inside it; a clip area further down the tree replaces it.
class ClipArea : public Component {
public:
    float width = 1, height = 1;
    Vec2 offset;
    platform::Rect screenRect(const Camera& camera) const;
    bool contains(Vec2 worldPoint) const;
};

// An integer parameter "state" and named clips; the template that owns the animator supplies both as
// sequences, which run on the animator and replace each other.
class Animator : public Behaviour {
public:
    using StateClip = Sequence (*)(Animator& animator, int state);
    using NamedClip = Sequence (*)(Animator& animator);

    StateClip stateClip = nullptr;
    std::map<std::string, NamedClip> clips;
    NamedClip entryClip = nullptr;  // runs each time the animator is switched on

    void setInteger(const std::string& parameter, int value);
    int getInteger(const std::string& parameter) const;
    void play(const std::string& clip);
    const std::string& lastClip() const { return lastClip_; }

    void enabled() override;

private:
    void run(Sequence clip, std::string label);
    std::map<std::string, int> parameters_;
    std::shared_ptr<SequenceState> current_;
    std::string lastClip_;
};

}  // namespace engine
