// What the music and sound players share: one instance for the whole process, and a stored on/off choice.
#pragma once

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace presentation {

// The first copy survives scene loads; a later copy, made by the next scene, destroys itself.
template <class Player>
void keepFirstInstance(engine::Ref<Player>& instance, Player& self) {
    if (!instance) {
        self.world().keepAcrossLoads(&self.gameObject());
        instance = &self;
    } else if (instance.get() != &self) {
        self.world().destroyAtEndOfFrame(&self.gameObject());
    }
}

// Stores "ON" or "OFF" under the key at once; a store that fails keeps the choice for this run only.
inline void storeSwitch(engine::World& world, const char* key, const char* value) {
    auto& prefs = world.preferences();
    prefs.setString(key, value);
    if (!prefs.save()) engine::log::warning("the ", key, " setting could not be saved");
}

}  // namespace presentation
