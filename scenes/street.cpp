/*
 * Lays out a two-lane street and the traffic on it. The slabs are plain meshes under one root; the
 * cars come from a pool filled with each kind, and a spawner gets a start point and a path per
 * lane. Layout is in local units, so it follows the parent's scale, while the spawner's speed and
 * reach are multiplied by that scale by hand.
 */
#include "scenes/street.hpp"

#include <memory>
#include <string>

#include "art/street_props.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"

namespace game {

namespace {

using engine::Vec3;

constexpr float kHalfLength = 22;  // the lanes run from -22 to 22 along x, beyond the window's view
constexpr float kLaneOffset = 1.7f;
constexpr float kRoadWidth = 7.5f;
constexpr float kSidewalkWidth = 2.5f;
constexpr int kCarsPerKind = 3;
constexpr float kSpawnRate = 3.5f;
constexpr float kCarSpeed = 5;  // m/s: about 9 s from one end to the other
constexpr float kReach = 0.1f;

// One lane's spawn position, the heading of a car there in degrees about y, and the points it
// drives to in order.
struct Lane {
    Vec3 start;
    float yaw;
    Vec3 waypoints[2];
};

// The lanes mirror each other: each starts at one end, passes the middle and finishes at the other
// end. The yaw has to match that direction, 90 towards +x and 270 towards -x.
const Lane kLanes[2] = {
    {{-kHalfLength, 0, -kLaneOffset}, 90, {{0, 0, -kLaneOffset}, {kHalfLength, 0, -kLaneOffset}}},
    {{kHalfLength, 0, kLaneOffset}, 270, {{0, 0, kLaneOffset}, {-kHalfLength, 0, kLaneOffset}}},
};

std::shared_ptr<engine::Material> flatColour(const char* name, engine::Color color) {
    auto made = std::make_shared<engine::Material>();
    made->name = name;
    made->color = color;
    return made;
}

void addSlab(engine::Scene& scene, engine::Transform& parent, const char* name, engine::Mesh mesh,
             const Vec3& position, const std::shared_ptr<engine::Material>& look) {
    engine::GameObject& slab = scene.createObject(name, &parent);
    slab.transform().setLocalPosition(position);
    slab.addComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(std::move(mesh)), look);
}

void buildRoad(engine::Scene& scene, engine::Transform& root) {
    // 2 * 22 + 8 = 52 m, so the ground reaches 26 m each way, 4 m past the points where cars start
    // and finish.
    const float length = 2 * kHalfLength + 8;
    addSlab(scene, root, "Road", engine::planeMesh(length, kRoadWidth), {0, 0, 0},
            flatColour("Asphalt", engine::Color::hex(0x3A3D42)));
    const auto kerb = flatColour("Sidewalk", engine::Color::hex(0xB9B4AA));
    // Half of 7.5 + 2.5 puts the sidewalk's middle at 5, so it runs from 3.75, exactly the road's
    // edge, to 6.25.
    const float sidewalkZ = (kRoadWidth + kSidewalkWidth) / 2;
    addSlab(scene, root, "NearSidewalk", engine::boxMesh({length, 0.15f, kSidewalkWidth}),
            {0, 0.075f, -sidewalkZ}, kerb);
    addSlab(scene, root, "FarSidewalk", engine::boxMesh({length, 0.15f, kSidewalkWidth}),
            {0, 0.075f, sidewalkZ}, kerb);
    // One mesh for all the centre-line dashes.
    engine::Mesh dashes;
    const engine::Mesh dash = engine::boxMesh({1.6f, 0.01f, 0.15f});
    // Dashes 1.6 long at steps of 3.2 leave gaps as long as the dashes. Each is 0.01 thick and
    // raised by half of that, so it rests on the road instead of sharing its plane.
    for (float x = -kHalfLength - 2; x <= kHalfLength + 2; x += 3.2f) {
        dashes.append(dash, glm::translate(engine::Mat4(1.0f), Vec3(x, 0.005f, 0)));
    }
    addSlab(scene, root, "CentreLine", std::move(dashes), {0, 0, 0},
            flatColour("Road paint", engine::Color::hex(0xEDE6CF)));
}

}  // namespace

Street BuildStreet(engine::Scene& scene, engine::Transform* parent) {
    // Filled inside the build function and dereferenced in the return, so that function must have
    // run by then.
    engine::GameObject* root = nullptr;
    ObjectPooler* pooler = nullptr;
    GuestSpawner* spawner = nullptr;
    // Held back as one build, so the pooler reads its pools before its creation hook runs.
    scene.build([&](engine::Scene& s) {
        root = &s.createObject("Street", parent);
        buildRoad(s, root->transform());

        engine::GameObject& pool = s.createObject("CarPool", &root->transform());
        pooler = &pool.addComponent<ObjectPooler>();
        for (int kind = 0; kind < kCarKinds; ++kind) {
            // The pool's name is the key for its kind, "car0" upwards; each kind has its own
            // prefab.
            pooler->Pools.push_back({"car" + std::to_string(kind), CarPrefab(kind), kCarsPerKind});
        }

        engine::GameObject& traffic = s.createObject("Traffic", &root->transform());
        spawner = &traffic.addComponent<GuestSpawner>();
        // Only the x scale is read, so the parent is taken to be scaled evenly. At a scale of 0.5
        // the speed is 2.5 and the reach 0.05, and a car still needs about 9 s for the halved
        // road. Without a parent the scale is 1.
        const float scale = parent ? parent->lossyScale().x : 1.0f;
        spawner->SpawnRate = kSpawnRate;
        spawner->Speed = kCarSpeed * scale;
        spawner->minimumDistanceToFollow = kReach * scale;
        // Each pass adds one spawn point and one path, so the same index means the same lane in
        // both lists. Adding to one list alone would break that pairing.
        for (int i = 0; i < 2; ++i) {
            const Lane& lane = kLanes[i];
            const std::string laneName = "Lane" + std::to_string(i);
            engine::GameObject& point = s.createObject(laneName + "Spawn", &traffic.transform());
            point.transform().setLocalPosition(lane.start);
            point.transform().setLocalEulerAngles({0, lane.yaw, 0});
            spawner->GuestSpawners.emplace_back(point);

            engine::GameObject& pathObject = s.createObject(laneName + "Path", &traffic.transform());
            Path path;
            for (int w = 0; w < 2; ++w) {
                engine::GameObject& waypoint =
                    s.createObject(laneName + "Point" + std::to_string(w), &pathObject.transform());
                // Waypoints are local to the path object, which stays at the street's origin, so
                // the lane table's numbers hold unchanged.
                waypoint.transform().setLocalPosition(lane.waypoints[w]);
                path.Points.emplace_back(waypoint);
            }
            spawner->PathList.push_back(std::move(path));
        }
    });
    return {*root, *pooler, *spawner};
}

}  // namespace game
