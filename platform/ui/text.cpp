/*
 * Turns a label's string into one textured quad, rasterising only when something that shapes the
 * picture has changed. buildQuads compares a key of those inputs with the cached one, calls the
 * virtual rasterise on a mismatch, then places the picture in the rectangle by its anchor.
 * RichText replaces just the rasterising step and the visible text, so both kinds of label share
 * caching and placement.
 */
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/rich_text.hpp"
#include "platform/render/text_rasterizer.hpp"

namespace engine {

namespace {

// One counter for every label, so an image address that is reused never comes back with a version a
// renderer has already seen for it.
std::uint64_t nextImageVersion() {
    // The first number handed out is 1, leaving 0 to mean never rasterised.
    static std::uint64_t version = 0;
    return ++version;
}

int toPixelSize(float units, float pixelsPerUnit) {
    const long pixels = std::lround(units * pixelsPerUnit);
    return static_cast<int>(std::clamp<long>(pixels, kMinTextPixelSize, kMaxTextPixelSize));
}

TextAlign horizontalOf(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TextAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

// 0 lower, 0.5 middle, 1 upper.
float verticalOf(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 1;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 0;
        default:
            return 0.5f;
    }
}

}  // namespace

void Text::setFontSize(float size) {
    // Written as a negation so that NaN is refused too.
    if (!(size > 0)) {
        std::ostringstream message;
        message << "Font size of '" << gameObject().name() << "' must be positive; keeping " << fontSize_;
        Log::error(message.str());
        return;
    }
    fontSize_ = size;
}

Image Text::rasterise(TextRasterizer& rasterizer, const TextStyle& style, TextAlign align, int maxWidth,
                      float /*pixelsPerUnit*/) const {
    return rasterizer.renderWrapped(text_, style, maxWidth, align);
}

void Text::buildQuads(RectTransform& rect, const UiDrawContext& context, std::vector<ScreenQuad>& out) {
    const Color c = color();
    const Color t = tint();
    const Vec4 drawn(t.r, t.g, t.b, c.a * t.a * context.groupAlpha);
    // Returning here leaves the cache alone, so a label that fades out and back in reuses its
    // picture. The scale check also protects the division by ppu below.
    if (text_.empty() || !context.text || drawn.a <= 0 || context.pixelsPerUnit <= 0) {
        return;
    }
    const Rect r = rect.rect();
    const float ppu = context.pixelsPerUnit;
    // Height and vertical anchor are absent because they only move the finished picture. The exact
    // scale is kept beside the pixel size because rich text scales its tagged sizes separately: at
    // scales 1 and 1.01 a size of 40 rounds to 40 pixels both times, but a tagged 100 becomes 100
    // and then 101.
    CacheKey key{text_,
                 toPixelSize(fontSize_, ppu),
                 bold_,
                 c.r,
                 c.g,
                 c.b,
                 horizontalOf(alignment_),
                 static_cast<int>(std::max(0L, std::lround(r.size.x * ppu))),
                 ppu};
    if (!image_ || !(key == cached_)) {
        // The colour is baked in (tags may colour parts); alpha stays out so fades reuse the picture.
        const TextStyle style{key.pixelSize, bold_ ? FontWeight::Bold : FontWeight::Regular,
                              Color(c.r, c.g, c.b, 1)};
        image_ = std::make_shared<const Image>(rasterise(*context.text, style, key.align, key.maxWidth, ppu));
        imageVersion_ = nextImageVersion();
        // The key is moved from here, so later code must read cached_ instead.
        cached_ = std::move(key);
    }
    if (image_->empty()) {
        return;
    }
    // Back from pixels to canvas units: 300 pixels at a scale of 2 cover 150 units.
    const Vec2 size = Vec2(image_->width(), image_->height()) / ppu;
    Vec2 min;
    switch (cached_.align) {
        case TextAlign::Left:
            min.x = r.min.x;
            break;
        case TextAlign::Right:
            min.x = r.max().x - size.x;
            break;
        default:
            min.x = r.center().x - size.x * 0.5f;
            break;
    }
    const float v = verticalOf(alignment_);
    // Shares out the spare height: a block 40 high in a rectangle of 100 starts 30 above the
    // bottom when centred. For a block taller than the rectangle the spare height is negative, so
    // upper alignment keeps the tops level and overflows downwards.
    min.y = r.min.y + (r.size.y - size.y) * v;
    ScreenQuad quad = quadOver(rect, {min, size}, drawn);
    quad.image = image_;
    quad.imageVersion = imageVersion_;
    out.push_back(quad);
}

std::string RichText::visibleText() const {
    std::string visible;
    // Only the text of each run is used, so a default style will do.
    for (const TextRun& run : parseRichText(text(), TextStyle{})) {
        visible += run.text;
    }
    return visible;
}

Image RichText::rasterise(TextRasterizer& rasterizer, const TextStyle& style, TextAlign align, int maxWidth,
                          float pixelsPerUnit) const {
    // Tags give sizes in canvas units like fontSize, so parse in those units and scale every run.
    TextStyle unitBase = style;
    unitBase.pixelSize =
        static_cast<int>(std::clamp<long>(std::lround(fontSize()), kMinTextPixelSize, kMaxTextPixelSize));
    std::vector<TextRun> runs = parseRichText(text(), unitBase);
    for (TextRun& run : runs) {
        // Runs still at the base size take the pixel size already worked out from the unrounded
        // font size. For a font size of 40.4 at scale 2 that is 81 pixels, where scaling the
        // rounded 40 would give 80. Other sizes are scaled from the tag's own number.
        run.style.pixelSize = run.style.pixelSize == unitBase.pixelSize
                                  ? style.pixelSize
                                  : toPixelSize(static_cast<float>(run.style.pixelSize), pixelsPerUnit);
    }
    return rasterizer.renderRuns(runs, style, align, maxWidth);
}

}  // namespace engine
