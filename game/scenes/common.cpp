// Objects shared by the scenes; the sound and music players keep only their first copy alive.
#include "scenes/common.hpp"

#include "presentation/Music.hpp"
#include "presentation/ScreenScaler.hpp"
#include "presentation/Sound.hpp"
#include "scenes/art.hpp"
#include "scenes/play_scene.hpp"

namespace scenes {

using engine::GameObject;
using engine::World;

engine::TextLabel& textLabel(World& w, const char* name, GameObject* parent, engine::Vec3 at, float size,
                             int align, engine::Color color) {
    auto& o = w.create(name, parent);
    o.setLocalPosition(at);
    auto& l = o.add<engine::TextLabel>();
    l.size = size;
    l.align = align;
    l.color = color;
    return l;
}

void addCommonObjects(World& w) {
    auto& camera = w.create("Main Camera");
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
                  art::audio("fail.wav")};

    auto& music = w.create("Music");
    auto& musicPlayer = music.add<engine::AudioPlayer>();
    musicPlayer.clip = art::audio("music.ogg");
    musicPlayer.loop = true;
    musicPlayer.volume = 0.6f;
    musicPlayer.playOnStart = true;
    music.add<MusicPlayer>();
}

void fitToScreen(GameObject& holder, std::vector<engine::Ref<GameObject>> objects) {
    auto& scaler = holder.add<ScreenScaler>();
    scaler.baseWidth = 540;
    scaler.baseHeight = 960;
    scaler.scaleX = scaler.scaleY = true;
    scaler.objectsToScale = std::move(objects);
}

}  // namespace scenes
