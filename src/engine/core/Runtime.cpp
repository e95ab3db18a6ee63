/*
 * Turns a scene source into live objects and drives them frame by frame. objects_ holds the shared
 * owners; the name and tag lookups, the hook lists and the joystick index point into it with raw
 * pointers, so a destroyed object stays allocated until applyDestroys clears those pointers and
 * then drops the owner. A wake feeds startQueue_, startDue drains it, and the walks and event
 * delivery start a component that is still due. What hooks ask for (presses, new components,
 * destroys, scene loads) waits in queues or flags that frame takes up at fixed points.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ClassInfo.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Both the class registry and the catalog are kept by reference, so they must outlive the runtime.
Runtime::Runtime(Services services, const ClassRegistry& classes, const SceneCatalog& catalog)
    : Platform(services), classes_(classes), catalog_(catalog) {}

// objects_ belongs to the Platform base and would otherwise outlive physics_, a member of this
// class. Unregistering the colliders and clearing the objects here lets components die while the
// physics world still exists.
Runtime::~Runtime() {
    for (auto& object : objects_)
        for (Collider* collider : object->colliders_) physics_.remove(*collider);
    objects_.clear();
}

GameObject* Runtime::findAny(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// ---- Scene loading

bool Runtime::loadSceneNow(const std::string& name) {
    // Installing a scene frees objects, among them perhaps the one whose hook is still on the call
    // stack.
    if (insideHook()) {
        log().warning("cannot load the scene \"" + name + "\" at once from inside a hook; loadScene loads it after the frame");
        return false;
    }
    std::string error;
    const auto source = catalog_.source(name, &error);
    if (!source) {
        log().warning("cannot load the scene \"" + name + "\": " + error);
        return false;
    }
    SceneLoader loader(classes_, *this);
    // The new objects are built in full before the current scene is touched, so a source that
    // fails to build costs nothing but the log line.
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
    // The old objects leave first, so firstNew below counts just the kept ones and the new scene
    // starts at that index.
    applyDestroys();
    presses_.clear();
    failuresLogged_.clear();
    // Time left over from the old scene must not cause a physics step in the new one.
    accumulator_ = 0;
    sceneName_ = std::move(name);

    const std::size_t firstNew = objects_.size();
    for (auto& o : created) objects_.push_back(std::move(o));
    // All new objects enter the lookups and the physics world before the first wake, so a wake can
    // find an object that stands later in the file.
    for (std::size_t i = firstNew; i < objects_.size(); ++i) enter(*objects_[i]);
    hookListsStale_ = true;
    rebuildJoysticks();
    std::vector<GameObject*> shown;
    for (std::size_t i = firstNew; i < objects_.size(); ++i)
        if (!objects_[i]->parent_) settle(*objects_[i], true, shown);
    // A scene wakes in the order of its file, not of its hierarchy.
    shown.clear();
    for (std::size_t i = firstNew; i < objects_.size(); ++i)
        if (objects_[i]->activeInHierarchy_) shown.push_back(objects_[i].get());
    wakeShown(shown);
}

// Components must be complete by now: the colliders are collected here, and the physics world
// looks for a RigidBody when a collider is added.
void Runtime::enter(GameObject& object) {
    object.inWorld_ = true;
    object.id_ = ++nextObjectId_;
    ++lookupVersion_;
    byName_.emplace(object.name_, &object);
    byTag_[object.tag_].push_back(&object);
    for (auto& c : object.components_)
        if (auto* collider = dynamic_cast<Collider*>(c.get())) object.colliders_.push_back(collider);
    for (Collider* collider : object.colliders_) physics_.add(*collider);
}

// ---- Activity and wakes

void Runtime::settleActivity(GameObject& top) {
    std::vector<GameObject*> shown;
    // A root counts as having an active parent, so its own flag decides.
    settle(top, !top.parent_ || top.parent_->activeInHierarchy_, shown);
    wakeShown(shown);
}

// Sets active-in-hierarchy for the object and its subtree; no component code runs here, so
// the walk sees the hierarchy as it was when it began.
void Runtime::settle(GameObject& object, bool parentActive, std::vector<GameObject*>& shown) {
    // With a hidden parent and a child whose own flag is on, the child is inactive; showing the
    // parent lists the parent, then the child. A child whose own flag is off stays inactive, and
    // its subtree is not visited.
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;  // the subtree below keeps its state too
    object.activeInHierarchy_ = now;
    ++lookupVersion_;
    if (now) {
        shown.push_back(&object);
        objectTransformChanged(object);
    }
    for (GameObject* child : object.children_) settle(*child, now, shown);
}

// Each object is looked at when its turn comes: one that an earlier wake hid wakes later,
// when it is shown again.
void Runtime::wakeShown(const std::vector<GameObject*>& shown) {
    for (GameObject* object : shown)
        for (std::size_t k = 0; k < object->components_.size() && object->activeInHierarchy_; ++k) {
            // The loop reads the size and the active flag again on each turn, since a wake may
            // attach components or hide the object. One attached to an active object has already
            // woken, hence the woken_ test.
            Component& c = *object->components_[k];
            if (!c.woken_) wake(c);
        }
}

void Runtime::wake(Component& c) {
    // Set before the hook, so hiding and showing the object from inside onWake cannot wake the
    // component twice.
    c.woken_ = true;
    if (overrides(c, Hook::Wake)) guarded(c, "onWake", [&] { c.onWake(); });
    // Queued after onWake: a component attached during that hook is queued ahead of this one and
    // starts first.
    startQueue_.push_back(c.weak_from_this());
}

void Runtime::componentAttached(GameObject& object, Component& component) {
    // Just a flag, because a walk may be iterating over the lists right now.
    hookListsStale_ = true;
    if (dynamic_cast<Joystick*>(&component)) rebuildJoysticks();
    if (object.activeInHierarchy_) wake(component);
}

void Runtime::objectTransformChanged(GameObject& object) {
    for (Collider* collider : object.colliders_) physics_.markDirty(*collider);
}

// ---- Starts and the hook walks

void Runtime::ensureStarted(Component& c) {
    if (c.started_ || !c.woken_) return;
    // Set before the call, so onStart runs at most once even if it throws or leads back here.
    c.started_ = true;
    if (overrides(c, Hook::Start)) guarded(c, "onStart", [&] { c.onStart(); });
}

void Runtime::startDue() {
    // Starting may wake more components; they join the queue and start in this pass too.
    std::vector<std::weak_ptr<Component>> waiting;
    // Goes by index because onStart can append to the queue and move its storage.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        const auto c = startQueue_[i].lock();
        if (!c || c->started_) continue;
        if (receivesHooks(*c))
            ensureStarted(*c);
        else
            waiting.push_back(c);
    }
    // Hidden components stay queued for a later frame; those gone or already started drop out.
    startQueue_.swap(waiting);
}

void Runtime::rebuildHookLists() {
    frameHooks_.clear();
    stepHooks_.clear();
    for (const auto& object : objects_)
        for (const auto& c : object->components_) {
            if (overrides(*c, Hook::Frame)) frameHooks_.push_back(c.get());
            if (overrides(*c, Hook::PhysicsStep)) stepHooks_.push_back(c.get());
        }
    hookListsStale_ = false;
}

// The first joystick of each object, in scene order: findJoystick's index.
void Runtime::rebuildJoysticks() {
    joysticks_.clear();
    for (const auto& object : objects_)
        if (auto* joystick = object->find<Joystick>()) joysticks_.emplace_back(object.get(), joystick);
}

void Runtime::walk(Hook hook) {
    // The lists change only here and at the destroy point, never during the walk.
    if (hookListsStale_) rebuildHookLists();
    const std::vector<Component*>& list = hook == Hook::Frame ? frameHooks_ : stepHooks_;
    for (Component* c : list) {
        // Hidden components keep their place in the list and are passed over. One attached during
        // this walk is not in the list yet and joins at the next walk.
        if (!receivesHooks(*c)) continue;
        ensureStarted(*c);
        if (!receivesHooks(*c)) continue;  // its start hid it
        if (hook == Hook::Frame)
            guarded(*c, "eachFrame", [&] { c->eachFrame(); });
        else
            guarded(*c, "eachPhysicsStep", [&] { c->eachPhysicsStep(); });
    }
}

// ---- The frame

void Runtime::frame(float dt) {
    ++frameCount_;
    frameTime_ = dt;
    ads().deliver();
    handlePresses();
    startDue();
    physicsSteps(dt);
    // The physics steps leave frameTime_ at 0.02, so dt is restored for eachFrame.
    frameTime_ = dt;
    walk(Hook::Frame);
    applyDestroys();
    if (observer_) observer_();
    if (!pendingScene_.empty()) {
        std::string next;
        // Emptied before loading, so a request made by a wake of the new scene survives until the
        // next frame, and a failed load is not retried.
        next.swap(pendingScene_);
        loadSceneNow(next);
    }
}

void Runtime::physicsSteps(float dt) {
    accumulator_ += dt;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step. With dt = 0.05 two steps run and
    // about 0.01 carries over; the next 0.05 then gives three.
    while (accumulator_ >= physicsStep - 1e-6f && steps < maxStepsPerFrame) {
        accumulator_ -= physicsStep;
        ++steps;
        frameTime_ = physicsStep;
        walk(Hook::PhysicsStep);
        events_.clear();
        physics_.step(events_);
        for (const auto& event : events_) dispatch(event);
    }
    // With dt = 0.5 five steps use 0.1 and the remaining 0.4 is dropped.
    if (steps == maxStepsPerFrame) accumulator_ = 0;  // a slow frame does not snowball
    lastSteps_ = steps;
}

void Runtime::dispatch(const PhysicsEvent& event) {
    GameObject* body = event.body.tryGet();
    GameObject* other = event.other.tryGet();
    // The handles may have gone empty; an object destroyed by an earlier event of this step still
    // exists until the destroy point.
    if (!body || !other) return;
    deliver(*body, *other, event.kind);
    deliver(*other, *body, event.kind);
}

void Runtime::deliver(GameObject& to, GameObject& from, PhysicsEvent::Kind kind) {
    const Hook hook = kind == PhysicsEvent::Kind::Contact ? Hook::Contact : Hook::Trigger;
    for (std::size_t k = 0; k < to.components_.size(); ++k) {
        Component& c = *to.components_[k];
        if (!overrides(c, hook) || !receivesHooks(c)) continue;
        ensureStarted(c);
        // onStart may have hidden the object.
        if (!receivesHooks(c)) continue;
        if (hook == Hook::Contact)
            guarded(c, "onContact", [&] { c.onContact(from); });
        else
            guarded(c, "onTriggerEntry", [&] { c.onTriggerEntry(from); });
    }
}

void Runtime::applyDestroys() {
    if (destroyQueue_.empty()) return;
    std::vector<GameObject*> doomed;
    doomed.swap(destroyQueue_);
    for (GameObject* o : doomed) removeObject(*o);
    // Must come before objects_ is pruned, since the batch borrows the name and tag strings of the
    // doomed objects. The hook and joystick lists go before it too, as their tests read the owning
    // object.
    unlist(doomed);
    const auto destroyed = [](const Component* c) { return c->owner_->destroyRequested_; };
    std::erase_if(frameHooks_, destroyed);
    std::erase_if(stepHooks_, destroyed);
    std::erase_if(joysticks_, [](const auto& entry) { return entry.first->destroyRequested_; });
    std::erase_if(objects_, [](const auto& o) { return o->destroyRequested_; });
    ++lookupVersion_;
}

void Runtime::removeObject(GameObject& object) {
    for (Collider* collider : object.colliders_) physics_.remove(*collider);
    object.colliders_.clear();
    // A parent that is being destroyed as well needs no detaching, which saves a search through
    // its children for each of them.
    if (object.parent_ && !object.parent_->destroyRequested_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    }
    object.inWorld_ = false;
}

// Takes the destroyed objects out of the name and tag lookups, each name and tag once for
// the whole batch: a scene of thousands of objects under one tag goes in one pass, not one
// pass per object. The tag lists keep their order.
void Runtime::unlist(const std::vector<GameObject*>& doomed) {
    std::set<std::string_view> names, tags;
    for (const GameObject* o : doomed) {
        names.insert(o->name_);
        tags.insert(o->tag_);
    }
    for (const std::string_view name : names) {
        auto [first, last] = byName_.equal_range(name);
        while (first != last) first = first->second->destroyRequested_ ? byName_.erase(first) : std::next(first);
    }
    for (const std::string_view tag : tags)
        if (const auto tagged = byTag_.find(tag); tagged != byTag_.end())
            std::erase_if(tagged->second, [](const GameObject* o) { return o->destroyRequested_; });
}

void Runtime::quit() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // A shared copy, because onQuit may add objects and move the storage of objects_.
        const auto object = objects_[i];
        for (std::size_t k = 0; k < object->components_.size(); ++k) {
            Component& c = *object->components_[k];
            if (overrides(c, Hook::Quit) && receivesHooks(c)) guarded(c, "onQuit", [&] { c.onQuit(); });
        }
    }
}

// ---- UI

void Runtime::press(GameObject& object) { presses_.push_back(object.weak_from_this()); }

void Runtime::handlePresses() {
    std::vector<std::weak_ptr<GameObject>> due;
    // Taken out first, so a press queued by an action waits for the next frame.
    due.swap(presses_);
    for (auto& weak : due) {
        auto object = weak.lock();
        if (!object || !object->activeInHierarchy_ || object->destroyRequested_) continue;
        if (auto* button = object->find<Button>(); button && button->interactable) {
            // Copied, as an action may change the button's own list while it is being run through.
            const auto bindings = button->onPress;
            fireBindings(bindings);
        } else if (auto* toggle = object->find<Toggle>(); toggle && toggle->interactable) {
            // Flipped before the bindings fire, so their actions read the new state.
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
        // Holds the target for the length of the call, whatever the action releases.
        auto keep = target->shared_from_this();
        guarded(*target, b.action.c_str(), [&] { action->call(*target); });
    }
}

// True means that the action was found and called, even if it threw: guarded ends the exception
// there. Activity is not checked, so a hidden component's action runs too.
bool Runtime::callAction(Component& component, const std::string& name) {
    if (!component.info_) return false;
    const ActionInfo* action = component.info_->action(name);
    if (!action) return false;
    guarded(component, name.c_str(), [&] { action->call(component); });
    return true;
}

}  // namespace engine
