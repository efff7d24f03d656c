#include "platform/render/gl_platform.hpp"

namespace engine {

bool glContextIsUsable() {
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
}

std::string shaderSource(const char* body) {
    return std::string("#version 330 core\n") + body;
}

}  // namespace engine
