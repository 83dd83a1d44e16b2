// A map that forgets the entries used longest ago once it holds more than its capacity, counted in entries
// and in bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <tuple>
#include <utility>

namespace sdl2 {

template <class Key, class Value>
class LruCache {
public:
    explicit LruCache(std::size_t capacity, std::size_t budgetBytes = std::numeric_limits<std::size_t>::max())
        : capacity_(capacity), budget_(budgetBytes) {}

    // The entry, now the most recently used; null when absent. Any key that compares with Key will do, so a
    // lookup need not build one.
    template <class Probe>
    Value* find(const Probe& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        std::get<3>(*it->second) = round_;
        return &std::get<1>(*it->second);
    }

    // The first entry in key order from low to high that accept takes (given its key), now the most recently
    // used; null when there is none.
    template <class Probe, class Accept>
    Value* findBetween(const Probe& low, const Probe& high, Accept accept) {
        for (auto it = index_.lower_bound(low); it != index_.end() && !(high < it->first); ++it) {
            if (!accept(it->first)) continue;
            entries_.splice(entries_.begin(), entries_, it->second);
            std::get<3>(*it->second) = round_;
            return &std::get<1>(*it->second);
        }
        return nullptr;
    }

    Value& insert(Key key, Value value, std::size_t bytes = 0) {
        erase(key);
        entries_.emplace_front(key, std::move(value), bytes, round_);
        index_.emplace(std::move(key), entries_.begin());
        bytes_ += bytes;
        trim();
        return std::get<1>(entries_.front());
    }

    void setBudget(std::size_t bytes) {
        budget_ = bytes;
        trim();
    }

    // The entries used so far may go from now on, once trimmed: those the new round uses are found first, so
    // that none of them goes.
    void startRound() { ++round_; }

    // Forgets the entries used longest ago while past the bounds, but none used in the current round.
    void trim() {
        while (!entries_.empty() && std::get<3>(entries_.back()) != round_ &&
               (entries_.size() > capacity_ || bytes_ > budget_)) {
            bytes_ -= std::get<2>(entries_.back());
            index_.erase(std::get<0>(entries_.back()));
            entries_.pop_back();
        }
    }

    template <class Probe>
    void erase(const Probe& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        bytes_ -= std::get<2>(*it->second);
        entries_.erase(it->second);
        index_.erase(it);
    }

    std::size_t bytes() const { return bytes_; }

private:
    // Key, value, bytes and the round it was last used in; most recently used first.
    using Entries = std::list<std::tuple<Key, Value, std::size_t, unsigned>>;
    std::size_t capacity_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    unsigned round_ = 0;
    Entries entries_;
    std::map<Key, typename Entries::iterator, std::less<>> index_;
};

}  // namespace sdl2
