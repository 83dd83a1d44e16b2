// Drawing, camera, touch-area and animator components.
#include "engine/components.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text_fit.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {

// Scales the colour's own alpha instead of replacing it: alpha 0.5 at opacity 0.5 draws at 0.25.
Color withOpacity(Color c, float opacity) { return {c.r, c.g, c.b, c.a * opacity}; }

// Each setter tells the world only of a real change, so that a still screen's frame is not built again.
template <class T>
void assign(T& field, const T& value, const Component& by) {
    if (field == value) return;
    field = value;
    by.markChanged();
}

}  // namespace

void SpriteRenderer::setSprite(const Sprite& sprite) { assign(sprite_, sprite, *this); }
void SpriteRenderer::setVisible(bool visible) { assign(visible_, visible, *this); }
void SpriteRenderer::setColor(const Color& color) { assign(color_, color, *this); }
// Compares and writes the alpha channel alone, so a fade leaves the red, green and blue set
// earlier as they are.
void SpriteRenderer::setAlpha(float alpha) { assign(color_.a, alpha, *this); }

void SpriteRenderer::draw(FrameBuilder& frame) const {
    if (!visible_ || !sprite_ || color_.a <= 0 || !frame.camera) return;
    const GameObject& o = gameObject();
    const Vec3 pos = o.worldPosition();
    const Vec3 scale = o.worldScale();
    // World sizes become design pixels by dividing by this. With the camera's defaults it is 2 * 5
    // / 960, so a sprite one unit wide at scale 1 is drawn 96 pixels wide.
    const float upp = frame.camera->unitsPerPixel();
    const Vec2 screen = frame.camera->worldToScreen(pos.xy());
    platform::DrawItem& item = frame.add(pos.z, 0, platform::DrawItem::Kind::Sprite);
    item.image = sprite_.image;
    item.cx = screen.x;
    item.cy = screen.y;
    // The sign of the scale is dropped, so a negative scale gives a positive size and does not
    // mirror the picture.
    item.w = sprite_.width * std::fabs(scale.x) / upp;
    item.h = sprite_.height * std::fabs(scale.y) / upp;
    item.rotation = o.worldRotationZ();
    item.color = color_;
}

void TextLabel::setText(const std::string& text) { assign(text_, text, *this); }
void TextLabel::setSize(float size) { assign(size_, size, *this); }
void TextLabel::setColor(const Color& color) { assign(color_, color, *this); }
void TextLabel::setAlpha(float alpha) { assign(color_.a, alpha, *this); }
void TextLabel::setAlign(int align) { assign(align_, align, *this); }
void TextLabel::setBox(Vec2 box) { assign(box_, box, *this); }

void TextLabel::draw(FrameBuilder& frame) const {
    if (text_.empty() || color_.a <= 0 || !frame.camera) return;
    const GameObject& o = gameObject();
    const Vec3 pos = o.worldPosition();
    const float upp = frame.camera->unitsPerPixel();
    const Vec2 screen = frame.camera->worldToScreen(pos.xy());
    const Vec3 scale = o.worldScale();
    platform::DrawItem& item = frame.add(pos.z, 0, platform::DrawItem::Kind::Text);
    item.cx = screen.x;
    item.cy = screen.y;
    // This is the height asked for, before any fitting; it is also part of the key of the cached
    // fit below.
    item.h = size_ * std::fabs(scale.y) / upp;
    item.color = color_;
    item.align = align_;
    platform::TextMetrics* metrics = world().textMetrics();
    // Without metrics, or with either box side at zero or less, the text goes out unfitted at the
    // height asked for.
    if (!metrics || box_.x <= 0 || box_.y <= 0) {
        item.text = text_;
        return;
    }
    const float width = box_.x * std::fabs(scale.x) / upp, height = box_.y * std::fabs(scale.y) / upp;
    // Fitting is redone only when something it depends on changes. Colour, alignment and position
    // are not in the key, so moving or fading a label reuses the last fit.
    if (fit_.text != text_ || fit_.pixels != item.h || fit_.width != width || fit_.height != height) {
        FittedText fitted = fitText(*metrics, text_, item.h, width, height);
        // The key stores item.h while it is still the requested height. Storing it after the
        // fitted size is written below would make a shrunken text miss the cache on each draw.
        fit_ = {text_, std::move(fitted.text), item.h, width, height, fitted.size};
    }
    item.text = fit_.fitted;
    item.h = fit_.size;
}

void ScreenTexture::setImage(const std::string& image) { assign(image_, image, *this); }
void ScreenTexture::setColor(const Color& color) { assign(color_, color, *this); }
void ScreenTexture::setOpacity(float opacity) { assign(opacity_, opacity, *this); }
void ScreenTexture::setDepth(int depth) { assign(depth_, depth, *this); }

