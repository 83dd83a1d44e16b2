// Clips are sequences on game time: they ease sprites' offsets, scales and opacity.
#include "scenes/clips.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/Cell.hpp"
#include "board/Jewel.hpp"
#include "presentation/Motion.hpp"
#include "presentation/Render.hpp"

namespace clips {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Sequence;
using engine::Vec3;

// Fast at first and slow at the end: half the time covers three quarters of the way.
float easeOut(float t) { return 1 - (1 - t) * (1 - t); }

// Endless loops take a new pose 15 times a second; the frames between repeat the last one, and the renderer
// draws nothing for a frame that did not change.
double posed(double seconds) {
    constexpr double kPosesPerSecond = 15;
    // Rounds down to a fifteenth of a second, so 0.10 s is shown as the pose of 0.067 s.
    return std::floor(seconds * kPosesPerSecond) / kPosesPerSecond;
}

engine::SpriteRenderer* spriteOf(GameObject& o) { return o.get<engine::SpriteRenderer>(); }

// Objects without a sprite are passed over, so callers can hand in plain holders.
void setAlpha(GameObject& o, float a) {
    if (auto* s = spriteOf(o)) s->setAlpha(a);
}

// Markers ride on the piece's picture, so they fade with it; a card's words fade with its plate.
void setAlphaTree(GameObject& o, float a) {
    setAlpha(o, a);
    if (auto* label = o.get<engine::TextLabel>()) label->setAlpha(a);
    for (int i = 0; i < o.childCount(); ++i) setAlphaTree(*o.child(i), a);
}

// Keeps z, which decides what is drawn in front, and clears the offset, scale, tilt and fade that
// the state clips leave on a piece's picture.
void rest(GameObject& o) {
    o.setLocalPosition({0, 0, o.localPosition().z});
    o.setLocalScale({1, 1, 1});
    o.setLocalRotation({0, 0, 0});
    setAlpha(o, 1);
}

// Goes out eased and comes back at an even pace. Both legs are measured from local zero rather
// than from the current place, so the picture ends at x 0, y 0 wherever it stood before.
Sequence bump(GameObject& o, float dx, float dy) {
    const float z = o.localPosition().z;
    co_await engine::tween(0.1f, [&o, dx, dy, z](float t) {
        o.setLocalPosition({dx * easeOut(t), dy * easeOut(t), z});
    });
    co_await engine::tween(0.1f, [&o, dx, dy, z](float t) {
        o.setLocalPosition({dx * (1 - t), dy * (1 - t), z});
    });
}

// Grows from one scale to another over 0.5 s, at full strength until holdFor of the way, then fading out.
Sequence growAndFade(Animator& animator, float from, float to, float holdFor) {
    GameObject& o = animator.gameObject();
    const float strength = presentation::flashStrength(animator.world());
    // With holdFor 0.4 the picture is at full strength for the first 0.2 s, and at t 0.7 it is at
    // half. holdFor must stay below 1, because the fade divides by 1 - holdFor.
    co_await engine::tween(0.5f, [&o, from, to, holdFor, strength](float t) {
        const float s = from + (to - from) * easeOut(t);
        o.setLocalScale({s, s, 1});
        setAlpha(o, strength * (t < holdFor ? 1 : 1 - (t - holdFor) / (1 - holdFor)));
    });
}

// Swells the cell and dims it while its picture changes from one layer to the next. The Cell and
// the sprite are both optional, and the parts that need them are skipped when they are absent.
Sequence layerFade(Animator& animator, int from, int to) {
    GameObject& o = animator.gameObject();
    auto* cell = o.get<Cell>();
    auto* sprite = spriteOf(o);
    // A second fade may start while the first has the cell swollen; both return it to its rest.
    const Vec3 base = cell ? cell->restScale : o.localScale();
    // Puts the old layer back first, so the fade starts from the right picture whatever the cell
    // was showing.
    if (cell) cell->setSprite(from);
    // The callback refers to this coroutine's locals, which live on in its frame while the tween
    // is awaited. At the midpoint the sine is 1, giving a scale of 1.1 and an opacity of 0.4.
    co_await engine::tween(0.3f, [&, base](float t) {
        const float swell = 1 + 0.1f * std::sin(t * std::numbers::pi_v<float>);
        o.setLocalScale({base.x * swell, base.y * swell, base.z});
        // The old layer fades out and the new one fades in, with the swap at the dimmest point.
        if (sprite) sprite->setAlpha(1 - 0.6f * std::sin(t * std::numbers::pi_v<float>));
        // Tests for the midpoint or later, because a frame seldom lands exactly on it. The later
        // steps set the same layer again.
        if (t >= 0.5f && cell) cell->setSprite(to);
    });
    o.setLocalScale(base);
    // Resets the tint along with the opacity.
    if (sprite) sprite->setColor({1, 1, 1, 1});
}

}  // namespace

