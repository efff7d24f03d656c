#pragma once

#include <functional>
#include <vector>

#include "platform/ui/selectable.hpp"

namespace engine {

// A pressable UI element. Its listeners run when a press that began on it is released over it while it
// is interactable, as players expect: sliding off before letting go cancels the press.
class Button : public Selectable {
public:
    // Listeners stay for the button's lifetime and run in the order they were added. A listener may add
    // more; those run from the next press on.
    void addListener(std::function<void()> listener);
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Runs the listeners as a completed press would; does nothing while the button is inactive or not
    // interactable.
    void click();

protected:
    void pressEnded(bool releasedOver) override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
