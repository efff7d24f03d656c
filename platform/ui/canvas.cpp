/*
 * Turns the window size into a root canvas's scale factor, its rectangle in canvas units and its
 * Transform. The window size comes from the runtime's UiSystem, scaleFor() reduces it to one
 * number, and rect() and place() both build on that number, so the rectangle times the scale
 * covers the window. Enabling a canvas logs at most one setup warning and places it at once.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {
namespace {

// A root canvas may sit under plain grouping objects (parts of a scene shown and hidden together) as long
// as they leave it where it places itself.
bool parentsAtRest(const Transform& transform) {
    const Transform* parent = transform.parent();
    // The nearest parent's world values already include every ancestor above it, so one look is
    // enough. The comparisons are exact.
    return !parent || (parent->position() == Vec3(0) && parent->rotation() == Quat(1, 0, 0, 0) &&
                       parent->lossyScale() == Vec3(1));
}

}  // namespace

void Canvas::setReferenceResolution(Vec2 resolution) {
    // Written as a negated test so that NaN is refused too. scaleFor() divides by both values.
    if (!(resolution.x > 0 && resolution.y > 0)) {
        Log::error("Canvas reference resolution must be positive; keeping " +
                   std::to_string(static_cast<int>(referenceResolution_.x)) + "x" +
                   std::to_string(static_cast<int>(referenceResolution_.y)));
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::setMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

Vec2 Canvas::windowSize() const {
    const UiSystem* ui = runtime().system<UiSystem>();
    return ui ? ui->windowSize() : UiSystem::kDefaultWindowSize;
}

float Canvas::scaleFactor() const {
    return scaleFor(windowSize());
}

// The cached match starts at -1, which the clamped match_ cannot equal, so the first call computes
// a scale.
float Canvas::scaleFor(Vec2 window) const {
    // Asked for by every layout pass; the inputs seldom change.
    if (window != scaledWindow_ || referenceResolution_ != scaledReference_ || match_ != scaledMatch_ ||
        scaleMode_ != scaledMode_) {
        if (scaleMode_ == ScaleMode::Expand) {
            scale_ = std::min(window.x / referenceResolution_.x, window.y / referenceResolution_.y);
        } else {
            // Blending logarithms lets opposite ratios cancel: a 2160x960 window on a 1080x1920
            // reference has ratios 2 and 0.5, logs 1 and -1, and a match of 0.5 gives scale 1,
            // where a plain average would give 1.25.
            const float widthLog = std::log2(window.x / referenceResolution_.x);
            const float heightLog = std::log2(window.y / referenceResolution_.y);
            scale_ = std::exp2(widthLog + (heightLog - widthLog) * match_);
        }
        scaledWindow_ = window;
        scaledReference_ = referenceResolution_;
        scaledMatch_ = match_;
        scaledMode_ = scaleMode_;
    }
    return scale_;
}

Rect Canvas::rect() const {
    const Vec2 window = windowSize();
    // In Expand mode a 1920x1080 window with a 1080x1920 reference has scale 0.5625, so the canvas
    // is about 3413x1920 units.
    const Vec2 size = window / scaleFor(window);
    return {-size * 0.5f, size};
}

bool Canvas::isRoot() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

void Canvas::place() {
    if (!isRoot()) {
        return;
    }
    Transform& t = transform();
    const Vec2 window = windowSize();
    const float scale = scaleFor(window);
    const Vec3 position(window * 0.5f, 0);
    const Vec3 scales(scale, scale, 1);
    // Each part is written only when it differs, so an unchanged window leaves the Transform
    // untouched.
    if (t.localPosition() != position) {
        t.setLocalPosition(position);
    }
    if (t.localRotation() != Quat(1, 0, 0, 0)) {
        t.setLocalRotation(Quat(1, 0, 0, 0));
    }
    if (t.localScale() != scales) {
        t.setLocalScale(scales);
    }
}

void Canvas::onEnable() {
    if (!warned_) {
        // The nesting test comes first because the other two matter only for a root. They share
        // one flag, so a canvas reports only the first problem found.
        if (!isRoot()) {
            warned_ = true;
            Log::warning("Canvas '" + gameObject().name() +
                         "' is inside another canvas and is drawn as part of it; move it to the scene root "
                         "to give it its own sort order");
        } else if (!runtime().system<UiSystem>()) {
            warned_ = true;
            Log::warning("Canvas '" + gameObject().name() +
                         "' has no UiSystem to lay it out and draw it; add one with "
                         "runtime.addSystem(std::make_unique<engine::UiSystem>(runtime))");
        } else if (!parentsAtRest(transform())) {
            warned_ = true;
            Log::warning("Canvas '" + gameObject().name() +
                         "' has a moved, turned or scaled parent, which moves it off the screen; leave its "
                         "parents at the origin or make it a scene root object");
        }
    }
    place();
}

Canvas* rootCanvasOf(const GameObject& object) {
    Canvas* top = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject().getComponent<Canvas>()) {
            // Overwritten on the way up, so the topmost canvas wins over nested ones.
            top = canvas;
        }
    }
    return top;
}

}  // namespace engine
