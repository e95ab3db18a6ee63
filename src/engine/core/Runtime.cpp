#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ClassInfo.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"

namespace engine {

Runtime::Runtime(Services services, const ClassRegistry& classes, const SceneCatalog& catalog)
    : services_(services), classes_(classes), catalog_(catalog) {}

Runtime::~Runtime() {
    for (auto& object : objects_)
        for (Collider* collider : object->colliders_) physics_.remove(*collider);
    objects_.clear();
}

// ---- Lookups

Ref<GameObject> Runtime::findActive(std::string_view name) const {
    // Equal names keep their insertion order, which is scene order.
    auto [first, last] = byName_.equal_range(name);
    for (auto it = first; it != last; ++it)
        if (it->second->activeInHierarchy_) return it->second->ref();
    return {};
}

std::vector<Ref<GameObject>> Runtime::activeWithTag(std::string_view tag) const {
    std::vector<Ref<GameObject>> found;
    const auto it = byTag_.find(tag);
    if (it == byTag_.end()) return found;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) found.push_back(o->ref());
    return found;
}

std::size_t Runtime::countActiveWithTag(std::string_view tag) const {
    const auto it = byTag_.find(tag);
    if (it == byTag_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](GameObject* o) { return o->activeInHierarchy_; }));
}

Ref<Joystick> Runtime::findJoystick() const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_)
            if (auto j = o->findRef<Joystick>()) return j;
    return {};
}

GameObject* Runtime::findAny(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// ---- Requests from the game

void Runtime::destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(&object);
    for (GameObject* child : object.children_) destroy(*child);
}

void Runtime::keepAcrossLoads(GameObject& object) {
    if (object.parent_) {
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

void Runtime::loadScene(std::string name) { pendingScene_ = std::move(name); }

// ---- Scene loading

bool Runtime::loadSceneNow(const std::string& name) {
    std::string error;
    const auto source = catalog_.source(name, &error);
    if (!source) {
        log().warning("cannot load the scene \"" + name + "\": " + error);
        return false;
    }
    SceneLoader loader(classes_, *this);
    auto built = loader.build(source->text, source->file.empty() ? name : source->file);
    if (!built) {
        log().warning(loader.error());
        return false;
    }
    installScene(name, std::move(*built));
    return true;
}

void Runtime::installScene(std::string name, std::vector<std::shared_ptr<GameObject>> created) {
    // Kept objects are roots; their children go along with them.
    for (auto& o : objects_)
        if (!o->parent_ && !o->kept_ && !o->destroyRequested_) destroy(*o);
    applyDestroys();
    startQueue_.clear();
    presses_.clear();
    failuresLogged_.clear();
    accumulator_ = 0;
    sceneName_ = std::move(name);

    const std::size_t firstNew = objects_.size();
    for (auto& o : created) objects_.push_back(std::move(o));
    for (std::size_t i = firstNew; i < objects_.size(); ++i) enter(*objects_[i]);
    // Active-in-hierarchy is settled for the whole scene before anyone wakes, so the
    // lookups made on wake see every object.
    installing_ = true;
    for (std::size_t i = firstNew; i < objects_.size(); ++i)
        if (!objects_[i]->parent_) objects_[i]->refreshActiveInHierarchy(true);
    installing_ = false;
    for (std::size_t i = firstNew; i < objects_.size(); ++i)
        if (objects_[i]->activeInHierarchy_) wake(*objects_[i]);
}

void Runtime::enter(GameObject& object) {
    object.inWorld_ = true;
    byName_.emplace(object.name_, &object);
    byTag_[object.tag_].push_back(&object);
    for (auto& c : object.components_)
        if (auto* collider = dynamic_cast<Collider*>(c.get())) object.colliders_.push_back(collider);
    for (Collider* collider : object.colliders_) physics_.add(*collider);
}

void Runtime::objectActivated(GameObject& object) {
    // During installScene the flags are settled first and the wakes follow in scene order.
    if (!object.inWorld_ || installing_) return;
    wake(object);
    objectTransformChanged(object);
}

void Runtime::wake(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto c = object.components_[i];
        if (c->woken_ || !object.activeInHierarchy_) continue;
        c->woken_ = true;
        guarded(*c, "onWake", [&] { c->onWake(); });
        startQueue_.push_back(c);
    }
}

void Runtime::objectTransformChanged(GameObject& object) {
    for (Collider* collider : object.colliders_) physics_.markDirty(*collider);
    for (GameObject* child : object.children_) objectTransformChanged(*child);
}

// ---- The frame

void Runtime::frame(float dt) {
    ++frameCount_;
    frameTime_ = dt;
    ads().deliver();
    handlePresses();
    startDue();
    physicsSteps(dt);
    frameTime_ = dt;
    everyActiveComponent("eachFrame", &Component::eachFrame);
    applyDestroys();
    if (observer_) observer_();
    if (!pendingScene_.empty()) {
        std::string next;
        next.swap(pendingScene_);
        loadSceneNow(next);
    }
}

void Runtime::everyActiveComponent(const char* hook, void (Component::*call)()) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Objects leave the list only at the destroy points, never inside this loop.
        GameObject* object = objects_[i].get();
        if (!object->activeInHierarchy_) continue;
        for (std::size_t k = 0; k < object->components_.size(); ++k) {
            Component* c = object->components_[k].get();
            if (!object->activeInHierarchy_) break;
            ensureStarted(*c);
            guarded(*c, hook, [&] { (c->*call)(); });
        }
    }
}

