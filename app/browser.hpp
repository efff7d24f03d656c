#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/application.hpp"

namespace app {

// Where the page keeps saves, preferences and notifications: a folder on IndexedDB, copied in before the
// game starts and out after every file written. The default --data-dir of the page.
inline constexpr const char* kPageDataDir = "/persistent";

// The page-only option "?manual-frames": the page's script steps the frames (tests) instead of the
// browser's main loop.
inline constexpr std::string_view kManualFramesOption = "--manual-frames";

// The browser front end: a WebGL 2 (OpenGL ES 3.0) context on the page's canvas "#canvas", the frame
// driven by the browser's main loop, the page's visibility as pause and resume, the mouse and touch as
// the pointer. args are options as on the desktop's command line (the page makes them from its query).
// Returns at once: the game runs on from the browser's callbacks. A bad option is logged and ends it.
void runBrowser(std::vector<std::string> args, const SceneRegistrar& registerScenes);

}  // namespace app
