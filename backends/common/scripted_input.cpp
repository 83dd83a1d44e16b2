// Applies each scripted event at the start of its frame, as a device would have reported it.
#include "common/scripted_input.hpp"

#include <algorithm>
#include <sstream>

namespace {

// The match is exact and case-sensitive; nothing comes back for an unknown name, which parse turns
// into a bad line.
std::optional<platform::NavKey> navKeyNamed(const std::string& name) {
    using platform::NavKey;
    static const std::pair<const char*, NavKey> names[] = {
        {"up", NavKey::Up},     {"down", NavKey::Down}, {"left", NavKey::Left}, {"right", NavKey::Right},
        {"tab", NavKey::Next},  {"enter", NavKey::Select}, {"p", NavKey::Pause}};
    for (const auto& [n, key] : names)
        if (name == n) return key;
    return std::nullopt;
}

}  // namespace

// Shot and Quit are kept apart because poll erases the events of its frame, and these must outlast
// it until takeCommands asks for them.
void ScriptedInput::add(Event e) {
    if (e.action == Action::Shot || e.action == Action::Quit) {
        commands_.push_back(std::move(e));
    } else {
        events_.push_back(std::move(e));
    }
}

std::vector<ScriptedInput::Event> ScriptedInput::takeCommands(std::uint64_t frame) {
    std::vector<Event> due;
    for (const auto& e : commands_) {
        if (e.frame == frame) due.push_back(e);
    }
    // Commands of earlier frames go too: with commands at frames 3 and 5, asking for 5 returns one
    // and leaves none, so frames must be asked for in rising order.
    std::erase_if(commands_, [&](const Event& e) { return e.frame <= frame; });
    return due;
}

// Leaves the script as it is, so it has to be asked before takeCommands removes that frame's
// commands.
bool ScriptedInput::hasShotAt(std::uint64_t frame) const {
    return std::any_of(commands_.begin(), commands_.end(),
                       [&](const Event& e) { return e.frame == frame && e.action == Action::Shot; });
}

// Each call is one frame, the first being 1. The pointer's position and held state carry over
// between calls, while down, up, back and key are reported for a single frame.
platform::InputState ScriptedInput::poll() {
    ++frame_;
    platform::InputState state;
    for (const auto& e : events_) {
        if (e.frame != frame_) continue;
        switch (e.action) {
            case Action::Press:
                x_ = e.x, y_ = e.y;
                // A press while already held only moves the pointer. A press and release in one
                // frame report both down and up, with pointerHeld false.
                if (!held_) state.pointerDown = true;
                held_ = true;
                break;
            case Action::Release:
                if (held_) state.pointerUp = true;
                held_ = false;
                break;
            case Action::Move: x_ = e.x, y_ = e.y; break;
            case Action::Back: state.backDown = true; break;
            case Action::Key: state.navKey = e.key; break;
            case Action::Shot:
            case Action::Quit: break;
        }
    }
    // Events added for a frame already past are dropped here without being applied.
    std::erase_if(events_, [&](const Event& e) { return e.frame <= frame_; });
    state.pointerHeld = held_;
    state.pointerX = x_;
    state.pointerY = y_;
    state.hasFocus = hasFocus_;
    state.appPaused = appPaused_;
    return state;
}

std::optional<std::vector<ScriptedInput::Event>> ScriptedInput::parse(std::string_view text,
                                                                      std::string& error) {
    std::vector<Event> events;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Skipped lines are counted as well, so the number in an error matches the script as an editor
    // shows it.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::string word;
        Event e{};
        if (!(in >> word) || word[0] == '#') continue;
        std::size_t used = 0;
        try {
            e.frame = std::stoull(word, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The size is compared before word is overwritten with the action: "12x" converts only 2
        // of its 3 characters and fails. Frame 0 is refused because poll starts at 1.
        bool ok = used == word.size() && e.frame >= 1 && (in >> word);
        if (ok && (word == "press" || word == "move")) {
            e.action = word == "press" ? Action::Press : Action::Move;
            ok = static_cast<bool>(in >> e.x >> e.y);
        } else if (ok && (word == "release" || word == "back" || word == "quit")) {
            e.action = word == "release" ? Action::Release : word == "back" ? Action::Back : Action::Quit;
        } else if (ok && word == "key") {
            e.action = Action::Key;
            std::string name;
            const auto key = (in >> name) ? navKeyNamed(name) : std::nullopt;
            ok = key.has_value();
            if (ok) e.key = *key;
        } else if (ok && word == "shot") {
            e.action = Action::Shot;
            // The path ends at the first space, so one containing spaces fails the check for
            // leftover words.
            ok = static_cast<bool>(in >> e.path);
        } else {
            ok = false;
        }
        // Anything after a complete event also makes the line bad, as in "5 release now".
        if (!ok || (in >> word)) {
            error = "line " + std::to_string(number) + ": '" + line +
                    "' is not 'FRAME press X Y', 'FRAME move X Y', 'FRAME release', 'FRAME back', "
                    "'FRAME key up|down|left|right|tab|enter|p', 'FRAME shot PATH' or 'FRAME quit'";
            return std::nullopt;
        }
        events.push_back(e);
    }
    return events;
}
