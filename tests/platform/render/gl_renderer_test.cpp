#include "platform/render/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/log_text.hpp"
#include "tests/support/offscreen_gl.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Draws into the tests' offscreen context.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::OffscreenGl::makeCurrent()) {
            GTEST_SKIP() << testing::OffscreenGl::unavailableReason();
        }
        renderer_ = GlRenderer::create();
        ASSERT_NE(renderer_, nullptr);
    }

    // A camera at the origin looking along +z, with full white ambient light and no other light, so
    // materials show their own colour.
    void load(const std::function<void(Scene&)>& build) {
        h_.load([&](Scene& s) {
            auto& c = s.createObject("Camera");
            c.setTag("MainCamera");
            camera_ = &c.addComponent<Camera>();
            camera_->setBackgroundColor(Color(0, 0, 0));
            build(s);
        });
        RenderSettings::of(h_.runtime()).setAmbientLight(Color::white);
    }

    Image frame(const std::vector<ScreenQuad>& overlay = {}) {
        renderer_->draw(h_.runtime(), kWidth, kHeight, overlay);
        return renderer_->readPixels();
    }

    // Screen pixel with (0, 0) at the bottom left, from a top-row-first image.
    static Rgba8 at(const Image& image, int x, int yFromBottom) {
        return image.pixel(x, image.height() - 1 - yFromBottom);
    }
    static Rgba8 centre(const Image& image) { return at(image, kWidth / 2, kHeight / 2); }

    static void save(const Image& image, const std::string& name) {
        writePng((std::filesystem::temp_directory_path() / ("pancake-" + name + ".png")).string(), image);
    }

    // Unlit, so it shows its colour exactly: for what is drawn where.
    static std::shared_ptr<Material> material(Color color) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->unlit = true;
        return m;
    }
    static std::shared_ptr<Material> lit(Color color) {
        auto m = std::make_shared<Material>();
        m->color = color;
        return m;
    }

    // What a lit surface of white shows for a sum of light in linear light: the tone curve, then the
    // encoding back.
    static float shown(float light) {
        const float over = std::max(light - 0.7f, 0.0f);
        return std::sqrt(std::min(light, 0.7f) + over / (1.0f + over / 0.45f)) * 255.0f;
    }

    // A white floor split finely enough for light looked up at its vertices.
    static GameObject& floor(Scene& s, const Vec3& at) {
        auto& o = s.createObject("floor");
        o.transform().setPosition(at);
        o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(planeMesh(8, 8, 64)), lit(Color::white));
        return o;
    }

    static GameObject& box(Scene& s, const Vec3& at, Color color, const Vec3& size = Vec3(1.0f)) {
        auto& o = s.createObject("box");
        o.transform().setPosition(at);
        o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(boxMesh(size)), material(color));
        return o;
    }

    SceneHarness h_;
    Camera* camera_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
};

TEST_F(GlRendererTest, BoxInFrontOfTheCameraFillsTheCentreWithItsColour) {
    load([](Scene& s) { box(s, {0, 0, 5}, Color::red); });
    const Image image = frame();
    save(image, "render-box");
    ASSERT_EQ(image.width(), kWidth);
    const Rgba8 c = centre(image);
    EXPECT_GT(c.r, 240);
    EXPECT_LT(c.g, 10);
    EXPECT_LT(c.b, 10);
    EXPECT_EQ(at(image, 2, 2), (Rgba8{0, 0, 0, 255})) << "background in the corner";
    EXPECT_EQ(renderer_->drawCallCount(), 1);
}

