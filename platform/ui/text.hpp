#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/image.hpp"
#include "platform/render/text_style.hpp"
#include "platform/ui/graphic.hpp"

namespace engine {

class TextRasterizer;

// Where the text block sits inside the label's rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label. Lines wrap at the rectangle's width and may run past its top and bottom. The font size is
// in canvas units; the text is rasterised at the canvas's pixel size and kept until the text, size, bold
// flag, colour (its red, green and blue: alpha fades only tint the cached picture), alignment, width or
// canvas scale change.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    // Sizes that are not positive are refused with a log line.
    void setFontSize(float size);
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { alignment_ = alignment; }

    // The text a player sees (tags removed for rich text).
    virtual std::string visibleText() const { return text_; }

    // The picture drawn for the label; null before its first draw or while the text is empty.
    const Image* renderedImage() const { return image_.get(); }
    // Changes every time the label is rasterised again; 0 before the first time.
    std::uint64_t imageVersion() const { return imageVersion_; }

protected:
    void buildQuads(RectTransform& rect, const UiDrawContext& context, std::vector<ScreenQuad>& out) override;
    virtual Image rasterise(TextRasterizer& rasterizer, const TextStyle& style, TextAlign align, int maxWidth,
                            float pixelsPerUnit) const;

private:
    struct CacheKey {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        float r = 0, g = 0, b = 0;
        TextAlign align = TextAlign::Left;
        int maxWidth = 0;
        float pixelsPerUnit = 0;
        friend bool operator==(const CacheKey&, const CacheKey&) = default;
    };

    std::string text_;
    float fontSize_ = 40;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    CacheKey cached_;
    std::shared_ptr<const Image> image_;
    std::uint64_t imageVersion_ = 0;
};

// A label whose text carries <b>, <color=#RRGGBB[AA]> and <size=N> tags (N in canvas units); see
// parseRichText. Untagged text has the label's colour, size and bold flag.
class RichText : public Text {
public:
    std::string visibleText() const override;

protected:
    Image rasterise(TextRasterizer& rasterizer, const TextStyle& style, TextAlign align, int maxWidth,
                    float pixelsPerUnit) const override;
};

}  // namespace engine
