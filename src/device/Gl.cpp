/*
 * Defines the table of GL function pointers, all null until load fills them through the screen's
 * own lookup, and keeps the flag that says whether the context is ES.
 */
#include "device/Gl.h"

namespace device::gl {

#define DROPSHAFT_GL_DEFINE(type, name) type name = nullptr;
DROPSHAFT_GL_FUNCTIONS(DROPSHAFT_GL_DEFINE)
#undef DROPSHAFT_GL_DEFINE

namespace {
bool es = true;
}

bool load(ProcAddress lookup, std::string* missing) {
// Stops at the first name the lookup lacks, so the pointers after it stay unset; missing is
// written only then.
#define DROPSHAFT_GL_LOAD(type, name)                                              \
    name = reinterpret_cast<type>(lookup("gl" #name));                             \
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