TEST_F(GlRendererTest, LightAddsUpInLinearLightFromTheSkyTheGroundAndTheKeyLight) {
    Light* sun = nullptr;
    load([&](Scene& s) {
        auto& wall = s.createObject("wall");
        wall.transform().setPosition({0, 0, 5});
        wall.addComponent<MeshRenderer>(std::make_shared<const Mesh>(boxMesh(Vec3(1.0f))), lit(Color::white));
        sun = &s.createObject("sun").addComponent<Light>(LightType::Directional);
        sun->setIntensity(0.5f);
    });
    // A grey of 0.2 is 0.04 in linear light; the box's face looks back at the camera, sideways to both.
    RenderSettings::of(h_.runtime()).setAmbientLight(Color(0.2f, 0.2f, 0.2f));
    // Shining along +z, onto the face that looks back at the camera.
    EXPECT_NEAR(centre(frame()).r, shown(0.04f + 0.5f), 2);
    sun->transform().setEulerAngles({0, 180, 0});
    EXPECT_NEAR(centre(frame()).r, shown(0.04f), 2);
    // Sky above and ground below: a face turned sideways gets half of each.
    RenderSettings::of(h_.runtime()).setAmbientGradient(Color(0.6f, 0.6f, 0.6f), Color(0.2f, 0.2f, 0.2f));
    EXPECT_NEAR(centre(frame()).r, shown(0.5f * (0.36f + 0.04f)), 2);
    // A rim light shows where a surface turns from the camera, and only there.
    RenderSettings::of(h_.runtime()).setAmbientLight(Color::black);
    RenderSettings::of(h_.runtime()).setRimLight(Color::white);
    EXPECT_LT(centre(frame()).r, 3);
}

TEST_F(GlRendererTest, LitShapesShadeTowardsTheirLightsAndAPointLightFadesWithRange) {
    load([](Scene& s) {
        auto& ball = s.createObject("ball");
        ball.transform().setPosition({-1.2f, 0.6f, 6});
        ball.addComponent<MeshRenderer>(std::make_shared<const Mesh>(sphereMesh(0.8f)), lit(Color::white));
        auto& pan = s.createObject("pan");
        pan.transform().setPosition({1.2f, 0.2f, 6});
        pan.transform().setEulerAngles({-30, 0, 0});
        pan.addComponent<MeshRenderer>(std::make_shared<const Mesh>(cylinderMesh(0.8f, 0.3f)),
                                       lit(Color(0.9f, 0.6f, 0.3f)));
        floor(s, {0, -1, 6});
        // Shining along +x: the ball's left side faces the light.
        auto& sun = s.createObject("sun");
        sun.transform().setEulerAngles({0, 90, 0});
        sun.addComponent<Light>(LightType::Directional).setIntensity(0.8f);
        auto& candle = s.createObject("candle");
        candle.transform().setPosition({0, -0.5f, 4});
        auto& flame = candle.addComponent<Light>(LightType::Point);
        flame.setColor(Color(1, 0.6f, 0.2f));
        flame.setRange(2);
    });
    RenderSettings::of(h_.runtime()).setAmbientLight(Color(0.1f, 0.1f, 0.1f));
    const Image image = frame();
    save(image, "render-lit");
    // The ball sits left of centre; compare its left and right rims.
    const Vec3 ballCentre = camera_->worldToScreenPoint({-1.2f, 0.6f, 6});
    const int bx = static_cast<int>(ballCentre.x);
    const int by = static_cast<int>(ballCentre.y);
    EXPECT_GT(at(image, bx - 12, by).r, at(image, bx + 12, by).r + 80);
    // The candle lights the floor near it, and not the floor far behind.
    const Vec3 nearFloor = camera_->worldToScreenPoint({0, -1, 4.5f});
    const Vec3 farFloor = camera_->worldToScreenPoint({0, -1, 9.5f});
    EXPECT_GT(at(image, static_cast<int>(nearFloor.x), static_cast<int>(nearFloor.y)).r, 100);
    EXPECT_LT(at(image, static_cast<int>(farFloor.x), static_cast<int>(farFloor.y)).r, 50);
}

