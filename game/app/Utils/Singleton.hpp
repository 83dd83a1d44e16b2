// The single-instance base of the behaviours kept across scene loads: finds or makes the one T.
#pragma once

#include <mutex>
#include <string>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace Tovrin::Utils {

// T names itself with a static FullName ("Tovrin.Main.App.MyApp").
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance();

    // Process-wide, one set per T; the engine's main thread is the only reader.
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;

protected:
    void destroyed() override { applicationIsQuitting = true; }
};

template <class T>
T* Singleton<T>::Instance() {
    if (applicationIsQuitting) {
        engine::log::warning("{Singleton} Instance '", T::FullName,
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    if (_instance) return _instance.get();
    // Recursive: adding the T runs its creation step, which asks for the instance again.
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!_instance) {
        engine::World& world = engine::World::current();
        _instance = world.template firstOfType<T>();
        if (world.template countOfType<T>() > 1) {
            engine::log::error(
                "{Singleton} Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening the scene might fix it.");
            return _instance.get();
        }
        if (!_instance) {
            auto& object = world.create(std::string("(singleton) ") + T::FullName);
            _instance = &object.template add<T>();
            engine::log::info("{Singleton} An instance of ", T::FullName, " is needed in the scene, so '",
                              object.name(), "' was created with keepAcrossLoads.");
        } else {
            engine::log::info("{Singleton} Using instance already created: ", _instance->gameObject().name());
        }
        world.keepAcrossLoads(&_instance->gameObject());
    }
    return _instance.get();
}

}  // namespace Tovrin::Utils
