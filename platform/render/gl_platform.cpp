#include "platform/render/gl_platform.hpp"

#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

bool glContextIsUsable() {
    // Without a current context emscripten's GL calls fail in JavaScript rather than return an error.
    if (emscripten_webgl_get_current_context() == 0) {
        return false;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr && std::strncmp(version, "OpenGL ES 3", 11) == 0;
}

std::string shaderSource(const char* body) {
    // High precision everywhere, as the desktop computes: world positions and light fall-off need it.
    return std::string(
               "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2D;\n") +
           body;
}

#else

bool glContextIsUsable() {
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
}

std::string shaderSource(const char* body) {
    return std::string("#version 330 core\n") + body;
}

#endif

}  // namespace engine
