/*
 * Draws a frame of the scene and then a screen overlay with OpenGL. draw records the target and
 * hands the main camera to drawWorld, which gathers the lights, fills the shadow map if one is
 * wanted, and draws opaque batches before transparent items. State carries the lights, camera and
 * batches from step to step, so each step relies on the ones before it. Meshes and textures come
 * from caches that are swept at the end of draw, and prepare can fill those caches ahead of the
 * first frame.
 */
#include "platform/render/gl_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <optional>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/gl_check.hpp"
#include "platform/render/gl_mesh_cache.hpp"
#include "platform/render/gl_platform.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/gl_shaders.hpp"
#include "platform/render/gl_shadow_map.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shadow_view.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/runtime.hpp"

namespace engine {
namespace {

// Sized for a phone's view: the map spreads over the shadow distance of the camera's view, a texel
// about two centimetres there, which the vertices' spacing softens further. Each texel costs a software
// renderer its depth test, so the map is no larger than the look needs.
constexpr int kShadowMapSize = 384;
// The taps of a vertex's shadow look-up reach this far round it, in metres: about the spacing of the
// vertices of the walls, floors and worktops that catch the shadows.
constexpr float kShadowSoftness = 0.05f;
// Things smaller than this many shadow texels (their bounds' radius) neither cast nor receive the key
// light's shadow: theirs would not show, and their contact shadows ground them.
constexpr float kShadowTexelsOfTinyThings = 2.0f;
// Point-light counts that have a shader variant.
constexpr std::array<int, 4> kPointVariants{0, 1, 2, 4};
// Copies of a mesh per draw call; with their matrices they stay well inside the uniform space that
// OpenGL ES 3.0 promises a vertex shader.
constexpr int kInstances = 16;

// Unit 0 holds the surface's own texture and is rebound for each batch; the shadow map sits on a
// unit of its own, so bindTexture leaves it in place.
constexpr GLint kShadowUnit = 1;

// Uniform locations of a mesh program; those a variant lacks are -1, which OpenGL ignores.
struct MeshProgram {
    GLuint id = 0;
    GLint models, normals, viewProjection, uvTransform, eye, sky, ground, rim;
    GLint keyDirection, keyColor, fillDirection, fillColor;
    GLint shadowMatrix, normalOffset, shadowMap, shadowStrength, shadowSpread;
    GLint texture, color, emission, opaque;
    GLint pointPosition, pointColor, pointFade;
    // The number of light slots the shader variant has, which can exceed the lights in the scene;
    // useProgram fills every slot.
    int points = 0;
    // Set for programs that compute lighting. They take light uniforms and linear colours, while
    // the others need just the matrix and plain colours.
    bool lit = false;
    // The frame whose lights and camera the program holds.
    long frame = -1;

