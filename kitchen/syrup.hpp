#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/ui/button.hpp"

namespace game {

class Fluid;
class Menu;

// A syrup bottle of the syrup stage. A press picks it: it flies to its pouring pose and tips over, and
// while the press goes on it follows the pointer over the pancake and drips drops from the Fluid on its
// own object. On release it flies back and the stage's Next button is shown. The special bottle is locked
// behind a rewarded advertisement for each customer: a press asks for the ad, and the reward picks it.
//
// Its object carries the collider the press lands on, the Fluid, and the "Syrup" tag. Every reference
// below is a scene setting and must be set; SyrupObject may be this object or another.
class Syrup : public engine::Component {
public:
    enum class SyrupType : std::int32_t {
        withChocolateSyrup = 0,
        withStrawberrySyrup = 1,
        withMapleSyrup = 2,
        HotSauce = 3,
    };
    Syrup();

    // The kind's name on the menu, as the orders spell it ("withMapleSyrup"), and what a pick serves;
    // "HotSauce" matches no order. A kind the menu lacks is named by its number.
    std::string SyrupTypeName() const;

    // Local rotation of SyrupObject while it pours, degrees.
    static constexpr engine::Vec3 kPouringRotation{0.0f, 0.0f, -134.47f};
    static constexpr int kPouringSound = 5;
    static constexpr int kVibrationMilliseconds = 7;

    SyrupType syrupType = SyrupType::withChocolateSyrup;
    // The menu that names the kinds: set by the scene, the diner's own by default. It must outlive the
    // scene.
    const Menu* menu;
    // The bottle body that is tweened between its two poses.
    engine::Ref<engine::GameObject> SyrupObject;
    engine::Ref<engine::GameObject> SyrupInitialPos;
    engine::Ref<engine::GameObject> SyrupFinalPos;
    bool IsSpecialSyrup = false;
    bool IsHotSauce = false;
    // Plane drag of this object: world units per pixel, and inclusive bounds of its world x and z.
    float DragSpeed = 0.005f;
    float MaxPosX = 0.0f;
    float MinPosX = 0.0f;
    float MaxPosZ = 0.0f;
    float MinPosZ = 0.0f;
    // The spout; Emitter (the pouring visual) is put on it in every drag frame that moves on.
    engine::Ref<engine::GameObject> PouringPoint;
    engine::Ref<engine::GameObject> Emitter;
    // The stage's Next button; its parent is the Next panel.
    engine::Ref<engine::Button> nextButton;
    // Its parent, the return panel, is hidden while a bottle is dragged.
    engine::Ref<engine::Button> returnButton;
    // The advertisement badge of the special bottle.
    engine::Ref<engine::GameObject> rewardAdBtn;
    // Arms the vibration task; every press and drag frame sets it, a release and each pulse clear it.
    bool hap = true;

    // Every time the stage shows the bottle: "enable" in the log, the badge on the special bottle, and
    // the Next panel hidden, so that Next waits for this customer's first release.
    void onEnable() override;
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    // Picks the bottle: it flies out and tips, and its kind becomes the controller's SyrupOrder. Also the
    // special-syrup reward, on the controller's CurrentSyrup.
    void MoveSyrup();

    // True from MoveSyrup until this bottle's Next listener runs: the special bottle is unlocked.
    bool specialSyrupAdded() const { return SpecialSyrupAdded; }
    // For the next customer: the special bottle locked again, at its rest pose with its badge. Does nothing
    // to a plain bottle.
    void Relock();
    // True while a press that was accepted keeps the bottle out.
    bool mouseDown() const { return isMouseDown; }

private:
    void ToReturn();
    void ReturnSyrupToInitialPosition();
    void EnableSyrupPouring();
    void ToFluid();
    void TaskOnClick();
    void FinishSyrupState();
    bool IsPointerOverUIObject() const;
    bool locked() const { return IsSpecialSyrup && !SpecialSyrupAdded; }
    engine::Vec2 pointerPosition() const;

    engine::Task vibrate();
    engine::Task pour();

    engine::Vec3 lastMousePos{0.0f};
    engine::Ref<Fluid> fluid;
    bool isMouseDown = false;
    bool SpecialSyrupAdded = false;
};

}  // namespace game