// The pop and the shards sit beside the piece's picture.
GameObject* burst(GameObject& picture, const char* name) {
    // Gives null when the picture has no parent, so callers test the result before using it.
    return picture.parent() ? picture.parent()->findChild(name) : nullptr;
}

// The shards take the colour of the jewel they fly from; a colour bomb's are white.
engine::Color shardColour(int type) {
    constexpr engine::Color kColours[] = {{1, 0.35f, 0.4f, 1},    {1, 0.65f, 0.25f, 1}, {1, 0.9f, 0.3f, 1},
                                          {0.35f, 0.9f, 0.5f, 1}, {0.35f, 0.65f, 1, 1}, {0.7f, 0.45f, 1, 1},
                                          {0.85f, 1, 1, 1}};
    // The range is checked before indexing, so a negative type or one past the table gets white.
    return type >= 0 && type < 7 ? kColours[type] : engine::Color{1, 1, 1, 1};
}

// Plays the clip of one state on a piece's picture. A clear returns early and leaves the picture
// enlarged and faded out; a later state that calls rest() brings its scale and opacity back. The
// other states first put out what a clear may have left beside the picture.
Sequence jewelState(Animator& animator, int state) {
    GameObject& o = animator.gameObject();
    if (render_state::isClear(state)) {
        GameObject* pop = burst(o, "Pop");
        GameObject* shards = burst(o, "Shards");
        // The shards stay inactive between clears, so they are switched on before the tween and
        // off after it.
        if (shards) shards->setActive(true);
        for (int i = 0; shards && i < shards->childCount(); ++i)
            if (auto* s = spriteOf(*shards->child(i))) s->setColor(shardColour(state));
        // The strength scales the pop's flash but not the shards or the fading piece.
        const float strength = presentation::flashStrength(animator.world());
        co_await engine::tween(0.45f, [&o, pop, shards, strength](float t) {
            const float s = 1 + 0.45f * easeOut(t);
            o.setLocalScale({s, s, 1});
            setAlphaTree(o, 1 - t);
            if (pop) {
                const float p = 0.5f + 0.9f * easeOut(t);
                pop->setLocalScale({p, p, 1});
                // The square makes the flash die faster than the piece: halfway through, the piece
                // is at half opacity and the flash at about a quarter of its strength.
                setAlpha(*pop, 0.95f * strength * (1 - t) * (1 - t));
            }
            if (shards) {
                const float k = 0.6f + 1.4f * easeOut(t);
                shards->setLocalScale({k, k, 1});
                setAlphaTree(*shards, 1 - t);
            }
        });
        if (shards) shards->setActive(false);
        co_return;
    }
    // A clear's flash and any shards still flying go out with whatever state follows.
    if (GameObject* glow = burst(o, "Pop")) setAlpha(*glow, 0);
    // Needed when a clear is cut short, since its own switch-off after the tween is then not
    // reached.
    if (GameObject* shards = burst(o, "Shards")) shards->setActive(false);
    switch (state) {
        case render_state::kBumpUp: co_await bump(o, 0, 0.25f); break;
        case render_state::kBumpDown: co_await bump(o, 0, -0.25f); break;
        case render_state::kBumpLeft: co_await bump(o, -0.25f, 0); break;
        case render_state::kBumpRight: co_await bump(o, 0.25f, 0); break;
        // The loop below has no exit, so control never falls into the next case. The hint keeps
        // going until the sequence is stopped from outside.
        case render_state::kHint:
            // A swell and a rock under the hint's rings catch the eye within the first beat.
            for (const double begin = co_await engine::clock();;) {
                const double t = posed(co_await engine::clock() - begin);
                // The wave runs 1.5 times a second, which is ten poses a cycle. The rock follows
                // its sign, up to 10 degrees either way, while the swell uses its absolute value
                // and so peaks twice a cycle, at up to 1.18.
                const float wave = static_cast<float>(std::sin(t * 2 * std::numbers::pi * 1.5));
                const float s = 1 + 0.18f * std::fabs(wave);
                o.setLocalScale({s, s, 1});
                o.setLocalRotation({0, 0, 10 * wave});
                co_await engine::nextFrame();
            }
        case render_state::kLanded:
            // A squash: halfway through, the piece is 1.1 wide and 0.88 high, and the sine brings
            // both back to 1.
            co_await engine::tween(0.18f, [&o](float t) {
                const float k = std::sin(t * std::numbers::pi_v<float>);
                o.setLocalScale({1 + 0.1f * k, 1 - 0.12f * k, 1});
            });
            // The tween sets only the scale, so this also clears an offset, tilt or fade left by
            // an earlier state.
            rest(o);
            break;
        default: rest(o); break;
    }
}

