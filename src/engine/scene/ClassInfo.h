#pragma once
// ClassInfo: what the scene loader and the UI bindings know of a component class: its name
// in scene files, how to create it, its scene fields and its UI actions. Each game class
// writes its table once, in its own .cpp:
//
//   const engine::ClassInfo& player::classInfo() {
//       static const auto info = engine::ClassBuilder<player>("player")
//           .field("gameOverUI", &player::gameOverUI)
//           .action("Pular", &player::Pular)
//           .build();
//       return info;
//   }
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {

// The kinds of scene field the loader can fill.
using FieldSlot = std::variant<int*, float*, bool*, std::string*, Vec3*,
                               std::vector<int>*, std::vector<bool>*, std::vector<float>*,
                               Ref<GameObject>*, Ref<UIText>*, Ref<UIImage>*, Ref<AudioSource>*,
                               Ref<Animator>*, Ref<MeshRenderer>*, Ref<SphereCollider>*,
                               Ref<Joystick>*, Ref<Material>*, Ref<Texture>*,
                               std::vector<Ref<GameObject>>*, std::vector<Ref<UIText>>*,
                               std::vector<Ref<Texture>>*, std::vector<Ref<AudioSource>>*>;

struct FieldInfo {
    std::string name;
    std::function<FieldSlot(Component&)> slot;
};

struct ActionInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct ClassInfo {
    std::string name;
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;
    HookSet hooks = allHooks;  // the hooks the class overrides

    const FieldInfo* field(std::string_view n) const {
        for (const auto& f : fields) if (f.name == n) return &f;
        return nullptr;
    }
    const ActionInfo* action(std::string_view n) const {
        for (const auto& a : actions) if (a.name == n) return &a;
        return nullptr;
    }
};

template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string name) {
        info_.name = std::move(name);
        info_.create = [] { return std::make_shared<C>(); };
        info_.hooks = hooksOf<C>();
    }
    template <class T>
    ClassBuilder& field(std::string name, T C::*member) {
        info_.fields.push_back({std::move(name), [member](Component& c) -> FieldSlot {
                                    return &(static_cast<C&>(c).*member);
                                }});
        return *this;
    }
    ClassBuilder& action(std::string name, void (C::*fn)()) {
        info_.actions.push_back({std::move(name), [fn](Component& c) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    ClassInfo build() { return std::move(info_); }

private:
    ClassInfo info_;
};

// Maps class names of scene files to their ClassInfo.
class ClassRegistry {
public:
    void add(const ClassInfo& info) { classes_.push_back(&info); }
    const ClassInfo* find(std::string_view name) const {
        for (const auto* c : classes_) if (c->name == name) return c;
        return nullptr;
    }
    const std::vector<const ClassInfo*>& all() const { return classes_; }

private:
    std::vector<const ClassInfo*> classes_;
};

}  // namespace engine
