#include <vector>

#include "kitchen/filler_collision_point.hpp"
#include "kitchen/fluid.hpp"
#include "kitchen/meter.hpp"
#include "kitchen/pancake.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/random.hpp"
#include "platform/core/show.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/runtime/runtime.hpp"
#include "services/sfx_manager.hpp"

namespace game {
namespace {

constexpr double kCookButtonDelay = 1.0;
constexpr double kFluidsCleanUpDelay = 1.0;

constexpr double kPancakeColliderDelay = 0.8;
// Alpha added to the pancake material each frame while it cooks: 25 frames from clear to opaque.
constexpr float kBrowningStep = 0.04f;

constexpr int kFlipSound = 3;
constexpr float kPanTossHeight = 0.1f;
constexpr float kPanTossSeconds = 0.5f;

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

// One of the meters, drawn uniformly; nullptr for an empty list.
Meter* randomMeter(const std::vector<engine::Ref<Meter>>& meters) {
    if (meters.empty()) {
        return nullptr;
    }
    return meters[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(meters.size())))].get();
}

// The renderer of the cooked pancake, the pancake's first child.
engine::MeshRenderer* cookedPancakeRenderer(const engine::Ref<Pancake>& pancake) {
    engine::Transform* cooked = pancake ? pancake->transform().child(0) : nullptr;
    return cooked ? cooked->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
}

void emptyBatter(Pancake& pancake) {
    if (engine::Transform* batter = pancake.transform().child(1)) {
        if (auto* animator = batter->gameObject().getComponent<engine::Animator>()) {
            animator->setFloat(Fluid::kSpeedParameter, 0.0f);
        }
    }
}

// Both outcomes stop the arrow where it is and toss the pancake and the pan. Every meter drives the same
// arrow, so stopping it through any of them stops it.
void tossPancake(PancakeLevelManager& level) {
    if (Meter* meter = randomMeter(level.Meter)) {
        meter->StopArrow();
    }
    if (level.pancake) {
        level.pancake->Flip();
    }
    level.PanAnimation();
}

}  // namespace

void PancakeLevelManager::StartFillingState() {
    currentState = State::FillingState;
    if (Pan) {
        Pan->setActive(true);
        Pan->transform().setLocalPosition(kPanCookingPosition);
        Pan->transform().setLocalEulerAngles(kPanCookingRotation);
    }
    show(Filler, true);
    show(FillerCollisionPointsHolder, true);
    for (const auto& point : FillerCollisionPoints) {
        if (point) {
            point->IsCollidedWithFiller = false;
        }
    }
    startTask(FillingstateCameraMovement());
    if (Steam) {
        Steam->play();
    }
    show(CandelLight, true);
}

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

void PancakeLevelManager::update() {
    // A tap on a button (the settings gear, say) is the button's, never a flip.
    if (currentState != State::FlippingState || !runtime().input().worldPointerPressedThisFrame()) {
        return;
    }
    // The tap judges the arrow where the player sees it; the last physics step may be a frame older.
    if (auto* physics = runtime().system<engine::PhysicsWorld>()) {
        physics->refreshTriggers();
    }
    currentState = State::SyrupState;
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->StopLoopingOption();
        sfx->SetAudioVolume(1.0f);
        sfx->PlaySoundEffect(kFlipSound);
    }
    if (IsArrowInsideGreenArea) {
        ClickAtrightTime();
    } else {
        ClickAtWrongTime();
    }
}

void PancakeLevelManager::ClickCookButton() {
    if (pancake && pancake->PancakeRB) {
        pancake->PancakeRB->setUseGravity(true);
    }
    show(Filler, false);
    show(FillerCollisionPointsHolder, false);
    currentState = State::CookingState;
    SetPancake();
    startTask(Cook());
    show(CookingCanvas, false);
    DestroyFluids();
}

void PancakeLevelManager::StartCookingState() {
    currentState = State::CookingState;
    SetPancake();
}

