#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/image.hpp"

namespace engine {

// OpenGL textures of images, uploaded on first use and again when the image's version or size changes,
// and dropped when the image dies. Only textures that are tiled over surfaces get mipmaps: building them
// costs a software renderer milliseconds, and screen and sprite pictures are drawn at about their size.
// Made, used and destroyed with the renderer's context current. Texture names are plain GLuint values.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // A null or empty image gives the white texture. version is the owner's count of pixel changes.
    unsigned int texture(const std::shared_ptr<const Image>& image, std::uint64_t version = 0,
                         bool mipmapped = false);
    // A 1 x 1 white texture for untextured draws.
    unsigned int white() const { return white_; }

    // Drops the textures of images that died.
    void endFrame();

    int size() const { return static_cast<int>(entries_.size()); }
    // Uploads since the cache was made.
    int uploadCount() const { return uploads_; }

private:
    struct Entry {
        unsigned int texture = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        bool mipmapped = false;
        // The image itself: a new image at a dead one's address is never drawn with the old pixels.
        std::weak_ptr<const Image> owner;
    };
    void upload(Entry& entry, const Image& image);

    std::unordered_map<const Image*, Entry> entries_;
    unsigned int white_ = 0;
    int uploads_ = 0;
};

}  // namespace engine
