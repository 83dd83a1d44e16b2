// The device controls the game asks for: quitting, frame rate, vertical sync, screen sleep and links.
#pragma once

#include "platform/platform.hpp"
#include "sdl_renderer.hpp"

namespace sdl2 {

class SdlDevice : public platform::Device {
public:
    static constexpr int kDefaultFrameRate = 60;

    SdlDevice(SdlRenderer& renderer, platform::LogSink& log, bool developmentBuild)
        : renderer_(renderer), log_(log), developmentBuild_(developmentBuild) {}

    void quit() override { quitRequested_ = true; }
    // Zero or less asks for the default rate.
    void setTargetFrameRate(int fps) override { targetFrameRate_ = fps > 0 ? fps : kDefaultFrameRate; }
    void setVSync(bool on) override { renderer_.setVSync(on); }
    void setScreenSleep(bool allowed) override;
    void setRunInBackground(bool on) override { runInBackground_ = on; }
    bool isDevelopmentBuild() const override { return developmentBuild_; }
    void openAddress(const std::string& address) override;

    bool quitRequested() const { return quitRequested_; }
    int targetFrameRate() const { return targetFrameRate_; }
    bool runInBackground() const { return runInBackground_; }

private:
    SdlRenderer& renderer_;
    platform::LogSink& log_;
    bool developmentBuild_;
    bool quitRequested_ = false;
    int targetFrameRate_ = kDefaultFrameRate;
    bool runInBackground_ = false;
};

}  // namespace sdl2
