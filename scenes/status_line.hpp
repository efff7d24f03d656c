#pragma once

#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/ui/text.hpp"
#include "presentation/canvas_groub_alpha_anim.hpp"

namespace game {

// A line that says what is going on while the player waits ("Next customer!"). Show fades its panel
// in with the text; it fades out by itself once `until` says so, or after `longest` seconds of game time
// at the latest. A new Show replaces the line up now. Sits on an object that stays active.
class StatusLine : public engine::Component {
public:
    // Hidden until shown; fades in when shown and out when done.
    engine::Ref<CanvasGroubAlphaAnim> Panel;
    engine::Ref<engine::Text> Label;

    void Show(const std::string& text, std::function<bool()> until, double longest);
    bool IsShowing() const { return Panel && Panel->gameObject().activeSelf(); }

private:
    engine::Task showing(double longest);
    std::function<bool()> until_;
    engine::TaskHandle task;
};

}  // namespace game
