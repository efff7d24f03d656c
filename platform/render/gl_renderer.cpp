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
#include "platform/core/runtime.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_check.hpp"
#include "platform/render/gl_mesh_cache.hpp"
#include "platform/render/gl_shaders.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace engine {
namespace {

GLuint compileShader(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    GL_CHECK(glShaderSource(shader, 1, &source, nullptr));
    GL_CHECK(glCompileShader(shader));
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::error(std::string("GlRenderer: the ") + name + " shader does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint linkProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    GL_CHECK(glAttachShader(program, vertex));
    GL_CHECK(glAttachShader(program, fragment));
    GL_CHECK(glLinkProgram(program));
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::error(std::string("GlRenderer: the ") + name + " program does not link: " + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct MeshProgram {
    GLuint id = 0;
    GLint model, viewProjection, normalMatrix, uvTransform, texture, color, emission, lit, opaque, ambient;
    GLint directionalCount, directionalDirection, directionalColor;
    GLint pointCount, pointPosition, pointColor, pointRange;

    void locate() {
        const auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
        model = at("uModel");
        viewProjection = at("uViewProjection");
        normalMatrix = at("uNormalMatrix");
        uvTransform = at("uUvTransform");
        texture = at("uTexture");
        color = at("uColor");
        emission = at("uEmission");
        lit = at("uLit");
        opaque = at("uOpaque");
        ambient = at("uAmbient");
        directionalCount = at("uDirectionalCount");
        directionalDirection = at("uDirectionalDirection");
        directionalColor = at("uDirectionalColor");
        pointCount = at("uPointCount");
        pointPosition = at("uPointPosition");
        pointColor = at("uPointColor");
        pointRange = at("uPointRange");
    }
};

struct QuadProgram {
    GLuint id = 0;
    GLint viewProjection, texture;

    void locate() {
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        texture = glGetUniformLocation(id, "uTexture");
    }
};

struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

Vec4 vec4(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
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
    const QuadVertex bl{corners[0], {uv.x, uv.y}, color};
    const QuadVertex br{corners[1], {uv.z, uv.y}, color};
    const QuadVertex tr{corners[2], {uv.z, uv.w}, color};
    const QuadVertex tl{corners[3], {uv.x, uv.w}, color};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

}  // namespace

struct GlRenderer::State {
    MeshProgram lit;
    MeshProgram flat;
    MeshProgram mesh;
    QuadProgram quad;
    GlTextureCache textures;
    GlMeshCache meshes;
    GLuint streamArray = 0;
    GLuint streamBuffer = 0;
    GLuint repeatSampler = 0;
    GLuint clampSampler = 0;
    std::shared_ptr<const Mesh> spriteQuad = std::make_shared<const Mesh>(quadMesh());
    std::shared_ptr<const Image> particleDot = makeParticleDot();
    std::vector<QuadVertex> scratch;
    int drawCalls = 0;
    int width = 0;
    int height = 0;
    bool warnedNoCamera = false;

    ~State() {
        glDeleteProgram(lit.id);
        glDeleteProgram(flat.id);
        glDeleteProgram(quad.id);
        glDeleteVertexArrays(1, &streamArray);
        glDeleteBuffers(1, &streamBuffer);
        glDeleteSamplers(1, &repeatSampler);
        glDeleteSamplers(1, &clampSampler);
    }

    bool build();
    void drawWorld(Runtime& runtime, const Camera& camera);
    void setLights(const LightSet& lights);
    void drawMesh(const DrawItem& item, bool opaque);
    void drawSprite(const DrawItem& item);
    void drawParticles(const DrawItem& item, const Camera& camera, const Mat4& viewProjection);
    void drawOverlay(const std::vector<ScreenQuad>& overlay);
    void bindTexture(GLuint texture, GLuint sampler);
    void drawStream(const Mat4& viewProjection);
};

bool GlRenderer::State::build() {
    lit.id = linkProgram(shaders::kMeshVertex, shaders::kMeshFragment, "mesh");
    flat.id = linkProgram(shaders::kMeshVertex, shaders::kFlatFragment, "flat");
    quad.id = linkProgram(shaders::kQuadVertex, shaders::kQuadFragment, "quad");
    if (lit.id == 0 || flat.id == 0 || quad.id == 0) {
        return false;
    }
    for (MeshProgram* program : {&lit, &flat}) {
        program->locate();
        GL_CHECK(glUseProgram(program->id));
        GL_CHECK(glUniform1i(program->texture, 0));
    }
    mesh = lit;
    quad.locate();
    GL_CHECK(glUseProgram(quad.id));
    GL_CHECK(glUniform1i(quad.texture, 0));

    GL_CHECK(glGenVertexArrays(1, &streamArray));
    GL_CHECK(glGenBuffers(1, &streamBuffer));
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
    GL_CHECK(glBindSampler(0, sampler));
}

void GlRenderer::State::setLights(const LightSet& lights) {
    GL_CHECK(glUniform3fv(mesh.ambient, 1, &lights.ambient.x));
    const auto directional = static_cast<GLsizei>(lights.directional.size());
    GL_CHECK(glUniform1i(mesh.directionalCount, directional));
    for (GLsizei i = 0; i < directional; ++i) {
        GL_CHECK(glUniform3fv(mesh.directionalDirection + i, 1, &lights.directional[i].direction.x));
        GL_CHECK(glUniform3fv(mesh.directionalColor + i, 1, &lights.directional[i].color.x));
    }
    const auto points = static_cast<GLsizei>(lights.point.size());
    GL_CHECK(glUniform1i(mesh.pointCount, points));
    for (GLsizei i = 0; i < points; ++i) {
        GL_CHECK(glUniform3fv(mesh.pointPosition + i, 1, &lights.point[i].position.x));
        GL_CHECK(glUniform3fv(mesh.pointColor + i, 1, &lights.point[i].color.x));
        GL_CHECK(glUniform1f(mesh.pointRange + i, lights.point[i].range));
    }
}

void GlRenderer::State::drawWorld(Runtime& runtime, const Camera& camera) {
    const Vec4 rect = glm::round(camera.pixelRect());
    const bool fullScreen = rect.x <= 0 && rect.y <= 0 && rect.z >= width && rect.w >= height;
    if (!fullScreen) {
        GL_CHECK(glClearColor(0, 0, 0, 1));
        GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    }
    const auto x = static_cast<GLint>(rect.x), y = static_cast<GLint>(rect.y);
    const auto w = static_cast<GLsizei>(rect.z), h = static_cast<GLsizei>(rect.w);
    GL_CHECK(glViewport(x, y, w, h));
    GL_CHECK(glEnable(GL_SCISSOR_TEST));
    GL_CHECK(glScissor(x, y, w, h));
    const Color& background = camera.backgroundColor();
    GL_CHECK(glClearColor(background.r, background.g, background.b, 1));
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));

    const RenderQueue queue = RenderQueue::build(runtime, camera);
    const Mat4 viewProjection = camera.viewProjectionMatrix();

    GL_CHECK(glEnable(GL_DEPTH_TEST));
    GL_CHECK(glDepthFunc(GL_LEQUAL));
    GL_CHECK(glEnable(GL_CULL_FACE));
    GL_CHECK(glCullFace(GL_BACK));
    GL_CHECK(glUseProgram(mesh.id));
    GL_CHECK(glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, &viewProjection[0][0]));
    setLights(queue.lights);

    GL_CHECK(glDisable(GL_BLEND));
    GL_CHECK(glDepthMask(GL_TRUE));
    for (const DrawItem& item : queue.opaque) {
        drawMesh(item, true);
    }

    // Transparent things test depth against the opaque world but do not hide each other.
    GL_CHECK(glEnable(GL_BLEND));
    GL_CHECK(glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    GL_CHECK(glDepthMask(GL_FALSE));
    for (const DrawItem& item : queue.transparent) {
        switch (item.kind) {
            case DrawItem::Kind::Mesh:
                drawMesh(item, false);
                break;
            case DrawItem::Kind::Sprite:
                drawSprite(item);
                break;
            case DrawItem::Kind::Particles:
                drawParticles(item, camera, viewProjection);
                break;
        }
    }
    GL_CHECK(glDepthMask(GL_TRUE));
    GL_CHECK(glDisable(GL_SCISSOR_TEST));
    GL_CHECK(glViewport(0, 0, width, height));
}

void GlRenderer::State::drawMesh(const DrawItem& item, bool opaque) {
    const Material& material = *item.material;
    const glm::mat3 linear(item.model);
    const float determinant = glm::determinant(linear);
    // A zero scale shows nothing and has no normal matrix.
    if (std::abs(determinant) < 1e-12f) {
        return;
    }
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const Vec4 uvTransform(material.mainTextureScale, material.mainTextureOffset);
    const Vec4 color = vec4(material.color);
    const Vec3 emission(material.emission.r, material.emission.g, material.emission.b);
    GL_CHECK(glUniformMatrix4fv(mesh.model, 1, GL_FALSE, &item.model[0][0]));
    GL_CHECK(glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]));
    GL_CHECK(glUniform4fv(mesh.uvTransform, 1, &uvTransform.x));
    GL_CHECK(glUniform4fv(mesh.color, 1, &color.x));
    GL_CHECK(glUniform3fv(mesh.emission, 1, &emission.x));
    GL_CHECK(glUniform1i(mesh.lit, 1));
    GL_CHECK(glUniform1i(mesh.opaque, opaque ? 1 : 0));
    bindTexture(textures.texture(material.mainTexture), repeatSampler);
    // Front faces wind clockwise on screen; a mirroring transform turns them round.
    GL_CHECK(glFrontFace(determinant < 0.0f ? GL_CCW : GL_CW));
    const GlMeshCache::GpuMesh& gpu = meshes.get(item.mesh);
    GL_CHECK(glBindVertexArray(gpu.vertexArray));
    GL_CHECK(glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr));
    ++drawCalls;
}

