/*
 * Wraps dlopen and dlsym around one handle that is null after any failure, so a single missing
 * function makes every later lookup return null.
 */
#include "common/shared_library.hpp"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const std::string& file) : file_(file) {
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = "cannot load " + file + (why ? std::string(": ") + why : std::string());
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_) dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found) {
        error_ = file_ + " has no function " + name;
        // Function pointers bound earlier are not to be called once the library is closed.
        dlclose(handle_);
        handle_ = nullptr;
    }
    return found;
}
