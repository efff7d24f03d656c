#pragma once

namespace engine {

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

}  // namespace engine
