/*
 * Turns the controller's cues into camera, screen and customer effects, and builds the objects
 * that show them. BuildFeel creates the KitchenFeel component, dresses the camera, builds the
 * flash, status line and reaction, and stores references to them; start then subscribes to the
 * level, and OnCue passes each cue to its effect. Those references may be empty: each is tested
 * before use, so a missing piece drops its own effect and leaves the others working.
 */
#include "scenes/kitchen_feel.hpp"

#include <string>

#include "art/feel_art.hpp"
#include "art/order_art.hpp"
#include "art/ui_art.hpp"
#include "kitchen/pancake.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/animate_image_alpha.hpp"
#include "presentation/bill_board.hpp"
#include "presentation/camera_depth_enable.hpp"
#include "presentation/pinch_zoom.hpp"
#include "presentation/sprite_flash_disappear.hpp"
#include "scenes/kitchen_parts.hpp"
#include "scenes/presentation_placement.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/screen_flash.hpp"

namespace game {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Level must be set before this runs, or nothing is registered. The listener holds a Ref to this
// component instead of a bare pointer, so a cue that comes after the component is gone does
// nothing.
void KitchenFeel::start() {
    if (Level) {
        Level->AddCueListener([self = engine::Ref<KitchenFeel>(this)](KitchenCue cue) {
            if (self) {
                self->OnCue(cue);
            }
        });
    }
}

void KitchenFeel::OnCue(KitchenCue cue) {
    PancakeLevelManager* level = Level.get();
    switch (cue) {
        case KitchenCue::RightFlip:
            if (Follow && level && level->pancake) {
                Follow->SetTarget(level->pancake->gameObject());
            }
            break;
        case KitchenCue::PancakeToPlate:
            // The controller moves the camera from here.
            if (Follow) {
                Follow->target = {};
            }
            break;
        case KitchenCue::WrongFlip:
            flash(false);
            shake(true);
            break;
        case KitchenCue::AngryVerdict:
            shake(false);
            break;
        case KitchenCue::CoinsPaid:
            flash(true);
            if (CoinGlow) {
                // Hiding it first makes the next call a fresh showing, so the glow plays again
                // even if the one from the last payment is still up.
                CoinGlow->setActive(false);
                CoinGlow->setActive(true);
            }
            break;
        case KitchenCue::PlateSent:
            if (Status && level) {
                Status->Show(
                    "Off to the counter!",
                    [level = Level] {
                        // Runs after OnCue has returned, so it holds its own Ref rather than the
                        // raw pointer above. It gives true once the result canvas is up, and also
                        // when the level is gone.
                        return !level || (level->ResultCanvas && level->ResultCanvas->activeSelf());
                    },
                    4.0);
            }
            break;
        case KitchenCue::PlateJudged:
            if (Reaction && level) {
                Reaction->React(level->CorrectItemCount());
            }
            break;
        case KitchenCue::NextCustomer:
            if (Status && level) {
                Status->Show(
                    "Next customer!",
                    [level = Level] {
                        return !level || (level->OrderCanvas && level->OrderCanvas->activeSelf());
                    },
                    6.0);
            }
            break;
    }
}

void KitchenFeel::flash(bool gold) {
    if (!Flash) {
        return;
    }
    if (gold) {
        Flash->Gold();
    } else {
        Flash->Damage();
    }
}

// Only a tween on the camera's own transform counts as a move. With no level or no camera the
// answer is false.
bool KitchenFeel::cameraMoving() const {
    const engine::Camera* camera = Level ? Level->Camera.get() : nullptr;
    return camera && runtime().tweens().isTweening(camera->transform());
}

void KitchenFeel::shake(bool hard) {
    // A shake refused here is dropped, not put off: nothing tries it again when the move ends.
    if (!Shake || cameraMoving()) {
        return;
    }
    if (hard) {
        Shake->ShakeItDeath();
    } else {
        Shake->ShakeIt();
    }
}

namespace kitchen_scene {
namespace {

const Color kInk = Color::hex(0x3A2E2A);
const Color kCream = Color::hex(0xFFF8EC);

// Has to run before BuildFeel fetches CameraShake and CameraFollow from the same camera, since
// this is what adds them.
void dressCamera(engine::GameObject& camera) {
    camera.addComponent<PinchZoom>();
    auto& shake = camera.addComponent<CameraShake>();
    shake.shakeTime = 0.35f;
    shake.shakeMagnetude = 0.015f;
    shake.endshakeTime = 0.45f;
    shake.endshakeMagnetude = 0.035f;
    // Slow enough that the camera only rises part of the way with the toss.
    camera.addComponent<CameraFollow>().SmoothTime = 0.45f;
    camera.addComponent<CameraDepthEnable>().depthTextureMode =
        engine::DepthTextureMode::Depth | engine::DepthTextureMode::DepthNormals;
}

StatusLine& buildStatusLine(engine::Scene& scene, engine::Transform& scene1) {
    engine::GameObject& canvas = kit::Canvas(scene, "StatusCanvas", &scene1, 4);
    // Between the order bubble and the hints above the customer panels.
    const kit::Box box{{0.5f, 0.5f}, {0.0f, 160.0f}, {640.0f, 140.0f}};
    // The radius of 70 is half the box's height of 140, which rounds the ends into half circles,
    // so the two change together.
    engine::UiImage& pill = kit::Image(scene, "StatusPill", canvas.transform(), box,
                                       art::RoundedPanel(box.size, 70.0f), kCream.withAlpha(0.92f));
    pill.setRaycastTarget(false);
    engine::Text& label = kit::Label(scene, "StatusText", pill.transform(),
                                     {{0.5f, 0.5f}, Vec2(0.0f), box.size}, "", 56.0f, kInk, true);
    auto& fade = addPanelFade(pill.gameObject(), 0.25f);
    pill.gameObject().setActive(false);
    // Sits on the canvas and not on the pill, so hiding the pill leaves this component's own
    // object active.
    auto& status = canvas.addComponent<StatusLine>();
    status.Panel = fade;
    status.Label = label;
    return status;
}

// Sets the scale from the width alone, and the height follows in proportion. A picture 160 wide
// shown at 0.32 metres gives 500 to the metre, and 160 / 500 is 0.32 again.
engine::Sprite worldSprite(const engine::UiSprite& picture, float metres) {
    return engine::Sprite::of(picture.image, picture.size.x / metres);
}

// CustomerScene must exist by now. The face and the hearts hang below it, so they move and hide
// with the counter.
CustomerReaction& buildReaction(Parts& parts) {
    engine::Scene& scene = parts.scene;
    engine::Transform& counter = parts.level.CustomerScene->transform();
    auto& reaction = kit::Empty(scene, "CustomerReaction", &counter).addComponent<CustomerReaction>();
    reaction.Customers = parts.customers;
    constexpr float kFaceSize = 0.32f;
    reaction.Angry = worldSprite(art::AngryFace(), kFaceSize);
    reaction.Sad = worldSprite(art::SadFace(), kFaceSize);
    reaction.Good = worldSprite(art::GoodFace(), kFaceSize);
    reaction.HeartEyes = worldSprite(art::HeartEyesFace(), kFaceSize);
    // Beside the head customer's shoulder, clear of the faces behind.
    reaction.FaceOffset = {0.5f, 1.3f, 0.1f};
    engine::GameObject& face = kit::Empty(scene, "ReactionFace", &counter);
    reaction.Face = face.addComponent<engine::SpriteRenderer>(reaction.Good);
    face.addComponent<BillBoard>();
    auto& flash = face.addComponent<SpriteFlashDisappear>();
    flash.spriteRenderer = reaction.Face;
    flash.flashesCount = 2;
    face.setActive(false);

    engine::ParticleSettings hearts;
    hearts.playOnAwake = false;
    hearts.looping = false;
    hearts.duration = 0.6f;
    // With no steady rate and no play on awake, hearts come only from the burst below, once the
    // system is told to play.
    hearts.rateOverTime = 0.0f;
    hearts.bursts = {{0.0f, 14, 1, 0.01f}};
    hearts.startLifetime = {0.9f, 1.4f};
    hearts.startSpeed = {0.4f, 0.9f};
    hearts.startSize = {0.07f, 0.12f};
    hearts.gravityModifier = -0.04f;
    hearts.shape = engine::EmitterShape::Sphere;
    hearts.radius = 0.15f;
    hearts.endTint = Color::white.withAlpha(0.0f);
    hearts.sprite = engine::Sprite::of(art::Heart().image);
    reaction.Hearts =
        kit::Empty(scene, "ReactionHearts", &counter).addComponent<engine::ParticleSystem>(hearts);
    return reaction;
}

// A dashed ring on the pan that flashes when the pan comes out, where the batter should go.
void buildPourRing(PancakeLevelManager& level) {
    if (!level.Pan) {
        return;
    }
    // The quarter turn about x lays the upright sprite flat, and 0.012 lifts it just above the
    // pan's origin. As the pan's child, the ring appears and disappears with it.
    engine::GameObject& ring = kit::Empty(level.scene(), "PourHereRing", &level.Pan->transform(),
                                          {{0.0f, 0.012f, 0.0f}, Vec3(1.0f), {90.0f, 0.0f, 0.0f}});
    auto& sprite = ring.addComponent<engine::SpriteRenderer>(worldSprite(art::DashedRing(), 0.46f));
    sprite.setColor(Color::hex(0xFFF3C0));
    ring.addComponent<SpriteFlashDisappear>().spriteRenderer = sprite;
}

}  // namespace

void BuildFeel(Parts& parts) {
    engine::Scene& scene = parts.scene;
    PancakeLevelManager& level = parts.level;
    auto& feel = scene.createObject("KitchenFeel").addComponent<KitchenFeel>();
    feel.Level = level;
    // Without a camera, Shake and Follow stay empty and the cues that use them skip the camera's
    // part.
    if (level.Camera) {
        engine::GameObject& camera = level.Camera->gameObject();
        dressCamera(camera);
        feel.Shake = camera.getComponent<CameraShake>();
        feel.Follow = camera.getComponent<CameraFollow>();
    }
    feel.Flash = BuildScreenFlash(scene, &parts.scene1, 0.18f, Color(0.95f, 0.12f, 0.08f, 0.75f),
                                  Color(1.0f, 0.82f, 0.25f, 0.6f));
    if (engine::GameObject* coins = scene.find("CoinsCanvas", true)) {
        // If the canvas or this child is missing, CoinGlow stays empty and CoinsPaid gives just
        // the gold flash.
        if (engine::Transform* glow = coins->transform().find("CoinGlow")) {
            feel.CoinGlow = glow->gameObject();
        }
    }
    feel.Status = buildStatusLine(scene, parts.scene1);
    feel.Reaction = buildReaction(parts);
    buildPourRing(level);
}

}  // namespace kitchen_scene

}  // namespace game
