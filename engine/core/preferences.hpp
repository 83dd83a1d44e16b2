// Preference entries by key, kept in memory and written through the platform store on save().
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/platform.hpp"

namespace engine {

class Preferences {
public:
    explicit Preferences(platform::PreferenceStorage* storage);

    std::int64_t getInt(const std::string& key, std::int64_t fallback = 0) const;
    void setInt(const std::string& key, std::int64_t value);
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // Writes every change since the last save; false when the store refused (the change stays pending).
    bool save();
    // Why saved changes do not reach the disk right now; None while they do.
    platform::SaveProblem saveProblem() const {
        return storage_ ? storage_->saveProblem() : platform::SaveProblem::None;
    }

private:
    platform::PreferenceStorage* storage_;
    std::map<std::string, platform::PrefValue> values_;
    std::map<std::string, platform::PrefValue> unsaved_;
};

}  // namespace engine
