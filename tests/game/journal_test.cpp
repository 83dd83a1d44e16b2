// Three seeded plays recorded frame by frame: what was drawn and what was heard must not drift. A change
// that alters play on purpose records the new hashes in the same commit and says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "play_fixture.hpp"

using testing_support::PlayFixture;

namespace {

class Journal {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void add(const std::string& s) { add(s.data(), s.size()); }
    void add(float f) { add(&f, sizeof f); }
    void addFrame(const headless::Headless& h) {
        for (const auto& item : h.renderer.last.items) {
            add(item.image);
            add(item.text);
            for (float f : {item.cx, item.cy, item.w, item.h, item.rotation, item.color.r, item.color.g,
                            item.color.b, item.color.a})
                add(f);
        }
        for (std::size_t i = heard_; i < h.audio.played.size(); ++i) add(h.audio.played[i].clip);
        heard_ = h.audio.played.size();
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
    std::size_t heard_ = 0;
};

// Plays the hinted swap whenever the board rests, as an attentive player would, for the given seconds.
std::uint64_t play(PlayFixture& f, double seconds) {
    Journal journal;
    f.h().renderer.recording = true;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (i % 30 == 0) f.playHint();
        f.frames(1);
        journal.addFrame(f.h());
    }
    return journal.value();
}

struct SeededPlay {
    const char* name;
    const char* map;
    int mode;
    std::uint64_t seed;
    std::uint64_t hash;
};

TEST(Journal, SeededPlaysDrawAndSoundTheSameFrameByFrame) {
    const SeededPlay runs[] = {
        {"map level with overlays, cascades and blasts", "test-overlays", 1, 11, 14926614686652726583ull},
        {"map level with a lock and ice", "test-bomb-block", 1, 23, 16577185535824011757ull},
        {"classic", "classic", 0, 5, 5856598124287281873ull},
    };
    for (const SeededPlay& run : runs) {
        PlayFixture f(run.map, run.mode, run.seed);
        const std::uint64_t hash = play(f, 40);
        EXPECT_EQ(hash, run.hash) << run.name;
    }
}

}  // namespace
