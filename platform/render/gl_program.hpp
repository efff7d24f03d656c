#pragma once

#include <string>
#include <vector>

namespace engine {

// Compiles and links a program from source parts: each stage is its defines (lines such as
// "#define SHADOWS 1\n") and then its parts in order, put after the platform's version line and
// precision qualifiers (shaderSource). Returns 0 after logging the compiler's or linker's
// message, naming the program, when it does not build. Needs a current context.
unsigned int buildProgram(const char* name, const std::string& defines,
                          const std::vector<const char*>& vertex, const std::vector<const char*>& fragment);

}  // namespace engine
