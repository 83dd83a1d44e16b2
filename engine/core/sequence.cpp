// Timed sequences and the scheduler that resumes them.
#include "engine/sequence.hpp"

#include "engine/log.hpp"
#include "engine/scheduler.hpp"

namespace engine {
namespace {

// Runs coroutines side by side, each going on until it waits and resumed when that wait is over.
// Scheduler::start moves a coroutine's handle into a shared state and runs it to its first wait;
// the awaiters record in that state what is waited for. setClock must set the time and frame
// before resumeDue, which resumes the sequences that are due and erases the ended ones. An awaited
// sequence is started as a child, and its end resumes the parent from inside resume. The tolerance
// here lets a time that rounding left a hair short count as reached.
constexpr double kTimeEpsilon = 1e-7;

SequenceState& stateOf(Sequence::Handle h) { return *h.promise().state; }

// A sequence ends with its owner, and a child with its parent.
bool ended(const SequenceState& s) {
    if (s.done || s.cancelled || s.owner.expired()) return true;
    if (!s.isChild) return false;
    auto parent = s.parent.lock();
    // A parent whose state is gone counts as ended, and the recursion carries an ancestor's end
    // down to grandchildren.
    return !parent || ended(*parent);
}

}  // namespace

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

bool Sequence::await_suspend(Handle parent) {
    SequenceState& p = stateOf(parent);
    auto child = p.scheduler->start(p.label + "/child", p.owner, std::move(*this));
    // The child has already run to its first wait. If it ended there, false lets the parent go on
    // at once; the parent is linked only afterwards, so that early end cannot resume it from
    // inside this call.
    if (child->done) return false;
    child->parent = p.self;
    child->isChild = true;
    p.wait = Wait{Wait::Kind::Child, 0, 0, {}, child};
    return true;
}

SequenceState::~SequenceState() {
    if (handle) handle.destroy();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    stateOf(h).wait = Wait{Wait::Kind::Until, stateOf(h).scheduler->now() + seconds, 0, {}, {}};
}

void WaitFrame::await_suspend(Sequence::Handle h) const {
    stateOf(h).wait = Wait{Wait::Kind::Frame, 0, stateOf(h).scheduler->frame() + 1, {}, {}};
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
    stateOf(h).wait = Wait{Wait::Kind::Condition, 0, 0, condition, {}};
}

bool ReadClock::await_suspend(Sequence::Handle h) noexcept {
    const Scheduler& scheduler = *stateOf(h).scheduler;
    now = unscaled ? scheduler.unscaledNow() : scheduler.now();
    return false;
}

Sequence tween(float duration, std::function<void(float)> apply, bool unscaled) {
    const double begin = co_await ReadClock{0, unscaled};
    apply(0);
    // With begin 10 and duration 2, time 10.5 gives t = 0.25. A duration of 0 or less goes
    // straight from apply(0) to apply(1).
    while (duration > 0) {
        // The clock stands still within a frame, so without this wait the loop would never end.
        co_await nextFrame();
        const double t = (co_await ReadClock{0, unscaled} - begin) / duration;
        if (t >= 1 - kTimeEpsilon) break;
        apply(static_cast<float>(t));
    }
    apply(1);
}

std::shared_ptr<SequenceState> Scheduler::start(std::string label, std::weak_ptr<const bool> owner,
                                                Sequence sequence) {
    auto state = std::make_shared<SequenceState>();
    state->handle = sequence.release();
    state->label = std::move(label);
    state->owner = std::move(owner);
    state->self = state;
    state->scheduler = this;
    if (!state->handle) {
        state->done = true;
        return state;
    }
    // Awaiters reach their state through the promise, so this must be set before the first resume.
    state->handle.promise().state = state.get();
    sequences_.push_back(state);
    resume(*state);
    return state;
}

void Scheduler::setClock(double time, std::uint64_t frame, double unscaledTime) {
    time_ = time;
    unscaledTime_ = unscaledTime;
    frame_ = frame;
}

bool Scheduler::due(const SequenceState& s) const {
    switch (s.wait.kind) {
        case Wait::Kind::None: return true;
        case Wait::Kind::Until: return time_ + kTimeEpsilon >= s.wait.until;
        case Wait::Kind::Frame: return frame_ >= s.wait.frame;
        case Wait::Kind::Condition: return s.wait.condition();
        case Wait::Kind::Child: return s.wait.child->done;
    }
    return true;
}

void Scheduler::resume(SequenceState& s) {
    if (ended(s)) return;
    s.wait = Wait{};
    // Tells dropOrphans to spare this state: a coroutine must not be destroyed while it runs.
    s.running = true;
    s.handle.resume();
    s.running = false;
    auto& promise = s.handle.promise();
    if (promise.failure) {
        try {
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& e) {
            log::error("sequence '", s.label, "' failed: ", e.what());
        } catch (...) {
            log::error("sequence '", s.label, "' failed");
        }
        promise.failure = nullptr;
        s.done = true;
    } else if (s.handle.done()) {
        s.done = true;
    }
    if (!s.done) return;
    if (auto parent = s.parent.lock(); parent && parent->wait.kind == Wait::Kind::Child) resume(*parent);
}

void Scheduler::resumeDue() {
    // Leaves out sequences started during this pass, whose first step has already run. The shared
    // copy below keeps a state alive if resuming changes the list.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count && i < sequences_.size(); ++i) {
        auto s = sequences_[i];
        if (!ended(*s) && due(*s)) resume(*s);
    }
    std::erase_if(sequences_, [](const auto& s) { return ended(*s); });
}

std::vector<std::string> Scheduler::running() const {
    std::vector<std::string> labels;
    for (const auto& s : sequences_) {
        if (!ended(*s)) labels.push_back(s->label);
    }
    return labels;
}

void Scheduler::dropOrphans() {
    std::erase_if(sequences_, [](const auto& s) { return s->owner.expired() && !s->running; });
}

void Scheduler::clear() { sequences_.clear(); }

}  // namespace engine