// The three fades form a chain, each starting on the layer where the one before ended: 3 to 2, 2
// to 1, 1 to 0.
Sequence redToBlue(Animator& animator) { return layerFade(animator, 3, 2); }
Sequence blueToGray(Animator& animator) { return layerFade(animator, 2, 1); }
Sequence grayToClear(Animator& animator) { return layerFade(animator, 1, 0); }

// Grows to one and a half times the starting scale and ends invisible. Neither the scale nor the
// opacity is put back, so an object that is used again must be reset first.
Sequence overlayBreak(Animator& animator) {
    GameObject& o = animator.gameObject();
    const Vec3 base = o.localScale();
    co_await engine::tween(0.45f, [&o, base](float t) {
        const float s = 1 + 0.5f * easeOut(t);
        o.setLocalScale({base.x * s, base.y * s, base.z});
        setAlpha(o, 1 - t);
    });
}

// Opacity swings between 0.5 and 1, 1.2 times a second. The cosine starts at 1, so a new selection
// appears at full strength.
Sequence selectionPulse(Animator& animator) {
    GameObject& o = animator.gameObject();
    for (const double begin = co_await engine::clock();;) {
        const double t = co_await engine::clock() - begin;
        setAlpha(o, 0.75f + 0.25f * static_cast<float>(std::cos(t * 2 * std::numbers::pi * 1.2)));
        co_await engine::nextFrame();
    }
}

// Moves the Render child and leaves the object itself alone, so the place where the score was put
// is kept. Without that child the clip ends at once.
Sequence scorePop(Animator& animator) {
    GameObject& o = animator.gameObject();
    GameObject* render = o.findChild("Render");
    if (!render) co_return;
    co_await engine::tween(0.5f, [render](float t) {
        render->setLocalPosition({0, 0.7f * easeOut(t), 0});
        // Reaches full size a fifth of the way in, as 0.6 + 2.0 * 0.2 is 1, so there is no jump
        // when the scale becomes constant.
        const float s = t < 0.2f ? 0.6f + 2.0f * t : 1.0f;
        render->setLocalScale({s, s, 1});
        setAlpha(*render, t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f);
    });
}

Sequence blast(Animator& animator) { return growAndFade(animator, 0.35f, 1.1f, 0.4f); }

