/*
 * Keeps a clip, loop flag and volume, and drives one backend voice that it owns from construction
 * until release(). The settings are stored here even when detached, and play() hands them to the
 * voice together. Setters also forward changes at once, so a sound already playing follows them.
 */
#include "platform/audio/audio_source.hpp"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/log.hpp"

namespace engine {

AudioSource::AudioSource(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (backend_) {
        voice_ = backend_->createVoice();
    }
}

AudioSource::~AudioSource() {
    release();
}

// The moved-from source is left with a null backend and voice -1, so it acts as detached and its
// destructor frees nothing.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : backend_(std::move(other.backend_)),
      voice_(std::exchange(other.voice_, -1)),
      clip_(std::move(other.clip_)),
      loop_(other.loop_),
      volume_(other.volume_) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // The voice held so far must go back to its own backend before backend_ is overwritten, or
        // its id would stay taken.
        release();
        backend_ = std::move(other.backend_);
        voice_ = std::exchange(other.voice_, -1);
        clip_ = std::move(other.clip_);
        loop_ = other.loop_;
        volume_ = other.volume_;
    }
    return *this;
}

void AudioSource::release() {
    if (backend_) {
        backend_->destroyVoice(voice_);
    }
    backend_.reset();
    voice_ = -1;
}

void AudioSource::setClip(AudioClip clip) {
    if (clip.sameAs(clip_)) {
        return;
    }
    // play() refuses an empty clip, so with one set there is no sound to stop.
    if (!clip_.empty()) {
        stop();
    }
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (clip_.empty()) {
        Log::warning("AudioSource::play: no clip to play; give the source a non-empty clip with setClip().");
        return;
    }
    if (!backend_) {
        Log::warning("AudioSource::play: '" + clip_.name() +
                     "' not played: this source is detached; make sources with Audio::createSource().");
        return;
    }
    backend_->play(voice_, clip_, loop_, volume_);
}

void AudioSource::stop() {
    if (backend_) {
        backend_->stop(voice_);
    }
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (backend_) {
        backend_->setLoop(voice_, loop);
    }
}

void AudioSource::setVolume(float volume) {
    // NaN fails both range comparisons below, so without this test it would reach the backend
    // unclamped.
    if (std::isnan(volume)) {
        Log::warning("AudioSource::setVolume: NaN ignored; pass a volume from 0 to 1.");
        return;
    }
    if (volume < 0.0f || volume > 1.0f) {
        const float clamped = volume < 0.0f ? 0.0f : 1.0f;
        char text[96];
        std::snprintf(text, sizeof text, "AudioSource::setVolume: %g is outside 0..1; clamped to %g.", volume,
                      clamped);
        Log::warning(text);
        volume = clamped;
    }
    volume_ = volume;
    if (backend_) {
        backend_->setVolume(voice_, volume_);
    }
}

bool AudioSource::isPlaying() const {
    return backend_ && backend_->isPlaying(voice_);
}

}  // namespace engine
