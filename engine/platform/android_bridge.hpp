// A bridge to Android's platform classes: look up classes, create objects, read fields and call methods.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class AndroidObject;

using AndroidArgument = std::variant<std::string, const AndroidObject*>;

// Releasing the handle releases the platform object. Failing calls throw std::runtime_error.
class AndroidObject {
public:
    virtual ~AndroidObject() = default;
    virtual std::unique_ptr<AndroidObject> call(const std::string& method,
                                                const std::vector<AndroidArgument>& arguments) = 0;
};

class AndroidClass {
public:
    virtual ~AndroidClass() = default;
    // An instance made with the no-argument constructor.
    virtual std::unique_ptr<AndroidObject> create() = 0;
    virtual std::string staticText(const std::string& field) = 0;
    virtual std::unique_ptr<AndroidObject> staticObject(const std::string& field) = 0;
    virtual std::unique_ptr<AndroidObject> callStatic(const std::string& method,
                                                      const std::vector<AndroidArgument>& arguments) = 0;
};

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    virtual std::unique_ptr<AndroidClass> findClass(const std::string& name) = 0;
    // The engine's own player class, which holds the running activity.
    virtual std::string playerClassName() const = 0;
};

}  // namespace platform
