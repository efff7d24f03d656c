#include "app/desktop.hpp"
#include "app/placeholder_scene.hpp"

// The game's scenes replace the placeholder here once they exist.
int main(int argc, char** argv) {
    return app::runDesktop(argc, argv, app::registerPlaceholderScenes);
}