void GlRenderer::State::drawSprite(const DrawItem& item) {
    const SpriteRenderer& renderer = *item.sprite;
    const Vec2 size = renderer.sprite().size();
    const Mat4 model = glm::scale(item.model, Vec3(size, 1.0f));
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) {
        return;
    }
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const Vec4 uv = renderer.drawnUv();
    const Vec4 uvTransform(uv.z - uv.x, uv.w - uv.y, uv.x, uv.y);
    const Vec4 color = vec4(renderer.color());
    const Vec3 noEmission(0.0f);
    GL_CHECK(glUniformMatrix4fv(mesh.model, 1, GL_FALSE, &model[0][0]));
    GL_CHECK(glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]));
    GL_CHECK(glUniform4fv(mesh.uvTransform, 1, &uvTransform.x));
    GL_CHECK(glUniform4fv(mesh.color, 1, &color.x));
    GL_CHECK(glUniform3fv(mesh.emission, 1, &noEmission.x));
    GL_CHECK(glUniform1i(mesh.lit, 0));
    GL_CHECK(glUniform1i(mesh.opaque, 0));
    bindTexture(textures.texture(renderer.sprite().image), clampSampler);
    GL_CHECK(glDisable(GL_CULL_FACE));
    const GlMeshCache::GpuMesh& gpu = meshes.get(spriteQuad);
    GL_CHECK(glBindVertexArray(gpu.vertexArray));
    GL_CHECK(glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr));
    GL_CHECK(glEnable(GL_CULL_FACE));
    ++drawCalls;
}

