/*
 * Builds an OpenGL program from lists of source parts. joined puts the defines ahead of the parts
 * and has shaderSource add the platform's first lines, compileShader compiles each stage, and
 * buildProgram links the two. Zero stands for failure at each step, with the driver's message
 * logged where it occurred.
 */
#include "platform/render/gl_program.hpp"

#include "platform/core/log.hpp"
#include "platform/render/gl_check.hpp"
#include "platform/render/gl_platform.hpp"

namespace engine {
namespace {

GLuint compileShader(GLenum type, const std::string& source, const char* name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    // The null length array tells OpenGL that the text ends at its terminating zero.
    GL_CHECK(glShaderSource(shader, 1, &text, nullptr));
    GL_CHECK(glCompileShader(shader));
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::error(std::string("GlRenderer: the ") + name + " shader does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

std::string joined(const std::string& defines, const std::vector<const char*>& parts) {
    // The defines must precede the parts that test them, yet follow the version line, which GLSL
    // wants first.
    std::string body = defines;
    for (const char* part : parts) {
        body += part;
    }
    return shaderSource(body.c_str());
}

}  // namespace

unsigned int buildProgram(const char* name, const std::string& defines,
                          const std::vector<const char*>& vertex, const std::vector<const char*>& fragment) {
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, joined(defines, vertex), name);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, joined(defines, fragment), name);
    // Tested after both stages have compiled, so one run logs the errors of both. glDeleteShader
    // ignores the zero of the failed one.
    if (vertexShader == 0 || fragmentShader == 0) {
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return 0;
    }
    GLuint program = glCreateProgram();
    GL_CHECK(glAttachShader(program, vertexShader));
    GL_CHECK(glAttachShader(program, fragmentShader));
    GL_CHECK(glLinkProgram(program));
    // The shaders are still attached, so OpenGL merely marks them and frees them along with the
    // program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::error(std::string("GlRenderer: the ") + name + " program does not link: " + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine
