// Preference entries: typed values by key, written to the store only when saved.
#include "engine/preferences.hpp"

namespace engine {

// Loads all stored values once and answers reads from memory. Each set goes into both the full map
// and the map of unsaved changes, and save hands only the second to the storage. A null storage
// leaves the values working in memory alone.
Preferences::Preferences(platform::PreferenceStorage* storage) : storage_(storage) {
    if (storage_) values_ = storage_->loadAll();
}

std::int64_t Preferences::getInt(const std::string& key, std::int64_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // An entry that holds another type counts as missing and gives the fallback.
    const auto* v = std::get_if<std::int64_t>(&it->second);
    return v ? *v : fallback;
}

void Preferences::setInt(const std::string& key, std::int64_t value) {
    values_[key] = value;
    unsaved_[key] = value;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void Preferences::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    unsaved_[key] = value;
}

bool Preferences::save() {
    if (unsaved_.empty()) return true;
    // Changes are forgotten only once the storage has accepted them, so a failed save can be tried
    // again.
    if (!storage_ || !storage_->save(unsaved_)) return false;
    unsaved_.clear();
    return true;
}

}  // namespace engine
