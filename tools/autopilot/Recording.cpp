/*
 * Plays a scene once in a headless game with the ball parked at its start, and keeps for each
 * frame the world shapes near the heights a falling or jumping ball would have. record() first
 * lists the colliders that matter and measures the floors, then computes the fall by arithmetic
 * alone, and only then runs the frames, because the height table decides both how long to run and
 * which shapes to keep. The list of tracked colliders stays fixed for the whole run, so a position
 * in it identifies a collider in every frame.
 */
#include "autopilot/Recording.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "autopilot/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/assembly/Vocabulary.h"
#include "game/scoring/points.h"

namespace autopilot {

namespace {

namespace shapes = engine::shapes;

// The values the ball's controller moves by (the controller's own constants).
constexpr float countdownStart = 3.99f;
constexpr float countdownEnd = 1.0f;
constexpr float joystickSpeed = 7.0f;
constexpr float descentSpeed = -20.0f;
constexpr float riseSpeed = 6.0f;

// Compared exactly, without a tolerance, so even a tiny movement makes refresh() rebuild the
// shape.
struct Placement {
    engine::Vec3 position, scale, center;
    engine::Quat rotation;
    bool operator==(const Placement& o) const {
        return position == o.position && scale == o.scale && center == o.center && rotation.w == o.rotation.w &&
               rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z;
    }
};

// The raw collider pointer is good only while its object lives, so during the run snapshot() locks
// `object` before it touches the collider. `fragment` is -1 for the other roles.
struct Tracked {
    std::weak_ptr<engine::GameObject> object;
    const engine::Collider* collider;
    Role role;
    int fragment;
    // The last world shape, kept while a root object's transform stays as it was.
    std::optional<Placement> placed;
    shapes::WorldShape shape;
    shapes::Aabb box;
};

// Most colliders never move: their world shape is worked out again only after a change.
void refresh(Tracked& t, const engine::GameObject& object) {
    const engine::Transform& transform = object.transform();
    // A parent can move a child without changing the child's local values, so `now` stays empty
    // for a child and its shape is rebuilt at each call.
    std::optional<Placement> now;
    if (!object.parent())
        now = Placement{transform.localPosition(), transform.localScale(), t.collider->center(), transform.localRotation()};
    if (now && t.placed && *now == *t.placed) return;
    t.placed = now;
    t.shape = shapes::worldShape(*t.collider);
    t.box = shapes::bounds(t.shape);
}

// The tag counts only together with the trigger flag: a solid collider tagged as a fragment is
// Solid, and a trigger tagged as a floor is left out.
std::optional<Role> roleOf(const engine::GameObject& object, const engine::Collider& collider) {
    const std::string& tag = object.tag();
    if (collider.isTrigger()) {
        if (tag == game::tags::Fragment) return Role::Fragment;
        return std::nullopt;  // the ball ignores every other trigger
    }
    if (tag == game::tags::White) return Role::White;
    if (tag == game::tags::Grey) return Role::Grey;
    if (tag == game::tags::Black) return Role::Black;
    return Role::Solid;
}

std::vector<Tracked> trackColliders(const engine::Runtime& runtime, const engine::GameObject& ball,
                                    std::vector<std::string>& fragmentNames) {
    std::vector<Tracked> tracked;
    std::map<const engine::GameObject*, int> fragmentIndex;
    for (const auto& object : runtime.objects()) {
        if (object.get() == &ball) continue;
        for (const auto& component : object->components()) {
            const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
            if (!collider) continue;
            const auto role = roleOf(*object, *collider);
            if (!role) continue;
            int fragment = -1;
            if (*role == Role::Fragment) {
                // The index is the map's size before the insertion, so the first fragment gets 0.
                // Several trigger colliders on one object find the existing entry and share its
                // index, so they count as one pickup.
                const auto [it, added] = fragmentIndex.try_emplace(object.get(), static_cast<int>(fragmentIndex.size()));
                if (added) fragmentNames.push_back(object->name());
                fragment = it->second;
            }
            tracked.push_back({object, collider, *role, fragment, std::nullopt, {}, {}});
        }
    }
    return tracked;
}

// Counts frames by repeated subtraction, which carries the float rounding that a division would
// miss. At dt = 1/60 the timer goes from 3.99 to 0.99 in 180 frames, so firstActive is 180; the
// remaining 0.99 lasts 60 more, so riseFrames is 60.
Fall modelFall(float dt, float startHeight) {
    Fall fall;
    fall.dt = dt;
    fall.step = joystickSpeed * dt;
    // The countdown's first step is in frame 1; the frame that takes it to 1 or less moves.
    float timer = countdownStart;
    int frame = 0;
    do {
        ++frame;
        timer -= dt;
    } while (timer > countdownEnd);
    fall.firstActive = frame;
    // The jump rises on what the countdown left of the timer.
    do {
        ++fall.riseFrames;
        timer -= dt;
    } while (timer > 0);
    // Fills states 0 to firstActive - 1. The countdown loop runs at least once, so the vector is
    // not empty and record() can extend it from its last height.
    fall.height.assign(static_cast<std::size_t>(fall.firstActive), startHeight);
    return fall;
}

void measureFloors(const std::vector<Tracked>& tracked, LevelInfo& level) {
    for (const Tracked& t : tracked) {
        if (!isFloor(t.role) || !t.collider->live()) continue;
        const shapes::Aabb box = shapes::bounds(shapes::worldShape(*t.collider));
        // The first live floor replaces the default bounds instead of joining them, so floors from
        // -2 to 2 are not widened to -5 to 5. Without a floor the defaults stay.
        if (!level.hasFloors) {
            level.floorTop = box.hi.y;
            level.xLo = box.lo.x, level.xHi = box.hi.x, level.zLo = box.lo.z, level.zHi = box.hi.z;
            level.hasFloors = true;
            continue;
        }
        level.floorTop = std::max(level.floorTop, box.hi.y);
        level.xLo = std::min(level.xLo, box.lo.x), level.xHi = std::max(level.xHi, box.hi.x);
        level.zLo = std::min(level.zLo, box.lo.z), level.zHi = std::max(level.zHi, box.hi.z);
    }
}

float lowestBottom(const std::vector<Tracked>& tracked) {
    // Starting at 0 caps the result: with every collider above zero, the fall is still followed
    // down past height 0.
    float lowest = 0;
    for (const Tracked& t : tracked) lowest = std::min(lowest, shapes::bounds(shapes::worldShape(*t.collider)).lo.y);
    return lowest;
}

RecordedFrame snapshot(std::vector<Tracked>& tracked, float lo, float hi) {
    RecordedFrame frame;
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        Tracked& t = tracked[i];
        const auto object = t.object.lock();
        // Destroyed objects and colliders that are not live leave no shape, but they keep their
        // place in `tracked`, so the indexes of the others do not shift.
        if (!object || !t.collider->live()) continue;
        refresh(t, *object);
        if (t.box.hi.y < lo || t.box.lo.y > hi) continue;
        Shape s;
        s.shape = t.shape;
        s.box = t.box;
        s.role = t.role;
        s.collider = static_cast<int>(i);
        s.fragment = t.fragment;
        frame.shapes.push_back(s);
    }
    return frame;
}

}  // namespace

