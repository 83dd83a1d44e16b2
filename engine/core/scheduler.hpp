// Runs timed sequences: starts them, resumes those whose wait is over, and drops those whose owner is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence.hpp"

namespace engine {

class Scheduler {
public:
    // Starts a sequence and runs its first step now; returns its state (done once it has ended).
    std::shared_ptr<SequenceState> start(std::string label, std::weak_ptr<const bool> owner,
                                         Sequence sequence);
    // Sets the clock that waits started from now on are measured against, and the real time beside it.
    void setClock(double time, std::uint64_t frame, double unscaledTime = 0);
    // Resumes every sequence whose wait is over, then forgets the ended ones.
    void resumeDue();
    // Labels of the sequences still running, in start order.
    std::vector<std::string> running() const;
    // Forgets sequences whose owner has been destroyed, ending their coroutines.
    void dropOrphans();
    void clear();

    double now() const { return time_; }
    double unscaledNow() const { return unscaledTime_; }
    std::uint64_t frame() const { return frame_; }

private:
    void resume(SequenceState& s);
    bool due(const SequenceState& s) const;

    std::vector<std::shared_ptr<SequenceState>> sequences_;
    double time_ = 0;
    double unscaledTime_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
