#pragma once
// GameObject: a named, tagged entity of a scene with a transform, a place in the
// hierarchy and components. Objects are owned by the runtime; others hold Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;
class Platform;
class Collider;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Runtime& runtime, std::string name, std::string tag);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // A number that tells this object apart from every other of the process (given when
    // it enters the runtime; 0 before).
    std::uint64_t id() const { return id_; }
    // The object's id in the scene file it was loaded from (0 for an object made in code):
    // what a failing hook's log line names, so the line leads to the file's entry.
    int sceneId() const { return sceneId_; }
    void setSceneId(int id) { sceneId_ = id; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object (what it does to the hierarchy: Runtime::settleActivity).
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* parent);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The operations of the engine game code may use.
    Platform& runtime() const;
    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

    // The first component of kind T, or nullptr.
    template <class T>
    T* find() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // A handle to the first component of kind T (empty when there is none).
    template <class T>
    Ref<T> findRef() const {
        for (const auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
        return {};
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Adds a component (the scene loader and tests build objects this way).
    // A component added to an object of the running scene wakes at once when the object is
    // active in the hierarchy.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(c, nullptr, hooksOf<T>());
        return ref;
    }
    // The hooks come from the class's table when there is one; otherwise all are called.
    void attach(std::shared_ptr<Component> component, const ClassInfo* info = nullptr, HookSet hooks = allHooks);

    bool keptAcrossLoads() const { return kept_; }

private:
    friend class Runtime;
    friend class Platform;
    friend class Transform;
    friend class Collider;
    void transformChanged();

    Runtime& runtime_;
    std::uint64_t id_ = 0;
    int sceneId_ = 0;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object enters the runtime
    bool inWorld_ = false;
    bool destroyRequested_ = false;
    bool kept_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_{*this};
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<Collider*> colliders_;  // filled when the object enters the runtime
};

}  // namespace engine
