#include "scenes/scene_sound.hpp"

#include <memory>
#include <vector>

#include "platform/audio/silent_audio_backend.hpp"
#include "services/device_access.hpp"
#include "sound/sound_bank.hpp"

namespace game {
namespace {

constexpr float kMusicVolume = 0.45f;

// The sounds are made once per process; every load of a scene shares them.
const std::vector<engine::AudioClip>& effectClips() {
    static const std::vector<engine::AudioClip> clips = BuildSoundEffects();
    return clips;
}

const engine::AudioClip& musicClip() {
    static const engine::AudioClip clip = BuildMusic();
    return clip;
}

engine::AudioSource makeSource(engine::Scene& scene) {
    DeviceHub* hub = scene.runtime().system<DeviceHub>();
    if (hub && hub->audio()) {
        return hub->audio()->createSource();
    }
    // Without the app's sound system the game still keeps sound time, silently.
    return engine::AudioSource(std::make_shared<engine::SilentAudioBackend>());
}

}  // namespace

SFXManager& BuildSceneSound(engine::Scene& scene, SaveTest& holder) {
    SFXManager& sfx = scene.createObject("SFXManager").addComponent<SFXManager>();
    sfx.SaveTest = holder;
    sfx.AudioSource = makeSource(scene);
    sfx.MusicAudioSource = makeSource(scene);
    sfx.MusicAudioSource.setClip(musicClip());
    sfx.MusicAudioSource.setLoop(true);
    sfx.MusicAudioSource.setVolume(kMusicVolume);
    sfx.AudioClips2 = effectClips();
    return sfx;
}

}  // namespace game