Sequence flicker(Animator& animator) {
    GameObject& o = animator.gameObject();
    const float strength = presentation::flashStrength(animator.world());
    co_await engine::tween(0.4f, [&o, strength](float t) {
        // Shimmers between 0.5 and 1 a little over six times in the 0.4 s, since 40 radians are
        // about 6.4 turns.
        const float wobble = 0.75f + 0.25f * std::sin(t * 40);
        setAlpha(o, strength * (t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.3f) * wobble);
    });
}

// The beam keeps its size, so its picture is rasterised once and only its opacity changes.
Sequence beam(Animator& animator) {
    GameObject& o = animator.gameObject();
    const float strength = presentation::flashStrength(animator.world());
    co_await engine::tween(0.25f, [&o, strength](float t) { setAlpha(o, strength * (1 - t) * (1 - t)); });
    setAlpha(o, 0);
}

// Widens from 0.2 to 1.3 and reaches zero opacity at its widest.
Sequence ring(Animator& animator) {
    GameObject& o = animator.gameObject();
    const float strength = presentation::flashStrength(animator.world());
    co_await engine::tween(0.45f, [&o, strength](float t) {
        const float s = 0.2f + 1.1f * easeOut(t);
        o.setLocalScale({s, s, 1});
        setAlpha(o, strength * (1 - t));
    });
}

Sequence flash(Animator& animator) { return growAndFade(animator, 0.8f, 1.1f, 0.3f); }

// Hides the marker, waits for its piece to settle, then pops it in. The hiding comes before the
// first wait, so the marker is not seen on a piece that is still travelling.
Sequence specialForm(Animator& animator) {
    GameObject& o = animator.gameObject();
    GameObject* flash = o.findChild("Flash");
    setAlphaTree(o, 0);
    // The marker is hung on its piece after it is made, so the piece is known from the next frame on.
    co_await engine::nextFrame();
    // Climbs to the ancestor named Render, because the Jewel component sits on that object's
    // parent. If either is not found, piece stays null and the pop starts without waiting for a
    // landing.
    GameObject* render = o.parent();
    while (render && render->name() != "Render") render = render->parent();
    const engine::Ref<Jewel> piece = render && render->parent() ? render->parent()->get<Jewel>() : nullptr;
    // A special made by a swap shows only once the swap has landed.
    while (piece && piece->isMove) co_await engine::nextFrame();
    // Read after the waiting, so a scale given to the marker in the meantime is the one it pops
    // around and returns to.
    const Vec3 base = o.localScale();
    const float strength = presentation::flashStrength(animator.world());
    co_await engine::tween(0.3f, [&o, flash, base, strength](float t) {
        const float pop = 1 + 0.35f * std::sin(t * std::numbers::pi_v<float>);
        o.setLocalScale({base.x * pop, base.y * pop, base.z});
        // Full opacity comes a third of the way in. This call also reaches the Flash child, so the
        // flash's own opacity has to be set after it.
        setAlphaTree(o, std::min(1.0f, 3 * t));
        if (flash) {
            const float s = 0.6f + 1.2f * easeOut(t);
            flash->setLocalScale({s, s, 1});
            setAlpha(*flash, strength * (1 - t));
        }
    });
    o.setLocalScale(base);
    if (flash) setAlpha(*flash, 0);
}

// Turns 90 degrees a second, a full turn in four seconds, starting from the rotation the object
// already has. Taking the remainder by 360 keeps the angle small, so the float stays precise
// however long the loop runs.
Sequence spin(Animator& animator) {
    GameObject& o = animator.gameObject();
    const Vec3 start = o.localRotation();
    for (const double begin = co_await engine::clock();;) {
        const double turned = std::fmod(90 * posed(co_await engine::clock() - begin), 360);
        o.setLocalRotation({start.x, start.y, start.z - static_cast<float>(turned)});
        co_await engine::nextFrame();
    }
}

