// Timed sequences: C++20 coroutines that wait on scaled game time, frames, conditions or other sequences.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Scheduler;
struct SequenceState;

// A coroutine that has not been started yet. Hand it to Behaviour::start (or co_await it from another
// sequence); the first step then runs at once, up to the first wait.
class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::exception_ptr failure;
        Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence starts it as a child and resumes the parent when the child has ended.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a suspended sequence waits for.
struct Wait {
    enum class Kind { None, Until, Frame, Condition, Child };
    Kind kind = Kind::None;
    double until = 0;         // game time
    std::uint64_t frame = 0;  // frame number
    std::function<bool()> condition;
    std::shared_ptr<SequenceState> child;
};

struct SequenceState {
    Sequence::Handle handle;
    std::string label;
    std::weak_ptr<const bool> owner;
    Wait wait;
    std::weak_ptr<SequenceState> self;
    Scheduler* scheduler = nullptr;       // the one it was started on, which resumes it and its children
    std::weak_ptr<SequenceState> parent;  // a sequence waiting for this one to end
    bool done = false;
    bool cancelled = false;
    bool running = false;
    bool isChild = false;
    ~SequenceState();
};

// Waits a number of seconds of scaled game time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, tested once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Reads the game time of the sequence's own scheduler without waiting: `double t = co_await clock();`.
struct ReadClock {
    double now = 0;
    bool unscaled = false;  // real seconds, which a paused game's time scale does not stop
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h) noexcept;
    double await_resume() const noexcept { return now; }
};

inline WaitSeconds seconds(double s) { return {s}; }
inline WaitFrame nextFrame() { return {}; }
inline ReadClock clock() { return {}; }
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

// Calls apply(t) once per frame with t rising from 0 to 1 over the given seconds of game time.
// Unscaled, it runs on real seconds: for what moves while the game stands still, such as a pause dialog.
Sequence tween(float duration, std::function<void(float)> apply, bool unscaled = false);

}  // namespace engine