    // Must run after linking, once id is set. A name the variant does not use yields -1, so one
    // list serves the lit, unlit and shadow programs.
    void locate() {
        const auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
        models = at("uModels");
        normals = at("uNormals");
        viewProjection = at("uViewProjection");
        uvTransform = at("uUvTransform");
        eye = at("uEye");
        sky = at("uSky");
        ground = at("uGround");
        rim = at("uRim");
        keyDirection = at("uKeyDirection");
        keyColor = at("uKeyColor");
        fillDirection = at("uFillDirection");
        fillColor = at("uFillColor");
        shadowMatrix = at("uShadowMatrix");
        normalOffset = at("uNormalOffset");
        shadowMap = at("uShadowMap");
        shadowStrength = at("uShadowStrength");
        shadowSpread = at("uShadowSpread");
        texture = at("uTexture");
        color = at("uColor");
        emission = at("uEmission");
        opaque = at("uOpaque");
        pointPosition = at("uPointPosition");
        pointColor = at("uPointColor");
        pointFade = at("uPointFade");
    }
};

// Copies of one mesh drawn the same way, in one draw call per kInstances of them.
struct Batch {
    std::shared_ptr<const Mesh> mesh;
    // A plain pointer that does not keep the material alive, so a batch must be drawn while the
    // queue it came from is still valid. It is null for shadow batches and sprites.
    const Material* material = nullptr;
    MeshProgram* program = nullptr;
    bool mirrored = false;
    std::vector<Mat4> models;
};

struct QuadProgram {
    GLuint id = 0;
    GLint viewProjection, texture;
};

// The order and types must agree with the attribute pointers that build sets up for the stream
// array: position at 0, uv at 1, colour at 2.
struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

// What lights every lit surface this frame, in linear light.
struct FrameLight {
    Vec3 sky{0.0f}, ground{0.0f}, rim{0.0f};
    DirectionalLightData key, fill;
    std::vector<PointLightData> points;
    // Empty when the frame has no key shadow, which makes programFor choose variants without a
    // shadow look-up.
    std::optional<ShadowView> shadow;
};

Vec4 vec4(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

Vec3 linearRgb(const Color& c) {
    const Color linear = c.linear();
    return Vec3(linear.r, linear.g, linear.b);
}

// A soft round dot for particles without a sprite.
std::shared_ptr<const Image> makeParticleDot() {
    constexpr int kSide = 64;
    auto image = std::make_shared<Image>(kSide, kSide, Color::clear);
    const glm::vec2 centre(kSide * 0.5f);
    fillCircle(*image, centre, kSide * 0.5f, Paint::radial(centre, kSide * 0.5f, Color::white, Color::clear));
    return image;
}

// Appends two triangles with corners bottom-left, bottom-right, top-right, top-left.
void appendQuad(std::vector<QuadVertex>& out, const std::array<Vec3, 4>& corners, const Vec4& uv,
                const Vec4& color) {
    // uv holds two opposite corners: x and y belong to the bottom left, z and w to the top right.
    const QuadVertex bl{corners[0], {uv.x, uv.y}, color};
    const QuadVertex br{corners[1], {uv.z, uv.y}, color};
    const QuadVertex tr{corners[2], {uv.z, uv.w}, color};
    const QuadVertex tl{corners[3], {uv.x, uv.w}, color};
    // Six vertices per quad, with two corners repeated, because the stream is drawn without an
    // index buffer.
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

// Every variant begins with the instance count, so the shader's arrays match the batches of
// drawInstances. A value list of TEXTURED and true gives "#define INSTANCES 16" and then "#define
// TEXTURED 1".
std::string defines(std::initializer_list<std::pair<const char*, int>> values) {
    std::string text = "#define INSTANCES " + std::to_string(kInstances) + "\n";
    for (const auto& [name, value] : values) {
        text += std::string("#define ") + name + " " + std::to_string(value) + "\n";
    }
    return text;
}

// pointVariant is a position in kPointVariants, not a number of lights. Two lights are at position
// 2, so with shadows and a texture the index is 2 * 4 + 2 + 1 = 11, and the 16 combinations run
// from 0 to 15.
int litIndex(int pointVariant, bool shadows, bool textured) {
    return pointVariant * 4 + (shadows ? 2 : 0) + (textured ? 1 : 0);
}

// A zero scale shows nothing and has no normal matrix.
bool degenerate(const Mat4& model) {
    // The determinant is the factor by which the matrix changes volume, so a single flattened axis
    // is enough to make it zero. A uniform scale of 0.00005 gives 1.25e-13 and is dropped as well.
    return std::abs(glm::determinant(glm::mat3(model))) < 1e-12f;
}

// A negative determinant means an odd number of flipped axes, which reverses the winding of every
// triangle. Two flipped axes amount to a half turn and leave it alone.
bool mirrors(const Mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.0f;
}

}  // namespace

struct GlRenderer::State {
    std::array<MeshProgram, kPointVariants.size() * 4> lit;
    std::array<MeshProgram, 2> unlit;
    // Besides being a program, its address tells addToBatches that a batch is for the shadow map.
    MeshProgram shadowDepth;
    QuadProgram quad;
    GlShadowMaps shadowMaps;
    // False when the shadow maps could not be created; the renderer then carries on without
    // shadows.
    bool shadowsWork = false;
    GlTextureCache textures;
    GlMeshCache meshes;
    GLuint streamArray = 0;
    GLuint streamBuffer = 0;
    GLuint repeatSampler = 0;
    GLuint clampSampler = 0;
    std::shared_ptr<const Mesh> spriteQuad = std::make_shared<const Mesh>(quadMesh());
    std::shared_ptr<const Image> particleDot = makeParticleDot();
    // Quad vertices waiting for drawStream, which uploads and then empties them. Particles and the
    // overlay share it, so whatever is appended must be drawn before the other starts.
    std::vector<QuadVertex> scratch;
    // Shared by the shadow, opaque and transparent passes, so each pass clears it before adding
    // its own items.
    std::vector<Batch> batches;
    std::vector<glm::mat3> normals;
    Shading shading = Shading::Full;
    FrameLight light;
    Vec3 eye{0.0f};
    Mat4 viewProjection{1.0f};
    // The framebuffer bound when draw was called, kept so that the shadow pass can return to it.
    GLint targetFramebuffer = 0;
    // Goes up once per drawWorld and is compared with MeshProgram::frame, which starts at -1, so a
    // program that has not been used yet takes its uniforms on first use.
    long frame = 0;
    // Frames drawn in the full look, which the shadow maps take turns by.
    long fullFrames = 0;
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int width = 0;
    int height = 0;
    bool warnedNoCamera = false;

    // The shadow maps and the two caches are members and are destroyed after this body, so the
    // context must stay current until the whole State is gone. OpenGL ignores the name zero, which
    // lets a State whose build stopped halfway be destroyed as well.
    ~State() {
        for (const MeshProgram& program : lit) {
            glDeleteProgram(program.id);
        }
        for (const MeshProgram& program : unlit) {
            glDeleteProgram(program.id);
        }
        glDeleteProgram(shadowDepth.id);
        glDeleteProgram(quad.id);
        glDeleteVertexArrays(1, &streamArray);
        glDeleteBuffers(1, &streamBuffer);
        glDeleteSamplers(1, &repeatSampler);
        glDeleteSamplers(1, &clampSampler);
    }

    bool build();
    bool buildMeshProgram(MeshProgram& program, const char* name, const std::string& variant,
                          const std::vector<const char*>& vertex, const std::vector<const char*>& fragment);
    bool buildPrograms();
    void drawWorld(Runtime& runtime, const Camera& camera);
    void gatherLights(const RenderQueue& queue, const RenderSettings& settings, const Camera& camera);
    float farthestInView(const RenderQueue& queue, const Camera& camera) const;
    bool tiny(const Bounds& bounds, const ShadowView& view) const;
    void drawShadowMap(const RenderQueue& queue, const ShadowView& view, const GlShadowMaps::Drawn& drawn);
    MeshProgram& programFor(const Material& material, const Bounds& bounds);
    void addToBatches(const DrawItem& item, MeshProgram& program, bool mergeAnywhere);
    void useProgram(MeshProgram& program);
    void drawBatch(const Batch& batch, bool opaque);
    void drawInstances(const MeshProgram& program, const Batch& batch);
    void drawSprite(const DrawItem& item);
    void drawParticles(const DrawItem& item, const Camera& camera);
    void drawOverlay(const std::vector<ScreenQuad>& overlay);
    void bindTexture(GLuint texture, GLuint sampler);
    void drawStream(const Mat4& viewProjection);
};

bool GlRenderer::State::buildMeshProgram(MeshProgram& program, const char* name, const std::string& variant,
                                         const std::vector<const char*>& vertex,
                                         const std::vector<const char*>& fragment) {
    program.id = buildProgram(name, variant, vertex, fragment);
    if (program.id == 0) {
        return false;
    }
    program.locate();
    // glUniform calls act on the program in use. The texture units do not change afterwards and a
    // program remembers its uniforms, so setting them once here is enough.
    GL_CHECK(glUseProgram(program.id));
    GL_CHECK(glUniform1i(program.texture, 0));
    GL_CHECK(glUniform1i(program.shadowMap, kShadowUnit));
    return true;
}

// Builds four point-light variants, each with and without shadows and texture, which makes 16 lit
// programs; then two unlit ones, the depth program and the quad program. The first failure ends
// the build, and buildProgram has logged the reason by then.
bool GlRenderer::State::buildPrograms() {
    for (std::size_t p = 0; p < kPointVariants.size(); ++p) {
        for (bool shadows : {false, true}) {
            for (bool textured : {false, true}) {
                MeshProgram& program = lit[litIndex(static_cast<int>(p), shadows, textured)];
                const std::string variant = defines(
                    {{"POINT_LIGHTS", kPointVariants[p]}, {"SHADOWS", shadows}, {"TEXTURED", textured}});
                if (!buildMeshProgram(program, "lit", variant, {shaders::kToneCurve, shaders::kLitVertex},
                                      {shaders::kToneCurve, shaders::kLitFragment})) {
                    return false;
                }
                program.points = kPointVariants[p];
                program.lit = true;
            }
        }
    }
    for (bool textured : {false, true}) {
        // The bool doubles as the index: 0 is the plain program and 1 the textured one, as
        // programFor and drawSprite expect.
        if (!buildMeshProgram(unlit[textured], "unlit", defines({{"TEXTURED", textured}}),
                              {shaders::kUnlitVertex}, {shaders::kUnlitFragment})) {
            return false;
        }
    }
    if (!buildMeshProgram(shadowDepth, "shadow", defines({}), {shaders::kShadowVertex},
                          {shaders::kShadowFragment})) {
        return false;
    }
    quad.id = buildProgram("quad", "", {shaders::kQuadVertex}, {shaders::kQuadFragment});
    if (quad.id == 0) {
        return false;
    }
    quad.viewProjection = glGetUniformLocation(quad.id, "uViewProjection");
    quad.texture = glGetUniformLocation(quad.id, "uTexture");
    GL_CHECK(glUseProgram(quad.id));
    GL_CHECK(glUniform1i(quad.texture, 0));
    return true;
}

bool GlRenderer::State::build() {
    if (!buildPrograms()) {
        return false;
    }
    // A failure here does not fail the build; gatherLights reads the flag and leaves the shadow
    // out.
    shadowsWork = shadowMaps.create(kShadowMapSize);

    GL_CHECK(glGenVertexArrays(1, &streamArray));
    GL_CHECK(glGenBuffers(1, &streamBuffer));
    // The vertex array remembers the layout and the buffer the pointers refer to, so drawStream
    // can replace the buffer's contents without describing the vertices again.
    GL_CHECK(glBindVertexArray(streamArray));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, streamBuffer));
    GL_CHECK(glEnableVertexAttribArray(0));
    GL_CHECK(glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                                   reinterpret_cast<const void*>(offsetof(QuadVertex, position))));
    GL_CHECK(glEnableVertexAttribArray(1));
    GL_CHECK(glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                                   reinterpret_cast<const void*>(offsetof(QuadVertex, uv))));
    GL_CHECK(glEnableVertexAttribArray(2));
    GL_CHECK(glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                                   reinterpret_cast<const void*>(offsetof(QuadVertex, color))));
    GL_CHECK(glBindVertexArray(0));

    // Materials tile their textures; sprites, particles and the overlay must not bleed at the edges.
    GL_CHECK(glGenSamplers(1, &repeatSampler));
    GL_CHECK(glSamplerParameteri(repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT));
    GL_CHECK(glSamplerParameteri(repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT));
    GL_CHECK(glSamplerParameteri(repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR));
    GL_CHECK(glSamplerParameteri(repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    GL_CHECK(glGenSamplers(1, &clampSampler));
    GL_CHECK(glSamplerParameteri(clampSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glSamplerParameteri(clampSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GL_CHECK(glSamplerParameteri(clampSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GL_CHECK(glSamplerParameteri(clampSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    return true;
}

void GlRenderer::State::bindTexture(GLuint texture, GLuint sampler) {
    GL_CHECK(glActiveTexture(GL_TEXTURE0));
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    // A sampler's settings replace the texture's own, so one image can tile on a material and be
    // clamped in a sprite without its texture being changed.
    GL_CHECK(glBindSampler(0, sampler));
}

void GlRenderer::State::gatherLights(const RenderQueue& queue, const RenderSettings& settings,
                                     const Camera& camera) {
    // Starting from an empty FrameLight keeps last frame's lights and shadow from lingering. This
    // has to run before programFor and useProgram, which both read the result.
    light = FrameLight{};
    light.sky = linearRgb(settings.ambientLight());
    light.ground = linearRgb(settings.groundLight());
    light.rim = linearRgb(settings.rimLight());
    // Without them, the key and fill lights stay black.
    if (!queue.lights.directional.empty()) {
        // The order in the queue decides the roles: the first directional light is the key, the
        // second the fill, and further ones are not used.
        light.key = queue.lights.directional[0];
    }
    if (queue.lights.directional.size() > 1) {
        light.fill = queue.lights.directional[1];
    }
    light.points = queue.lights.point;
    // The dot product of the colour with itself is above zero as soon as one channel is not zero,
    // so a black key light costs no shadow pass.
    const bool keyShines = glm::dot(light.key.color, light.key.color) > 0.0f;
    if (shading == Shading::Full && shadowsWork && light.key.shadows && keyShines) {
        // No further than the farthest thing in view: a kitchen wall close behind the stove gives the map
        // a fraction of the distance to spread over, and its shadows that much more detail.
        const float reach = std::min(settings.shadowDistance(), farthestInView(queue, camera));
        light.shadow = fitShadowView(camera, light.key.direction, reach, kShadowMapSize);
    }
}

float GlRenderer::State::farthestInView(const RenderQueue& queue, const Camera& camera) const {
    const Frustum view(camera.viewProjectionMatrix());
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    // Starting at the near plane gives a usable distance even when no opaque thing is in view.
    float farthest = camera.nearClipPlane();
    for (const DrawItem& item : queue.opaque) {
        const Bounds bounds = transformBounds(item.mesh->bounds(), item.model);
        if (view.overlaps(bounds)) {
            // The depth of the box's centre plus its half size measured along the view direction
            // is the depth of its farthest corner. Looking straight along z at a box 4 units ahead
            // with a half depth of 0.5 gives 4.5.
            farthest = std::max(farthest, glm::dot(bounds.center - eye, forward) +
                                              glm::dot(bounds.extents, glm::abs(forward)));
        }
    }
    return farthest;
}

bool GlRenderer::State::tiny(const Bounds& bounds, const ShadowView& view) const {
    // The length of the extents is the radius of the sphere round the box. With a texel of 0.02
    // metres, things with a radius under 0.04 metres count as tiny.
    return glm::length(bounds.extents) < kShadowTexelsOfTinyThings * view.texel;
}

void GlRenderer::State::drawShadowMap(const RenderQueue& queue, const ShadowView& view,
                                      const GlShadowMaps::Drawn& drawn) {
    // Casters are tested against the light's volume, not the camera's, because something outside
    // the picture can still throw its shadow into it.
    const Frustum reach = view.frustum();
    const int drawCallsBefore = drawCalls;
    batches.clear();
    for (const DrawItem& item : queue.opaque) {
        if (!item.castsShadows || item.material->unlit || degenerate(item.model)) {
            continue;
        }
        const Bounds bounds = transformBounds(item.mesh->bounds(), item.model);
        if (!tiny(bounds, view) && reach.overlaps(bounds)) {
            DrawItem caster = item;
            // The substitute shape, where there is one, goes into the map, while the tests above
            // use the bounds of the mesh that is seen.
            caster.mesh = item.shadowMesh ? item.shadowMesh : item.mesh;
            addToBatches(caster, shadowDepth, true);
        }
    }
    shadowMaps.beginDrawing(drawn);
    // The pass needs depth alone. The mask is put back below, since it would also block the colour
    // clears and draws of the main view.
    GL_CHECK(glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE));
    GL_CHECK(glEnable(GL_DEPTH_TEST));
    GL_CHECK(glDepthFunc(GL_LESS));
    GL_CHECK(glEnable(GL_CULL_FACE));
    GL_CHECK(glCullFace(GL_BACK));
    // Against acne on the lit faces; the receivers' push along their normals does the rest.
    GL_CHECK(glEnable(GL_POLYGON_OFFSET_FILL));
    // A positive offset pushes the stored depth away from the light, more so on surfaces that
    // slope steeply to it, so that a lit face does not fall behind its own entry in the map.
    GL_CHECK(glPolygonOffset(1.5f, 2.0f));
    GL_CHECK(glUseProgram(shadowDepth.id));
    GL_CHECK(glUniformMatrix4fv(shadowDepth.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]));
    for (const Batch& batch : batches) {
        // The light's view has no mirror in it, unlike the camera's, so the windings are the other way.
        GL_CHECK(glFrontFace(batch.mirrored ? GL_CW : GL_CCW));
        drawInstances(shadowDepth, batch);
    }
    // drawInstances counts into drawCalls whichever pass it serves; the difference is this pass's
    // share, so shadow calls appear in both totals.
    shadowDrawCalls += drawCalls - drawCallsBefore;
    GL_CHECK(glDisable(GL_POLYGON_OFFSET_FILL));
    GL_CHECK(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    // Back to the framebuffer that draw found bound, which need not be the window's own.
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFramebuffer)));
    GL_CHECK(glActiveTexture(GL_TEXTURE0 + kShadowUnit));
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, shadowMaps.read().texture()));
    // With no sampler bound, the shadow texture's own filter and wrap settings apply.
    GL_CHECK(glBindSampler(kShadowUnit, 0));
}

void GlRenderer::State::drawWorld(Runtime& runtime, const Camera& camera) {
    const RenderQueue queue = RenderQueue::build(runtime, camera);
    const RenderSettings& settings = RenderSettings::read(runtime);
    // Has to change before the first useProgram call of the frame, or programs would take last
    // frame's camera and lights for current.
    ++frame;
    if (shading == Shading::Full) {
        ++fullFrames;
    }
    gatherLights(queue, settings, camera);
    // Done ahead of the viewport and clears below, because the shadow pass draws to a framebuffer
    // of its own and changes depth, culling and winding state.
    if (light.shadow) {
        drawShadowMap(queue, *light.shadow,
                      {runtime.scenesLoaded(), &camera, light.shadow->toMap, fullFrames});
    }

    const Vec4 rect = glm::round(camera.pixelRect());
    const bool fullScreen = rect.x <= 0 && rect.y <= 0 && rect.z >= width && rect.w >= height;
    // A camera that covers part of the target leaves a border, which is painted black first. A
    // camera that fills it skips this extra clear.
    if (!fullScreen) {
        GL_CHECK(glViewport(0, 0, width, height));
        GL_CHECK(glClearColor(0, 0, 0, 1));
        GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    }
    const auto x = static_cast<GLint>(rect.x), y = static_cast<GLint>(rect.y);
    const auto w = static_cast<GLsizei>(rect.z), h = static_cast<GLsizei>(rect.w);
    GL_CHECK(glViewport(x, y, w, h));
    // glClear ignores the viewport but obeys the scissor, so without this the background colour
    // would spill over the border.
    GL_CHECK(glEnable(GL_SCISSOR_TEST));
    GL_CHECK(glScissor(x, y, w, h));
    const Color& background = camera.backgroundColor();
    GL_CHECK(glClearColor(background.r, background.g, background.b, 1));
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));

    // useProgram sends these two to the shaders, and drawParticles uses them as well, so they are
    // set before the first batch. The shadow pass does not read them; it takes its matrix from the
    // ShadowView.
    eye = camera.transform().position();
    viewProjection = camera.viewProjectionMatrix();
    const Frustum view(viewProjection);

    // Opaque copies of one mesh and material go together wherever they are in the queue; the depth test
    // sorts them out. The batches keep the queue's front-to-back order of their nearest copy.
    batches.clear();
    for (const DrawItem& item : queue.opaque) {
        const Bounds bounds = transformBounds(item.mesh->bounds(), item.model);
        // Degenerate models are dropped before batching because drawInstances inverts each matrix
        // to get its normals.
        if (!degenerate(item.model) && view.overlaps(bounds)) {
            addToBatches(item, programFor(*item.material, bounds), true);
        }
    }
    GL_CHECK(glEnable(GL_DEPTH_TEST));
    GL_CHECK(glDepthFunc(GL_LEQUAL));
    GL_CHECK(glEnable(GL_CULL_FACE));
    GL_CHECK(glCullFace(GL_BACK));
    GL_CHECK(glDisable(GL_BLEND));
    // The depth written here is what the transparent pass tests against.
    GL_CHECK(glDepthMask(GL_TRUE));
    for (const Batch& batch : batches) {
        drawBatch(batch, true);
    }

    // Transparent things test depth against the opaque world but do not hide each other; they keep their
    // back-to-front order, so only neighbours in it share a draw.
    GL_CHECK(glEnable(GL_BLEND));
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75. With the colour factors it would come to 0.5, and the target would look more
    // see-through than it is.
    GL_CHECK(glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    GL_CHECK(glDepthMask(GL_FALSE));
    batches.clear();
    const auto flushMeshes = [&] {
        for (const Batch& batch : batches) {
            drawBatch(batch, false);
        }
        batches.clear();
    };
    for (const DrawItem& item : queue.transparent) {
        if (item.kind == DrawItem::Kind::Mesh) {
            const Bounds bounds = transformBounds(item.mesh->bounds(), item.model);
            if (!degenerate(item.model) && view.overlaps(bounds)) {
                addToBatches(item, programFor(*item.material, bounds), false);
            }
            continue;
        }
        // Meshes collected so far lie farther back in the order, so they must be on screen before
        // this sprite or effect is blended over them.
        flushMeshes();
        if (item.kind == DrawItem::Kind::Sprite) {
            drawSprite(item);
        } else {
            drawParticles(item, camera);
        }
    }
    // Draws the meshes that follow the last sprite or effect; nothing in the loop would flush
    // them.
    flushMeshes();
    // The depth mask governs glClear too, so leaving it off would keep a later depth clear from
    // working.
    GL_CHECK(glDepthMask(GL_TRUE));
    GL_CHECK(glDisable(GL_SCISSOR_TEST));
    GL_CHECK(glViewport(0, 0, width, height));
}

// Picks the cheapest variant that can show the surface. Flat shading sends everything to the unlit
// programs; otherwise the smallest variant with room for the gathered point lights is taken. Three
// lights stop at position 3, the four-light shader, and useProgram darkens the spare slot.
MeshProgram& GlRenderer::State::programFor(const Material& material, const Bounds& bounds) {
    const bool textured = material.mainTexture && !material.mainTexture->empty();
    if (material.unlit || shading == Shading::Flat) {
        return unlit[textured];
    }
    const int count = static_cast<int>(light.points.size());
    int variant = 0;
    while (kPointVariants[variant] < count) {
        ++variant;
    }
    // A thing too small for the shadow map also skips the look-up, even in a frame that has
    // shadows.
    return lit[litIndex(variant, light.shadow && !tiny(bounds, *light.shadow), textured)];
}

// Adds a copy to a batch that agrees on mesh, material, program and winding, or starts a new one.
// With mergeAnywhere the search covers all batches; without it just the last one counts, which
// keeps the drawing order. Items A, A, B, A thus make two batches in the opaque pass and three in
// the transparent pass.
void GlRenderer::State::addToBatches(const DrawItem& item, MeshProgram& program, bool mergeAnywhere) {
    const bool mirrored = mirrors(item.model);
    // The shadow map needs only the shape; the view needs the material too.
    const Material* material = &program == &shadowDepth ? nullptr : item.material;
    const auto matches = [&](const Batch& batch) {
        // Winding is set once per batch, so mirrored and plain copies of the same mesh cannot
        // share one.
        return batch.mesh == item.mesh && batch.material == material && batch.program == &program &&
               batch.mirrored == mirrored;
    };
    auto found = mergeAnywhere
                     ? std::find_if(batches.begin(), batches.end(), matches)
                     : (batches.empty() || !matches(batches.back()) ? batches.end() : batches.end() - 1);
    if (found == batches.end()) {
        batches.push_back({item.mesh, material, &program, mirrored, {}});
        found = batches.end() - 1;
    }
    found->models.push_back(item.model);
}

void GlRenderer::State::useProgram(MeshProgram& program) {
    GL_CHECK(glUseProgram(program.id));
    // Uniform values stay with their program, so the camera and lights are sent on its first use
    // in a frame and later calls just switch to it.
    if (program.frame == frame) {
        return;
    }
    program.frame = frame;
    GL_CHECK(glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &viewProjection[0][0]));
    if (!program.lit) {
        return;
    }
    GL_CHECK(glUniform3fv(program.eye, 1, &eye.x));
    GL_CHECK(glUniform3fv(program.sky, 1, &light.sky.x));
    GL_CHECK(glUniform3fv(program.ground, 1, &light.ground.x));
    GL_CHECK(glUniform3fv(program.rim, 1, &light.rim.x));
    GL_CHECK(glUniform3fv(program.keyDirection, 1, &light.key.direction.x));
    GL_CHECK(glUniform3fv(program.keyColor, 1, &light.key.color.x));
    GL_CHECK(glUniform3fv(program.fillDirection, 1, &light.fill.direction.x));
    GL_CHECK(glUniform3fv(program.fillColor, 1, &light.fill.color.x));
    if (light.shadow) {
        GL_CHECK(glUniformMatrix4fv(program.shadowMatrix, 1, GL_FALSE, &light.shadow->toMap[0][0]));
        // One and a half texels, expressed in world units, so the push along the normal grows as
        // the map gets coarser.
        GL_CHECK(glUniform1f(program.normalOffset, light.shadow->texel * 1.5f));
        GL_CHECK(glUniform1f(program.shadowStrength, light.key.shadowStrength));
        // A turned square of taps about as wide as the vertices are apart covers an edge evenly.
        const float spread = kShadowSoftness / (light.shadow->texel * kShadowMapSize);
        // texel times the map size is the width the map covers, which turns the softness into a
        // fraction of the map. A texel of 0.02 metres covers 7.68 metres, so 0.05 metres becomes
        // about 0.0065.
        const Vec2 taps(spread, spread * 0.4f);
        GL_CHECK(glUniform2fv(program.shadowSpread, 1, &taps.x));
    }
    for (int i = 0; i < program.points; ++i) {
        // Lights past the ones there are stay dark.
        const PointLightData point =
            i < static_cast<int>(light.points.size()) ? light.points[i] : PointLightData{};
        // The inverse of the squared range, worked out once here: a range of 5 sends 0.04.
        const float fade = 1.0f / (point.range * point.range);
        GL_CHECK(glUniform3fv(program.pointPosition + i, 1, &point.position.x));
        GL_CHECK(glUniform3fv(program.pointColor + i, 1, &point.color.x));
        GL_CHECK(glUniform1f(program.pointFade + i, fade));
    }
}

