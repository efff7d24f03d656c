#include <vector>

#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/random.hpp"

namespace game {
namespace {

constexpr double kCookButtonDelay = 1.0;
constexpr double kFluidsCleanUpDelay = 1.0;

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) {
        object->setActive(visible);
    }
}

// The last entry of an emoji list is never drawn, as the game has always done; a single entry plays.
void playRandomEmoji(const std::vector<engine::Ref<engine::ParticleSystem>>& emojis) {
    if (emojis.empty()) {
        return;
    }
    const int index = engine::Random::range(0, static_cast<int>(emojis.size()) - 1);
    if (engine::ParticleSystem* emoji = emojis[static_cast<std::size_t>(index)].get()) {
        emoji->play();
    }
}

// The container and every active object below it, at any depth; an inactive object hides its subtree.
void collectActive(engine::GameObject& object, std::vector<engine::Ref<engine::GameObject>>& out) {
    if (!object.activeInHierarchy() || object.destroyed()) {
        return;
    }
    out.emplace_back(object);
    for (engine::Transform* child : object.transform().children()) {
        collectActive(child->gameObject(), out);
    }
}

}  // namespace

void PancakeLevelManager::FinishFilling() {
    startTask(FinishFillingState());
}

void PancakeLevelManager::UpdateNumberOfFilledPoints() {}

engine::Task PancakeLevelManager::FinishFillingState() {
    playRandomEmoji(GoodEmojis);
    co_await engine::waitSeconds(kCookButtonDelay);
    show(CookingCanvas, true);
}

void PancakeLevelManager::DestroyFluids() {
    startTask(DestroyFluidsTask());
}

engine::Task PancakeLevelManager::DestroyFluidsTask() {
    std::vector<engine::Ref<engine::GameObject>> listed;
    if (Fluids) {
        collectActive(*Fluids, listed);
    }
    co_await engine::waitSeconds(kFluidsCleanUpDelay);
    for (const auto& object : listed) {
        if (object && object != Fluids) {
            object->destroy();
        }
    }
}

}  // namespace game
