/*
 * Defines the function pointers declared in Gl.h and fills them by name from the platform's
 * lookup. They start null, and load() needs a current context; it stops at the first name it
 * cannot find, so the rows after that one are left as they were.
 */
#include "device/Gl.h"

// The window loads through SDL; the browser build through emscripten's WebGL 2 table.
#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#define DROPSHAFT_GL_PROC_ADDRESS emscripten_webgl_get_proc_address
#else
#include <SDL.h>
#define DROPSHAFT_GL_PROC_ADDRESS SDL_GL_GetProcAddress
#endif

namespace device::gl {

#define DROPSHAFT_GL_DEFINE(type, name) type name = nullptr;
DROPSHAFT_GL_FUNCTIONS(DROPSHAFT_GL_DEFINE)
#undef DROPSHAFT_GL_DEFINE

namespace {
bool es = true;
}

bool load(std::string* missing) {
// Joining the literals "gl" and "Clear" gives "glClear", used both for the lookup and for
// *missing.
#define DROPSHAFT_GL_LOAD(type, name)                                              \
    name = reinterpret_cast<type>(DROPSHAFT_GL_PROC_ADDRESS("gl" #name));         \
    if (!name) {                                                                   \
        *missing = "gl" #name;                                                     \
        return false;                                                              \
    }
    DROPSHAFT_GL_FUNCTIONS(DROPSHAFT_GL_LOAD)
#undef DROPSHAFT_GL_LOAD
    return true;
}

bool isEs() { return es; }
void setEs(bool value) { es = value; }

}  // namespace device::gl
