/*
 * Applies the two sound switches and plays effects and music. start loads the record and passes
 * its values through the same TurnOn and TurnOff methods that serve the buttons, so a scene start
 * and a press share one path. Each of these sets its flag, saves through saveRecord and updates
 * its pair of button faces.
 */
#include "services/sfx_manager.hpp"

#include <string>

#include "platform/core/log.hpp"

namespace game {
namespace {

void showPair(const engine::Ref<engine::GameObject>& shown, const engine::Ref<engine::GameObject>& hidden) {
    if (shown && hidden) {
        shown->setActive(true);
        hidden->setActive(false);
    }
}

}  // namespace

void SFXManager::awake() {
    if (!Instance) {
        Instance = this;
    }
}

void SFXManager::start() {
    if (SaveTest) {
        SaveTest->Load();
    }
    // A copy, so the saves made by the switch methods below cannot alter the values being applied.
    // Without a holder, a default SaveObject supplies both switches.
    const ::game::SaveObject record = SaveTest ? SaveTest->SaveObject() : ::game::SaveObject{};
    CanPlayMusic = record.CanPlayMusic;
    if (CanPlayMusic) {
        TurnOnMusic();
    } else {
        TurnOffMusic();
    }
    CanPlaySFX = record.CanPlaySFX;
    if (CanPlaySFX) {
        TurnOnSFX();
    } else {
        TurnOffSFX();
    }
}

void SFXManager::PlaySoundEffect(int index) {
    if (!CanPlaySFX) {
        return;
    }
    // Both ends are checked here because the cast to size_t below would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(AudioClips2.size())) {
        engine::Log::error("SFXManager: no effect clip at index " + std::to_string(index) +
                           " (the list holds " + std::to_string(AudioClips2.size()) +
                           "); add the clip to AudioClips2 in the scene");
        return;
    }
    AudioSource.setClip(AudioClips2[static_cast<std::size_t>(index)]);
    AudioSource.play();
}

void SFXManager::StopSoundEffect() {
    AudioSource.stop();
}

void SFXManager::EnableLoopingOption() {
    AudioSource.setLoop(true);
}

void SFXManager::StopLoopingOption() {
    AudioSource.setLoop(false);
}

void SFXManager::SetAudioVolume(float value) {
    AudioSource.setVolume(value);
}

void SFXManager::TurnOnMusic() {
    MusicAudioSource.play();
    CanPlayMusic = true;
    saveRecord([](::game::SaveObject& record) { record.CanPlayMusic = true; });
    showPair(MusicOnButton, MusicOffButton);
}

void SFXManager::TurnOffMusic() {
    MusicAudioSource.stop();
    CanPlayMusic = false;
    saveRecord([](::game::SaveObject& record) { record.CanPlayMusic = false; });
    showPair(MusicOffButton, MusicOnButton);
}

void SFXManager::TurnOnSFX() {
    CanPlaySFX = true;
    saveRecord([](::game::SaveObject& record) { record.CanPlaySFX = true; });
    showPair(SFXOnButton, SFXOffButton);
}

void SFXManager::TurnOffSFX() {
    // PlaySoundEffect only holds back new effects, so one already playing, perhaps in a loop, has
    // to be stopped here.
    AudioSource.stop();
    CanPlaySFX = false;
    saveRecord([](::game::SaveObject& record) { record.CanPlaySFX = false; });
    showPair(SFXOffButton, SFXOnButton);
}

void SFXManager::saveRecord(const std::function<void(::game::SaveObject&)>& change) {
    if (!SaveTest) {
        // Logged per switch call, so start alone logs it twice without a holder.
        engine::Log::warning(
            "SFXManager has no SaveTest: the sound switches are not saved; set it in the scene");
        return;
    }
    // The holder's own record is edited, so its other fields are saved as they stand.
    change(SaveTest->SaveObject());
    SaveTest->Save();
}

}  // namespace game
