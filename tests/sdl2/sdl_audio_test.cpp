#include "sdl2/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.hpp"

namespace {

struct Lines : platform::LogSink {
    void write(platform::LogLevel, const std::string& line) override { lines.push_back(line); }
    bool has(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// The device is opened after the first frame: the music asked for by that frame waits for it, and once there
// turns out to be no device, nothing is left waiting and the game is silent.
TEST(SdlAudio, OpensTheDeviceAtTheFirstUpdateAndKeepsNothingWaitingWithoutOne) {
    ScopedEnvironment environment;
    environment.set("SDL_AUDIODRIVER", "no-such-driver");
    Lines log;
    sdl2::SdlAudio audio(STARFALL_RESOURCE_DIR, log);
    EXPECT_NE(audio.play("Audio/music.ogg", 1, true), 0u);
    EXPECT_FALSE(log.has("No sound"));
    audio.update();
    EXPECT_TRUE(log.has("No sound: cannot open an audio device"));
    EXPECT_EQ(audio.play("Audio/music.ogg", 1, true), 0u);
    EXPECT_EQ(audio.play("Audio/click.wav", 1, false), 0u);
}

}  // namespace
