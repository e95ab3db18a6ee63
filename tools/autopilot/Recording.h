#pragma once
// The level as the ball will meet it: what the scene holds at wake, how the ball's height
// runs frame by frame, and the world shapes of every collider near that height in every
// frame. The obstacles move on their own (nothing of theirs looks at the ball, except the
// clean-up that removes what is above it), so one headless run with the ball held out of
// play at its start shows every frame the ball can meet. That run removes nothing below
// the start, so the shapes it records are the real run's and possibly a few more.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Shapes.h"
#include "engine/scene/SceneCatalog.h"

namespace autopilot {

// What a collider means to the ball.
enum class Role : std::uint8_t {
    Solid,     // an obstacle, the death wall, a side wall or anything else solid: keep off
    Fragment,  // a trigger tagged "Fragment": entering it picks it up
    White,
    Grey,
    Black,
};

bool isFloor(Role role);
int floorPoints(Role role);       // 15, 10, 5; 0 for the rest
const char* floorLabel(Role role);  // "(White)", "(Grey)", "(Black)"; "" for the rest

struct Shape {
    engine::shapes::WorldShape shape;
    engine::shapes::Aabb box;
    Role role = Role::Solid;
    int collider = 0;   // which collider: the same in every frame
    int fragment = -1;  // fragments: an index, the same in every frame
};

// The ball's fall. State k is the world after k frames of the scene (0: as loaded). The
// ball rests during the countdown, falls 20 units per second from frame `firstActive`
// on, and a jump made at frame J rises 6 units per second in frames J .. J + riseFrames - 1.
struct Fall {
    float dt = 1.0f / 60.0f;
    int firstActive = 0;
    int riseFrames = 0;
    float step = 0;            // the joystick's travel per frame at full deflection
    std::vector<float> height; // the ball's height after frame k without a jump

    float descent() const;     // the height change of one falling frame (negative)
    float rise() const;        // the height change of one rising frame
    // How much higher a ball is after its jump than one that never jumped.
    float jumpLift() const { return static_cast<float>(riseFrames) * (rise() - descent()); }
};

struct LevelInfo {
    std::string scene;
    engine::Vec3 start;          // the ball's position as loaded
    float ballRadius = 0.5f;
    bool hasJump = false;        // an active object named "Jump"
    bool hasPoints = false;      // the ball carries `points`
    int obstacles = 0;           // objects tagged "Obstacle" active at wake
    int fragments = 0;           // objects tagged "Fragment" active at wake
    int collectable = 0;         // fragments the recording saw (indexes 0 .. collectable-1)
    std::vector<std::string> fragmentNames;  // by index
    float floorTop = 0;          // the highest floor top
    bool hasFloors = false;
    float xLo = -5, xHi = 5, zLo = -5, zHi = 5;  // where the floors lie
    // The best plain total that the distance marks, the white floor and every fragment give.
    int computedMaximum() const { return obstacles + 1 + 15 + 3 * fragments; }
};

struct RecordedFrame {
    std::vector<Shape> shapes;  // the colliders whose bounds reach the height band of this frame
    bool physics = false;       // a physics step tests this state (in the next frame)
};

struct Recording {
    LevelInfo level;
    Fall fall;
    std::vector<RecordedFrame> frames;  // index k: state k
};

struct RecordOptions {
    float dt = 1.0f / 60.0f;
    bool withJump = true;  // record shapes up to the height of a ball that has jumped
    int holdFrames = 120;  // frames recorded after the ball's landing
    int maxFrames = 12000;  // 200 s of play at 60 frames a second: a shaft of about 4000 units
    std::size_t maxShapes = 2000000;  // shapes kept over all frames (about 200 MB)
};

// Runs the level headless and records it; nullopt and *error when it cannot load, has no
// ball, or holds more shapes near the ball than the recording may keep.
std::optional<Recording> record(const engine::SceneCatalog& catalog, const std::string& scene,
                                const RecordOptions& options, std::string* error);

}  // namespace autopilot
