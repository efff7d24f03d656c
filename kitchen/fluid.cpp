/*
 * Turns requests to pour into drops at the pace of the physics steps. A request is only noted when
 * it is made; the physics step takes it up, adds to the poured amount and makes one drop. Where a
 * dough animator is set, the same step passes the amount on and tells the controller when filling
 * is done.
 */
#include "kitchen/fluid.hpp"

#include <string>

#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace game {

void Fluid::IFluid() {
    canFluid.request();
}

void Fluid::fixedUpdate() {
    if (!canFluid.take(time())) {
        return;
    }
    n += time().fixedDeltaTime() * kPourRate;
    makeDrop();
    if (engine::Animator* dough = doughAnimator.get()) {
        dough->setFloat(kSpeedParameter, n);
        // While requests keep coming, n grows past kFilledAmount, so it is the flag that holds
        // FinishFilling() to one call.
        if (n >= kFilledAmount && !ToFinishFilling) {
            ToFinishFilling = true;
            if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
                level->FinishFilling();
            }
        }
    }
}

void Fluid::makeDrop() {
    if (!sphereFluid.build) {
        if (!reportedMissingTemplate_) {
            reportedMissingTemplate_ = true;
            engine::Log::error("Fluid on " + gameObject().name() +
                               " has no drop template, so it pours nothing; set sphereFluid in the scene");
        }
        return;
    }
    engine::Transform& spawn = pointToInstantiate ? pointToInstantiate->transform() : transform();
    engine::GameObject& drop = scene().instantiate(sphereFluid, &spawn);
    if (Fluids) {
        drop.transform().setParent(&Fluids->transform(), true);
    } else if (!reportedMissingContainer_) {
        reportedMissingContainer_ = true;
        engine::Log::error("Fluid on " + gameObject().name() +
                           " has no Fluids container, so its drops are never cleaned up; set Fluids in "
                           "the scene to the controller's Fluids");
    }
    // Set after the change of parent, because a local scale is relative to the parent the drop
    // ends up with.
    if (gameObject().compareTag(kSyrupTag)) {
        drop.transform().setLocalScale(engine::Vec3(kSyrupDropScale));
    }
    fluid = drop;
}

}  // namespace game
