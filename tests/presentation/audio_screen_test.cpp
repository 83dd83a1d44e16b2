// The stored music and sound switches, the cues, the one player instance per process and the screen fitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "board_setup.hpp"
#include "headless/headless.hpp"
#include "play/MapLoader.hpp"
#include "presentation/Music.hpp"
#include "presentation/ScreenScaler.hpp"
#include "presentation/Sound.hpp"
#include "presentation/Toggles.hpp"
#include "scenes/play_scene.hpp"

using Brisella::Scripts::Music::Sound;
using Brisella::Scripts::Screen::ScreenScaler;
using MusicPlayer = Brisella::Scripts::Music::Music;
using testing_support::PlayFixture;

namespace {

using presentation_support::PrintTo;

using Stored = std::map<std::string, platform::PrefValue>;

const char* const kMusicClip = "Audio/music.ogg";

// The play scene on a device whose preference store already holds the given entries.
class DeviceWithPrefs {
public:
    // The order matters: the store is filled and handed over before the headless device exists,
    // the level is chosen before the play scene loads, and the scene is registered before it is
    // loaded. The closing frame gives the new scene one update before a test looks at it.
    explicit DeviceWithPrefs(Stored stored) {
        store.values = std::move(stored);
        headless::Options options;
        options.preferences = &store;
        h = std::make_unique<headless::Headless>(options);
        playSession(h->world()).MapLoader.MapPlayer = Player{1, "1-01", true, 0, 0};
        h->world().registerScene(scenes::kPlayScene, scenes::buildPlayScene);
        h->world().loadSceneNow(scenes::kPlayScene);
        h->run(1);
    }
    std::string saved(const std::string& key) const {
        auto it = store.values.find(key);
        // An absent key gives a text that matches neither ON nor OFF. An entry that is not a
        // string makes std::get throw, which fails the test instead of passing for a stored
        // switch.
        return it == store.values.end() ? "<absent>" : std::get<std::string>(it->second);
    }