void GlRenderer::State::drawBatch(const Batch& batch, bool opaque) {
    const Material& material = *batch.material;
    MeshProgram& program = *batch.program;
    useProgram(program);
    // x and y hold the scale, z and w the offset; drawSprite packs its uniform the same way.
    const Vec4 uvTransform(material.mainTextureScale, material.mainTextureOffset);
    // Lit programs add light up in linear light; unlit ones show the colours as they are.
    const Vec4 color = vec4(program.lit ? material.color.linear() : material.color);
    const Color emission = program.lit ? material.emission.linear() : material.emission;
    GL_CHECK(glUniform4fv(program.uvTransform, 1, &uvTransform.x));
    GL_CHECK(glUniform4fv(program.color, 1, &color.x));
    GL_CHECK(glUniform3f(program.emission, emission.r, emission.g, emission.b));
    GL_CHECK(glUniform1i(program.opaque, opaque ? 1 : 0));
    // The zero version and the flag must match the call in prepare, so that both ask the cache for
    // the same thing.
    bindTexture(textures.texture(material.mainTexture, 0, true), repeatSampler);
    // Front faces wind clockwise on screen; a mirroring transform turns them round.
    GL_CHECK(glFrontFace(batch.mirrored ? GL_CCW : GL_CW));
    drawInstances(program, batch);
}

