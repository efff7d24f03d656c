/*
 * Drives the drop emitter and checks how requests turn into drops, amount and the end-of-filling
 * report. IFluid() only records a request; a physics step uses it to make a drop under the
 * container and to add to n, which also drives the batter animator's Speed. Once n reaches
 * kFilledAmount the emitter sets ToFinishFilling and reports to the controller, which shows the
 * cooking canvas a second later. Time is therefore counted in physics steps where drops matter and
 * in seconds where the canvas does.
 */
#include "kitchen/fluid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kitchen/pancake_level_manager.hpp"
#include "platform/render/animator.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/log_text.hpp"

namespace game {
namespace {

// Asks its emitter for a drop every frame, as the dispenser does while held. Frames come more often than
// physics steps, so every step gets a request.
class Pourer : public engine::Component {
public:
    explicit Pourer(Fluid& fluid) : fluid_(fluid) {}
    void update() override {
        // The reference is tested first, so that a Pourer without an emitter to ask does nothing.
        if (pouring && fluid_) {
            fluid_->IFluid();
        }
    }
    bool pouring = true;

private:
    engine::Ref<Fluid> fluid_;
};

struct EmitterOptions {
    bool withAnimator = true;
    // Null leaves the tool with the tag a new object has.
    const char* tag = nullptr;
};

// A controller whose cook button is the visible sign of the end-of-filling report, a drops container and
// one emitter with a drop template.
class FluidTest : public ::testing::Test {
protected:
    void load(EmitterOptions options = {}) {
        harness_.load([=, this](engine::Scene& scene) {
            PancakeLevelManager& level =
                scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
            engine::GameObject& canvas = scene.createObject("CookingCanvas");
            // Starts hidden, because its appearance is what tells the tests that the report
            // arrived.
            canvas.setActive(false);
            level.CookingCanvas = canvas;
            engine::GameObject& fluids = scene.createObject("Fluids");
            level.Fluids = fluids;

            engine::GameObject& tool = scene.createObject("Tool");
            tool.transform().setPosition({3.0f, 2.0f, 1.0f});
            if (options.tag) {
                tool.setTag(options.tag);
            }
            engine::GameObject& nozzle = scene.createObject("Nozzle", &tool.transform());
            // The tool stands at y = 2, so the nozzle, and with it each new drop, is at (3, 1.5,
            // 1) in the world.
            nozzle.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
            fluid_ = &tool.addComponent<Fluid>();
            fluid_->sphereFluid = {"Drop", [](engine::GameObject& drop) {
                                       drop.transform().setLocalScale(engine::Vec3(0.04f));
                                   }};
            fluid_->pointToInstantiate = nozzle;
            fluid_->Fluids = fluids;
            if (options.withAnimator) {
                animator_ = &scene.createObject("Batter").addComponent<engine::Animator>();
                fluid_->doughAnimator = *animator_;
            }
            level.fluid = *fluid_;
        });
        fluids_ = harness_.scene().find("Fluids");
    }

    int drops() const { return fluids_->transform().childCount(); }
    // Relies on find() passing over inactive objects: the canvas exists the whole time, but is
    // found only while it is active.
    bool cookButtonShown() { return harness_.scene().find("CookingCanvas") != nullptr; }

    // Steps whole frames until `count` more physics steps have run.
    void stepPhysics(int count) {
        // Fixed time is a sum of rounded steps and may end a hair below the exact target. The
        // small margin keeps that from costing one more frame and perhaps one more physics step.
        const double until = harness_.time().fixedTime() + count * harness_.time().fixedDeltaTime() - 1e-9;
        while (harness_.time().fixedTime() < until) {
            harness_.step();
        }
    }

    // Made on first use, so a test that calls IFluid() itself has no second source of requests.
    // Call it only after load(), since it needs the scene and fluid_.
    Pourer& pourer() {
        if (!pourer_) {
            pourer_ = &harness_.scene().createObject("Pourer").addComponent<Pourer>(*fluid_);
        }
        return *pourer_;
    }

