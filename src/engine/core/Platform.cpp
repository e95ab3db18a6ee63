/*
 * Answers lookups by name, tag and joystick, and takes requests from components. Lookups pass over
 * objects that are inactive in the hierarchy. Destroying and loading are only recorded here, in a
 * queue and a pending name, while keeping an object across loads takes effect at once. A hook's
 * exception becomes one log line that names the object and, for an empty reference, the scene
 * field.
 */
#include "engine/core/Platform.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "engine/scene/ClassInfo.h"
#include "engine/ui/Joystick.h"

namespace engine {

namespace {

// These traits tell at compile time whether a field slot points to a single handle or to a vector
// of handles.
template <class T>
struct IsRefSlot : std::false_type {};
template <class T>
struct IsRefSlot<Ref<T>*> : std::true_type {};
template <class T>
struct IsRefTableSlot : std::false_type {};
template <class T>
struct IsRefTableSlot<std::vector<Ref<T>>*> : std::true_type {};

// The scene field of the component that holds the handle at `where` ("music",
// "sprites[3]"), or "" when the handle is no field of its class.
std::string fieldHolding(Component& component, const void* where, const ClassInfo* info) {
    if (!info || !where) return "";
    for (const FieldInfo& field : info->fields) {
        const std::string found = std::visit(
            [&](auto* slot) -> std::string {
                using Slot = decltype(slot);
                // Handles are told apart by address, not by value, as several empty ones would
                // look equal. `if constexpr` is needed because other slot types have no `size()`
                // or elements to compile against.
                if constexpr (IsRefSlot<Slot>::value) {
                    if (static_cast<const void*>(slot) == where) return field.name;
                } else if constexpr (IsRefTableSlot<Slot>::value) {
                    for (std::size_t i = 0; i < slot->size(); ++i)
                        if (static_cast<const void*>(&(*slot)[i]) == where)
                            return field.name + "[" + std::to_string(i) + "]";
                }
                return "";
            },
            field.slot(component));
        if (!found.empty()) return found;
    }
    return "";
}

}  // namespace

// ---- Lookups

Ref<GameObject> Platform::findActive(std::string_view name) const {
    // Equal names keep their insertion order, which is scene order.
    auto [first, last] = byName_.equal_range(name);
    // A hidden match doesn't end the search: with two objects named "Door" and the first hidden,
    // the second is returned.
    for (auto it = first; it != last; ++it)
        if (it->second->activeInHierarchy_) return it->second->ref();
    return {};
}

std::vector<Ref<GameObject>> Platform::activeWithTag(std::string_view tag) const {
    std::vector<Ref<GameObject>> found;
    const auto it = byTag_.find(tag);
    if (it == byTag_.end()) return found;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) found.push_back(o->ref());
    return found;
}

std::size_t Platform::countActiveWithTag(std::string_view tag) const {
    const auto it = byTag_.find(tag);
    if (it == byTag_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](GameObject* o) { return o->activeInHierarchy_; }));
}

Ref<Joystick> Platform::findJoystick() const {
    for (const auto& [object, joystick] : joysticks_)
        if (object->activeInHierarchy_) return joystick->refAs<Joystick>();
    return {};
}

// ---- Requests

void Platform::destroy(GameObject& object) {
    // The flag keeps an object from being queued twice, for example when a child was destroyed
    // before its parent. Parents enter the queue ahead of their children.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(&object);
    for (GameObject* child : object.children_) destroy(*child);
}

void Platform::keepAcrossLoads(GameObject& object) {
    if (object.parent_) {
        // The world pose has to be read before detaching, since it depends on the parent. For a
        // root, local and world are the same, so a child at x 2 under an unrotated, unscaled
        // parent at x 10 stays in place with local x 12.
        const Vec3 position = object.transform_.position();
        const Quat rotation = object.transform_.rotation();
        const Vec3 scale = object.transform_.lossyScale();
        object.setParent(nullptr);
        object.transform_.setLocalPosition(position);
        object.transform_.setLocalRotation(rotation);
        object.transform_.setLocalScale(scale);
    }
    object.kept_ = true;
}

// A second request before the load replaces the first.
void Platform::loadScene(std::string name) { pendingScene_ = std::move(name); }

// ---- Failures

void Platform::reportFailure(Component& component, const char* hook, std::exception_ptr failure) {
    std::string what;
    std::string field;
    try {
        std::rethrow_exception(failure);
    } catch (const EmptyReference& e) {
        what = e.what();
        // Only this exception carries the address of the handle, which is matched against the
        // component's fields.
        field = fieldHolding(component, e.where(), component.info_);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown error";
    }
    const GameObject& object = component.gameObject();
    // Objects made in code have scene id 0 and show their runtime id after a "#", so the two kinds
    // of number can't be confused.
    const std::string id = object.sceneId() ? std::to_string(object.sceneId()) : "#" + std::to_string(object.id());
    std::string line = component.className() + "." + hook + ": object " + id + " (\"" + object.name() + "\"): ";
    if (!field.empty()) line += "field \"" + field + "\": ";
    line += what;
    // A hook that fails the same way every frame is logged once per scene, not 60 times a second.
    if (failuresLogged_.size() >= maxDistinctFailures) return;
    // The insert succeeds only for a line not seen before, so the same hook failing on another
    // object is still logged.
    if (failuresLogged_.insert(line).second) log().warning(std::move(line));
}

}  // namespace engine