// Draws a batch in slices of at most kInstances, the size of the shader's arrays: 40 copies go out
// as 16, 16 and 8. The caller must already have the program in use and the winding set.
void GlRenderer::State::drawInstances(const MeshProgram& program, const Batch& batch) {
    const GlMeshCache::GpuMesh& gpu = meshes.get(batch.mesh);
    // Bound after the cache look-up, because an upload in get leaves no vertex array bound.
    GL_CHECK(glBindVertexArray(gpu.vertexArray));
    const auto total = static_cast<int>(batch.models.size());
    for (int first = 0; first < total; first += kInstances) {
        const int count = std::min(kInstances, total - first);
        GL_CHECK(glUniformMatrix4fv(program.models, count, GL_FALSE, &batch.models[first][0][0]));
        // A program that does not use the normal matrices reports -1, which spares it the
        // inversions below.
        if (program.normals >= 0) {
            normals.clear();
            for (int i = first; i < first + count; ++i) {
                // The inverse transpose keeps normals at right angles to their surface when a
                // model is scaled unevenly. It needs an invertible matrix, which is why callers
                // drop degenerate models.
                normals.push_back(glm::transpose(glm::inverse(glm::mat3(batch.models[i]))));
            }
            GL_CHECK(glUniformMatrix3fv(program.normals, count, GL_FALSE, &normals[0][0][0]));
        }
        GL_CHECK(glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count));
        ++drawCalls;
    }
}

