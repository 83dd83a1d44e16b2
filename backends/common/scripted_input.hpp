// Input given ahead of time, as events at frame numbers: tests, replays of bug reports, screenshots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

class ScriptedInput : public platform::InputSource {
public:
    // Shot and Quit are for the program running the script, after the frame is drawn.
    enum class Action { Press, Release, Move, Back, Key, Shot, Quit };
    struct Event {
        std::uint64_t frame;  // 1 is the first frame
        Action action;
        float x = 0, y = 0;  // design-screen pixels
        std::string path;    // Shot: where the frame's picture goes
        platform::NavKey key = platform::NavKey::None;  // Key: which key of keyboard play
    };

    void add(Event e);
    // Events for the very next frame.
    void press(float x, float y) { add({frame_ + 1, Action::Press, x, y, {}}); }
    void release() { add({frame_ + 1, Action::Release, x_, y_, {}}); }
    void moveTo(float x, float y) { add({frame_ + 1, Action::Move, x, y, {}}); }
    void back() { add({frame_ + 1, Action::Back, 0, 0, {}}); }
    void key(platform::NavKey k) { add({frame_ + 1, Action::Key, 0, 0, {}, k}); }
    // Window focus and the application's background state, from the next frame on.
    void setFocus(bool on) { hasFocus_ = on; }
    void setAppPaused(bool on) { appPaused_ = on; }
    platform::InputState poll() override;
    // The Shot and Quit events of a frame, taken out of the script.
    std::vector<Event> takeCommands(std::uint64_t frame);
    bool hasShotAt(std::uint64_t frame) const;

    // Reads a script of lines "FRAME press X Y", "FRAME move X Y", "FRAME release", "FRAME back",
    // "FRAME key NAME" (up, down, left, right, tab, enter, p), "FRAME shot PATH" and "FRAME quit"; blank lines and lines starting with '#' are skipped. On a bad
    // line, error names it.
    static std::optional<std::vector<Event>> parse(std::string_view text, std::string& error);

private:
    std::vector<Event> events_;
    std::vector<Event> commands_;
    std::uint64_t frame_ = 0;
    bool held_ = false;
    bool hasFocus_ = true, appPaused_ = false;
    float x_ = 0, y_ = 0;
};
