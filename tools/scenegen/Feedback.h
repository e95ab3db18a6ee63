#pragma once
// The objects of a level's feedback: score pop-ups, the crash and landing effects, the
// summary's count-up, the fragments' glow and the hints. Added once the level's own objects
// exist, since they refer to them.
#include "LevelDesign.h"
#include "SceneFile.h"

namespace scenegen {

void addFeedback(SceneFile& s, const LevelDesign& design);

}  // namespace scenegen
