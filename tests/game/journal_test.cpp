// Three seeded plays recorded frame by frame: what was drawn and what was heard must not drift. A change
// that alters play on purpose records the new hashes in the same commit and says why; a change to the
// look alone moves only the drawing's hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "play_fixture.hpp"

using testing_support::PlayFixture;

namespace {

class Hash {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void add(const std::string& s) { add(s.data(), s.size()); }
    void add(float f) { add(&f, sizeof f); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

struct Journal {
    Hash drawn, heard;
    std::size_t sounds = 0;

    void addFrame(const headless::Headless& h) {
        for (const auto& item : h.renderer.last.items) {
            drawn.add(item.image);
            drawn.add(item.text);
            for (float f : {item.cx, item.cy, item.w, item.h, item.rotation, item.color.r, item.color.g,
                            item.color.b, item.color.a})
                drawn.add(f);
        }
        for (; sounds < h.audio.played.size(); ++sounds) heard.add(h.audio.played[sounds].clip);
    }
};

// Plays the hinted swap whenever the board rests, as an attentive player would, for the given seconds.
Journal play(PlayFixture& f, double seconds) {
    Journal journal;
    f.h().renderer.recording = true;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (i % 30 == 0) f.playHint();
        f.frames(1);
        journal.addFrame(f.h());
    }
    return journal;
}

struct SeededPlay {
    const char* name;
    const char* map;
    int mode;
    std::uint64_t seed;
    std::uint64_t drawn, heard;
};

TEST(Journal, SeededPlaysDrawAndSoundTheSameFrameByFrame) {
    const SeededPlay runs[] = {
        {"map level with overlays, cascades and blasts", "test-overlays", 1, 11, 17810183358841247039ull,
         17374637751646067974ull},
        {"map level with a lock and ice", "test-bomb-block", 1, 23, 9195320897037396110ull,
         3650542687971410022ull},
        {"classic", "classic", 0, 5, 10846237715811990230ull, 13366332350977170622ull},
    };
    for (const SeededPlay& run : runs) {
        PlayFixture f(run.map, run.mode, run.seed);
        const Journal journal = play(f, 40);
        EXPECT_EQ(journal.drawn.value(), run.drawn) << run.name;
        EXPECT_EQ(journal.heard.value(), run.heard) << run.name;
    }
}

// Whatever the screens and effects draw from the decoration stream, a seeded game deals and plays the same:
// the classic backdrop may change, the board and what is heard may not.
TEST(Journal, DecorationDrawsNeverChangeASeededGame) {
    for (const auto& [map, mode] : {std::pair{"test-overlays", 1}, std::pair{"classic", 0}}) {
        SCOPED_TRACE(map);
        PlayFixture plain(map, mode, 11), decorated(map, mode, 11);
        engine::Random& decoration = decorated.world().decorationRandom();
        for (int i = 0; i < 1000; ++i) decoration.value();
        Journal heard[2];
        for (int frame = 0; frame < 40 * 60; ++frame) {
            decoration.range(0, 1 + frame % 7);
            int i = 0;
            for (PlayFixture* f : {&plain, &decorated}) {
                if (frame % 30 == 0) f->playHint();
                f->frames(1);
                heard[i++].addFrame(f->h());
            }
        }
        EXPECT_EQ(plain.boardText(), decorated.boardText());
        EXPECT_EQ(heard[0].heard.value(), heard[1].heard.value());
        EXPECT_EQ(plain.session().MapLoader.score, decorated.session().MapLoader.score);
    }
}

}  // namespace
