// Device controls that go through SDL.
#include "sdl_device.hpp"

#include <SDL.h>

namespace sdl2 {

void SdlDevice::setScreenSleep(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void SdlDevice::openAddress(const std::string& address) {
    // A zero return means only that the system accepted the request, not that a page opened, so
    // only an outright refusal is logged.
    if (SDL_OpenURL(address.c_str()) != 0) {
        log_.write(platform::LogLevel::Warning, "Cannot open " + address + ": " + SDL_GetError());
    }
}

}  // namespace sdl2
