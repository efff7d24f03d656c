#pragma once

#include <memory>
#include <string>

#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine::testing {

// A scene with a UiSystem and one canvas, at a chosen window size (the reference 1080 x 1920 at half
// scale by default). Elements are added after load, so their hooks run at once.
struct UiFixture {
    SceneHarness harness;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;

    explicit UiFixture(Vec2 window = {540, 960}) {
        ui = &harness.runtime().addSystem(std::make_unique<UiSystem>(harness.runtime()));
        ui->setWindowSize(window);
        harness.load([this](Scene& s) { canvas = &s.createObject("Canvas").addComponent<Canvas>(); });
    }

    Scene& scene() { return harness.scene(); }

    // A child of parent (the canvas when null) with the given layout.
    RectTransform& element(const std::string& name, Transform* parent = nullptr,
                           Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f},
                           Vec2 pivot = {0.5f, 0.5f}, Vec2 position = {0, 0}, Vec2 size = {100, 100}) {
        GameObject& object = scene().createObject(name, parent ? parent : &canvas->transform());
        auto& rect = object.addComponent<RectTransform>();
        rect.setAnchors(anchorMin, anchorMax);
        rect.setPivot(pivot);
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(position);
        return rect;
    }

    // A centred element of the given size at an anchored position.
    RectTransform& box(const std::string& name, Vec2 position, Vec2 size, Transform* parent = nullptr) {
        return element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    // The screen point of an anchored position on the canvas (for presses).
    Vec2 screenOf(Vec2 canvasPoint) const {
        return ui->windowSize() * 0.5f + canvasPoint * canvas->scaleFactor();
    }
};

}  // namespace engine::testing
