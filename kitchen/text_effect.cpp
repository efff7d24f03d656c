/*
 * Plays a short effect of up to three parts, each with its own flag: a random quote, particles and
 * a random image. Text and image each get a delayed shrink queued together with their growth.
 * CanShowImage blocks a second image until the first has shrunk away; the text has no such block.
 */
#include "kitchen/text_effect.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/tween/tweens.hpp"

namespace game {
namespace {

// The text is full size from 0.5 to 1.5 s and gone at 2.0 s; the image is full size from 0.3 to
// 1.2 s and gone at 1.5 s.
constexpr float kTextGrowSeconds = 0.5f;
constexpr float kTextShrinkDelay = 1.5f;
constexpr float kImageGrowSeconds = 0.3f;
constexpr float kImageShrinkDelay = 1.2f;

void scaleLinearly(engine::Tweens& tweens, engine::Transform& target, float to, float seconds, float delay) {
    tweens.scale(target, engine::Vec3(to), seconds).setEase(engine::Ease::Linear).setDelay(delay);
}

template <class T>
bool hasEntries(const std::vector<T>& list, const char* name) {
    if (list.empty()) {
        engine::Log::error(std::string("TextEffect: ") + name +
                           " is empty; give it at least one entry or clear its flag");
        return false;
    }
    return true;
}

}  // namespace

void TextEffect::PlayEffect() {
    engine::Tweens& tweens = runtime().tweens();
    // hasEntries stands last, so its error is logged only when the part is otherwise ready to
    // show.
    if (HasText && Text && hasEntries(TextQuotes, "TextQuotes")) {
        SetRandomText();
        scaleLinearly(tweens, Text->transform(), 1.0f, kTextGrowSeconds, 0.0f);
        scaleLinearly(tweens, Text->transform(), 0.0f, kTextGrowSeconds, kTextShrinkDelay);
    }
    if (HasParticles) {
        PlayRandomParticles();
    }
    if (HasImage && CanShowImage && Image && hasEntries(Images, "Images")) {
        ShowImage();
    }
}

void TextEffect::SetRandomText() {
    if (Text && !TextQuotes.empty()) {
        const int index = engine::Random::range(0, static_cast<int>(TextQuotes.size()));
        Text->setText(TextQuotes[static_cast<std::size_t>(index)]);
    }
}

void TextEffect::ShowImage() {
    if (!Image || Images.empty()) {
        return;
    }
    // Stays false for the image's 1.5 s; a PlayEffect in that time still plays the other parts.
    CanShowImage = false;
    const int index = engine::Random::range(0, static_cast<int>(Images.size()));
    Image->setSprite(Images[static_cast<std::size_t>(index)]);
    engine::Tweens& tweens = runtime().tweens();
    scaleLinearly(tweens, Image->transform(), 1.0f, kImageGrowSeconds, 0.0f);
    // Written out rather than passed to scaleLinearly, which returns no tween to hang the callback
    // on.
    tweens.scale(Image->transform(), engine::Vec3(0.0f), kImageGrowSeconds)
        .setEase(engine::Ease::Linear)
        .setDelay(kImageShrinkDelay)
        .onComplete([self = engine::Ref<TextEffect>(this)] {
            if (self) {
                self->ToggleImageStatus();
            }
        });
}

void TextEffect::ToggleImageStatus() {
    CanShowImage = true;
}

void TextEffect::PlayRandomParticles() {
    if (ParticleSystem) {
        ParticleSystem->play();
    }
}

}  // namespace game
