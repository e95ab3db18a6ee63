/*
 * Keeps an object's own state, its components and its parent links, and tells the runtime of
 * changes once the object is in the world. Before that, changes are only recorded.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name, std::string tag)
    : runtime_(runtime), name_(std::move(name)), tag_(std::move(tag)) {}

GameObject::~GameObject() = default;

Platform& GameObject::runtime() const { return runtime_; }

void GameObject::attach(std::shared_ptr<Component> component, const ClassInfo* info, HookSet hooks) {
    component->owner_ = this;
    component->info_ = info;
    component->hooks_ = info ? info->hooks : hooks;
    components_.push_back(std::move(component));
    // Told after the push, so the runtime already finds the component in the list; `component` has
    // been moved from by now.
    if (inWorld_) runtime_.componentAttached(*this, *components_.back());
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (inWorld_) runtime_.settleActivity(*this);
}

void GameObject::setParent(GameObject* parent) {
    if (parent_ == parent) return;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The local values stay the same, but the world pose depends on the parent. Activity is
    // settled after both links are updated.
    transform_.changed();
    if (inWorld_) runtime_.settleActivity(*this);
}

void GameObject::transformChanged() {
    if (inWorld_) runtime_.objectTransformChanged(*this);
}

}  // namespace engine
