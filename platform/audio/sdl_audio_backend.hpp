#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.hpp"

namespace engine {

// Opens the sound device through SDL_mixer: 44100 Hz stereo, one mixer channel per voice. `driver` names an
// SDL audio driver ("dummy" plays in real time into nothing); empty lets SDL choose (SDL_AUDIODRIVER, then
// its usual order). On failure returns null and sets `error` to SDL's reason.
//
// There is one device per process: while a backend from this function is alive, later calls return that
// same backend, whatever driver they name. The device closes when the last holder lets go.
std::shared_ptr<AudioBackend> openSdlAudioBackend(const std::string& driver, std::string& error);

}  // namespace engine
