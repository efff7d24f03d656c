/*
 * Keeps one OpenGL texture per image, keyed by the image's address. texture() finds or makes the
 * entry and, when it is stale, has upload() replace the pixels under the same texture name.
 * endFrame() sweeps out entries whose weak owner has expired. The white texture lives outside the
 * map, so the sweep does not touch it.
 */
#include "platform/render/gl_texture_cache.hpp"

#include <cstring>
#include <vector>

#include "platform/render/gl_check.hpp"

namespace engine {

GlTextureCache::GlTextureCache() {
    Entry white;
    GL_CHECK(glGenTextures(1, &white.texture));
    upload(white, Image(1, 1, Color::white));
    white_ = white.texture;
    // Leaves the white texture's own upload out of the count.
    uploads_ = 0;
}

GlTextureCache::~GlTextureCache() {
    for (auto& [image, entry] : entries_) {
        glDeleteTextures(1, &entry.texture);
    }
    glDeleteTextures(1, &white_);
}

unsigned int GlTextureCache::texture(const std::shared_ptr<const Image>& image, std::uint64_t version,
                                     bool mipmapped) {
    if (!image || image->empty()) {
        return white_;
    }
    auto [it, fresh] = entries_.try_emplace(image.get());
    Entry& entry = it->second;
    if (fresh) {
        GL_CHECK(glGenTextures(1, &entry.texture));
    }
    // An expired owner means the address now belongs to another image, which can happen before
    // endFrame() has removed the old entry.
    const bool stale = fresh || entry.owner.expired() || entry.version != version ||
                       entry.width != image->width() || entry.height != image->height() ||
                       (mipmapped && !entry.mipmapped);
    if (stale) {
        entry.owner = image;
        entry.version = version;
        // Mipmaps stay once asked for. Calls with false, true, false on an unchanged image upload
        // twice, not three times, so mixed uses do not fight over the entry.
        entry.mipmapped = entry.mipmapped || mipmapped;
        upload(entry, *image);
    }
    return entry.texture;
}

void GlTextureCache::upload(Entry& entry, const Image& image) {
    // Images keep their top row first; OpenGL's t = 0 is the bottom row, so rows go in reverse.
    const int w = image.width();
    const int h = image.height();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> flipped(image.bytes().size());
    for (int y = 0; y < h; ++y) {
        // With h = 3, source row 0 lands at row 2 and row 2 at row 0.
        std::memcpy(flipped.data() + rowBytes * (h - 1 - y), image.bytes().data() + rowBytes * y, rowBytes);
    }
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, entry.texture));
    // Rows are packed at w * 4 bytes; a leftover alignment of 8 would make OpenGL expect padding
    // after rows of odd width.
    GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data()));
    if (entry.mipmapped) {
        GL_CHECK(glGenerateMipmap(GL_TEXTURE_2D));
    }
    // Without mipmaps the texture stops at level 0, so a mipmapping sampler still finds it complete.
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, entry.mipmapped ? 1000 : 0));
    entry.width = w;
    entry.height = h;
    ++uploads_;
}

void GlTextureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            // erase() returns the next entry, so the loop advances by itself only when nothing was
            // removed.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
