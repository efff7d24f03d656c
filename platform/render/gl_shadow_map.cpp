/*
 * Renders scene depth into two square depth textures by turns and picks which one shading samples.
 * A frame calls beginDrawing() first, which flips drawing_, records what the map is for and clears
 * it; read() then compares the two records to choose a map. Both maps must have been created
 * before either step.
 */
#include "platform/render/gl_shadow_map.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/render/gl_check.hpp"

namespace engine {

bool GlShadowMap::create(int size) {
    size_ = size;
    GL_CHECK(glGenTextures(1, &texture_));
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture_));
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                          GL_UNSIGNED_INT, nullptr));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    // Sampling yields the result of reference <= stored depth instead of the depth itself, so the
    // linear filter above averages pass or fail results.
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0));

    // The caller's framebuffer is put back before the status is judged, so a failed create() also
    // leaves the binding as it was.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GL_CHECK(glGenFramebuffers(1, &framebuffer_));
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_));
    GL_CHECK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0));
    // Depth only: no colour is written or read.
    const GLenum none = GL_NONE;
    GL_CHECK(glDrawBuffers(1, &none));
    GL_CHECK(glReadBuffer(GL_NONE));
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous)));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("GlRenderer: the shadow map's framebuffer is incomplete (status " +
                   std::to_string(status) + "); drawing without shadows");
        return false;
    }
    return true;
}

GlShadowMap::~GlShadowMap() {
    // OpenGL ignores the name 0, so a map that was never created deletes nothing.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void GlShadowMap::beginDrawing() const {
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_));
    GL_CHECK(glViewport(0, 0, size_, size_));
    // glClear obeys the scissor box and the depth mask, so state left by an earlier draw could
    // keep old depths in the map.
    GL_CHECK(glDisable(GL_SCISSOR_TEST));
    GL_CHECK(glDepthMask(GL_TRUE));
    GL_CHECK(glClear(GL_DEPTH_BUFFER_BIT));
}

bool GlShadowMaps::create(int size) {
    return maps_[0].create(size) && maps_[1].create(size);
}

void GlShadowMaps::beginDrawing(const Drawn& drawn) {
    // Flips between 0 and 1, so the other record and map still hold the previous frame.
    drawing_ ^= 1;
    drawn_[drawing_] = drawn;
    maps_[drawing_].beginDrawing();
}

bool GlShadowMaps::readsTheFrameBefore() const {
    const Drawn& now = drawn_[drawing_];
    const Drawn& before = drawn_[drawing_ ^ 1];
    // Frames 7 and 8 match, 7 and 9 do not. A map not yet drawn has a null camera in its record,
    // so a real camera never matches it. toMap is compared exactly: the slightest change of light
    // view selects the new map.
    return before.frame + 1 == now.frame && before.scenesLoaded == now.scenesLoaded &&
           before.camera == now.camera && before.toMap == now.toMap;
}

const GlShadowMap& GlShadowMaps::read() const {
    return maps_[readsTheFrameBefore() ? drawing_ ^ 1 : drawing_];
}

}  // namespace engine
