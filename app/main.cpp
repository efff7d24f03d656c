/*
 * Runs the desktop app with the game's scenes and returns its exit status.
 */
#include "app/desktop.hpp"
#include "scenes/game_scenes.hpp"

int main(int argc, char** argv) {
    return app::runDesktop(argc, argv, game::registerGameScenes);
}
