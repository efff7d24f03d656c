#include "scenes/status_line.hpp"

#include "platform/core/time.hpp"

namespace game {

void StatusLine::Show(const std::string& text, std::function<bool()> until, double longest) {
    if (!Panel) {
        return;
    }
    if (Label) {
        Label->setText(text);
    }
    task.stop();
    // A line still fading out fades back in; a hidden one fades in as it is shown.
    if (Panel->gameObject().activeSelf()) {
        Panel->FadeIn();
    } else {
        Panel->gameObject().setActive(true);
    }
    until_ = std::move(until);
    task = startTask(showing(longest));
}

engine::Task StatusLine::showing(double longest) {
    // Checked from the next frame on: the moment that shows the line may still be changing what `until`
    // reads.
    const double end = time().time() + longest;
    do {
        co_await engine::nextFrame();
    } while (time().time() < end && !(until_ && until_()));
    if (Panel) {
        Panel->FadeOut(true);
    }
}

}  // namespace game
