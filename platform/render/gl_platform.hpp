#pragma once

// What differs between the desktop's OpenGL 3.3 core (through libepoxy) and the browser's WebGL 2
// (OpenGL ES 3.0): the headers, how a usable context is recognised, and the first lines of every
// shader. Include this only from the renderer's .cpp files: nothing above the renderer sees OpenGL.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine {

// True when the current context is one the renderer can draw with: OpenGL 3.3 core or later on the
// desktop, OpenGL ES 3.0 (WebGL 2) in the browser.
bool glContextIsUsable();

// The shader's text after the version line and the precision qualifiers of this platform. Shader
// texts in the renderer start without a #version line; every one goes through here before compiling.
std::string shaderSource(const char* body);

}  // namespace engine
