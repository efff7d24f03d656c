/*
 * Drains OpenGL's pending errors into the log, each with its name, the text of the call and the
 * source position handed in by GL_CHECK.
 */
#include "platform/render/gl_check.hpp"

#include <string>

#include "platform/core/log.hpp"

namespace engine {
namespace {

const char* errorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        // Codes without a case here still get a log line.
        default:
            return "unknown OpenGL error";
    }
}

}  // namespace

void logGlErrors(const char* call, const char* file, int line) {
    // A lost context keeps reporting; a bounded loop cannot hang the frame.
    for (int i = 0; i < 16; ++i) {
        // Each glGetError call returns and clears one recorded error, so emptying them can take
        // several calls.
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            return;
        }
        Log::error(std::string(errorName(error)) + " after " + call + " at " + file + ":" +
                   std::to_string(line));
    }
}

}  // namespace engine
