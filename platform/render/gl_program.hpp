#pragma once

#include <string>
#include <vector>

namespace engine {

// The version line and precision defaults every shader source starts with: the one place where OpenGL
// 3.3 core and OpenGL ES 3.0 differ.
std::string shaderPrefix();

// Compiles and links a program from source parts, each stage as shaderPrefix(), then defines (lines such
// as "#define SHADOWS 1\n"), then its parts in order. Returns 0 after logging the compiler's or linker's
// message, naming the program, when it does not build. Needs a current context.
unsigned int buildProgram(const char* name, const std::string& defines,
                          const std::vector<const char*>& vertex, const std::vector<const char*>& fragment);

}  // namespace engine
