#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/color.hpp"

namespace engine {

class Graphic;

// The tints a selectable element gives its target graphic in each state.
struct ColorBlock {
    Color normal = Color::white;
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the UI elements the pointer works (buttons, sliders). The UiSystem sends it the presses that
// land on it or on an element beneath it in the hierarchy, and keeps its tint state: highlighted while
// the pointer rests over it, pressed while a press that began on it is held over it, disabled while it
// is not interactable.
class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // The flag, the component's enabled flag and every canvas group above agree.
    bool isInteractable() const;

    // The graphic tinted by the state: the one set, else the Graphic on the same object (may be null).
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors) { colors_ = colors; }
    State state() const;

    void onDisable() override;

protected:
    friend class UiSystem;
    // A press began on this element at a screen point, while it was interactable.
    virtual void pressBegan(Vec2 /*screen*/) {}
    // Every frame while that press is held.
    virtual void pressHeld(Vec2 /*screen*/) {}
    // The press ended; releasedOver when the pointer was still over this element.
    virtual void pressEnded(bool /*releasedOver*/) {}

private:
    void setPointerState(bool hovered, bool pressedOver);
    void refreshTint();

    bool interactable_ = true;
    bool hovered_ = false;
    bool pressedOver_ = false;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
};

}  // namespace engine