void GlRenderer::State::drawParticles(const DrawItem& item, const Camera& camera,
                                      const Mat4& viewProjection) {
    const ParticleSystem& system = *item.particles;
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    const Vec3 right = camera.transform().right();
    const Vec3 up = camera.transform().up();
    const std::vector<Particle>& particles = system.particles();

    // Back to front within the effect too, so soft edges blend over what lies behind them.
    std::vector<std::size_t> order(particles.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> depth(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        depth[i] = glm::dot(particles[i].position - eye, forward);
    }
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
        appendQuad(scratch, {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                   uv, vec4(system.colorOf(p)));
    }
    bindTexture(sprite ? textures.texture(sprite->image) : textures.texture(particleDot), clampSampler);
    GL_CHECK(glDisable(GL_CULL_FACE));
    drawStream(viewProjection);
    GL_CHECK(glEnable(GL_CULL_FACE));
    GL_CHECK(glUseProgram(mesh.id));
}

void GlRenderer::State::drawStream(const Mat4& viewProjection) {
    if (scratch.empty()) {
        return;
    }
    GL_CHECK(glUseProgram(quad.id));
    GL_CHECK(glUniformMatrix4fv(quad.viewProjection, 1, GL_FALSE, &viewProjection[0][0]));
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
    bindTexture(batchTexture, clampSampler);
    drawStream(pixels);
}

std::unique_ptr<GlRenderer> GlRenderer::create() {
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        Log::error(
            "GlRenderer::create: needs a current OpenGL 3.3 core context; make one and make it current "
            "first");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    if (!state->build()) {
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(state)));
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::setShading(Shading shading) {
    state_->mesh = shading == Shading::Flat ? state_->flat : state_->lit;
}

void GlRenderer::draw(Runtime& runtime, int widthPx, int heightPx, const std::vector<ScreenQuad>& overlay) {
    if (widthPx < 1 || heightPx < 1) {
        Log::warning("GlRenderer::draw: the target is " + std::to_string(widthPx) + " x " +
                     std::to_string(heightPx) + " pixels; nothing is drawn until it has a size");
        return;
    }
    State& s = *state_;
    s.drawCalls = 0;
    s.width = widthPx;
    s.height = heightPx;
    RenderSettings::of(runtime).setScreenSize(Vec2(widthPx, heightPx));

    GL_CHECK(glViewport(0, 0, widthPx, heightPx));
    GL_CHECK(glDisable(GL_SCISSOR_TEST));
    GL_CHECK(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    GL_CHECK(glDepthMask(GL_TRUE));
    if (const Camera* camera = Camera::main(runtime)) {
        s.warnedNoCamera = false;
        s.drawWorld(runtime, *camera);
    } else {
        if (!s.warnedNoCamera) {
            Log::warning("GlRenderer::draw: no enabled camera in the scene; add a Camera tagged MainCamera");
            s.warnedNoCamera = true;
        }
        GL_CHECK(glClearColor(0, 0, 0, 1));
        GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    }
    s.drawOverlay(overlay);
    GL_CHECK(glBindVertexArray(0));
    s.textures.endFrame();
    s.meshes.endFrame();
}

Image GlRenderer::readPixels() const {
    const State& s = *state_;
    if (s.width < 1 || s.height < 1) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(s.width) * s.height * 4);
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

int GlRenderer::textureCount() const {
    return state_->textures.size();
}

int GlRenderer::textureUploadCount() const {
    return state_->textures.uploadCount();
}

}  // namespace engine
