#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "presentation/ui_manager.hpp"

namespace game {

// Opens and closes the settings panel: opening shows the panel and pauses the game through the
// UIManager, closing hides it and resumes; Escape (the window build's back key) does either. Sits on
// an object that stays active while the panel is closed. All may be called any number of times.
class SettingsPanelController : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<UIManager> Manager;

    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const { return Panel && Panel->activeSelf(); }

    // Runs while the game is paused too: the update hooks do not wait on game time.
    void update() override;
    // A scene left with the panel open must not start the next one paused.
    void onDestroy() override;
};

}  // namespace game
