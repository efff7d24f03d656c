#pragma once

#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace engine {

// A UI picture: a sprite tinted by the colour, or a solid colour when it has no sprite. Filled images
// show only the left part of the sprite, fillAmount of its width (progress bars).
class UiImage : public Graphic {
public:
    enum class Type { Simple, Filled };

    const UiSprite& sprite() const { return sprite_; }
    void setSprite(UiSprite sprite) { sprite_ = std::move(sprite); }
    // Fits the sprite's aspect inside the rectangle instead of stretching it; the fitted picture sits
    // at the pivot's place. No effect without a sprite.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    // Used by Filled images; clamped to [0, 1].
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

protected:
    void buildQuads(RectTransform& rect, const UiDrawContext& context, std::vector<ScreenQuad>& out) override;

private:
    UiSprite sprite_;
    bool preserveAspect_ = false;
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
};

}  // namespace engine
