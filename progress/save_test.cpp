#include "progress/save_test.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "progress/save_manager.hpp"

namespace game {

SaveTest::SaveTest(::game::SaveObject initialRecord) : initialRecord_(std::move(initialRecord)) {}

::game::SaveObject& SaveTest::SaveObject() {
    if (record_) {
        return *record_;
    }
    // Joined on first use rather than at creation, so a holder that is saved by another component's
    // creation hook before its own creation hook ran still shares the scene's record.
    for (const auto& object : scene().objects()) {
        for (SaveTest* other : object->getComponents<SaveTest>()) {
            if (other != this && other->record_) {
                record_ = other->record_;
                return *record_;
            }
        }
    }
    record_ = std::make_shared<::game::SaveObject>(initialRecord_);
    return *record_;
}

void SaveTest::Save() {
    SaveManager::save(SaveObject());
}

void SaveTest::Load() {
    SaveObject() = SaveManager::Load(initialRecord_);
}

}  // namespace game
