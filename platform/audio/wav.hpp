#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine {

// The clip as a complete 16-bit PCM WAV file (44100 Hz, the clip's channels), samples clipped to [-1, 1].
// The empty clip gives a valid file with no frames.
std::vector<std::uint8_t> encodeWav(const AudioClip& clip);

}  // namespace engine
