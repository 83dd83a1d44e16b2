// Reads the flags every build of the game understands and leaves the rest to the caller.
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "sdl2/game_loop.hpp"

namespace sdl2 {
namespace {

// Parses the whole of text as a decimal number and throws std::invalid_argument naming the flag if
// it can't. from_chars stops at the first character it can't use, so end must reach the end of the
// text: "12x" parses 12 but is refused for the x left over. Empty text, a leading plus or space, a
// value too large for Number, and a minus sign on an unsigned type are refused as well.
template <class Number>
Number number(std::string_view flag, std::string_view text, Number least) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least) {
        throw std::invalid_argument(std::string(flag) + " needs a whole number of at least " +
                                    std::to_string(least) + ", not '" + std::string(text) + "'");
    }
    return value;
}

}  // namespace

GameOptions parseGameOptions(int argc, const char* const* argv) {
    GameOptions options;
    if (argc > 0) options.executable = argv[0];
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Takes the argument after the flag by advancing the loop's own i, so the loop doesn't
        // read it again as a flag. Call it once per flag that has a value; a flag at the very end
        // of the line throws.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(flag) + " needs a value");
            return argv[++i];
        };
        if (flag == "--seed") {
            // On an unsigned type the least of 0 excludes nothing, so the whole 64-bit range is
            // accepted as a seed.
            options.seed = number<std::uint64_t>(flag, value(), 0);
        } else if (flag == "--frames") {
            options.frames = number<int>(flag, value(), 1);
        } else if (flag == "--screenshot") {
            options.screenshot = std::filesystem::path(value());
        } else if (flag == "--input") {
            options.inputScript = std::filesystem::path(value());
        } else if (flag == "--full-redraw") {
            options.fullRedraw = true;
        } else if (flag == "--timings") {
            options.timings = true;
        } else if (flag == "--window") {
            const std::string_view size = value();
            const auto x = size.find('x');
            if (x == std::string_view::npos) {
                throw std::invalid_argument("--window needs WIDTHxHEIGHT, like 540x960");
            }
            // For "540x960" x is 3, giving "540" and "960". "540x" leaves an empty height and
            // "540x960x2" leaves "960x2"; number refuses both.
            options.windowWidth = number<int>(flag, size.substr(0, x), 1);
            options.windowHeight = number<int>(flag, size.substr(x + 1), 1);
            // Reached only once both sizes have parsed.
            options.windowGiven = true;
        } else {
            // Unknown arguments aren't errors here. A caller's flag and its value arrive as two
            // separate entries.
            options.rest.emplace_back(flag);
        }
    }
    return options;
}

std::string gameOptionsHelp() {
    // The adjacent literals join into one string, so each line carries its own line break. The
    // default size named here repeats the one in GameOptions; change them together.
    return "  --seed S           seed the game's randomness with S, for a repeatable run\n"
           "  --frames N         run exactly N steps of 1/60 s as fast as possible, then exit\n"
           "  --screenshot PATH  save the last frame shown as a PNG on exit\n"
           "  --window WxH       open the window W by H pixels (default: where it was left, else 540x960)\n"
           "  --full-redraw      draw every changed frame whole, not only the regions that changed\n"
           "  --timings          print when the first frame is shown and, on exit, the longest step\n"
           "  --input FILE       play the input script FILE instead of the devices; one event a line,\n"
           "                     FRAME counting steps from 1, X Y in pixels of the 540x960 screen:\n"
           "                       FRAME press X Y    the pointer goes down at X Y\n"
           "                       FRAME move X Y     the held pointer moves to X Y\n"
           "                       FRAME release      the pointer goes up\n"
           "                       FRAME back         the back key (Escape)\n"
           "                       FRAME key NAME     a key of keyboard play: up, down, left, right, tab,\n"
           "                                          enter or p\n"
           "                       FRAME shot PATH    save that frame as a PNG\n"
           "                       FRAME quit         end the run\n";
}

}  // namespace sdl2
