// The single-instance base of the behaviours kept across scene loads: finds or makes the one T.
#pragma once

#include <mutex>
#include <string>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace Tovrin::Utils {

// One set per T and world: a fresh world is a fresh process. The engine's main thread is the only reader.
template <class T>
struct SingletonState {
    engine::Ref<T> _instance;
    std::recursive_mutex _lock;
    bool applicationIsQuitting = false;
};

// T names itself with a static FullName ("Tovrin.Main.App.MyApp").
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance(engine::World& world);
    static SingletonState<T>& singletonState(engine::World& world) {
        return world.template state<SingletonState<T>>();
    }

protected:
    void destroyed() override { singletonState(world()).applicationIsQuitting = true; }
};

template <class T>
T* Singleton<T>::Instance(engine::World& world) {
    SingletonState<T>& state = singletonState(world);
    if (state.applicationIsQuitting) {
        engine::log::warning("{Singleton} Instance '", T::FullName,
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    if (state._instance) return state._instance.get();
    // Recursive: adding the T runs its creation step, which asks for the instance again.
    std::lock_guard<std::recursive_mutex> guard(state._lock);
    if (!state._instance) {
        state._instance = world.template firstOfType<T>();
        if (world.template countOfType<T>() > 1) {
            engine::log::error(
                "{Singleton} Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening the scene might fix it.");
            return state._instance.get();
        }
        if (!state._instance) {
            auto& object = world.create(std::string("(singleton) ") + T::FullName);
            state._instance = &object.template add<T>();
            engine::log::info("{Singleton} An instance of ", T::FullName, " is needed in the scene, so '",
                              object.name(), "' was created with keepAcrossLoads.");
        } else {
            engine::log::info("{Singleton} Using instance already created: ",
                              state._instance->gameObject().name());
        }
        world.keepAcrossLoads(&state._instance->gameObject());
    }
    return state._instance.get();
}

}  // namespace Tovrin::Utils