void GlRenderer::State::drawSprite(const DrawItem& item) {
    const SpriteRenderer& renderer = *item.sprite;
    const Vec2 size = renderer.sprite().size();
    // Stretches the shared quad to the sprite's size before the item's own transform applies. A
    // size of zero in either direction makes the matrix degenerate, and the sprite is skipped.
    const Mat4 model = glm::scale(item.model, Vec3(size, 1.0f));
    if (degenerate(model)) {
        return;
    }
    const Vec4 uv = renderer.drawnUv();
    // Turns the corners of the uv rectangle into a scale and an offset for the quad's own
    // coordinates. The rectangle from (0.25, 0) to (0.5, 1) becomes scale (0.25, 1) and offset
    // (0.25, 0).
    const Vec4 uvTransform(uv.z - uv.x, uv.w - uv.y, uv.x, uv.y);
    const Vec4 color = vec4(renderer.color());
    MeshProgram& program = unlit[1];
    useProgram(program);
    GL_CHECK(glUniform4fv(program.uvTransform, 1, &uvTransform.x));
    GL_CHECK(glUniform4fv(program.color, 1, &color.x));
    GL_CHECK(glUniform3f(program.emission, 0.0f, 0.0f, 0.0f));
    GL_CHECK(glUniform1i(program.opaque, 0));
    bindTexture(textures.texture(renderer.sprite().image), clampSampler);
    // Without culling the sprite shows from behind and when mirrored, so its batch can leave the
    // mirrored flag false. Culling is switched back on afterwards for the meshes that may follow
    // in the same pass.
    GL_CHECK(glDisable(GL_CULL_FACE));
    // drawInstances reads just the mesh and the models, so the material can be null.
    drawInstances(program, {spriteQuad, nullptr, &program, false, {model}});
    GL_CHECK(glEnable(GL_CULL_FACE));
}

