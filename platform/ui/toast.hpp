#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {

class GameObject;
class Scene;
class Text;

// A short message over the game: a dark strip near the top of the screen with a bold title and an
// optional second line, shown for a few seconds of real time (so also while the game is paused), then
// hidden. A new message replaces the one showing and starts its time again. Characters the UI font
// cannot draw (emoji) are left out. It takes no presses. Needs a UiSystem in the runtime to be drawn.
class Toast : public Component {
public:
    // Above the game's canvases, below the ad overlay.
    static constexpr int kSortOrder = 9000;
    static constexpr double kDefaultSeconds = 4.0;

    // Makes the toast's object in scene with its Canvas, marked to survive scene loads. Make one per
    // runtime, e.g. in persistentScene() before the first scene starts.
    static Toast& create(Scene& scene);

    // Shows the message for `seconds` of real time. Seconds that are not above 0 log a warning and
    // kDefaultSeconds are used. Callable at any time, also between frames.
    void show(const std::string& title, const std::string& text, double seconds = kDefaultSeconds);
    bool showing() const { return secondsLeft_ > 0; }
    const std::string& title() const { return shownTitle_; }

    void awake() override;
    void update() override;

private:
    void refresh();

    Ref<GameObject> strip_;
    Ref<Text> title_;
    Ref<Text> text_;
    std::string shownTitle_;
    std::string shownText_;
    double secondsLeft_ = 0;
};

}  // namespace engine
