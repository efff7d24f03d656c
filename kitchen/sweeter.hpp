#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/task.hpp"

namespace game {

// A topping shaker of the topping stage. A press picks it: it flies to its pouring pose; once there, a
// drag moves it over the pancake and every 0.2 s a burst drops one piece from each spawn point into
// Holder. On release the controller sends it back and shows Next. The special shaker is locked behind a
// rewarded advertisement: a press asks for the ad, and the reward picks it.
//
// Its object carries the collider the press lands on. Every reference below is a scene setting and must
// be set.
class Sweeter : public engine::Component {
public:
    static constexpr float kBurstInterval = 0.2f;
    static constexpr double kBurstDelaySeconds = 0.3;
    static constexpr float kRotationSeconds = 1.0f;
    static constexpr float kReturnSeconds = 1.0f;
    static constexpr int kShakeSound = 0;

    // The topping's name as the orders spell it ("withBlueBerries"); written to the controller's
    // SweetsOrder when the shaker is picked.
    std::string OrderType;
    // The piece variants; each piece of a burst draws one. Each is a small physics body carrying Sweet.
    std::vector<engine::Prefab> SweetsTemplates;
    // One piece per point per burst, at the point's world position then.
    std::vector<engine::Ref<engine::GameObject>> SpawnPoints;
    engine::Ref<engine::GameObject> Holder;
    engine::Ref<engine::GameObject> SweeterInitialPos;
    engine::Ref<engine::GameObject> SweeterFinalPos;
    // Local rotation at the pouring pose, degrees.
    engine::Vec3 FinalRotationValue{0.0f};
    // Seconds of the flight to the pouring pose.
    float TransitionSpeed = 0.5f;
    bool IsSpecialSweeter = false;
    // Bursts may start: set by the first drag frame after arrival, cleared by the release and the return.
    bool CanInstantiate = false;
    // The flight to the pouring pose has ended; cleared by the return and by Next.
    bool arrived = false;
    // Plane drag of this object: world units per pixel, and inclusive bounds of its world x and z.
    float DragSpeed = 0.005f;
    float MaxPosX = 0.0f;
    float MinPosX = 0.0f;
    float MaxPosZ = 0.0f;
    float MinPosZ = 0.0f;
    // The special shaker is unlocked; set when it is picked, cleared by the Next press that serves it.
    bool SpecialSweeterAdded = false;
    // A press or drag on this shaker is under way.
    bool isMouseDown = false;
    // The other shakers, switched off while this one is picked.
    std::vector<engine::Ref<Sweeter>> SweetsToInactive;
    // The advertisement badge of the special shaker.
    engine::Ref<engine::GameObject> rewardAdBtn;

    // Every time the stage shows the shaker: the badge on the special shaker, locked or not, and the Next
    // panel hidden until this customer's first return.
    void onEnable() override;
    // The burst timer, while the shaker is switched on.
    void update() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    // Switching off stops only the burst timer: unlike disabling the component, it leaves presses, drags
    // and releases working. Switching on again shows the special shaker's badge, as becoming active does.
    void SwitchOff();
    void SwitchOn();
    bool IsSwitchedOn() const { return switchedOn_; }

    // Picks the shaker: the others in SweetsToInactive are switched off, it flies out, and OrderType
    // becomes the controller's SweetsOrder. Also the special-topping reward, on the controller's
    // CurrentSweeter.
    void MoveSweeter();
    // The return flight to the rest pose; shows Next and stops the effects channel.
    void TaskOnClick();
    // For the next customer: the special shaker locked again, at its rest pose with its badge. Does
    // nothing to a plain shaker.
    void Relock();
    // Destroys every piece in Holder at once.
    void ClearChildren();

private:
    void InstantiateSweet();
    bool UpdatePosition();
    void SweeterAnimationFinished();
    bool IsPointerOverUIObject() const;
    bool locked() const { return IsSpecialSweeter && !SpecialSweeterAdded; }
    engine::Vec2 pointerPosition() const;
    engine::Task burst();

    std::int32_t randomTemplate = 0;
    float counter = kBurstInterval;
    engine::Vec3 lastMousePos{0.0f};
    bool switchedOn_ = true;
};

}  // namespace game