void ScreenTexture::draw(FrameBuilder& frame) const {
    if (opacity_ <= 0) return;
    // The depth serves as z within layer 1, the screen overlay, so it is not measured against the
    // z of world objects, which use layer 0.
    platform::DrawItem& item =
        frame.add(static_cast<float>(depth_), 1,
                  image_.empty() ? platform::DrawItem::Kind::Fill : platform::DrawItem::Kind::Sprite);
    item.image = image_;
    // Unlike sprites and labels, an overlay is drawn without a camera too; the fallback numbers
    // equal the camera's default design size.
    const float w = frame.camera ? static_cast<float>(frame.camera->designWidth) : 540.0f;
    const float h = frame.camera ? static_cast<float>(frame.camera->designHeight) : 960.0f;
    // A window wider than the design shows more at its sides, which the picture covers too.
    const float shownWidth = static_cast<float>(world().screenWidth()) * h /
                             static_cast<float>(std::max(world().screenHeight(), 1));
    // Centring on the design area spreads any extra width evenly over both sides.
    item.cx = w / 2;
    item.cy = h / 2;
    // A 1920 by 1080 window at design height 960 shows about 1707 design pixels, so that width is
    // used; a 1080 by 1920 window shows 540, the design width itself. A narrower window keeps the
    // design width. The height is raised to at least 1 above to avoid dividing by zero.
    item.w = std::max(w, shownWidth);
    item.h = h;
    item.color = withOpacity(color_, opacity_);
}

// The camera's position is the middle of the screen, and y flips because screen y grows downwards.
// With default settings and the camera at the origin, screen point (540, 0) becomes about (2.81,
// 5). The camera's own rotation and scale are not used.
Vec2 Camera::screenToWorld(Vec2 screen) const {
    const Vec3 c = gameObject().worldPosition();
    const float upp = unitsPerPixel();
    return {c.x + (screen.x - static_cast<float>(designWidth) / 2) * upp,
            c.y + (static_cast<float>(designHeight) / 2 - screen.y) * upp};
}

// The exact inverse of screenToWorld; a change to one must be made to the other, or touches would
// no longer land where things are drawn.
Vec2 Camera::worldToScreen(Vec2 world) const {
    const Vec3 c = gameObject().worldPosition();
    const float upp = unitsPerPixel();
    return {static_cast<float>(designWidth) / 2 + (world.x - c.x) / upp,
            static_cast<float>(designHeight) / 2 - (world.y - c.y) / upp};
}

namespace {

// Whether a world point lies in a rectangle of the object's own units, centred on it and moved by offset.
bool insideObjectRect(const GameObject& o, float width, float height, Vec2 offset, Vec2 p) {
    const Vec3 pos = o.worldPosition();
    const Vec3 s = o.worldScale();
    // The offset keeps the sign of the scale, so it swaps sides on a mirrored object, while the
    // half sizes below stay positive. Rotation is ignored, so the rectangle is upright even on a
    // turned object.
    const float cx = pos.x + offset.x * s.x, cy = pos.y + offset.y * s.y;
    const float hw = width * std::fabs(s.x) / 2, hh = height * std::fabs(s.y) / 2;
    // The edges count as inside.
    return std::fabs(p.x - cx) <= hw && std::fabs(p.y - cy) <= hh;
}

// The same rectangle as insideObjectRect tests, but in design pixels and given by its top left
// corner. The two must use the same offset and scale rules, or the area shown and the area touched
// would differ.
platform::Rect objectScreenRect(const GameObject& o, float width, float height, Vec2 offset,
                                const Camera& camera) {
    const Vec3 pos = o.worldPosition();
    const Vec3 s = o.worldScale();
    const float upp = camera.unitsPerPixel();
    const Vec2 centre = camera.worldToScreen({pos.x + offset.x * s.x, pos.y + offset.y * s.y});
    const float w = width * std::fabs(s.x) / upp, h = height * std::fabs(s.y) / upp;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace

// Pure geometry: the area's on flag is not looked at here.
bool TouchArea::contains(Vec2 p) const { return insideObjectRect(gameObject(), width, height, offset, p); }

platform::Rect TouchArea::screenRect(const Camera& camera) const {
    return objectScreenRect(gameObject(), width, height, offset, camera);
}

bool ClipArea::contains(Vec2 p) const { return insideObjectRect(gameObject(), width, height, offset, p); }

platform::Rect ClipArea::screenRect(const Camera& camera) const {
    return objectScreenRect(gameObject(), width, height, offset, camera);
}

void Animator::setInteger(const std::string& parameter, int value) {
    // The value is stored whatever the parameter's name and even while the animator is off; only
    // "state" on an active animator starts a clip. Setting the same state again restarts its clip,
    // as the old value is not compared.
    parameters_[parameter] = value;
    if (parameter == "state" && stateClip && isActiveAndEnabled()) {
        run(stateClip(*this, value), "state " + std::to_string(value));
    }
}

int Animator::getInteger(const std::string& parameter) const {
    auto it = parameters_.find(parameter);
    // A parameter that was never set reads as 0, the same as one set to 0.
    return it == parameters_.end() ? 0 : it->second;
}

void Animator::play(const std::string& clip) {
    // The name is recorded even when no such clip exists; in that case the running sequence
    // carries on undisturbed.
    lastClip_ = clip;
    auto it = clips.find(clip);
    if (it != clips.end() && it->second) run(it->second(*this), clip);
}

void Animator::enabled() {
    // Switching on starts the entry clip, not the clip of a state set while the animator was off;
    // that state remains readable through getInteger.
    if (entryClip) run(entryClip(*this), "entry");
}

// State, named and entry clips all start here and share current_, which is how each replaces the
// one before. The old sequence must be flagged before current_ is overwritten, since the animator
// keeps no other handle to it.
void Animator::run(Sequence clip, std::string label) {
    if (current_) current_->cancelled = true;
    current_ = world().scheduler().start("animator " + gameObject().name() + ": " + label,
                                         gameObject().aliveToken(), std::move(clip));
}

}  // namespace engine