// Seen from above at a slant: a box over a white floor, the sun high behind it, so the shadow falls
// towards the camera.
class GlRendererShadowTest : public GlRendererTest {
protected:
    void loadShadowScene() {
        load([&](Scene& s) {
            floor(s, {0, -1, 6});
            caster_ = &s.createObject("caster");
            caster_->transform().setPosition({0, 0, 6});
            caster_->addComponent<MeshRenderer>(std::make_shared<const Mesh>(boxMesh(Vec3(1.0f))),
                                                lit(Color::red));
            auto& o = s.createObject("sun");
            o.transform().setEulerAngles({60, 180, 0});
            sun_ = &o.addComponent<Light>(LightType::Directional);
            sun_->setShadows(true);
        });
        RenderSettings::of(h_.runtime()).setAmbientLight(Color(0.2f, 0.2f, 0.2f));
        camera_->transform().setPosition({0, 3, 1});
        camera_->transform().setEulerAngles({35, 0, 0});
    }

    int floorAt(const Image& image, Vec3 world) const {
        const Vec3 p = camera_->worldToScreenPoint(world);
        return at(image, static_cast<int>(p.x), static_cast<int>(p.y)).r;
    }

    // In the shadow in front of the box, and well clear of it; the sun reaches the floor at 60 degrees.
    static inline const Vec3 kUnder{0.0f, -1.0f, 5.0f};
    static inline const Vec3 kClear{2.5f, -1.0f, 5.0f};
    const float sunOnFloor_ = std::sin(glm::radians(60.0f));
    GameObject* caster_ = nullptr;
    Light* sun_ = nullptr;
};

TEST_F(GlRendererShadowTest, TheKeyLightsShadowFallsUnderWhatCastsIt) {
    loadShadowScene();
    const Image shadowed = frame();
    save(shadowed, "render-shadow");
    EXPECT_NEAR(floorAt(shadowed, kUnder), shown(0.04f), 6);
    EXPECT_NEAR(floorAt(shadowed, kClear), shown(0.04f + sunOnFloor_), 3);
    EXPECT_GT(renderer_->shadowDrawCallCount(), 0);

    // The view reads the map drawn a frame before: a change to the casters shows in the frame after.
    const auto settled = [&] {
        frame();
        return frame();
    };
    sun_->setShadowStrength(0.5f);
    EXPECT_NEAR(floorAt(settled(), kUnder), shown(0.04f + 0.5f * sunOnFloor_), 6);
    // A caster can be told not to; unlit things and lights without shadows cast none.
    sun_->setShadowStrength(1.0f);
    MeshRenderer& renderer = *caster_->getComponent<MeshRenderer>();
    renderer.setCastsShadows(false);
    EXPECT_NEAR(floorAt(settled(), kUnder), shown(0.04f + sunOnFloor_), 3);
    renderer.setCastsShadows(true);
    renderer.material().unlit = true;
    EXPECT_NEAR(floorAt(settled(), kUnder), shown(0.04f + sunOnFloor_), 3);
    renderer.material().unlit = false;
    sun_->setShadows(false);
    EXPECT_NEAR(floorAt(frame(), kUnder), shown(0.04f + sunOnFloor_), 3);
    EXPECT_EQ(renderer_->shadowDrawCallCount(), 0);
}

// The map drawn a frame before is read only where it was drawn for the same view: after a camera move or a
// scene load the frame reads its own map, so no shadow is ever out of place by more than a frame's motion.
TEST_F(GlRendererShadowTest, ShadowsFromTheFrameBeforeOnlyForTheSameViewAndScene) {
    loadShadowScene();
    const float lit = shown(0.04f + sunOnFloor_);
    const float dark = shown(0.04f);
    frame();
    EXPECT_NEAR(floorAt(frame(), kUnder), dark, 6);

    // Taken away in a still view: the frame after shows it gone.
    caster_->setActive(false);
    EXPECT_NEAR(floorAt(frame(), kUnder), dark, 6);
    EXPECT_NEAR(floorAt(frame(), kUnder), lit, 3);

    // Back, with the camera turned a little: the shadow is there at once.
    caster_->setActive(true);
    camera_->transform().setEulerAngles({34, 0, 0});
    EXPECT_NEAR(floorAt(frame(), kUnder), dark, 6);

    // A new scene with the same view but no caster.
    frame();
    loadShadowScene();
    caster_->setActive(false);
    camera_->transform().setEulerAngles({34, 0, 0});
    EXPECT_NEAR(floorAt(frame(), kUnder), lit, 3);
}

