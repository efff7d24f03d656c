/*
 * Builds a small scene whose colours and button can be checked from outside. Registration only
 * stores a callback; when it runs, it fills the scene it is given with the world first and the UI
 * second. The UI hangs off one canvas, with the label nested under the button. The button's
 * listener adds to a file-level counter, which the last function reads back.
 */
#include "tests/frontend/test_scene.hpp"

#include <memory>

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/image.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace frontend_check {
namespace {

// Lives outside the scene and is never reset here, so the count carries on if the scene is built
// again; callers should compare against an earlier reading.
int presses = 0;

engine::RectTransform& element(engine::Scene& scene, const char* name, engine::Transform& parent,
                               engine::Vec2 position, engine::Vec2 size) {
    auto& rect = scene.createObject(name, &parent).addComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

// Cells are 8 pixels wide, so the image is 4 by 4 cells. Pixel (0, 0) gives 0 + 0, even, and turns
// green; pixel (8, 0) gives 1 + 0, odd, and keeps the white fill.
std::shared_ptr<const engine::Image> checkerImage() {
    auto image = std::make_shared<engine::Image>(32, 32, engine::Color{1, 1, 1});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if ((x / 8 + y / 8) % 2 == 0) {
                image->setPixel(x, y, engine::Color{0.1f, 0.6f, 0.2f});
            }
        }
    }
    return image;
}

void buildWorld(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.createObject("Main Camera");
    cameraObject.setTag(std::string(engine::Camera::kMainCameraTag));
    cameraObject.transform().setPosition({0, 0, -10});
    cameraObject.addComponent<engine::Camera>().setBackgroundColor(kBackgroundColor);

    // Black under any light, so the emission alone gives the colour the check looks for.
    auto material = std::make_shared<engine::Material>();
    material->color = engine::Color::black;
    material->emission = kBoxColor;
    auto mesh = std::make_shared<const engine::Mesh>(engine::boxMesh({3, 3, 3}));
    engine::GameObject& box = scene.createObject("Box");
    box.addComponent<engine::MeshRenderer>(mesh, material);
}

void buildUi(engine::Scene& scene) {
    engine::GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<engine::Canvas>();
    engine::Transform& canvas = canvasObject.transform();

    auto& sprite = element(scene, "Sprite", canvas, {-300, 700}, {240, 240});
    sprite.gameObject().addComponent<engine::UiImage>().setSprite(engine::UiSprite::whole(checkerImage()));

    auto& button = element(scene, kButtonName, canvas, {0, -650}, {640, 220});
    button.gameObject().addComponent<engine::UiImage>().setColor(kButtonColor);
    button.gameObject().addComponent<engine::Button>().addListener([] {
        ++presses;
        engine::Log::info("Button pressed");
    });

    auto& label = element(scene, kLabelName, button.transform(), {0, 0}, {0, 0});
    // Anchors at the parent's opposite corners with a zero size delta make the label fill the
    // button, so the centred text follows the button's size.
    label.setAnchors({0, 0}, {1, 1});
    auto& text = label.gameObject().addComponent<engine::Text>();
    text.setText(kLabelText);
    text.setFontSize(96);
    text.setBold(true);
    text.setColor(kLabelColor);
    text.setAlignment(engine::TextAnchor::MiddleCenter);
    // The label covers the whole button, so it must not catch the pointer itself.
    text.setRaycastTarget(false);
}

}  // namespace

void registerTestScene(engine::SceneManager& scenes) {
    scenes.registerScene("FrontendCheck", 0, [](engine::Scene& scene) {
        buildWorld(scene);
        buildUi(scene);
    });
}

int buttonPresses() {
    return presses;
}

}  // namespace frontend_check
