/*
 * Builds small scenes and checks what RenderQueue::build collects from them for one camera: opaque
 * items, transparent items and lights. The fixture loads a scene holding just a camera, and each
 * test adds its own objects before building the queue. Draw order is checked through item depth,
 * lights through their order, number and final colour.
 */
#include "platform/render/render_queue.hpp"

#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

class RenderQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointers taken here do not own anything. They let the tests add objects and pass the
        // camera after the load callback has returned.
        h_.load([this](Scene& s) {
            auto& c = s.createObject("Camera");
            c.setTag("MainCamera");
            camera_ = &c.addComponent<Camera>();
            scene_ = &s;
        });
    }

    // The camera is left where it was created, and the tests expect an object's z to come back as
    // its depth. The returned reference lets a test change the renderer in the same statement.
    MeshRenderer& meshAt(const std::string& name, float z, std::shared_ptr<Material> material) {
        auto& o = scene_->createObject(name);
        o.transform().setPosition({0, 0, z});
        return o.addComponent<MeshRenderer>(mesh_, std::move(material));
    }

    SceneHarness h_;
    Scene* scene_ = nullptr;
    Camera* camera_ = nullptr;
    std::shared_ptr<const Mesh> mesh_ = std::make_shared<const Mesh>(boxMesh());
    std::shared_ptr<Material> opaque_ = std::make_shared<Material>();
    // An alpha of 0.5 is what sends a mesh to the transparent list; nothing else differs from the
    // opaque material.
    std::shared_ptr<Material> glass_ = [] {
        auto m = std::make_shared<Material>();
        m->color.a = 0.5f;
        return m;
    }();
};

std::vector<float> depths(const std::vector<DrawItem>& items) {
    std::vector<float> out;
    for (const DrawItem& i : items) {
        out.push_back(i.depth);
    }
    return out;
}

TEST_F(RenderQueueTest, OpaqueFrontToBackTransparentBackToFrontWithSpritesAndParticles) {
    meshAt("far", 20, opaque_);
    meshAt("near", 5, opaque_);
    meshAt("glassNear", 4, glass_);
    meshAt("glassFar", 30, glass_);
    auto image = std::make_shared<const Image>(100, 100, Color::white);
    auto& sprite = scene_->createObject("sprite");
    sprite.transform().setPosition({0, 0, 10});
    sprite.addComponent<SpriteRenderer>(Sprite::of(image));
    auto& fx = scene_->createObject("fx");
    fx.transform().setPosition({0, 0, 15});
    ParticleSettings settings;
    settings.shape = EmitterShape::Box;
    // No box size and no start speed keep the particles at the emitter, so the depth can be
    // compared exactly with 15.
    settings.boxSize = Vec3(0.0f);
    settings.startSpeed = 0.0f;
    // Three particles still make one entry: the transparent list below has four items, for two
    // glass meshes, one sprite and this system.
    fx.addComponent<ParticleSystem>(settings).emit(3);

    const RenderQueue q = RenderQueue::build(h_.runtime(), *camera_);
    EXPECT_EQ(depths(q.opaque), (std::vector<float>{5, 20}));
    EXPECT_EQ(depths(q.transparent), (std::vector<float>{30, 15, 10, 4}));
    EXPECT_EQ(q.transparent[1].kind, DrawItem::Kind::Particles);
    EXPECT_EQ(q.transparent[2].kind, DrawItem::Kind::Sprite);
}

TEST_F(RenderQueueTest, SkipsDisabledInactiveAndIncompleteRenderersAndUsesTheOwnMaterial) {
    // Four objects each lack one thing needed for drawing: an enabled component, an active object,
    // a material, a mesh.
    meshAt("disabled", 5, opaque_).setEnabled(false);
    meshAt("inactive", 5, opaque_).gameObject().setActive(false);
    meshAt("noMaterial", 5, nullptr);
    meshAt("noMesh", 5, opaque_).setMesh(nullptr);
    // Created with the opaque material, then faded through material(). The queue must sort it by
    // that alpha of 0.25 and point at the same material instance.
    MeshRenderer& own = meshAt("own", 7, opaque_);
    own.material().color.a = 0.25f;
    const RenderQueue q = RenderQueue::build(h_.runtime(), *camera_);
    EXPECT_TRUE(q.opaque.empty());
    ASSERT_EQ(q.transparent.size(), 1u);
    EXPECT_EQ(q.transparent[0].material, &own.material());
}

TEST_F(RenderQueueTest, KeepsTheBrightestDirectionalAndNearestPointLights) {
    RenderSettings::of(h_.runtime()).setAmbientLight(Color(0.1f, 0.2f, 0.3f));
    // The order 0.5, 2, 1 is not sorted, so keeping the first two or the creation order would
    // fail. The light of 0.5 is the one dropped, and only the light of 2 has shadows.
    for (float intensity : {0.5f, 2.0f, 1.0f}) {
        auto& o = scene_->createObject("sun");
        auto& sun = o.addComponent<Light>(LightType::Directional);
        sun.setIntensity(intensity);
        sun.setShadows(intensity > 1.0f);
        sun.setShadowStrength(0.6f);
        o.transform().setEulerAngles({90, 0, 0});
    }
    // Candles are made from the farthest, z 12, to the nearest, z 1. The four kept must be z 1 to
    // 4, nearest first.
    for (int i = 12; i > 0; --i) {
        auto& o = scene_->createObject("candle");
        o.transform().setPosition({0, 0, static_cast<float>(i)});
        o.addComponent<Light>(LightType::Point).setColor(Color(1, 0.5f, 0));
    }
    const RenderQueue q = RenderQueue::build(h_.runtime(), *camera_);
    // Colours in linear light (squared), times the intensity.
    EXPECT_NEAR(glm::length(q.lights.ambient - Vec3(0.01f, 0.04f, 0.09f)), 0.0f, 1e-6f);
    ASSERT_EQ(q.lights.directional.size(), 2u);
    // Intensity is multiplied in without being squared: 2 gives 2, not 4. For the candles below,
    // green 0.5 becomes 0.25.
    EXPECT_EQ(q.lights.directional[0].color, Vec3(2.0f));
    EXPECT_TRUE(q.lights.directional[0].shadows);
    EXPECT_FLOAT_EQ(q.lights.directional[0].shadowStrength, 0.6f);
    EXPECT_EQ(q.lights.directional[1].color, Vec3(1.0f));
    EXPECT_FALSE(q.lights.directional[1].shadows);
    EXPECT_NEAR(q.lights.directional[0].direction.y, -1.0f, 1e-5f) << "pitched down 90 degrees";
    ASSERT_EQ(q.lights.point.size(), 4u);
    EXPECT_EQ(q.lights.point.front().position.z, 1.0f);
    EXPECT_EQ(q.lights.point.back().position.z, 4.0f);
    EXPECT_EQ(q.lights.point.front().color, Vec3(1, 0.25f, 0));
}

}  // namespace
}  // namespace engine
