// Fuzz target: the bytes are a scene file, built by the scene loader with every game class
// registered. A bad file must give an error naming what is wrong; nothing may crash, hang
// or grow without bound. A file that loads is played for a few frames, its buttons pressed,
// and quit, so what the game's components do with the fuzzed fields runs too. Each input
// gets a fresh runtime, so materials one input creates do not pile up across runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "device/headless/Headless.h"
#include "engine/scene/SceneLoader.h"
#include "game/assembly/Game.h"

namespace {

constexpr int playedFrames = 6;

struct Fixed {
    device::Headless device;
    game::Game game{{"/nonexistent/dropshaft-fuzz", "", false}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixed fixed;
    if (size > engine::SceneCatalog::maxSceneBytes) return -1;
    fixed.game.log.clear();
    engine::Runtime& runtime = fixed.game.start(fixed.device.services());
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::SceneLoader loader(fixed.game.classes, runtime);
    const auto built = loader.build(text, "fuzz.json");
    if (!built && loader.error().empty()) __builtin_trap();  // a failure must say why
    if (!built) return 0;
    fixed.game.catalog.addText("fuzz", text, "fuzz.json");
    if (!runtime.loadSceneNow("fuzz")) __builtin_trap();  // it built once, so it loads
    for (int frame = 0; frame < playedFrames; ++frame) {
        if (frame == 2)  // every button and toggle once, as if tapped all together
            for (const auto& object : runtime.objects()) runtime.press(*object);
        runtime.frame(1.0f / 60.0f);
    }
    runtime.quit();
    fixed.game.stop();
    return 0;
}
