#pragma once

#include <functional>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "progress/save_test.hpp"

namespace game {

// The scene's sound: effects by index on one effects channel, music on a second, and the two player
// switches, which persist in the save record. Reach it through Instance; it lives and dies with its scene.
class SFXManager : public engine::Component {
public:
    // The scene's sound manager; empty when none is alive. A second manager of the same scene does not
    // replace the first.
    static inline engine::Ref<SFXManager> Instance;

    // The holder whose record carries the switches. Without one the switches work but are not saved.
    engine::Ref<::game::SaveTest> SaveTest;
    // The effects channel: one clip at a time, with its own volume and loop flag. Other components read,
    // stop and set it directly.
    engine::AudioSource AudioSource;
    // The music channel; its clip and looping are set by the scene.
    engine::AudioSource MusicAudioSource;
    // The effect clips, addressed by index.
    std::vector<engine::AudioClip> AudioClips2;
    // The two faces of each switch button; a pair with a face missing is left alone.
    engine::Ref<engine::GameObject> MusicOnButton;
    engine::Ref<engine::GameObject> MusicOffButton;
    engine::Ref<engine::GameObject> SFXOnButton;
    engine::Ref<engine::GameObject> SFXOffButton;
    bool CanPlaySFX = false;
    bool CanPlayMusic = false;

    void awake() override;
    // Loads the holder and applies its switches; each switch call saves, so this writes the file twice.
    void start() override;

    // With effects switched off does nothing. Otherwise plays clip `index` from its start with the
    // channel's current volume and loop flag, cutting whatever the channel played. An index outside the
    // clip list logs an error and plays nothing.
    void PlaySoundEffect(int index);
    void StopSoundEffect();
    void EnableLoopingOption();
    void StopLoopingOption();
    // 0 to 1; reaches the channel even with effects switched off.
    void SetAudioVolume(float value);

    // The switches, bound to the switch buttons. Each saves the holder at once.
    void TurnOnMusic();
    void TurnOffMusic();
    // Plays nothing until the next effect is asked for.
    void TurnOnSFX();
    void TurnOffSFX();

private:
    void saveRecord(const std::function<void(::game::SaveObject&)>& change);
};

}  // namespace game
