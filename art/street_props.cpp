/*
 * Builds low-poly street cars out of boxes and cylinders. A table row gives one kind's
 * measurements and paint; CarPrefab merges that row's boxes and wheels into one mesh per look and
 * makes a material for each. The returned prefab keeps those meshes and materials in its build
 * function, so making a car only adds child objects that point at them. All geometry is in the
 * car's own space, with y = 0 the road and +z the front.
 */
#include "art/street_props.hpp"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"

namespace game {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec3;

struct Box {
    Vec3 size;
    Vec3 centre;
};

// The measurements of one kind; everything else is shared.
struct CarShape {
    const char* name;
    Color paint;
    Box body;
    Box cabin;
    Box windows;              // a band round the cabin, a little larger than it
    std::vector<Box> extras;  // in the paint colour: a roof sign, a bumper
    float wheelbaseHalf;      // wheel centres at z = +-this
};

// Indexed by kind, so the row order gives CarPrefab's number its meaning. Boxes are a full size
// and a centre: the hatchback's body, 0.55 high at y 0.6, spans 0.325 to 0.875, and only the
// wheels reach the ground.
const CarShape kShapes[kCarKinds] = {
    {"Hatchback",
     Color::hex(0xD8453B),
     {{1.8f, 0.55f, 3.6f}, {0, 0.6f, 0}},
     {{1.6f, 0.5f, 2.0f}, {0, 1.12f, -0.25f}},
     {{1.64f, 0.32f, 2.04f}, {0, 1.12f, -0.25f}},
     {},
     1.15f},
    {"Van",
     Color::hex(0x3B6FD8),
     {{1.9f, 0.7f, 4.3f}, {0, 0.68f, 0}},
     {{1.86f, 0.85f, 3.3f}, {0, 1.45f, -0.45f}},
     {{1.9f, 0.36f, 1.2f}, {0, 1.58f, 0.7f}},
     {},
     1.45f},
    {"Taxi",
     Color::hex(0xF2C230),
     {{1.8f, 0.55f, 4.2f}, {0, 0.6f, 0}},
     {{1.6f, 0.48f, 2.1f}, {0, 1.11f, -0.1f}},
     {{1.64f, 0.3f, 2.14f}, {0, 1.11f, -0.1f}},
     {{{0.6f, 0.18f, 0.3f}, {0, 1.44f, -0.1f}}},
     1.4f},
};

constexpr float kWheelRadius = 0.34f;
constexpr float kWheelWidth = 0.26f;
constexpr float kTrackHalf = 0.82f;

Mat4 placed(const Vec3& centre) {
    return glm::translate(Mat4(1.0f), centre);
}

std::shared_ptr<const Mesh> boxesMesh(const std::vector<Box>& boxes) {
    std::vector<Mesh> meshes;
    meshes.reserve(boxes.size());
    std::vector<engine::MeshPart> parts;
    for (const Box& box : boxes) {
        meshes.push_back(engine::boxMesh(box.size));
    }
    // The pointers into meshes are taken once it is full, so no later push can move what they
    // point at.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        parts.push_back({&meshes[i], placed(boxes[i].centre)});
    }
    return std::make_shared<const Mesh>(engine::mergeMeshes(parts));
}

std::shared_ptr<const Mesh> wheelsMesh(float wheelbaseHalf) {
    const Mesh wheel = engine::cylinderMesh(kWheelRadius, kWheelWidth, 16);
    // Cylinders stand on y; a wheel turns about x.
    const Mat4 turned = glm::mat4_cast(engine::angleAxis(90, engine::kForward));
    std::vector<engine::MeshPart> parts;
    for (float x : {-kTrackHalf, kTrackHalf}) {
        for (float z : {-wheelbaseHalf, wheelbaseHalf}) {
            // The turn applies first and the shift second, so the wheel is turned about its own
            // centre. Lifting it by its radius puts the tyre's lowest point at y = 0.
            parts.push_back({&wheel, placed({x, kWheelRadius, z}) * turned});
        }
    }
    return std::make_shared<const Mesh>(engine::mergeMeshes(parts));
}

std::shared_ptr<const Mesh> lampsMesh(const Box& body, float side) {
    // side is 1 for the front and -1 for the back. Each lamp is centred on the body's end face, so
    // half its 0.06 depth stands out. For the hatchback's front, z = 1.8, y = 0.6 + 0.0825 =
    // 0.6825 and x = 0.6 to either side.
    const float z = side * (body.size.z / 2);
    const float y = body.centre.y + body.size.y * 0.15f;
    const float x = body.size.x / 2 - 0.3f;
    return boxesMesh({{{0.34f, 0.16f, 0.06f}, {-x, y, z}}, {{0.34f, 0.16f, 0.06f}, {x, y, z}}});
}

std::shared_ptr<engine::Material> material(std::string name, Color color, Color emission = Color::black) {
    auto made = std::make_shared<engine::Material>();
    made->name = std::move(name);
    made->color = color;
    made->emission = emission;
    return made;
}

void addPart(engine::GameObject& car, const char* name, std::shared_ptr<const Mesh> mesh,
             std::shared_ptr<engine::Material> look) {
    engine::GameObject& part = car.scene().createObject(name, &car.transform());
    part.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(look));
}

}  // namespace

engine::Prefab CarPrefab(int kind) {
    if (kind < 0 || kind >= kCarKinds) {
        engine::Log::warning("CarPrefab: there is no car kind " + std::to_string(kind) +
                             "; use 0 to 2. Making kind 0");
        // Replaced before the table is read, since the index must lie in 0 to kCarKinds - 1; the
        // prefab is then named car0 as well.
        kind = 0;
    }
    const CarShape& shape = kShapes[kind];
    std::vector<Box> paintBoxes = {shape.body, shape.cabin};
    paintBoxes.insert(paintBoxes.end(), shape.extras.begin(), shape.extras.end());

    auto paint = boxesMesh(paintBoxes);
    auto windows = boxesMesh({shape.windows});
    auto wheels = wheelsMesh(shape.wheelbaseHalf);
    auto headlights = lampsMesh(shape.body, 1);
    auto taillights = lampsMesh(shape.body, -1);
    auto paintLook = material(std::string(shape.name) + " paint", shape.paint);
    auto glassLook = material("Car glass", Color::hex(0x2A3442));
    auto tyreLook = material("Tyre", Color::hex(0x1C1C1C));
    auto headlightLook = material("Headlight", Color::hex(0xFFF4C8), Color::hex(0x605A40));
    auto taillightLook = material("Taillight", Color::hex(0xC0201A), Color::hex(0x400A08));

    // Captured by value: the function holds its own shared pointers, which keep the meshes and
    // materials alive after CarPrefab returns.
    return {"car" + std::to_string(kind), [=](engine::GameObject& car) {
                addPart(car, "Body", paint, paintLook);
                addPart(car, "Windows", windows, glassLook);
                addPart(car, "Wheels", wheels, tyreLook);
                addPart(car, "Headlights", headlights, headlightLook);
                addPart(car, "Taillights", taillights, taillightLook);
            }};
}

}  // namespace game
