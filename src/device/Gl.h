#pragma once
// The OpenGL ES 3.0 functions both screens use, loaded at run time through the screen's own
// lookup (SDL's in the window, emscripten's WebGL 2 table in the browser), so the same code
// runs on an ES context (phones, Mesa), a desktop 3.3 core context and WebGL 2.
// Call them as gl::Clear(...); the constants and types come from the ES 3 header.
#include <string>

// Must come before the include: the ES header otherwise turns its prototypes on and declares
// glClear and the rest as functions to link against. With 0 it still supplies the constants, the
// GL types and the PFN...PROC pointer types that the table uses.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace device::gl {

#define DROPSHAFT_GL_FUNCTIONS(X)                                      \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                           \
    X(PFNGLATTACHSHADERPROC, AttachShader)                             \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                 \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                               \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                               \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                       \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                   \
    X(PFNGLBUFFERDATAPROC, BufferData)                                 \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                           \
    X(PFNGLCLEARPROC, Clear)                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                 \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                           \
    X(PFNGLCREATESHADERPROC, CreateShader)                             \
    X(PFNGLCULLFACEPROC, CullFace)                                     \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                           \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                           \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                         \
    X(PFNGLDELETESHADERPROC, DeleteShader)                             \
    X(PFNGLDELETESYNCPROC, DeleteSync)                                 \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                         \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                 \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                   \
    X(PFNGLDISABLEPROC, Disable)                                       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                 \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)           \
    X(PFNGLENABLEPROC, Enable)                                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)       \
    X(PFNGLFENCESYNCPROC, FenceSync)                                   \
    X(PFNGLFINISHPROC, Finish)                                         \
    X(PFNGLFRONTFACEPROC, FrontFace)                                   \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                 \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                               \
    X(PFNGLGENTEXTURESPROC, GenTextures)                               \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                   \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                             \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                               \
    X(PFNGLGETSTRINGPROC, GetString)                                   \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                 \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                   \
    X(PFNGLSCISSORPROC, Scissor)                                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                             \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                 \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                           \
    X(PFNGLTEXSTORAGE2DPROC, TexStorage2D)                             \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                           \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                   \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                   \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                   \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                   \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                   \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                     \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                 \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)               \
    X(PFNGLVIEWPORTPROC, Viewport)

#define DROPSHAFT_GL_DECLARE(type, name) extern type name;
// Expanded inside the namespace, so that short names such as Enable, Finish or Clear stay out of
// the global scope.
DROPSHAFT_GL_FUNCTIONS(DROPSHAFT_GL_DECLARE)
#undef DROPSHAFT_GL_DECLARE

// A screen's lookup of a GL function by name (nullptr when the context lacks it).
using ProcAddress = void* (*)(const char* name);
// Loads every function of the current context; false with the first missing name.
bool load(ProcAddress lookup, std::string* missing);

// True when the context is OpenGL ES (shaders then start with "#version 300 es").
bool isEs();
// Nothing here detects the kind of context. The flag starts as true and changes only through this
// call, so with a desktop core context it has to be set to false before isEs() is used to choose a
// shader header.
void setEs(bool es);

}  // namespace device::gl
