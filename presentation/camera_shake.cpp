/*
 * Shakes a camera by adding small random steps to its position and later writing back the position
 * saved at the start. Steps come either from repeating timed calls, which a second timed call
 * cancels, or from a frame task that counts its own time. Every way of starting goes through
 * beginShake first, and every way of ending goes through restore. The saved position is shared by
 * all of them.
 */
#include "presentation/camera_shake.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

namespace {
constexpr double kStepInterval = 0.005;
constexpr double kStopDelay = 0.1;
}  // namespace

// The timed calls below find their target by these strings, so each name must match the ones given
// to invoke, invokeRepeating, cancelInvoke and isInvoking.
CameraShake::CameraShake() {
    registerOperation("StartCameraShaking", [this] { StartCameraShaking(); });
    registerOperation("StopCameraShaking", [this] { StopCameraShaking(); });
    registerOperation("StartEndCameraShaking", [this] { StartEndCameraShaking(); });
    registerOperation("StopEndCameraShaking", [this] { StopEndCameraShaking(); });
}

void CameraShake::awake() {
    // The first shaker keeps the instance; a later one returns before it can overwrite the
    // reference.
    if (instance && instance.get() != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
}

void CameraShake::start() {
    if (!mainCamera) {
        mainCamera = getComponent<engine::Camera>();
    }
    if (!mainCamera) {
        warnMissingReference(*this, "CameraShake", "mainCamera");
    }
}

void CameraShake::ShakeIt() {
    // Must come before the repeating call is scheduled: once that is pending, shaking() is true
    // and the position would not be saved.
    beginShake();
    invokeRepeating("StartCameraShaking", 0, kStepInterval);
    invoke("StopCameraShaking", shakeTime);
}

void CameraShake::WeakShake() {
    ShakeIt();
}

void CameraShake::ShakeItDeath() {
    beginShake();
    // Uses a different operation name from the normal shake, so stopping one kind leaves the steps
    // of the other scheduled.
    invokeRepeating("StartEndCameraShaking", 0, kStepInterval);
    invoke("StopEndCameraShaking", endshakeTime);
}

void CameraShake::ShakeItIEnumerator() {
    beginShake();
    enumeratorTask = startTask(ShakeIEnumerator());
}

void CameraShake::StartShaking() {
    beginShake();
    invokeRepeating("StartCameraShaking", 0, kStepInterval);
}

void CameraShake::StopShaking() {
    invoke("StopCameraShaking", kStopDelay);
}

void CameraShake::StartCameraShaking() {
    displace(shakeMagnetude);
}

void CameraShake::StopCameraShaking() {
    cancelInvoke("StartCameraShaking");
    restore();
}

void CameraShake::StartEndCameraShaking() {
    displace(endshakeMagnetude);
}

void CameraShake::StopEndCameraShaking() {
    cancelInvoke("StartEndCameraShaking");
    restore();
}

engine::Task CameraShake::ShakeIEnumerator() {
    // Time is added after the step, so any positive shakeTime moves the camera at least once. With
    // shakeTime 0.5 and frames of 0.125 s there are four steps, and the camera returns on the
    // frame after the last.
    for (float elapsed = 0; elapsed < shakeTime;) {
        displace(shakeMagnetude);
        elapsed += time().deltaTime();
        co_await engine::nextFrame();
    }
    restore();
}

// A shake that starts while another runs keeps the position saved by the first: saving the displaced
// position would leave the camera off its place for good once both ended.
void CameraShake::beginShake() {
    if (shaking()) {
        return;
    }
    if (engine::Transform* camera = cameraTransform()) {
        cameraInitialPosition = camera->position();
    }
}

bool CameraShake::shaking() const {
    // Covers the timed normal steps, the timed end steps and the frame task; a new way of shaking
    // has to be added here, or its start could save a displaced position.
    return isInvoking("StartCameraShaking") || isInvoking("StartEndCameraShaking") ||
           enumeratorTask.running();
}

void CameraShake::displace(float magnitude) {
    engine::Transform* camera = cameraTransform();
    if (!camera) {
        return;
    }
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    const engine::Vec3 p = camera->position();
    // Maps a random value to an offset around zero: with magnitude 0.05, 0.75 gives +0.025 and
    // 0.25 gives -0.025. The offset is added to the current position, not the saved one, so steps
    // accumulate and the camera can drift further than one magnitude.
    camera->setPosition({p.x + 2 * r1 * magnitude - magnitude, p.y + 2 * r2 * magnitude - magnitude, p.z});
}

void CameraShake::restore() {
    if (engine::Transform* camera = cameraTransform()) {
        camera->setPosition(cameraInitialPosition);
    }
}

// Looked up on each use, so a shake asked for before start has run still finds the own object's
// camera.
engine::Transform* CameraShake::cameraTransform() const {
    if (mainCamera) {
        return &mainCamera->transform();
    }
    // Before start the camera on the own object is the one meant.
    if (auto* own = getComponent<engine::Camera>()) {
        return &own->transform();
    }
    return nullptr;
}

}  // namespace game
