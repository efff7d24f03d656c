/*
 * Serialises a clip into an in-memory WAV file: a 44-byte header, then the samples in the order
 * the clip holds them. The small put helpers append to one output vector, so the order of the
 * calls is the file layout.
 */
#include "platform/audio/wav.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half first, on top of put16's low byte first, gives the little-endian order RIFF needs on
// any host.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// The array holds four characters and a terminator; only the four are written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
    // At least one channel, so the block size in the header is never zero.
    const int channels = std::max(clip.channels(), 1);
    const auto samples = clip.samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes, hence 44 - 8 = 36. Two samples give 4 data bytes,
    // a size of 40 and a 48-byte file.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, AudioClip::kSampleRate);
    put32(out, AudioClip::kSampleRate * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float sample : samples) {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: -1 becomes -32767, stored as the bytes 01 80.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
    }
    return out;
}

}  // namespace engine
