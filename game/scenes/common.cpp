// Objects shared by the scenes; the sound and music players keep only their first copy alive.
#include "scenes/common.hpp"

#include "engine/screen_fit.hpp"
#include "presentation/Backdrop.hpp"
#include "presentation/Music.hpp"
#include "presentation/ScreenScaler.hpp"
#include "presentation/Sound.hpp"
#include "scenes/art.hpp"
#include "scenes/play_scene.hpp"

using Brisella::Scripts::Music::Sound;
using Brisella::Scripts::Screen::ScreenScaler;

namespace scenes {

using engine::GameObject;
using engine::World;

// The shift grows with the letters: a size of 1 puts the dark copy 0.06 right and down. The gold
// letters lie 0.01 nearer the camera, so they cover it.
void goldTitle(World& w, GameObject& parent, const std::string& text, engine::Vec3 at, float size,
               engine::Vec2 box) {
    const float drop = 0.06f * size;
    engine::textLabel(w, "Depth", &parent, {at.x + drop, at.y - drop, at.z}, size, 0, {0.22f, 0.09f, 0.02f, 1}, box)
        .setText(text);
    engine::textLabel(w, "Letters", &parent, {at.x, at.y, at.z - 0.01f}, size, 0, {1, 0.85f, 0.45f, 1}, box)
        .setText(text);
}

void addCommonObjects(World& w) {
    auto& camera = w.create("Main Camera");
    // Looks from negative z towards the scene, so throughout the scenes a smaller z is nearer the
    // viewer.
    camera.setLocalPosition({0, 0, -10});
    auto& cam = camera.add<engine::Camera>();
    cam.orthographicSize = kCameraHalfHeight;
    cam.background = {0.06f, 0.05f, 0.16f, 1};

    auto& sound = w.create("Sound");
    sound.add<engine::AudioPlayer>();
    auto& cues = sound.add<Sound>();
    cues.aclip = {art::audio("jewelclr.wav"), art::audio("boom.wav"),   art::audio("bliz.wav"),
                  art::audio("elec.wav"),     art::audio("unswap.wav"), art::audio("icecash.wav"),
                  art::audio("lockcash.wav"), art::audio("click.wav"),  art::audio("pass.wav"),
                  art::audio("fail.wav"),     art::audio("tick.wav"),   art::audio("star.wav")};

    auto& music = w.create("Music");
    auto& musicPlayer = music.add<engine::AudioPlayer>();
    musicPlayer.clip = art::audio("music.ogg");
    musicPlayer.loop = true;
    musicPlayer.volume = 0.6f;
    musicPlayer.playOnStart = true;
    music.add<Brisella::Scripts::Music::Music>();
}

// Builds the picture at design size with a wider Sides child just behind it, and gives the
// Backdrop component pointers to both sprites. The sides start hidden.
GameObject& backdrop(World& w, const char* name, const std::string& image, float z) {
    // The sides picture is 1740 design pixels wide around the backdrop's 540.
    constexpr float kSidesScale = 1740.0f / 540.0f;
    auto& o = w.create(name);
    o.setLocalPosition({0, 0, z});
    auto& picture = o.add<engine::SpriteRenderer>();
    picture.setSprite({image, kDesignWidth, kDesignHeight});
    auto& sides = w.create("Sides", &o);
    sides.setLocalPosition({0, 0, 0.01f});
    auto& wide = o.add<Backdrop>();
    wide.backdrop = &picture;
    wide.sides = &sides.add<engine::SpriteRenderer>();
    wide.sides->setVisible(false);
    wide.sidesScale = kSidesScale;
    return o;
}

// z is relative to the parent, so a positive value puts the shade behind the panel's own parts.
// The sprite starts at design size, and CoverWindow is given it to cover the rest of the window.
GameObject& screenShade(World& w, GameObject& parent, float opacity, float z) {
    auto& o = w.create("Shade", &parent);
    o.setLocalPosition({0, 0, z});
    auto& picture = o.add<engine::SpriteRenderer>();
    picture.setSprite({art::sprite("shade"), kDesignWidth, kDesignHeight});
    picture.setAlpha(opacity);
    o.add<engine::CoverWindow>().picture = &picture;
    return o;
}

GameObject& designArea(World& w, const char* name) {
    auto& o = w.create(name);
    auto& area = o.add<engine::ClipArea>();
    area.width = kDesignWidth;
    area.height = kDesignHeight;
    return o;
}

// The scaler lives on the holder, not on the objects it scales, and takes over the list passed in.
void fitToScreen(GameObject& holder, std::vector<engine::Ref<GameObject>> objects) {
    auto& scaler = holder.add<ScreenScaler>();
    scaler.baseWidth = kDesignPixelWidth;
    scaler.baseHeight = kDesignPixelHeight;
    scaler.scaleX = scaler.scaleY = true;
    // A wider window shows more of the backgrounds instead of a larger board.
    scaler.maxScale = 1;
    scaler.objectsToScale = std::move(objects);
}

// Multiplies the scale the object already has, so it must run once for each object: with a fit of
// 0.8 a second call would leave 0.64. Clips such as bannerPop read the scale when they start, so a
// later call would be overwritten by their next step.
void fitAsMade(World& w, GameObject& object) {
    const float s =
        engine::designFit(w.screenWidth(), w.screenHeight(), kDesignPixelWidth, kDesignPixelHeight, 1);
    const engine::Vec3 rest = object.localScale();
    object.setLocalScale({rest.x * s, rest.y * s, rest.z});
}

}  // namespace scenes
