/*
 * Passes the page's arguments, without the program name, to the browser front end.
 */
#include "app/browser.hpp"
#include "scenes/game_scenes.hpp"

int main(int argc, char** argv) {
    app::runBrowser(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                    game::registerGameScenes);
    return 0;
}
