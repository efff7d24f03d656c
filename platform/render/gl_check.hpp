#pragma once

// Include this only from the renderer's .cpp files: nothing above the renderer sees OpenGL.
#include "platform/render/gl_platform.hpp"

namespace engine {

// Logs every pending OpenGL error with the call that raised it and where it was made.
void logGlErrors(const char* call, const char* file, int line);

}  // namespace engine

// GL_CHECK(glBindTexture(GL_TEXTURE_2D, id)); checks for errors after the call in debug builds and costs
// nothing in release builds. In the browser it never checks: each check waits for the GPU process,
// which makes a frame take most of a second.
#if !defined(NDEBUG) && !defined(__EMSCRIPTEN__)
#define GL_CHECK(call)                                    \
    do {                                                  \
        call;                                             \
        ::engine::logGlErrors(#call, __FILE__, __LINE__); \
    } while (false)
#else
#define GL_CHECK(call) \
    do {               \
        call;          \
    } while (false)
#endif
