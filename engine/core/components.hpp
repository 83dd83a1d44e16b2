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

// Draws a sprite centred on its object; more negative world z is drawn in front. What it shows is set
// through its setters, which tell the world its frame must be built again.
class SpriteRenderer final : public Drawable {
public:
    const Sprite& sprite() const { return sprite_; }
    bool visible() const { return visible_; }
    const Color& color() const { return color_; }
    void setSprite(const Sprite& sprite);
    void setVisible(bool visible);
    void setColor(const Color& color);
    void setAlpha(float alpha);
    void draw(FrameBuilder& frame) const override;

private:
    Sprite sprite_;
    bool visible_ = true;
    Color color_;
};

// A text centred on its object, or starting or ending there. Given a box, it is drawn smaller or on more
// lines where it would not fit in it, as far as the back end can measure its texts.
class TextLabel final : public Drawable {
public:
    const std::string& text() const { return text_; }
    float size() const { return size_; }
    const Color& color() const { return color_; }
    int align() const { return align_; }
    Vec2 box() const { return box_; }
    void setText(const std::string& text);
    void setSize(float size);
    void setColor(const Color& color);
    void setAlpha(float alpha);
    void setAlign(int align);
    // Width and height in the object's own units, centred on the object (or reaching out on the side the
    // alignment gives); zero for a text drawn as it is.
    void setBox(Vec2 box);
    void draw(FrameBuilder& frame) const override;

private:
    std::string text_;
    float size_ = 0.5f;  // world units of the font's height
    Color color_;
    int align_ = 0;  // -1 left, 0 centre, 1 right
    Vec2 box_;
    // The last fit, kept while the text and the pixel sizes it was made for stay the same.
    struct Fit {
        std::string text, fitted;
        float pixels = 0, width = 0, height = 0, size = 0;
    };
    mutable Fit fit_;
};

// A picture or a plain colour over the whole screen, above the world; lower depth is drawn on top.
class ScreenTexture final : public Drawable {
public:
    const std::string& image() const { return image_; }
    const Color& color() const { return color_; }
    float opacity() const { return opacity_; }
    int depth() const { return depth_; }
    void setImage(const std::string& image);  // empty: a plain fill of the colour
    void setColor(const Color& color);
    void setOpacity(float opacity);
    void setDepth(int depth);
    void draw(FrameBuilder& frame) const override;

private:
    std::string image_;
    Color color_{0, 0, 0, 1};
    float opacity_ = 1;
    int depth_ = 0;
};

// An orthographic camera: orthographicSize is half the visible height in world units. Its fields are set as
// it is added; changing them later needs World::markDrawingChanged, or the frame on show stays.
class Camera final : public Component {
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
class TouchArea final : public Component {
public:
    float width = 1, height = 1;
    Vec2 offset;
    bool on = true;
    // Where keyboard and gamepad focus lands first on a screen: its main button.
    bool firstFocus = false;
    bool contains(Vec2 worldPoint) const;
    platform::Rect screenRect(const Camera& camera) const;
};

// What the object and its descendants draw is cut to this rectangle centred on the object, and their
// touch areas answer only inside it; a clip area further down the tree cuts within it. Like a camera's, its
// fields are set as it is added.
class ClipArea final : public Component {
public:
    float width = 1, height = 1;
    Vec2 offset;
    platform::Rect screenRect(const Camera& camera) const;
    bool contains(Vec2 worldPoint) const;
};

// An integer parameter "state" and named clips; the template that owns the animator supplies both as
// sequences, which run on the animator and replace each other.
class Animator final : public Behaviour {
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
