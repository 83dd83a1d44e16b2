// The input script reader of --input on any bytes, and the events it reads played frame by frame.
#include <algorithm>
#include <string>

#include "common/scripted_input.hpp"
#include "harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto events = ScriptedInput::parse(textOf(data, size), error);
    check(events.has_value() == error.empty(), "a script read gives either its events or an error");
    if (!events) return 0;
    ScriptedInput input;
    std::uint64_t last = 0;
    for (const auto& e : *events) {
        check(e.frame >= 1, "an event's frame is 1 or later");
        input.add(e);
        last = std::max(last, e.frame);
    }
    // The first frames are enough to play every input the fuzzer grows, without waiting on a far frame.
    for (std::uint64_t frame = 1; frame <= std::min<std::uint64_t>(last, 64); ++frame) {
        input.poll();
        input.takeCommands(frame);
    }
    return 0;
}
