/*
 * Sets up one hidden SDL window and its GL context on the first call and hands that same pair to
 * later ones. A failed attempt is kept as well, as text saying why, so later calls report it
 * without trying again.
 */
#include "tests/support/offscreen_gl.hpp"

#include <SDL.h>

#include <cstdlib>

namespace engine::testing {
namespace {

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::string unavailable;
};

Context make() {
    Context c;
    // Must come before SDL's video start-up, which reads the variable; the 1 replaces a value
    // already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        c.unavailable = std::string("SDL offscreen video is not available: ") + SDL_GetError();
        return c;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    c.window = SDL_CreateWindow("pancake tests", 0, 0, OffscreenGl::kMaxWidth, OffscreenGl::kMaxHeight,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (c.window) {
        c.gl = SDL_GL_CreateContext(c.window);
    }
    // A failed window leaves gl null too, so this one check covers both failures.
    if (!c.gl) {
        c.unavailable = std::string("no OpenGL 3.3 core context on the offscreen driver: ") + SDL_GetError();
    }
    return c;
}

Context& context() {
    static Context c = make();
    return c;
}

}  // namespace

bool OffscreenGl::makeCurrent() {
    Context& c = context();
    return c.gl && SDL_GL_MakeCurrent(c.window, c.gl) == 0;
}

const std::string& OffscreenGl::unavailableReason() {
    return context().unavailable;
}

}  // namespace engine::testing
