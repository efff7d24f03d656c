// The four random-look components share one idea; their tests sit together.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/core/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "presentation/random_animator_controller.hpp"
#include "presentation/random_material.hpp"
#include "presentation/random_mesh.hpp"
#include "presentation/random_sprite.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

// Names the materials m0, m1 and so on, so that a test can tell by name which one was picked.
std::vector<std::shared_ptr<engine::Material>> materials(int count) {
    std::vector<std::shared_ptr<engine::Material>> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(std::make_shared<engine::Material>());
        out.back()->name = "m" + std::to_string(i);
    }
    return out;
}

TEST(RandomMaterialTest, AListOfOneAlwaysGivesThatOneAndLongerListsGiveEachInTime) {
    auto one = materials(1);
    auto three = materials(3);
    std::set<std::string> seen;
    // Each run loads a new scene, because the pick is made as the scene loads. The lists are
    // shared by the runs, so the pointers and names stay comparable.
    for (int run = 0; run < 30; ++run) {
        SceneHarness h;
        // Must come before the load, as the picks are already in place when load returns. Seeds 3
        // to 32 vary the picks between runs and still give the same result every time the test is
        // run.
        engine::Random::seed(3 + run);
        engine::MeshRenderer* single = nullptr;
        engine::MeshRenderer* several = nullptr;
        h.load([&](engine::Scene& s) {
            auto& a = s.createObject("stool");
            single = &a.addComponent<engine::MeshRenderer>();
            // The list is filled after addComponent has returned, so the component must not read
            // it while it is being added.
            a.addComponent<RandomMaterial>().materials = one;
            auto& b = s.createObject("table");
            several = &b.addComponent<engine::MeshRenderer>();
            b.addComponent<RandomMaterial>().materials = three;
        });
        // Compares pointers: the renderer must share the very material from the list, not hold an
        // equal copy.
        EXPECT_EQ(single->sharedMaterial(), one[0]);
        seen.insert(several->sharedMaterial()->name);
    }
    // Equality of the sets checks both ways: each of the three turned up, and nothing from outside
    // the list did.
    EXPECT_EQ(seen, (std::set<std::string>{"m0", "m1", "m2"}));
}

TEST(RandomMeshTest, GivesTheRendererAMeshFromTheList) {
    SceneHarness h;
    auto mesh = std::make_shared<const engine::Mesh>();
    engine::MeshRenderer* renderer = nullptr;
    h.load([&](engine::Scene& s) {
        auto& plant = s.createObject("plant");
        renderer = &plant.addComponent<engine::MeshRenderer>();
        plant.addComponent<RandomMesh>().meshes = {mesh};
    });
    // Again the same object, not a copy. With one entry in the list the pick does not depend on
    // the seed.
    EXPECT_EQ(renderer->mesh(), mesh);
}

TEST(RandomSpriteTest, PicksAgainEachTimeTheObjectIsShown) {
    SceneHarness h;
    engine::GameObject* poster = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    h.load([&](engine::Scene& s) {
        poster = &s.createObject("poster");
        renderer = &poster->addComponent<engine::SpriteRenderer>();
        auto& random = poster->addComponent<RandomSprite>();
        random.image = renderer;
        for (int i = 1; i <= 4; ++i) {
            engine::Sprite sprite;
            // Gives each sprite a different value from 1 to 4, which serves as its mark when it is
            // read back from the renderer.
            sprite.pixelsPerUnit = static_cast<float>(i);
            random.images.push_back(sprite);
        }
    });
    // Seeded after the load, so that the picks counted below come from a known state.
    engine::Random::seed(5);
    std::set<float> seen;
    for (int i = 0; i < 40; ++i) {
        // The poster is already shown, so it has to be hidden first for the next call to be a
        // change. No frame is stepped in between: the new pick must be made within
        // setActive(true).
        poster->setActive(false);
        poster->setActive(true);
        seen.insert(renderer->sprite().pixelsPerUnit);
    }
    // Four distinct marks means that each sprite in the list was picked at least once in the 40
    // showings.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(RandomAnimatorControllerTest, GivesTheAnimatorTheStatesOfOneControllerAndPlaysItsFirst) {
    SceneHarness h;
    engine::Animator* animator = nullptr;
    h.load([&](engine::Scene& s) {
        auto& cook = s.createObject("cook");
        animator = &cook.addComponent<engine::Animator>();
        // The state's function does nothing, as the test looks at the state's name alone.
        AnimatorController idle{"idle", {{"Idle", [](engine::Animator&, engine::GameObject&, float) {}}}};
        cook.addComponent<RandomAnimatorController>().runtimeAnimatorControllers = {idle};
    });
    EXPECT_TRUE(animator->hasState("Idle"));
    // No state was asked for by name, so the first of the controller's list must have been started
    // by the component itself.
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST(RandomLookTest, EmptyListsOrMissingRenderersWarnAndChangeNothing) {
    SceneHarness h;
    engine::MeshRenderer* renderer = nullptr;
    h.load([&](engine::Scene& s) {
        // This object has the renderer but empty lists; the next has a list but no renderer.
        // Together they reach both warnings of RandomMaterial.
        auto& a = s.createObject("bare");
        renderer = &a.addComponent<engine::MeshRenderer>();
        a.addComponent<RandomMaterial>();
        a.addComponent<RandomMesh>();
        s.createObject("no renderer").addComponent<RandomMaterial>().materials = materials(1);
        s.createObject("no animator").addComponent<RandomAnimatorController>();
        s.createObject("no sprite").addComponent<RandomSprite>();
    });
    // The renderer was added without a material, so null here means the empty list left it as it
    // was.
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    for (const char* line : {"RandomMaterial on 'bare' has no materials: set it in the scene",
                             "RandomMesh on 'bare' has no meshes: set it in the scene",
                             "RandomMaterial on 'no renderer' needs a MeshRenderer on its object",
                             "RandomAnimatorController on 'no animator' needs an Animator on its object",
                             "RandomSprite on 'no sprite' has no image: set it in the scene"}) {
        // Prints the expected message on failure, since the loop would otherwise not show which
        // one was absent.
        EXPECT_TRUE(h.log().contains(line)) << line;
    }
}

}  // namespace
}  // namespace game