// The scale swings 12 percent either way around the one found at the start, and the opacity
// between 0.4 and 1 in step with it, so the marker is brightest when largest.
Sequence glow(Animator& animator) {
    GameObject& o = animator.gameObject();
    const Vec3 base = o.localScale();
    for (const double begin = co_await engine::clock();;) {
        const double t = co_await engine::clock() - begin;
        const float k = static_cast<float>(std::sin(t * 2 * std::numbers::pi * 0.8));
        o.setLocalScale({base.x * (1 + 0.12f * k), base.y * (1 + 0.12f * k), base.z});
        setAlpha(o, 0.7f + 0.3f * k);
        co_await engine::nextFrame();
    }
}

// About the scale the object rests at, which fitting may have made smaller than 1.
Sequence bannerPop(Animator& animator) {
    GameObject& o = animator.gameObject();
    const Vec3 rest = o.localScale();
    co_await engine::tween(0.25f, [&o, rest](float t) {
        // The sine term lifts the scale slightly past its rest near the end, about 1.03 times at t
        // 0.8, and is zero again at t 1.
        const float s = 0.6f + 0.4f * easeOut(t) + 0.08f * std::sin(t * std::numbers::pi_v<float>);
        o.setLocalScale({rest.x * s, rest.y * s, rest.z});
    });
    o.setLocalScale(rest);
}

// The word is made of direct children with labels, so the scale goes on the holder and the opacity
// on each label.
Sequence callOut(Animator& animator) {
    GameObject& o = animator.gameObject();
    auto alpha = [&o](float a) {
        for (int i = 0; i < o.childCount(); ++i) {
            if (auto* label = o.child(i)->get<engine::TextLabel>()) label->setAlpha(a);
        }
    };
    co_await engine::tween(1.1f, [&o, alpha](float t) {
        // k is the time in seconds. The word grows from 0.5 to 1.2 in the first 0.2 s, settles to
        // 1 by 0.35 s, holds until 0.8 s and fades over the last 0.3 s. A new length for the tween
        // needs the same factor here.
        const float k = 1.1f * t;
        const float pop =
            k < 0.2f ? 0.5f + 0.7f * easeOut(k / 0.2f) : 1.2f - 0.2f * std::min(1.0f, (k - 0.2f) / 0.15f);
        o.setLocalScale({pop, pop, 1});
        alpha(k < 0.8f ? 1 : 1 - (k - 0.8f) / 0.3f);
    });
    alpha(0);
}

// Hides the whole card before the first step, so it does not show at full strength for a frame. It
// ends at scale 1, whatever scale the card had before.
Sequence cardIn(Animator& animator) {
    GameObject& o = animator.gameObject();
    setAlphaTree(o, 0);
    co_await engine::tween(0.25f, [&o](float t) {
        const float s = 0.85f + 0.15f * easeOut(t) + 0.05f * std::sin(t * std::numbers::pi_v<float>);
        o.setLocalScale({s, s, 1});
        setAlphaTree(o, easeOut(t));
    });
    o.setLocalScale({1, 1, 1});
    setAlphaTree(o, 1);
}

// Changes opacity alone: the card stays active and keeps its place and size.
Sequence cardOut(Animator& animator) {
    GameObject& o = animator.gameObject();
    co_await engine::tween(0.25f, [&o](float t) { setAlphaTree(o, 1 - t); });
    setAlphaTree(o, 0);
}

// Must start while the panel stands at its final place and size, because both are read here as the
// target. The panel begins 0.8 units lower and at nine tenths of its scale.
Sequence panelIn(Animator& animator) {
    GameObject& o = animator.gameObject();
    const Vec3 rest = o.localPosition();
    const Vec3 scale = o.localScale();
    co_await engine::tween(
        0.25f,
        [&o, rest, scale](float t) {
            const float e = easeOut(t);
            o.setLocalPosition({rest.x, rest.y - 0.8f * (1 - e), rest.z});
            const float s = 0.9f + 0.1f * e;
            o.setLocalScale({scale.x * s, scale.y * s, scale.z});
        },
        true);
    o.setLocalPosition(rest);
    o.setLocalScale(scale);
}

}  // namespace clips
