// The preference-backed progress store: the whole record list as one document under one preference key.
#pragma once

#include <string>
#include <vector>

#include "engine/preferences.hpp"
#include "progress/ProgressDocument.hpp"

class PlayerPrefsSerializer {
public:
    explicit PlayerPrefsSerializer(engine::Preferences& preferences) : preferences_(preferences) {}

    // Writes the document for Maps under key and saves it at once, so a win survives the process; false,
    // with an error line, when the store refused (the text then lives in memory for this run only).
    bool SavePref();
    // The stored records, each at its level's place, and what of them was lost; leaves Maps alone.
    progress::ProgressRead LoadPref() const;
    // Replaces the record of level lv, which must lie in 1..Maps.size(), then saves; false, with an error
    // line and nothing written, when lv is out of range.
    bool Update(int lv, const Player& map);

    std::vector<Player> Maps;
    std::string key = "DATA";

private:
    engine::Preferences& preferences_;
};
