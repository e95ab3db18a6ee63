/*
 * Builds a linked GL program from two shader bodies, vertex stage first. The first failure ends
 * the work: the objects made so far are deleted, *error gets the driver's log behind the name of
 * the step that failed, and 0 travels up to the caller. A GL context must be current.
 */
#include "device/Shader.h"

#include <vector>

namespace device {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) gl::GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else gl::GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log; the one-byte minimum
    // keeps text.data() a valid empty string then.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program) gl::GetProgramInfoLog(object, length, nullptr, text.data());
    else gl::GetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum kind, const char* body, std::string* error) {
    // Vertex positions need full floats: the camera sits hundreds of units up the shaft, and
    // at 16-bit precision the view-projection of a point there loses every vertex to the
    // clipper. Colours and normals are fine at medium precision.
    const char* precision = kind == GL_VERTEX_SHADER ? "precision highp float;\n" : "precision mediump float;\n";
    // GLSL wants the version line before anything else, so a body must not bring its own.
    const std::string source =
        std::string(gl::isEs() ? "#version 300 es\n" : "#version 330 core\n") + precision + body;
    const GLuint shader = gl::CreateShader(kind);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        *error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return 0;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        gl::DeleteShader(vertex);
        return 0;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertex);
    gl::AttachShader(program, fragment);
    gl::LinkProgram(program);
    // A shader still attached is only marked for deletion; GL frees it together with the program,
    // so nothing is left to clean up later.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        *error = "shader link: " + infoLog(program, true);
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace device
