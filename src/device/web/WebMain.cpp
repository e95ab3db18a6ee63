// dropshaft in the browser: the packed assets under /assets, the save files and settings
// under /persist (IndexedDB, see boot.js), the menu first, frames on animation frames.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "device/web/WebDevice.h"
#include "device/web/WebSession.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ClassInfo.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "game/frame/Registry.h"

namespace {

constexpr const char* assetsDir = "/assets";
constexpr const char* dataDir = "/persist/data";
constexpr const char* configDir = "/persist/config";

EM_JS(void, showProblem, (const char* text), {
    if (Module.setStatus) Module.setStatus(UTF8ToString(text));
});

// Everything the game holds lives as long as the page.
struct Game {
    // The order of the members matters. They are built from top to bottom, so log is ready for the
    // settings and the device, and destroyed from bottom to top, so the session goes before the
    // runtime it refers to, and the runtime before the device's services.
    engine::Log log;
    engine::DataFolder data{dataDir};
    engine::Settings settings{configDir, log};
    engine::ClassRegistry classes;
    engine::SceneCatalog catalog;
    device::WebDevice device{log};
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<device::WebSession> session;
};

// A failed start leaves this set but without a session, so the functions the page calls test both.
std::unique_ptr<Game> theGame;

// Stops at the first step that fails, with the reason in *error. The session is made last, so
// calls from the page do nothing until the menu scene is loaded.
bool start(std::string* error) {
    theGame = std::make_unique<Game>();
    try {
        theGame->data.ensure();
    } catch (const engine::FileError& e) {
        // Unlike the failures below, this one does not stop the start: the game can be played
        // without its saves.
        theGame->log.warning(std::string(e.what()) + "; progress will not be saved");
    }
    game::registerClasses(theGame->classes);
    if (const std::string problem = theGame->catalog.readCatalog(std::string(assetsDir) + "/scenes/catalog.json");
        !problem.empty()) {
        *error = problem;
        return false;
    }
    if (!theGame->device.open(assetsDir, std::string(assetsDir) + "/font.ttf", std::string(assetsDir) + "/display.otf", error))
        return false;
    device::WebDevice& d = theGame->device;
    theGame->runtime = std::make_unique<engine::Runtime>(
        engine::Services{theGame->log, theGame->settings, theGame->data, d.ads, d.browser, d.audio}, theGame->classes,
        theGame->catalog);
    if (!theGame->runtime->loadSceneNow("Menu")) {
        *error = "the menu scene does not load";
        return false;
    }
    theGame->session = std::make_unique<device::WebSession>(d, *theGame->runtime);
    theGame->session->start();
    return true;
}

}  // namespace

// What the page and the browser test call.
extern "C" {

EMSCRIPTEN_KEEPALIVE void dropshaft_hidden(int hidden) {
    if (theGame && theGame->session) theGame->session->pageHidden(hidden != 0);
}

// The phase is 0 for down, 1 for move, 2 for up, and any other value cancels the touch. The
// position is given in fractions of the canvas, as for the mouse.
EMSCRIPTEN_KEEPALIVE void dropshaft_touch(int finger, int phase, float fx, float fy) {
    if (theGame && theGame->session) theGame->session->touch(finger, phase, fx, fy);
}

EMSCRIPTEN_KEEPALIVE void dropshaft_focus(int focused) {
    if (theGame && theGame->session) theGame->session->windowFocus(focused != 0);
}

EMSCRIPTEN_KEEPALIVE int dropshaft_replay(const char* routeJson, int speed) {
    return theGame && theGame->session && theGame->session->replay(routeJson, speed) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void dropshaft_sample() {
    if (theGame && theGame->session) theGame->session->samplePicture();
}

// Gives -1 while there is no session, which no real measurement could be mistaken for.
EMSCRIPTEN_KEEPALIVE double dropshaft_measure_frames(int frames, int waitEach) {
    return theGame && theGame->session ? theGame->session->measureFrames(frames, waitEach != 0) : -1;
}

// The pointer leads into a static string that the next call overwrites, so the caller must copy
// the text before asking again. Without a session the answer is the JSON word null.
EMSCRIPTEN_KEEPALIVE const char* dropshaft_text(const char* name) {
    static std::string text;
    text = theGame && theGame->session ? theGame->session->textJson(name) : "null";
    return text.c_str();
}

// Has a string of its own, so a call of dropshaft_text leaves this result intact; the next call of
// this function replaces it.
EMSCRIPTEN_KEEPALIVE const char* dropshaft_state() {
    static std::string state;
    state = theGame && theGame->session ? theGame->session->stateJson() : "null";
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
    // The game goes on after main returns: the callbacks that the session's start registered drive
    // it from here.
    return 0;
}
