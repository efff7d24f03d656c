#include <gtest/gtest.h>

#include "kitchen/pancake_level_manager.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

class DropCleanUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_.load([this](engine::Scene& scene) {
            level_ = &scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
            fluids_ = &scene.createObject("Fluids");
            level_->Fluids = *fluids_;
        });
    }

    engine::GameObject& drop(const char* name, engine::GameObject* parent = nullptr) {
        return harness_.scene().createObject(name, &(parent ? parent : fluids_)->transform());
    }
    bool exists(const char* name) { return harness_.scene().find(name, true) != nullptr; }

    testing::GameHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    engine::GameObject* fluids_ = nullptr;
};

TEST_F(DropCleanUpTest, DestroysTheDropsPresentAtTheCallOneSecondLaterAndSparesLaterOnes) {
    engine::GameObject& first = drop("First");
    drop("Nested", &first);
    drop("Asleep").setActive(false);
    level_->DestroyFluids();
    harness_.stepSeconds(0.5);
    EXPECT_TRUE(exists("First")) << "nothing goes before the second is over";
    drop("MadeDuringTheWait");
    harness_.stepSeconds(0.52);

    EXPECT_FALSE(exists("First"));
    EXPECT_FALSE(exists("Nested"));
    EXPECT_TRUE(exists("Asleep")) << "inactive when the list was taken";
    EXPECT_TRUE(exists("MadeDuringTheWait"));
    EXPECT_TRUE(exists("Fluids")) << "the container itself stays";
}

TEST_F(DropCleanUpTest, TwoOverlappingCleanUpsEachTakeTheirOwnList) {
    drop("Early");
    level_->DestroyFluids();
    harness_.stepSeconds(0.5);
    drop("Late");
    level_->DestroyFluids();
    harness_.stepSeconds(0.52);
    EXPECT_FALSE(exists("Early"));
    EXPECT_TRUE(exists("Late"));
    harness_.stepSeconds(0.5);
    EXPECT_FALSE(exists("Late"));
}

TEST_F(DropCleanUpTest, AnInactiveContainerListsNothing) {
    drop("Kept");
    fluids_->setActive(false);
    level_->DestroyFluids();
    harness_.stepSeconds(1.1);
    EXPECT_TRUE(exists("Kept"));
}

}  // namespace
}  // namespace game