bool isFloor(Role role) { return role == Role::White || role == Role::Grey || role == Role::Black; }

int floorPoints(Role role) {
    switch (role) {
        case Role::White: return 15;
        case Role::Grey: return 10;
        case Role::Black: return 5;
        default: return 0;
    }
}

const char* floorLabel(Role role) {
    switch (role) {
        case Role::White: return "(White)";
        case Role::Grey: return "(Grey)";
        case Role::Black: return "(Black)";
        default: return "";
    }
}

float Fall::descent() const { return descentSpeed * dt; }
float Fall::rise() const { return riseSpeed * dt; }

// Each failure path writes *error, so the pointer must not be null.
std::optional<Recording> record(const engine::SceneCatalog& catalog, const std::string& scene,
                                const RecordOptions& options, std::string* error) {
    HeadlessGame game(catalog);
    if (!game.load(scene, error)) return std::nullopt;
    engine::Runtime& runtime = game.runtime();
    engine::GameObject* ball = runtime.findAny(game::names::Player);
    auto* sphere = ball ? ball->find<engine::SphereCollider>() : nullptr;
    if (!sphere) {
        *error = "\"" + scene + "\" has no ball (an object named \"Player\" with a sphere collider)";
        return std::nullopt;
    }

    Recording rec;
    LevelInfo& level = rec.level;
    level.scene = scene;
    level.start = ball->transform().position();
    level.ballRadius = shapes::worldShape(*sphere).radius;
    level.hasJump = static_cast<bool>(runtime.findActive(game::names::Jump));
    level.hasPoints = ball->find<game::points>() != nullptr;
    level.obstacles = static_cast<int>(runtime.countActiveWithTag(game::tags::Obstacle));
    level.fragments = static_cast<int>(runtime.countActiveWithTag(game::tags::Fragment));
    std::vector<Tracked> tracked = trackColliders(runtime, *ball, level.fragmentNames);
    measureFloors(tracked, level);
    level.collectable = static_cast<int>(level.fragmentNames.size());

    // The ball stays at its start, touching nothing, while the scene runs.
    for (const auto& component : ball->components())
        if (auto* collider = dynamic_cast<engine::Collider*>(component.get())) collider->setEnabled(false);

    Fall& fall = rec.fall;
    fall = modelFall(options.dt, level.start.y);
    // At dt = 1/60 a rising frame gains 0.1 where a falling one loses 0.3333, so 60 rise frames
    // give a lift of 60 * 0.4333, about 26 units.
    const float lift = options.withJump && level.hasJump ? fall.jumpLift() : 0.0f;
    // Low enough for the whole ball to have passed the highest floor: with a radius of 0.5 and a
    // floor top at 0, the fall is followed until the centre is below -2.
    const float bottom = (level.hasFloors ? level.floorTop : lowestBottom(tracked)) - 2 * level.ballRadius - 1;
    int end = options.maxFrames;
    while (static_cast<int>(fall.height.size()) <= options.maxFrames) {
        const float y = fall.height.back() + fall.descent();
        fall.height.push_back(y);
        // Tests the jumped ball, the higher and therefore later of the two, so both have passed
        // the floor by then. The holdFrames on top show what reaches a ball that has already
        // landed.
        if (y + lift < bottom) {
            end = std::min(options.maxFrames, static_cast<int>(fall.height.size()) - 1 + options.holdFrames);
            break;
        }
    }
    while (static_cast<int>(fall.height.size()) <= end) fall.height.push_back(fall.height.back() + fall.descent());

    const float reach = level.ballRadius + 1;
    // Stretches from the falling ball to the jumped one and is widened to take in floorTop, so
    // that shapes around a ball already resting on the highest floor stay in the later frames. The
    // extra unit in `reach` leaves room for the contact skin and the search's margins.
    auto band = [&](int k) {
        const float y = fall.height[static_cast<std::size_t>(k)];
        return std::pair{std::min(y, level.floorTop) - reach, std::max(y + lift, level.floorTop) + reach};
    };
    rec.frames.reserve(static_cast<std::size_t>(end) + 1);
    rec.frames.push_back(snapshot(tracked, band(0).first, band(0).second));
    std::size_t kept = rec.frames.back().shapes.size();
    for (int k = 1; k <= end; ++k) {
        runtime.frame(options.dt);
        // lastPhysicsSteps() tells of the frame just run, whose steps tested the state recorded
        // before it, so the flag goes to the previous entry. The last state keeps false.
        rec.frames.back().physics = runtime.lastPhysicsSteps() > 0;
        // Undoes whatever the frame did to the ball's position, so the scene runs on with it at
        // the start.
        ball->transform().setPosition(level.start);
        const auto [lo, hi] = band(k);
        rec.frames.push_back(snapshot(tracked, lo, hi));
        kept += rec.frames.back().shapes.size();
        // The count runs over all frames, since they are all held in memory together.
        if (kept > options.maxShapes) {
            *error = "\"" + scene + "\" has more colliders near the ball than the recording keeps (" +
                     std::to_string(options.maxShapes) + " shapes by frame " + std::to_string(k) + ")";
            return std::nullopt;
        }
    }
    return rec;
}

}  // namespace autopilot
