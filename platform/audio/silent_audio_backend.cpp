/*
 * Imitates playback by arithmetic on the injected clock: play() records a start time and a length,
 * and isPlaying() compares them with the present time. No update call is needed, since nothing
 * happens when a sound runs out; playing stays true and the clock decides.
 */
#include "platform/audio/silent_audio_backend.hpp"

#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

RealTimeClock steadyRealTimeClock() {
    const auto origin = std::chrono::steady_clock::now();
    return
        [origin] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count(); };
}

SilentAudioBackend::SilentAudioBackend(RealTimeClock clock)
    : clock_(clock ? std::move(clock) : steadyRealTimeClock()) {}

int SilentAudioBackend::createVoice() {
    // The lowest free slot is reused, and slots are not erased, so the ids of living voices stay
    // valid.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].alive) {
            voices_[i] = Voice{.alive = true};
            return static_cast<int>(i);
        }
    }
    voices_.push_back(Voice{.alive = true});
    return static_cast<int>(voices_.size() - 1);
}

void SilentAudioBackend::destroyVoice(int voice) {
    if (Voice* v = find(voice)) {
        *v = Voice{};
    }
}

void SilentAudioBackend::play(int voice, const AudioClip& clip, bool loop, float) {
    Voice* v = find(voice);
    if (!v) {
        return;
    }
    v->playing = true;
    v->startedLooping = loop;
    v->looping = loop;
    v->start = clock_();
    v->length = clip.length();
}

void SilentAudioBackend::stop(int voice) {
    if (Voice* v = find(voice)) {
        v->playing = false;
    }
}

void SilentAudioBackend::setVolume(int, float) {}

void SilentAudioBackend::setLoop(int voice, bool loop) {
    Voice* v = find(voice);
    if (!v || !v->startedLooping || v->looping == loop || !isPlaying(voice)) {
        return;
    }
    v->looping = loop;
    if (!loop) {
        // Rounds up to the end of the current pass. A 2 s clip started at 10 and cleared at 15 is
        // 2.5 passes in, so it ends after 3 passes, at 16.
        const double passes = std::floor((clock_() - v->start) / v->length) + 1.0;
        v->lastPassEnd = v->start + passes * v->length;
    }
}

bool SilentAudioBackend::isPlaying(int voice) const {
    const Voice* v = find(voice);
    if (!v || !v->playing) {
        return false;
    }
    if (v->looping) {
        return true;
    }
    // A play begun as a loop gets here only after its flag was cleared, which is when lastPassEnd
    // was set.
    const double end = v->startedLooping ? v->lastPassEnd : v->start + v->length;
    return clock_() < end;
}

SilentAudioBackend::Voice* SilentAudioBackend::find(int voice) {
    return const_cast<Voice*>(std::as_const(*this).find(voice));
}

const SilentAudioBackend::Voice* SilentAudioBackend::find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].alive) {
        return nullptr;
    }
    return &voices_[voice];
}

}  // namespace engine
