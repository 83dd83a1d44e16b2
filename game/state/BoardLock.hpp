// "The board is busy": a count of holders, each a scoped hold, so that one holder letting go never frees
// the board beneath another that still needs it (a pause resumed while a colour sweep is halfway).
#pragma once

#include <memory>
#include <utility>

class BoardLock {
public:
    // Keeps the board locked for as long as it lives. A hold outliving its level (a sequence ended by the
    // next scene's start) lets go of nothing: the lock it held has gone with that level.
    class Hold {
    public:
        Hold() = default;
        explicit Hold(const std::shared_ptr<int>& count) : count_(count) { ++*count; }
        Hold(Hold&& other) noexcept : count_(std::exchange(other.count_, {})) {}
        Hold& operator=(Hold&& other) noexcept {
            if (this != &other) {
                release();
                count_ = std::exchange(other.count_, {});
            }
            return *this;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { release(); }

        void release() {
            if (auto count = count_.lock()) --*count;
            count_.reset();
        }
        bool holds() const { return !count_.expired(); }

    private:
        std::weak_ptr<int> count_;
    };

    BoardLock() = default;
    BoardLock(BoardLock&&) noexcept = default;
    BoardLock& operator=(BoardLock&&) noexcept = default;
    BoardLock(const BoardLock&) = delete;
    BoardLock& operator=(const BoardLock&) = delete;

    [[nodiscard]] Hold hold() { return Hold(count_); }
    int holders() const { return *count_; }
    operator bool() const { return *count_ > 0; }  // NOLINT: reads as the flag it replaces

private:
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
};
