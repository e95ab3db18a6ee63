// The physics world keeps one entry per registered collider: its world shape and bounds,
// cached until its transform changes, and its place in a grid of horizontal slices along
// y. Each step, every live body collider (in the order colliders were added) fetches the
// live colliders of the slices its bounds cover, tests them, pushes its object out of solid
// overlaps and reports the pairs that were not touching at the previous step.
//
// A body's shapes are refreshed at every step, so a changed radius or size of the ball
// applies at once; other colliders refresh when their transform changes. Whether an object
// is a body is read when its collider is added. A pair of two bodies is handled once, from
// the body added first.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Shapes.h"

namespace engine {

namespace {

// Slices of 2 units cover y in [-4096, 4096); bounds beyond fall into the end slices.
constexpr float sliceHeight = 2.0f;
constexpr int sliceCount = 4096;

int sliceOf(float y) {
    const float slice = std::floor(y / sliceHeight) + sliceCount / 2;
    return static_cast<int>(std::clamp(slice, 0.0f, static_cast<float>(sliceCount - 1)));
}

}  // namespace

struct PhysicsWorld::Impl {
    // A slot and the collider it held then: a slot freed and taken again is not the same.
    struct Touch {
        int slot;
        std::uint64_t generation;
        bool operator==(const Touch&) const = default;
    };

    struct Entry {
        Collider* collider = nullptr;  // nullptr: a free slot
        GameObject* object = nullptr;
        std::uint64_t order = 0;  // when it was added: the order of tests and events
        bool body = false;
        bool dirty = false;
        shapes::WorldShape shape;
        shapes::Aabb box;
        std::uint64_t generation = 0;  // counts the colliders this slot has held
        int firstSlice = 0;
        int lastSlice = -1;  // below firstSlice: in no slice
        std::vector<int> placeInSlice;  // its index in slices[firstSlice + i]
        int placeInBodies = -1;
        std::uint32_t seen = 0;  // the query that last fetched it
        std::vector<Touch> touching;  // body colliders: what they touched at the last step
    };

    std::vector<Entry> entries;
    std::vector<int> freeEntries;
    std::vector<int> bodies;  // in add order; -1 where a body was removed
    std::size_t removedBodies = 0;
    std::vector<int> dirty;
    std::vector<std::vector<int>> slices = std::vector<std::vector<int>>(sliceCount);
    std::vector<int> candidates;
    std::vector<Touch> touchingNow;
    std::uint64_t nextOrder = 0;
    std::uint32_t query = 0;
    std::size_t count = 0;
    std::size_t narrowTests = 0;
    std::size_t refreshes = 0;

    int slotOf(const Collider& collider) const {
        const int slot = collider.slot_;
        if (slot < 0 || slot >= static_cast<int>(entries.size())) return -1;
        return entries[slot].collider == &collider ? slot : -1;
    }

    void add(Collider& collider) {
        if (slotOf(collider) >= 0) return;
        int slot;
        if (freeEntries.empty()) {
            slot = static_cast<int>(entries.size());
            entries.emplace_back();
        } else {
            slot = freeEntries.back();
            freeEntries.pop_back();
        }
        Entry& e = entries[slot];
        e.collider = &collider;
        e.object = &collider.gameObject();
        e.order = nextOrder++;
        e.body = e.object->find<RigidBody>() != nullptr;
        ++e.generation;
        e.touching.clear();
        collider.slot_ = slot;
        ++count;
        if (e.body) {
            if (removedBodies > bodies.size() / 2) compactBodies();
            e.placeInBodies = static_cast<int>(bodies.size());
            bodies.push_back(slot);
        }
        markDirty(slot);
    }

    void remove(Collider& collider) {
        const int slot = slotOf(collider);
        if (slot < 0) return;
        Entry& e = entries[slot];
        place(slot, 0, -1);
        if (e.body) {
            bodies[e.placeInBodies] = -1;
            e.placeInBodies = -1;
            ++removedBodies;
        }
        // What the bodies touched names the slot with its generation, which the next
        // collider in this slot does not share: nothing needs clearing there.
        e.touching.clear();
        e.collider = nullptr;
        e.object = nullptr;
        e.dirty = false;
        collider.slot_ = -1;
        freeEntries.push_back(slot);
        --count;
    }

    void markDirty(int slot) {
        Entry& e = entries[slot];
        if (e.dirty) return;
        e.dirty = true;
        dirty.push_back(slot);
    }

    // Drops the removed bodies' places, keeping the add order.
    void compactBodies() {
        std::erase(bodies, -1);
        for (std::size_t i = 0; i < bodies.size(); ++i) entries[bodies[i]].placeInBodies = static_cast<int>(i);
        removedBodies = 0;
    }

