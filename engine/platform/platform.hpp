// The interfaces through which the engine core reaches the outside world; value types only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/app_shell.hpp"

namespace platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A rectangle in design-screen pixels: left, top, width and height.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// One thing to draw, in design-screen pixels (origin top left, y down), back to front.
struct DrawItem {
    enum class Kind { Sprite, Text, Fill };
    Kind kind = Kind::Sprite;
    std::string image;     // resource path of the sprite ("Sprites/jewel0.svg") for Sprite
    std::string text;      // for Text
    float cx = 0, cy = 0;  // centre
    float w = 0, h = 0;    // size before rotation; for Text, h is the font size
    float rotation = 0;    // degrees, counter-clockwise on screen
    Color color;
    int align = 0;             // Text: -1 left, 0 centre, 1 right
    std::optional<Rect> clip;  // only what falls inside is drawn
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct Frame {
    int designWidth = 540;
    int designHeight = 960;
    Color clear{0.05f, 0.05f, 0.1f, 1};
    std::vector<DrawItem> items;
    friend bool operator==(const Frame&, const Frame&) = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // The frame is rebuilt for every call, so a renderer may add its own items to it before drawing.
    virtual void present(Frame& frame) = 0;
    // Pixel size of the area the design screen is shown in.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

// How large the back end draws a text, in design-screen pixels, so that labels can be fitted to their plates.
class TextMetrics {
public:
    struct Size {
        float width = 0, height = 0;
    };
    virtual ~TextMetrics() = default;
    // The box of the text's lines ('\n' breaks them) at a font size of pixels.
    virtual Size measure(std::string_view text, float pixels) = 0;
};

// What the input devices did since the last frame, in design-screen pixels.
// A key of keyboard or gamepad play: the arrows or the pad move the focus, Tab steps through what can be
// pressed, select presses the focused one, pause opens the pause dialog.
enum class NavKey { None, Up, Down, Left, Right, Next, Previous, Select, Pause };

struct InputState {
    bool pointerDown = false;  // went down in this frame
    bool pointerUp = false;    // went up in this frame
    bool pointerHeld = false;
    float pointerX = 0, pointerY = 0;
    bool backDown = false;  // back key (Escape) went down in this frame
    NavKey navKey = NavKey::None;  // went down in this frame
    bool quitRequested = false;
    bool hasFocus = true;    // the window has input focus
    bool appPaused = false;  // the application is in the background
};

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual InputState poll() = 0;
};

using VoiceId = std::int64_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a clip; returns 0 when it cannot play. Never blocks.
    virtual VoiceId play(const std::string& clip, float volume, bool loop) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
};

using PrefValue = std::variant<std::int64_t, std::string>;

// Why saves do not reach the disk at the moment.
enum class SaveProblem { None, DiskFull, ReadOnly, InUse, DiskError };

class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;
    // Everything saved so far, the newest value of each key, at once.
    virtual std::map<std::string, PrefValue> loadAll() = 0;
    // Takes the entries to be written all together and durably, perhaps after it returns, without waiting
    // on the disk; true when they are taken. False (with a log line) when the store can keep them for this
    // run only. A write that fails later is logged by the store, which keeps the entries and writes them
    // with the next save.
    virtual bool save(const std::map<std::string, PrefValue>& entries) = 0;
    // None while saves reach the disk; otherwise why they do not, as of the last open or write.
    virtual SaveProblem saveProblem() { return SaveProblem::None; }
};

class ResourceLoader {
public:
    virtual ~ResourceLoader() = default;
    // The text of a resource file, by path under Resources/ ("Maps/1-01.txt").
    virtual std::optional<std::string> loadText(const std::string& path) = 0;
};

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, const std::string& line) = 0;
};

class Device {
public:
    virtual ~Device() = default;
    virtual void quit() = 0;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual void setVSync(bool on) = 0;
    virtual void setScreenSleep(bool allowed) = 0;
    virtual void setRunInBackground(bool on) = 0;
    virtual bool isDevelopmentBuild() const = 0;
    virtual void openAddress(const std::string& address) = 0;
};

// Everything a back end hands the engine; every pointer outlives the engine.
struct Services {
    Renderer* renderer = nullptr;
    InputSource* input = nullptr;
    AudioDevice* audio = nullptr;
    PreferenceStorage* preferences = nullptr;
    ResourceLoader* resources = nullptr;
    LogSink* log = nullptr;
    Device* device = nullptr;
    TextMetrics* textMetrics = nullptr;  // null: labels are drawn as they are, unfitted
    AppShellServices appShell;
};

}  // namespace platform
