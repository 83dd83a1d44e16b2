// The browser build opens no libraries at run time: the ones the desktop opens on first use are linked in,
// and are found here by the same file and function names.
#include <SDL_image.h>

#include <cstring>

#include "common/shared_library.hpp"

namespace {

struct LinkedFunction {
    const char* name;
    void* address;
};

struct LinkedLibrary {
    const char* file;
    const LinkedFunction* functions;
    std::size_t count;
};

const LinkedFunction kImageFunctions[] = {
    {"IMG_LoadSizedSVG_RW", reinterpret_cast<void*>(&IMG_LoadSizedSVG_RW)},
    {"IMG_Load_RW", reinterpret_cast<void*>(&IMG_Load_RW)},
    {"IMG_SavePNG", reinterpret_cast<void*>(&IMG_SavePNG)},
};

const LinkedLibrary kLibraries[] = {
    {"libSDL2_image-2.0.so.0", kImageFunctions, std::size(kImageFunctions)},
};

}  // namespace

SharedLibrary::SharedLibrary(const std::string& file) : file_(file) {
    for (const LinkedLibrary& library : kLibraries) {
        if (file == library.file) handle_ = const_cast<LinkedLibrary*>(&library);
    }
    if (!handle_) error_ = "cannot load " + file + ": the browser build has no such library";
}

SharedLibrary::~SharedLibrary() = default;

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    const auto& library = *static_cast<const LinkedLibrary*>(handle_);
    for (std::size_t i = 0; i < library.count; ++i) {
        if (std::strcmp(library.functions[i].name, name) == 0) return library.functions[i].address;
    }
    error_ = file_ + " has no function " + name;
    handle_ = nullptr;
    return nullptr;
}
