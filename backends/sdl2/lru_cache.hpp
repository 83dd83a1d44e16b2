// A map that forgets the entry used longest ago once it holds more than its capacity.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <utility>

namespace sdl2 {

template <class Key, class Value>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity) {}

    // The entry, now the most recently used; null when absent. Any key that compares with Key will do, so a
    // lookup need not build one.
    template <class Probe>
    Value* find(const Probe& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->second;
    }

    Value& insert(Key key, Value value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_.erase(it->second);
            index_.erase(it);
        }
        entries_.emplace_front(key, std::move(value));
        index_.emplace(std::move(key), entries_.begin());
        while (entries_.size() > capacity_) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return entries_.front().second;
    }

private:
    using Entries = std::list<std::pair<Key, Value>>;
    std::size_t capacity_;
    Entries entries_;  // most recently used first
    std::map<Key, typename Entries::iterator, std::less<>> index_;
};

}  // namespace sdl2
