#pragma once

#include <functional>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace engine {

// Seconds of real (unscaled) time from any fixed origin; must never run backwards.
using RealTimeClock = std::function<double()>;

// A clock on std::chrono::steady_clock, starting at 0 when made.
RealTimeClock steadyRealTimeClock();

// Plays nothing, but keeps time: a voice reports playing for the clip's length on the injected real time
// (looping: until stopped), so game logic that waits on a sound behaves the same without a device.
class SilentAudioBackend final : public AudioBackend {
public:
    // An empty clock falls back to steadyRealTimeClock().
    explicit SilentAudioBackend(RealTimeClock clock = {});

    std::string description() const override { return "silent backend (no device)"; }
    int createVoice() override;
    void destroyVoice(int voice) override;
    void play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setLoop(int voice, bool loop) override;
    bool isPlaying(int voice) const override;

private:
    struct Voice {
        bool alive = false;
        bool playing = false;
        bool startedLooping = false;
        bool looping = false;
        double start = 0.0;
        double length = 0.0;
        // End of the pass in which a looping play had its loop flag cleared.
        double lastPassEnd = 0.0;
    };

    Voice* find(int voice);
    const Voice* find(int voice) const;

    RealTimeClock clock_;
    std::vector<Voice> voices_;
};

}  // namespace engine
