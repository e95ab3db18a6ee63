// dropshaft in the browser: the packed assets under /assets (the sounds and textures are made
// here), the save files and settings under /persist (IndexedDB, see device/web/boot.js), the
// menu first, frames on animation frames.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/ScreenRoles.h"
#include "app/web/TestHooks.h"
#include "app/web/WebFolders.h"
#include "device/web/MadeAssets.h"
#include "device/web/WebDevice.h"
#include "device/web/WebSession.h"
#include "game/assembly/Game.h"
#include "game/assembly/Vocabulary.h"

namespace {

using app::web::assetsDir;
using app::web::configDir;
using app::web::dataDir;

EM_JS(void, showProblem, (const char* text), {
    if (Module.setStatus) Module.setStatus(UTF8ToString(text));
});

// Everything the page holds lives as long as the page: the game, then the browser device
// that logs to the game's log (it goes first), the loop and the test hooks.
struct Page {
    game::Game game{{.data = dataDir, .config = configDir, .makeData = true}};
    device::WebDevice device{game.log};
    std::unique_ptr<device::WebSession> session;
    std::unique_ptr<app::TestHooks> hooks;
    ~Page() {
        hooks.reset();
        session.reset();
        game.stop();
    }
};

std::unique_ptr<Page> thePage;

bool start(std::string* error) {
    thePage = std::make_unique<Page>();
    Page& page = *thePage;
    if (const std::string problem = page.game.readCatalog(std::string(assetsDir) + "/scenes/catalog.json");
        !problem.empty()) {
        *error = problem;
        return false;
    }
    const std::string assets = assetsDir;
    if (!page.device.open(assets, assets + "/font.ttf", assets + "/display.otf", error)) return false;
    engine::Runtime& runtime = page.game.start(page.device.services());
    if (!runtime.loadSceneNow(game::scenes::Menu)) {
        *error = "the menu scene does not load";
        return false;
    }
    page.session = std::make_unique<device::WebSession>(page.device, runtime, app::screenRoles());
    page.hooks = std::make_unique<app::TestHooks>(page.device, *page.session, runtime);
    // The sounds cannot play before the first touch: they are made once the menu is drawn.
    page.session->afterFirstFrame([&page] {
        device::writeSounds(std::string(assetsDir) + "/audio", page.game.log);
        page.device.audio.clipsMade();
    });
    page.session->start();
    return true;
}

}  // namespace

// What the page and the browser test call.
extern "C" {

EMSCRIPTEN_KEEPALIVE void dropshaft_hidden(int hidden) {
    if (thePage && thePage->hooks) thePage->session->pageHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void dropshaft_touch(int finger, int phase, float fx, float fy) {
    if (thePage && thePage->hooks) thePage->session->touch(finger, phase, fx, fy);
}

EMSCRIPTEN_KEEPALIVE void dropshaft_focus(int focused) {
    if (thePage && thePage->hooks) thePage->session->windowFocus(focused != 0);
}

EMSCRIPTEN_KEEPALIVE int dropshaft_replay(const char* routeJson, int speed) {
    return thePage && thePage->hooks && thePage->hooks->replay(routeJson, speed) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void dropshaft_sample() {
    if (thePage && thePage->hooks) thePage->hooks->samplePicture();
}

EMSCRIPTEN_KEEPALIVE double dropshaft_measure_frames(int frames, int waitEach) {
    return thePage && thePage->hooks ? thePage->hooks->measureFrames(frames, waitEach != 0) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* dropshaft_text(const char* name) {
    static std::string text;
    text = thePage && thePage->hooks ? thePage->hooks->textJson(name) : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* dropshaft_state() {
    static std::string state;
    state = thePage && thePage->hooks ? thePage->hooks->stateJson() : "null";
    return state.c_str();
}

}  // extern "C"

int main() {
    std::string error;
    if (!start(&error)) {
        std::fprintf(stderr, "dropshaft: %s\n", error.c_str());
        showProblem(("Dropshaft cannot start: " + error).c_str());
        return 1;
    }
    return 0;
}
