#pragma once

#include "app/application.hpp"

namespace app {

// The desktop front end: parses the command line, then runs the application in an SDL window with an
// OpenGL 3.3 core context, or headless. Returns the process exit code (see kExitOk and the others).
int runDesktop(int argc, char** argv, const SceneRegistrar& registerScenes);

}  // namespace app
