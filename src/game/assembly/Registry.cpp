/*
 * Passes one registry to each subsystem's function in turn, so scene loading needs a single call.
 * The functions are declared here by hand and not through headers, so a name or signature that
 * differs from its definition compiles and fails only when linking. A new subsystem needs both a
 * declaration and a call here.
 */
#include "game/assembly/Registry.h"

namespace game {

// Each subsystem lists its classes in its own Classes.cpp.
void registerBallClasses(engine::ClassRegistry& registry);
void registerObstacleClasses(engine::ClassRegistry& registry);
void registerProgressClasses(engine::ClassRegistry& registry);
void registerScoringClasses(engine::ClassRegistry& registry);
void registerSpriteClasses(engine::ClassRegistry& registry);
void registerMenuClasses(engine::ClassRegistry& registry);
void registerAdClasses(engine::ClassRegistry& registry);
void registerHudClasses(engine::ClassRegistry& registry);
void registerFeelClasses(engine::ClassRegistry& registry);

void registerClasses(engine::ClassRegistry& registry) {
    registerBallClasses(registry);
    registerObstacleClasses(registry);
    registerProgressClasses(registry);
    registerScoringClasses(registry);
    registerSpriteClasses(registry);
    registerMenuClasses(registry);
    registerAdClasses(registry);
    registerHudClasses(registry);
    registerFeelClasses(registry);
}

}  // namespace game
