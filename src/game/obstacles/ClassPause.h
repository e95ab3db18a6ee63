#pragma once
// ClassPause<Derived>: what the seven moving obstacle classes share. Each class has one
// pause switch for all of its instances in every scene: false at launch, never reset by a
// scene load. PausedOn or PausedOff on any one instance acts on the whole class at once.
// Every instance clears its class's switch when it wakes and again when it starts, so a
// class runs from the first frame of a scene that holds one of its instances.
//
// Derived supplies move(), its motion step for one frame, and may supply woken() and
// started() for what it does on top of the clearing; it befriends ClassPause<Derived>.
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/scene/ClassInfo.h"

namespace game {

template <class Derived>
class ClassPause : public engine::Component {
public:
    static inline bool pause = false;  // class-wide

    void onWake() final {
        pause = false;
        self().woken();
    }
    void onStart() final {
        pause = false;
        self().started();
    }
    // A paused class does nothing in the frame: no timer runs, nothing moves, and nothing
    // is caught up once the pause ends.
    void eachFrame() final {
        if (pause) return;
        self().move();
    }

    void PausedOn() { pause = true; }
    void PausedOff() { pause = false; }

protected:
    // The class's table for scene files, begun with the two pause actions.
    static engine::ClassBuilder<Derived> describe(std::string name) {
        engine::ClassBuilder<Derived> builder(std::move(name));
        builder.action("PausedOn", &Derived::PausedOn).action("PausedOff", &Derived::PausedOff);
        return builder;
    }
    void woken() {}
    void started() {}

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

}  // namespace game
