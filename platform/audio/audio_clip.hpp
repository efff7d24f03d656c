#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as PCM at 44100 Hz, mono or stereo. Copies are cheap and share the samples,
// which stay alive while any copy (or a source playing it) holds them. Immutable once made.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // The empty clip: no name, no samples, length 0. Sources refuse to play it.
    AudioClip() = default;

    // `samples` are interleaved frames (left, right for stereo). Values beyond [-1, 1] are kept and clipped
    // when played. Channels other than 1 or 2 log an error and give the empty clip; a trailing partial
    // frame is dropped with a warning; non-finite samples become 0 with a warning.
    static AudioClip fromFloat(std::string name, std::vector<float> samples, int channels = 1);
    static AudioClip fromInt16(std::string name, std::span<const std::int16_t> samples, int channels = 1);
    // A clip that `make` synthesises when its samples, channels or length are first asked for (or ahead
    // of that on the background worker, see deferred.hpp). Given `frames` (with `channels`), its length
    // is told without synthesising, so a silent source can time it; `make` must then give that many
    // frames, as the clip reports what it made once made. `make` may run on the worker thread: it must
    // only compute, touching no engine state, and must not log.
    static AudioClip deferred(std::string name, std::function<AudioClip()> make, std::size_t frames = 0,
                              int channels = 1);

    const std::string& name() const;
    // 1 or 2; 0 for the empty clip.
    int channels() const;
    std::size_t frameCount() const;
    // Seconds.
    double length() const;
    bool empty() const { return frameCount() == 0; }
    // Interleaved samples, as floats.
    std::span<const float> samples() const;

    // True when both are copies of one clip (they share their samples).
    bool sameAs(const AudioClip& other) const { return data_ == other.data_; }

private:
    struct Pending;
    struct Data {
        std::string name;
        // Filled in by ensureMade for a deferred clip, under the Pending's once-flag.
        std::vector<float> samples;
        int channels = 0;
        std::size_t knownFrames = 0;
        std::shared_ptr<Pending> pending;
    };
    // Synthesises a deferred clip now if that has not happened yet; any thread.
    static void ensureMade(Data& data);
    const Data* made() const;
    // A deferred clip whose length was given and which is not made yet.
    bool lengthKnownUnmade() const;
    std::shared_ptr<Data> data_;
};

}  // namespace engine
