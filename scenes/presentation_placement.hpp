#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/sprite.hpp"
#include "presentation/bill_board.hpp"
#include "presentation/canvas_groub_alpha_anim.hpp"
#include "presentation/random_animator_controller.hpp"
#include "presentation/random_material.hpp"
#include "presentation/random_mesh.hpp"
#include "presentation/random_sprite.hpp"
#include "presentation/rotate.hpp"
#include "presentation/rotate_around.hpp"
#include "presentation/sin_wave_movment.hpp"
#include "presentation/ui_manager.hpp"
#include "presentation/ui_pulsing_effect.hpp"
#include "presentation/ui_rotate_scale.hpp"
#include "presentation/ui_shaker.hpp"
#include "scenes/settings_panel.hpp"

namespace game {

// Declared only: the floating body's header brings in the physics layer, which a scene that merely
// places effects should not have to see.
class FloatBoat;

// Places the presentation effects where a player expects them. Each helper adds components to objects
// the scene already made (or makes a small group of its own) and returns what the scene may want to
// wire further; none changes a game rule. Call them while building a scene.

// The cook, collect and claim buttons: a gentle endless pulse, 0.8 s a beat with a 0.4 s rest, up to
// 1.08 times. The pulse sets absolute scales, so give the button a scale of 1.
UIPulsingEffect& addPulse(engine::GameObject& button);
// The advertisement badges: a wobble of -8 to 8 degrees every 0.6 s, resting 1.2 s, on real time so
// it goes on while the game is paused.
UIShaker& addBadgeWobble(engine::GameObject& badge);
// The coin icon: pops in with a slowing spin (1.2 s) each time it is shown. The object needs a
// UiImage; the spin leaves it turned, so use it on round icons. Without an image it logs a warning
// and the icon shows as it is.
UIRotateScale& addCoinPopIn(engine::GameObject& coinIcon);
// A panel that fades in over `seconds` of real time each time it is shown; adds a CanvasGroup when the
// panel has none.
CanvasGroubAlphaAnim& addPanelFade(engine::GameObject& panel, float seconds = 0.3f);

// What the settings panel's buttons do. Every field may be left empty; its button then only changes
// its own face. The scene passes the managers' switch operations, e.g.
//   Music = {[] { if (SFXManager::Instance) SFXManager::Instance->TurnOnMusic(); }, ...}.
struct SettingsSwitchActions {
    std::function<void()> TurnOn;
    std::function<void()> TurnOff;
};
struct SettingsPanelActions {
    SettingsSwitchActions Music;
    SettingsSwitchActions SoundEffects;
    SettingsSwitchActions Haptics;
    // The rate button: opens the store page. Left empty, the panel makes no rate button, so the scene
    // can put its own on the Card.
    std::function<void()> Rate;
    // Runs on every press of the panel's buttons (the gear included), e.g. a soft haptic pulse.
    std::function<void()> ButtonFeedback;
};

// The objects addSettingsPanel made. Each switch is two face buttons, exactly one shown: pressing the
// on face switches off and shows the off face, and the other way round. Wire the music and sound faces
// to SFXManager's MusicOnButton / MusicOffButton / SFXOnButton / SFXOffButton so the saved switches
// show at start; haptics start on, as HapticsManager does. The pointers are for wiring while the scene
// is built; keep Refs to anything needed later.
struct SettingsPanel {
    engine::GameObject* Root = nullptr;  // its own canvas, drawn above the scene's
    engine::GameObject* GearButton = nullptr;
    engine::GameObject* Panel = nullptr;  // hidden until opened
    engine::GameObject* Card = nullptr;   // the panel's card, 800 x 960 canvas units, holding the buttons
    engine::GameObject* MusicOnButton = nullptr;
    engine::GameObject* MusicOffButton = nullptr;
    engine::GameObject* SFXOnButton = nullptr;
    engine::GameObject* SFXOffButton = nullptr;
    engine::GameObject* HapticsOnButton = nullptr;
    engine::GameObject* HapticsOffButton = nullptr;
    engine::GameObject* RateButton = nullptr;  // null when no Rate action was given
    engine::GameObject* CloseButton = nullptr;
    UIManager* Manager = nullptr;
    SettingsPanelController* Controller = nullptr;
};

// A gear button in the top-right corner that opens the settings panel (so does Escape in the window
// build) over a dimmed screen: the music, sound-effect and haptics switches and the rate button. The
// game is paused while the panel is open (time scale 0) and resumes when it is closed by its close
// button or Escape. The panel fades in on real time. Its canvas has sort order `sortOrder`, so it lies
// above canvases with a lower one.
SettingsPanel addSettingsPanel(engine::Scene& scene, const SettingsPanelActions& actions,
                               int sortOrder = 100);

// A sign or bubble in the world that keeps facing the main camera. Its forward axis points at the
// camera, so a picture must show on its +z side: sprites show on both sides; flip a one-sided quad.
BillBoard& addBillboard(engine::GameObject& sign);
// A prop that turns about one of its own axes (a sign on a pole, a ceiling fan), in degrees a second.
Rotate& addTurning(engine::GameObject& prop, float degreesPerSecond = 20, engine::Vec3 axis = {0, 1, 0});
// A prop that bobs up and down about its height at start. The bob adds up a sine every frame, so its
// swing is about 140 * magnitude metres at 60 frames a second: the default gives some 10 cm.
SinWaveMovment& addBobbing(engine::GameObject& prop, float magnitude = 0.0007f);
// A prop that circles `centre` about the world up axis (a bird round a lamp), by a fixed angle every
// frame.
RotateAround& addOrbit(engine::GameObject& prop, engine::GameObject& centre, float degreesPerFrame = 0.5f);
// Random looks, picked when the prop starts (sprites: each time it is shown). The prop needs the
// renderer or animator that the look goes to, and the list at least one entry.
RandomMaterial& addRandomMaterial(engine::GameObject& prop,
                                  std::vector<std::shared_ptr<engine::Material>> materials);
RandomMesh& addRandomMesh(engine::GameObject& prop, std::vector<std::shared_ptr<const engine::Mesh>> meshes);
RandomSprite& addRandomSprite(engine::GameObject& prop, std::vector<engine::Sprite> sprites);
RandomAnimatorController& addRandomAnimation(engine::GameObject& prop,
                                             std::vector<AnimatorController> controllers);

// A round pond of scrolling water with a rubber duck that floats and rocks on it. `surface` is the
// water's centre in world space (under parent, when given); the duck is a 1 kg physics body, so the
// scene needs a PhysicsWorld, without which it simply sits on the water. Pointers as for SettingsPanel.
struct DuckPond {
    engine::GameObject* Pond = nullptr;
    engine::GameObject* Duck = nullptr;
    FloatBoat* Float = nullptr;
};
DuckPond addDuckPond(engine::Scene& scene, engine::Vec3 surface, float radius = 1.2f,
                     engine::Transform* parent = nullptr);

}  // namespace game