void GlRenderer::State::drawParticles(const DrawItem& item, const Camera& camera) {
    const ParticleSystem& system = *item.particles;
    const Vec3 forward = camera.transform().forward();
    const Vec3 right = camera.transform().right();
    const Vec3 up = camera.transform().up();
    const std::vector<Particle>& particles = system.particles();

    // Back to front within the effect too, so soft edges blend over what lies behind them.
    std::vector<std::size_t> order(particles.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> depth(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        // Depth is measured along the view direction rather than as a straight distance. It relies
        // on eye, which drawWorld has set for this frame.
        depth[i] = glm::dot(particles[i].position - eye, forward);
    }
    // Sorting indices leaves the system's own particles untouched, and the stable sort keeps those
    // of equal depth in a steady order from frame to frame.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });

    const std::optional<Sprite>& sprite = system.settings().sprite;
    const Vec4 uv = sprite ? sprite->uv : Vec4(0, 0, 1, 1);
    scratch.clear();
    for (std::size_t i : order) {
        const Particle& p = particles[i];
        const float half = system.sizeOf(p) * 0.5f;
        const Vec3 r = right * half;
        const Vec3 u = up * half;
        // The corners are offset along the camera's right and up directions, so each quad faces
        // the viewer whichever way the camera is turned.
        appendQuad(scratch, {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                   uv, vec4(system.colorOf(p)));
    }
    bindTexture(sprite ? textures.texture(sprite->image) : textures.texture(particleDot), clampSampler);
    GL_CHECK(glDisable(GL_CULL_FACE));
    drawStream(viewProjection);
    GL_CHECK(glEnable(GL_CULL_FACE));
}

// Uploads the waiting quads, draws them in one call and empties scratch for the next run. The
// texture, blending and culling are the caller's to set first. The transform is the camera's
// matrix for particles and a pixel projection for the overlay.
void GlRenderer::State::drawStream(const Mat4& transform) {
    if (scratch.empty()) {
        return;
    }
    GL_CHECK(glUseProgram(quad.id));
    GL_CHECK(glUniformMatrix4fv(quad.viewProjection, 1, GL_FALSE, &transform[0][0]));
    GL_CHECK(glBindVertexArray(streamArray));
    GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, streamBuffer));
    GL_CHECK(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(QuadVertex)),
                          scratch.data(), GL_STREAM_DRAW));
    GL_CHECK(glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch.size())));
    ++drawCalls;
    scratch.clear();
}

