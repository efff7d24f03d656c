/*
 * Encodes an image to PNG in memory, then puts it on disk through a temporary file and a rename.
 * The target path is not touched until the rename, so each earlier failure can return through fail
 * with the old file intact.
 */
#include "platform/render/png_writer.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

// The implementation is compiled in here, and static, so it cannot clash with any other copy of stb.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

bool fail(const std::string& path, const std::string& reason) {
    Log::error("writePng: cannot write " + path + ": " + reason);
    return false;
}

// Callback for stb, which may deliver the PNG in several chunks; context is the vector they are
// appended to.
void collect(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool writePng(const std::string& path, const Image& image, PngRows rows) {
    if (image.empty()) {
        return fail(path, "the image is empty");
    }
    const std::uint8_t* pixels = image.bytes().data();
    // Declared outside the branch because pixels points into it until encoding is done; the
    // caller's image is const, so the flip needs a copy.
    Image flipped;
    if (rows == PngRows::BottomFirst) {
        flipped = image;
        flipped.flipVertically();
        pixels = flipped.bytes().data();
    }
    std::vector<unsigned char> encoded;
    if (stbi_write_png_to_func(collect, &encoded, image.width(), image.height(), 4, pixels,
                               image.width() * 4) == 0) {
        return fail(path, "PNG encoding failed");
    }

    std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return fail(path, std::strerror(errno));
    }
    bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
    int writeError = errno;
    // Closing flushes buffered bytes, so a full disk may show up here even after fwrite succeeded.
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        return fail(path, std::strerror(written ? errno : writeError));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first, since remove may overwrite errno.
        int renameError = errno;
        std::remove(temporary.c_str());
        return fail(path, std::strerror(renameError));
    }
    return true;
}

}  // namespace engine
