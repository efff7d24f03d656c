#pragma once

#include "platform/core/component.hpp"

namespace engine {

class GameObject;

// Settings shared by an element and everything below it: its alpha multiplies theirs when drawn,
// interactable false makes the buttons and sliders beneath ignore the pointer, and blocksRaycasts false
// takes the elements beneath out of the UI raycast. A disabled group has no effect.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // The product of the alphas of the groups on the object and above it.
    static float alphaAt(const GameObject& object);
    // False when a group on the object or above it is not interactable.
    static bool interactableAt(const GameObject& object);
    // False when a group on the object or above it does not block raycasts.
    static bool raycastsAt(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
