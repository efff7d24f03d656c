/*
 * Encodes clips to WAV bytes and reads them back by fixed offsets: a 44-byte header, then 16-bit
 * samples. The small readers below take little-endian values straight from the bytes, so the
 * expected layout does not depend on the encoder's own code.
 */
#include "platform/audio/wav.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

// The top byte is widened to unsigned before its shift; as an int, a value of 128 or more would
// run into the sign bit.
std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::int16_t read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The length is given as 4 because tags in the file have no terminating zero.
std::string tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), 4);
}

TEST(Wav, HeaderDescribesTheClip) {
    const auto bytes = encodeWav(AudioClip::fromFloat("stereo", std::vector<float>(10, 0.0f), 2));
    // Ten samples in two channels are five frames of 4 bytes, so 20 bytes follow the header.
    ASSERT_EQ(bytes.size(), 44u + 20u);
    EXPECT_EQ(tag(bytes, 0), "RIFF");
    EXPECT_EQ(read32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(tag(bytes, 8), "WAVE");
    EXPECT_EQ(tag(bytes, 12), "fmt ");
    EXPECT_EQ(read16(bytes, 20), 1);  // integer PCM
    EXPECT_EQ(read16(bytes, 22), 2);  // channels
    EXPECT_EQ(read32(bytes, 24), 44100u);
    EXPECT_EQ(read32(bytes, 28), 44100u * 4);
    EXPECT_EQ(read16(bytes, 32), 4);   // bytes per frame
    EXPECT_EQ(read16(bytes, 34), 16);  // bits per sample
    EXPECT_EQ(tag(bytes, 36), "data");
    EXPECT_EQ(read32(bytes, 40), 20u);
}

TEST(Wav, SamplesAreRoundedAndClipped) {
    const auto bytes = encodeWav(AudioClip::fromFloat("levels", {0.0f, 0.5f, -0.5f, 1.0f, 1.7f, -3.0f}));
    // 0.5 * 32767 is 16383.5 and rounds away from zero to 16384. Values beyond full scale are held
    // at 1 or -1 first, so -3.0 gives -32767 and not -32768.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, 32767, -32767};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(read16(bytes, 44 + 2 * i), expected[i]) << i;
    }
}

TEST(Wav, EmptyClipIsAValidFileWithoutFrames) {
    const auto bytes = encodeWav(AudioClip());
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(read16(bytes, 22), 1);
    EXPECT_EQ(read32(bytes, 40), 0u);
}

}  // namespace
}  // namespace engine
