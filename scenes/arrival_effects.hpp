#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "scenes/screen_flash.hpp"

namespace game {

// Tells whether its scene has had its first frame: things shown as the scene starts (the furniture the
// player owns) are simply there, things shown later (a purchase, the upgrade) arrive with a flourish.
class SceneStartMark : public engine::Component {
public:
    bool Passed() const { return passed; }
    void update() override { passed = true; }

private:
    bool passed = false;
};

// Drops its object in from Height above its place whenever it is shown after its scene started, and
// lands it with a weak camera shake. Shown at the start, it stands where it is.
class DropIn : public engine::Component {
public:
    engine::Ref<SceneStartMark> Mark;
    float Height = 1.2f;
    float Seconds = 0.45f;

    void onEnable() override;

private:
    engine::Task drop();
};

// Flashes the screen gold and shakes the camera hard whenever its object is shown after its scene
// started: the clean diner appearing at the upgrade.
class RevealFlash : public engine::Component {
public:
    engine::Ref<SceneStartMark> Mark;
    engine::Ref<ScreenFlash> Flash;

    void onEnable() override;
};

}  // namespace game
