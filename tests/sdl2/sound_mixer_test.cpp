// The mixer's voices summed into the device's stream, and the clip files decoded for it.
#include <gtest/gtest.h>

#include <fstream>

#include "sdl2/sound_mixer.hpp"
#include "test_support.hpp"

namespace sdl2 {
namespace {

// Checks the mixer's arithmetic and slot rules on tiny hand-made clips, then the loading of real
// and broken clip files, then both together. The table tests start their voices on a fresh mixer,
// mix one buffer and compare it sample for sample. Clips come in two forms: samples ready to mix,
// or the compressed Vorbis bytes, decoded while they play. The last test decodes one such stream
// by hand and plays both forms side by side, so they must agree across the loop point too.
struct Voice {
    SoundClip clip;
    float volume;
    bool loop;
};

// The length of stereo sets how many frames are mixed: six values ask for three frames. A mono
// sample appears twice in a row, once per side.
struct MixCase {
    const char* name;
    std::vector<Voice> voices;
    std::vector<Sint16> stereo;          // what mixing stereo.size() / 2 frames writes
    std::vector<bool> playingAfterward;  // per voice
};

// A voice that has just given its last frame still counts as playing, since its end is noticed
// when a further frame is asked for. So the one-frame stereo clip mixed for one frame stays true,
// while the two-frame mono clip mixed for three ends.
class Mixing : public ::testing::TestWithParam<MixCase> {};

// Volumes are held to 0 to 1, so 3.0 and -1.0 on two clips of 1000 give 1000 + 0. The sum is
// limited to 16 bits: 30000 + 30000 becomes 32767.
TEST_P(Mixing, SumsTheVoicesIntoStereo) {
    const MixCase& c = GetParam();
    SoundMixer mixer(4);
    std::vector<int> slots;
    for (const Voice& v : c.voices) slots.push_back(mixer.start(v.clip, v.volume, v.loop));
    // Filled with 7 so that silence has to be written: a mixer that left unused frames alone would
    // leave 7 where 0 is expected.
    std::vector<Sint16> out(c.stereo.size(), 7);
    mixer.mix(out.data(), static_cast<int>(out.size() / 2));
    EXPECT_EQ(out, c.stereo);
    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(mixer.playing(slots[i]), c.playingAfterward[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mixing,
    ::testing::Values(
        MixCase{"MonoAtHalfVolumeOnBothSidesThenSilence",
                {{{{1000, -1000}, 1}, 0.5f, false}},
                {500, 500, -500, -500, 0, 0},
                {false}},
        MixCase{"StereoKeepsItsSides", {{{{100, 200}, 2}, 1.0f, false}}, {100, 200}, {true}},
        MixCase{"VolumeOutsideTheRangeIsClamped",
                {{{{1000}, 1}, 3.0f, false}, {{{1000}, 1}, -1.0f, false}},
                {1000, 1000},
                {true, true}},
        MixCase{"LoudVoicesClipInsteadOfWrapping",
                {{{{30000, -30000}, 1}, 1.0f, false}, {{{30000, -30000}, 1}, 1.0f, false}},
                {32767, 32767, -32768, -32768},
                {true, true}},
        MixCase{"ALoopStartsAgain", {{{{1, 2}, 1}, 1.0f, true}}, {1, 1, 2, 2, 1, 1, 2, 2, 1, 1}, {true}},
        MixCase{"AnEmptyLoopEnds", {{{{}, 1}, 1.0f, true}}, {0, 0}, {false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mixer, PausingHoldsTheVoicesPlayingNowButNotTheOnesStartedSince) {
    SoundMixer mixer(2);
    const SoundClip low{{10, 11}, 1}, high{{100, 101}, 1};
    const int held = mixer.start(low, 1.0f, false);
    mixer.pauseAll(true);
    mixer.start(high, 1.0f, false);
    // Room for one stereo frame, which is what the 1 passed to mix asks for.
    Sint16 out[2];
    mixer.mix(out, 1);
    EXPECT_EQ(out[0], 100);
    EXPECT_TRUE(mixer.playing(held));
    mixer.pauseAll(false);
    mixer.mix(out, 1);
    // The held voice resumes at its first sample, 10, because no frame passed for it while paused;
    // the other has moved on to its second, 101.
    EXPECT_EQ(out[0], 10 + 101);
}

// With a single slot, the second start has nowhere to go and gets -1 instead of pushing out the
// looping voice.
TEST(Mixer, AFreedSlotIsReusedAndAFullMixerRefuses) {
    SoundMixer mixer(1);
    const SoundClip clip{{1}, 1};
    ASSERT_EQ(mixer.start(clip, 1.0f, true), 0);
    EXPECT_EQ(mixer.start(clip, 1.0f, true), -1);
    mixer.halt(0);
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_EQ(mixer.start(clip, 1.0f, true), 0);
}

struct ClipCase {
    const char* name;
    const char* file;  // under Resources/Audio, or written with contents
    const char* contents;
    int rate;
    // A range, because resampling may be off by a few frames: 3528 frames at half the rate are
    // about 1764, and 1760 to 1768 pass. A streamed clip has 0 for both, as its samples are not
    // decoded on loading.
    std::size_t fewestFrames, mostFrames;  // none when it fails
    bool streamed = false;                 // kept to be decoded as it plays
};

class Decoding : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Decoding, GivesMonoClipsAtTheRateAskedOrSaysWhy) {
    const ClipCase& c = GetParam();
    TempFolder folder;
    std::filesystem::path file = std::filesystem::path(STARFALL_RESOURCE_DIR) / "Audio" / c.file;
    if (c.contents) {
        file = folder.path() / c.file;
        std::ofstream(file) << c.contents;
    }
    std::string error;
    const auto clip = loadSoundClip(file, c.rate, error);
    // Zero frames alone do not mean failure, since a streamed clip reports none either; the flag
    // tells the two apart.
    if (c.mostFrames == 0 && !c.streamed) {
        EXPECT_FALSE(clip.has_value());
        EXPECT_FALSE(error.empty());
        return;
    }
    ASSERT_TRUE(clip.has_value()) << error;
    EXPECT_EQ(clip->channels, 1);
    // A streamed clip keeps the whole compressed file, byte for byte, and a decoded one keeps none
    // of it.
    EXPECT_EQ(clip->vorbis.size(), c.streamed ? std::filesystem::file_size(file) : 0);
    EXPECT_GE(clip->frames(), c.fewestFrames);
    EXPECT_LE(clip->frames(), c.mostFrames);
}

// click.wav holds 3528 frames at 44100 a second; music.ogg twenty seconds at 44100.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decoding,
    ::testing::Values(ClipCase{"Wav", "click.wav", nullptr, 44100, 3528, 3528},
                      ClipCase{"WavAtHalfTheRate", "click.wav", nullptr, 22050, 1760, 1768},
                      ClipCase{"VorbisAtItsRateIsStreamed", "music.ogg", nullptr, 44100, 0, 0, true},
                      ClipCase{"VorbisAtAnotherRateIsDecoded", "music.ogg", nullptr, 22050, 20 * 22050,
                               20 * 22050},
                      ClipCase{"GarbageWav", "noise.wav", "not a sound", 44100, 0, 0},
                      ClipCase{"GarbageVorbis", "noise.ogg", "not a sound", 44100, 0, 0},
                      ClipCase{"MissingFile", "absent.wav", nullptr, 44100, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mixer, AStreamedLoopPlaysTheSameSamplesAsTheDecodedClipAcrossItsEnd) {
    std::string error;
    const auto streamed =
        loadSoundClip(std::filesystem::path(STARFALL_RESOURCE_DIR) / "Audio" / "music.ogg", 44100, error);
    ASSERT_TRUE(streamed.has_value()) << error;
    ASSERT_FALSE(streamed->vorbis.empty());
    SoundClip decoded{{}, 1};
    VorbisStream reader(streamed->vorbis);
    Sint16 piece[4096];
    // read gives the number of samples it wrote, which may be less than asked for, so just that
    // many are appended; 0 marks the end.
    for (int got; (got = reader.read(piece, 4096)) > 0;)
        decoded.samples.insert(decoded.samples.end(), piece, piece + got);
    ASSERT_EQ(decoded.frames(), 20u * 44100);

    SoundMixer fromStream(1), fromSamples(1);
    fromStream.start(*streamed, 0.5f, true);
    fromSamples.start(decoded, 0.5f, true);
    std::vector<Sint16> a(2 * 1000), b(2 * 1000);
    // The clip is 882000 frames long, so the block starting at 882000 is the first after the wrap,
    // and two more follow it before the loop stops at 885000.
    for (std::size_t done = 0; done < decoded.frames() + 3000; done += 1000) {
        fromStream.mix(a.data(), 1000);
        fromSamples.mix(b.data(), 1000);
        ASSERT_EQ(a, b) << "at frame " << done;
    }
}

}  // namespace
}  // namespace sdl2