    testing::GameHarness harness_;
    Fluid* fluid_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::GameObject* fluids_ = nullptr;
    Pourer* pourer_ = nullptr;
};

TEST_F(FluidTest, TwoRequestsBetweenPhysicsStepsMakeOneDrop) {
    load();
    stepPhysics(1);
    fluid_->IFluid();
    fluid_->IFluid();
    stepPhysics(1);
    EXPECT_EQ(drops(), 1);
    // One step of 0.02 s is counted, not two: the second request before the same step adds neither
    // a drop nor any amount.
    EXPECT_FLOAT_EQ(fluid_->n, 0.02f * Fluid::kPourRate);
    stepPhysics(3);
    EXPECT_EQ(drops(), 1) << "no request, no drop";
}

TEST_F(FluidTest, ADropAppearsAtTheSpawnPointUnderTheContainerWithTheTemplateScale) {
    load();
    fluid_->IFluid();
    stepPhysics(1);
    ASSERT_EQ(drops(), 1);
    engine::GameObject* drop = fluid_->lastDrop();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->transform().parent(), &fluids_->transform());
    EXPECT_NEAR(glm::distance(drop->transform().position(), engine::Vec3(3.0f, 1.5f, 1.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(drop->transform().localScale().x, 0.04f, 1e-6f);
}

TEST_F(FluidTest, ToolsTaggedSyrupMakeLargerDrops) {
    load({.withAnimator = false, .tag = "Syrup"});
    fluid_->IFluid();
    stepPhysics(1);
    ASSERT_NE(fluid_->lastDrop(), nullptr);
    // The template has set 0.04 on the drop; for this tag the emitter's own scale replaces it.
    EXPECT_FLOAT_EQ(fluid_->lastDrop()->transform().localScale().y, Fluid::kSyrupDropScale);
}

TEST_F(FluidTest, OneDropPerPhysicsStepWhileRequestedEveryFrame) {
    load();
    pourer();
    // One frame gets the new component running, so that the count below begins in the middle of a
    // steady pour.
    harness_.step();
    const int before = drops();
    stepPhysics(20);
    EXPECT_EQ(drops() - before, 20);
    EXPECT_FLOAT_EQ(animator_->getFloat("Speed"), fluid_->n);
}

class FluidFrameRateTest : public FluidTest, public ::testing::WithParamInterface<double> {};

// At 20 and 30 frames a second most frames run two or three physics steps; each must pour.
TEST_P(FluidFrameRateTest, AHeldPourFillsAtTheSameRateAtAnyFrameRate) {
    const double frameDelta = GetParam();
    load();
    pourer();
    harness_.step();
    const float before = fluid_->n;
    const int dropsBefore = drops();
    const double start = harness_.time().fixedTime();
    // The last frame may carry fixed time past the full second, as a frame of 0.1 s runs several
    // steps. The steps are therefore counted afterwards from the time that really passed, not
    // taken to be 50.
    while (harness_.time().fixedTime() < start + 1.0 - 1e-6) {
        harness_.runtime().frame(frameDelta);
    }
    const double step = harness_.time().fixedDeltaTime();
    // Rounded, because the quotient can come out just under a whole number and a plain cast would
    // then lose a step.
    const int steps = static_cast<int>(std::lround((harness_.time().fixedTime() - start) / step));
    EXPECT_EQ(drops() - dropsBefore, steps);
    EXPECT_NEAR(fluid_->n - before, steps * step * Fluid::kPourRate, 1e-4f);

    // The last request is used by the next frame that runs physics; nothing pours after it.
    pourer().pouring = false;
    const auto runFor = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += frameDelta) {
            harness_.runtime().frame(frameDelta);
        }
    };
    // A tenth of a second is at least one frame at the slowest rate here, enough to use up the
    // request left over from the last pouring frame.
    runFor(0.1);
    const int afterRelease = drops();
    runFor(0.5);
    EXPECT_EQ(drops(), afterRelease);
}

INSTANTIATE_TEST_SUITE_P(FrameDeltas, FluidFrameRateTest,
                         ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 0.05, 0.1),
                         [](const ::testing::TestParamInfo<double>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // rate is rounded to a whole number: 0.05 becomes At20Fps.
                             return "At" + std::to_string(std::lround(1.0 / info.param)) + "Fps";
                         });

TEST_F(FluidTest, TheEndOfFillingIsReportedOnceWhenTheAmountReachesItsMark) {
    load();
    pourer();
    // 0.4 at 0.003 a step is reached at the 134th drop-making step.
    stepPhysics(132);
    EXPECT_FALSE(fluid_->ToFinishFilling);
    // After 132 steps the amount is at most 0.396. Three more bring it to 0.405, or to 0.402 if
    // the pourer missed the first step, so the mark is passed either way.
    stepPhysics(3);
    EXPECT_TRUE(fluid_->ToFinishFilling);
    EXPECT_GE(fluid_->n, Fluid::kFilledAmount);
    EXPECT_FALSE(cookButtonShown()) << "the cook button follows a second later";
    harness_.stepSeconds(1.02);
    ASSERT_TRUE(cookButtonShown());

    // Pouring on raises the amount and the batter, and reports nothing again.
    PancakeLevelManager::Instance->CookingCanvas->setActive(false);
    const float amount = fluid_->n;
    harness_.stepSeconds(3.0);
    EXPECT_GT(fluid_->n, amount);
    EXPECT_FLOAT_EQ(animator_->getFloat("Speed"), fluid_->n);
    EXPECT_FALSE(cookButtonShown());
}

TEST_F(FluidTest, ResetAmountReportsAgainForTheNextCustomer) {
    load();
    pourer();
    harness_.stepSeconds(3.0);
    ASSERT_TRUE(fluid_->ToFinishFilling);
    harness_.stepSeconds(1.1);
    PancakeLevelManager::Instance->CookingCanvas->setActive(false);
    // Both must be reset: the amount so that it has to climb to the mark again, the flag because
    // it holds back a second report.
    fluid_->n = 0.0f;
    fluid_->ToFinishFilling = false;
    // At 0.15 a second the amount needs about 2.7 s to reach 0.4, and the canvas follows one
    // second later, so four seconds cover both.
    harness_.stepSeconds(4.0);
    EXPECT_TRUE(fluid_->ToFinishFilling);
    EXPECT_TRUE(cookButtonShown());
}

TEST_F(FluidTest, WithoutABatterAnimatorTheEndOfFillingIsNeverReported) {
    load({.withAnimator = false});
    pourer();
    harness_.stepSeconds(6.0);
    // Six seconds give about 0.9, more than twice the mark, so the missing report is not a matter
    // of too short a pour.
    EXPECT_GT(fluid_->n, 0.8f);
    EXPECT_FALSE(fluid_->ToFinishFilling);
    EXPECT_FALSE(cookButtonShown());
}

TEST_F(FluidTest, MissingTemplateOrContainerIsReportedOnceAndNothingBreaks) {
    load();
    fluid_->sphereFluid = {};
    pourer();
    stepPhysics(5);
    EXPECT_EQ(drops(), 0);
    // Five steps each lack the template, yet the message is logged once.
    EXPECT_EQ(engine::testing::countLinesContaining(harness_.log(), "set sphereFluid"), 1);
    EXPECT_GT(fluid_->n, 0.0f) << "the amount still counts the pour";

    fluid_->sphereFluid = {"Drop", [](engine::GameObject&) {}};
    fluid_->Fluids = nullptr;
    stepPhysics(5);
    EXPECT_EQ(engine::testing::countLinesContaining(harness_.log(), "set Fluids"), 1);
    ASSERT_NE(fluid_->lastDrop(), nullptr);
    // Without a container the drop is still made, and hangs under the spawn point instead.
    EXPECT_EQ(fluid_->lastDrop()->transform().parent()->gameObject().name(), "Nozzle");
}

}  // namespace
}  // namespace game
