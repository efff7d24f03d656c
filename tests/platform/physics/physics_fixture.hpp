#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine::testing {

// A scene harness whose runtime has a PhysicsWorld, with builders for the usual bodies.
class PhysicsHarness : public SceneHarness {
public:
    PhysicsHarness() : world_(runtime().addSystem(std::make_unique<PhysicsWorld>())) {}
    PhysicsWorld& world() { return world_; }

private:
    PhysicsWorld& world_;
};

// A static box whose top face is at y = top.
inline GameObject& makeFloor(Scene& scene, float top = 0, const std::string& tag = "Floor",
                             Vec3 size = {10, 1, 10}) {
    GameObject& floor = scene.createObject("floor");
    floor.setTag(tag);
    floor.transform().setPosition({0, top - size.y / 2, 0});
    floor.addComponent<BoxCollider>(size);
    return floor;
}

// A dynamic sphere.
inline GameObject& makeBall(Scene& scene, const std::string& name, Vec3 position, float radius = 0.1f) {
    GameObject& ball = scene.createObject(name);
    ball.transform().setPosition(position);
    ball.addComponent<SphereCollider>(radius);
    ball.addComponent<Rigidbody>();
    return ball;
}

// Log lines that contain text.
inline int linesContaining(const LogCapture& log, std::string_view text) {
    int count = 0;
    for (const LogLine& line : log.lines()) {
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Records contact hooks as "self event other(tag)" lines.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& lines) : lines_(lines) {}
    void onCollisionEnter(GameObject& other) override { record("collision", other); }
    void onTriggerEnter(GameObject& other) override { record("enter", other); }
    void onTriggerExit(GameObject& other) override { record("exit", other); }

private:
    void record(const char* event, GameObject& other) {
        lines_.push_back(gameObject().name() + " " + event + " " + other.name() + "(" + other.tag() + ")");
    }
    std::vector<std::string>& lines_;
};

// Moves its object by a fixed offset every frame.
class Mover : public Component {
public:
    explicit Mover(Vec3 perFrame) : perFrame_(perFrame) {}
    void update() override { transform().setPosition(transform().position() + perFrame_); }

private:
    Vec3 perFrame_;
};

}  // namespace engine::testing
