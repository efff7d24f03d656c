#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace game {

// The praise effect that plays when the topping stage ends: a random praise text that grows, stays and
// shrinks away, a particle effect, and a random picture that pops up. The scene sets every field; the
// text and the picture are expected to start at scale 0. All its scalings run linearly.
class TextEffect : public engine::Component {
public:
    bool HasText = false;
    engine::Ref<engine::Text> Text;
    // Needs at least one entry while HasText is set.
    std::vector<std::string> TextQuotes;
    bool HasParticles = false;
    engine::Ref<engine::ParticleSystem> ParticleSystem;
    bool HasImage = false;
    engine::Ref<engine::UiImage> Image;
    // Needs at least one entry while HasImage is set.
    std::vector<engine::UiSprite> Images;

    // Text: grows in 0.5 s, stays 1 s, shrinks in 0.5 s. Particles: play. Picture: only when none is
    // showing, grows in 0.3 s, stays 0.9 s, shrinks in 0.3 s. An empty list with its flag set logs an
    // error naming the list and skips that part.
    void PlayEffect();
    // A random entry of TextQuotes into Text.
    void SetRandomText();
    // A random entry of Images pops up on Image; CanShowImage stays false until it has shrunk away.
    void ShowImage();
    void ToggleImageStatus();
    // Plays ParticleSystem alone.
    void PlayRandomParticles();

private:
    // No picture animation is running now.
    bool CanShowImage = true;
};

}  // namespace game
