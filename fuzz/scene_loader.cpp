// Fuzz target: the bytes are a scene file, built by the scene loader with every game class
// registered. A bad file must give an error naming what is wrong; nothing may crash, hang
// or grow without bound. Each input gets a fresh runtime, so materials one input creates
// do not pile up across runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/SceneLoader.h"
#include "game/frame/Registry.h"

namespace {

struct Fixed {
    Fixed() {
        log.setEcho(false);
        game::registerClasses(classes);
    }
    engine::Log log;
    engine::Settings settings{"", log};
    engine::DataFolder data{"/nonexistent/dropshaft-fuzz"};
    engine::ScriptedAds ads;
    engine::RecordingBrowser browser;
    engine::SilentAudio audio;
    engine::ClassRegistry classes;
    engine::SceneCatalog catalog;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixed fixed;
    if (size > engine::SceneCatalog::maxSceneBytes) return -1;
    fixed.log.clear();
    engine::Runtime runtime({fixed.log, fixed.settings, fixed.data, fixed.ads, fixed.browser, fixed.audio},
                            fixed.classes, fixed.catalog);
    engine::SceneLoader loader(fixed.classes, runtime);
    const auto built = loader.build(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!built && loader.error().empty()) __builtin_trap();  // a failure must say why
    return 0;
}