void PancakeLevelManager::SetPancake() {
    startTask(ActivePancake());
    if (PancakeModel) {
        PancakeModel->transform().setPosition(kPancakeDropPosition);
        PancakeModel->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    }
    if (pancake) {
        pancake->FreePancakeConstrains();
    }
}

engine::Task PancakeLevelManager::ActivePancake() {
    if (!pancake) {
        co_return;
    }
    pancake->gameObject().setActive(true);
    co_await engine::waitSeconds(kPancakeColliderDelay);
    if (pancake) {
        if (auto* collider = pancake->getComponent<engine::MeshCollider>()) {
            collider->setEnabled(true);
        }
    }
}

engine::Task PancakeLevelManager::Cook() {
    while (PancakeMaterial && PancakeMaterial->color.a < 1.0f) {
        PancakeMaterial->color =
            engine::Color(color.r, color.g, color.b, PancakeMaterial->color.a + kBrowningStep);
        co_await engine::endOfFrame();
    }
    co_await engine::nextFrame();
    StartFlippingState();
    startTask(ReturnCameraToInitialPos());
}

void PancakeLevelManager::StartFlippingState() {
    currentState = State::FlippingState;
    // Hiding last customer's green area with the arrow inside reported no exit; the area shown now reports
    // an entry if the arrow rests inside it.
    IsArrowInsideGreenArea = false;
    if (::game::Meter* shown = randomMeter(Meter)) {
        shown->gameObject().setActive(true);
    }
    show(Arrow, true);
    if (::game::Meter* driver = randomMeter(Meter)) {
        driver->MoveArrow();
    }
}

void PancakeLevelManager::ClickAtrightTime() {
    RightFlip = true;
    if (Steam) {
        Steam->stop();
    }
    if (HeartPoof) {
        HeartPoof->play();
    }
    tossPancake(*this);
    cue(KitchenCue::RightFlip);
}

void PancakeLevelManager::ClickAtWrongTime() {
    RightFlip = false;
    if (Steam) {
        Steam->stop();
    }
    if (WhiteSmoke) {
        WhiteSmoke->play();
    }
    ChangePancakeMaterial();
    playRandomEmoji(BadEmojis);
    tossPancake(*this);
    cue(KitchenCue::WrongFlip);
}

void PancakeLevelManager::PanAnimation() {
    if (!Pan) {
        return;
    }
    engine::Transform& pan = Pan->transform();
    const float height = pan.position().y;
    runtime().tweens().moveAxis(pan, 1, height + kPanTossHeight, kPanTossSeconds);
    runtime().tweens().moveAxis(pan, 1, height - kPanTossHeight, kPanTossSeconds).setDelay(kPanTossSeconds);
}

void PancakeLevelManager::ChangePancakeMaterial() {
    if (engine::MeshRenderer* cooked = cookedPancakeRenderer(pancake)) {
        cooked->setSharedMaterial(BurntMaterial);
    }
}

void PancakeLevelManager::FinishFlippingState() {
    for (const auto& meter : Meter) {
        if (meter) {
            meter->gameObject().setActive(false);
        }
    }
    show(Arrow, false);
    if (pancake) {
        pancake->FreezePancake();
    }
    cue(KitchenCue::PancakeToPlate);
    startTask(MoveToPlate());
}

void PancakeLevelManager::ResetPancake() {
    if (engine::MeshRenderer* cooked = cookedPancakeRenderer(pancake)) {
        cooked->setSharedMaterial(PancakeMaterial);
    }
    // The next pancake browns in from the scene's colour again.
    if (PancakeMaterial) {
        PancakeMaterial->color = color;
    }
    if (pancake) {
        engine::Transform& body = pancake->transform();
        if (PancakeInitialPos) {
            body.setPosition(PancakeInitialPos->transform().position());
            body.setRotation(PancakeInitialPos->transform().rotation());
        }
        if (engine::Transform* cooked = body.child(0)) {
            cooked->gameObject().setActive(false);
        }
        emptyBatter(*pancake);
    }
    if (fluid) {
        fluid->n = 0.0f;
        fluid->ToFinishFilling = false;
    }
}

}  // namespace game