TEST_F(GlRendererTest, FlatShadingShowsTheMaterialsOwnColoursWithoutAShadowMap) {
    load([](Scene& s) {
        box(s, {0, 0, 5}, Color::red).getComponent<MeshRenderer>()->material().unlit = false;
        auto& o = s.createObject("sun");
        o.transform().setEulerAngles({0, 180, 0});
        o.addComponent<Light>(LightType::Directional).setShadows(true);
    });
    RenderSettings::of(h_.runtime()).setAmbientLight(Color::black);
    EXPECT_LT(centre(frame()).r, 3) << "lit from behind only";
    renderer_->setShading(GlRenderer::Shading::Flat);
    EXPECT_EQ(centre(frame()), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(renderer_->shadowDrawCallCount(), 0);
}

TEST_F(GlRendererTest, CopiesOfOneMeshAndMaterialShareDrawCallsAndWhatIsOutOfViewIsNotDrawn) {
    constexpr int kCopies = 40;
    load([](Scene& s) {
        const auto mesh = std::make_shared<const Mesh>(boxMesh(Vec3(0.1f)));
        const auto white = material(Color::white);
        for (int i = 0; i < kCopies; ++i) {
            auto& o = s.createObject("copy");
            o.transform().setPosition({-2.0f + 0.1f * i, 0, 5});
            o.addComponent<MeshRenderer>(mesh, white);
        }
        // Behind the camera.
        box(s, {0, 0, -5}, Color::green);
    });
    const Image image = frame();
    // Sixteen copies a draw call.
    EXPECT_EQ(renderer_->drawCallCount(), 3);
    for (int i : {0, kCopies / 2, kCopies - 1}) {
        const Vec3 p = camera_->worldToScreenPoint({-2.0f + 0.1f * i, 0, 5});
        EXPECT_EQ(at(image, static_cast<int>(p.x), static_cast<int>(p.y)), (Rgba8{255, 255, 255, 255})) << i;
    }
}

TEST_F(GlRendererTest, MirroredObjectStillShowsItsOutsideAndZeroScaleShowsNothing) {
    GameObject* mirrored = nullptr;
    load([&](Scene& s) {
        mirrored = &box(s, {0, 0, 5}, Color::green);
        mirrored->transform().setLocalScale({-1, 1, 1});
    });
    EXPECT_GT(centre(frame()).g, 240);
    mirrored->transform().setLocalScale({0, 0, 0});
    EXPECT_EQ(centre(frame()), (Rgba8{0, 0, 0, 255}));
}

TEST_F(GlRendererTest, TransparentQuadBlendsOverTheOpaqueBoxBehindIt) {
    load([](Scene& s) {
        box(s, {0, 0, 10}, Color::blue, Vec3(4.0f));
        // Added before the box behind it: the transparent pass must still come after the opaque one.
        auto& glass = s.createObject("glass");
        glass.transform().setPosition({0, 0, 5});
        glass.addComponent<MeshRenderer>(std::make_shared<const Mesh>(quadMesh({2, 2})),
                                         material(Color::red.withAlpha(0.5f)));
    });
    const Image image = frame();
    save(image, "render-transparent");
    const Rgba8 c = centre(image);
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_LT(c.g, 5);
    EXPECT_NEAR(c.b, 127, 3);
}

TEST_F(GlRendererTest, ScreenQuadsDrawOnTopRightWayUpAndReadPixelsIsTopRowFirst) {
    load([](Scene& s) { box(s, {0, 0, 5}, Color::red, Vec3(10, 10, 1)); });
    // Top half of the image yellow, bottom half blue.
    auto image = std::make_shared<Image>(4, 4, Color::blue);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            image->setPixel(x, y, Color(1, 1, 0, 1));
        }
    }
    ScreenQuad solid;
    solid.corners = {Vec2(70, 50), Vec2(90, 50), Vec2(90, 70), Vec2(70, 70)};
    solid.color = Vec4(0, 1, 0, 1);
    ScreenQuad picture;
    picture.corners = {Vec2(0, 0), Vec2(40, 0), Vec2(40, 40), Vec2(0, 40)};
    picture.image = image;
    ScreenQuad faded = solid;
    faded.corners = {Vec2(120, 80), Vec2(160, 80), Vec2(160, 120), Vec2(120, 120)};
    faded.color = Vec4(0, 0, 1, 0.5f);

    const Image shot = frame({picture, solid, faded});
    save(shot, "render-overlay");
    EXPECT_EQ(centre(shot), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(at(shot, 20, 35), (Rgba8{255, 255, 0, 255})) << "the image's top row at the top";
    EXPECT_EQ(at(shot, 20, 5), (Rgba8{0, 0, 255, 255}));
    const Rgba8 blend = at(shot, 140, 100);
    EXPECT_NEAR(blend.r, 128, 3);
    EXPECT_NEAR(blend.b, 128, 3);
    // In the read-back, row 0 is the top of the screen.
    EXPECT_EQ(shot.pixel(150, 0), blend);
    EXPECT_EQ(shot.pixel(20, kHeight - 6), (Rgba8{0, 0, 255, 255}));
    // One box, then three quads with three textures (image, white, white: the last two batch).
    EXPECT_EQ(renderer_->drawCallCount(), 3);
}

