/*
 * Works out what the canvas groups on an object and its ancestors add up to. Each query starts
 * from a neutral value (1 or true) and folds in the enabled groups on the way up, so an object
 * under no group is opaque and interactable. Nothing is cached.
 */
#include "platform/ui/canvas_group.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"

namespace engine {

namespace {

template <class F>
void forEachGroupAbove(const GameObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        t->gameObject().forEachComponent<CanvasGroup>([&](CanvasGroup& group) {
            if (group.enabled()) {
                f(group);
            }
        });
    }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::alphaAt(const GameObject& object) {
    float alpha = 1;
    // Nested groups of 0.5 and 0.4 give 0.2.
    forEachGroupAbove(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::interactableAt(const GameObject& object) {
    bool interactable = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable(); });
    return interactable;
}

bool CanvasGroup::raycastsAt(const GameObject& object) {
    bool raycasts = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { raycasts = raycasts && g.blocksRaycasts(); });
    return raycasts;
}

}  // namespace engine