void Runtime::ensureStarted(Component& c) {
    if (c.started_ || !c.woken_) return;
    c.started_ = true;
    guarded(c, "onStart", [&] { c.onStart(); });
}

void Runtime::startDue() {
    // Starting may wake more objects; they join the queue and start in this pass too.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        if (auto c = startQueue_[i].lock()) ensureStarted(*c);
    }
    startQueue_.clear();
}

void Runtime::physicsSteps(float dt) {
    accumulator_ += dt;
    int steps = 0;
    while (accumulator_ >= physicsStep - 1e-6f && steps < maxStepsPerFrame) {
        accumulator_ -= physicsStep;
        ++steps;
        frameTime_ = physicsStep;
        everyActiveComponent("eachPhysicsStep", &Component::eachPhysicsStep);
        events_.clear();
        physics_.step(events_);
        for (const auto& event : events_) dispatch(event);
        applyDestroys();
    }
    if (steps == maxStepsPerFrame) accumulator_ = 0;  // a slow frame does not snowball
    lastSteps_ = steps;
}

void Runtime::dispatch(const PhysicsEvent& event) {
    GameObject* body = event.body.tryGet();
    GameObject* other = event.other.tryGet();
    if (!body || !other) return;
    auto deliver = [&](GameObject& to, GameObject& from) {
        auto object = to.shared_from_this();
        for (std::size_t k = 0; k < object->components_.size(); ++k) {
            auto c = object->components_[k];
            if (!c->woken_) continue;
            if (event.kind == PhysicsEvent::Kind::Contact)
                guarded(*c, "onContact", [&] { c->onContact(from); });
            else
                guarded(*c, "onTriggerEntry", [&] { c->onTriggerEntry(from); });
        }
    };
    deliver(*body, *other);
    deliver(*other, *body);
}

void Runtime::applyDestroys() {
    if (destroyQueue_.empty()) return;
    std::vector<GameObject*> doomed;
    doomed.swap(destroyQueue_);
    for (GameObject* o : doomed) removeObject(*o);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& o) { return o->destroyRequested_; }),
                   objects_.end());
}

void Runtime::removeObject(GameObject& object) {
    for (Collider* collider : object.colliders_) physics_.remove(*collider);
    object.colliders_.clear();
    auto [first, last] = byName_.equal_range(object.name_);
    for (auto it = first; it != last; ++it)
        if (it->second == &object) { byName_.erase(it); break; }
    auto& tagged = byTag_[object.tag_];
    tagged.erase(std::remove(tagged.begin(), tagged.end(), &object), tagged.end());
    if (object.parent_ && !object.parent_->destroyRequested_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    }
    object.inWorld_ = false;
}

void Runtime::quit() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        auto object = objects_[i];
        for (auto& c : object->components_)
            if (c->woken_) guarded(*c, "onQuit", [&] { c->onQuit(); });
    }
}

// ---- UI

void Runtime::press(GameObject& object) { presses_.push_back(object.weak_from_this()); }

void Runtime::handlePresses() {
    std::vector<std::weak_ptr<GameObject>> due;
    due.swap(presses_);
    for (auto& weak : due) {
        auto object = weak.lock();
        if (!object || !object->activeInHierarchy_ || object->destroyRequested_) continue;
        if (auto* button = object->find<Button>(); button && button->interactable) {
            const auto bindings = button->onPress;
            fireBindings(bindings);
        } else if (auto* toggle = object->find<Toggle>(); toggle && toggle->interactable) {
            toggle->isOn = !toggle->isOn;
            const auto bindings = toggle->onChange;
            fireBindings(bindings);
        }
    }
}

void Runtime::fireBindings(const std::vector<Binding>& bindings) {
    for (const auto& b : bindings) {
        Component* target = b.target.tryGet();
        if (!target || !b.info) continue;
        const ActionInfo* action = b.info->action(b.action);
        if (!action) continue;
        auto keep = target->shared_from_this();
        guarded(*target, b.action.c_str(), [&] { action->call(*target); });
    }
}

bool Runtime::callAction(Component& component, const std::string& name) {
    if (!component.info_) return false;
    const ActionInfo* action = component.info_->action(name);
    if (!action) return false;
    guarded(component, name.c_str(), [&] { action->call(component); });
    return true;
}

void Runtime::guarded(Component& component, const char* hook, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        reportFailure(component.className() + "." + hook + ": " + e.what());
    } catch (...) {
        reportFailure(component.className() + "." + hook + ": unknown error");
    }
}

void Runtime::reportFailure(std::string line) {
    // A hook that fails the same way every frame is logged once per scene, not 60 times a second.
    if (failuresLogged_.size() >= maxDistinctFailures) return;
    if (failuresLogged_.insert(line).second) log().warning(std::move(line));
}

}  // namespace engine
