#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/render/camera.hpp"

namespace game {

// Jolts a camera in a random walk in its x-y plane, for a moment or until told to stop, then puts it
// back where it was. One per scene, reachable through `instance`; the operations are for scene events
// to call (buttons, animation events), and the timed steps are timed calls by name on game time.
class CameraShake : public engine::Component {
public:
    // The scene's shaker; empty when none is alive. A second one destroys its own object at creation.
    static inline engine::Ref<CameraShake> instance;

    float shakeTime = 0.5f;
    float shakeMagnetude = 0.05f;
    // Taken from the own object at start when unset.
    engine::Ref<engine::Camera> mainCamera;
    float endshakeTime = 0.5f;
    float endshakeMagnetude = 0.1f;

    CameraShake();

    // A normal shake of shakeTime seconds: a step at once and then every 0.005 s (at most once a frame).
    void ShakeIt();
    // The same as ShakeIt.
    void WeakShake();
    // The end shake: endshakeMagnetude for endshakeTime seconds.
    void ShakeItDeath();
    // A normal shake as a frame task: one step a frame for shakeTime seconds.
    void ShakeItIEnumerator();
    // A normal shake with no end of its own; StopShaking ends it.
    void StartShaking();
    // Ends the shake 0.1 s from now and puts the camera back.
    void StopShaking();

    // One normal step.
    void StartCameraShaking();
    // Cancels the normal steps and puts the camera back.
    void StopCameraShaking();
    void StartEndCameraShaking();
    void StopEndCameraShaking();
    engine::Task ShakeIEnumerator();

    void awake() override;
    void start() override;

private:
    void beginShake();
    bool shaking() const;
    void displace(float magnitude);
    void restore();
    engine::Transform* cameraTransform() const;

    engine::Vec3 cameraInitialPosition{0, 0, 0};
    engine::TaskHandle enumeratorTask;
};

}  // namespace game
