#include "customers/guest_spawner.hpp"

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "presentation/object_pooler.hpp"

namespace game {

void GuestSpawner::start() {
    counter = 0;
    GuestSpawnerNumber = 2;
}

void GuestSpawner::update() {
    // Tested before subtracting, so the first wave comes in the first frame and any overshoot is dropped.
    if (counter > 0) {
        counter -= time().deltaTime();
    } else {
        counter = SpawnRate;
        SpawnGuest();
    }
}

void GuestSpawner::onDisable() {
    // Switching the object off ends the path tasks, so no car is under way any more. Disabling only this
    // component leaves the tasks running.
    if (!gameObject().activeInHierarchy()) {
        MovingGuests.clear();
    }
}

void GuestSpawner::SpawnGuest() {
    ObjectPooler* pooler = ObjectPooler::Instance.get();
    if (!pooler) {
        reportSceneFault(
            "GuestSpawner: no ObjectPooler in the scene; add one with pools \"car0\" to \"car2\"");
        return;
    }
    for (int i = 0; i < GuestSpawnerNumber; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Checked before asking the pool, so a broken lane never strands a car that nothing will move.
        if (index >= GuestSpawners.size() || !GuestSpawners[index] || index >= PathList.size()) {
            reportSceneFault("GuestSpawner: spawn point and path " + std::to_string(i) +
                             " are missing; set two spawn points and two paths");
            return;
        }
        guestIndex = engine::Random::range(0, 3);
        const engine::Transform& point = GuestSpawners[index]->transform();
        guest = pooler->SpwanFromPool("car" + std::to_string(guestIndex), point.position(), point.rotation());
        if (!guest) {
            continue;
        }
        MovingGuests.emplace_back(guest);
        delayMoveTowardsPath(PathList[index].Points, *guest);
    }
}

void GuestSpawner::delayMoveTowardsPath(const std::vector<engine::Ref<engine::GameObject>>& list,
                                        engine::GameObject& car) {
    startTask(followPath(list, car));
}

engine::Task GuestSpawner::followPath(std::vector<engine::Ref<engine::GameObject>> list,
                                      engine::Ref<engine::GameObject> car) {
    co_await engine::waitSeconds(0);
    for (const auto& waypoint : list) {
        if (!car) {
            break;
        }
        // A waypoint removed from the scene is passed over.
        if (!waypoint) {
            continue;
        }
        float distance = glm::distance(car->transform().position(), waypoint->transform().position());
        while (distance > minimumDistanceToFollow) {
            const engine::Vec3 target = waypoint->transform().position();
            car->transform().setPosition(
                engine::moveTowards(car->transform().position(), target, Speed * time().deltaTime()));
            distance = glm::distance(car->transform().position(), target);
            co_await engine::nextFrame();
            if (!car || !waypoint) {
                break;
            }
        }
    }
    if (car) {
        car->setActive(false);
    }
    removeMovingGuest(car.get());
}

void GuestSpawner::removeMovingGuest(const engine::GameObject* car) {
    // A car destroyed on the way reads as empty; it goes with any other empty entry.
    std::erase_if(MovingGuests, [car](const engine::Ref<engine::GameObject>& moving) {
        return !moving || moving.get() == car;
    });
}

void GuestSpawner::reportSceneFault(const std::string& text) {
    if (!faultReported_) {
        faultReported_ = true;
        engine::Log::error(text);
    }
}

}  // namespace game