TEST_F(GlRendererTest, OverlayTexturesUploadOnceAndAgainWhenTheVersionChanges) {
    load([](Scene&) {});
    auto image = std::make_shared<Image>(8, 8, Color::red);
    ScreenQuad q;
    q.corners = {Vec2(0, 0), Vec2(kWidth, 0), Vec2(kWidth, kHeight), Vec2(0, kHeight)};
    q.image = image;
    frame({q});
    frame({q});
    EXPECT_EQ(renderer_->textureUploadCount(), 1);
    image->fill(Color::green);
    q.imageVersion = 1;
    EXPECT_EQ(centre(frame({q})), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(renderer_->textureUploadCount(), 2);
    // Kept while the image lives, however long it is not drawn; dropped once it dies.
    for (int i = 0; i < 700; ++i) {
        renderer_->draw(h_.runtime(), kWidth, kHeight, {});
    }
    frame({q});
    EXPECT_EQ(renderer_->textureUploadCount(), 2);
    const int held = renderer_->textureCount();
    q.image.reset();
    image.reset();
    frame({q});
    EXPECT_EQ(renderer_->textureCount(), held - 1);
}

TEST_F(GlRendererTest, PrepareUploadsHiddenTexturesAndTheWholeOverlaySoDrawingUploadsNothing) {
    auto picture = std::make_shared<Image>(8, 8, Color::blue);
    auto tiles = std::make_shared<Image>(8, 8, Color::red);
    load([&](Scene& s) {
        auto& hidden = box(s, {0, 0, 5}, Color::white);
        hidden.getComponent<MeshRenderer>()->material().mainTexture = tiles;
        hidden.setActive(false);
    });
    ScreenQuad q;
    q.corners = {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10)};
    q.image = picture;
    renderer_->prepare(h_.runtime(), {q});
    const int uploads = renderer_->textureUploadCount();
    EXPECT_GE(uploads, 2);
    h_.scene().find("box", true)->setActive(true);
    EXPECT_EQ(centre(frame({q})).r, 255) << "the hidden box's texture, now shown";
    EXPECT_EQ(renderer_->textureUploadCount(), uploads);
}

