/*
 * Tries backends in order and leaves the constructor at the first that opens, so backend_ is set
 * on each way out. The silent backend needs no device and so ends the chain.
 */
#include "platform/audio/audio.hpp"

#include <utility>

#include "platform/audio/sdl_audio_backend.hpp"
#include "platform/core/log.hpp"

namespace engine {

Audio::Audio(AudioOptions options) {
    const auto useSilent = [&](const std::string& why) {
        backend_ = std::make_shared<SilentAudioBackend>(std::move(options.realTime));
        kind_ = AudioBackendKind::Silent;
        Log::info("Audio: " + why + "; using the silent backend.");
    };
    if (options.mute) {
        useSilent("muted (--mute)");
        return;
    }
    if (options.headless) {
        useSilent("headless run");
        return;
    }
    std::string error;
    // A failed open leaves backend_ null and SDL's reason in error. The retry below overwrites
    // that reason, so it has to be logged before the second attempt.
    if ((backend_ = openSdlAudioBackend("", error))) {
        kind_ = AudioBackendKind::Device;
        Log::info("Audio: " + backend_->description() + ".");
        return;
    }
    Log::info("Audio: could not open the sound device (" + error + "); retrying with SDL's dummy driver.");
    if ((backend_ = openSdlAudioBackend("dummy", error))) {
        kind_ = AudioBackendKind::DummyDevice;
        Log::info("Audio: " + backend_->description() + "; no sound device, so nothing is heard.");
        return;
    }
    useSilent("the dummy driver failed too (" + error + ")");
}

}  // namespace engine
