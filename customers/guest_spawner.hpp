#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"

namespace game {

// The waypoints of one street lane, in travel order. Each waypoint is an object whose world position is
// read afresh at every step, so a moving waypoint is followed.
struct Path {
    std::vector<engine::Ref<engine::GameObject>> Points;
};

// Keeps the street busy: every SpawnRate seconds it takes a car of a random kind ("car0" to "car2") from
// ObjectPooler::Instance at each of two spawn points and drives it along that point's path at Speed.
// At the end of the path the car is switched off, which frees it for the pool. Decoration only.
class GuestSpawner : public engine::Component {
public:
    // Spawn point i starts its cars at its world position and rotation; PathList[i] is its lane.
    // Both lists need at least two entries; entries beyond the second are not used.
    std::vector<engine::Ref<engine::GameObject>> GuestSpawners;
    float SpawnRate = 0;
    float Speed = 0.01f;  // world units per second
    std::vector<Path> PathList;
    // A waypoint counts as reached once the car is no farther from it than this.
    float minimumDistanceToFollow = 0.1f;

    // The cars under way, in the order they started. Read-only for others.
    std::vector<engine::Ref<engine::GameObject>> MovingGuests;

    void start() override;
    // The wave timer.
    void update() override;
    // Switching the object off stops the path tasks; their cars stay where they stopped, switched on.
    void onDisable() override;

private:
    void SpawnGuest();
    void delayMoveTowardsPath(const std::vector<engine::Ref<engine::GameObject>>& list,
                              engine::GameObject& car);
    engine::Task followPath(std::vector<engine::Ref<engine::GameObject>> list,
                            engine::Ref<engine::GameObject> car);
    void removeMovingGuest(const engine::GameObject* car);
    // Logs a scene fault once per spawner, so a broken scene does not flood the log every wave.
    void reportSceneFault(const std::string& text);

    float counter = 0;
    int guestIndex = 0;
    engine::Ref<engine::GameObject> guest;
    int GuestSpawnerNumber = 2;
    bool faultReported_ = false;
};

}  // namespace game
