/*
 * Holds RGBA8 pixels in memory and draws on them in software, with optional painting on demand.
 * painted() stores a paint function in pending_, and ensurePainted() runs it once, whether the
 * background worker or a reader gets there first. Code that touches pixels_ must therefore call
 * ensurePainted() beforehand, or go through bytes(). Drawing funnels from blit() through
 * blendPixel() to blendOver(), which works in floats before the result is stored as bytes.
 */
#include "platform/render/image.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

#include "platform/core/deferred.hpp"
#include "platform/core/log.hpp"

namespace engine {
namespace {

bool validSize(int width, int height, const char* what) {
    if (width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide) {
        return true;
    }
    Log::error(std::string(what) + ": size " + std::to_string(width) + "x" + std::to_string(height) +
               " is outside 1.." + std::to_string(Image::kMaxSide) + " per side; made an empty image");
    return false;
}

void store(std::uint8_t* p, Rgba8 value) {
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

Rgba8 load(const std::uint8_t* p) {
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

// Each colour is averaged by the alpha it contributes. With both alphas 0.5, the destination keeps
// 0.5 * 0.5 = 0.25 and outA is 0.75, so a source red of 1 over 0 gives 0.5 / 0.75, about 0.67. A
// total alpha of 0 returns early because the average would divide by it.
Color blendOver(const Color& destination, const Color& source) {
    float sa = std::clamp(source.a, 0.0f, 1.0f);
    float da = std::clamp(destination.a, 0.0f, 1.0f) * (1.0f - sa);
    float outA = sa + da;
    if (outA <= 0.0f) {
        return Color::clear;
    }
    auto mix = [&](float s, float d) { return (s * sa + d * da) / outA; };
    return {mix(source.r, destination.r), mix(source.g, destination.g), mix(source.b, destination.b), outA};
}

// Kept behind a pointer because a once_flag can be neither copied nor moved, while an Image can be
// both.
struct Image::Pending {
    std::once_flag once;
    std::function<void(Image&)> paint;
};

Image::Image() = default;

Image::Image(int width, int height, Color fill) {
    if (!validSize(width, height, "Image")) {
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    this->fill(fill);
}

// other.bytes() paints the source if needed, and pending_ stays null, so the copy owns finished
// pixels.
Image::Image(const Image& other) : width_(other.width_), height_(other.height_), pixels_(other.bytes()) {}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = other.bytes();
        // Drops this image's own unfinished painting; otherwise the next ensurePainted() would
        // overwrite the pixels just copied.
        pending_.reset();
    }
    return *this;
}

Image::Image(Image&& other) noexcept = default;
Image& Image::operator=(Image&& other) noexcept = default;
Image::~Image() = default;

std::shared_ptr<const Image> Image::painted(int width, int height, std::function<void(Image&)> paint) {
    auto image = std::make_shared<Image>();
    if (!validSize(width, height, "Image::painted")) {
        return image;
    }
    image->width_ = width;
    image->height_ = height;
    image->pending_ = std::make_unique<Pending>();
    image->pending_->paint = std::move(paint);
    if (deferred::immediate()) {
        image->ensurePainted();
    } else {
        // The weak pointer lets the image die before its turn, and the painting is then skipped.
        // Once locked, alive keeps the image in existence until the painting ends.
        deferred::post([weak = std::weak_ptr<const Image>(image)] {
            if (const auto alive = weak.lock()) {
                alive->ensurePainted();
            }
        });
    }
    return image;
}

void Image::ensurePainted() const {
    if (!pending_) {
        return;
    }
    // Threads arriving during the painting wait here until it is finished. The function draws on a
    // separate canvas with no pending_ of its own, so its calls to fill() or blit() on that canvas
    // do not re-enter this flag. pending_ itself stays, since other threads may still be using the
    // flag; clearing paint releases what it captured.
    std::call_once(pending_->once, [this] {
        Image canvas(width_, height_);
        pending_->paint(canvas);
        pending_->paint = nullptr;
        pixels_ = std::move(canvas.pixels_);
    });
}

Image Image::fromBytes(int width, int height, std::vector<std::uint8_t> bytes) {
    if (!validSize(width, height, "Image::fromBytes")) {
        return {};
    }
    std::size_t expected = static_cast<std::size_t>(width) * height * 4;
    // A 3x2 image needs exactly 3 * 2 * 4 = 24 bytes; both shorter and longer input is refused.
    if (bytes.size() != expected) {
        Log::error("Image::fromBytes: got " + std::to_string(bytes.size()) + " bytes, a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA8 image needs " +
                   std::to_string(expected) + "; made an empty image");
        return {};
    }
    Image image;
    image.width_ = width;
    image.height_ = height;
    image.pixels_ = std::move(bytes);
    return image;
}

Rgba8 Image::pixel(int x, int y) const {
    ensurePainted();
    if (!contains(x, y)) {
        Log::warning("Image::pixel(" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                     std::to_string(width_) + "x" + std::to_string(height_) +
                     " image; check contains() first. Returned transparent black");
        return {};
    }
    return load(at(x, y));
}

void Image::setPixel(int x, int y, Rgba8 value) {
    ensurePainted();
    if (!contains(x, y)) {
        Log::warning("Image::setPixel(" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                     std::to_string(width_) + "x" + std::to_string(height_) +
                     " image; check contains() first. Nothing changed");
        return;
    }
    store(at(x, y), value);
}

void Image::fill(Color value) {
    ensurePainted();
    Rgba8 bytes = value.toRgba8();
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        store(pixels_.data() + i, bytes);
    }
}

void Image::blendPixel(int x, int y, Color value, float coverage) {
    // Written as a negated comparison so that a NaN coverage is skipped too. The bounds need only
    // the size, so a clipped pixel does not trigger painting.
    if (!contains(x, y) || !(coverage > 0.0f)) {
        return;
    }
    ensurePainted();
    value.a *= std::min(coverage, 1.0f);
    std::uint8_t* p = at(x, y);
    store(p, blendOver(Color::fromRgba8(load(p)), value).toRgba8());
}

void Image::blit(const Image& source, int x, int y, float opacity) {
    if (!(opacity > 0.0f)) {
        return;
    }
    // A copy keeps self-blits correct: every source pixel is read before it is overwritten.
    if (&source == this) {
        // The copy has another address, so the nested call takes the ordinary path below.
        Image copy = source;
        blit(copy, x, y, opacity);
        return;
    }
    ensurePainted();
    source.ensurePainted();
    // Clips the target rectangle to both pictures. A source 10 wide at x = -3 on an image 5 wide
    // gives columns 0 to 4, read from source columns 3 to 7. Pictures that do not overlap leave an
    // empty range, and the loops do nothing.
    int x0 = std::max(0, x);
    int y0 = std::max(0, y);
    int x1 = std::min(width_, x + source.width_);
    int y1 = std::min(height_, y + source.height_);
    for (int ty = y0; ty < y1; ++ty) {
        for (int tx = x0; tx < x1; ++tx) {
            const std::uint8_t* s = source.at(tx - x, ty - y);
            if (s[3] != 0) {
                blendPixel(tx, ty, Color::fromRgba8(load(s)), opacity);
            }
        }
    }
}

Image Image::premultiplied() const {
    // Copying also paints a pending source, so pixels_ can be read directly below.
    Image out = *this;
    for (std::size_t i = 0; i < out.pixels_.size(); i += 4) {
        unsigned a = out.pixels_[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Rounded integer form of channel * a / 255.
            out.pixels_[i + c] = static_cast<std::uint8_t>((out.pixels_[i + c] * a + 127) / 255);
        }
    }
    return out;
}

void Image::flipVertically() {
    ensurePainted();
    std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // Five rows swap 0 with 4 and 1 with 3, leaving row 2 in place. An empty image starts with
    // bottom at -1, so nothing is swapped.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels_.begin() + top * rowBytes, pixels_.begin() + (top + 1) * rowBytes,
                         pixels_.begin() + bottom * rowBytes);
    }
}

}  // namespace engine
