#pragma once
// SceneLoader: builds the objects of one scene file (format in ARCHITECTURE.md) without
// touching the runtime's scene. Everything is validated first; on any error nothing is
// returned and error() names the file, the object and the field.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ClassRegistry;
class GameObject;
class Runtime;

class SceneLoader {
public:
    SceneLoader(const ClassRegistry& classes, Runtime& runtime) : classes_(classes), runtime_(runtime) {}

    std::optional<std::vector<std::shared_ptr<GameObject>>> build(const std::string& text, const std::string& file);
    const std::string& error() const { return error_; }

    static constexpr std::size_t maxObjects = 100000;

private:
    const ClassRegistry& classes_;
    Runtime& runtime_;
    std::string error_;
};

}  // namespace engine
