// Keeps the progress document in the preference store and rewrites it whole on every change.
#include "progress/PlayerPrefsSerializer.hpp"

#include "engine/log.hpp"

// Replaces the whole document with Maps. Since LoadPref() does not fill Maps, a caller must do so
// first, or the stored records are lost.
bool PlayerPrefsSerializer::SavePref() {
    preferences_.setString(key, progress::writeProgressDocument(Maps, "key", key));
    if (preferences_.save()) return true;
    engine::log::error("progress '", key, "' could not be saved; it is kept for this run only");
    return false;
}

progress::ProgressRead PlayerPrefsSerializer::LoadPref() const {
    // An absent document is reported like an unreadable one, so callers need only test maps.
    if (!preferences_.hasKey(key)) return progress::ProgressRead::unreadable("no document is stored");
    return progress::readProgressDocument(preferences_.getString(key));
}

bool PlayerPrefsSerializer::Update(int lv, const Player& map) {
    if (lv < 1 || lv > static_cast<int>(Maps.size())) {
        engine::log::error("progress '", key, "': level ", lv, " is not one of the ", Maps.size(),
                           " records; nothing was written");
        return false;
    }
    // The change to Maps stays even when saving fails.
    Maps[lv - 1] = map;
    return SavePref();
}
