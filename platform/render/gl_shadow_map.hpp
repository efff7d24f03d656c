#pragma once

#include <array>

#include "platform/core/math.hpp"

namespace engine {

class Camera;

// A square depth texture with its framebuffer, read through a comparing sampler (a shadow sampler with
// filtering, so each look-up blends four texels). Made, used and destroyed with the renderer's context
// current.
class GlShadowMap {
public:
    // False, with the reason logged, when the framebuffer cannot be made; the map is then unusable.
    bool create(int size);
    ~GlShadowMap();

    // Binds the framebuffer with the whole map as the viewport and clears it to the farthest depth.
    void beginDrawing() const;
    int size() const { return size_; }
    unsigned int texture() const { return texture_; }

private:
    unsigned int framebuffer_ = 0;
    unsigned int texture_ = 0;
    int size_ = 0;
};

// Two shadow maps taken in turn. A map is read in the frame after the one it was drawn in, while the
// next is drawn: a software renderer must finish drawing a map before it can shade anything that reads
// it, and on one map the view waited for that every frame (about a sixth of the whole look's cost). So
// shadows show their casters where they stood a frame before. A map is read late only for the same
// scene, camera and light view in consecutive frames; otherwise the map just drawn is read.
class GlShadowMaps {
public:
    // What a map was drawn for.
    struct Drawn {
        // Runtime::scenesLoaded() when it was drawn.
        int scenesLoaded = -1;
        const Camera* camera = nullptr;
        // World to shadow-map coordinates.
        Mat4 toMap{0.0f};
        // The renderer's count of frames drawn in the full look.
        long frame = -1;
    };

    bool create(int size);
    // Binds the next map for drawing the casters of `drawn`, a frame later than the last.
    void beginDrawing(const Drawn& drawn);
    // The map that the view of the frame begun last reads; it was drawn with the same toMap.
    const GlShadowMap& read() const;
    // Whether that is the map of the frame before.
    bool readsTheFrameBefore() const;

private:
    std::array<GlShadowMap, 2> maps_;
    std::array<Drawn, 2> drawn_;
    int drawing_ = 0;
};

}  // namespace engine