    // Declared before h and so destroyed after it, because the device is given a pointer to this
    // store.
    headless::MemoryPreferences store;
    std::unique_ptr<headless::Headless> h;
};

// Voices of the music clip that were started and not stopped.
std::vector<platform::VoiceId> liveMusic(const headless::RecordingAudio& audio) {
    std::vector<platform::VoiceId> live;
    for (std::size_t i = 0; i < audio.played.size(); ++i) {
        // Voice ids count from 1 while played counts from 0, so played[0] is voice 1. The volume
        // lookup in StoredSwitches undoes this with live[0] - 1.
        const auto voice = static_cast<platform::VoiceId>(i + 1);
        if (audio.played[i].clip != kMusicClip) continue;
        if (std::find(audio.stopped.begin(), audio.stopped.end(), voice) == audio.stopped.end())
            live.push_back(voice);
    }
    return live;
}

struct SwitchCase {
    // Becomes part of the generated test name, so it must be unique in its list and made of
    // letters, digits or underscores.
    const char* name;
    Stored stored;
    bool music, sound;
};

class StoredSwitches : public ::testing::TestWithParam<SwitchCase> {};

// Follows one stored choice through the flags of the players, the text written back, the music
// voice and the toggles on the panel. With an empty store both keys must come back as ON, so the
// defaults are saved and not merely assumed.
TEST_P(StoredSwitches, DecideThePlayersAndAreWrittenBack) {
    const SwitchCase& c = GetParam();
    DeviceWithPrefs d(c.stored);
    EXPECT_EQ(processWide(d.h->world()).Music.isMusic, c.music);
    EXPECT_EQ(processWide(d.h->world()).Sound.isSound, c.sound);
    EXPECT_EQ(d.saved("music"), c.music ? "ON" : "OFF");
    EXPECT_EQ(d.saved("sound"), c.sound ? "ON" : "OFF");

    // Muting keeps the music running silently.
    const auto live = liveMusic(d.h->audio);
    // A fatal check, because live[0] is read further down.
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(processWide(d.h->world()).Music.Instance->AudioSource->isPlaying());
    EXPECT_EQ(processWide(d.h->world()).Music.Instance->AudioSource->mute(), !c.music);
    if (!c.music) {
        // Silent from its start, or turned down after it: either way nothing is heard.
        const auto& audio = d.h->audio;
        // A voice without an entry in volumes is judged by the volume it was started with.
        const auto turned = audio.volumes.find(live[0]);
        const float volume =
            turned != audio.volumes.end() ? turned->second : audio.played[std::size_t(live[0] - 1)].volume;
        EXPECT_EQ(volume, 0.0f);
    }

    d.h->input.back();
    d.h->run(1);
    EXPECT_EQ(d.h->world().firstOfType<ToggleMusic>()->MyToggle->isOn(), c.music)
        << "the panel shows the choice";
    EXPECT_EQ(d.h->world().firstOfType<ToggleSound>()->MyToggle->isOn(), c.sound);
}

// In FirstRun both keys are absent and count as on. MusicOff leaves the sound key absent, so the
// sound must stay on independently. LowerCaseOnIsOff has to read as off and be rewritten as OFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSwitches,
    ::testing::Values(SwitchCase{"FirstRun", {}, true, true},
                      SwitchCase{"MusicOff", {{"music", std::string("OFF")}}, false, true},
                      SwitchCase{"LowerCaseOnIsOff", {{"sound", std::string("on")}}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TapCase {
    const char* name;
    bool music;  // the music switch, else the sound switch
};

class PanelSwitch : public ::testing::TestWithParam<TapCase> {};

TEST_P(PanelSwitch, TapTurnsTheChoiceOffAndOnAndStoresIt) {
    const bool music = GetParam().music;
    DeviceWithPrefs d({});
    d.h->input.back();
    d.h->run(1);
    // The two toggles are unrelated pointer types to the conditional operator, so one branch is
    // cast to the base class and the other converts to match.
    const engine::Behaviour* knob =
        music ? static_cast<engine::Behaviour*>(d.h->world().firstOfType<ToggleMusic>())
              : d.h->world().firstOfType<ToggleSound>();
    const engine::Vec3 at = knob->gameObject().worldPosition();
    // Press and release get a frame each, so that the input handling sees both states. Without the
    // frame in between, the press would be gone before it was looked at.
    const auto tap = [&] {
        d.h->pressAt({at.x, at.y});
        d.h->run(1);
        d.h->input.release();
        d.h->run(1);
    };
    const char* key = music ? "music" : "sound";
    // The store starts empty and both switches therefore start on, which is why the first tap is
    // expected to turn the choice off and the second to turn it on again.
    for (const bool on : {false, true}) {
        tap();
        EXPECT_EQ(music ? processWide(d.h->world()).Music.isMusic : processWide(d.h->world()).Sound.isSound,
                  on);
        EXPECT_EQ(d.saved(key), on ? "ON" : "OFF");
        // For the sound switch this expects false after both taps, since the music must not be
        // muted by it. For the music switch it expects true after the first tap and false after
        // the second.
        EXPECT_EQ(processWide(d.h->world()).Music.Instance->AudioSource->mute(), music && !on);
        // Neither tap may stop the track or start a second one.
        EXPECT_EQ(liveMusic(d.h->audio).size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelSwitch,
                         ::testing::Values(TapCase{"Music", true}, TapCase{"Sound", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clip names the cues in CueSwitch must produce. The counts are taken by name, so the order is
// free, but a cue added there needs its clip here as well.
const std::vector<std::string> kCueClips = {"jewelclr", "boom",     "bliz",  "elec", "unswap",
                                            "icecash",  "lockcash", "click", "pass", "fail"};

class CueSwitch : public ::testing::TestWithParam<bool> {};

TEST_P(CueSwitch, SoundOffSilencesEveryCueButNotTheMusic) {
    const bool on = GetParam();
    DeviceWithPrefs d({{"sound", std::string(on ? "ON" : "OFF")}});
    d.h->pressAt({2.75f, 5.35f});  // the pause button clicks
    d.h->run(1);
    d.h->input.release();
    d.h->run(1);
    // The cues are called through plain function pointers. The braced list deduces a single type,
    // so they must all share one signature.
    for (auto cue : {&Sound::jewelclr, &Sound::boom, &Sound::bliz, &Sound::elec, &Sound::unSwap,
                     &Sound::icecash, &Sound::lockcash, &Sound::click, &Sound::pass, &Sound::fail}) {
        cue(d.h->world());
    }
    d.h->run(1);
    for (const std::string& clip : kCueClips) EXPECT_EQ(d.h->audio.count(clip) > 0, on) << clip;
    EXPECT_EQ(d.h->audio.count("click"), on ? 2 : 0) << "the pause button and the direct call";
    EXPECT_EQ(liveMusic(d.h->audio).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CueSwitch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SoundOn" : "SoundOff"; });

TEST(Cue, WithAnEmptyClipSlotPlaysNothing) {
    DeviceWithPrefs d({});
    // Slot 1 holds the clip of boom. The bliz cue is played next to it to show that the silence
    // comes from the emptied slot and not from the sound switch.
    processWide(d.h->world()).Sound.sound->aclip[1].clear();
    Sound::boom(d.h->world());
    Sound::bliz(d.h->world());
    d.h->run(1);
    EXPECT_EQ(d.h->audio.count("boom"), 0);
    EXPECT_EQ(d.h->audio.count("bliz"), 1);
}

TEST(Players, OneOfEachSurvivesSceneLoadsAndKeepsPlaying) {
    PlayFixture f("1-01");
    f.frames(1);
    // Both addresses are kept just for comparison after the reloads and are not dereferenced, so a
    // replaced player gives a failed check and not a crash.
    const Sound* sound = f.processWide().Sound.sound.get();
    const MusicPlayer* music = f.processWide().Music.Instance.get();
    const auto voices = liveMusic(f.h().audio);
    ASSERT_EQ(voices.size(), 1u);
    // Two reloads, because a duplicate could also appear on the second one. The frames after each
    // load give it time to take effect and any extra player time to start its own track.
    for (int load = 0; load < 2; ++load) {
        f.world().loadScene(scenes::kPlayScene);
        f.frames(2);
    }
    EXPECT_EQ(f.world().countOfType<Sound>(), 1);
    EXPECT_EQ(f.world().countOfType<MusicPlayer>(), 1);
    EXPECT_EQ(f.processWide().Sound.sound.get(), sound);
    EXPECT_EQ(f.processWide().Music.Instance.get(), music);
    EXPECT_EQ(liveMusic(f.h().audio), voices) << "the first music goes on; no second one is left playing";
    // A cue after the reloads shows that the surviving sound player still works, not merely that
    // it exists.
    Sound::jewelclr(f.world());
    f.frames(1);
    EXPECT_EQ(f.h().audio.count("jewelclr"), 1);
}

TEST(ReducedMotion, TheSwitchIsStoredAndUnderItABlastLeavesTheCameraStill) {
    for (const bool reduced : {false, true}) {
        DeviceWithPrefs d({});
        auto* motion = d.h->world().firstOfType<ToggleMotion>();
        ASSERT_NE(motion, nullptr);
        motion->SwitchMotion(reduced);
        EXPECT_EQ(d.saved("reduced_motion"), reduced ? "ON" : "OFF");
        engine::GameObject* camera = d.h->world().find("Main Camera");
        // A copy taken before the blast, since the shake moves this very object.
        const engine::Vec3 rest = camera->localPosition();
        // Raises the signal directly, so the camera's answer is tested without setting up a bomb
        // on the board.
        emit(playSession(d.h->world()).signals.blasted);
        d.h->run(3);
        const engine::Vec3 shaken = camera->localPosition();
        // The shake may move either axis, so a difference in x or y is enough. Under reduced
        // motion both must be exactly unchanged.
        EXPECT_EQ(shaken.x != rest.x || shaken.y != rest.y, !reduced) << "reduced " << reduced;
        d.h->run(30);
        EXPECT_EQ(camera->localPosition().x, rest.x) << "the shake ends where the camera rested";
        EXPECT_EQ(camera->localPosition().y, rest.y);
    }
}

struct FitCase {
    const char* name;
    int screenW, screenH, baseW, baseH;
    bool x, y, z;
    float influenceX, influenceY, influenceZ;
    engine::Vec3 expected;  // from (1, 2, 3)
    // Limits the factor and not the resulting scale: WiderCappedByMaxScale has a cap of 1, yet its
    // y stays at 2. Zero means no cap, as WiderFullInfluenceOnY still grows by 1.25.
    float maxScale = 0;
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

// The factor is 1 + (ratio - 1) * influence, where ratio is the screen's width to height divided
// by the design's. For 432 x 960 against 540 x 960 the ratio is 0.8, and an influence of 0.5 gives
// 0.9. For 675 x 960 it is 1.25, which takes y from 2 to 2.5. A design height of zero must leave
// the scale alone.
TEST_P(ScreenFit, ScalesTheChosenAxesByTheRatioDifference) {
    const FitCase& c = GetParam();
    headless::Headless h;
    h.renderer.width = c.screenW;
    h.renderer.height = c.screenH;
    auto& thing = h.world().create("Thing");
    thing.setLocalScale({1, 2, 3});
    auto& scaler = h.world().create("Scaler").add<ScreenScaler>();
    scaler.baseWidth = c.baseW;
    scaler.baseHeight = c.baseH;
    scaler.scaleX = c.x;
    scaler.scaleY = c.y;
    scaler.scaleZ = c.z;
    scaler.influenceX = c.influenceX;
    scaler.influenceY = c.influenceY;
    scaler.influenceZ = c.influenceZ;
    scaler.maxScale = c.maxScale;
    scaler.objectsToScale = {&thing};
    // The second frame would expose a factor applied again to the already scaled object, for
    // example 0.81 where 0.9 is expected.
    h.run(2);
    const engine::Vec3 s = thing.localScale();
    EXPECT_FLOAT_EQ(s.x, c.expected.x);
    EXPECT_FLOAT_EQ(s.y, c.expected.y);
    EXPECT_FLOAT_EQ(s.z, c.expected.z);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenFit,
    ::testing::Values(
        FitCase{"EqualRatio", 1080, 1920, 540, 960, true, true, true, 1, 1, 1, {1, 2, 3}},
        FitCase{"NarrowerHalfInfluenceOnX", 432, 960, 540, 960, true, false, false, 0.5f, 1, 1, {0.9f, 2, 3}},
        FitCase{"WiderFullInfluenceOnY", 675, 960, 540, 960, false, true, false, 1, 1, 1, {1, 2.5f, 3}},
        FitCase{"NoInfluence", 432, 960, 540, 960, true, true, true, 0, 0, 0, {1, 2, 3}},
        FitCase{"ZeroDesignHeight", 432, 960, 540, 0, true, true, true, 1, 1, 1, {1, 2, 3}},
        FitCase{"WiderCappedByMaxScale", 675, 960, 540, 960, true, true, false, 1, 1, 1, {1, 2, 3}, 1},
        FitCase{"NarrowerUnderMaxScale", 432, 960, 540, 960, true, false, false, 1, 1, 1, {0.8f, 2, 3}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The widths 432, 270 and 540 must give 1.6, 1 and 2, each worked out from the rest scale of 2.
// Scaling the current value instead would give 1.6, then 0.8, and would not return to 2.
TEST(ScreenFit, AResizedScreenFitsAgainFromTheRestScale) {
    headless::Headless h;
    auto& thing = h.world().create("Thing");
    thing.setLocalScale({2, 2, 1});
    auto& scaler = h.world().create("Scaler").add<ScreenScaler>();
    scaler.baseWidth = 540;
    scaler.baseHeight = 960;
    scaler.scaleX = scaler.scaleY = true;
    scaler.objectsToScale = {&thing};
    h.run(1);
    // The screen size has not been set yet, so this also relies on the headless default having the
    // design's shape.
    EXPECT_FLOAT_EQ(thing.localScale().x, 2);
    for (const int width : {432, 270, 540}) {
        h.renderer.width = width;
        h.run(1);
        EXPECT_FLOAT_EQ(thing.localScale().x, 2.0f * static_cast<float>(width) / 540) << width;
        EXPECT_FLOAT_EQ(thing.localScale().y, 2.0f * static_cast<float>(width) / 540) << width;
    }
}

TEST(ScreenFit, PlaySceneShrinksBoardAndHudOnANarrowerScreen) {
    PlayFixture f("1-01");
    // Just the width changes, from a default shape of 540 x 960, so the factor is 432 / 540 = 0.8.
    // The board rests at kCellSize and the HUD at 1, and z is not scaled.
    f.h().renderer.width = 432;
    f.frames(1);
    const engine::Vec3 board = f.world().find("Board")->localScale();
    const engine::Vec3 hud = f.world().find("top")->localScale();
    EXPECT_FLOAT_EQ(board.x, scenes::kCellSize * 0.8f);
    EXPECT_FLOAT_EQ(board.y, scenes::kCellSize * 0.8f);
    EXPECT_FLOAT_EQ(hud.x, 0.8f);
    EXPECT_FLOAT_EQ(hud.z, 1);
}

}  // namespace