    // Moves the entry to the slices [first, last] (none when last < first). Each slice
    // holds its entries unordered; an entry knows its index in each, so leaving a slice
    // moves its last entry into the gap in constant time.
    void place(int slot, int first, int last) {
        Entry& e = entries[slot];
        if (e.firstSlice == first && e.lastSlice == last) return;
        for (int s = e.firstSlice; s <= e.lastSlice; ++s) leaveSlice(s, e.placeInSlice[s - e.firstSlice]);
        e.placeInSlice.clear();
        for (int s = first; s <= last; ++s) {
            e.placeInSlice.push_back(static_cast<int>(slices[s].size()));
            slices[s].push_back(slot);
        }
        e.firstSlice = first;
        e.lastSlice = last;
    }

    void leaveSlice(int s, int index) {
        std::vector<int>& slice = slices[s];
        const int moved = slice.back();
        slice[index] = moved;
        Entry& m = entries[moved];
        m.placeInSlice[s - m.firstSlice] = index;
        slice.pop_back();
    }

    void refresh(int slot) {
        ++refreshes;
        Entry& e = entries[slot];
        e.shape = shapes::worldShape(*e.collider);
        e.box = shapes::bounds(e.shape);
        // Not-a-number bounds (a broken transform) belong to no slice and touch nothing.
        if (e.box.lo.y <= e.box.hi.y)
            place(slot, sliceOf(e.box.lo.y), sliceOf(e.box.hi.y));
        else
            place(slot, 0, -1);
    }

    void refreshDirty() {
        for (int slot : dirty) {
            Entry& e = entries[slot];
            if (!e.dirty) continue;  // removed since it was marked
            e.dirty = false;
            refresh(slot);
        }
        dirty.clear();
    }

    void nextQuery() {
        if (++query != 0) return;
        for (Entry& e : entries) e.seen = 0;
        query = 1;
    }

    // The live colliders near the body collider that it must test, in add order.
    void gather(int slot) {
        const Entry& b = entries[slot];
        candidates.clear();
        nextQuery();
        for (int s = b.firstSlice; s <= b.lastSlice; ++s) {
            for (int other : slices[s]) {
                Entry& o = entries[other];
                if (o.seen == query) continue;
                o.seen = query;
                if (o.object == b.object || !o.collider->live()) continue;
                if (o.body && o.order < b.order) continue;
                candidates.push_back(other);
            }
        }
        std::sort(candidates.begin(), candidates.end(),
                  [&](int x, int y) { return entries[x].order < entries[y].order; });
    }

    void stepBody(int slot, std::vector<PhysicsEvent>& events) {
        Entry& b = entries[slot];
        if (!b.collider->live()) {
            b.touching.clear();  // a collider that is not live has separated from all
            return;
        }
        refresh(slot);
        gather(slot);
        touchingNow.clear();
        for (int other : candidates) {
            ++narrowTests;
            Entry& o = entries[other];
            if (!shapes::overlaps(shapes::grown(b.box, skin), o.box)) continue;
            const shapes::Hit hit = shapes::touch(b.shape, o.shape, skin);
            if (!hit.touching) continue;
            const Touch touch{other, o.generation};
            touchingNow.push_back(touch);
            const bool trigger = b.collider->isTrigger() || o.collider->isTrigger();
            if (std::find(b.touching.begin(), b.touching.end(), touch) == b.touching.end())
                events.push_back({trigger ? PhysicsEvent::Kind::Trigger : PhysicsEvent::Kind::Contact,
                                  b.object->ref(), o.object->ref()});
            if (!trigger && hit.depth > 0) pushOut(b, hit);
        }
        b.touching.swap(touchingNow);
    }

    void pushOut(Entry& b, const shapes::Hit& hit) {
        const Vec3 delta = hit.normal * hit.depth;
        Transform& t = b.object->transform();
        t.setPosition(t.position() + delta);
        shapes::translate(b.shape, delta);
        b.box = {b.box.lo + delta, b.box.hi + delta};
    }

    void step(std::vector<PhysicsEvent>& events) {
        narrowTests = 0;
        refreshes = 0;
        refreshDirty();
        if (removedBodies > 0) compactBodies();
        for (int slot : bodies) stepBody(slot, events);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider& collider) { impl_->add(collider); }

void PhysicsWorld::remove(Collider& collider) { impl_->remove(collider); }

void PhysicsWorld::markDirty(Collider& collider) {
    const int slot = impl_->slotOf(collider);
    if (slot >= 0) impl_->markDirty(slot);
}

void PhysicsWorld::step(std::vector<PhysicsEvent>& events) { impl_->step(events); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->count; }

std::size_t PhysicsWorld::lastNarrowTests() const { return impl_->narrowTests; }

std::size_t PhysicsWorld::lastRefreshes() const { return impl_->refreshes; }

}  // namespace engine
