// A shared library opened at run time, so that a feature's libraries cost nothing until it is first used.
#pragma once

#include <string>

class SharedLibrary {
public:
    // Opens the library by its file name; on failure the library is closed and error() says why.
    explicit SharedLibrary(const std::string& file);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Points function at the library's symbol; when it is missing, function is null, the library counts as
    // not loaded and error() names the symbol.
    template <class Function>
    bool bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

private:
    void* symbol(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
};