TEST_F(GlRendererTest, MaterialTextureTilesAndSpritesShowTheirImage) {
    // Two by two squares of 8 pixels, so filtering blurs only their edges.
    auto checker = std::make_shared<Image>(16, 16, Color::white);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if ((x < 8) == (y < 8)) {
                checker->setPixel(x, y, Color::black);
            }
        }
    }
    auto face = std::make_shared<Image>(32, 32, Color(1, 0.5f, 0, 1));
    load([&](Scene& s) {
        auto& wall = box(s, {0, 0, 8}, Color::white, Vec3(6, 6, 1));
        auto& m = wall.getComponent<MeshRenderer>()->material();
        m.mainTexture = checker;
        m.mainTextureScale = Vec2(4, 4);
        auto& sprite = s.createObject("face");
        sprite.transform().setPosition({0, 0, 4});
        sprite.addComponent<SpriteRenderer>(Sprite::of(face, 32));
    });
    const Image image = frame();
    save(image, "render-textures");
    EXPECT_EQ(centre(image).r, 255);
    EXPECT_NEAR(centre(image).g, 128, 2);
    // Outside the sprite the wall's tiled checker shows dark and light squares, four of each across.
    int dark = 0;
    int light = 0;
    for (int x = 45; x < 115; ++x) {
        const Rgba8 p = at(image, x, 30);
        dark += p.r < 60;
        light += p.r > 200;
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(light, 20);
}

TEST_F(GlRendererTest, OrthographicCameraShowsHalfTheHeightAboveAndBelowTheAxis) {
    load([](Scene& s) { box(s, {0, 0, 5}, Color::red, Vec3(4, 2, 1)); });
    camera_->setProjection(Projection::Orthographic);
    camera_->setOrthographicSize(2);
    const Image image = frame();
    // The box spans y in [-1, 1] of [-2, 2]: the middle half of the screen.
    EXPECT_GT(at(image, kWidth / 2, kHeight / 2 + kHeight / 4 - 3).r, 240);
    EXPECT_EQ(at(image, kWidth / 2, kHeight / 2 + kHeight / 4 + 3).r, 0);
}

TEST_F(GlRendererTest, ParticlesAreDrawnAsCameraFacingQuads) {
    load([](Scene& s) {
        auto& fx = s.createObject("fx");
        fx.transform().setPosition({0, 0, 5});
        ParticleSettings p;
        p.playOnAwake = false;
        p.startSpeed = 0.0f;
        p.startSize = 2.0f;
        p.startColor = Color::yellow;
        p.shape = EmitterShape::Box;
        p.boxSize = Vec3(0.0f);
        fx.addComponent<ParticleSystem>(p).emit(3);
    });
    const Image image = frame();
    save(image, "render-particles");
    const Rgba8 c = centre(image);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.b, 40);
    EXPECT_EQ(at(image, kWidth / 2, kHeight - 2).r, 0) << "a soft dot, not the whole screen";
}

TEST_F(GlRendererTest, WithoutACameraTheViewIsBlackAndTheOverlayStillDraws) {
    h_.load([](Scene& s) { box(s, {0, 0, 5}, Color::red); });
    ScreenQuad q;
    q.corners = {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10)};
    q.color = Vec4(1, 1, 1, 1);
    const Image image = frame({q});
    frame({q});
    EXPECT_EQ(centre(image), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(at(image, 5, 5), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(testing::countLinesContaining(h_.log(), "no enabled camera"), 1);
}

TEST_F(GlRendererTest, SetsTheScreenSizeAndRefusesAnEmptyTarget) {
    load([](Scene&) {});
    frame();
    EXPECT_EQ(RenderSettings::of(h_.runtime()).screenSize(), Vec2(kWidth, kHeight));
    EXPECT_EQ(camera_->pixelRect(), Vec4(0, 0, kWidth, kHeight));
    renderer_->draw(h_.runtime(), 0, 100, {});
    EXPECT_EQ(testing::countLinesContaining(h_.log(), "nothing is drawn"), 1);
}

TEST(GlRendererWithoutContext, CreateLogsWhatIsMissingAndReturnsNull) {
    if (SDL_GL_GetCurrentContext() != nullptr) {
        GTEST_SKIP() << "another test left a context current";
    }
    LogCapture log;
    EXPECT_EQ(GlRenderer::create(), nullptr);
    EXPECT_EQ(testing::countLinesContaining(log, "needs a current OpenGL 3.3 core context"), 1);
}

}  // namespace
}  // namespace engine
