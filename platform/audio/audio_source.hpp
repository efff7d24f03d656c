#pragma once

#include <memory>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"

namespace engine {

// One channel of sound: a clip, a loop flag and a volume. Playing restarts the clip from its start and
// replaces whatever the source was playing. Main thread only. Movable, not copyable; the source keeps its
// backend alive, so it may outlive the Audio that made it.
class AudioSource {
public:
    // A detached source: it keeps its settings but has no backend, so play() logs a warning and nothing
    // plays. Make playing sources with Audio::createSource().
    AudioSource() = default;
    // A source on `backend`; null gives a detached source.
    explicit AudioSource(std::shared_ptr<AudioBackend> backend);
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A different clip stops the current sound; the new one plays at the next play(). The same clip again
    // changes nothing.
    void setClip(AudioClip clip);
    const AudioClip& clip() const { return clip_; }

    // Plays the clip from its start with the current loop flag and volume. Without a clip (or detached)
    // logs a warning and plays nothing.
    void play();
    void stop();

    // Read when play() starts. Cleared during a looping play, the current pass finishes and the sound
    // stops; set during a one-shot play, it takes effect at the next play().
    void setLoop(bool loop);
    bool loop() const { return loop_; }

    // 0 (silent) to 1 (as made); applies at once. Values outside are clamped with a warning; NaN is ignored
    // with a warning.
    void setVolume(float volume);
    float volume() const { return volume_; }

    // True from play() until the clip ends (a looping clip: until stopped) or stop().
    bool isPlaying() const;

private:
    void release();

    std::shared_ptr<AudioBackend> backend_;
    int voice_ = -1;
    AudioClip clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
