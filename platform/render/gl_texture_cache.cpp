#include "platform/render/gl_texture_cache.hpp"

#include <cstring>
#include <vector>

#include "platform/render/gl_check.hpp"

namespace engine {
namespace {

// About ten seconds at 60 frames a second.
constexpr long kIdleFrames = 600;

}  // namespace

GlTextureCache::GlTextureCache() {
    GL_CHECK(glGenTextures(1, &white_));
    upload(white_, Image(1, 1, Color::white));
    uploads_ = 0;
}

GlTextureCache::~GlTextureCache() {
    for (auto& [image, entry] : entries_) {
        glDeleteTextures(1, &entry.texture);
    }
    glDeleteTextures(1, &white_);
}

unsigned int GlTextureCache::texture(const Image* image, std::uint64_t version) {
    return lookUp(image, version, nullptr);
}

unsigned int GlTextureCache::texture(const std::shared_ptr<const Image>& image) {
    return lookUp(image.get(), 0, &image);
}

unsigned int GlTextureCache::lookUp(const Image* image, std::uint64_t version,
                                    const std::shared_ptr<const Image>* owner) {
    if (!image || image->empty()) {
        return white_;
    }
    auto [it, fresh] = entries_.try_emplace(image);
    Entry& entry = it->second;
    const bool stale = fresh || entry.version != version || entry.width != image->width() ||
                       entry.height != image->height() || (entry.watched && entry.owner.expired());
    if (fresh) {
        GL_CHECK(glGenTextures(1, &entry.texture));
    }
    if (stale) {
        upload(entry.texture, *image);
        entry.version = version;
        entry.width = image->width();
        entry.height = image->height();
        entry.watched = false;
        entry.owner.reset();
    }
    if (owner && !entry.watched) {
        entry.owner = *owner;
        entry.watched = true;
    }
    entry.lastUsed = frame_;
    return entry.texture;
}

void GlTextureCache::upload(unsigned int texture, const Image& image) {
    // Images keep their top row first; OpenGL's t = 0 is the bottom row, so rows go in reverse.
    const int w = image.width();
    const int h = image.height();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> flipped(image.bytes().size());
    for (int y = 0; y < h; ++y) {
        std::memcpy(flipped.data() + rowBytes * (h - 1 - y), image.bytes().data() + rowBytes * y, rowBytes);
    }
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data()));
    // Mipmaps for the tiled material sampler; the overlay's sampler reads level 0 only.
    GL_CHECK(glGenerateMipmap(GL_TEXTURE_2D));
    ++uploads_;
}

void GlTextureCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& entry = it->second;
        if ((entry.watched && entry.owner.expired()) || frame_ - entry.lastUsed > kIdleFrames) {
            glDeleteTextures(1, &entry.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
