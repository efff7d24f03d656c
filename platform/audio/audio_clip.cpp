#include "platform/audio/audio_clip.hpp"

#include <cmath>
#include <utility>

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
    clip.data_ = std::make_shared<const Data>(Data{std::move(name), std::move(samples), channels});
    return clip;
}

AudioClip AudioClip::fromInt16(std::string name, std::span<const std::int16_t> samples, int channels) {
    std::vector<float> converted(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    return fromFloat(std::move(name), std::move(converted), channels);
}

const std::string& AudioClip::name() const {
    return data_ ? data_->name : emptyName();
}

int AudioClip::channels() const {
    return data_ ? data_->channels : 0;
}

std::size_t AudioClip::frameCount() const {
    return data_ ? data_->samples.size() / data_->channels : 0;
}

double AudioClip::length() const {
    return static_cast<double>(frameCount()) / kSampleRate;
}

std::span<const float> AudioClip::samples() const {
    return data_ ? std::span<const float>(data_->samples) : std::span<const float>();
}

}  // namespace engine
