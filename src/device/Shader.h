#pragma once
// Compiling the device's shader programs. The sources are written without a version line;
// the one for the context in use (ES 3.00 or desktop 3.30) is put in front, with
// high float precision in vertex shaders and medium precision in fragment shaders.
#include <string>

#include "device/Gl.h"

namespace device {

// The linked program, or 0 with the compiler's message in *error.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace device
