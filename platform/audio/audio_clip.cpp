/*
 * Builds clips over a shared Data block, filled either at once from given samples or later by a
 * stored function. Getters that need the samples go through made(), which runs that function once,
 * on whichever thread gets there first: a caller or the background worker. Until then,
 * lengthKnownUnmade() lets length queries answer from the promised frame count and skip the
 * synthesis; afterwards the count comes from the samples themselves.
 */
#include "platform/audio/audio_clip.hpp"

#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/core/deferred.hpp"
#include "platform/core/log.hpp"

namespace engine {
namespace {

const std::string& emptyName() {
    static const std::string name;
    return name;
}

}  // namespace

AudioClip AudioClip::fromFloat(std::string name, std::vector<float> samples, int channels) {
    if (channels != 1 && channels != 2) {
        Log::error("AudioClip '" + name + "': " + std::to_string(channels) +
                   " channels given; clips are mono (1) or stereo (2). Returning an empty clip.");
        return {};
    }
    if (samples.size() % channels != 0) {
        Log::warning("AudioClip '" + name +
                     "': stereo samples must come in left/right pairs; dropped the last unpaired sample.");
        // Only stereo can leave a remainder, and it is then exactly one sample, so a single pop
        // restores whole frames.
        samples.pop_back();
    }
    int replaced = 0;
    for (float& sample : samples) {
        if (!std::isfinite(sample)) {
            sample = 0.0f;
            ++replaced;
        }
    }
    if (replaced > 0) {
        Log::warning("AudioClip '" + name + "': " + std::to_string(replaced) +
                     " non-finite samples replaced by silence; check the code that made them.");
    }
    AudioClip clip;
    clip.data_ = std::make_shared<Data>(Data{std::move(name), std::move(samples), channels, 0, nullptr});
    return clip;
}

struct AudioClip::Pending {
    std::once_flag once;
    std::function<AudioClip()> make;
    std::atomic<bool> done{false};
};

AudioClip AudioClip::deferred(std::string name, std::function<AudioClip()> make, std::size_t frames,
                              int channels) {
    AudioClip clip;
    clip.data_ = std::make_shared<Data>();
    clip.data_->name = std::move(name);
    clip.data_->knownFrames = frames;
    // With no frame count given, nothing is promised, and channels stays 0 until synthesis fills
    // it in.
    clip.data_->channels = frames > 0 ? channels : 0;
    clip.data_->pending = std::make_shared<Pending>();
    clip.data_->pending->make = std::move(make);
    if (deferred::immediate()) {
        ensureMade(*clip.data_);
    } else {
        // The queued task holds only a weak reference, so a clip dropped before its turn is
        // skipped instead of being kept alive and synthesised for nobody.
        deferred::post([weak = std::weak_ptr<Data>(clip.data_)] {
            if (const auto alive = weak.lock()) {
                ensureMade(*alive);
            }
        });
    }
    return clip;
}

void AudioClip::ensureMade(Data& filled) {
    if (!filled.pending) {
        return;
    }
    // A second thread arriving during synthesis waits here until it ends. If make throws, the flag
    // stays unset and the next caller tries again.
    std::call_once(filled.pending->once, [&filled] {
        AudioClip made = filled.pending->make();
        // Dropping the function also frees whatever it captured.
        filled.pending->make = nullptr;
        if (made.data_) {
            filled.channels = made.data_->channels;
            // Made just now, so nothing else holds its samples.
            filled.samples = std::move(made.data_->samples);
        } else {
            filled.channels = 0;
        }
        filled.pending->done = true;
    });
}

const AudioClip::Data* AudioClip::made() const {
    if (data_) {
        ensureMade(*data_);
    }
    return data_.get();
}

AudioClip AudioClip::fromInt16(std::string name, std::span<const std::int16_t> samples, int channels) {
    std::vector<float> converted(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to about 0.99997.
        converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    return fromFloat(std::move(name), std::move(converted), channels);
}

const std::string& AudioClip::name() const {
    return data_ ? data_->name : emptyName();
}

bool AudioClip::lengthKnownUnmade() const {
    return data_ && data_->pending && data_->knownFrames > 0 && !data_->pending->done;
}

int AudioClip::channels() const {
    if (lengthKnownUnmade()) {
        return data_->channels;
    }
    const Data* data = made();
    return data ? data->channels : 0;
}

std::size_t AudioClip::frameCount() const {
    if (lengthKnownUnmade()) {
        return data_->knownFrames;
    }
    const Data* data = made();
    // Channels are 0 when a deferred function returned the empty clip, so the test prevents a
    // division by zero. Otherwise 88200 stereo samples give 44100 frames, one second.
    return data && data->channels > 0 ? data->samples.size() / data->channels : 0;
}

double AudioClip::length() const {
    return static_cast<double>(frameCount()) / kSampleRate;
}

std::span<const float> AudioClip::samples() const {
    const Data* data = made();
    return data ? std::span<const float>(data->samples) : std::span<const float>();
}

}  // namespace engine
