#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/silent_audio_backend.hpp"

namespace engine {

enum class AudioBackendKind {
    Device,       // SDL_mixer on the driver SDL chose (or SDL_AUDIODRIVER named)
    DummyDevice,  // SDL_mixer on SDL's dummy driver, after the device failed to open
    Silent,       // no device: muted, headless, or nothing could be opened
};

struct AudioOptions {
    // --mute: never touch the sound device.
    bool mute = false;
    // A run without a window expects no sound card either.
    bool headless = false;
    // Real time for the silent backend; empty uses steadyRealTimeClock().
    RealTimeClock realTime{};
};

// The audio system: picks a backend once and makes sources on it. Muted or headless runs get the silent
// backend; otherwise the device through SDL_mixer, then SDL's dummy driver, then the silent backend. It
// never fails: the choice, and why when falling back, goes to the log at info level.
class Audio {
public:
    explicit Audio(AudioOptions options = {});

    // A new source on this system's backend, idle, volume 1, not looping.
    AudioSource createSource() { return AudioSource(backend_); }

    AudioBackendKind kind() const { return kind_; }
    // Which backend plays, for the log and diagnostics.
    std::string description() const { return backend_->description(); }

private:
    std::shared_ptr<AudioBackend> backend_;
    AudioBackendKind kind_ = AudioBackendKind::Silent;
};

}  // namespace engine
