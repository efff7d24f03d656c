#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/color.hpp"

namespace engine {

// An RGBA8 picture in memory with straight alpha. Rows are stored top row first and y grows downwards,
// as in PNG files and font rasterisers; the renderer flips when it uploads a texture.
// Pixel (x, y) covers the square [x, x + 1) x [y, y + 1); its centre is (x + 0.5, y + 0.5).
class Image {
public:
    // Largest width or height accepted; keeps sizes far from integer overflow and from the PNG limit.
    static constexpr int kMaxSide = 16384;

    Image();
    // A width x height picture filled with `fill`. A side <= 0 or > kMaxSide logs an error and gives
    // an empty image.
    Image(int width, int height, Color fill = Color::clear);
    // Copies are plain pictures: a painted() one is painted first.
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image();

    // A width x height picture that `paint` draws on, over a clear one, when its pixels are first read
    // (or ahead of that on the background worker, see deferred.hpp). Its size is known at once. `paint`
    // may run on the worker thread: it must only draw, reading nothing but what it captured (other
    // pictures included) and touching no engine state. A bad size is refused as by the constructor.
    static std::shared_ptr<const Image> painted(int width, int height, std::function<void(Image&)> paint);
    // Paints a painted() picture now if that has not happened yet; any thread. Every reader of the
    // pixels does this first.
    void ensurePainted() const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // width * height * 4 bytes, row by row from the top, channels r, g, b, a.
    const std::vector<std::uint8_t>& bytes() const {
        ensurePainted();
        return pixels_;
    }

    // Outside the image: logs a warning and returns transparent black.
    Rgba8 pixel(int x, int y) const;
    Color color(int x, int y) const { return Color::fromRgba8(pixel(x, y)); }
    // Outside the image: logs a warning and changes nothing.
    void setPixel(int x, int y, Rgba8 value);
    void setPixel(int x, int y, Color value) { setPixel(x, y, value.toRgba8()); }

    // Replaces every pixel, alpha included.
    void fill(Color value);

    // Draws `value` over pixel (x, y) with "source over" blending, its alpha scaled by coverage in [0, 1].
    // Drawing is clipped: a pixel outside the image is silently skipped.
    void blendPixel(int x, int y, Color value, float coverage = 1.0f);

    // Draws `source` over this image with its top-left corner at (x, y), alpha-blended and clipped to
    // this image; `opacity` in [0, 1] scales the source alpha. Blitting an image onto itself is allowed.
    void blit(const Image& source, int x, int y, float opacity = 1.0f);

    // A copy with each colour channel multiplied by alpha, for blending with (ONE, ONE_MINUS_SRC_ALPHA).
    Image premultiplied() const;

    // Swaps rows top to bottom, e.g. to turn an OpenGL read-back (bottom row first) into image order.
    void flipVertically();

    // Wraps raw RGBA8 bytes (row by row from the top). A size mismatch or bad side logs an error and
    // gives an empty image.
    static Image fromBytes(int width, int height, std::vector<std::uint8_t> bytes);

private:
    struct Pending;

    std::uint8_t* at(int x, int y) { return pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    }

    int width_ = 0;
    int height_ = 0;
    // Written once more by ensurePainted, under the Pending's once-flag, for a painted() picture.
    mutable std::vector<std::uint8_t> pixels_;
    // The painting still to do (or done) for a painted() picture; null for the others.
    std::unique_ptr<Pending> pending_;
};

// "Source over" in straight alpha: `source` with its alpha drawn over `destination`.
Color blendOver(const Color& destination, const Color& source);

}  // namespace engine