void GlRenderer::State::drawOverlay(const std::vector<ScreenQuad>& overlay) {
    if (overlay.empty()) {
        return;
    }
    GL_CHECK(glViewport(0, 0, width, height));
    // The overlay lies over the whole world in list order, so neither depth nor the winding of its
    // corners may remove a quad.
    GL_CHECK(glDisable(GL_DEPTH_TEST));
    GL_CHECK(glDisable(GL_CULL_FACE));
    GL_CHECK(glEnable(GL_BLEND));
    GL_CHECK(glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    // Pixels with (0, 0) at the bottom left; this is screen space, not the world.
    const Mat4 pixels =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    // Quads in a row that share a texture go in one draw call.
    GLuint batchTexture = 0;
    for (const ScreenQuad& q : overlay) {
        const GLuint texture = textures.texture(q.image, q.imageVersion);
        // A new texture ends the run: the quads waiting in scratch belong to the previous texture,
        // so that one is bound and drawn first. Textures A, A, B, A take three draw calls, and the
        // order of the quads is kept.
        if (texture != batchTexture && !scratch.empty()) {
            bindTexture(batchTexture, clampSampler);
            drawStream(pixels);
        }
        batchTexture = texture;
        appendQuad(
            scratch,
            {Vec3(q.corners[0], 0), Vec3(q.corners[1], 0), Vec3(q.corners[2], 0), Vec3(q.corners[3], 0)},
            q.uv, q.color);
    }
    // The loop draws a run when the next texture differs, so the last run is still waiting here.
    bindTexture(batchTexture, clampSampler);
    drawStream(pixels);
}

std::unique_ptr<GlRenderer> GlRenderer::create() {
    if (!glContextIsUsable()) {
        Log::error(
            "GlRenderer::create: needs a current OpenGL 3.3 core context (WebGL 2 in a browser); make one "
            "and make it current first");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    // The reason has been logged during the build, and the State's destructor frees whatever had
    // been made before the failure.
    if (!state->build()) {
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(state)));
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defaulted here rather than in the class because unique_ptr needs the complete State type to
// delete it.
GlRenderer::~GlRenderer() = default;

void GlRenderer::setShading(Shading shading) {
    // Read again on each draw, so the change shows from the next frame. Flat shading uses the
    // unlit programs and fills no shadow map.
    state_->shading = shading;
}

void GlRenderer::draw(Runtime& runtime, int widthPx, int heightPx, const std::vector<ScreenQuad>& overlay) {
    if (widthPx < 1 || heightPx < 1) {
        Log::warning("GlRenderer::draw: the target is " + std::to_string(widthPx) + " x " +
                     std::to_string(heightPx) + " pixels; nothing is drawn until it has a size");
        return;
    }
    State& s = *state_;
    s.drawCalls = 0;
    s.shadowDrawCalls = 0;
    // Cleared here because a frame without a camera skips gatherLights; shadowsReadTheFrameBefore
    // would otherwise answer from an older frame.
    s.light.shadow.reset();
    s.width = widthPx;
    s.height = heightPx;
    RenderSettings::of(runtime).setScreenSize(Vec2(widthPx, heightPx));
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.targetFramebuffer);

    GL_CHECK(glViewport(0, 0, widthPx, heightPx));
    GL_CHECK(glDisable(GL_SCISSOR_TEST));
    // The colour and depth masks and the scissor limit glClear as well as drawing, so state left
    // by other code must not reach the clears below.
    GL_CHECK(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    GL_CHECK(glDepthMask(GL_TRUE));
    if (const Camera* camera = Camera::main(runtime)) {
        s.warnedNoCamera = false;
        s.drawWorld(runtime, *camera);
    } else {
        // Warns once, not on every frame; finding a camera resets the flag, so losing it again
        // logs anew.
        if (!s.warnedNoCamera) {
            Log::warning("GlRenderer::draw: no enabled camera in the scene; add a Camera tagged MainCamera");
            s.warnedNoCamera = true;
        }
        GL_CHECK(glClearColor(0, 0, 0, 1));
        GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    }
    // Drawn with or without a camera, so the interface still appears over the black screen.
    s.drawOverlay(overlay);
    GL_CHECK(glBindVertexArray(0));
    // The caches are swept after the last draw, when no reference obtained from them during the
    // frame is still in use.
    s.textures.endFrame();
    s.meshes.endFrame();
}

// Makes the cache requests that drawing would make, so that uploads happen now rather than in the
// middle of play. Walks the objects' meshes, materials, sprites and effects, then the overlay, and
// needs the context current because it uploads.
void GlRenderer::prepare(const Runtime& runtime, const std::vector<ScreenQuad>& overlay) {
    State& s = *state_;
    runtime.forEachObject([&](GameObject& object) {
        for (const MeshRenderer* renderer : object.getComponents<MeshRenderer>()) {
            if (renderer->mesh() && !renderer->mesh()->empty()) {
                s.meshes.get(renderer->mesh());
            }
            const Material* shared = renderer->sharedMaterial().get();
            // The material drawn now and the shared one can differ, so both have their textures
            // loaded and a later switch between them needs no upload.
            for (const Material* material : {renderer->drawnMaterial(), shared}) {
                if (material) {
                    s.textures.texture(material->mainTexture, 0, true);
                }
            }
        }
        for (const SpriteRenderer* sprite : object.getComponents<SpriteRenderer>()) {
            s.textures.texture(sprite->sprite().image);
        }
        for (const ParticleSystem* particles : object.getComponents<ParticleSystem>()) {
            if (const std::optional<Sprite>& sprite = particles->settings().sprite) {
                s.textures.texture(sprite->image);
            }
        }
    });
    for (const ScreenQuad& q : overlay) {
        s.textures.texture(q.image, q.imageVersion);
    }
    // Effects without a sprite use the dot, whether or not one exists yet.
    s.textures.texture(s.particleDot);
}

// Reads back the area of the last draw from the framebuffer bound for reading, so call it while
// that target is still bound. Before the first draw there is no size, and the result is an empty
// image.
Image GlRenderer::readPixels() const {
    const State& s = *state_;
    if (s.width < 1 || s.height < 1) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(s.width) * s.height * 4);
    // A larger alignment left by other code could pad the rows beyond the width * 4 bytes that the
    // buffer has room for.
    GL_CHECK(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    GL_CHECK(glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data()));
    Image image = Image::fromBytes(s.width, s.height, std::move(bytes));
    // OpenGL reads the bottom row first.
    image.flipVertically();
    return image;
}

int GlRenderer::drawCallCount() const {
    return state_->drawCalls;
}

int GlRenderer::shadowDrawCallCount() const {
    return state_->shadowDrawCalls;
}

bool GlRenderer::shadowsReadTheFrameBefore() const {
    // False when the last frame had no key shadow, whatever the maps still hold from earlier ones.
    return state_->light.shadow && state_->shadowMaps.readsTheFrameBefore();
}

int GlRenderer::textureCount() const {
    return state_->textures.size();
}

int GlRenderer::textureUploadCount() const {
    return state_->textures.uploadCount();
}

}  // namespace engine
