#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name, std::string tag)
    : runtime_(runtime), name_(std::move(name)), tag_(std::move(tag)) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::shared_ptr<Component> component, const ClassInfo* info) {
    component->owner_ = this;
    component->info_ = info;
    components_.push_back(std::move(component));
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!inWorld_) return;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    refreshActiveInHierarchy(parentActive);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = now;
    if (now && !was) runtime_.objectActivated(*this);
    for (GameObject* child : children_) child->refreshActiveInHierarchy(now);
}

void GameObject::setParent(GameObject* parent) {
    if (parent_ == parent) return;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (inWorld_) refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    transformChanged();
}

void GameObject::transformChanged() {
    if (inWorld_) runtime_.objectTransformChanged(*this);
}

}  // namespace engine
